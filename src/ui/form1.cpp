// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form1.hpp"

#include "exchange/name_list.hpp"
#include "player/integer_text.hpp"
#include "roster/roster_editing.hpp"
#include "roster/stadium.hpp"
#include "save/file/save_file.hpp"
#include "ui/about_box.hpp"
#include "ui/dialog_service.hpp"
#include "ui/language.hpp"
#include "ui/page_controls.hpp"
#include "ui/side_files.hpp"
#include "ui/stadium_page.hpp"
#include "ui/tab_order.hpp"
#include "ui/transfer_page.hpp"
#include "ui/ui_text.hpp"
#include "ui/widgets.hpp"
#include "ui/window_settings.hpp"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QStatusBar>

#include <algorithm>
#include <system_error>

using namespace zud4;
using namespace zud4::ui;

namespace {

// Translated where they are used, once the translator is installed.
const char* const SAVE_FILE_FILTER = QT_TRANSLATE_NOOP("TForm1", "Zud4存档文件|*.*");
const char* const NAME_LIST_FILTER = QT_TRANSLATE_NOOP("TForm1", "ini文件|*.ini");
const char* const SAVE_DIALOG_TITLE = QT_TRANSLATE_NOOP("TForm1", "源文件");

} // namespace

TForm1::TForm1(DialogService& dialogs, std::filesystem::path base_dir, QWidget* parent)
    : QMainWindow(parent,
                  Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                      | Qt::WindowCloseButtonHint)
    , dialogs_(dialogs)
    , settings_(QSettings::IniFormat, QSettings::UserScope, SETTINGS_NAME, SETTINGS_NAME)
    , base_dir_(std::move(base_dir))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(application_title());
    setAcceptDrops(true);
    build_menu();

    // The pages keep their fixed layout; on a screen too small for it they scroll instead of being cut.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("Form1Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    auto* client = new QWidget;
    client->setObjectName(QStringLiteral("Form1Client"));
    client->setFixedSize(689, 617);
    scroll->setWidget(client);
    setCentralWidget(scroll);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));

    TabbedNotebook1_ = new TabbedNotebook(client);
    TabbedNotebook1_->setObjectName(QStringLiteral("TabbedNotebook1"));
    TabbedNotebook1_->setGeometry(8, 24, 673, 585);
    build_player_page(TabbedNotebook1_->add_page(tr("球员")));
    const Recorder recorder = [this](ChangeSet set, const QString& text) { record(std::move(set), text); };
    transfer_page_ = new TransferPage(document_, dialogs_, recorder, TabbedNotebook1_);
    transfer_page_->setObjectName(QStringLiteral("TransferPage"));
    TabbedNotebook1_->addTab(transfer_page_, tr("转会"));
    stadium_page_ = new StadiumPage(document_, state_, recorder, TabbedNotebook1_);
    stadium_page_->setObjectName(QStringLiteral("StadiumPage"));
    TabbedNotebook1_->addTab(stadium_page_, tr("其他"));
    TabbedNotebook1_->setCurrentIndex(0);
    TabbedNotebook1_->setEnabled(false);
    set_tab_order();

    const QSize natural = client->size() + QSize(0, menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    setMaximumSize(natural);
    if (!restoreGeometry(settings_.value(GEOMETRY_KEY).toByteArray())) {
        QSize size = natural;
        if (const QScreen* shown_on = screen()) {
            size = size.boundedTo(shown_on->availableGeometry().size());
        }
        resize(size);
    }

    connect(&document_, &Document::changed, this, [this] {
        // A change this window made is on its pages already; one from elsewhere, an undo or a redo is not.
        if (!recording_) {
            refresh_pages();
        }
        update_title();
    });
    connect(&document_, &Document::modifiedChanged, this, &TForm1::update_title);
    QUndoStack* history = document_.undo_stack();
    connect(history, &QUndoStack::canUndoChanged, undo1_, &QAction::setEnabled);
    connect(history, &QUndoStack::canRedoChanged, redo1_, &QAction::setEnabled);
}

TForm1::~TForm1() = default;

