// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Sorting and filtering of the player table: a text over name and number, a team, comparisons on
// numeric columns, and a predicate given from outside; a row shows when it passes all of them.

#include "save/types.hpp"

#include <QSortFilterProxyModel>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zud4::ui {

class PlayerTableModel;

enum class Comparison { Less, LessOrEqual, Equal, NotEqual, GreaterOrEqual, Greater };

// A numeric column against a number, e.g. 速度 >= 90.
struct ColumnCondition
{
    int column;
    Comparison comparison;
    std::int32_t value;

    [[nodiscard]] bool holds(std::int32_t shown) const;
    friend bool operator==(const ColumnCondition&, const ColumnCondition&) = default;
};

[[nodiscard]] QString comparison_symbol(Comparison comparison);

class PlayerFilterProxy : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    using PlayerPredicate = std::function<bool(PlayerNumber)>;

    explicit PlayerFilterProxy(PlayerTableModel& model, QObject* parent = nullptr);

    // Matches a name that contains the text (any case), or the number the text spells exactly.
    void set_text(const QString& text);
    // A national team (0..63) or club (64..201) entry of the team catalogue; none shows every player.
    void set_team(std::optional<CatalogueIndex> team);
    void set_conditions(std::vector<ColumnCondition> conditions);
    [[nodiscard]] const std::vector<ColumnCondition>& conditions() const { return conditions_; }
    // An empty predicate passes every player.
    void set_predicate(PlayerPredicate predicate);

    [[nodiscard]] int source_row(int proxy_row) const;

protected:
    [[nodiscard]] bool filterAcceptsRow(int source_row, const QModelIndex& source_parent) const override;

private:
    PlayerTableModel& model_;
    QString text_;
    std::optional<PlayerNumber> text_number_;
    std::optional<CatalogueIndex> team_;
    std::vector<ColumnCondition> conditions_;
    PlayerPredicate predicate_;
};

} // namespace zud4::ui
