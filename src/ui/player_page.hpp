// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "player/player.hpp"
#include "roster/team_catalogue.hpp"
#include "save/change_set.hpp"
#include "ui/editor_state.hpp"
#include "ui/page_controls.hpp"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace zud4::ui {

class ComboBox;
class DialogService;
class Document;
class LabeledEdit;
class ListBox;
class PlayerListModel;
class TabbedNotebook;

// The page 球员: a catalogue entry chosen, its players listed, the chosen player's names and attributes in
// the controls the page's grids place; the controls are committed into the player through the
// core's player API when another line is chosen, on Enter, and before a save.
class PlayerPage : public QWidget
{
    Q_OBJECT
public:
    enum class Commit { Nothing, Written, Failed };

    PlayerPage(Document& document, DialogService& dialogs, EditorState& state, QWidget* parent);

    // Entry 0 chosen again, listed and its first player shown, once there is a catalogue.
    void show_first_entry();
    // Commits the shown player, then chooses entry `team` (by default the entry that lists every regular,
    // or every custom, player) and that player's line in it, as a click on the line would. False when the
    // commit failed, the number has no record or the entry does not list the player.
    bool go_to_player(PlayerNumber player, std::optional<CatalogueIndex> team = std::nullopt);
    // Commits the shown player, then chooses entry t and shows its first line.
    bool go_to_entry(CatalogueIndex t);
    [[nodiscard]] Commit commit_shown_player();
    // Whether a control shows something other than what the shown player stores.
    [[nodiscard]] bool has_typed_edits() const;
    [[nodiscard]] QList<QWidget*> tab_order() const;

    void ComboBox5Change();
    void ListBox1Click();

signals:
    // A word for the window's status bar.
    void status(const QString& text);
    // A commit stored a name or shirt name otherwise than typed: which, and how, for the status bar.
    void stored_otherwise(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    // The page's controls as one snapshot: a commit compares them with the snapshot taken when the player
    // was shown and stores only what differs, so a value no control can show exactly stays.
    struct PlayerControls
    {
        QString name;
        QString shirt_name;
        std::array<QString, NUMERIC_FIELD_COUNT> numeric_texts;
        std::array<int, CHOICE_FIELD_COUNT> choice_indexes{};
        std::array<bool, FLAG_FIELD_COUNT> flags{};
        friend bool operator==(const PlayerControls&, const PlayerControls&) = default;
    };

    void build_attribute_pages();
    void retranslate();
    void retranslate_attributes();
    void show_line(int row);
    void show_player(PlayerNumber player);
    // A save was opened: the entries to choose from, entry 0 chosen and listed, the controls showing
    // slot 0 of entry 0, whose line is selected.
    void start_over();
    void show_first_player();
    // A change set was applied or reverted, here or elsewhere: the entries, lines and the shown player
    // again, so the boxes show what is stored.
    void follow_change(const ChangeSet& set);
    void clear_player_controls();
    [[nodiscard]] PlayerControls read_controls() const;
    // The update the controls stand for: only what differs from `shown`; nothing on a number error.
    [[nodiscard]] std::optional<PlayerUpdate> changed_fields(const PlayerControls& shown, const PlayerControls& now);
    // The changed names that their fields hold otherwise than typed, each with its field; empty when every
    // name is stored as typed.
    [[nodiscard]] QString names_stored_otherwise(const PlayerControls& shown, const PlayerControls& now) const;
    void reload_list();
    // The find box: while typing it only says whether the text names anyone; Enter shows the next player
    // it names, in whichever list he plays.
    void mark_find_text();
    void find_next_player();
    // Enter in a box of the page commits the player, as a click on another line would.
    void commit_on_enter();
    void show_refusal(LabeledEdit* box, const Attribute& attribute);
    [[nodiscard]] QWidget* control_of(const Attribute& attribute) const;

    Document& document_;
    DialogService& dialogs_;
    EditorState& state_;
    // What the controls of current_player showed when it was shown, or after the last commit.
    std::optional<PlayerControls> shown_controls_;
    // The text of the last search, so that Enter again goes on to the next player it names.
    QString searched_text_;
    // What the last commit stored otherwise than typed, for a word that follows it in the status bar.
    QString commit_note_;
    PlayerListModel* players_ = nullptr;

    QLineEdit* FindEdit_ = nullptr;
    ComboBox* ComboBox5_ = nullptr;
    ListBox* ListBox1_ = nullptr;
    LabeledEdit* LabeledEdit31_ = nullptr;
    LabeledEdit* LabeledEdit32_ = nullptr;
    TabbedNotebook* TabbedNotebook2_ = nullptr;
    std::array<LabeledEdit*, NUMERIC_FIELD_COUNT> numeric_boxes_{};
    std::array<ComboBox*, CHOICE_FIELD_COUNT> choice_boxes_{};
    std::array<QLabel*, CHOICE_FIELD_COUNT> choice_labels_{}; // none for a choice without a label
    std::array<QCheckBox*, FLAG_FIELD_COUNT> flag_boxes_{};
};

} // namespace zud4::ui
