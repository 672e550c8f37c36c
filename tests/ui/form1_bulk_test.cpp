// SPDX-License-Identifier: GPL-3.0-or-later
// Cases on the window's bulk tools: the player table page with its undo and its way to the player page,
// the comparison with a second save, and the players as CSV through the menu.

#include "form1_test.hpp"

#include "exchange/player_csv.hpp"
#include "player/attribute_catalogue.hpp"
#include "player/player.hpp"
#include "support/fixture_save.hpp"
#include "support/temp_dir.hpp"
#include "support/value_cases.hpp"
#include "ui/attribute_controls.hpp"
#include "ui/attribute_text.hpp"
#include "ui/compare_dialog.hpp"
#include "ui/field_text.hpp"
#include "ui/player_grid_page.hpp"
#include "ui/player_table_model.hpp"
#include "ui/ui_text.hpp"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

#include <set>
#include <vector>

using namespace zud4;
using namespace zud4::ui;
using zud4::test::FixtureSave;
using zud4::ui::test::basic_fixture;
using zud4::ui::test::GRID_PAGE;
using zud4::ui::test::Message;
using zud4::ui::test::name_of;

namespace {

// Finds the attribute by its key in the catalogue, so the tests below follow its position and
// width there instead of repeating them. Q_ASSERT checks the pointer only in builds that keep
// assertions.
const Attribute& agility()
{
    const Attribute* attribute = find_attribute("agility");
    Q_ASSERT(attribute != nullptr);
    return *attribute;
}

// The model puts its fixed columns first and the attributes after them in catalogue order, so the
// column is FirstAttributeColumn plus the position in the catalogue. The result is a column of the
// source model; a proxy index still has to be mapped from it.
int agility_column()
{
    return PlayerTableModel::FirstAttributeColumn + static_cast<int>(catalogue_position(agility()));
}

// Reads the value out of the save image and not out of the table. A check through this function
// therefore shows what was stored, even when a page or the model still displays an older text.
std::int32_t agility_of(const SaveImage& image, PlayerNumber n)
{
    return read_player(image, n).values[catalogue_position(agility())];
}

// The basic fixture with agility 60, 80 and 40 for the named players 5, 7 and 9.
FixtureSave agile_fixture()
{
    FixtureSave fixture = basic_fixture();
    // The three values lie on both sides of the limits the filter cases use: with agility>=50
    // players 5 and 7 stay and 9 goes, with agility>70 only 7 of the three stays. They also differ
    // from each other, so a value read from the wrong row is noticed.
    for (const auto& [n, value] : {std::pair{5, 60u}, std::pair{7, 80u}, std::pair{9, 40u}}) {
        fixture.field_bits(n, agility().position, agility().width, value);
    }
    return fixture;
}

// Copies the bytes out, so the result keeps the state of this moment. Tests take one copy after
// opening and compare it after an undo or a refusal; a mere view into the image would follow the
// edits and could not serve for that.
Bytes image_bytes(const TForm1& form)
{
    const auto bytes = form.image().bytes();
    return {bytes.begin(), bytes.end()};
}

} // namespace

