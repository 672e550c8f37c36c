// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/roster_editing.hpp"
#include "roster/team_catalogue.hpp"
#include "save/change_set.hpp"
#include "ui/page_controls.hpp"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zud4::ui {

class ComboBox;
class DialogService;
class Document;
class ListBox;
class PlayerListModel;
class UpDown;

// The page 转会: a player moves from the club on the left to the club on the right, the right-hand club
// is reordered and its shirt numbers set, each through the roster editing of the core.
class TransferPage : public QWidget
{
    Q_OBJECT
public:
    TransferPage(Document& document, DialogService& dialogs, QWidget* parent);

    void disable_transfer();
    // Club t (64..201) chosen on the left and its players listed, as a choice in the selector would.
    void show_club(CatalogueIndex t);
    [[nodiscard]] QList<QWidget*> tab_order() const;

    void ComboBox9Change();
    void ListBox2Click();
    void ComboBox10Change();
    void ListBox3Click();
    void Button2Click();
    void Button4Click();
    void Button5Click();
    void UpDown1Click();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    // A change set was applied or reverted, here or elsewhere: names and lines again, keeping what was
    // chosen.
    void follow_change(const ChangeSet& set);
    // A save was opened: the clubs to choose from, none chosen, both lists empty, every command off.
    void start_over();
    [[nodiscard]] std::optional<CatalogueIndex> source_club() const;
    [[nodiscard]] std::optional<CatalogueIndex> destination_club() const;
    void update_transfer_button();
    void set_destination_commands(bool enabled);
    void select_destination_line(int row);
    // Moves the selected destination line one line up (step -1) or down (step 1).
    void move_selected_line(MoveOperation operation, const QString& caption, int step);
    // After a move of a destination line, once both lists read the club again: the selections follow.
    void show_moved_line(int from, int to);

    Document& document_;
    DialogService& dialogs_;
    PlayerListModel* source_players_ = nullptr;
    PlayerListModel* destination_players_ = nullptr;

    QLabel* Label4_ = nullptr;
    QLabel* Label5_ = nullptr;
    QLabel* Label6_ = nullptr;
    ComboBox* ComboBox9_ = nullptr;
    ListBox* ListBox2_ = nullptr;
    QPushButton* Button2_ = nullptr;
    ComboBox* ComboBox10_ = nullptr;
    ListBox* ListBox3_ = nullptr;
    QPushButton* Button4_ = nullptr;
    QPushButton* Button5_ = nullptr;
    QLineEdit* Edit2_ = nullptr;
    UpDown* UpDown1_ = nullptr;
};

} // namespace zud4::ui
