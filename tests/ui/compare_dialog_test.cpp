// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/attribute_catalogue.hpp"
#include "save/layout.hpp"
#include "support/fixture_save.hpp"
#include "ui/compare_dialog.hpp"

#include <QAbstractItemModel>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <memory>

namespace zud4::ui::test {
namespace {

// Player 5 renamed and faster, club 64's roster changed, one byte outside any field.
struct Sample
{
    zud4::test::FixtureSave before;
    zud4::test::FixtureSave after;
};

// The second save starts as a copy of the first, so the two differ only by the edits made after
// the copy. Those give four rows: the name and the speed of player 5, slot 1 of club 64, and the
// byte at 100. Slot 0 holds player 5 on both sides and gives no row, although that player's name
// changed.
Sample sample_saves()
{
    Sample sample;
    sample.before.player_name(5, u"Alpha").player_name(6, u"Sixth").club_roster(64, {5}).club_name(0, "北国俱乐部");
    sample.after = sample.before;
    const Attribute& speed = *find_attribute("speed");
    sample.after.player_name(5, u"王伟").field_bits(5, speed.position, speed.width, 81).club_roster(64, {5, 6});
    sample.after.image().set_byte(100, 0xAB);
    return sample;
}

// Only the placement test passes a parent; the other tests show or read the dialog on its own.
std::unique_ptr<CompareDialog> sample_dialog(QWidget* parent = nullptr)
{
    const Sample sample = sample_saves();
    return std::make_unique<CompareDialog>(compare_saves(sample.before.image(), sample.after.image()),
                                           sample.before.image(),
                                           sample.after.image(),
                                           QStringLiteral("other.sav"),
                                           parent);
}

// Takes one text per column, so comparing the result with a list of four also checks the number of
// columns.
QStringList row_texts(const QAbstractItemModel& model, int row)
{
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column) {
        texts << model.data(model.index(row, column)).toString();
    }
    return texts;
}

// The view reports a double click only on the item that was pressed before it, so a plain click on
// the same spot goes first. Both go to the viewport because visualRect gives its coordinates.
void double_click_row(QTableView& view, int row)
{
    const QRect rect = view.visualRect(view.model()->index(row, 0));
    // A failed check here returns from this helper only: the test is marked as failed, but its
    // calling function runs on.
    QVERIFY2(rect.isValid(), "the row is on screen");
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, rect.center());
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data runs first and fills
// the table for the slot of the same name, which then runs once per row.
class TestCompareDialog : public QObject
{
    Q_OBJECT
private slots:
    void lists_every_difference_in_chinese()
    {
        const auto dialog = sample_dialog();
        const QAbstractItemModel& model = *dialog->view()->model();
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("对象"));
        QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("新值"));
        // The rows checked below come in the order player, team, unknown bytes. The player's label
        // carries the name from the second save, while the old name appears only in the column of
        // old values.
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(row_texts(model, 0),
                 (QStringList{QStringLiteral("球员 5 王伟"),
                              QStringLiteral("姓名"),
                              QStringLiteral("Alpha"),
                              QStringLiteral("王伟")}));
        QCOMPARE(
            row_texts(model, 1),
            (QStringList{
                QStringLiteral("球员 5 王伟"), QStringLiteral("速度"), QStringLiteral("0"), QStringLiteral("81")}));
        // Slot 1 is empty in the first save and holds player 6 in the second, who reads as Sixth
        // because both saves hold that name.
        QCOMPARE(row_texts(model, 2),
                 (QStringList{QStringLiteral("球队 64 北国俱乐部"),
                              QStringLiteral("位置 1"),
                              QStringLiteral("(空位)"),
                              QStringLiteral("Sixth")}));
        // The offset is shown in hexadecimal: byte 100 is 0x64, and the run is one byte long.
        QCOMPARE(row_texts(model, 3),
                 (QStringList{QStringLiteral("未知字节"),
                              QStringLiteral("0x000064 (1 字节)"),
                              QStringLiteral("00"),
                              QStringLiteral("AB")}));
        const auto* summary = dialog->findChild<QLabel*>(QStringLiteral("SummaryLabel"));
        QVERIFY(summary != nullptr);
        QVERIFY(summary->text().contains(QStringLiteral("other.sav 有 4 处不同")));
    }

    // Hands the dialog an empty difference list directly, without compare_saves, so this covers
    // only how the dialog words having nothing to list.
    void equal_saves_say_so()
    {
        const SaveImage image;
        const CompareDialog dialog(SaveDiff{}, image, image, QStringLiteral("same.sav"));
        QCOMPARE(dialog.view()->model()->rowCount(), 0);
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("SummaryLabel"))->text(), QStringLiteral("与 same.sav 相同"));
    }

    void a_double_clicked_row_asks_for_its_player_or_team()
    {
        const auto owned = sample_dialog();
        CompareDialog& dialog = *owned;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(!dialog.isModal());
        QSignalSpy players(&dialog, &CompareDialog::player_requested);
        QSignalSpy teams(&dialog, &CompareDialog::team_requested);

        // Row 1 is the speed of player 5, so only the player signal may come.
        double_click_row(*dialog.view(), 1);
        QCOMPARE(players.count(), 1);
        // takeFirst also removes the recorded signal, so the count is back at zero for the checks
        // that follow.
        QCOMPARE(players.takeFirst().at(0).value<PlayerNumber>(), 5);
        QCOMPARE(teams.count(), 0);

        double_click_row(*dialog.view(), 2);
        QCOMPARE(teams.count(), 1);
        QCOMPARE(teams.takeFirst().at(0).value<CatalogueIndex>(), 64);

        // Row 3 holds the unknown byte, which belongs to no player or team, so neither signal may
        // come.
        double_click_row(*dialog.view(), 3);
        QCOMPARE(players.count(), 0);
        QCOMPARE(teams.count(), 0);
    }

    // Roster values through the core's value rules: players by name (the number in the tool tip), each
    // side from its own save; a slot without shirt number, an empty slot and a damaged slot in words.
    void roster_values_read_as_the_lists_show_them_data()
    {
        // The column names and types must match the QFETCH calls in the test below, which look the
        // values up by name.
        QTest::addColumn<int>("team");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("after_tip");

        QTest::newRow("club slot, renamed on the other side")
            << 64 << QStringLiteral("位置 0") << QStringLiteral("Alpha") << QStringLiteral("Other name")
            << QStringLiteral("球员 7");
        // Shirt numbers are stored one below the number shown: the test writes byte 9 for the 10
        // here and byte 6 for the 7 in the next row.
        QTest::newRow("shirt number to none")
            << 64 << QStringLiteral("球衣号码 0") << QStringLiteral("10") << QStringLiteral("无") << QString();
        QTest::newRow("shirt number from none")
            << 64 << QStringLiteral("球衣号码 1") << QStringLiteral("无") << QStringLiteral("7") << QString();
        QTest::newRow("squad slot emptied")
            << 0 << QStringLiteral("位置 0") << QStringLiteral("Alpha") << QStringLiteral("(空位)") << QString();
        // Player 8 gets no name in the test, so the number stands in for it; 5000 is no valid
        // player number and is shown as damaged.
        QTest::newRow("squad slot damaged") << 0 << QStringLiteral("位置 1") << QStringLiteral("球员 8")
                                            << QStringLiteral("无效球员 #5000") << QString();
    }

    void roster_values_read_as_the_lists_show_them()
    {
        QFETCH(int, team);
        QFETCH(QString, field);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, after_tip);
        zud4::test::FixtureSave first;
        first.player_name(5, u"Alpha").club_roster(64, {5, 6}).shirt_numbers(64, {9, NO_SHIRT_NUMBER});
        first.national_squad(0, {5, 8});
        // Copying first keeps player 5 as Alpha and club slot 1 as player 6 on both sides. The
        // renamed player 7 adds a row of its own, so the wanted row is searched for instead of
        // taken by position.
        zud4::test::FixtureSave second = first;
        second.player_name(7, u"Other name").club_roster(64, {7, 6}).shirt_numbers(64, {NO_SHIRT_NUMBER, 6});
        second.national_squad(0, {NO_PLAYER, 5000});
        const CompareDialog dialog(
            compare_saves(first.image(), second.image()), first.image(), second.image(), QStringLiteral("b.sav"));
        const QAbstractItemModel& model = *dialog.view()->model();
        // The table uses only teams 0 and 64. The label is matched by its start because the team's
        // name can follow the number.
        const QString entity = team == 0 ? QStringLiteral("国家队 0") : QStringLiteral("球队 64");
        int found = -1;
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.data(model.index(row, DifferenceModel::Entity)).toString().startsWith(entity)
                && model.data(model.index(row, DifferenceModel::Field)).toString() == field) {
                found = row;
            }
        }
        QVERIFY2(found >= 0, qPrintable(field));
        QCOMPARE(model.data(model.index(found, DifferenceModel::Before)).toString(), before);
        QCOMPARE(model.data(model.index(found, DifferenceModel::After)).toString(), after);
        // A row without a tool tip gives an empty text here, which compares equal to the null
        // QString in the table.
        QCOMPARE(model.data(model.index(found, DifferenceModel::After), Qt::ToolTipRole).toString(), after_tip);
    }

    // Wherever the window stands, the dialog stands where it covers none of it, as long as the screen
    // has room for it beside, left of or below the window.
    void stands_beside_the_window_data()
    {
        QTest::addColumn<QRectF>("window"); // as parts of the screen's available area
        QTest::addColumn<bool>("room");

        QTest::newRow("left half") << QRectF(0, 0, 0.5, 0.8) << true;
        QTest::newRow("right half") << QRectF(0.5, 0.1, 0.5, 0.8) << true;
        QTest::newRow("top, full width") << QRectF(0, 0, 1, 0.5) << true;
        QTest::newRow("whole screen") << QRectF(0, 0, 1, 1) << false;
    }

    void stands_beside_the_window()
    {
        QFETCH(QRectF, window);
        QFETCH(bool, room);
        QWidget main_window;
        const QRect area = main_window.screen()->availableGeometry();
        // Turns the fractions into pixels. With an available area of 1000 x 800 at 0,0, the right
        // half (0.5, 0.1, 0.5, 0.8) becomes a window at 500,80 of size 500 x 640.
        const QRect placed(area.left() + qRound(window.left() * area.width()),
                           area.top() + qRound(window.top() * area.height()),
                           qRound(window.width() * area.width()),
                           qRound(window.height() * area.height()));
        // This sets the area inside the window's frame; the overlap check below uses
        // frameGeometry, which counts the frame too.
        main_window.setGeometry(placed);
        main_window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main_window));
        // Declared after its parent window, so it is destroyed first and leaves the parent's list
        // of children. In the other order both the window and the unique_ptr would delete it.
        const auto dialog = sample_dialog(&main_window);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

        const QRect shown = dialog->frameGeometry();
        QVERIFY2(
            area.contains(shown),
            qPrintable(
                QStringLiteral("%1,%2 %3x%4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
        // With room on the screen no overlap is allowed. The whole-screen row leaves none, so
        // there only the dialog's width is limited, to half of the area.
        if (room) {
            QVERIFY(!shown.intersects(main_window.frameGeometry()));
        } else {
            // At the edge, covering no more of the window than it needs.
            QVERIFY(shown.width() <= area.width() / 2);
        }
        // Activating a row leaves it where it is.
        double_click_row(*dialog->view(), 1);
        QCOMPARE(dialog->frameGeometry(), shown);
    }
};

} // namespace zud4::ui::test

// The class with Q_OBJECT stands in a .cpp file, so the generated moc code has to be included
// after it.
QTEST_MAIN(zud4::ui::test::TestCompareDialog)
#include "compare_dialog_test.moc"
