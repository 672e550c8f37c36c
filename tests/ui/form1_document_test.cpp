// SPDX-License-Identifier: GPL-3.0-or-later
// Cases on the document the window edits: the question before unsaved work is lost, undo and redo, save
// in place, dropped files, the files read beside a save, and the file changing under the window.
#include "form1_test.hpp"

#include "exchange/side_files.hpp"
#include "player/player_record.hpp"
#include "save/file/save_file.hpp"
#include "support/fixture_save.hpp"
#include "support/temp_dir.hpp"
#include "ui/document.hpp"
#include "ui/ui_text.hpp"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <sys/stat.h>

#include <chrono>

using namespace zud4;
using namespace zud4::ui;
using zud4::test::FixtureSave;
using zud4::ui::test::basic_fixture;
using zud4::ui::test::name_of;

namespace {

// load_save_image gives a value that tests true on failure. qFatal then ends the whole test
// program, so a caller gets an image only from a file that did load.
SaveImage loaded(const std::filesystem::path& path)
{
    SaveImage image;
    if (load_save_image(path, image)) {
        qFatal("%s does not load", path.c_str());
    }
    return image;
}

// "[球队名单]" in code page 936, the section of name lists and of zud4.ini.
const std::string NAME_SECTION = "[\xC7\xF2\xB6\xD3\xC3\xFB\xB5\xA5]\r\n";

} // namespace

void TestForm1::documentFollowsItsUndoStack_data()
{
    // A script of steps: "a" records a change of one byte to the next value (1, 2, ...), "u" undoes, "r"
    // redoes, "s" marks the image saved. Then the byte, the change sets standing applied and the mark.
    QTest::addColumn<QString>("script");
    // The remaining columns are the expected end state: the byte, the number of change sets
    // applied and the modified mark. The mark compares with the saved state, not with the opened
    // one, which several rows below rely on.
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("applied");
    QTest::addColumn<bool>("modified");
    QTest::newRow("one change") << QStringLiteral("a") << 1 << 1 << true;
    QTest::newRow("undone") << QStringLiteral("a u") << 0 << 0 << false;
    QTest::newRow("redone") << QStringLiteral("a u r") << 1 << 1 << true;
    QTest::newRow("saved") << QStringLiteral("a s") << 1 << 1 << false;
    // The byte is back at 0 as when opened, yet the document counts as modified, since the file
    // was saved with 1.
    QTest::newRow("undone past the save") << QStringLiteral("a s u") << 0 << 0 << true;
    QTest::newRow("redone to the save") << QStringLiteral("a s u r") << 1 << 1 << false;
    QTest::newRow("undone to the save") << QStringLiteral("a s a u") << 1 << 1 << false;
    // The byte goes 1, 2, back to 1, then 3. The undone second change is dropped by the third,
    // which leaves two sets applied.
    QTest::newRow("a new change drops the undone one") << QStringLiteral("a a u a") << 3 << 2 << true;
    // The saved state was dropped with the undone step: no undo reaches it again.
    QTest::newRow("saved state dropped") << QStringLiteral("a s u a u") << 0 << 0 << true;
    // Undo and redo on an empty stack do nothing, and they must not announce a change either.
    QTest::newRow("nothing to undo") << QStringLiteral("u r") << 0 << 0 << false;
}

// Runs the script against a bare Document without a window. No file is loaded: opened() only gets
// a name, so the image starts out equal to SaveImage(), which the last check relies on.
void TestForm1::documentFollowsItsUndoStack()
{
    QFETCH(QString, script);
    QFETCH(int, byte);
    QFETCH(int, applied);
    QFETCH(bool, modified);
    constexpr std::size_t OFFSET = 1000;
    Document document;
    document.opened(QStringLiteral("game.sav"));
    // The spy is connected after opened(), so a signal sent by opening is not counted.
    QSignalSpy changed(&document, &Document::changed);
    // The counter does not go back with an undo. Each "a" therefore writes a value not used
    // before, and the byte at the end tells which change it came from.
    int next = 0;
    int image_steps = 0;
    for (const QString& step : script.split(QLatin1Char(' '))) {
        if (step == QStringLiteral("a")) {
            // An Edit collects the write and finish() hands it over as a change set. record() has
            // to apply it and make it one undo step with the given text.
            Edit edit(document.image());
            edit.write_byte(OFFSET, static_cast<Byte>(++next));
            document.record(edit.finish(), QStringLiteral("change %1").arg(next));
            ++image_steps;
        } else if (step == QStringLiteral("u")) {
            // canUndo is asked before the undo, as the answer may be different afterwards. An undo
            // with nothing to take back adds no step to the expected number of signals.
            image_steps += document.undo_stack()->canUndo() ? 1 : 0;
            document.undo_stack()->undo();
        } else if (step == QStringLiteral("r")) {
            image_steps += document.undo_stack()->canRedo() ? 1 : 0;
            document.undo_stack()->redo();
        } else {
            document.saved(QStringLiteral("game.sav"));
        }
    }
    QCOMPARE(int(document.image().byte(OFFSET)), byte);
    QCOMPARE(int(document.changes().sets().size()), applied);
    QCOMPARE(document.modified(), modified);
    // Whoever shows the image hears of every step that changed it, once.
    QCOMPARE(changed.count(), image_steps);
    // The log holds exactly the sets that stand applied: reverting them all gives the opened image.
    SaveImage reverted = document.image();
    // The sets are reverted from the last to the first, as each gives back what it found. For "a a
    // u a" the byte goes 3, 1, 0; from the front it would go 0, then 1, and end wrong.
    for (auto set = document.changes().sets().rbegin(); set != document.changes().sets().rend(); ++set) {
        set->revert(reverted);
    }
    QVERIFY(reverted == SaveImage());
}

