// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form1.hpp"

#include "exchange/name_list.hpp"
#include "ui/about_box.hpp"
#include "ui/compare_dialog.hpp"
#include "ui/dialog_service.hpp"
#include "ui/error_text.hpp"
#include "ui/language.hpp"
#include "ui/player_grid_page.hpp"
#include "ui/player_page.hpp"
#include "ui/player_table_model.hpp"
#include "ui/screen_fit.hpp"
#include "ui/stadium_page.hpp"
#include "ui/tab_order.hpp"
#include "ui/transfer_page.hpp"
#include "ui/ui_text.hpp"
#include "ui/widgets.hpp"
#include "ui/window_settings.hpp"
#include "ui/workspace.hpp"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QVBoxLayout>

#include <variant>

using namespace zud4;
using namespace zud4::ui;

namespace {

// Translated where they are used, once the translator is installed.
const char* const SAVE_FILE_FILTER = QT_TRANSLATE_NOOP("TForm1", "Zud4存档文件|*.*");
// Marked for translation only; each use passes it through tr(). Both name list commands filter by
// it.
const char* const NAME_LIST_FILTER = QT_TRANSLATE_NOOP("TForm1", "ini文件|*.ini");
const char* const SAVE_DIALOG_TITLE = QT_TRANSLATE_NOOP("TForm1", "源文件");
const char* const CSV_FILTER = QT_TRANSLATE_NOOP("TForm1", "CSV文件|*.csv");
// The command line's wording of a file that is no save, in the window's language.
const char* const REJECTED_FILE_TEXT = QT_TRANSLATE_NOOP("TForm1", "非预期的文件格式！");

// The choices of 文件 → 备份, one per backup kind.
struct BackupChoice
{
    // The value stored, by its name, under BACKUP_KEY when this choice is picked.
    BackupControl control;
    // Read with fromLatin1(), so it must stay within Latin-1.
    const char* object_name;
    // The untranslated source text; retranslate() passes it to tr() each time the language
    // changes.
    const char* caption;
};
// The order of the rows matters: build_menu() appends one action per row to backup_choices_, and
// retranslate() pairs actions and captions again by index.
constexpr BackupChoice BACKUP_CHOICES[] = {
    {BackupControl::None, "backupNone1", QT_TRANSLATE_NOOP("TForm1", "不备份(&N)")},
    {BackupControl::Simple, "backupSimple1", QT_TRANSLATE_NOOP("TForm1", "单个备份(&S) (NAME.bak)")},
    {BackupControl::Numbered, "backupNumbered1", QT_TRANSLATE_NOOP("TForm1", "编号备份(&U) (NAME.bak.~N~)")},
    {BackupControl::Existing, "backupExisting1", QT_TRANSLATE_NOOP("TForm1", "已有编号备份时编号，否则单个(&E)")},
};

constexpr QMargins NOTEBOOK_MARGINS(8, 8, 8, 8);
// The size the window takes when the player table is first shown in a narrower window.
constexpr QSize GRID_WINDOW_SIZE(1200, 780);
// The index the table page gets from being the fourth addTab() in the constructor. A page inserted
// before it must change this number too.
constexpr int GRID_PAGE = 3;

} // namespace