// Edits one cell through the proxy, as the table's editor does, then sends Ctrl+Z to the view.
// Comparing all bytes with the opened state shows that the undo restored the value and left no
// other byte changed.
void TestForm1::gridEditIsUndoneWithCtrlZ()
{
    FixtureSave fixture = agile_fixture();
    open_fixture(fixture);
    const Bytes opened = image_bytes(*form_);
    show_page(GRID_PAGE);
    auto* grid = find<PlayerGridPage>("playerGridPage");
    // The model is found by its type among the window's descendants, not by an object name. This
    // relies on the window holding one PlayerTableModel.
    auto& model = *form_->findChild<PlayerTableModel*>();
    const int row = *model.row_of(7);
    // row_of and agility_column count in the source model, while the view works on the proxy,
    // which may sort and filter. The index has to be mapped before it is used with the proxy or
    // the view.
    const QModelIndex cell = grid->proxy()->mapFromSource(model.index(row, agility_column()));

    QVERIFY(grid->proxy()->setData(cell, QStringLiteral("55"), Qt::EditRole));
    QCOMPARE(agility_of(form_->image(), 7), 55);
    QVERIFY(form_->modified());
    // The document's modified state and the window's title mark are separate values. Both are
    // checked here and after the undo, since one could change without the other.
    QVERIFY(form_->isWindowModified());

    QTest::keyClick(grid->view(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(image_bytes(*form_) == opened);
    QVERIFY(!form_->modified());
    QVERIFY(!form_->isWindowModified());
    // The model and the proxy are both asked, so the case fails if the source is refreshed but the
    // table on screen would still get 55.
    QCOMPARE(model.cell_text(row, agility_column()), QStringLiteral("80"));
    QCOMPARE(grid->proxy()->data(cell).toString(), QStringLiteral("80"));
}

// Follows a value from the player page into the table: typing and a click on the next list line
// commit it, and the table fills when its page is first shown. The undo then has to reach a table
// that is already filled.
void TestForm1::playerPageEditShowsInTheGrid()
{
    FixtureSave fixture = agile_fixture();
    open_fixture(fixture);
    // Player 5 is shown on the first line; choosing the next line commits the typed value.
    type_into(find<LabeledEdit>(from_utf8(attribute_control(agility()).control)), QStringLiteral("71"));
    click_line(find<ListBox>("ListBox1"), 1);
    QCOMPARE(agility_of(form_->image(), 5), 71);
    // Opening the save read no row of the table; showing it reads the save as it is now.
    auto& model = *form_->findChild<PlayerTableModel*>();
    QCOMPARE(model.rowCount(), 0);
    show_page(GRID_PAGE);
    // The table has a row for each regular and each custom player, whether the fixture names them
    // or not.
    QCOMPARE(model.rowCount(), REGULAR_PLAYER_COUNT + CUSTOM_PLAYER_COUNT);
    QCOMPARE(model.cell_text(*model.row_of(5), agility_column()), QStringLiteral("71"));
    // The table shows the undo as well.
    QVERIFY(trigger("undo1"));
    QCOMPARE(model.cell_text(*model.row_of(5), agility_column()), QStringLiteral("60"));
}

// The pages follow every change set the document applies, also one that another page made: the window
// does not tell them.
void TestForm1::gridEditShowsOnTheOtherPages()
{
    FixtureSave fixture = basic_fixture();
    open_fixture(fixture);
    // The club page is opened and its club chosen before the edit, so that its list already holds
    // the old names. Without this the list would be filled later from the changed image and could
    // not show a missed refresh.
    show_page(1);
    choose(find<ComboBox>("ComboBox9"), 0); // club 64: Ten, Eleven, Twelve
    auto* name = find<LabeledEdit>("LabeledEdit31");
    auto* players = find<ListBox>("ListBox1");
    auto* club = find<ListBox>("ListBox2");

    show_page(GRID_PAGE);
    auto* grid = find<PlayerGridPage>("playerGridPage");
    auto& model = *form_->findChild<PlayerTableModel*>();
    // Player 5 stands in the name box and on the first line of the player list, player 10 on the
    // first line of club 64. One rename for each covers both pages.
    for (const auto& [player, renamed] : {std::pair{5, "Alfa"}, std::pair{10, "Tenth"}}) {
        // The index is built anew in each round, from the player number through the source row to
        // the proxy, so the second rename does not depend on where the first one left the rows.
        const QModelIndex cell
            = grid->proxy()->mapFromSource(model.index(*model.row_of(player), PlayerTableModel::NameColumn));
        QVERIFY(grid->proxy()->setData(cell, QString::fromLatin1(renamed), Qt::EditRole));
    }
    QCOMPARE(name->text(), QStringLiteral("Alfa"));
    QCOMPARE(players->line_text(0), QStringLiteral("Alfa"));
    QCOMPARE(club->line_text(0), QStringLiteral("Tenth"));
    QVERIFY(form_->modified());

    // The two renames were two edits and so two undo steps; it takes both undos to bring back
    // Alpha and Ten.
    QVERIFY(trigger("undo1"));
    QVERIFY(trigger("undo1"));
    QCOMPARE(name->text(), QStringLiteral("Alpha"));
    QCOMPARE(players->line_text(0), QStringLiteral("Alpha"));
    QCOMPARE(club->line_text(0), QStringLiteral("Ten"));
    // has_unsaved_work also counts text typed into a box but not yet committed. It being false
    // shows that refreshing the name box was not mistaken for typing.
    QVERIFY(!form_->has_unsaved_work());
}

// The entry column is the index ComboBox5 must show afterwards: the list of all players for a
// regular one, the custom list for a negative number. The braces turn the enumerators into int,
// because a value must have exactly the type its column was declared with.
void TestForm1::doubleClickOpensThePlayer_data()
{
    QTest::addColumn<int>("player");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("name");
    QTest::newRow("regular player") << 9 << int{ALL_PLAYERS} << QStringLiteral("Delta");
    QTest::newRow("custom player") << -3 << int{CUSTOM_PLAYERS} << QStringLiteral("Custom");
}

void TestForm1::doubleClickOpensThePlayer()
{
    QFETCH(int, player);
    QFETCH(int, entry);
    QFETCH(QString, name);
    FixtureSave fixture = basic_fixture();
    // Gives custom player -3 the name that the second data row expects in the list and in the name
    // box.
    fixture.player_name(-3, u"Custom");
    open_fixture(fixture);
    show_page(GRID_PAGE);
    auto* grid = find<PlayerGridPage>("playerGridPage");
    auto& model = *form_->findChild<PlayerTableModel*>();
    const QModelIndex cell = grid->proxy()->mapFromSource(model.index(*model.row_of(player), 1));
    // The row may lie far outside the visible part of the table. Scrolling has to come before
    // visualRect, as otherwise the centre could lie outside the viewport and the clicks would miss
    // the cell.
    grid->view()->scrollTo(cell);
    const QPoint centre = grid->view()->visualRect(cell).center();
    // The first click of a double click selects, the second one opens.
    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(grid->view()->viewport(), Qt::LeftButton, {}, centre);

    QCOMPARE(find<TabbedNotebook>("TabbedNotebook1")->currentIndex(), 0);
    QCOMPARE(find<ComboBox>("ComboBox5")->currentIndex(), entry);
    QCOMPARE(form_->state().current_player, std::optional<PlayerNumber>(player));
    auto* list = find<ListBox>("ListBox1");
    // The line is taken from the list's own current row and compared by name, so the test does not
    // fix at which position the player stands in the chosen list.
    QCOMPARE(list->line_text(list->current_row()), name);
    QCOMPARE(find<LabeledEdit>("LabeledEdit31")->text(), name);
    // The line chosen is the one a click would commit into.
    QCOMPARE(form_->state().current_team, entry);
    QCOMPARE(form_->state().current_slot, list->current_row());
}

// Each row gives a text, whether it is accepted, which of players 5, 7 and 9 remain, and how the
// tool tip begins for a refused text. The agilities 60, 80 and 40 from the fixture decide the
// expected players.
void TestForm1::findBoxTakesFilterExpressions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QList<int>>("players"); // among 5, 7 and 9, the ones shown
    QTest::addColumn<QString>("tip"); // what the tool tip of a refused text starts with
    QTest::newRow("attribute key") << QStringLiteral("agility>=50") << true << QList<int>{5, 7} << QString();
    QTest::newRow("caption") << QStringLiteral("灵活>70") << true << QList<int>{7} << QString();
    // Both conditions must hold: agility leaves 5 and 7, and of Alpha and Beta only Alpha contains
    // "Al", so player 5 remains.
    QTest::newRow("and with a name") << QStringLiteral("agility>=50 and name~Al") << true << QList<int>{5} << QString();
    // The range 6..9 takes in 7 and 9, and agility<50 then drops 7 with its 80. Player 9 with 40
    // is left.
    QTest::newRow("number range") << QStringLiteral("number=6..9 and agility<50") << true << QList<int>{9} << QString();
    QTest::newRow("plain text searches names") << QStringLiteral("Beta") << true << QList<int>{7} << QString();
    // A bare number is matched too. The test looks at players 5, 7 and 9 only, so this row says
    // nothing about other numbers that contain a 9.
    QTest::newRow("plain number") << QStringLiteral("9") << true << QList<int>{9} << QString();
    // Wraps the condition in as many pairs of parentheses as asked. At depth 1001 the text has 2 *
    // 1001 + 11 = 2013 characters, far below the length limit of 10000, so a refusal there comes
    // from the nesting alone.
    const auto nested
        = [](int depth) { return QString(depth, u'(') + QStringLiteral("agility>=50") + QString(depth, u')'); };
    QTest::newRow("1,000 parentheses") << nested(1000) << true << QList<int>{5, 7} << QString();
    // A bad expression leaves the rows as the last good text left them.
    QTest::newRow("missing value") << QStringLiteral("agility>=") << false << QList<int>{5, 7, 9}
                                   << QStringLiteral("第 10 个字符：筛选式不完整");
    // The position counts characters from 1, so a field name at the very start is reported at
    // character 1. The row above shows the other end: "agility>=" has 9 characters and the missing
    // value is reported at 10.
    QTest::newRow("unknown field") << QStringLiteral("pace>=3") << false << QList<int>{5, 7, 9}
                                   << QStringLiteral("第 1 个字符：未知字段");
    // One level more than the accepted row before. The parenthesis that goes too deep is the
    // 1001st character, which is the position the message gives.
    QTest::newRow("1,001 parentheses") << nested(1001) << false << QList<int>{5, 7, 9}
                                       << QStringLiteral("第 1001 个字符：\"(\" 嵌套超过 1000 层");
    // 10000 parentheses and the 8 characters of "number=1" make 10008. The report names character
    // 10001, the first beyond the limit, and not 1001, so the length has to be judged before the
    // nesting.
    QTest::newRow("10,008 characters pasted")
        << QString(10000, u'(') + QStringLiteral("number=1") << false << QList<int>{5, 7, 9}
        << QStringLiteral("第 10001 个字符：筛选式超过 10000 个字符");
    // "club=" takes characters 1 to 5, so the error points at the opening quote, character 6.
    QTest::newRow("empty team") << QStringLiteral("club=\"\"") << false << QList<int>{5, 7, 9}
                                << QStringLiteral("第 6 个字符：球队不能为空");
}

// Sets the text and reads the proxy's rows straight afterwards, without waiting. The filter
// therefore has to be applied while the text is being set, not by a timer.
void TestForm1::findBoxTakesFilterExpressions()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QList<int>, players);
    QFETCH(QString, tip);
    FixtureSave fixture = agile_fixture();
    open_fixture(fixture);
    show_page(GRID_PAGE);
    auto* grid = find<PlayerGridPage>("playerGridPage");
    auto* box = find<QLineEdit>("gridFindEdit");
    box->setText(text);

    // A set makes the comparison independent of the order in which the table sorts its rows.
    std::set<int> shown;
    for (int row = 0; row < grid->proxy()->rowCount(); ++row) {
        // Column 0 is read through SortRole, which gives the player number as a number and not as
        // display text.
        const PlayerNumber n = grid->proxy()->index(row, 0).data(PlayerTableModel::SortRole).toInt();
        if (n == 5 || n == 7 || n == 9) {
            shown.insert(n);
        }
    }
    QCOMPARE(shown, std::set<int>(players.begin(), players.end()));
    // The style sheet marks a refused text: it must be empty for a valid one and must not be for
    // an invalid one. The tool tip is compared by its beginning only, so it may go on after the
    // expected words.
    QCOMPARE(box->styleSheet().isEmpty(), valid);
    if (!valid) {
        QVERIFY2(box->toolTip().startsWith(tip), qPrintable(box->toolTip()));
    }
    // Typing never opens a message box.
    QVERIFY(dialogs_.messages.empty());
}