// Four ways to leave the document, each once with nothing changed and with three answers for both
// kinds of work: 4 * (1 + 2 * 3) = 28 rows. The choice -1 means that no question is expected.
void TestForm1::unsavedWorkIsAskedAbout_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("work"); // "none", "typed" (not committed) or "committed"
    QTest::addColumn<int>("choice");

    for (const QString& way :
         {QStringLiteral("close"), QStringLiteral("exit"), QStringLiteral("open"), QStringLiteral("import")}) {
        QTest::addRow("%s, nothing changed", qPrintable(way)) << way << QStringLiteral("none") << -1;
        for (const QString& work : {QStringLiteral("typed"), QStringLiteral("committed")}) {
            for (const auto& [choice, label] : {std::pair{SaveChoice::Save, "save"},
                                                std::pair{SaveChoice::Discard, "discard"},
                                                std::pair{SaveChoice::Cancel, "cancel"}}) {
                QTest::addRow("%s, %s, %s", qPrintable(way), qPrintable(work), label)
                    << way << work << static_cast<int>(choice);
            }
        }
    }
}

void TestForm1::unsavedWorkIsAskedAbout()
{
    QFETCH(QString, way);
    QFETCH(QString, work);
    QFETCH(int, choice);

    FixtureSave fixture = basic_fixture();
    open_fixture(fixture);
    // The file as it stands before any work. It must be unchanged later if nothing was saved, or
    // be found in the backup if something was.
    const Bytes original = zud4::test::read_bytes(dir_->file("game.sav"));
    if (work != QStringLiteral("none")) {
        // Typing alone leaves the name in the box. Only the click on another line below commits it
        // into the image, and both states have to count as unsaved work.
        type_into(find<LabeledEdit>("LabeledEdit31"), QStringLiteral("Saved"));
    }
    if (work == QStringLiteral("committed")) {
        click_line(find<ListBox>("ListBox1"), 1);
    }
    QCOMPARE(form_->has_unsaved_work(), work != QStringLiteral("none"));

    // The two files mark player 9 differently, "Other" in the save to be opened and "Imported" in
    // the name list. The name of player 9 later tells whether the command went on.
    FixtureSave other = basic_fixture();
    other.player_name(9, u"Other");
    other.write(dir_->file("other.sav"));
    zud4::test::write_text(dir_->file("names.ini"), NAME_SECTION + "Name 9=Imported\r\n");
    // An answer is queued only when a question is expected.
    if (choice >= 0) {
        dialogs_.next_save_choices.push_back(static_cast<SaveChoice>(choice));
    }

    bool closed = false;
    if (way == QStringLiteral("close")) {
        // close() returns whether the window accepted being closed. The exit command returns no
        // such answer, so there the window's visibility is read instead.
        closed = form_->close();
    } else if (way == QStringLiteral("exit")) {
        QVERIFY(trigger("E1"));
        closed = !form_->isVisible();
    } else if (way == QStringLiteral("open")) {
        dialogs_.next_file_names.push_back(to_qt_path(dir_->file("other.sav")));
        QVERIFY(trigger("open1"));
    } else {
        // The chosen name ends in .txt while the file written above is names.ini; the command has
        // to get from the one to the other. Despite its name, the action export1 is the import of
        // the name list.
        dialogs_.next_file_names.push_back(to_qt_path(dir_->file("names.txt")));
        QVERIFY(trigger("export1"));
    }

    const bool asked = choice >= 0;
    // The command goes on when nothing was asked or when the answer was not Cancel. Save and
    // Discard differ only in what happens to the work before that.
    const bool went_on = !asked || static_cast<SaveChoice>(choice) != SaveChoice::Cancel;
    QCOMPARE(dialogs_.save_questions, asked ? QStringList{QStringLiteral("game.sav")} : QStringList{});
    if (way == QStringLiteral("close") || way == QStringLiteral("exit")) {
        QCOMPARE(closed, went_on);
    } else {
        const QString expected = way == QStringLiteral("open") ? QStringLiteral("Other") : QStringLiteral("Imported");
        // Compares two truth values: player 9 must have the new name exactly when the command went
        // on, and must not have it after a cancel.
        QCOMPARE(name_of(form_->image(), 9) == expected, went_on);
    }

    // Only the answer Save may touch the file. It puts the work into game.sav, typed or committed,
    // and keeps the bytes from before in game.sav.bak; in the other cases the file is unchanged
    // and there is no backup.
    if (asked && static_cast<SaveChoice>(choice) == SaveChoice::Save) {
        QCOMPARE(name_of(loaded(dir_->file("game.sav")), 5), QStringLiteral("Saved"));
        QVERIFY(zud4::test::read_bytes(dir_->file("game.sav.bak")) == original);
    } else {
        QVERIFY(zud4::test::read_bytes(dir_->file("game.sav")) == original);
        QVERIFY(!std::filesystem::exists(dir_->file("game.sav.bak")));
    }
    if (!went_on) {
        // Nothing of the work is lost: the typed name is still in its box, the committed one in the image.
        QVERIFY(form_->has_unsaved_work());
        // After a cancel the work has to be where it was. A typed name was never committed, so it
        // is looked for in the box and not in the image.
        QCOMPARE(work == QStringLiteral("typed") ? find<LabeledEdit>("LabeledEdit31")->text()
                                                 : name_of(form_->image(), 5),
                 QStringLiteral("Saved"));
    }
    if (asked && static_cast<SaveChoice>(choice) == SaveChoice::Discard && way == QStringLiteral("import")) {
        // Discarded means gone: the names are imported into the file as it is on disk.
        const QString on_disk = name_of(loaded(dir_->file("game.sav")), 5);
        // Makes sure that the file really lacks the discarded name; otherwise the next two
        // comparisons would pass without showing that it was dropped.
        QVERIFY(on_disk != QStringLiteral("Saved"));
        QCOMPARE(name_of(form_->image(), 5), on_disk);
        QCOMPARE(find<LabeledEdit>("LabeledEdit31")->text(), on_disk);
    }
}