// Builds the window in an order the parts depend on: menu first, then the pages, then
// retranslate(), which writes to both, and only then the size, which depends on the translated
// texts. workspace_ is constructed from document_, so the header must keep declaring document_
// before it.
TForm1::TForm1(DialogService& dialogs, std::filesystem::path base_dir, QWidget* parent)
    : QMainWindow(parent,
                  Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                      | Qt::WindowCloseButtonHint)
    , dialogs_(dialogs)
    , settings_(QSettings::IniFormat, QSettings::UserScope, SETTINGS_NAME, SETTINGS_NAME)
    , workspace_(document_, std::move(base_dir))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(application_title());
    setAcceptDrops(true);
    // Creates the menus with empty texts. retranslate() fills them in later, because it also needs
    // the notebook's tabs.
    build_menu();

    // The pages grow with the window; on a screen too small for a page's controls the page scrolls
    // instead of being cut.
    auto* scroll = new PageScroller(this);
    scroll->setObjectName(QStringLiteral("Form1Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Tab goes to the controls on the pages; the area around them is no stop of its own.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    auto* client = new QWidget;
    client->setObjectName(QStringLiteral("Form1Client"));
    auto* client_layout = new QVBoxLayout(client);
    client_layout->setContentsMargins(NOTEBOOK_MARGINS);
    scroll->set_pages(client);
    // A save opened or another language can make a page need more room: the window grows to it, within
    // the screen.
    connect(scroll, &PageScroller::needsRoom, this, [this, scroll] {
        // A maximized or full-screen window keeps its size and leaves the page to scroll.
        // Otherwise the missing room is added to the present size, then cut to what the screen
        // allows.
        if (!isMaximized() && !isFullScreen()) {
            resize(fitting_size(size() + scroll->missing_room()));
        }
    });
    setCentralWidget(scroll);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));

    // The pages are known by the order they are added in: 0 player, 1 transfer, 2 stadium, 3
    // table. retranslate(), show_player(), show_team() and follow_page_change() rely on these
    // indices.
    TabbedNotebook1_ = new TabbedNotebook(client);
    TabbedNotebook1_->setObjectName(QStringLiteral("TabbedNotebook1"));
    client_layout->addWidget(TabbedNotebook1_);
    player_page_ = new PlayerPage(document_, dialogs_, state_, TabbedNotebook1_);
    player_page_->setObjectName(QStringLiteral("PlayerPage"));
    TabbedNotebook1_->addTab(player_page_, QString());
    transfer_page_ = new TransferPage(document_, dialogs_, TabbedNotebook1_);
    transfer_page_->setObjectName(QStringLiteral("TransferPage"));
    TabbedNotebook1_->addTab(transfer_page_, QString());
    stadium_page_ = new StadiumPage(document_, state_, TabbedNotebook1_);
    stadium_page_->setObjectName(QStringLiteral("StadiumPage"));
    TabbedNotebook1_->addTab(stadium_page_, QString());
    // Made before the page that shows it, which takes it by reference. It is the window's child,
    // not the page's.
    grid_model_ = new PlayerTableModel(document_.image(), document_.national_names(), this);
    grid_page_ = new PlayerGridPage(*grid_model_, dialogs_, TabbedNotebook1_);
    TabbedNotebook1_->addTab(grid_page_, QString());
    // Matches the starting value of shown_page_, and comes before currentChanged is connected, so
    // building the pages never runs follow_page_change().
    TabbedNotebook1_->setCurrentIndex(0);
    connect(TabbedNotebook1_, &QTabWidget::currentChanged, this, &TForm1::follow_page_change);
    // A table edit is an undo step like any other; the other pages show it through applied().
    connect(grid_model_, &PlayerTableModel::committed, this, [this](ChangeSet set, const QString& text) {
        document_.record(std::move(set), text);
    });
    connect(grid_page_, &PlayerGridPage::player_activated, this, &TForm1::show_player);
    connect(player_page_, &PlayerPage::status, this, [this](const QString& text) { statusBar()->showMessage(text); });
    connect(player_page_, &PlayerPage::stored_otherwise, this, &TForm1::tell_stored_otherwise);
    connect(stadium_page_, &StadiumPage::stored_otherwise, this, &TForm1::tell_stored_otherwise);
    connect(grid_model_, &PlayerTableModel::stored_otherwise, this, &TForm1::tell_stored_otherwise);
    // Whatever changed the image, the table reads again only the players the set names.
    connect(&document_, &Document::applied, grid_model_, &PlayerTableModel::refresh_after);
    // The model was given the names as they stood at construction, so it has to be handed the
    // document's names again after a reset.
    connect(&document_, &Document::reset, grid_model_, [this] {
        grid_model_->set_national_names(document_.national_names());
    });
    // Nothing can be edited until a save is open; show_opened() enables the pages.
    TabbedNotebook1_->setEnabled(false);
    set_tab_order();
    retranslate();
    // Covers the line edits that exist at this moment, on all pages and at any depth. One created
    // later does not get the undo handling of eventFilter() unless the filter is installed on it
    // as well.
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        box->installEventFilter(this);
    }

    // Taken from the pages rather than from the scroll area around them, with the heights of the
    // menu bar and the status bar added. It has to follow retranslate(), since the texts decide
    // how much room the controls want.
    const QSize natural
        = client->sizeHint() + QSize(0, menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    // restoreGeometry() returns false when no usable geometry is stored, as on a first run; the
    // window then takes its natural size, within the screen.
    if (!restoreGeometry(settings_.value(GEOMETRY_KEY).toByteArray())) {
        resize(fitting_size(natural));
    }

    connect(&document_, &Document::changed, this, &TForm1::update_title);
    connect(&document_, &Document::modifiedChanged, this, &TForm1::update_title);
    connect(&workspace_, &Workspace::changed_outside, this, &TForm1::tell_outside_change);
    QUndoStack* history = document_.undo_stack();
    // From here on the history alone switches these two actions; build_menu() left them disabled,
    // which fits an empty history.
    connect(history, &QUndoStack::canUndoChanged, undo1_, &QAction::setEnabled);
    connect(history, &QUndoStack::canRedoChanged, redo1_, &QAction::setEnabled);
}

TForm1::~TForm1() = default;