void TForm1::build_menu()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* file1 = menuBar()->addMenu(tr("文件(&F)"));
    file1->setObjectName(QStringLiteral("file1"));
    open1_ = file1->addAction(tr("打开(&O)"), this, &TForm1::open1Click);
    open1_->setObjectName(QStringLiteral("open1"));
    open1_->setShortcut(QKeySequence::Open);
    saveFile1_ = file1->addAction(tr("保存"), this, &TForm1::saveFile1Click);
    saveFile1_->setObjectName(QStringLiteral("saveFile1"));
    saveFile1_->setShortcut(QKeySequence::Save);
    saveFile1_->setEnabled(false);
    save1_ = file1->addAction(tr("另存为(&S)"), this, &TForm1::save1Click);
    save1_->setObjectName(QStringLiteral("save1"));
    save1_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    save1_->setEnabled(false);
    recent1_ = file1->addMenu(tr("最近打开的文件"));
    recent1_->setObjectName(QStringLiteral("recent1"));
    fill_recent_menu();
    file1->addSeparator();
    E1_ = file1->addAction(tr("退出(&E)"), this, &TForm1::E1Click);
    E1_->setObjectName(QStringLiteral("E1"));
    E1_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* edit1 = menuBar()->addMenu(tr("编辑"));
    edit1->setObjectName(QStringLiteral("edit1"));
    undo1_ = edit1->addAction(tr("撤销"), this, &TForm1::undo1Click);
    undo1_->setObjectName(QStringLiteral("undo1"));
    undo1_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    undo1_->setEnabled(false);
    redo1_ = edit1->addAction(tr("重做"), this, &TForm1::redo1Click);
    redo1_->setObjectName(QStringLiteral("redo1"));
    QList<QKeySequence> redo_keys{QKeySequence(Qt::CTRL | Qt::Key_Y)};
    if (const QKeySequence platform(QKeySequence::Redo); platform != redo_keys.first()) {
        redo_keys.append(platform);
    }
    redo1_->setShortcuts(redo_keys);
    redo1_->setEnabled(false);

    QMenu* tool1 = menuBar()->addMenu(tr("名单..."));
    tool1->setObjectName(QStringLiteral("tool1"));
    // Crossed on purpose: the item captioned "导出" is import1 and exports, "导入" is export1 and imports.
    import1_ = tool1->addAction(tr("导出"), this, &TForm1::import1Click);
    import1_->setObjectName(QStringLiteral("import1"));
    export1_ = tool1->addAction(tr("导入"), this, &TForm1::export1Click);
    export1_->setObjectName(QStringLiteral("export1"));

    QMenu* language1 = menuBar()->addMenu(tr("语言"));
    language1->setObjectName(QStringLiteral("language1"));
    auto* languages = new QActionGroup(language1);
    for (const auto& [name, caption, language] :
         {std::tuple{QStringLiteral("chinese1"), QStringLiteral("中文"), CHINESE},
          std::tuple{QStringLiteral("english1"), QStringLiteral("English"), ENGLISH}}) {
        QAction* action = language1->addAction(caption);
        action->setObjectName(name);
        action->setCheckable(true);
        action->setChecked(language == chosen_language());
        languages->addAction(action);
        connect(action, &QAction::triggered, this, [this, language] {
            choose_language(language);
            // Every text of the window is set as it is built, so the new language shows from the next start.
            statusBar()->showMessage(tr("语言将在下次启动时切换"));
        });
    }

    about1_ = menuBar()->addAction(tr("关于(&A)"), this, &TForm1::about1Click);
    about1_->setObjectName(QStringLiteral("about1"));
}