void TestForm1::undoAndRedoRestoreTheBytes_data()
{
    QTest::addColumn<QString>("kind");
    // A control that shows the change, the line of a list (or -1 for a line edit) and its text before and
    // after the change.
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::newRow("player commit") << QStringLiteral("player") << QStringLiteral("ListBox1") << 0
                                   << QStringLiteral("Alpha") << QStringLiteral("Gamma");
    // Ten leaves the first line of the club's list, so Eleven moves up into it. In the row below
    // no player leaves; TwentyOne changes places with the one above.
    QTest::newRow("transfer") << QStringLiteral("transfer") << QStringLiteral("ListBox2") << 0 << QStringLiteral("Ten")
                              << QStringLiteral("Eleven");
    QTest::newRow("move") << QStringLiteral("move") << QStringLiteral("ListBox3") << 0 << QStringLiteral("Twenty")
                          << QStringLiteral("TwentyOne");
    QTest::newRow("shirt number") << QStringLiteral("shirt number") << QStringLiteral("Edit2") << -1
                                  << QStringLiteral("7") << QStringLiteral("8");
    QTest::newRow("stadium rename") << QStringLiteral("stadium") << QStringLiteral("ListBox4") << 4
                                    << QStringLiteral("Old Park") << QStringLiteral("New Park");
    QTest::newRow("name-list import") << QStringLiteral("name list") << QStringLiteral("LabeledEdit31") << -1
                                      << QStringLiteral("Alpha") << QStringLiteral("Omega");
}