// The filter has to be judged again when a value changes, not only when its text does. Player 9
// starts at 40 and is hidden by agility>=50, 90 brings the row in and the undo takes it out.
void TestForm1::filterExpressionFollowsEdits()
{
    FixtureSave fixture = agile_fixture();
    open_fixture(fixture);
    show_page(GRID_PAGE);
    auto* grid = find<PlayerGridPage>("playerGridPage");
    auto& model = *form_->findChild<PlayerTableModel*>();
    find<QLineEdit>("gridFindEdit")->setText(QStringLiteral("agility>=50"));
    // A source row that the filter hides has no place in the proxy, so mapFromSource gives an
    // invalid index for it. For the same reason the edit below goes to the source model: a hidden
    // player has no proxy cell to set.
    auto shows
        = [&](PlayerNumber n) { return grid->proxy()->mapFromSource(model.index(*model.row_of(n), 0)).isValid(); };
    QVERIFY(!shows(9));
    // Player 9 comes to match once edited, and leaves again with the undo.
    QVERIFY(model.setData(model.index(*model.row_of(9), agility_column()), QStringLiteral("90"), Qt::EditRole));
    // The macro tries again while it runs the event loop, so the proxy may update its rows some
    // time after the edit.
    QTRY_VERIFY(shows(9));
    QVERIFY(trigger("undo1"));
    QTRY_VERIFY(!shows(9));
    QVERIFY(shows(5));
}