void TForm1::build_player_page(QWidget* page)
{
    FindEdit_ = new QLineEdit(page);
    FindEdit_->setObjectName(QStringLiteral("FindEdit"));
    FindEdit_->setGeometry(8, 6, 153, 21);
    FindEdit_->setPlaceholderText(tr("查找球员"));
    FindEdit_->setClearButtonEnabled(true);

    ComboBox5_ = make_selector(QStringLiteral("ComboBox5"), tr("文件未打开"), page, {8, 32, 153, 21});
    ListBox1_ = make_list(QStringLiteral("ListBox1"), page, {8, 56, 153, 489});
    QPalette blue = ListBox1_->palette();
    blue.setColor(QPalette::Text, Qt::blue);
    ListBox1_->setPalette(blue);

    LabeledEdit31_ = make_labeled_edit(QStringLiteral("LabeledEdit31"), tr("姓名 "), page, {200, 32, 145, 21});
    LabeledEdit32_ = make_labeled_edit(QStringLiteral("LabeledEdit32"), tr("背名 "), page, {200, 56, 145, 21});

    TabbedNotebook2_ = new TabbedNotebook(page);
    TabbedNotebook2_->setObjectName(QStringLiteral("TabbedNotebook2"));
    TabbedNotebook2_->setGeometry(168, 104, 489, 441);
    build_attribute_pages();

    for (LabeledEdit* box : {LabeledEdit31_, LabeledEdit32_}) {
        connect(box, &QLineEdit::returnPressed, this, &TForm1::commit_on_enter);
    }
    connect(ComboBox5_, &ComboBox::changed, this, &TForm1::ComboBox5Change);
    connect(ListBox1_, &ListBox::lineChosen, this, &TForm1::ListBox1Click);
    connect(
        FindEdit_, &QLineEdit::textEdited, this, [this] { find_next_player(std::max(ListBox1_->currentRow(), 0)); });
    connect(FindEdit_, &QLineEdit::returnPressed, this, [this] { find_next_player(ListBox1_->currentRow() + 1); });
}