// Makes one edit of the given kind, then undoes and redoes it twice. Each time the image, the
// marks, the change log, the control and the menu actions have to agree.
void TestForm1::undoAndRedoRestoreTheBytes()
{
    QFETCH(QString, kind);
    QFETCH(QString, control);
    QFETCH(int, line);
    QFETCH(QString, before);
    QFETCH(QString, after);

    FixtureSave fixture = basic_fixture();
    open_fixture(fixture);
    const SaveImage original = form_->image();
    QVERIFY(!find<QAction>("undo1")->isEnabled());

    if (kind == QStringLiteral("player")) {
        type_into(find<LabeledEdit>("LabeledEdit31"), QStringLiteral("Gamma"));
        click_line(find<ListBox>("ListBox1"), 1);
    } else if (kind == QStringLiteral("stadium")) {
        show_page(2);
        click_line(find<ListBox>("ListBox4"), 4);
        type_into(find<LabeledEdit>("LabeledEdit55"), QStringLiteral("New Park"));
        click_line(find<ListBox>("ListBox4"), 9);
    } else if (kind == QStringLiteral("name list")) {
        zud4::test::write_text(dir_->file("names.ini"), NAME_SECTION + "Name 5=Omega\r\n");
        dialogs_.next_file_names.push_back(to_qt_path(dir_->file("names.txt")));
        QVERIFY(trigger("export1"));
    } else {
        show_page(1);
        // Transfer, move and shirt number need a club on both sides: the first combo box fills
        // ListBox2, the second one ListBox3. The page has to be shown before its controls are
        // used.
        choose(find<ComboBox>("ComboBox9"), 0);
        choose(find<ComboBox>("ComboBox10"), 1);
        if (kind == QStringLiteral("transfer")) {
            click_line(find<ListBox>("ListBox2"), 0);
            QTest::mouseClick(find<QPushButton>("Button2"), Qt::LeftButton);
        } else if (kind == QStringLiteral("move")) {
            click_line(find<ListBox>("ListBox3"), 1);
            QTest::mouseClick(find<QPushButton>("Button4"), Qt::LeftButton);
        } else {
            click_line(find<ListBox>("ListBox3"), 0);
            QTest::mouseClick(find<UpDown>("UpDown1")->up_button(), Qt::LeftButton);
        }
    }
    const SaveImage changed = form_->image();
    // Makes sure that the edit did something. If the image were still the original, the
    // comparisons after each undo would mean nothing.
    QVERIFY(changed != original);
    // Reads the control anew at each call, a list line when line is 0 or more and otherwise the
    // text of the edit. The same call can so check the state before and after.
    const auto shown
        = [&] { return line >= 0 ? find<ListBox>(control)->line_text(line) : find<QLineEdit>(control)->text(); };
    QCOMPARE(shown(), after);
    QVERIFY(form_->modified());
    QVERIFY(form_->isWindowModified());

    // The second round starts from a state reached by a redo instead of by the edit itself, so it
    // finds anything the first undo and redo left behind.
    for (int round = 0; round < 2; ++round) {
        QVERIFY(trigger("undo1"));
        QVERIFY(form_->image() == original);
        QVERIFY(!form_->modified());
        QVERIFY(!form_->isWindowModified());
        // The log has to shrink with the undo and hold one set again after the redo. Nothing may
        // be left to undo in the one case and nothing to redo in the other.
        QVERIFY(form_->changes().sets().empty());
        QCOMPARE(shown(), before);
        QVERIFY(!find<QAction>("undo1")->isEnabled());

        QVERIFY(trigger("redo1"));
        QVERIFY(form_->image() == changed);
        QVERIFY(form_->modified());
        QCOMPARE(form_->changes().sets().size(), std::size_t(1));
        QCOMPARE(shown(), after);
        QVERIFY(!find<QAction>("redo1")->isEnabled());
    }
    QVERIFY(dialogs_.messages.size() <= std::size_t(1)); // the import's "Success!"
}

// Player 5 gets a committed name, then player 7 a typed one that is not committed. The undo has to
// take back the latest work, so it must commit the typed text before it undoes.
void TestForm1::undoTakesBackTypedEdits()
{
    FixtureSave fixture = basic_fixture();
    open_fixture(fixture);
    auto* name = find<LabeledEdit>("LabeledEdit31");
    type_into(name, QStringLiteral("First"));
    click_line(find<ListBox>("ListBox1"), 1);
    type_into(name, QStringLiteral("Typed"));

    // The typed name becomes a step first, and that step is what the undo takes back.
    QVERIFY(trigger("undo1"));
    QCOMPARE(name->text(), QStringLiteral("Beta"));
    QCOMPARE(name_of(form_->image(), 7), QStringLiteral("Beta"));
    QCOMPARE(name_of(form_->image(), 5), QStringLiteral("First"));
    QVERIFY(form_->modified()); // the first commit is still there, unsaved
    // The redo brings the typed name back, which is possible only because it was made a step and
    // not simply thrown away.
    QVERIFY(trigger("redo1"));
    QCOMPARE(name->text(), QStringLiteral("Typed"));
    QCOMPARE(name_of(form_->image(), 7), QStringLiteral("Typed"));
}

// A save in place has to store the image, keep the replaced file as game.sav.bak, clear the mark
// and make the saved state the clean one for later undos.
void TestForm1::saveKeepsReplacedFileAndClearsTheMark()
{
    FixtureSave fixture = basic_fixture();
    open_fixture(fixture);
    const Bytes original = zud4::test::read_bytes(dir_->file("game.sav"));
    // "[*]" is Qt's placeholder for the modified mark. windowTitle() returns it as it stands;
    // whether the mark is displayed is decided by isWindowModified.
    QVERIFY(form_->windowTitle().startsWith(QStringLiteral("game.sav[*]")));
    QVERIFY(!form_->isWindowModified());

    type_into(find<LabeledEdit>("LabeledEdit31"), QStringLiteral("Stored"));
    click_line(find<ListBox>("ListBox1"), 1);
    QVERIFY(form_->isWindowModified());
    QCOMPARE(find<QAction>("saveFile1")->shortcut(), QKeySequence(QKeySequence::Save));
    QVERIFY(trigger("saveFile1"));
    QVERIFY(dialogs_.messages.empty());
    QVERIFY(dialogs_.requests.size() == 1); // the open; a save in place asks for no name
    QVERIFY(!form_->isWindowModified());
    QVERIFY(zud4::test::read_bytes(dir_->file("game.sav.bak")) == original);
    // Loads the file again and compares the whole image, so the check covers more than the changed
    // name.
    QVERIFY(loaded(dir_->file("game.sav")) == form_->image());
    QCOMPARE(name_of(form_->image(), 5), QStringLiteral("Stored"));

    // The saved state is the clean one: away from it by an undo, back to it by a redo.
    QVERIFY(trigger("undo1"));
    QVERIFY(form_->isWindowModified());
    QVERIFY(trigger("redo1"));
    QVERIFY(!form_->isWindowModified());
}

