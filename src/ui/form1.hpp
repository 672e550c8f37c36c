// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "player/name_supplement.hpp"
#include "player/player.hpp"
#include "roster/team_catalogue.hpp"
#include "save/change_log.hpp"
#include "save/save_image.hpp"
#include "ui/document.hpp"
#include "ui/editor_state.hpp"

#include <QMainWindow>
#include <QSettings>
#include <QString>

#include <array>
#include <filesystem>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class TAboutBox;

namespace zud4::ui {
class ComboBox;
class DialogService;
class LabeledEdit;
class ListBox;
class StadiumPage;
class TabbedNotebook;
class TransferPage;
class UpDown;
} // namespace zud4::ui

// The main window: menu, the player, transfer and stadium pages, and the commands that drive them.
class TForm1 : public QMainWindow
{
    Q_OBJECT
public:
    // base_dir is the working folder, where zud4.ini and pd_data_license.bin are looked for when the
    // folder of the opened save has none.
    TForm1(zud4::ui::DialogService& dialogs, std::filesystem::path base_dir, QWidget* parent = nullptr);
    ~TForm1() override;

    void set_about_box(TAboutBox* about_box) { about_box_ = about_box; }

    // Opens a save exactly as if it had been chosen in the open dialog.
    void open_file(const QString& name);

    [[nodiscard]] zud4::ui::Document& document() { return document_; }
    [[nodiscard]] const zud4::SaveImage& image() const { return document_.image(); }
    [[nodiscard]] const EditorState& state() const { return state_; }
    // Whether a change was made to the image since its file was opened or last written.
    [[nodiscard]] bool modified() const { return document_.modified(); }
    [[nodiscard]] const zud4::ChangeLog& changes() const { return document_.changes(); }
    // Whether closing now would lose work: recorded changes not written, or edits on a page not committed.
    [[nodiscard]] bool has_unsaved_work() const;

    void open1Click();
    void saveFile1Click();
    void save1Click();
    void E1Click();
    void import1Click();
    void export1Click();
    void about1Click();
    void ComboBox5Change();
    void ListBox1Click();
    void undo1Click();
    void redo1Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    enum class Commit { Nothing, Written, Failed };

    // The player page's controls as one snapshot: a commit compares them with the snapshot taken when
    // the player was shown and stores only what differs, so a value no control can show exactly stays.
    struct PlayerControls
    {
        QString name;
        QString shirt_name;
        std::array<QString, zud4::NUMERIC_FIELD_COUNT> numeric_texts;
        std::array<int, zud4::CHOICE_FIELD_COUNT> choice_indexes{};
        std::array<bool, zud4::FLAG_FIELD_COUNT> flags{};
        friend bool operator==(const PlayerControls&, const PlayerControls&) = default;
    };

    void build_menu();
    void build_player_page(QWidget* page);
    void build_attribute_pages();

    void fill_catalogue();
    void show_first_player();
    void show_line(int row);
    void show_player(zud4::PlayerNumber player);
    void clear_player_controls();
    [[nodiscard]] PlayerControls read_controls() const;
    // The update the controls stand for: only what differs from `shown`; nothing on a number error.
    [[nodiscard]] std::optional<zud4::PlayerUpdate> changed_fields(const PlayerControls& shown,
                                                                   const PlayerControls& now);
    [[nodiscard]] Commit commit_shown_player();
    void write_back_shown_name();
    void find_next_player(int from);

    void set_tab_order();
    // Enter in a box of the player page commits the player, as a click on another line would.
    void commit_on_enter();
    void show_storage_hint(zud4::ui::LabeledEdit* box, const zud4::Attribute& attribute);

    [[nodiscard]] bool store_with_backup(const QString& name, const QString& failure_title);
    // Commits the pages and writes the image to name; false when nothing was written.
    [[nodiscard]] bool save_to(const QString& name, const QString& failure_title);
    // Asks whether to save unsaved work before it would be lost; false when the user cancels or the save
    // fails, and the command that asked must then stop.
    [[nodiscard]] bool settle_unsaved_work();
    // A change this window made becomes an undo step; the pages already show it.
    void record(zud4::ChangeSet set, const QString& text);
    // Shows the image again on every page, keeping the chosen entries, lines and the shown player.
    void refresh_pages();
    void update_title();
    void remember_recent(const QString& name);
    void fill_recent_menu();
    void step_history(bool forward);

    void show_error(const QString& text, const QString& detail = QString());

    zud4::ui::DialogService& dialogs_;
    // One settings object for the window's run, which writes its changes out in the background.
    QSettings settings_;
    std::filesystem::path base_dir_;
    // The image right after opening (names filled from the supplement) is the document's unmodified one.
    zud4::ui::Document document_;
    // Set while this window records its own change, which its pages already show.
    bool recording_ = false;
    zud4::NameSupplement supplement_;
    zud4::NationalTeamNames national_;
    EditorState state_;
    // What the controls of current_player showed when it was shown, or after the last commit.
    std::optional<PlayerControls> shown_controls_;
    TAboutBox* about_box_ = nullptr;

    // The lines each list shows, kept in step with the list: every command acts on a line's own slot and
    // player, never on one worked out again from the line's position.
    std::vector<zud4::ListLine> player_lines_;

    QAction* open1_ = nullptr;
    QAction* saveFile1_ = nullptr;
    QAction* save1_ = nullptr;
    QMenu* recent1_ = nullptr;
    QAction* undo1_ = nullptr;
    QAction* redo1_ = nullptr;
    QAction* E1_ = nullptr;
    QAction* import1_ = nullptr;
    QAction* export1_ = nullptr;
    QAction* about1_ = nullptr;

    zud4::ui::TabbedNotebook* TabbedNotebook1_ = nullptr;
    zud4::ui::TransferPage* transfer_page_ = nullptr;
    zud4::ui::StadiumPage* stadium_page_ = nullptr;
    zud4::ui::TabbedNotebook* TabbedNotebook2_ = nullptr;
    QLineEdit* FindEdit_ = nullptr;
    zud4::ui::ComboBox* ComboBox5_ = nullptr;
    zud4::ui::ListBox* ListBox1_ = nullptr;
    zud4::ui::LabeledEdit* LabeledEdit31_ = nullptr;
    zud4::ui::LabeledEdit* LabeledEdit32_ = nullptr;
    std::array<zud4::ui::LabeledEdit*, zud4::NUMERIC_FIELD_COUNT> numeric_boxes_{};
    std::array<zud4::ui::ComboBox*, zud4::CHOICE_FIELD_COUNT> choice_boxes_{};
    std::array<QCheckBox*, zud4::FLAG_FIELD_COUNT> flag_boxes_{};
};