// Creates every menu and action once, with object names but mostly without texts, which are
// retranslate()'s work. Actions that need an open save start disabled and are enabled together in
// show_opened(); undo and redo follow the history instead.
void TForm1::build_menu()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    file1_ = menuBar()->addMenu(QString());
    QMenu* file1 = file1_;
    file1->setObjectName(QStringLiteral("file1"));
    open1_ = file1->addAction(QString(), this, &TForm1::open1Click);
    open1_->setObjectName(QStringLiteral("open1"));
    open1_->setShortcut(QKeySequence::Open);
    saveFile1_ = file1->addAction(QString(), this, &TForm1::saveFile1Click);
    saveFile1_->setObjectName(QStringLiteral("saveFile1"));
    saveFile1_->setShortcut(QKeySequence::Save);
    saveFile1_->setEnabled(false);
    save1_ = file1->addAction(QString(), this, &TForm1::save1Click);
    save1_->setObjectName(QStringLiteral("save1"));
    save1_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    save1_->setEnabled(false);
    compare1_ = file1->addAction(QString(), this, &TForm1::compare1Click);
    compare1_->setObjectName(QStringLiteral("compare1"));
    compare1_->setEnabled(false);
    recent1_ = file1->addMenu(QString());
    recent1_->setObjectName(QStringLiteral("recent1"));
    // Needs recent1_ to exist already; it is called again whenever a file is remembered.
    fill_recent_menu();
    backup1_ = file1->addMenu(QString());
    backup1_->setObjectName(QStringLiteral("backup1"));
    // An action group is exclusive by default, so checking one backup kind unchecks the one
    // before.
    auto* backups = new QActionGroup(backup1_);
    const BackupControl chosen = backup_control();
    for (const BackupChoice& choice : BACKUP_CHOICES) {
        QAction* action = backup1_->addAction(QString());
        action->setObjectName(QString::fromLatin1(choice.object_name));
        action->setCheckable(true);
        action->setChecked(choice.control == chosen);
        backups->addAction(action);
        // triggered is emitted when the user picks the action, not by the setChecked() above, so
        // building the menu writes nothing to the settings. backup_control() reads the name back
        // at each save, so a new choice counts from the next one.
        connect(action, &QAction::triggered, this, [this, control = choice.control] {
            settings_.setValue(BACKUP_KEY, QString::fromUtf8(backup_control_name(control)));
        });
        // Kept in table order, which retranslate() relies on to find each caption.
        backup_choices_.push_back(action);
    }
    file1->addSeparator();
    E1_ = file1->addAction(QString(), this, &TForm1::E1Click);
    E1_->setObjectName(QStringLiteral("E1"));
    E1_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    edit1_ = menuBar()->addMenu(QString());
    QMenu* edit1 = edit1_;
    edit1->setObjectName(QStringLiteral("edit1"));
    undo1_ = edit1->addAction(QString(), this, &TForm1::undo1Click);
    undo1_->setObjectName(QStringLiteral("undo1"));
    undo1_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    undo1_->setEnabled(false);
    redo1_ = edit1->addAction(QString(), this, &TForm1::redo1Click);
    redo1_->setObjectName(QStringLiteral("redo1"));
    // Ctrl+Y works on every platform. The platform's own redo key is added only where it differs,
    // such as Ctrl+Shift+Z, so the same key is not listed twice.
    QList<QKeySequence> redo_keys{QKeySequence(Qt::CTRL | Qt::Key_Y)};
    if (const QKeySequence platform(QKeySequence::Redo); platform != redo_keys.first()) {
        redo_keys.append(platform);
    }
    redo1_->setShortcuts(redo_keys);
    redo1_->setEnabled(false);

    tool1_ = menuBar()->addMenu(QString());
    QMenu* tool1 = tool1_;
    tool1->setObjectName(QStringLiteral("tool1"));
    // Crossed on purpose: the item captioned "导出" is import1 and exports, "导入" is export1 and imports.
    import1_ = tool1->addAction(QString(), this, &TForm1::import1Click);
    import1_->setObjectName(QStringLiteral("import1"));
    export1_ = tool1->addAction(QString(), this, &TForm1::export1Click);
    export1_->setObjectName(QStringLiteral("export1"));
    tool1->addSeparator();
    exportCsv1_ = tool1->addAction(QString(), this, &TForm1::exportCsv1Click);
    exportCsv1_->setObjectName(QStringLiteral("exportCsv1"));
    exportCsv1_->setEnabled(false);
    importCsv1_ = tool1->addAction(QString(), this, &TForm1::importCsv1Click);
    importCsv1_->setObjectName(QStringLiteral("importCsv1"));
    importCsv1_->setEnabled(false);

    language1_ = menuBar()->addMenu(QString());
    QMenu* language1 = language1_;
    language1->setObjectName(QStringLiteral("language1"));
    auto* languages = new QActionGroup(language1);
    // Each language is named in its own words and does not pass through tr(), so a user can find
    // it whatever language the window is in. retranslate() leaves these captions alone.
    for (const auto& [name, caption, language] :
         {std::tuple{QStringLiteral("chinese1"), QStringLiteral("中文(&Z)"), CHINESE},
          std::tuple{QStringLiteral("english1"), QStringLiteral("&English"), ENGLISH}}) {
        QAction* action = language1->addAction(caption);
        action->setObjectName(name);
        action->setCheckable(true);
        action->setChecked(language == chosen_language());
        languages->addAction(action);
        connect(action, &QAction::triggered, this, [this, language] {
            choose_language(language);
            // Every widget hears of the new translators and shows its texts again.
            install_translators(*QCoreApplication::instance(), language);
        });
    }

    about1_ = menuBar()->addAction(QString(), this, &TForm1::about1Click);
    about1_->setObjectName(QStringLiteral("about1"));
}

