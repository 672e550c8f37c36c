// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/team_catalogue.hpp"
#include "save/change_log.hpp"
#include "save/file/backup.hpp"
#include "save/save_image.hpp"
#include "ui/document.hpp"
#include "ui/editor_state.hpp"
#include "ui/workspace.hpp"

#include <QMainWindow>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <vector>

class QAction;
class QMenu;
class TAboutBox;

namespace zud4::ui {
class DialogService;
class PlayerGridPage;
class PlayerPage;
class PlayerTableModel;
class StadiumPage;
class TabbedNotebook;
class TransferPage;
} // namespace zud4::ui

// The main window: menus, the player, transfer, stadium and table pages, and the status bar. What the
// commands do with files is the workspace's; the window asks, commits the pages first, and tells.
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
    [[nodiscard]] zud4::ui::Workspace& workspace() { return workspace_; }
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
    void compare1Click();
    void exportCsv1Click();
    void importCsv1Click();
    void about1Click();
    void undo1Click();
    void redo1Click();

protected:
    void changeEvent(QEvent* event) override;
    // Ctrl+Z in a box with nothing of its own to undo goes on to the document's undo.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void build_menu();
    // Every text of the window in the language of the installed translators.
    void retranslate();
    void set_tab_order();
    // Leaving the player page commits what was typed there, so the other pages work on what it shows;
    // a commit that fails keeps the player page shown.
    void follow_page_change(int index);
    // The size asked for, within the screen's available area, frame included.
    [[nodiscard]] QSize fitting_size(QSize wanted) const;
    // Shows the player on the player page, with its line chosen in the list of all (or all custom) players.
    void show_player(zud4::PlayerNumber player);
    void show_team(zud4::CatalogueIndex team);

    // Shows the document just opened from name, its first player and stadium, and which side files it
    // was read with.
    void show_opened(const QString& name, const zud4::ui::SideFiles& side_files);
    // Reads the document's file again, dropping every change; false (and a message) when it cannot.
    [[nodiscard]] bool reload_from_disk();
    // The backup kind chosen in the file menu's backup submenu, kept in the settings.
    [[nodiscard]] zud4::BackupControl backup_control() const;
    // Commits the pages and writes the image to name; false when nothing was written. A save to the open
    // file writes nothing when nothing changed, and asks first when another program changed the file.
    [[nodiscard]] bool save_to(const QString& name, const QString& failure_title);
    // What a command that asks about unsaved work does with the document when it goes on.
    enum class AfterSettle { Replaced, Kept };
    // Asks whether to save unsaved work before it would be lost; false when the user cancels or the save
    // fails, and the command that asked must then stop. Discarding for a command that keeps the document
    // reads its file again, so the document is what is on disk.
    [[nodiscard]] bool settle_unsaved_work(AfterSettle after);
    // Another program changed or removed the document's file.
    void tell_outside_change(const QString& path, bool exists);
    void update_title();
    void remember_recent(const QString& name);
    void fill_recent_menu();
    void step_history(bool forward);

    void show_error(const QString& text, const QString& detail = QString());
    // A page's commit stored a name otherwise than typed: said in the status bar, and by a save that made
    // the commit, whose own word there would otherwise hide it.
    void tell_stored_otherwise(const QString& text);
    // The status bar's word after a save, with what its commits stored otherwise than typed.
    void show_saved_status(const QString& text);

    zud4::ui::DialogService& dialogs_;
    // One settings object for the window's run, which writes its changes out in the background.
    QSettings settings_;
    // The image right after opening (names filled from the supplement) is the document's unmodified one.
    zud4::ui::Document document_;
    zud4::ui::Workspace workspace_;
    EditorState state_;
    // What the commits of a save stored otherwise than typed.
    QStringList stored_otherwise_;
    TAboutBox* about_box_ = nullptr;

    QMenu* file1_ = nullptr;
    QMenu* edit1_ = nullptr;
    QMenu* tool1_ = nullptr;
    QMenu* language1_ = nullptr;
    QAction* open1_ = nullptr;
    QAction* saveFile1_ = nullptr;
    QAction* save1_ = nullptr;
    QMenu* recent1_ = nullptr;
    QMenu* backup1_ = nullptr;
    std::vector<QAction*> backup_choices_; // in the order of the backup kinds' table
    QAction* undo1_ = nullptr;
    QAction* redo1_ = nullptr;
    QAction* E1_ = nullptr;
    QAction* import1_ = nullptr;
    QAction* export1_ = nullptr;
    QAction* compare1_ = nullptr;
    QAction* exportCsv1_ = nullptr;
    QAction* importCsv1_ = nullptr;
    QAction* about1_ = nullptr;

    zud4::ui::TabbedNotebook* TabbedNotebook1_ = nullptr;
    zud4::ui::PlayerPage* player_page_ = nullptr;
    zud4::ui::TransferPage* transfer_page_ = nullptr;
    zud4::ui::StadiumPage* stadium_page_ = nullptr;
    zud4::ui::PlayerTableModel* grid_model_ = nullptr;
    zud4::ui::PlayerGridPage* grid_page_ = nullptr;
    int shown_page_ = 0;
};