void TForm1::build_attribute_pages()
{
    QWidget* technical = TabbedNotebook2_->add_page(tr("技术参数"));
    QWidget* appearance = TabbedNotebook2_->add_page(tr("容貌属性"));

    for (const Attribute& attribute : attributes()) {
        QWidget* page = attribute.page == AttributePage::Technical ? technical : appearance;
        const QString name = from_utf8(attribute.control);
        const QString caption = from_utf8(attribute.caption);
        switch (attribute.kind) {
        case AttributeKind::Numeric: {
            LabeledEdit* box = make_labeled_edit(name, caption, page, rect_of(attribute.at));
            box->setToolTip(from_utf8(attribute.hint));
            numeric_boxes_.at(static_cast<std::size_t>(attribute.index)) = box;
            connect(box, &QLineEdit::textChanged, this, [this, box, &attribute] { show_storage_hint(box, attribute); });
            connect(box, &QLineEdit::returnPressed, this, &TForm1::commit_on_enter);
            break;
        }
        case AttributeKind::Choice: {
            auto* box = new ComboBox(page);
            box->setObjectName(name);
            box->setGeometry(rect_of(attribute.at));
            for (std::string_view item : attribute.items) {
                box->addItem(from_utf8(item));
            }
            if (attribute.label_at) {
                auto* label = new QLabel(caption, page);
                label->setObjectName(from_utf8(attribute.label));
                label->setGeometry(rect_of(*attribute.label_at));
                box->setCurrentIndex(-1);
            } else {
                box->set_text(caption);
            }
            choice_boxes_.at(static_cast<std::size_t>(attribute.index)) = box;
            break;
        }
        case AttributeKind::Flag: {
            auto* box = new QCheckBox(caption, page);
            box->setObjectName(name);
            box->setGeometry(rect_of(attribute.at));
            flag_boxes_.at(static_cast<std::size_t>(attribute.index)) = box;
            break;
        }
        }
    }

    // Part of the page's design, bound to no attribute.
    auto* spare = new ComboBox(technical);
    spare->setObjectName(QStringLiteral("ComboBox4"));
    spare->setGeometry(104, 96, 41, 21);
    spare->set_text(QStringLiteral("ComboBox4"));
    spare->hide();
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

void TForm1::open_file(const QString& name)
{
    // Read aside first: a rejected file neither asks about the open one nor touches it.
    SaveImage loaded;
    if (const auto failure = load_save_image(to_path(name), loaded)) {
        show_error(from_utf8(REJECTED_FILE_MESSAGE), from_utf8(failure->detail));
        return;
    }
    if (!settle_unsaved_work()) {
        return;
    }
    const auto folders = side_file_folders(
        to_path(name), base_dir_, to_path(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
    const auto names_file = find_side_file(folders, NATIONAL_NAMES_FILE);
    const auto supplement_file = find_side_file(folders, SUPPLEMENT_FILE);
    // Without the files the lookups read nothing: national teams read "error", names stay empty.
    national_ = read_national_team_names(names_file.value_or(base_dir_ / NATIONAL_NAMES_FILE));
    supplement_ = read_name_supplement(supplement_file.value_or(base_dir_ / SUPPLEMENT_FILE));

    document_.image() = std::move(loaded);
    {
        // Names the supplement fills are what the user finds in the file, not an edit of theirs.
        Edit edit(document_.image());
        fill_empty_names(edit, supplement_);
        (void)edit.finish();
    }
    recording_ = true;
    document_.opened(name);
    recording_ = false;
    remember_recent(name);
    saveFile1_->setEnabled(true);
    save1_->setEnabled(true);
    TabbedNotebook1_->setEnabled(true);
    fill_catalogue();
    show_first_player();
    stadium_page_->fill();
    transfer_page_->disable_transfer();
    update_title();

    QStringList found;
    for (const auto& file : {names_file, supplement_file}) {
        if (file) {
            found.append(to_qt_path(*file));
        }
    }
    QString status = found.isEmpty() ? tr("未找到附属文件") : tr("已读取: %1").arg(found.join(QStringLiteral(", ")));
    if (!names_file) {
        status += tr("  (未找到 zud4.ini, 国家队名称显示为 error)");
    }
    statusBar()->showMessage(status);
}

void TForm1::saveFile1Click()
{
    if (document_.is_open()) {
        (void)save_to(document_.path(), tr("保存失败"));
    }
}

void TForm1::save1Click()
{
    const auto name = dialogs_.ask_save_file(this, tr(SAVE_DIALOG_TITLE), tr(SAVE_FILE_FILTER), true);
    if (name && save_to(*name, tr("另存为失败"))) {
        remember_recent(*name);
    }
}

bool TForm1::save_to(const QString& name, const QString& failure_title)
{
    if (commit_shown_player() == Commit::Failed) {
        return false;
    }
    stadium_page_->commit();
    if (!store_with_backup(name, failure_title)) {
        return false;
    }
    document_.saved(name);
    update_title();
    return true;
}

bool TForm1::store_with_backup(const QString& name, const QString& failure_title)
{
    const std::filesystem::path target = to_path(name);
    std::error_code error;
    if (std::filesystem::is_regular_file(target, error)) {
        // One generation of the replaced file, written before the store so a failed store still
        // leaves the original in place and a failed copy stops before anything is replaced.
        std::filesystem::path backup = target;
        backup += ".bak";
        const auto size = std::filesystem::file_size(target, error);
        if (error) {
            show_error(failure_title, from_utf8(FileError{target, error.message()}.message("back up")));
            return false;
        }
        const auto bytes = read_file_prefix(target, size);
        if (!bytes) {
            show_error(failure_title, from_utf8(bytes.error().message("back up")));
            return false;
        }
        if (const auto failure = write_file_atomically(backup, *bytes)) {
            show_error(failure_title, from_utf8(failure->message("write")));
            return false;
        }
    }
    if (const auto failure = store_save_image(target, document_.image())) {
        show_error(failure_title, from_utf8(failure->message("write")));
        return false;
    }
    return true;
}

bool TForm1::has_unsaved_work() const
{
    if (!document_.is_open()) {
        return false;
    }
    const bool player_typed = state_.current_player && shown_controls_ && read_controls() != *shown_controls_;
    return document_.modified() || player_typed || stadium_page_->has_typed_name();
}

bool TForm1::settle_unsaved_work()
{
    if (!has_unsaved_work()) {
        return true;
    }
    switch (dialogs_.ask_save_changes(this, QFileInfo(document_.path()).fileName())) {
    case SaveChoice::Save:
        return save_to(document_.path(), tr("保存失败"));
    case SaveChoice::Discard:
        return true;
    case SaveChoice::Cancel:
        break;
    }
    return false;
}

void TForm1::record(ChangeSet set, const QString& text)
{
    recording_ = true;
    document_.record(std::move(set), text);
    recording_ = false;
}

void TForm1::update_title()
{
    if (!document_.is_open()) {
        setWindowTitle(application_title());
        return;
    }
    setWindowTitle(QStringLiteral("%1[*] - %2").arg(QFileInfo(document_.path()).fileName(), application_title()));
    setWindowModified(document_.modified());
}

void TForm1::remember_recent(const QString& name)
{
    QStringList recent = settings_.value(RECENT_KEY).toStringList();
    const QString absolute = QFileInfo(name).absoluteFilePath();
    recent.removeAll(absolute);
    recent.prepend(absolute);
    settings_.setValue(RECENT_KEY, recent.mid(0, MAX_RECENT_FILES));
    settings_.setValue(LAST_FOLDER_KEY, QFileInfo(absolute).absolutePath());
    fill_recent_menu();
}

void TForm1::fill_recent_menu()
{
    recent1_->clear();
    const QStringList recent = settings_.value(RECENT_KEY).toStringList();
    for (const QString& name : recent) {
        QAction* action = recent1_->addAction(QDir::toNativeSeparators(name));
        connect(action, &QAction::triggered, this, [this, name] { open_file(name); });
    }
    recent1_->setEnabled(!recent.isEmpty());
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (!settle_unsaved_work()) {
        event->ignore();
        return;
    }
    settings_.setValue(GEOMETRY_KEY, saveGeometry());
    event->accept();
}

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.first().isLocalFile()) {
        event->acceptProposedAction();
    }
}

void TForm1::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.first().isLocalFile()) {
        event->acceptProposedAction();
        open_file(urls.first().toLocalFile());
    }
}

