// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1_test.hpp"

#include "player/player_record.hpp"
#include "player/text_codecs.hpp"
#include "save/checksums.hpp"
#include "save/file/save_file.hpp"
#include "support/file_size_limit.hpp"
#include "support/fixture_save.hpp"
#include "support/temp_dir.hpp"
#include "ui/attribute_controls.hpp"
#include "ui/ui_text.hpp"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QToolButton>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <set>

using namespace zud4;
using namespace zud4::ui;
using zud4::test::FixtureSave;
using zud4::test::TempDir;
using zud4::ui::test::FakeDialogs;
using zud4::ui::test::Message;

namespace {

QString qt_path(const std::filesystem::path& path)
{
    return to_qt_path(path);
}

// Unpacks one player's stored record into the work buffer that get_bits() reads, so that a test
// can check a single packed attribute in an image without going through the window.
WorkBuffer work_of(const SaveImage& image, PlayerNumber n)
{
    return work_from_record(read_record(image, n));
}

} // namespace

// Qt Test runs this before each test function and each data row, so no test inherits a window,
// queued dialog answers or files from another. The order matters: the form is built with the
// dialogs and the save directory, the about box is handed to the form, and the window must be on
// screen before a test sends mouse clicks.
void TestForm1::init()
{
    dir_ = std::make_unique<TempDir>();
    // The window remembers recent files and its geometry: never in the settings of whoever runs the tests.
    settings_dir_ = std::make_unique<TempDir>();
    // QSettings::setPath() affects only QSettings objects created afterwards, so it has to run
    // before the form is constructed.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, qt_path(settings_dir_->path()));
    // The form works on this very object: answers queued after construction reach it. The fake is
    // therefore reset by assignment in place, before the form exists.
    dialogs_ = FakeDialogs{};
    opened_urls_.clear();
    form_ = std::make_unique<TForm1>(dialogs_, dir_->path());
    // The callback records each URL instead of opening it, so a click on a link starts no browser
    // and aboutBoxIsOneNonModalWindow() can compare the addresses.
    about_ = std::make_unique<TAboutBox>(default_about_settings(),
                                         [this](const QUrl& url) { opened_urls_.push_back(url); });
    form_->set_about_box(about_.get());
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

// Runs after each test. The check comes first because it covers the whole test: a dialog that no
// test step had prepared for fails the test here, even if its own checks passed. The windows are
// destroyed before the two directories, whose paths they were set up with.
void TestForm1::cleanup()
{
    QCOMPARE(dialogs_.unexpected_dialogs, 0);
    about_.reset();
    form_.reset();
    dir_.reset();
    settings_dir_.reset();
}

// Fires a menu action by object name and reports whether it could. Without the test for a disabled
// action, trigger() would do nothing and the test would fail later, at some unrelated check. The
// action runs synchronously, so file names and save choices must be queued before this call and
// results can be read right after it.
bool TestForm1::trigger(const char* name)
{
    auto* action = form_->findChild<QAction*>(QString::fromLatin1(name));
    if (action == nullptr || !action->isEnabled()) {
        qWarning("action %s is missing or disabled", name);
        return false;
    }
    action->trigger();
    return true;
}

// Opens the fixture through the menu as a user would. The file is game.sav each time, so a second
// call overwrites the first fixture on disk. If the window holds unsaved edits, the caller must
// also queue a save choice beforehand, as secondOpenShowsFirstPlayerAndDropsEdits() does. A
// failing QVERIFY here returns only from this helper, not from the calling test.
void TestForm1::open_fixture(FixtureSave& fixture)
{
    const auto path = dir_->file("game.sav");
    fixture.write(path);
    dialogs_.next_file_names.push_back(qt_path(path));
    QVERIFY(trigger("open1"));
}

void TestForm1::save_as(const std::filesystem::path& path)
{
    dialogs_.next_file_names.push_back(qt_path(path));
    QVERIFY(trigger("save1"));
}

// Page 1 holds the club lists and page 2 the stadiums. Pending events are processed at once so
// that the newly shown page is laid out before click_line() asks for positions in it.
void TestForm1::show_page(int index)
{
    find<TabbedNotebook>("TabbedNotebook1")->setCurrentIndex(index);
    QApplication::processEvents();
}

// Selects a line with a real mouse click, so that the list's own selection handling and the form's
// commit-then-load run as they do for a user.
void TestForm1::click_line(ListBox* list, int row)
{
    const QModelIndex index = list->model()->index(row, 0);
    QVERIFY(index.isValid());
    // visualRect() is in viewport coordinates, so a line scrolled out of view would give a point
    // outside the viewport and the click would miss it.
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

void TestForm1::choose(ComboBox* box, int index)
{
    // What picking an item from the drop-down list does.
    box->setCurrentIndex(index);
    // setCurrentIndex() alone emits only the index-change signals; activated() is what Qt reserves
    // for a choice made by the user, so it has to be emitted by hand.
    emit box->activated(index);
}

// Replaces the whole text of a box. It sends no Return, so the new text is only pending: the
// caller triggers the commit by clicking another line, saving or pressing Return. An empty text
// just clears the box.
void TestForm1::type_into(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // Qt Test types only ASCII keys; other text arrives as an input method would commit it.
    bool ascii = true;
    for (QChar c : text) {
        ascii = ascii && c.unicode() < 0x80;
    }
    if (ascii) {
        QTest::keyClicks(edit, text);
    } else {
        edit->insert(text);
    }
}

namespace zud4::ui::test {

// Reads the name stored in the image, not the one displayed, so a test can tell a committed edit
// from text that is still only in the box.
QString name_of(const SaveImage& image, PlayerNumber n)
{
    return to_qt(player_name(image, n));
}

// The save that nearly all tests start from. National squad 0 has players 5, 7 and 9 with an empty
// slot 2 between them. Clubs are chosen in the boxes by index, while their rosters are addressed
// from 64 up: index 0 is roster 64 (Ten, Eleven, Twelve) and index 1 is roster 65 (Twenty,
// TwentyOne).
FixtureSave basic_fixture()
{
    FixtureSave fixture;
    fixture.national_squad(0, {5, 7, NO_PLAYER, 9})
        .player_name(5, u"Alpha")
        .player_name(7, u"Beta")
        .player_name(9, u"Delta")
        .shirt_name(5, "ALPHA")
        .attribute_bytes(7, 0x55)
        .club_name(0, "Red")
        .club_name(1, "Blue")
        .club_name(2, "Full")
        .club_roster(64, {10, 11, 12})
        .club_roster(65, {20, 21})
        .shirt_numbers(64, {0, 1, 2})
        .shirt_numbers(65, {6, 0xFF})
        .player_name(10, u"Ten")
        .player_name(11, u"Eleven")
        .player_name(12, u"Twelve")
        .player_name(20, u"Twenty")
        .player_name(21, u"TwentyOne")
        .stadium_name(0, "Arena")
        .stadium_name(4, "Old Park")
        .stadium_name(9, "Ninth Ground");
    return fixture;
}

} // namespace zud4::ui::test

using zud4::ui::test::basic_fixture;
using zud4::ui::test::name_of;

// Checks the window before any file is opened: saving, the pages and the club buttons are
// disabled, and the boxes hold their placeholder texts.
void TestForm1::startsWithoutSave()
{
    QCOMPARE(form_->objectName(), QStringLiteral("Form1"));
    QCOMPARE(form_->windowTitle(), QStringLiteral("VQX_ZUD4中文存档编辑器 By ardent27"));
    QVERIFY(!find<QAction>("save1")->isEnabled());
    QVERIFY(!find<TabbedNotebook>("TabbedNotebook1")->isEnabled());
    QCOMPARE(find<ComboBox>("ComboBox5")->currentText(), QStringLiteral("文件未打开"));
    QCOMPARE(find<ComboBox>("ComboBox9")->currentText(), QStringLiteral("选择转出球队"));
    // The object names run opposite to the texts: import1 is labelled export and export1 is
    // labelled import. Tests that trigger these actions follow the texts, so import1 writes a name
    // list and export1 reads one.
    QCOMPARE(find<QAction>("import1")->text(), QStringLiteral("导出(&E)"));
    QCOMPARE(find<QAction>("export1")->text(), QStringLiteral("导入(&I)"));
    for (const char* name : {"Button2", "Button4", "Button5"}) {
        QVERIFY(!find<QPushButton>(name)->isEnabled());
    }
    QVERIFY(!find<UpDown>("UpDown1")->isEnabled());
    QCOMPARE(find<QLineEdit>("Edit2")->text(), QStringLiteral("1"));
    // Every attribute of the catalogue has a control of its own name, and a cell of its own on its page.
    std::set<std::pair<AttributePage, std::pair<int, int>>> cells;
    for (const Attribute& attribute : attributes()) {
        const AttributeControl& control = attribute_control(attribute);
        QVERIFY2(form_->findChildren<QWidget*>(from_utf8(control.control)).size() == 1, control.control.data());
        // An attribute may have no label of its own; if it names one, exactly one QLabel must
        // carry that name.
        QVERIFY2(control.label.empty() || form_->findChildren<QLabel*>(from_utf8(control.label)).size() == 1,
                 control.label.data());
        QVERIFY2(cells.insert({attribute.page, {control.row, control.column}}).second, control.control.data());
    }
}

// Follows one edit all the way: open, type, commit by changing lines, show again, save under a new
// name and read the file back.
void TestForm1::openEditSaveCycle()
{
    FixtureSave fixture = basic_fixture();
    open_fixture(fixture);
    QCOMPARE(dialogs_.requests.back().title, QStringLiteral("源文件"));
    QCOMPARE(dialogs_.requests.back().filter, QStringLiteral("Zud4存档文件|*.*"));
    QCOMPARE(dialogs_.requests.back().check, OpenCheck::Existing);
    QVERIFY(find<QAction>("save1")->isEnabled());

    auto* list = find<ListBox>("ListBox1");
    auto* name = find<LabeledEdit>("LabeledEdit31");
    QCOMPARE(find<ComboBox>("ComboBox5")->count(), CATALOGUE_SIZE);
    QCOMPARE(find<ComboBox>("ComboBox5")->itemText(0), QStringLiteral("error"));
    // A national squad has a line for every slot, filled or not: the fixture sets four slots, yet
    // 23 lines appear. Row and slot number are therefore equal in this list, unlike in the club
    // lists.
    QCOMPARE(list->row_count(), 23);
    QCOMPARE(list->current_row(), 0);
    QCOMPARE(name->text(), QStringLiteral("Alpha"));
    QCOMPARE(find<LabeledEdit>("LabeledEdit32")->text(), QStringLiteral("ALPHA"));
    QCOMPARE(form_->state().current_player, std::optional<PlayerNumber>(5));

    type_into(name, QStringLiteral("Gamma"));
    // Number boxes accept hexadecimal. 0x50 is 5 * 16 = 80, which is how the value is shown after
    // the player is loaded again.
    type_into(find<LabeledEdit>("LabeledEdit3"), QStringLiteral("0x50"));
    find<QCheckBox>("CheckBox1")->setChecked(true);
    click_line(list, 1);
    QCOMPARE(list->line_text(0), QStringLiteral("Gamma"));
    QCOMPARE(name->text(), QStringLiteral("Beta"));
    QCOMPARE(form_->state().current_slot, 1);
    QCOMPARE(name_of(form_->image(), 5), QStringLiteral("Gamma"));

    // Back on the edited player: the value shows as stored.
    click_line(list, 0);
    QCOMPARE(find<LabeledEdit>("LabeledEdit3")->text(), QStringLiteral("80"));
    QVERIFY(find<QCheckBox>("CheckBox1")->isChecked());

    const auto out = dir_->file("out.sav");
    dialogs_.next_file_names.push_back(qt_path(out));
    QVERIFY(trigger("save1"));
    QVERIFY(dialogs_.requests.back().confirm_overwrite);
    QVERIFY(dialogs_.messages.empty());

    SaveImage reloaded;
    // load_save_image() gives a result that tests false on success, hence the negation here and in
    // the other tests.
    QVERIFY(!load_save_image(out, reloaded));
    QVERIFY(reloaded == form_->image());
    QCOMPARE(name_of(reloaded, 5), QStringLiteral("Gamma"));
    // The typed 80 must arrive in the player's packed bits, and the ticked box as a single 1 bit,
    // in the file as well as on screen.
    QCOMPARE(int(get_bits(363, 7, work_of(reloaded, 5))), 80);
    QCOMPARE(int(get_bits(298, 1, work_of(reloaded, 5))), 1);
    // Player 7 was shown but not edited: it comes back byte for byte.
    QVERIFY(read_record(reloaded, 7) == read_record(fixture.image(), 7));
}

// A commit is all or nothing: one box that is not an integer keeps the valid name typed beside it
// out of the image too, and the selection stays on the player being edited.
void TestForm1::integerErrorStoresNothing()
{
    FixtureSave fixture = basic_fixture();
    open_fixture(fixture);
    const SaveImage before = form_->image();
    auto* list = find<ListBox>("ListBox1");
    type_into(find<LabeledEdit>("LabeledEdit31"), QStringLiteral("Changed"));
    type_into(find<LabeledEdit>("LabeledEdit5"), QStringLiteral("12x"));

    // The second pass shows that a refused commit leaves everything as it was: the same click
    // gives the same message again, the count going from 1 to 2, and the typed texts are still in
    // their boxes.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        click_line(list, 1);
        QCOMPARE(dialogs_.messages.size(), std::size_t(attempt));
        QCOMPARE(dialogs_.messages.back().text, QStringLiteral("团队配合：“12x”不是整数"));
        QCOMPARE(dialogs_.messages.back().kind, MessageKind::Error);
        QVERIFY(form_->image() == before);
        QCOMPARE(list->line_text(0), QStringLiteral("Alpha"));
        QCOMPARE(list->current_row(), 0);
        QCOMPARE(find<LabeledEdit>("LabeledEdit31")->text(), QStringLiteral("Changed"));
        QCOMPARE(form_->state().current_player, std::optional<PlayerNumber>(5));
    }

    const auto out = dir_->file("out.sav");
    dialogs_.next_file_names.push_back(qt_path(out));
    QVERIFY(trigger("save1"));
    // Saving commits the shown player first, so it meets the same bad number. This is the third
    // message, and no output file may be created.
    QCOMPARE(dialogs_.messages.size(), std::size_t(3));
    QVERIFY(!std::filesystem::exists(out));
    QVERIFY(form_->image() == before);

    // Once the number is corrected, the same click succeeds without a further message, and the
    // name typed before the refusals is stored with it.
    type_into(find<LabeledEdit>("LabeledEdit5"), QStringLiteral("12"));
    click_line(list, 1);
    QCOMPARE(dialogs_.messages.size(), std::size_t(3));
    QCOMPARE(name_of(form_->image(), 5), QStringLiteral("Changed"));
    QCOMPARE(find<LabeledEdit>("LabeledEdit31")->text(), QStringLiteral("Beta"));
}

// The boxes are checked in catalogue order, not in the order they were typed into: goalkeeping
// (LabeledEdit3) comes before teamwork (LabeledEdit5) and before age (LabeledEdit54).
void TestForm1::firstBadNumberInCatalogueOrderIsReported()
{
    FixtureSave fixture = basic_fixture();
    open_fixture(fixture);
    const SaveImage before = form_->image();
    // Typed in the reverse of the catalogue order, so a check that followed the order of typing
    // would report 54x instead of 3x.
    type_into(find<LabeledEdit>("LabeledEdit54"), QStringLiteral("54x"));
    type_into(find<LabeledEdit>("LabeledEdit5"), QStringLiteral("5x"));
    type_into(find<LabeledEdit>("LabeledEdit3"), QStringLiteral("3x"));
    click_line(find<ListBox>("ListBox1"), 1);
    // Three boxes are wrong but one message appears: checking stops at the first bad number.
    QCOMPARE(dialogs_.messages.size(), std::size_t(1));
    QCOMPARE(dialogs_.messages.back().text, QStringLiteral("守门技术：“3x”不是整数"));
    QVERIFY(form_->image() == before);
}

// Leaves one pending edit on the player page and one on the stadium page, then opens another save
// and discards both. The question is asked once for the file, not once for each edit.
void TestForm1::secondOpenShowsFirstPlayerAndDropsEdits()
{
    FixtureSave fixture = basic_fixture();
    open_fixture(fixture);
    click_line(find<ListBox>("ListBox1"), 1);
    type_into(find<LabeledEdit>("LabeledEdit31"), QStringLiteral("Lost"));
    click_line(find<ListBox>("ListBox4"), 4);
    type_into(find<LabeledEdit>("LabeledEdit55"), QStringLiteral("Lost too"));

    FixtureSave second = basic_fixture();
    second.player_name(5, u"Second");
    dialogs_.next_save_choices.push_back(SaveChoice::Discard);
    open_fixture(second);
    QCOMPARE(dialogs_.save_questions, QStringList{QStringLiteral("game.sav")});
    QCOMPARE(find<LabeledEdit>("LabeledEdit31")->text(), QStringLiteral("Second"));
    QCOMPARE(find<ListBox>("ListBox1")->current_row(), 0);
    QCOMPARE(find<LabeledEdit>("LabeledEdit55")->text(), QStringLiteral("Arena"));
    QCOMPARE(form_->state().current_stadium, 0);
    QCOMPARE(name_of(form_->image(), 7), QStringLiteral("Beta"));
    // open_fixture() has overwritten game.sav with the second fixture, so the lambda loads what
    // was just opened. Equality over the whole image shows that neither discarded edit leaked into
    // it.
    QVERIFY(form_->image() == [&] {
        SaveImage image;
        (void)load_save_image(dir_->file("game.sav"), image);
        return image;
    }());
}

void TestForm1::rejectedOrCancelledOpenChangesNothing()
{
    FixtureSave fixture = basic_fixture();
    open_fixture(fixture);
    click_line(find<ListBox>("ListBox1"), 1);
    type_into(find<LabeledEdit>("LabeledEdit31"), QStringLiteral("Typed"));
    const SaveImage before = form_->image();

    // An empty optional stands for a cancelled file dialog. It must produce no message.
    dialogs_.next_file_names.push_back(std::nullopt);
    QVERIFY(trigger("open1"));
    QVERIFY(dialogs_.messages.empty());

    const auto short_file = dir_->file("short.sav");
    // A file of 100 bytes is no valid save. It must be refused before it replaces the image in
    // memory.
    zud4::test::write_bytes(short_file, Bytes(100, 0));
    dialogs_.next_file_names.push_back(qt_path(short_file));
    QVERIFY(trigger("open1"));
    QCOMPARE(dialogs_.messages.size(), std::size_t(1));
    QCOMPARE(dialogs_.messages[0].text, QStringLiteral("非预期的文件格式！"));

    QVERIFY(form_->image() == before);
    QCOMPARE(find<LabeledEdit>("LabeledEdit31")->text(), QStringLiteral("Typed"));
    QCOMPARE(find<ListBox>("ListBox1")->current_row(), 1);
    QVERIFY(find<QAction>("save1")->isEnabled());

    // The earlier save stays editable and its edits are what save-as writes.
    const auto out = dir_->file("out.sav");
    dialogs_.next_file_names.push_back(qt_path(out));
    QVERIFY(trigger("save1"));
    SaveImage reloaded;
    QVERIFY(!load_save_image(out, reloaded));
    QCOMPARE(name_of(reloaded, 7), QStringLiteral("Typed"));
}

// Selection changes made without the mouse must take the same path as a click: commit the shown
// player, then load the new one.
void TestForm1::findBoxAndArrowKeysCommitThenLoad()
{
    FixtureSave fixture = basic_fixture();
    open_fixture(fixture);
    auto* list = find<ListBox>("ListBox1");
    type_into(find<LabeledEdit>("LabeledEdit31"), QStringLiteral("First"));

    QTest::keyClicks(find<QLineEdit>("FindEdit"), QStringLiteral("del"));
    QTest::keyClick(find<QLineEdit>("FindEdit"), Qt::Key_Return);
    QCOMPARE(list->current_row(), 3);
    QCOMPARE(find<LabeledEdit>("LabeledEdit31")->text(), QStringLiteral("Delta"));
    QCOMPARE(name_of(form_->image(), 5), QStringLiteral("First"));

    list->setFocus();
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(list->current_row(), 2);
    QCOMPARE(form_->state().current_slot, 2);
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(find<LabeledEdit>("LabeledEdit31")->text(), QStringLiteral("Beta"));
    QCOMPARE(form_->state().current_player, std::optional<PlayerNumber>(7));
}

// A slot without a player has nothing to store to. The boxes are cleared on entering it, and
// whatever is typed there is dropped on leaving.
void TestForm1::emptyNationalSlotClearsControlsAndStoresNothing()
{
    FixtureSave fixture = basic_fixture();
    open_fixture(fixture);
    auto* list = find<ListBox>("ListBox1");
    click_line(list, 2);
    QVERIFY(!form_->state().current_player);
    QVERIFY(find<LabeledEdit>("LabeledEdit31")->text().isEmpty());
    QVERIFY(find<LabeledEdit>("LabeledEdit3")->text().isEmpty());
    const SaveImage before = form_->image();
    type_into(find<LabeledEdit>("LabeledEdit31"), QStringLiteral("Nobody"));
    // This is not an integer, yet no message may appear: with no current player the boxes are not
    // even checked.
    type_into(find<LabeledEdit>("LabeledEdit3"), QStringLiteral("oops"));
    click_line(list, 3);
    QVERIFY(dialogs_.messages.empty());
    QVERIFY(form_->image() == before);
    QCOMPARE(list->line_text(2), find<ListBox>("ListBox1")->line_text(2));
    QCOMPARE(find<LabeledEdit>("LabeledEdit31")->text(), QStringLiteral("Delta"));
}

void TestForm1::transferEnableRulesAndTransfer()
{
    FixtureSave fixture = basic_fixture();
    // The fixture sets the shirt numbers of slots 0 and 1 only. Clearing the rest leaves 7 as the
    // one number worn in club 65, so the free number checked below does not depend on the
    // template's contents.
    for (int s = 2; s < CLUB_CAPACITY; ++s) {
        fixture.image().set_byte(shirt_number_offset(65, s), NO_SHIRT_NUMBER);
    }
    open_fixture(fixture);
    show_page(1);
    auto* source = find<ComboBox>("ComboBox9");
    auto* destination = find<ComboBox>("ComboBox10");
    auto* from = find<ListBox>("ListBox2");
    auto* to = find<ListBox>("ListBox3");
    auto* transfer = find<QPushButton>("Button2");
    QCOMPARE(source->count(), CLUB_COUNT);
    QCOMPARE(source->currentIndex(), -1);
    QCOMPARE(from->row_count(), 0);
    QCOMPARE(to->row_count(), 0);

    choose(source, 0);
    QCOMPARE(from->row_count(), 3);
    click_line(from, 0);
    QVERIFY(!transfer->isEnabled());
    // The transfer needs a selected source line and a destination other than the source club.
    // Choosing club 0 on both sides keeps it disabled; choosing club 1 enables it.
    choose(destination, 0);
    QVERIFY(!transfer->isEnabled());
    choose(destination, 1);
    QVERIFY(transfer->isEnabled());
    // Moving within the destination needs a selected line there, and none has been clicked yet.
    QVERIFY(!find<QPushButton>("Button4")->isEnabled());

    QTest::mouseClick(transfer, Qt::LeftButton);
    QCOMPARE(to->row_count(), 3);
    QCOMPARE(to->line_text(2), QStringLiteral("Ten"));
    QCOMPARE(from->row_count(), 2);
    QCOMPARE(from->line_text(0), QStringLiteral("Eleven"));
    // The selection is cleared after a transfer, which also disables the button, so a second press
    // cannot send the player who has moved up into that line.
    QCOMPARE(from->current_row(), -1);
    QVERIFY(!transfer->isEnabled());
    // Club 65 wears number 7 and otherwise none: the lowest free number is 1.
    QCOMPARE(find<QLineEdit>("Edit2")->text(), QStringLiteral("1"));
    // Roster slots hold the player number plus one, with 0 for an empty slot. Player 10 is stored
    // as 11 in the first free slot of club 65; in club 64 the later players close up, so slot 0
    // holds 12 for Eleven and slot 2 becomes 0.
    QCOMPARE(int(form_->image().read_u16(club_slot_offset(65, 2))), 11);
    QCOMPARE(int(form_->image().read_u16(club_slot_offset(64, 0))), 12);
    QCOMPARE(int(form_->image().read_u16(club_slot_offset(64, 2))), 0);

    // The line now at the top stands for slot 0, so a second transfer moves Eleven, not anyone else.
    click_line(from, 0);
    QVERIFY(transfer->isEnabled());
    QTest::mouseClick(transfer, Qt::LeftButton);
    QCOMPARE(to->line_text(3), QStringLiteral("Eleven"));
    QCOMPARE(int(form_->image().read_u16(club_slot_offset(65, 3))), 12);

    // Changing the source disables the transfer until a source line is clicked.
    choose(source, 1);
    QVERIFY(!transfer->isEnabled());
}

// Refused operations show a message and leave the image untouched: a transfer into a full club,
// and moves past either end of the list.
void TestForm1::transferRefusals()
{
    FixtureSave fixture = basic_fixture();
    for (int s = 0; s < CLUB_CAPACITY; ++s) {
        // Raw stored values, not player numbers. What matters is that none is 0, so every slot of
        // club 66 counts as taken.
        fixture.roster_value(66, s, static_cast<std::uint16_t>(100 + s));
    }
    open_fixture(fixture);
    show_page(1);
    choose(find<ComboBox>("ComboBox9"), 0);
    choose(find<ComboBox>("ComboBox10"), 2);
    click_line(find<ListBox>("ListBox2"), 0);
    const SaveImage before = form_->image();
    QTest::mouseClick(find<QPushButton>("Button2"), Qt::LeftButton);
    QCOMPARE(dialogs_.messages.size(), std::size_t(1));
    QCOMPARE(dialogs_.messages[0].text, QStringLiteral("球队人数已达最大值"));
    QVERIFY(form_->image() == before);
    QCOMPARE(find<ListBox>("ListBox2")->row_count(), 3);
    QCOMPARE(find<ListBox>("ListBox3")->row_count(), 32);

    auto* to = find<ListBox>("ListBox3");
    click_line(to, 0);
    QTest::mouseClick(find<QPushButton>("Button4"), Qt::LeftButton);
    QCOMPARE(dialogs_.messages.back().text, QStringLiteral("到达顶端"));
    click_line(to, 31);
    QTest::mouseClick(find<QPushButton>("Button5"), Qt::LeftButton);
    QCOMPARE(dialogs_.messages.back().text, QStringLiteral("到达底端"));
    QCOMPARE(dialogs_.messages.size(), std::size_t(3));
    QVERIFY(form_->image() == before);
}

// Moving a player swaps roster entries but leaves the shirt numbers in their slots, so Edit2 has
// to be refreshed after every move even though the same player stays selected.
void TestForm1::movesKeepEdit2OnSelectedSlot()
{
    FixtureSave fixture = basic_fixture();
    fixture.club_roster(65, {20, 21, 10, 11}).shirt_numbers(65, {6, 0xFF, 8, 9});
    open_fixture(fixture);
    show_page(1);
    choose(find<ComboBox>("ComboBox10"), 1);
    auto* to = find<ListBox>("ListBox3");
    auto* number = find<QLineEdit>("Edit2");
    click_line(to, 1);
    // The stored 0xFF is shown as 255 + 1 = 256. Such a line can still be moved.
    QCOMPARE(number->text(), QStringLiteral("256"));
    QVERIFY(find<QPushButton>("Button4")->isEnabled());

    click_line(to, 3);
    // Eleven goes from slot 3 to slot 2. That slot stores 8, so the box changes from 10 to 9; the
    // move down below brings back 9 + 1 = 10.
    QTest::mouseClick(find<QPushButton>("Button4"), Qt::LeftButton);
    QCOMPARE(to->current_row(), 2);
    QCOMPARE(to->line_text(2), QStringLiteral("Eleven"));
    QCOMPARE(number->text(), QStringLiteral("9")); // slot 2 wears 9: numbers stay with the slot
    QCOMPARE(int(form_->image().read_u16(club_slot_offset(65, 2))), 12);
    QTest::mouseClick(find<QPushButton>("Button5"), Qt::LeftButton);
    QCOMPARE(to->current_row(), 3);
    QCOMPARE(to->line_text(3), QStringLiteral("Eleven"));
    QCOMPARE(number->text(), QStringLiteral("10"));

    // A new source club selects line 0 of the destination, and Edit2 follows it.
    choose(find<ComboBox>("ComboBox9"), 0);
    QCOMPARE(to->current_row(), 0);
    QCOMPARE(number->text(), QStringLiteral("7"));
    QVERIFY(find<QPushButton>("Button4")->isEnabled());
}

// With one club on both sides, a move in the destination list changes the roster that the source
// list shows as well. The source list must be refilled and its selection must follow the player,
// not the row.
void TestForm1::sameClubKeepsSourceListInStep()
{
    FixtureSave fixture = basic_fixture();
    open_fixture(fixture);
    show_page(1);
    auto* from = find<ListBox>("ListBox2");
    choose(find<ComboBox>("ComboBox9"), 0);
    choose(find<ComboBox>("ComboBox10"), 0);
    click_line(from, 0);
    click_line(find<ListBox>("ListBox3"), 0);
    // Ten moves from slot 0 to slot 1 and Eleven takes its place. The source selection was on Ten,
    // so it goes from row 0 to row 1.
    QTest::mouseClick(find<QPushButton>("Button5"), Qt::LeftButton);
    QCOMPARE(from->line_text(0), QStringLiteral("Eleven"));
    QCOMPARE(from->line_text(1), QStringLiteral("Ten"));
    QCOMPARE(from->current_row(), 1);

    // A transfer to another club still acts on the selected player, Ten, now in slot 1.
    choose(find<ComboBox>("ComboBox10"), 1);
    QVERIFY(find<QPushButton>("Button2")->isEnabled());
    QTest::mouseClick(find<QPushButton>("Button2"), Qt::LeftButton);
    // 11 is Ten's stored value, so the right player arrived in club 65. Had the selection stayed
    // on row 0, Eleven would have been moved and 12 would stand here.
    QCOMPARE(int(form_->image().read_u16(club_slot_offset(65, 2))), 11);
    QCOMPARE(int(form_->image().read_u16(club_slot_offset(64, 0))), 12);
}

// Club lists give empty slots no line, so with a hole in the roster row and slot differ: here row
// 1 stands for slot 2. Code that used the row as a slot would act on the wrong player.
void TestForm1::damagedTableWithHoleKeepsLinesOnTheirPlayers()
{
    FixtureSave fixture = basic_fixture();
    fixture.club_roster(65, {20, NO_PLAYER, 21}); // slot 1 empty between two players
    open_fixture(fixture);
    show_page(1);
    auto* to = find<ListBox>("ListBox3");
    choose(find<ComboBox>("ComboBox9"), 0);
    choose(find<ComboBox>("ComboBox10"), 1);
    // Two lines for three used slots: the empty slot 1 is left out.
    QCOMPARE(to->row_count(), 2);

    // The transfer fills the hole, so the new line stands between the two others, in slot order.
    click_line(find<ListBox>("ListBox2"), 0);
    QTest::mouseClick(find<QPushButton>("Button2"), Qt::LeftButton);
    // The first empty slot is used, not the one after the last player. Ten, stored as 11,
    // therefore lands in slot 1.
    QCOMPARE(int(form_->image().read_u16(club_slot_offset(65, 1))), 11);
    QCOMPARE(to->row_count(), 3);
    QCOMPARE(to->line_text(1), QStringLiteral("Ten"));
    QCOMPARE(to->line_text(2), QStringLiteral("TwentyOne"));

    // Moving the last line up swaps it with the line above: each line still names its slot's player.
    click_line(to, 2);
    QTest::mouseClick(find<QPushButton>("Button4"), Qt::LeftButton);
    QCOMPARE(to->current_row(), 1);
    QCOMPARE(to->line_text(1), QStringLiteral("TwentyOne"));
    QCOMPARE(to->line_text(2), QStringLiteral("Ten"));
    // The swap took place in the roster too: TwentyOne, stored as 22, is now in slot 1 and Ten,
    // stored as 11, in slot 2.
    QCOMPARE(int(form_->image().read_u16(club_slot_offset(65, 1))), 22);
    QCOMPARE(int(form_->image().read_u16(club_slot_offset(65, 2))), 11);
}

// Covers the ways to change a shirt number, by the arrows and by Return. Both store the box's
// value less one, and both refuse text that is not a number.
void TestForm1::shirtNumberArrows()
{
    FixtureSave fixture = basic_fixture();
    open_fixture(fixture);
    show_page(1);
    choose(find<ComboBox>("ComboBox10"), 1);
    click_line(find<ListBox>("ListBox3"), 0);
    auto* number = find<QLineEdit>("Edit2");
    auto* arrows = find<UpDown>("UpDown1");
    QCOMPARE(number->text(), QStringLiteral("7"));
    QTest::mouseClick(arrows->up_button(), Qt::LeftButton);
    QCOMPARE(number->text(), QStringLiteral("8"));
    // The arrow stores at once, without Return: 8 is shown and 7 is in the byte.
    QCOMPARE(int(form_->image().byte(shirt_number_offset(65, 0))), 7);

    type_into(number, QStringLiteral("99"));
    // The arrows stop at 99, but the press still stores the number typed before it: 99 becomes 98
    // in the byte.
    QTest::mouseClick(arrows->up_button(), Qt::LeftButton);
    QCOMPARE(number->text(), QStringLiteral("99"));
    QCOMPARE(int(form_->image().byte(shirt_number_offset(65, 0))), 98);

    // Enter stores the number as typed (the byte holds it less one, as above).
    type_into(number, QStringLiteral("12"));
    QTest::keyClick(number, Qt::Key_Return);
    QCOMPARE(number->text(), QStringLiteral("12"));
    QCOMPARE(int(form_->image().byte(shirt_number_offset(65, 0))), 11);

    const SaveImage before = form_->image();
    type_into(number, QStringLiteral("x"));
    QTest::mouseClick(arrows->down_button(), Qt::LeftButton);
    QCOMPARE(dialogs_.messages.size(), std::size_t(1));
    QCOMPARE(dialogs_.messages[0].text, QStringLiteral("号码：“x”不是整数"));
    QVERIFY(form_->image() == before);

    // A number the byte cannot hold is refused with the range, as in every number box of the window,
    // not stored modulo 256; 256 is the byte's "no number".
    type_into(number, QStringLiteral("300"));
    QTest::keyClick(number, Qt::Key_Return);
    QCOMPARE(dialogs_.messages.size(), std::size_t(2));
    QCOMPARE(dialogs_.messages[1].text, QStringLiteral("号码：300 超出可存储的范围 1~256"));
    QVERIFY(form_->image() == before);
    type_into(number, QStringLiteral("256"));
    QTest::keyClick(number, Qt::Key_Return);
    QCOMPARE(int(form_->image().byte(shirt_number_offset(65, 0))), 0xFF);
}

// The stadium page commits on the same occasions as the player page: when another line is selected
// and when the file is saved.
void TestForm1::stadiumCommitThenLoad()
{
    FixtureSave fixture = basic_fixture();
    open_fixture(fixture);
    show_page(2);
    auto* list = find<ListBox>("ListBox4");
    auto* edit = find<LabeledEdit>("LabeledEdit55");
    QCOMPARE(list->row_count(), STADIUM_COUNT);
    // The box already shows stadium 0 although no line is selected. Text typed now would belong to
    // that stadium.
    QCOMPARE(list->current_row(), -1);
    QCOMPARE(edit->text(), QStringLiteral("Arena"));

    click_line(list, 4);
    QCOMPARE(edit->text(), QStringLiteral("Old Park"));
    // Names are typed into LabeledEdit55 only: a double click opens no editor in the list.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(4, 0)).center());
    QVERIFY(list->findChild<QLineEdit*>() == nullptr);
    type_into(edit, QStringLiteral("新球场"));
    click_line(list, 9);
    QCOMPARE(list->line_text(4), QStringLiteral("新球场"));
    QCOMPARE(edit->text(), QStringLiteral("Ninth Ground"));
    const auto field = form_->image().bytes(stadium_name_offset(4), STADIUM_NAME_SIZE);
    const std::string stored(field.begin(), field.end());
    // Three characters of three UTF-8 bytes each make 9 bytes; the rest of the field must be
    // zeros, so nothing of the longer-lived old name can follow the new one.
    QCOMPARE(stored, std::string("新球场") + std::string(STADIUM_NAME_SIZE - 9, '\0'));

    // Save-as commits the shown stadium too.
    type_into(edit, QStringLiteral("Nine"));
    const auto out = dir_->file("out.sav");
    dialogs_.next_file_names.push_back(qt_path(out));
    QVERIFY(trigger("save1"));
    SaveImage reloaded;
    QVERIFY(!load_save_image(out, reloaded));
    QCOMPARE(reloaded.byte(stadium_name_offset(9) + 3), Byte('e'));
    // The old name, Ninth Ground, had an h at this position. The zero shows that the shorter name
    // ends after its four bytes and is not followed by old text.
    QCOMPARE(reloaded.byte(stadium_name_offset(9) + 4), Byte(0));
}

// A name too long for its field is shortened by whole characters, because cutting inside a UTF-8
// sequence would leave text that cannot be decoded.
void TestForm1::longStadiumNameIsCutAtWholeCharacter()
{
    FixtureSave fixture = basic_fixture();
    open_fixture(fixture);
    show_page(2);
    auto* list = find<ListBox>("ListBox4");
    click_line(list, 29);
    const SaveImage before = form_->image();
    // 21 characters of three UTF-8 bytes each: 63 bytes, of which 20 whole characters fit.
    type_into(find<LabeledEdit>("LabeledEdit55"), QString(21, QChar(0x573A)));
    click_line(list, 0);
    const auto field = form_->image().bytes(stadium_name_offset(29), STADIUM_NAME_SIZE);
    // 20 characters take bytes 0 to 59. U+573A is E5 9C BA in UTF-8, so byte 59 must be the
    // closing BA of the twentieth character, and byte 60 must be 0 and not the start of a
    // twenty-first.
    QCOMPARE(int(field[59]), 0xBA);
    QCOMPARE(int(field[60]), 0);
    QCOMPARE(list->line_text(29), QString(20, QChar(0x573A)));
    // Nothing behind the table moved.
    const std::size_t behind = stadium_name_offset(29) + STADIUM_NAME_SIZE;
    QVERIFY(std::equal(before.bytes().begin() + static_cast<std::ptrdiff_t>(behind),
                       before.bytes().end(),
                       form_->image().bytes().begin() + static_cast<std::ptrdiff_t>(behind)));
}

// Writes the name list, replaces it with an edited one and reads that back, checking that the
// window then shows the imported names from its first team and line.
void TestForm1::exportAndImportNameList()
{
    FixtureSave fixture = basic_fixture();
    open_fixture(fixture);
    click_line(find<ListBox>("ListBox1"), 1);
    // An edit that is never committed: the import asks, and on "discard" drops it.
    type_into(find<LabeledEdit>("LabeledEdit31"), QStringLiteral("Uncommitted"));

    // The extension is replaced: names.txt is chosen, but names.ini is the file written here and
    // read by the import below.
    dialogs_.next_file_names.push_back(qt_path(dir_->file("names.txt")));
    QVERIFY(trigger("import1"));
    QCOMPARE(dialogs_.requests.back().filter, QStringLiteral("ini文件|*.ini"));
    QVERIFY(dialogs_.requests.back().save);
    QVERIFY(dialogs_.messages.empty());
    QFile file(qt_path(dir_->file("names.ini")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray exported = file.readAll();
    file.close();
    // Entries are keyed by player number, with separate keys for the name and the shirt name, and
    // lines end in CR LF.
    QVERIFY(exported.contains("Name 5=Alpha\r\n"));
    QVERIFY(exported.contains("BACK Name 5=ALPHA\r\n"));

    // The list names players 5 and 7 only and has no shirt names. Shirt names must therefore stay
    // as they were, which is why ALPHA is still expected below.
    zud4::test::write_text(dir_->file("names.ini"),
                           "[\xC7\xF2\xB6\xD3\xC3\xFB\xB5\xA5]\r\nName 5=Omega\r\nName 7=Psi\r\n");
    // Leaves team 0 first, so that finding index 0 selected afterwards proves that the import
    // resets the selection.
    choose(find<ComboBox>("ComboBox5"), 64);
    dialogs_.next_file_names.push_back(qt_path(dir_->file("names.txt")));
    dialogs_.next_save_choices.push_back(SaveChoice::Discard);
    QVERIFY(trigger("export1"));
    QVERIFY(!dialogs_.requests.back().save);
    // names.txt need not exist: the import reads names.ini.
    QCOMPARE(dialogs_.requests.back().check, OpenCheck::AnyName);
    QCOMPARE(dialogs_.messages.size(), std::size_t(1));
    QCOMPARE(dialogs_.messages[0].text, QStringLiteral("名单已导入"));
    QCOMPARE(find<ComboBox>("ComboBox5")->currentIndex(), 0);
    auto* list = find<ListBox>("ListBox1");
    QCOMPARE(list->row_count(), 23);
    QCOMPARE(list->current_row(), 0);
    QCOMPARE(list->line_text(0), QStringLiteral("Omega"));
    QCOMPARE(list->line_text(1), QStringLiteral("Psi"));
    QCOMPARE(find<LabeledEdit>("LabeledEdit31")->text(), QStringLiteral("Omega"));
    QCOMPARE(find<LabeledEdit>("LabeledEdit32")->text(), QStringLiteral("ALPHA"));
    QCOMPARE(form_->state().current_player, std::optional<PlayerNumber>(5));
    QVERIFY(!find<QPushButton>("Button2")->isEnabled());
}

void TestForm1::saveAsKeepsBackupAndReportsFailure()
{
    FixtureSave fixture = basic_fixture();
    open_fixture(fixture);
    const auto target = dir_->file("target.sav");
    zud4::test::write_bytes(target, Bytes{1, 2, 3});
    dialogs_.next_file_names.push_back(qt_path(target));
    QVERIFY(trigger("save1"));
    QVERIFY(dialogs_.messages.empty());
    QVERIFY(zud4::test::read_bytes(dir_->file("target.sav.bak")) == (Bytes{1, 2, 3}));
    SaveImage reloaded;
    QVERIFY(!load_save_image(target, reloaded));

    // A target that cannot be written: a clear message naming it, and nothing on disk changes.
    const auto folder = dir_->file("folder.sav");
    // A directory cannot be opened for writing as a file, whatever the user's rights, so this
    // failure also occurs when the tests run as root.
    std::filesystem::create_directory(folder);
    dialogs_.next_file_names.push_back(qt_path(folder));
    QVERIFY(trigger("save1"));
    QCOMPARE(dialogs_.messages.size(), std::size_t(1));
    QCOMPARE(dialogs_.messages[0].kind, MessageKind::Error);
    QVERIFY(dialogs_.messages[0].detail.contains(QStringLiteral("folder.sav")));
    QVERIFY(std::filesystem::is_directory(folder));
    // The refusal must come without a backup being made of something that will not be replaced.
    QVERIFY(!std::filesystem::exists(dir_->file("folder.sav.bak")));
}

// The kind chosen in 文件 → 备份 decides what each save keeps, and a new window starts with it.
void TestForm1::backupKindIsASettingOfTheFileMenu()
{
    // Simple backups are the default. The check is reliable because init() points the settings at
    // a fresh directory for every test.
    QVERIFY(form_->findChild<QAction*>(QStringLiteral("backupSimple1"))->isChecked());
    FixtureSave fixture = basic_fixture();
    open_fixture(fixture);
    const auto target = dir_->file("target.sav");
    zud4::test::write_bytes(target, Bytes{1, 2, 3});
    QVERIFY(trigger("backupNumbered1"));
    dialogs_.next_file_names.push_back(qt_path(target));
    QVERIFY(trigger("save1"));
    // Kept for comparison: the second save must preserve exactly these bytes as its numbered
    // backup.
    const Bytes first_save = zud4::test::read_bytes(target);
    // A save with nothing changed writes nothing, so the second one has an edit to store.
    type_into(find<LabeledEdit>("LabeledEdit31"), QStringLiteral("Second"));
    dialogs_.next_file_names.push_back(qt_path(target));
    QVERIFY(trigger("save1"));
    QVERIFY(dialogs_.messages.empty());
    // Each save backs up what it replaces under the next number: ~1~ holds the three original
    // bytes and ~2~ the result of the first save. The plain .bak name must not be used as well.
    QVERIFY(zud4::test::read_bytes(dir_->file("target.sav.bak.~1~")) == (Bytes{1, 2, 3}));
    QVERIFY(zud4::test::read_bytes(dir_->file("target.sav.bak.~2~")) == first_save);
    QVERIFY(!std::filesystem::exists(dir_->file("target.sav.bak")));

    QVERIFY(trigger("backupNone1"));
    type_into(find<LabeledEdit>("LabeledEdit31"), QStringLiteral("Third"));
    dialogs_.next_file_names.push_back(qt_path(target));
    QVERIFY(trigger("save1"));
    QVERIFY(!std::filesystem::exists(dir_->file("target.sav.bak.~3~")));
    QVERIFY(!std::filesystem::exists(dir_->file("target.sav.bak")));

    // The second window is built while the first still exists, so the choice must have been stored
    // when it was made, not when a window closes.
    const TForm1 next(dialogs_, dir_->path());
    QVERIFY(next.findChild<QAction*>(QStringLiteral("backupNone1"))->isChecked());
    QVERIFY(!next.findChild<QAction*>(QStringLiteral("backupSimple1"))->isChecked());
}

// What a save-as target may be: a regular file, or a link to one, which stays a link; never a FIFO,
// a device or a link to either, which keep what they are and get a message naming them.
void TestForm1::saveAsTargetKinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("written");
    QTest::newRow("fifo") << QStringLiteral("fifo") << false;
    QTest::newRow("device") << QStringLiteral("device") << false;
    QTest::newRow("link to a fifo") << QStringLiteral("link to fifo") << false;
    QTest::newRow("link to a regular file") << QStringLiteral("link to file") << true;
}

void TestForm1::saveAsTargetKinds()
{
    QFETCH(QString, kind);
    QFETCH(bool, written);
    if (kind == QStringLiteral("device") && ::geteuid() != 0) {
        QSKIP("making a device node needs root");
    }
    FixtureSave fixture = basic_fixture();
    open_fixture(fixture);
    const auto special = dir_->file("special");
    const auto file = dir_->file("file.sav");
    const auto link = dir_->file("link.sav");
    zud4::test::write_bytes(file, Bytes{1, 2, 3});
    // The default suits the rows that save straight to the FIFO or device; the link rows replace
    // it with the link further down.
    std::filesystem::path target = special;
    if (kind == QStringLiteral("device")) {
        QCOMPARE(::mknod(special.c_str(), S_IFCHR | 0600, makedev(1, 3)), 0); // what /dev/null is
    } else if (kind != QStringLiteral("link to file")) {
        QCOMPARE(::mkfifo(special.c_str(), 0600), 0);
    }
    if (kind.startsWith(QStringLiteral("link"))) {
        std::filesystem::create_symlink(kind == QStringLiteral("link to file") ? file : special, link);
        target = link;
    }

    dialogs_.next_file_names.push_back(qt_path(target));
    // Opening a FIFO for writing blocks for as long as nobody reads from it. The kind of target
    // therefore has to be found out before it is opened, or this call would not return.
    QVERIFY(trigger("save1"));
    if (written) {
        QVERIFY(dialogs_.messages.empty());
        // The link must survive and the save must arrive in the file behind it. Renaming a new
        // file over the link would turn it into a regular file and leave file.sav with its old
        // bytes.
        QVERIFY(std::filesystem::is_symlink(link));
        SaveImage reloaded;
        QVERIFY(!load_save_image(file, reloaded));
        QVERIFY(reloaded == form_->image());
        return;
    }
    QCOMPARE(dialogs_.messages.size(), std::size_t(1));
    QCOMPARE(dialogs_.messages[0].kind, MessageKind::Error);
    // The message names the target the user chose, which in the link row is the link and not what
    // it points to.
    QVERIFY(dialogs_.messages[0].detail.contains(QString::fromStdString(target.filename().string())));
    // symlink_status() does not follow links, so this tells whether the special file itself is
    // still there and has not been replaced by a regular file.
    const auto status = std::filesystem::symlink_status(special).type();
    QVERIFY(status == std::filesystem::file_type::fifo || status == std::filesystem::file_type::character);
    QVERIFY(zud4::test::read_bytes(file) == (Bytes{1, 2, 3}));
}

// Makes a save and a name list export both run out of space in mid-write. The files they were to
// replace must keep their old bytes, and the image in memory must stay usable.
void TestForm1::writesThatFailPartWayLoseNothing()
{
    FixtureSave fixture = basic_fixture();
    open_fixture(fixture);
    const auto target = dir_->file("target.sav");
    const auto names = dir_->file("names.ini");
    zud4::test::write_bytes(target, Bytes{1, 2, 3});
    zud4::test::write_text(names, "[other]\r\nkey=value\r\n");
    SaveImage expected = form_->image();
    // Saving refreshes the checksums in the window's image before it writes, and they stay
    // refreshed when the write fails. The expected image therefore needs the same step before the
    // comparison.
    recompute_checksums(expected);
    {
        // The disk fills up after 1000 bytes of any file: the old files are far smaller, the new ones not.
        const zud4::test::FileSizeLimit disk_full(1000);
        dialogs_.next_file_names.push_back(qt_path(target));
        QVERIFY(trigger("save1"));
        dialogs_.next_file_names.push_back(qt_path(names));
        QVERIFY(trigger("import1"));
    }
    QCOMPARE(dialogs_.messages.size(), std::size_t(2));
    for (const Message& message : dialogs_.messages) {
        QCOMPARE(message.kind, MessageKind::Error);
    }
    QVERIFY(dialogs_.messages[0].detail.contains(QStringLiteral("target.sav")));
    QVERIFY(dialogs_.messages[1].text.contains(QStringLiteral("names.ini")));
    QVERIFY(zud4::test::read_bytes(target) == (Bytes{1, 2, 3}));
    const std::string_view old_names = "[other]\r\nkey=value\r\n";
    QVERIFY(zud4::test::read_bytes(names) == Bytes(old_names.begin(), old_names.end()));
    QVERIFY(form_->image() == expected);
    // Allows only the known names, so that a partly written temporary file left in the directory
    // would fail the test. The backup is permitted but not required.
    for (const auto& entry : std::filesystem::directory_iterator(dir_->path())) {
        const std::string file = entry.path().filename().string();
        QVERIFY2(file == "target.sav" || file == "target.sav.bak" || file == "names.ini" || file == "game.sav",
                 file.c_str());
    }
}

// Asking for the about box twice must show the same window again, not a second one, and must not
// block the form.
void TestForm1::aboutBoxIsOneNonModalWindow()
{
    QVERIFY(trigger("about1"));
    QVERIFY(trigger("about1"));
    int shown = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && qobject_cast<TAboutBox*>(window) != nullptr) {
            ++shown;
        }
    }
    QCOMPARE(shown, 1);
    QVERIFY(!about_->isModal());
    QCOMPARE(about_->objectName(), QStringLiteral("AboutBox"));
    QCOMPARE(about_->windowTitle(), QStringLiteral("关于"));

    // Each link is drawn underlined: one row of pixels in its colour runs under nearly the whole text.
    // The first stands on a fixed grey in blue; the second takes the palette's link colour, here a dark
    // palette's orange.
    QPalette dark = about_->palette();
    const QColor dark_link(255, 160, 40);
    dark.setColor(QPalette::Link, dark_link);
    about_->setPalette(dark);
    for (const auto& [name, colour] : {std::pair{"Label2", QColor(Qt::blue)}, std::pair{"Label3", dark_link}}) {
        auto* link = about_->findChild<LinkLabel*>(QString::fromLatin1(name));
        // Renders the label into an image, so the check looks at the pixels really drawn and not
        // at a font property.
        const QImage drawn = link->grab().toImage();
        const int text_width = link->fontMetrics().horizontalAdvance(link->text().trimmed());
        int longest = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            int run = 0;
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor pixel = drawn.pixelColor(x, y);
                // Near means less than 60 off in each channel. For the orange 255, 160, 40 that
                // accepts red from 196, green from 101 to 219 and blue up to 99.
                const bool near = std::abs(pixel.red() - colour.red()) < 60
                    && std::abs(pixel.green() - colour.green()) < 60 && std::abs(pixel.blue() - colour.blue()) < 60;
                // A pixel of another colour restarts the count. Letters have gaps between them, so
                // only a continuous underline gives a run almost as long as the text.
                run = near ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
        // Integer arithmetic rounds the limit down: a text 101 pixels wide needs a run of at least
        // 909 / 10 = 90.
        QVERIFY2(longest >= text_width * 9 / 10, name);
    }

    QTest::mouseClick(about_->findChild<LinkLabel*>(QStringLiteral("Label2")), Qt::LeftButton);
    QTest::mouseClick(about_->findChild<LinkLabel*>(QStringLiteral("Label3")), Qt::LeftButton);
    QCOMPARE(opened_urls_.size(), std::size_t(2));
    QCOMPARE(opened_urls_[0], QUrl(default_about_settings().first_forum_url));
    QCOMPARE(opened_urls_[1], QUrl(default_about_settings().second_forum_url));
    // Following a link leaves the box open; only Return hides it. Triggering the action again must
    // then bring the same object back.
    QVERIFY(about_->isVisible());

    QTest::keyClick(about_.get(), Qt::Key_Return);
    QVERIFY(!about_->isVisible());
    QVERIFY(trigger("about1"));
    QVERIFY(about_->isVisible());
}

// Expands to a main() that creates the application object and runs the class's test slots, with
// init() before and cleanup() after each.
QTEST_MAIN(TestForm1)