void TestForm1::compareListsDifferencesThatLeadToThem()
{
    FixtureSave fixture = agile_fixture();
    open_fixture(fixture);
    FixtureSave second = agile_fixture();
    // The second save differs in two places: agility 81 instead of 80 for player 7, and club 64
    // without its third player. The first gives a player row in the dialog, the second a roster
    // row.
    second.field_bits(7, agility().position, agility().width, 81u).club_roster(64, {10, 11});
    const auto second_path = dir_->file("second.sav");
    second.write(second_path);

    // The file dialog takes its answer from this queue, so the name has to be in it before the
    // command is triggered.
    dialogs_.next_file_names.push_back(to_qt_path(second_path));
    QVERIFY(trigger("compare1"));
    QCOMPARE(dialogs_.requests.back().filter, QStringLiteral("Zud4存档文件|*.*"));
    auto* dialog = form_->findChild<CompareDialog*>();
    QVERIFY(dialog != nullptr);
    QVERIFY(dialog->isVisible());
    QAbstractItemModel* rows = dialog->view()->model();

    // Gives the first row whose entity and field texts contain both parts, or -1. The entity part
    // "7" alone would also fit other entities with a 7 in them; the field part narrows the search.
    auto row_of = [&](const QString& entity_part, const QString& field_part) {
        for (int row = 0; row < rows->rowCount(); ++row) {
            if (rows->index(row, DifferenceModel::Entity).data().toString().contains(entity_part)
                && rows->index(row, DifferenceModel::Field).data().toString().contains(field_part)) {
                return row;
            }
        }
        return -1;
    };
    const int player_row = row_of(QStringLiteral("7"), from_utf8(agility().caption).trimmed());
    QVERIFY(player_row >= 0);
    QCOMPARE(rows->index(player_row, DifferenceModel::Before).data().toString(), QStringLiteral("80"));
    QCOMPARE(rows->index(player_row, DifferenceModel::After).data().toString(), QStringLiteral("81"));
    // A roster slot names its player; the dialog leaves the window usable while it is open.
    const int slot_row = row_of(QStringLiteral("球队 64"), QStringLiteral("位置 2"));
    // Positions count from 0 here: club 64 holds Ten, Eleven and Twelve at 0, 1 and 2, and the
    // second save lists only 10 and 11. So the opened save has Twelve at position 2.
    QVERIFY(slot_row >= 0);
    QCOMPARE(rows->index(slot_row, DifferenceModel::Before).data().toString(), QStringLiteral("Twelve"));
    QVERIFY(!dialog->isModal());

    // Emitting the view's signal by hand runs the same handler as activating the row would,
    // without depending on the platform's click or key for it.
    emit dialog->view()->activated(rows->index(player_row, 0));
    QCOMPARE(find<TabbedNotebook>("TabbedNotebook1")->currentIndex(), 0);
    QCOMPARE(form_->state().current_player, std::optional<PlayerNumber>(7));
    QCOMPARE(find<LabeledEdit>("LabeledEdit31")->text(), QStringLiteral("Beta"));

    // The roster row is found by the kind of its entity rather than by its text. The cast is right
    // only while the view shows the DifferenceModel itself; with a proxy in between, the pointer
    // would be of another type.
    int club_row = -1;
    for (int row = 0; row < rows->rowCount() && club_row < 0; ++row) {
        const auto difference = static_cast<DifferenceModel*>(rows)->field_at(row);
        if (difference && difference->change.entity.kind == EntityKind::Roster) {
            club_row = row;
        }
    }
    QVERIFY(club_row >= 0);
    emit dialog->view()->activated(rows->index(club_row, 0));
    // Page 1 with entry 0 of ComboBox9 is club 64. Its first line still reads Ten, so the window
    // shows the opened save and not the second one.
    QCOMPARE(find<TabbedNotebook>("TabbedNotebook1")->currentIndex(), 1);
    QCOMPARE(find<ComboBox>("ComboBox9")->currentIndex(), 0);
    QCOMPARE(find<ListBox>("ListBox2")->line_text(0), QStringLiteral("Ten"));
    // Looking changes nothing.
    QVERIFY(!form_->modified());
}

