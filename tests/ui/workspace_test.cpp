// SPDX-License-Identifier: GPL-3.0-or-later
// The window's file commands without the window: what a save meets on disk, which backup it keeps,
// what discarding reads back, and how a refused CSV file leaves the document.

#include "player/player.hpp"
#include "save/change_set.hpp"
#include "support/fixture_save.hpp"
#include "support/temp_dir.hpp"
#include "ui/document.hpp"
#include "ui/ui_text.hpp"
#include "ui/workspace.hpp"

#include <QTest>

#include <chrono>
#include <variant>

using namespace zud4;
using namespace zud4::ui;
using zud4::test::FixtureSave;

namespace {

// Drives Document and Workspace against real files in a temporary folder. Each test starts from
// Opened, which writes a fixture save, reads it and hands it to the workspace; edits are then
// recorded in the document while other helpers alter the file behind its back. The results are
// checked both in the document and by reading the files again. The byte at this offset reads 0 in
// the fixture, so a nonzero value shows which edit a file or backup contains.
constexpr std::size_t EDITED_BYTE = 1000;

// The name of player 5 marks whose save this is: Alpha for the one opened, Outside for one written
// by another program.
FixtureSave named_fixture(std::u16string_view name)
{
    FixtureSave fixture;
    fixture.player_name(5, name);
    return fixture;
}

// Makes one undoable change. The change goes into the image first; record then gives the document
// the finished change set, so the document counts as modified and has something to undo.
void edit_byte(Document& document, Byte value)
{
    Edit edit(document.image());
    edit.write_byte(EDITED_BYTE, value);
    document.record(edit.finish(), QStringLiteral("edit"));
}

// Another program rewrites the file, an hour back in time so that no clock tick hides the change.
void rewrite_outside(const std::filesystem::path& path, const Bytes& bytes)
{
    // With the old file gone, the write below creates a new one instead of filling the existing
    // one.
    std::filesystem::remove(path);
    zud4::test::write_bytes(path, bytes);
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::hours(1));
}

// A save whose player 5 is named Alpha, opened from a fresh folder.
struct Opened
{
    // The order of the members matters, as they are initialised from top to bottom: game needs
    // dir, and workspace needs both document and dir. The tests also unpack the struct by
    // position, so adding or moving a member means changing each structured binding.
    zud4::test::TempDir dir;
    std::filesystem::path game = dir.file("game.sav");
    Document document;
    Workspace workspace{document, dir.path()};
    SaveImage as_read;

    Opened()
    {
        named_fixture(u"Alpha").write(game);
        auto loaded = Workspace::read_save(name());
        if (!loaded) {
            // A constructor cannot leave the test function the way QVERIFY does, so a fixture that
            // cannot be read ends the whole run.
            qFatal("the fixture save was not read");
        }
        // Copied before the image is moved into the workspace below; reloadGivesTheFileBack
        // compares against this copy.
        as_read = *loaded;
        (void)workspace.adopt(name(), std::move(*loaded));
    }

    [[nodiscard]] QString name() const { return to_qt_path(game); }
};

} // namespace

class TestWorkspace : public QObject
{
    Q_OBJECT
private slots:
    void saveTargetSaysWhatIsOnDisk_data();
    void saveTargetSaysWhatIsOnDisk();
    void backupKeepsTheFileAsFirstFound_data();
    void backupKeepsTheFileAsFirstFound();
    void reloadGivesTheFileBack();
    void refusedCsvChangesNothing_data();
    void refusedCsvChangesNothing();
};

void TestWorkspace::saveTargetSaysWhatIsOnDisk_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<int>("target");
    QTest::newRow("untouched, no edit") << QStringLiteral("none") << false << int(SaveTarget::NothingToWrite);
    QTest::newRow("untouched, edited") << QStringLiteral("none") << true << int(SaveTarget::Write);
    // Expected without an edit too: a change on disk takes precedence over having nothing to
    // write.
    QTest::newRow("other save written") << QStringLiteral("changed") << false << int(SaveTarget::ChangedOutside);
    // Equal content is still reported as an outside change; only the file itself and its time
    // differ.
    QTest::newRow("same bytes rewritten") << QStringLiteral("rewritten") << true << int(SaveTarget::ChangedOutside);
    QTest::newRow("replaced by a non-save") << QStringLiteral("text") << true << int(SaveTarget::ChangedOutside);
    QTest::newRow("removed") << QStringLiteral("removed") << false << int(SaveTarget::RemovedOutside);
    // A different name that does not exist yet is to be written even though the document has no
    // edits.
    QTest::newRow("another file") << QStringLiteral("elsewhere") << false << int(SaveTarget::Write);
}