void TestForm1::droppedFileOpensLikeTheOpenCommand_data()
{
    QTest::addColumn<bool>("is_save");
    QTest::newRow("a save") << true;
    QTest::newRow("not a save") << false;
}

void TestForm1::droppedFileOpensLikeTheOpenCommand()
{
    QFETCH(bool, is_save);
    const auto path = dir_->file("dropped.sav");
    if (is_save) {
        basic_fixture().write(path);
    } else {
        // A hundred zero bytes are no save. The file exists and can be read, so the refusal has to
        // come from its content.
        zud4::test::write_bytes(path, Bytes(100, 0));
    }
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(to_qt_path(path))});
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once, so the event can be asked straight afterwards. The drag is
    // accepted in both cases: whether the file is a save is found out only when it is dropped.
    QApplication::sendEvent(form_.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form_.get(), &drop);

    // No save was opened before the drop. After a refusal the pages therefore stay disabled, the
    // path stays empty and the image is still a fresh one.
    QCOMPARE(find<TabbedNotebook>("TabbedNotebook1")->isEnabled(), is_save);
    QCOMPARE(form_->document().path(), is_save ? to_qt_path(path) : QString());
    if (is_save) {
        QVERIFY(dialogs_.messages.empty());
        QCOMPARE(form_->state().current_player, std::optional<PlayerNumber>(5));
    } else {
        QCOMPARE(dialogs_.messages.size(), std::size_t(1));
        QCOMPARE(dialogs_.messages[0].text, QStringLiteral("非预期的文件格式！"));
        QVERIFY(form_->image() == SaveImage());
    }
}

void TestForm1::sideFilesAreFoundInOrder_data()
{
    // Which of the save's folder, the working folder and the data folder hold the file, and which copy
    // is read ("" for none).
    QTest::addColumn<QString>("holders");
    // The order is the save's folder, then the working folder, then the data folder. With "work
    // data" the copy in work is read and the one in data is not looked at.
    QTest::addColumn<QString>("found");
    QTest::newRow("everywhere") << QStringLiteral("save work data") << QStringLiteral("save");
    QTest::newRow("beside the save only") << QStringLiteral("save") << QStringLiteral("save");
    QTest::newRow("working and data folder") << QStringLiteral("work data") << QStringLiteral("work");
    QTest::newRow("data folder only") << QStringLiteral("data") << QStringLiteral("data");
    QTest::newRow("nowhere") << QString() << QString();
    // A folder of that name is no file: the search goes on.
    QTest::newRow("a folder beside the save") << QStringLiteral("save/ data") << QStringLiteral("data");
}

void TestForm1::sideFilesAreFoundInOrder()
{
    QFETCH(QString, holders);
    QFETCH(QString, found);
    // The three folders exist in each case, so the rows differ only in which of them hold the
    // file.
    for (const char* folder : {"save", "work", "data"}) {
        std::filesystem::create_directory(dir_->file(folder));
    }
    // Skipping empty parts makes the empty string mean no holder at all. Without it the split
    // would give one empty name, and a file would be written straight into dir_.
    for (const QString& holder : holders.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (holder.endsWith(QLatin1Char('/'))) {
            // A holder that ends in a slash gets a folder called zud4.ini instead of a file.
            // "save/" thus loses its slash and becomes save/zud4.ini as a directory, which the
            // search must pass over.
            std::filesystem::create_directory(dir_->file(holder.chopped(1).toStdString()) / "zud4.ini");
        } else {
            zud4::test::write_text(dir_->file(holder.toStdString()) / "zud4.ini", "x");
        }
    }
    // Only the folder of the save matters for the search; game.sav itself is not created here.
    const auto folders = side_file_folders(dir_->file("save") / "game.sav", dir_->file("work"), dir_->file("data"));
    const auto file = find_side_file(folders, NATIONAL_NAMES_FILE);
    QCOMPARE(file.has_value(), !found.isEmpty());
    if (file) {
        QCOMPARE(to_qt_path(*file), to_qt_path(dir_->file(found.toStdString()) / "zud4.ini"));
    }
}