// Runs once from the constructor and again on each LanguageChange event. It writes through the
// menu, action and notebook pointers without checking them, so all of them must exist first. A new
// menu item needs its text set here, or it stays blank.
void TForm1::retranslate()
{
    file1_->setTitle(tr("文件(&F)"));
    open1_->setText(tr("打开(&O)"));
    saveFile1_->setText(tr("保存(&V)"));
    save1_->setText(tr("另存为(&S)"));
    recent1_->setTitle(tr("最近打开的文件(&R)"));
    backup1_->setTitle(tr("备份(&B)"));
    // Entry i belongs to row i of BACKUP_CHOICES, as build_menu() filled the vector from that
    // table.
    for (std::size_t i = 0; i < backup_choices_.size(); ++i) {
        backup_choices_[i]->setText(tr(BACKUP_CHOICES[i].caption));
    }
    E1_->setText(tr("退出(&E)"));
    edit1_->setTitle(tr("编辑(&E)"));
    undo1_->setText(tr("撤销(&U)"));
    redo1_->setText(tr("重做(&R)"));
    tool1_->setTitle(tr("名单(&N)..."));
    import1_->setText(tr("导出(&E)"));
    export1_->setText(tr("导入(&I)"));
    exportCsv1_->setText(tr("导出CSV(&C)…"));
    importCsv1_->setText(tr("导入CSV(&S)…"));
    compare1_->setText(tr("比较(&C)…"));
    language1_->setTitle(tr("语言(&L)"));
    about1_->setText(tr("关于(&A)"));
    TabbedNotebook1_->setTabText(0, tr("球员"));
    TabbedNotebook1_->setTabText(1, tr("转会"));
    TabbedNotebook1_->setTabText(2, tr("其他"));
    TabbedNotebook1_->setTabText(GRID_PAGE, tr("球员总表"));
    TabbedNotebook1_->setAccessibleName(tr("页面"));
}

// Change events of other kinds can arrive while the constructor is still running, for instance
// from setting the title. Only LanguageChange goes on to retranslate(), which needs the finished
// window.
void TForm1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