void TestWorkspace::saveTargetSaysWhatIsOnDisk()
{
    QFETCH(QString, change);
    QFETCH(bool, edited);
    QFETCH(int, target);
    Opened opened;
    // Bound by reference, because the workspace works on the document inside opened and a copy
    // would part the two.
    auto& [dir, game, document, workspace, as_read] = opened;
    if (edited) {
        edit_byte(document, 7);
    }
    QString name = to_qt_path(game);
    if (change == QStringLiteral("changed")) {
        rewrite_outside(game, named_fixture(u"Outside").stored());
    } else if (change == QStringLiteral("rewritten")) {
        rewrite_outside(game, zud4::test::read_bytes(game));
    } else if (change == QStringLiteral("text")) {
        rewrite_outside(game, Bytes{'n', 'o', 't', 'e', 's', '\n'});
    } else if (change == QStringLiteral("removed")) {
        std::filesystem::remove(game);
    } else if (change == QStringLiteral("elsewhere")) {
        name = to_qt_path(dir.file("other.sav"));
    }
    QCOMPARE(int(workspace.save_target(name)), target);
}

void TestWorkspace::backupKeepsTheFileAsFirstFound_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<bool>("outside"); // another program writes the file between the two saves
    QTest::addColumn<QString>("kept"); // the player name the backup holds after the second save
    // The first save moves the byte from 0 to 1 and backs up the file holding 0. The second writes
    // 2 and must leave that backup alone, since the file it replaces is the session's own.
    QTest::newRow("simple") << int(BackupControl::Simple) << false << QStringLiteral("Alpha");
    // The file found at the second save comes from elsewhere, so it takes the place of Alpha in
    // the backup.
    QTest::newRow("simple, changed outside in between")
        << int(BackupControl::Simple) << true << QStringLiteral("Outside");
    QTest::newRow("existing") << int(BackupControl::Existing) << false << QStringLiteral("Alpha");
}

void TestWorkspace::backupKeepsTheFileAsFirstFound()
{
    QFETCH(int, control);
    QFETCH(bool, outside);
    QFETCH(QString, kept);
    Opened opened;
    auto& [dir, game, document, workspace, as_read] = opened;
    const QString name = opened.name();

    edit_byte(document, 1);
    // store returns an error when it fails, so the negated result means the save succeeded. reload
    // works the other way round and is true on success.
    QVERIFY(!workspace.store(name, false, static_cast<BackupControl>(control)));
    QVERIFY(!document.modified());
    edit_byte(document, 2);
    if (outside) {
        rewrite_outside(game, named_fixture(u"Outside").stored());
    }
    const SaveTarget target = workspace.save_target(name);
    QCOMPARE(target == SaveTarget::ChangedOutside, outside);
    // The second argument is true only in the row where the file changed outside, where the save
    // goes ahead over that change.
    QVERIFY(!workspace.store(name, target != SaveTarget::Write, static_cast<BackupControl>(control)));

    SaveImage backup;
    QVERIFY(!load_save_image(dir.file("game.sav.bak"), backup));
    QCOMPARE(to_qt(read_player(backup, 5).name), kept);
    // Not the state the first save of the session wrote.
    QCOMPARE(int(backup.byte(EDITED_BYTE)), 0);
    // Neither control may make a numbered backup here, Existing included, as no numbered one was
    // there before.
    QVERIFY(!std::filesystem::exists(dir.file("game.sav.~1~")));
    SaveImage stored;
    QVERIFY(!load_save_image(game, stored));
    QCOMPARE(int(stored.byte(EDITED_BYTE)), 2);
}

void TestWorkspace::reloadGivesTheFileBack()
{
    Opened opened;
    auto& [dir, game, document, workspace, as_read] = opened;
    edit_byte(document, 9);
    // The edit is dropped along with its undo step, so the value 9 cannot come back through redo
    // or undo.
    QVERIFY(workspace.reload());
    QVERIFY(document.image() == as_read);
    QVERIFY(!document.modified());
    QVERIFY(!document.undo_stack()->canUndo());
}

void TestWorkspace::refusedCsvChangesNothing_data()
{
    QTest::addColumn<QString>("file"); // "missing" or the text of the file
    QTest::addColumn<bool>("unread"); // refused as a file, not for a cell
    QTest::newRow("missing file") << QStringLiteral("missing") << true;
    // The row for player 5 is valid and comes before the bad cell, so this case also shows that an
    // import is applied whole or not at all.
    QTest::newRow("cell not a number") << QStringLiteral("number,agility\r\n5,61\r\n7,fast\r\n") << false;
    QTest::newRow("unknown column") << QStringLiteral("number,pace\r\n5,1\r\n") << false;
}

void TestWorkspace::refusedCsvChangesNothing()
{
    QFETCH(QString, file);
    QFETCH(bool, unread);
    Opened opened;
    auto& [dir, game, document, workspace, as_read] = opened;
    const SaveImage before = document.image();
    const auto csv = dir.file("players.csv");
    if (file != QStringLiteral("missing")) {
        zud4::test::write_text(csv, file.toStdString());
    }
    const auto imported = workspace.import_csv(to_qt_path(csv), QStringLiteral("import"));
    QVERIFY(!imported);
    // The error is read only after the check above has shown that there is one. A missing file
    // gives a FileError; a bad cell or column gives another alternative of the variant.
    QCOMPARE(std::holds_alternative<FileError>(imported.error()), unread);
    QVERIFY(document.image() == before);
    QVERIFY(!document.undo_stack()->canUndo());
}

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestWorkspace)
#include "workspace_test.moc"
