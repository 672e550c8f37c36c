// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The page with every player in one table: filters over it, the radar of the current player (or of two
// or three selected ones), and
// the spreadsheet road in and out (tab-separated copy and paste).

#include "roster/player_filter.hpp"
#include "save/types.hpp"
#include "ui/frozen_columns_view.hpp"
#include "ui/player_filter_proxy.hpp"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace zud4::ui {

class DialogService;
class PlayerTableModel;
class SkillRadar;

class PlayerGridPage : public QWidget
{
    Q_OBJECT
public:
    // The model and the dialogs must outlive the page.
    PlayerGridPage(PlayerTableModel& model, DialogService& dialogs, QWidget* parent = nullptr);

    [[nodiscard]] QTableView* view() const { return view_; }
    [[nodiscard]] PlayerFilterProxy* proxy() const { return proxy_; }
    [[nodiscard]] SkillRadar* radar() const { return radar_; }

    // For a filter written elsewhere (a filter expression); an empty predicate passes everyone.
    void set_external_filter(PlayerFilterProxy::PlayerPredicate predicate);

    // The selected cells as tab-separated lines, in the order the table shows them: every row and
    // column that holds a selected cell, the others of that rectangle empty; with a first line of
    // column captions when asked.
    [[nodiscard]] QString selection_text(bool with_header) const;
    void copy_selection(bool with_header);
    // Stores tab-separated text from the top-left selected cell on; a single value fills every
    // selected cell. A first line made of column captions is a header: each cell then goes to the
    // column its caption names, so a header copy pastes back where it came from. A blank cell leaves
    // its cell as it is. Every cell is checked before anything is stored; a refused one is named in an
    // error message and nothing is stored. Returns whether the text was stored.
    bool paste_text(const QString& text);
    void paste();

signals:
    void player_activated(zud4::PlayerNumber n);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build_filter_bar(QWidget* bar);
    // Attribute columns as wide as their captions: measuring the cells would read every row.
    void fit_attribute_columns();
    // Text with an operator in it is a filter expression; other text searches names and numbers.
    void apply_find_text(const QString& text);
    // The page's own captions, placeholders and action texts in the installed language.
    void retranslate_texts();
    // The players the expression selects depend on the image, so they are chosen again after a change.
    void select_by_expression();
    void schedule_selection();
    [[nodiscard]] static QString describe(const FilterError& error);
    void fill_team_box();
    void apply_team();
    void add_condition();
    void show_conditions();
    // The table's rows of a selection of two or three players; empty for any other selection.
    [[nodiscard]] std::vector<int> compared_rows() const;
    void update_radar();
    void update_count();
    void refuse_paste(const QString& detail);
    // The columns a header line names, or none when a cell is no caption or names a column twice.
    [[nodiscard]] static std::optional<std::vector<int>> header_columns(const QStringList& line);

    PlayerTableModel& model_;
    DialogService& dialogs_;
    PlayerFilterProxy* proxy_;
    FrozenColumnsView* view_ = nullptr;
    SkillRadar* radar_ = nullptr;
    QLineEdit* find_edit_ = nullptr;
    QComboBox* team_box_ = nullptr;
    QComboBox* condition_column_ = nullptr;
    QComboBox* condition_comparison_ = nullptr;
    QSpinBox* condition_value_ = nullptr;
    QLabel* conditions_label_ = nullptr;
    QLabel* count_label_ = nullptr;
    // The filter expression in the find box, while it holds one that parses.
    std::optional<PlayerFilter> expression_;
    bool selection_pending_ = false;
    // The model rows of the players the radar shows: two or three selected rows, compared, or else the
    // current row's.
    std::vector<int> radar_rows_;
};

} // namespace zud4::ui