// Qt sends ShortcutOverride to the focused widget before it tries shortcuts, and a line edit that
// accepts it keeps the key for itself. For an undo key in a box with no undo of its own, the event
// is marked ignored and stopped here, so the box never claims it. A box with typed text to take
// back still gets the key first.
bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* box = qobject_cast<QLineEdit*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (box != nullptr && key->matches(QKeySequence::Undo) && !box->isUndoAvailable()) {
            // Not taken by the box: the key reaches the window's undo shortcut.
            event->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::show_error(const QString& text, const QString& detail)
{
    dialogs_.show_message(this, MessageKind::Error, text, detail);
}

// ---- file commands

void TForm1::open1Click()
{
    const auto name = dialogs_.ask_open_file(this, tr(SAVE_DIALOG_TITLE), tr(SAVE_FILE_FILTER));
    if (name) {
        open_file(*name);
    }
}

// The open dialog, the recent menu and a dropped file all end here. The order is read, ask, adopt:
// only when the file has been read and the unsaved work is settled does the workspace take over
// the new content.
void TForm1::open_file(const QString& name)
{
    // Read aside first: a rejected file neither asks about the open one nor touches it.
    auto loaded = Workspace::read_save(name);
    if (!loaded) {
        show_error(tr(REJECTED_FILE_TEXT), describe_load_failure(loaded.error()));
        return;
    }
    // Replaced, because the content just read takes the document's place: discarding then needs no
    // reload. On cancel or a failed save the content read is simply dropped.
    if (!settle_unsaved_work(AfterSettle::Replaced)) {
        return;
    }
    show_opened(name, workspace_.adopt(name, std::move(*loaded)));
}

// Used when unsaved work is discarded but the document stays open. A false result travels back
// through settle_unsaved_work() and stops the command that asked.
bool TForm1::reload_from_disk()
{
    const auto side_files = workspace_.reload();
    if (!side_files) {
        show_error(tr(REJECTED_FILE_TEXT), describe_load_failure(side_files.error()));
        return false;
    }
    show_opened(document_.path(), *side_files);
    return true;
}

// The common end of opening and reloading. It enables what needs an open save, puts the file at
// the head of the recent list and reports the side files.
void TForm1::show_opened(const QString& name, const SideFiles& side_files)
{
    remember_recent(name);
    saveFile1_->setEnabled(true);
    save1_->setEnabled(true);
    for (QAction* action : {compare1_, exportCsv1_, importCsv1_}) {
        action->setEnabled(true);
    }
    TabbedNotebook1_->setEnabled(true);
    update_title();

    QStringList found;
    // Either side file may be absent. With only the supplement found, the status names it and the
    // note about the missing national names is added behind it.
    for (const auto& file : {side_files.national_names, side_files.supplement}) {
        if (file) {
            found.append(to_qt_path(*file));
        }
    }
    QString status = found.isEmpty() ? tr("未找到附属文件") : tr("已读取：%1").arg(found.join(tr("、")));
    if (!side_files.national_names) {
        status += tr("（未找到 zud4.ini，国家队名称显示为 error）");
    }
    statusBar()->showMessage(status);
}

void TForm1::saveFile1Click()
{
    // The action is disabled until a save is open, but a direct call has to be caught here. The
    // result can be dropped because save_to() has already told the user of a failure.
    if (document_.is_open()) {
        (void)save_to(document_.path(), tr("保存失败"));
    }
}

void TForm1::save1Click()
{
    const auto name = dialogs_.ask_save_file(this, tr(SAVE_DIALOG_TITLE), tr(SAVE_FILE_FILTER), true);
    // A cancelled or failed save leaves the recent list as it was.
    if (name && save_to(*name, tr("另存为失败"))) {
        remember_recent(*name);
    }
}

// Commits the pages, asks the workspace what the save would meet, lets the user decide if the file
// changed outside, then stores. True means the caller may go on, which includes the case where
// there was nothing to write.
bool TForm1::save_to(const QString& name, const QString& failure_title)
{
    // The commits below can append to this list through tell_stored_otherwise(). Emptying it first
    // keeps notes from earlier commits out of this save's status.
    stored_otherwise_.clear();
    if (player_page_->commit_shown_player() == PlayerPage::Commit::Failed) {
        return false;
    }
    stadium_page_->commit();
    // Asked only after both commits, since they can change the image and with it whether there is
    // anything to write.
    const SaveTarget target = workspace_.save_target(name);
    switch (target) {
    case SaveTarget::NothingToWrite:
        // Nothing to write: the file and its backup keep their bytes, inode and time.
        show_saved_status(tr("没有改动，文件未写入"));
        return true;
    case SaveTarget::ChangedOutside:
    case SaveTarget::RemovedOutside:
        // Only Overwrite leaves this inner switch and goes on to the store below; the other
        // choices return from within it.
        switch (dialogs_.ask_outside_change(this, QFileInfo(name).fileName(), target == SaveTarget::RemovedOutside)) {
        case OutsideChangeChoice::Overwrite:
            break;
        case OutsideChangeChoice::SaveAs: {
            const auto other = dialogs_.ask_save_file(this, tr(SAVE_DIALOG_TITLE), tr(SAVE_FILE_FILTER), true);
            // Choosing the same file again in this dialog counts as a cancel, so it cannot serve
            // as a way round the overwrite question.
            if (!other || QFileInfo(*other).absoluteFilePath() == QFileInfo(name).absoluteFilePath()) {
                return false;
            }
            // The other name goes through the whole sequence again, with its own check for outside
            // changes and its own question if needed.
            return save_to(*other, failure_title);
        }
        case OutsideChangeChoice::Cancel:
            return false;
        }
        break;
    case SaveTarget::Write:
        break;
    }
    // True at this point only when the user has just agreed to overwrite a file that was changed
    // or removed outside.
    const bool outside_change = target != SaveTarget::Write;
    // A result here means failure. If the step that failed was reading the file to be replaced,
    // the message speaks of backing up; any other step is reported as a write error.
    if (const auto failure = workspace_.store(name, outside_change, backup_control())) {
        show_error(
            failure_title,
            describe_file_error(failure->error,
                                failure->step == StoreStep::ReadReplaced ? FileAction::BackUp : FileAction::Write));
        return false;
    }
    update_title();
    show_saved_status(tr("已保存：%1").arg(QDir::toNativeSeparators(name)));
    return true;
}

// Shows the note at once and also keeps it, because a save in progress is about to put its own
// message in the status bar. show_saved_status() joins the two.
void TForm1::tell_stored_otherwise(const QString& text)
{
    stored_otherwise_.append(text);
    statusBar()->showMessage(text);
}

// The save's own message goes first and the notes follow: with one note the bar reads
// "message；note". The list is emptied afterwards, so the next message does not repeat them.
void TForm1::show_saved_status(const QString& text)
{
    stored_otherwise_.prepend(text);
    statusBar()->showMessage(stored_otherwise_.join(tr("；")));
    stored_otherwise_.clear();
}

// The setting holds the kind's name as text. A name that parse_backup_control() does not accept
// counts as Simple.
BackupControl TForm1::backup_control() const
{
    const QString name = settings_.value(BACKUP_KEY).toString();
    return parse_backup_control(name.toStdString()).value_or(BackupControl::Simple);
}

// Only tells the user; the document stays as it is. The question whether to overwrite comes from
// save_to(), at the next save to that file.
void TForm1::tell_outside_change(const QString& path, bool exists)
{
    const QString file_name = QFileInfo(path).fileName();
    const QString text = exists ? tr("%1 已被其他程序修改。").arg(file_name) : tr("%1 已被删除或移走。").arg(file_name);
    statusBar()->showMessage(text);
    dialogs_.show_message(this, MessageKind::Information, text, tr("保存前会再次询问是否覆盖。"));
}

// Recorded changes are known to the document, but text still being typed is known only to the
// pages, so both are asked. Nothing is committed here, so asking does not alter the document or
// its history.
bool TForm1::has_unsaved_work() const
{
    if (!document_.is_open()) {
        return false;
    }
    return document_.modified() || player_page_->has_typed_edits() || stadium_page_->has_typed_name();
}

bool TForm1::settle_unsaved_work(AfterSettle after)
{
    if (!has_unsaved_work()) {
        return true;
    }
    switch (dialogs_.ask_save_changes(this, QFileInfo(document_.path()).fileName())) {
    case SaveChoice::Save:
        // A failed save returns false and stops the command, so the work is not lost to a disk
        // error.
        return save_to(document_.path(), tr("保存失败"));
    case SaveChoice::Discard:
        // Replaced needs no reload, as the document is about to be exchanged or the window closed.
        // Kept goes on with this same document, so its changes are dropped by reading the file
        // again, and a failed read stops the command.
        return after == AfterSettle::Replaced || reload_from_disk();
    case SaveChoice::Cancel:
        break;
    }
    return false;
}

void TForm1::update_title()
{
    if (!document_.is_open()) {
        setWindowTitle(application_title());
        return;
    }
    // Qt shows the "[*]" place as an asterisk only while the window is marked modified, so it must
    // be in the title for setWindowModified() to show anything. Both values go in with one arg()
    // call, so a "%2" within a file name is not taken for a placeholder.
    setWindowTitle(QStringLiteral("%1[*] - %2").arg(QFileInfo(document_.path()).fileName(), application_title()));
    setWindowModified(document_.modified());
}

void TForm1::remember_recent(const QString& name)
{
    QStringList recent = settings_.value(RECENT_KEY).toStringList();
    // Made absolute so that one file reached by a relative and by a full name is a single entry.
    // With A, B, C stored, opening B gives B, A, C; whatever then exceeds MAX_RECENT_FILES falls
    // off the end.
    const QString absolute = QFileInfo(name).absoluteFilePath();
    recent.removeAll(absolute);
    recent.prepend(absolute);
    settings_.setValue(RECENT_KEY, recent.mid(0, MAX_RECENT_FILES));
    settings_.setValue(LAST_FOLDER_KEY, QFileInfo(absolute).absolutePath());
    fill_recent_menu();
}

void TForm1::fill_recent_menu()
{
    // Deletes the menu's old actions, so the list is rebuilt from the settings each time.
    recent1_->clear();
    const QStringList recent = settings_.value(RECENT_KEY).toStringList();
    for (qsizetype i = 0; i < recent.size(); ++i) {
        const QString& name = recent[i];
        // "&1 name" and on: an access key each, and an "&" of the name shown as itself.
        const QString shown = QDir::toNativeSeparators(name).replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The path is filled in last, so a "%1" or "%2" in it stays as it is. The first entry, i =
        // 0, reads "&1 path".
        QAction* action = recent1_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        // The name is captured by copy. Opening the file rebuilds this menu, and the action that
        // was chosen goes with it.
        connect(action, &QAction::triggered, this, [this, name] { open_file(name); });
    }
    recent1_->setEnabled(!recent.isEmpty());
}

// Closing by the window frame and by the exit command both arrive here. Ignoring the event keeps
// the window open when the user cancels or the save fails. The geometry is stored only once the
// close is certain.
void TForm1::closeEvent(QCloseEvent* event)
{
    if (!settle_unsaved_work(AfterSettle::Replaced)) {
        event->ignore();
        return;
    }
    settings_.setValue(GEOMETRY_KEY, saveGeometry());
    event->accept();
}

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // Exactly one local file is taken. Without acceptance here Qt sends no drop, so several files,
    // or a web link, are refused while still being dragged.
    if (urls.size() == 1 && urls.first().isLocalFile()) {
        event->acceptProposedAction();
    }
}