// Exports once, then imports several texts through the same window and the same file. Each case
// has to end with the image as it was opened, because the next case starts from there.
void TestForm1::csvExportAndImportThroughTheMenu()
{
    FixtureSave fixture = agile_fixture();
    open_fixture(fixture);
    const Bytes opened = image_bytes(*form_);
    const auto csv = dir_->file("players.csv");

    // Typed without its extension, the name gets it; the status bar says where the file went.
    dialogs_.next_file_names.push_back(to_qt_path(dir_->file("players")));
    QVERIFY(trigger("exportCsv1"));
    QCOMPARE(dialogs_.requests.back().filter, QStringLiteral("CSV文件|*.csv"));
    QVERIFY(dialogs_.requests.back().save);
    // The file is compared with what the core's export gives for the same image, so the menu
    // command may add or change nothing on the way.
    QCOMPARE(zud4::test::read_text(csv), export_players_csv(form_->image()));
    QVERIFY(!std::filesystem::exists(dir_->file("players")));
    QVERIFY(form_->statusBar()->currentMessage().contains(QStringLiteral("players.csv")));

    struct Case
    {
        const char* name;
        std::string text; // empty: the export as written
        int steps; // undo steps the import leaves
        std::int32_t agility_of_7;
        MessageKind kind;
        QString message_part;
    };
    const std::vector<Case> cases{
        {"unedited export", {}, 0, 80, MessageKind::Information, QStringLiteral("没有改动")},
        {"one cell",
         "number,agility\r\n7,33\r\n",
         1,
         33,
         MessageKind::Information,
         QStringLiteral("CSV已导入：1 名球员，1 项改动")},
        {"bad cell",
         "number,agility\r\n5,61\r\n7,fast\r\n",
         0,
         80,
         MessageKind::Error,
         QStringLiteral("第 3 行，列 agility：“fast”不是整数")},
        {"unknown column", "number,pace\r\n7,1\r\n", 0, 80, MessageKind::Error, QStringLiteral("没有名为“pace”的列")},
    };
    for (const Case& c : cases) {
        // An empty text leaves the exported file as it is. That case has to come first, since the
        // later ones overwrite the file.
        if (!c.text.empty()) {
            zud4::test::write_text(csv, c.text);
        }
        // Remembers how many messages there were, so that only those of this import are examined.
        const std::size_t seen = dialogs_.messages.size();
        dialogs_.next_file_names.push_back(to_qt_path(csv));
        QVERIFY2(trigger("importCsv1"), c.name);
        QCOMPARE(form_->document().undo_stack()->count(), c.steps);
        QCOMPARE(agility_of(form_->image(), 7), c.agility_of_7);
        QCOMPARE(agility_of(form_->image(), 5), 60);
        const auto said = messages_since(seen);
        QCOMPARE(said.size(), std::size_t{1});
        QCOMPARE(said.front().kind, c.kind);
        QVERIFY2((said.front().text + said.front().detail).contains(c.message_part), c.name);
        if (c.steps == 1) {
            // One import is one undo step, which takes all of it back.
            QVERIFY(trigger("undo1"));
            QVERIFY(image_bytes(*form_) == opened);
            QVERIFY(!form_->modified());
            // An undone step stays in the stack for a redo and still counts. Without this clear,
            // count() would remain 1 and the next case, which expects 0 steps, would fail.
            form_->document().undo_stack()->clear();
        } else {
            QVERIFY(image_bytes(*form_) == opened);
            QVERIFY(!form_->modified());
        }
    }
}