void TestForm1::sideFilesBesideTheSaveAreRead()
{
    // The window's working folder is dir_; the save and its zud4.ini stand in a folder of their own.
    const auto folder = dir_->file("game");
    std::filesystem::create_directory(folder);
    basic_fixture().write(folder / "game.sav");
    dialogs_.next_file_names.push_back(to_qt_path(folder / "game.sav"));
    QVERIFY(trigger("open1"));
    auto* status = form_->statusBar();
    // With no zud4.ini to be found, the save still opens. The status bar names the file that is
    // missing, and the entry shows "error" in place of a name.
    QVERIFY(status->currentMessage().contains(QStringLiteral("zud4.ini")));
    QCOMPARE(find<ComboBox>("ComboBox5")->itemText(0), QStringLiteral("error"));

    // The file is added and the same save opened again, which shows that the names are read at
    // each opening. The status bar then gives the full path, so one can tell which copy was used.
    zud4::test::write_text(folder / "zud4.ini", NAME_SECTION + "Name 0=Home\r\n");
    dialogs_.next_file_names.push_back(to_qt_path(folder / "game.sav"));
    QVERIFY(trigger("open1"));
    QCOMPARE(find<ComboBox>("ComboBox5")->itemText(0), QStringLiteral("Home"));
    QVERIFY(status->currentMessage().contains(to_qt_path(folder / "zud4.ini")));
}

// Ctrl+Z has two possible owners here, the box and the document. The box comes first as long as it
// has typing of its own to undo, and otherwise the key has to reach the document.
void TestForm1::ctrlZInABoxWithoutItsOwnUndoUndoesTheDocument()
{
    FixtureSave fixture = basic_fixture();
    open_fixture(fixture);
    auto* name = find<LabeledEdit>("LabeledEdit31");
    type_into(name, QStringLiteral("Typed"));
    click_line(find<ListBox>("ListBox1"), 1);
    QCOMPARE(name_of(form_->image(), 5), QStringLiteral("Typed"));

    // The box shows the next player, freshly loaded: nothing of its own to undo.
    name->setFocus();
    // QLineEdit handles this key itself, so with an empty undo history of its own it has to pass
    // it on. The name of player 5 changes although the box shows player 7.
    QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(name_of(form_->image(), 5), QStringLiteral("Alpha"));
    QVERIFY(!form_->modified());

    // With typing of its own, the box undoes that first and the document stays.
    auto* shirt = find<LabeledEdit>("LabeledEdit32");
    // Taken after the document's undo, since that may load the boxes again.
    const QString loaded_text = shirt->text();
    shirt->setFocus();
    QTest::keyClicks(shirt, QStringLiteral("Q"));
    QCOMPARE(shirt->text(), loaded_text + QStringLiteral("Q"));
    QTest::keyClick(shirt, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shirt->text(), loaded_text);
    // A redo is still possible, so the typing and its undo recorded no step: a new step in the
    // stack would have dropped the one undone before.
    QVERIFY(find<QAction>("redo1")->isEnabled());
    QCOMPARE(name_of(form_->image(), 5), QStringLiteral("Alpha"));
}

void TestForm1::committedBoxShowsWhatWasStored_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // in the box once Enter stored it
    // 20 letters are typed and 16 are stored, and the box has to show the 16 as soon as Enter has
    // committed them.
    QTest::newRow("name longer than its 16 units")
        << 0 << QStringLiteral("LabeledEdit31") << QString(20, QLatin1Char('N')) << QString(16, QLatin1Char('N'));
    // The blanks around the number are accepted but not kept, so the box changes from " 45 " to
    // "45". The next row has the same result without any change to the text.
    QTest::newRow("number with blanks") << 0 << QStringLiteral("LabeledEdit3") << QStringLiteral(" 45 ")
                                        << QStringLiteral("45");
    QTest::newRow("number as typed") << 0 << QStringLiteral("LabeledEdit3") << QStringLiteral("45")
                                     << QStringLiteral("45");
    // 21 characters of three UTF-8 bytes each, of which 20 fit the stadium's 61 bytes.
    QTest::newRow("stadium name cut") << 2 << QStringLiteral("LabeledEdit55") << QString(21, QChar(0x573A))
                                      << QString(20, QChar(0x573A));
}

void TestForm1::committedBoxShowsWhatWasStored()
{
    QFETCH(int, page);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    FixtureSave fixture = basic_fixture();
    open_fixture(fixture);
    show_page(page);
    auto* edit = find<LabeledEdit>(box);
    type_into(edit, typed);
    // Enter commits without leaving the line, so the box stays on the same record and has to be
    // refreshed by the commit itself.
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(form_->modified());
    QCOMPARE(edit->text(), shown);
    // What the box shows is what is stored: closing now loses no typed edit and asks only about the save.
    QVERIFY(form_->has_unsaved_work());
    // One undo has to leave no unsaved work. If the box still counted as typed, for instance
    // because it kept the uncut text, work would remain and the next check would fail.
    QVERIFY(trigger("undo1"));
    QVERIFY(!form_->has_unsaved_work());
    QVERIFY(edit->text() != shown);
}