void TForm1::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.first().isLocalFile()) {
        // Accepted before the file is opened, since open_file() can show dialogs and return only
        // when they are answered.
        event->acceptProposedAction();
        open_file(urls.first().toLocalFile());
    }
}

void TForm1::E1Click()
{
    // Goes through closeEvent(), so unsaved work is asked about just as with the frame's close
    // button.
    close();
}

void TForm1::about1Click()
{
    // Null until set_about_box() is called; the command then does nothing.
    if (about_box_ != nullptr) {
        about_box_->show_box();
    }
}

// ---- undo and redo

void TForm1::undo1Click()
{
    step_history(false);
}

void TForm1::redo1Click()
{
    step_history(true);
}

// Shared by undo and redo. If the commit adds a new step to the history, the undo stack drops the
// steps that could be redone, and the redo() after it has nothing left to do.
void TForm1::step_history(bool forward)
{
    // Typed edits become a step of their own first, so an undo takes back what the user sees last.
    if (player_page_->commit_shown_player() == PlayerPage::Commit::Failed) {
        return;
    }
    stadium_page_->commit();
    if (forward) {
        document_.undo_stack()->redo();
    } else {
        document_.undo_stack()->undo();
    }
}

// ---- keyboard and hints

void TForm1::set_tab_order()
{
    // Each of these pages gets a chain of its own. The table page has none set here.
    chain_tab_order(player_page_->tab_order());
    chain_tab_order(transfer_page_->tab_order());
    chain_tab_order(stadium_page_->tab_order());
}