// One number rule: the player page, the table's editor and a paste into the table take a typed text to
// the same outcome, a stored value or a refusal that names the field and leaves the image alone.
void TestForm1::oneRuleForTypedValues_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("field"); // "agility" (7 bits, 0~127) or "name" (16 UTF-16 units)
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // empty: refused
    // Seven repeats give 70 characters, of which 62 are kept. The stored name is the first 16 of
    // them, "0123456789012345": a name that is too long is cut, while a number that is out of
    // range is refused.
    const QString long_name = QStringLiteral("0123456789").repeated(7).left(62);
    // The values run through the same three paths. 130 lies above 127 and -5 below 0, so both are
    // refused; 0x10 is read as hexadecimal and stored as 16.
    for (const char* path : {"page", "editor", "paste"}) {
        QTest::addRow("%s, 130", path) << path << "agility"
                                       << "130"
                                       << "";
        QTest::addRow("%s, -5", path) << path << "agility"
                                      << "-5"
                                      << "";
        QTest::addRow("%s, 0x10", path) << path << "agility"
                                        << "0x10"
                                        << "16";
        QTest::addRow("%s, abc", path) << path << "agility"
                                       << "abc"
                                       << "";
        QTest::addRow("%s, 62 characters", path) << path << "name" << long_name << long_name.left(16);
    }
}