// ---- the file of the open document changing under the window

namespace {

// What a rewrite changes even when the bytes stay the same.
struct Identity
{
    // A file written anew beside the old one and moved into its place gets another inode even if
    // the bytes are equal, and one written in place gets a new time. Either change makes two
    // identities differ.
    ino_t inode = 0;
    std::filesystem::file_time_type modified;
    friend bool operator==(const Identity&, const Identity&) = default;
};

// Needs an existing file. If it is missing the test program ends, as an empty identity could
// otherwise equal another empty one and pass for an unchanged file.
Identity identity(const std::filesystem::path& path)
{
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0) {
        qFatal("%s is missing", path.c_str());
    }
    return {info.st_ino, std::filesystem::last_write_time(path)};
}

// Another program's work on the file: the game saving a changed player, the file gone, a file that is no
// save at all, or the same bytes written again.
void change_outside(const QString& change, const std::filesystem::path& path)
{
    if (change == QStringLiteral("changed")) {
        FixtureSave other = basic_fixture();
        other.player_name(7, u"Outside");
        other.write(path);
    } else if (change == QStringLiteral("removed")) {
        std::filesystem::remove(path);
        // Returns early because there is no file left whose time could be set below.
        return;
    } else if (change == QStringLiteral("not a save")) {
        zud4::test::write_text(path, "notes\n");
    } else {
        const Bytes bytes = zud4::test::read_bytes(path);
        // Removing the file first makes the write create a new one. The content is the same
        // afterwards, so this change can be seen only from the file's data and not from its bytes.
        std::filesystem::remove(path);
        zud4::test::write_bytes(path, bytes);
    }
    // Not within the same tick of the file system clock as the open, whatever the machine.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::hours(1));
}

} // namespace

void TestForm1::outsideChangeIsAskedAboutBeforeSaving_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("answer");
    // Four kinds of change with three answers each give 12 rows. "rewritten" is among them
    // although the bytes are the same, so it too has to lead to the question.
    for (const char* change : {"changed", "removed", "not a save", "rewritten"}) {
        for (const auto& [answer, label] : {std::pair{OutsideChangeChoice::Overwrite, "overwrite"},
                                            std::pair{OutsideChangeChoice::SaveAs, "save as"},
                                            std::pair{OutsideChangeChoice::Cancel, "cancel"}}) {
            QTest::addRow("%s, %s", change, label) << QString::fromLatin1(change) << static_cast<int>(answer);
        }
    }
}

void TestForm1::outsideChangeIsAskedAboutBeforeSaving()
{
    QFETCH(QString, change);
    QFETCH(int, answer);
    const auto choice = static_cast<OutsideChangeChoice>(answer);

    FixtureSave fixture = basic_fixture();
    open_fixture(fixture);
    const auto game = dir_->file("game.sav");
    // The name is typed but not committed. Saving therefore has to commit it before it writes, or
    // "Mine" would be missing from the file.
    type_into(find<LabeledEdit>("LabeledEdit31"), QStringLiteral("Mine"));
    change_outside(change, game);
    // Looked up after the outside change, so it is false only for "removed". The bytes kept beside
    // it are the other program's version, not the one that was opened.
    const bool existed = std::filesystem::exists(game);
    const Bytes outside = existed ? zud4::test::read_bytes(game) : Bytes();
    dialogs_.next_outside_choices.push_back(choice);
    if (choice == OutsideChangeChoice::SaveAs) {
        dialogs_.next_file_names.push_back(to_qt_path(dir_->file("mine.sav")));
    }
    // The watcher may have told already; the save asks all the same.
    QVERIFY(trigger("saveFile1"));

    // Exactly one question is expected, and for a removed file it has to say so.
    QCOMPARE(dialogs_.outside_questions,
             QStringList{existed ? QStringLiteral("game.sav") : QStringLiteral("game.sav (removed)")});
    switch (choice) {
    case OutsideChangeChoice::Overwrite:
        QCOMPARE(name_of(loaded(game), 5), QStringLiteral("Mine"));
        // The other program's version is the one kept.
        QCOMPARE(std::filesystem::exists(dir_->file("game.sav.bak")), existed);
        // The backup holds what was on disk just before the overwrite, which is the other
        // program's version. A removed file leaves nothing to keep, and then there must be no
        // backup.
        if (existed) {
            QVERIFY(zud4::test::read_bytes(dir_->file("game.sav.bak")) == outside);
        }
        QVERIFY(!form_->isWindowModified());
        break;
    case OutsideChangeChoice::SaveAs:
        QCOMPARE(name_of(loaded(dir_->file("mine.sav")), 5), QStringLiteral("Mine"));
        // The document moves on to the new file, so a later save goes to mine.sav. The old file is
        // not replaced and gets no backup.
        QCOMPARE(form_->document().path(), to_qt_path(dir_->file("mine.sav")));
        QVERIFY(!std::filesystem::exists(dir_->file("game.sav.bak")));
        break;
    case OutsideChangeChoice::Cancel:
        QVERIFY(form_->isWindowModified());
        QVERIFY(!std::filesystem::exists(dir_->file("game.sav.bak")));
        break;
    }
    // With the two other answers the file has to remain as the other program left it, and a
    // removed file must not come back.
    if (choice != OutsideChangeChoice::Overwrite) {
        QCOMPARE(std::filesystem::exists(game), existed);
        if (existed) {
            QVERIFY(zud4::test::read_bytes(game) == outside);
        }
    }
}