// Qt reports only the new page, so the page being left is remembered in shown_page_.
void TForm1::follow_page_change(int index)
{
    const int left = shown_page_;
    // Updated before the commit, because setCurrentIndex(0) below calls this method again. Going
    // from page 0 to 1 with a failed commit, the inner call sees left = 1 and index = 0, sets
    // shown_page_ back to 0 and does not commit a second time.
    shown_page_ = index;
    if (left == 0 && index != 0 && player_page_->commit_shown_player() == PlayerPage::Commit::Failed) {
        TabbedNotebook1_->setCurrentIndex(0);
        return;
    }
    if (index == GRID_PAGE && size().width() < GRID_WINDOW_SIZE.width() && !isMaximized() && !isFullScreen()) {
        // Only ever asks for more: a window of 900 by 800 becomes 1200 by 800, keeping its greater
        // height, and the screen then sets the limit. A window already 1200 wide or more is left
        // alone.
        resize(fitting_size(GRID_WINDOW_SIZE.expandedTo(size())));
    }
}

QSize TForm1::fitting_size(QSize wanted) const
{
    return size_within_screen(*this, wanted);
}

void TForm1::show_player(PlayerNumber player)
{
    // If the page cannot go to the player, the page now showing stays in front.
    if (player_page_->go_to_player(player)) {
        TabbedNotebook1_->setCurrentIndex(0);
    }
}

void TForm1::show_team(CatalogueIndex team)
{
    // Clubs are shown on the transfer page, other teams as an entry of the player page. Turning
    // from the player page to a club still passes through follow_page_change(), so a failed commit
    // there brings the player page back.
    if (is_club(team)) {
        transfer_page_->show_club(team);
        TabbedNotebook1_->setCurrentIndex(1);
    } else if (player_page_->go_to_entry(team)) {
        TabbedNotebook1_->setCurrentIndex(0);
    }
}

// ---- comparison