void TForm1::E1Click()
{
    close();
}

void TForm1::about1Click()
{
    if (about_box_ != nullptr) {
        about_box_->show_box();
    }
}

// ---- undo and redo

void TForm1::refresh_pages()
{
    if (!document_.is_open()) {
        return;
    }
    const std::vector<DisplayText> entries = catalogue_texts(document_.image(), national_);
    for (int t = 0; t < ComboBox5_->count() && static_cast<std::size_t>(t) < entries.size(); ++t) {
        ComboBox5_->setItemText(t, to_qt(entries[static_cast<std::size_t>(t)]));
    }

    const int row = ListBox1_->currentRow();
    fill_list(ListBox1_, player_lines_, document_.image(), ComboBox5_->currentIndex());
    if (row >= 0 && row < ListBox1_->count()) {
        ListBox1_->setCurrentRow(row);
    }
    if (state_.current_player) {
        show_player(*state_.current_player);
    }

    QStringList clubs;
    for (int c = 0; c < CLUB_COUNT; ++c) {
        clubs.append(to_qt(entries[static_cast<std::size_t>(FIRST_CLUB + c)]));
    }
    transfer_page_->refresh(clubs);
    stadium_page_->refresh();
}

void TForm1::undo1Click()
{
    step_history(false);
}

void TForm1::redo1Click()
{
    step_history(true);
}

