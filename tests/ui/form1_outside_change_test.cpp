// SPDX-License-Identifier: GPL-3.0-or-later
// Cases on the file of the open document changing under the window: the question before a save that
// would replace another program's change, saves that have nothing to write, the backup of a session,
// and the watcher that tells the user.
#include "form1_test.hpp"

#include "save/file/save_file.hpp"
#include "support/fixture_save.hpp"
#include "support/temp_dir.hpp"
#include "ui/ui_text.hpp"

#include <QStatusBar>
#include <QTest>

#include <sys/stat.h>

#include <chrono>

using namespace zud4;
using namespace zud4::ui;
using zud4::test::FixtureSave;
using zud4::ui::test::basic_fixture;
using zud4::ui::test::name_of;

namespace {

SaveImage loaded(const std::filesystem::path& path)
{
    SaveImage image;
    if (load_save_image(path, image)) {
        qFatal("%s does not load", path.c_str());
    }
    return image;
}

// What a rewrite changes even when the bytes stay the same.
struct Identity
{
    ino_t inode = 0;
    std::filesystem::file_time_type modified;
    friend bool operator==(const Identity&, const Identity&) = default;
};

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
        return;
    } else if (change == QStringLiteral("not a save")) {
        zud4::test::write_text(path, "notes\n");
    } else {
        const Bytes bytes = zud4::test::read_bytes(path);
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
    type_into(find<LabeledEdit>("LabeledEdit31"), QStringLiteral("Mine"));
    change_outside(change, game);
    const bool existed = std::filesystem::exists(game);
    const Bytes outside = existed ? zud4::test::read_bytes(game) : Bytes();
    dialogs_.next_outside_choices.push_back(choice);
    if (choice == OutsideChangeChoice::SaveAs) {
        dialogs_.next_file_names.push_back(to_qt_path(dir_->file("mine.sav")));
    }
    // The watcher may have told already; the save asks all the same.
    QVERIFY(trigger("saveFile1"));

    QCOMPARE(dialogs_.outside_questions,
             QStringList{existed ? QStringLiteral("game.sav") : QStringLiteral("game.sav (removed)")});
    switch (choice) {
    case OutsideChangeChoice::Overwrite:
        QCOMPARE(name_of(loaded(game), 5), QStringLiteral("Mine"));
        // The other program's version is the one kept.
        QCOMPARE(std::filesystem::exists(dir_->file("game.sav.bak")), existed);
        if (existed) {
            QVERIFY(zud4::test::read_bytes(dir_->file("game.sav.bak")) == outside);
        }
        QVERIFY(!form_->isWindowModified());
        break;
    case OutsideChangeChoice::SaveAs:
        QCOMPARE(name_of(loaded(dir_->file("mine.sav")), 5), QStringLiteral("Mine"));
        QCOMPARE(form_->document().path(), to_qt_path(dir_->file("mine.sav")));
        QVERIFY(!std::filesystem::exists(dir_->file("game.sav.bak")));
        break;
    case OutsideChangeChoice::Cancel:
        QVERIFY(form_->isWindowModified());
        QVERIFY(!std::filesystem::exists(dir_->file("game.sav.bak")));
        break;
    }
    if (choice != OutsideChangeChoice::Overwrite) {
        QCOMPARE(std::filesystem::exists(game), existed);
        if (existed) {
            QVERIFY(zud4::test::read_bytes(game) == outside);
        }
    }
}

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
    QVERIFY(!form_->statusBar()->currentMessage().isEmpty());

    // An edit undone is no edit either.
    type_into(find<LabeledEdit>("LabeledEdit31"), QStringLiteral("First"));
    click_line(find<ListBox>("ListBox1"), 1);
    QVERIFY(trigger("undo1"));
    QVERIFY(trigger("saveFile1"));
    QCOMPARE(identity(game), opened);
    QVERIFY(!std::filesystem::exists(backup));

    QVERIFY(trigger("redo1"));
    QVERIFY(trigger("saveFile1"));
    QVERIFY(zud4::test::read_bytes(backup) == original);
    const Identity saved = identity(game);
    const Identity backed_up = identity(backup);
    QVERIFY(trigger("saveFile1"));
    QCOMPARE(identity(game), saved);
    QCOMPARE(identity(backup), backed_up);

    // A later save with edits keeps the file as opened in the backup, not the state of the first save.
    click_line(find<ListBox>("ListBox1"), 0);
    type_into(find<LabeledEdit>("LabeledEdit31"), QStringLiteral("Second"));
    QVERIFY(trigger("saveFile1"));
    QCOMPARE(name_of(loaded(game), 5), QStringLiteral("Second"));
    QVERIFY(zud4::test::read_bytes(backup) == original);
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
    QTest::qWait(200);
    QVERIFY(dialogs_.messages.empty());

    change_outside(QStringLiteral("changed"), game);
    QTRY_COMPARE_WITH_TIMEOUT(dialogs_.messages.size(), std::size_t(1), 5000);
    QCOMPARE(dialogs_.messages[0].text, QStringLiteral("game.sav 已被其他程序修改。"));
    // Told once for one change, however many signals the file system sends.
    QTest::qWait(200);
    QCOMPARE(dialogs_.messages.size(), std::size_t(1));

    std::filesystem::remove(game);
    QTRY_COMPARE_WITH_TIMEOUT(dialogs_.messages.size(), std::size_t(2), 5000);
    QCOMPARE(dialogs_.messages[1].text, QStringLiteral("game.sav 已被删除或移走。"));
}