void TestForm1::oneRuleForTypedValues()
{
    QFETCH(QString, path);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    FixtureSave fixture = agile_fixture();
    open_fixture(fixture);
    const Bytes opened = image_bytes(*form_);
    const bool is_name = field == QStringLiteral("name");
    auto& model = *form_->findChild<PlayerTableModel*>();
    const int column = is_name ? int(PlayerTableModel::NameColumn) : agility_column();

    if (path == QStringLiteral("page")) {
        auto* box = find<LabeledEdit>(is_name ? QStringLiteral("LabeledEdit31")
                                              : from_utf8(attribute_control(agility()).control));
        type_into(box, typed);
        click_line(find<ListBox>("ListBox1"), 1);
        if (stored.isEmpty()) {
            // The box is marked, and the list and the page stay on the player being edited.
            QVERIFY(box->property("refused").isValid());
            QCOMPARE(find<ListBox>("ListBox1")->current_row(), 0);
            QCOMPARE(form_->state().current_player, std::optional<PlayerNumber>(5));
            QCOMPARE(box->text(), typed);
        }
    } else {
        show_page(GRID_PAGE);
        auto* grid = find<PlayerGridPage>("playerGridPage");
        const QModelIndex cell = grid->proxy()->mapFromSource(model.index(*model.row_of(5), column));
        if (path == QStringLiteral("editor")) {
            // setData reports the outcome: true for a stored value, false for a refusal.
            // paste_text below is held to the same rule.
            QCOMPARE(grid->proxy()->setData(cell, typed, Qt::EditRole), !stored.isEmpty());
        } else {
            // The paste goes to the selection, so this cell is made the only one selected. The
            // newline added to the text ends its row and must not count as a second one.
            grid->view()->selectionModel()->select(cell, QItemSelectionModel::ClearAndSelect);
            QCOMPARE(grid->paste_text(typed + QLatin1Char('\n')), !stored.isEmpty());
        }
    }

    if (stored.isEmpty()) {
        QVERIFY(image_bytes(*form_) == opened);
        QCOMPARE(dialogs_.messages.size(), std::size_t(1));
        const Message& message = dialogs_.messages.front();
        QCOMPARE(message.kind, MessageKind::Error);
        // The name of the field and the reason may stand in the text or in the detail, so both are
        // searched together. The caption looked for belongs to agility, which works because no
        // name row expects a refusal.
        const QString said = message.text + QLatin1Char('\n') + message.detail;
        QVERIFY2(said.contains(QStringLiteral("灵活")), qPrintable(said));
        QVERIFY2(said.contains(numeric_value(agility(), typed).error()), qPrintable(said));
    } else {
        QVERIFY(dialogs_.messages.empty());
        QCOMPARE(is_name ? name_of(form_->image(), 5) : QString::number(agility_of(form_->image(), 5)), stored);
        show_page(GRID_PAGE); // the table is read when first shown
        QCOMPARE(model.cell_text(*model.row_of(5), column), stored);
    }
}