void TForm1::step_history(bool forward)
{
    // Typed edits become a step of their own first, so an undo takes back what the user sees last.
    if (commit_shown_player() == Commit::Failed) {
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
    QList<QWidget*> player{FindEdit_, ComboBox5_, ListBox1_, LabeledEdit31_, LabeledEdit32_, TabbedNotebook2_};
    for (int i = 0; i < TabbedNotebook2_->count(); ++i) {
        player.append(reading_order(TabbedNotebook2_->widget(i)));
    }
    chain_tab_order(player);
    chain_tab_order(transfer_page_->tab_order());
    chain_tab_order(stadium_page_->tab_order());
}

void TForm1::commit_on_enter()
{
    if (commit_shown_player() == Commit::Written && ComboBox5_->currentIndex() == state_.current_team) {
        write_back_shown_name();
    }
}

void TForm1::show_storage_hint(LabeledEdit* box, const Attribute& attribute)
{
    // A number outside what the field holds is stored modulo its width: the box says so, and stores it
    // all the same.
    const auto typed = parse_integer(to_display(box->text()));
    std::optional<std::int32_t> stored;
    if (typed) {
        WorkBuffer work{};
        store_value(attribute, *typed, work);
        if (shown_value(attribute, work) != *typed) {
            stored = shown_value(attribute, work);
        }
    }
    box->setProperty("storedAs", stored ? QVariant(*stored) : QVariant());
    box->setStyleSheet(stored ? QStringLiteral("QLineEdit { background-color: #fff4c2; }") : QString());
    QString tip = from_utf8(attribute.hint);
    if (stored) {
        tip += tr("\n将存为 %1").arg(*stored);
    }
    box->setToolTip(tip);
}

// ---- name list

void TForm1::import1Click()
{
    const auto name = dialogs_.ask_save_file(this, QString(), tr(NAME_LIST_FILTER), true);
    if (!name) {
        return;
    }
    // The export merges into the file it finds, so that file must be a name list and not, say, a save.
    const std::filesystem::path target = name_list_path(to_path(*name));
    if (const auto not_text = check_text_file(target, MAX_INI_SIZE)) {
        show_error(from_utf8(not_text->message("write")));
        return;
    }
    if (const auto failure = export_name_list(document_.image(), target)) {
        show_error(from_utf8(failure->message("write")));
    }
}

void TForm1::export1Click()
{
    // Choosing names.txt reads names.ini, which need not exist: any name may be typed.
    const auto name = dialogs_.ask_open_file(this, QString(), tr(NAME_LIST_FILTER), OpenCheck::AnyName);
    if (!name || !settle_unsaved_work()) {
        return;
    }
    auto imported = import_name_list(document_.image(), name_list_path(to_path(*name)));
    if (!imported) {
        show_error(from_utf8(imported.error().message("read")));
        return;
    }
    record(std::move(*imported), tr("导入名单"));
    dialogs_.show_message(this, MessageKind::Information, tr("Success!"));
    // Before the first open there is no catalogue and so no entry to show.
    if (ComboBox5_->count() > 0) {
        ComboBox5_->setCurrentIndex(0);
        fill_list(ListBox1_, player_lines_, document_.image(), 0);
        show_first_player();
    }
    transfer_page_->disable_transfer();
}

// ---- player page

void TForm1::fill_catalogue()
{
    QStringList entries;
    for (const DisplayText& text : catalogue_texts(document_.image(), national_)) {
        entries.append(to_qt(text));
    }
    ComboBox5_->clear();
    ListBox1_->clear();
    player_lines_.clear();
    ComboBox5_->addItems(entries);
    transfer_page_->set_clubs(entries.mid(FIRST_CLUB, CLUB_COUNT));
    ComboBox5_->setCurrentIndex(0);
    fill_list(ListBox1_, player_lines_, document_.image(), 0);
}

void TForm1::ComboBox5Change()
{
    fill_list(ListBox1_, player_lines_, document_.image(), ComboBox5_->currentIndex());
}

void TForm1::show_first_player()
{
    show_line(0);
    state_.current_team = 0;
    state_.current_slot = 0;
    if (ListBox1_->count() > 0) {
        ListBox1_->setCurrentRow(0);
    }
}

void TForm1::show_line(int row)
{
    const PlayerNumber player = row >= 0 && static_cast<std::size_t>(row) < player_lines_.size()
        ? player_lines_[static_cast<std::size_t>(row)].player
        : NO_PLAYER;
    show_player(player);
}

void TForm1::show_player(PlayerNumber player)
{
    if (!has_record(player)) {
        state_.current_player.reset();
        shown_controls_.reset();
        clear_player_controls();
        return;
    }
    state_.current_player = player;
    const Player shown = read_player(document_.image(), player);
    LabeledEdit31_->setText(to_qt(shown.name));
    LabeledEdit32_->setText(to_qt(shown.shirt_name));
    for (const Attribute& attribute : attributes()) {
        const std::int32_t value = shown.values[catalogue_position(attribute)];
        const auto index = static_cast<std::size_t>(attribute.index);
        switch (attribute.kind) {
        case AttributeKind::Numeric:
            numeric_boxes_[index]->setText(QString::number(value));
            break;
        case AttributeKind::Choice:
            choice_boxes_[index]->setCurrentIndex(value < choice_boxes_[index]->count() ? value : -1);
            break;
        case AttributeKind::Flag:
            flag_boxes_[index]->setChecked(value != 0);
            break;
        }
    }
    // Taken from the boxes themselves, so that a box adjusting the text it is given is no edit of the user.
    shown_controls_ = read_controls();
}

void TForm1::clear_player_controls()
{
    LabeledEdit31_->clear();
    LabeledEdit32_->clear();
    for (LabeledEdit* box : numeric_boxes_) {
        box->clear();
    }
    for (ComboBox* box : choice_boxes_) {
        box->setCurrentIndex(-1);
    }
    for (QCheckBox* box : flag_boxes_) {
        box->setChecked(false);
    }
}

TForm1::PlayerControls TForm1::read_controls() const
{
    PlayerControls controls;
    controls.name = LabeledEdit31_->text();
    controls.shirt_name = LabeledEdit32_->text();
    for (std::size_t i = 0; i < numeric_boxes_.size(); ++i) {
        controls.numeric_texts[i] = numeric_boxes_[i]->text();
    }
    for (std::size_t i = 0; i < choice_boxes_.size(); ++i) {
        controls.choice_indexes[i] = choice_boxes_[i]->currentIndex();
    }
    for (std::size_t i = 0; i < flag_boxes_.size(); ++i) {
        controls.flags[i] = flag_boxes_[i]->isChecked();
    }
    return controls;
}

std::optional<PlayerUpdate> TForm1::changed_fields(const PlayerControls& shown, const PlayerControls& now)
{
    PlayerUpdate update;
    if (now.name != shown.name) {
        update.name = to_display(now.name);
    }
    if (now.shirt_name != shown.shirt_name) {
        update.shirt_name = to_display(now.shirt_name);
    }
    for (const Attribute& attribute : attributes()) {
        const auto index = static_cast<std::size_t>(attribute.index);
        switch (attribute.kind) {
        case AttributeKind::Numeric: {
            if (now.numeric_texts[index] == shown.numeric_texts[index]) {
                break;
            }
            const auto value = parse_integer(to_display(now.numeric_texts[index]));
            if (!value) {
                show_error(to_qt(value.error().message()));
                return std::nullopt;
            }
            update.set(attribute, *value);
            break;
        }
        case AttributeKind::Choice:
            if (now.choice_indexes[index] != shown.choice_indexes[index]) {
                update.set(attribute, now.choice_indexes[index]);
            }
            break;
        case AttributeKind::Flag:
            if (now.flags[index] != shown.flags[index]) {
                update.set(attribute, now.flags[index] ? 1 : 0);
            }
            break;
        }
    }
    return update;
}

TForm1::Commit TForm1::commit_shown_player()
{
    if (!state_.current_player) {
        return Commit::Nothing;
    }
    PlayerControls now = read_controls();
    const auto update = changed_fields(*shown_controls_, now);
    if (!update) {
        return Commit::Failed;
    }
    Edit edit(document_.image());
    write_player(edit, *state_.current_player, *update);
    record(edit.finish(), tr("修改球员"));
    // What the controls show now is stored: a second commit without new edits stores nothing.
    shown_controls_ = std::move(now);
    return Commit::Written;
}

void TForm1::write_back_shown_name()
{
    // Roster edits may have moved the shown player to another line since it was loaded.
    const PlayerNumber player = *state_.current_player;
    auto line_of_player = [&](std::size_t row) { return player_lines_[row].player == player; };
    std::optional<std::size_t> row;
    const auto slot = static_cast<std::size_t>(state_.current_slot);
    if (state_.current_slot >= 0 && slot < player_lines_.size() && line_of_player(slot)) {
        row = slot;
    } else {
        for (std::size_t r = 0; r < player_lines_.size(); ++r) {
            if (line_of_player(r)) {
                row = r;
                break;
            }
        }
    }
    if (row) {
        player_lines_[*row].text = to_display(LabeledEdit31_->text());
        ListBox1_->item(static_cast<int>(*row))->setText(LabeledEdit31_->text());
    }
}

void TForm1::ListBox1Click()
{
    const Commit commit = commit_shown_player();
    if (commit == Commit::Failed) {
        return;
    }
    if (commit == Commit::Written && ComboBox5_->currentIndex() == state_.current_team) {
        write_back_shown_name();
    }
    const CatalogueIndex t = ComboBox5_->currentIndex();
    const int s = ListBox1_->currentRow();
    show_line(s);
    state_.current_team = t;
    state_.current_slot = s;
}

void TForm1::find_next_player(int from)
{
    const QString needle = FindEdit_->text();
    const int count = ListBox1_->count();
    if (needle.isEmpty() || count == 0) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        const int row = (from + i) % count;
        if (ListBox1_->item(row)->text().contains(needle, Qt::CaseInsensitive)) {
            if (row != ListBox1_->currentRow()) {
                ListBox1_->setCurrentRow(row);
                ListBox1_->scrollToItem(ListBox1_->item(row));
                ListBox1Click();
            }
            return;
        }
    }
}

// ---- transfer page