void TForm1::compare1Click()
{
    const auto name = dialogs_.ask_open_file(this, tr("比较"), tr(SAVE_FILE_FILTER));
    if (!name) {
        return;
    }
    // Commits what is typed first, so that the comparison covers what the page shows and not the
    // image before it.
    if (player_page_->commit_shown_player() == PlayerPage::Commit::Failed) {
        return;
    }
    auto differences = workspace_.compare_with(*name);
    if (!differences) {
        show_error(tr(REJECTED_FILE_TEXT), describe_load_failure(differences.error()));
        return;
    }
    // Only the list of differences is moved out of the result; the second image is a separate
    // member and can still be read in the same call.
    auto* dialog = new CompareDialog(
        std::move(differences->differences), document_.image(), differences->second, QFileInfo(*name).fileName(), this);
    // The dialog is shown without waiting for it, so it has to delete itself when closed.
    // Meanwhile the main window stays usable, and a double choice there is answered by
    // show_player() and show_team().
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &CompareDialog::player_requested, this, &TForm1::show_player);
    connect(dialog, &CompareDialog::team_requested, this, &TForm1::show_team);
    dialog->show();
}

// ---- name list

void TForm1::import1Click()
{
    const auto name = dialogs_.ask_save_file(this, QString(), tr(NAME_LIST_FILTER), true);
    if (!name) {
        return;
    }
    if (const auto failure = workspace_.export_names(*name)) {
        show_error(describe_file_error(*failure, FileAction::Write));
        return;
    }
    // Names the path that name_list_path() derives, which can differ from the name chosen in the
    // dialog.
    statusBar()->showMessage(tr("名单已导出：%1").arg(to_qt_path(name_list_path(to_path(*name)))));
}

void TForm1::export1Click()
{
    // Choosing names.txt reads names.ini, which need not exist: any name may be typed.
    const auto name = dialogs_.ask_open_file(this, QString(), tr(NAME_LIST_FILTER), OpenCheck::AnyName);
    // Kept, because the import works on the document that is open: on Discard its file is read
    // again first, so the names are not laid over changes the user gave up.
    if (!name || !settle_unsaved_work(AfterSettle::Kept)) {
        return;
    }
    if (const auto failure = workspace_.import_names(*name, tr("导入名单"))) {
        show_error(describe_file_error(*failure, FileAction::Read));
        return;
    }
    dialogs_.show_message(this, MessageKind::Information, tr("名单已导入"));
    statusBar()->showMessage(tr("名单已导入"));
    player_page_->show_first_entry();
    transfer_page_->disable_transfer();
}

// ---- players as CSV

void TForm1::exportCsv1Click()
{
    auto name = dialogs_.ask_save_file(this, tr("导出CSV"), tr(CSV_FILTER), true);
    // The dialog's answer is tested first, so cancelling it commits nothing.
    if (!name || player_page_->commit_shown_player() == PlayerPage::Commit::Failed) {
        return;
    }
    // A name typed without an extension gets the one of the format written.
    if (QFileInfo(*name).suffix().isEmpty()) {
        // "players" becomes "players.csv", while "players.txt" keeps the extension the user typed.
        name->append(QStringLiteral(".csv"));
    }
    if (const auto failure = workspace_.export_csv(*name)) {
        show_error(tr("导出CSV失败"), describe_file_error(*failure, FileAction::Write));
        return;
    }
    statusBar()->showMessage(tr("CSV已导出：%1").arg(QDir::toNativeSeparators(*name)));
}

void TForm1::importCsv1Click()
{
    const auto name = dialogs_.ask_open_file(this, tr("导入CSV"), tr(CSV_FILTER));
    // Edits typed on the player page enter the image before the import changes it, and a commit
    // that fails stops the import before the file is read.
    if (!name || player_page_->commit_shown_player() == PlayerPage::Commit::Failed) {
        return;
    }
    // The pages read the image again through applied(), as after an undo.
    const auto imported = workspace_.import_csv(*name, tr("导入CSV"));
    if (!imported) {
        // The failure holds either a file error or a note on the CSV content. get_if() gives null
        // for the second, and the note is then taken with std::get(), so a third kind of failure
        // would need a branch of its own here.
        const CsvImportFailure& failure = imported.error();
        const auto* unread = std::get_if<FileError>(&failure);
        show_error(tr("CSV文件未导入，存档没有改动"),
                   unread != nullptr ? describe_file_error(*unread, FileAction::Read)
                                     : describe_csv_note(std::get<CsvNote>(failure)));
        return;
    }
    // An import that succeeded can still carry notes; they become the message's detail, one to a
    // line.
    QStringList notices;
    for (const CsvNote& notice : imported->notices) {
        notices.append(describe_csv_note(notice));
    }
    // Decided by the number of changed fields: a file that matches the save gives 0 and is
    // reported as no change. Otherwise %1 is the players and %2 the fields.
    const QString summary = imported->fields == 0
        ? tr("CSV已导入：没有改动")
        : tr("CSV已导入：%1 名球员，%2 项改动").arg(imported->players).arg(imported->fields);
    statusBar()->showMessage(summary);
    dialogs_.show_message(this, MessageKind::Information, summary, notices.join(QLatin1Char('\n')));
}