// The value table every front end runs, through the window's three ways in: the player page's boxes
// (numbers and names; its choices and flags are no text), the table's editor and a paste. The window
// refuses a number the field cannot hold as typed, so each case ends as the core refuses or stores it.
void TestForm1::valueCasesHaveOneOutcomeInTheWindow_data()
{
    // The data rows carry an index into the shared table, and the test fetches the case again with
    // it. A row is named by the case's label and the path, as in label_page.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("path");
    const auto& cases = zud4::test::value_cases();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const zud4::test::ValueCase& c = cases[i];
        const std::string_view key = c.key;
        const Attribute* attribute = find_attribute(key);
        // The names are no catalogue attributes, so find_attribute gives null for them, yet they
        // have boxes. Attributes that are not numeric are left out of the page path and run
        // through the editor and the paste only.
        const bool has_box = attribute == nullptr || attribute->kind == AttributeKind::Numeric;
        for (const char* path : {"page", "editor", "paste"}) {
            if (std::string_view(path) != "page" || has_box) {
                QTest::addRow("%s_%s", c.label, path) << int(i) << QString::fromLatin1(path);
            }
        }
    }
}

void TestForm1::valueCasesHaveOneOutcomeInTheWindow()
{
    QFETCH(int, index);
    QFETCH(QString, path);
    const zud4::test::ValueCase& c = zud4::test::value_cases().at(static_cast<std::size_t>(index));
    const std::string_view key = c.key;
    const QString typed = from_utf8(c.text);
    FixtureSave fixture = agile_fixture();
    open_fixture(fixture);
    // Keeps a copy from before the edit, because the expected reading is worked out from the case
    // and the earlier image.
    const SaveImage before = form_->image();
    const Attribute* attribute = find_attribute(key);
    auto& model = *form_->findChild<PlayerTableModel*>();
    // The names are tested first because attribute is null for them; only the last branch may
    // dereference it. The choice of the box below keeps the same order.
    const int column = key == "name" ? int(PlayerTableModel::NameColumn)
        : key == "shirt_name"        ? int(PlayerTableModel::ShirtNameColumn)
                                     : PlayerTableModel::FirstAttributeColumn + int(catalogue_position(*attribute));

    if (path == QStringLiteral("page")) {
        const QString box = key == "name" ? QStringLiteral("LabeledEdit31")
            : key == "shirt_name"         ? QStringLiteral("LabeledEdit32")
                                          : from_utf8(attribute_control(*attribute).control);
        type_into(find<LabeledEdit>(box), typed);
        click_line(find<ListBox>("ListBox1"), 1);
    } else {
        show_page(GRID_PAGE);
        auto* grid = find<PlayerGridPage>("playerGridPage");
        const QModelIndex cell
            = grid->proxy()->mapFromSource(model.index(*model.row_of(zud4::test::VALUE_CASE_PLAYER), column));
        if (path == QStringLiteral("editor")) {
            (void)grid->proxy()->setData(cell, typed, Qt::EditRole);
        } else {
            // The results of setData and paste_text are dropped on purpose. The stored value and
            // the messages below decide the outcome in the same way for the three paths.
            grid->view()->selectionModel()->select(cell, QItemSelectionModel::ClearAndSelect);
            (void)grid->paste_text(typed + QLatin1Char('\n'));
        }
    }

    QCOMPARE(zud4::test::stored_reading(form_->image(), key), zud4::test::expected_reading(c, before, false));
    if (zud4::test::refused_in(c, false)) {
        // Refused in the core's words as the window gives them, naming the field.
        QCOMPARE(dialogs_.messages.size(), std::size_t(1));
        const QString said = dialogs_.messages.front().text + QLatin1Char('\n') + dialogs_.messages.front().detail;
        QVERIFY2(said.contains(attribute_name(*attribute)), qPrintable(said));
        // Asks the core for its own refusal of the same text and compares first its kind with the
        // one in the table, then its words with the message. The window can thus neither refuse
        // for another reason nor reword it.
        const auto refusal = read_box(Field::of(*attribute), typed);
        QVERIFY(!refusal);
        QCOMPARE(refusal.error().kind, *c.refused);
        QVERIFY2(said.contains(refusal_text(refusal.error())), qPrintable(said));
    } else {
        QCOMPARE(dialogs_.messages.size(), std::size_t(0));
    }
}