// A save without changes must not touch the disk, which equal bytes alone would not show. The test
// therefore compares inode and time before and after.
void TestForm1::saveWithoutEditsWritesNothing()
{
    FixtureSave fixture = basic_fixture();
    open_fixture(fixture);
    const auto game = dir_->file("game.sav");
    const auto backup = dir_->file("game.sav.bak");
    const Bytes original = zud4::test::read_bytes(game);
    const Identity opened = identity(game);

    QVERIFY(trigger("saveFile1"));
    QCOMPARE(identity(game), opened);
    QVERIFY(!std::filesystem::exists(backup));
    // Although nothing is written, the status bar has to say something, so the command does not
    // seem to have been ignored.
    QVERIFY(!form_->statusBar()->currentMessage().isEmpty());

    // An edit undone is no edit either.
    type_into(find<LabeledEdit>("LabeledEdit31"), QStringLiteral("First"));
    click_line(find<ListBox>("ListBox1"), 1);
    QVERIFY(trigger("undo1"));
    QVERIFY(trigger("saveFile1"));
    QCOMPARE(identity(game), opened);
    QVERIFY(!std::filesystem::exists(backup));

    // The redo brings the edit back, so this save has something to write. It is the first one here
    // that may create the backup.
    QVERIFY(trigger("redo1"));
    QVERIFY(trigger("saveFile1"));
    QVERIFY(zud4::test::read_bytes(backup) == original);
    const Identity saved = identity(game);
    const Identity backed_up = identity(backup);
    // Saving once more without an edit has to leave both files alone. A second write would also
    // risk replacing the backup with the state just saved.
    QVERIFY(trigger("saveFile1"));
    QCOMPARE(identity(game), saved);
    QCOMPARE(identity(backup), backed_up);

    // A later save with edits keeps the file as opened in the backup, not the state of the first save.
    click_line(find<ListBox>("ListBox1"), 0);
    type_into(find<LabeledEdit>("LabeledEdit31"), QStringLiteral("Second"));
    QVERIFY(trigger("saveFile1"));
    QCOMPARE(name_of(loaded(game), 5), QStringLiteral("Second"));
    // After the second save with edits the backup still equals the file as it was opened, and not
    // the version with "First".
    QVERIFY(zud4::test::read_bytes(backup) == original);
    // The window's own writes must not be taken for those of another program, which would bring up
    // the question on the second save.
    QVERIFY(dialogs_.outside_questions.isEmpty());
}

void TestForm1::watcherTellsAboutOutsideChange()
{
    FixtureSave fixture = basic_fixture();
    open_fixture(fixture);
    const auto game = dir_->file("game.sav");

    // The window's own save is no outside change.
    type_into(find<LabeledEdit>("LabeledEdit31"), QStringLiteral("Mine"));
    QVERIFY(trigger("saveFile1"));
    // File system signals arrive later through the event loop. The wait gives a wrong message time
    // to appear before its absence is checked.
    QTest::qWait(200);
    QVERIFY(dialogs_.messages.empty());

    change_outside(QStringLiteral("changed"), game);
    // How soon the signal comes depends on the system, so the check is repeated for up to five
    // seconds and ends as soon as the message is there.
    QTRY_COMPARE_WITH_TIMEOUT(dialogs_.messages.size(), std::size_t(1), 5000);
    QCOMPARE(dialogs_.messages[0].text, QStringLiteral("game.sav 已被其他程序修改。"));
    // Told once for one change, however many signals the file system sends.
    QTest::qWait(200);
    QCOMPARE(dialogs_.messages.size(), std::size_t(1));

    // The removal is a second change and has to be reported with its own words, although a change
    // to the same file was already told.
    std::filesystem::remove(game);
    QTRY_COMPARE_WITH_TIMEOUT(dialogs_.messages.size(), std::size_t(2), 5000);
    QCOMPARE(dialogs_.messages[1].text, QStringLiteral("game.sav 已被删除或移走。"));
}
