// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The player list of one catalogue entry as a list model: the lines the core gives for the entry, each
// with its roster slot, its player and, on a club list, the slot's shirt number. The model never edits
// its lines: after a change to the image a page reloads it from the core.

#include "roster/team_catalogue.hpp"

#include <QAbstractListModel>

#include <optional>
#include <vector>

namespace zud4::ui {

class PlayerListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int SlotRole = Qt::UserRole + 2;
    static constexpr int PlayerRole = Qt::UserRole + 3;

    using QAbstractListModel::QAbstractListModel;

    // The lines of entry t as the image holds them now; an index outside the catalogue empties the list.
    // Reloading the entry already shown keeps the views' selection and scroll position when the number
    // of lines stays; any other reload starts the views afresh, with no line current.
    void reload(const SaveImage& image, CatalogueIndex t);
    void clear();

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

    [[nodiscard]] const ListLine& line(int row) const { return lines_[static_cast<std::size_t>(row)]; }
    [[nodiscard]] std::optional<int> row_of_player(PlayerNumber player) const;
    [[nodiscard]] std::optional<int> row_of_slot(int slot) const;

private:
    CatalogueIndex entry_ = -1;
    std::vector<ListLine> lines_;
    // Per line: the slot's shirt number, or none on a list that is not a club's or for a slot whose
    // byte holds no number.
    std::vector<std::optional<int>> numbers_;
};

} // namespace zud4::ui
