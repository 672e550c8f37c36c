// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/roster_editing.hpp"
#include "support/fixture_save.hpp"
#include "ui/player_list_model.hpp"
#include "ui/widgets.hpp"

#include <QListView>
#include <QSignalSpy>
#include <QTest>

namespace zud4::ui::test {
namespace {

// Builds a small save from a fixture and checks the player list model against it. Each test
// reloads a model from the save image for one catalogue entry, then reads lines back through the
// Qt roles and the typed accessors. Edits go to the same image through Edit, and a model shows
// them only after another reload. Signal spies tell a full reset from a change in place, which
// decides whether a view keeps its selection.
constexpr CatalogueIndex RED = FIRST_CLUB;
constexpr CatalogueIndex BLUE = FIRST_CLUB + 1;

zud4::test::FixtureSave small_fixture()
{
    // Shirt number bytes are stored one below the number shown: the RED bytes 0, 1, 2 are expected
    // as 1, 2, 3, and the BLUE byte 6 as 7. Players 5 and 9 sit in both national squads, so moving
    // from entry 0 to entry 1 changes the lines without changing their count.
    zud4::test::FixtureSave fixture;
    fixture.national_squad(0, {5, 7, NO_PLAYER, 9})
        .national_squad(1, {9, 5})
        .player_name(5, u"Alpha")
        .player_name(7, u"Beta")
        .player_name(9, u"Delta")
        .club_roster(RED, {10, 11, 12})
        .club_roster(BLUE, {20, 21})
        .shirt_numbers(RED, {0, 1, 2})
        .shirt_numbers(BLUE, {6, 0xFF})
        .player_name(10, u"Ten")
        .player_name(11, u"Eleven")
        .player_name(12, u"Twelve")
        .player_name(20, u"Twenty")
        .player_name(21, u"TwentyOne");
    return fixture;
}

// One expected line. A default-constructed number is an invalid QVariant, which stands for a line
// without a shirt number.
struct Row
{
    QString text;
    int slot;
    PlayerNumber player;
    QVariant number;
};

// Checks a line twice, through the item roles a view uses and through line(), so the two ways of
// reading cannot drift apart. A failing QCOMPARE returns from this helper only; the calling test
// then goes on with its next statement.
void compare_row(const PlayerListModel& model, int row, const Row& expected)
{
    const QModelIndex index = model.index(row);
    QCOMPARE(index.data().toString(), expected.text);
    QCOMPARE(index.data(PlayerListModel::SlotRole).toInt(), expected.slot);
    QCOMPARE(index.data(PlayerListModel::PlayerRole).toInt(), expected.player);
    QCOMPARE(index.data(SHIRT_NUMBER_ROLE), expected.number);
    QCOMPARE(model.line(row).slot, expected.slot);
    QCOMPARE(model.line(row).player, expected.player);
}

} // namespace
} // namespace zud4::ui::test

// The macro has to stand at global scope, which is why the namespace is closed before it and
// opened again after it. QList<Row> can then be used as a test data column.
Q_DECLARE_METATYPE(zud4::ui::test::Row)

namespace zud4::ui::test {

class TestPlayerListModel : public QObject
{
    Q_OBJECT
private slots:
    void linesAndRoles_data();
    void linesAndRoles();
    void refreshAfterTransfer();
    void reloadKeepsSelectionOnlyOnTheSameEntry();
};

void TestPlayerListModel::linesAndRoles_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("rows");
    // Only the leading lines are spelled out; the rows column gives the full count, 23 for the
    // national squad of which four slots are listed.
    QTest::addColumn<QList<Row>>("first");
    // National lines carry no shirt number; a club slot's number byte 0xFF shows none.
    QTest::newRow("national team with an empty slot") << 0 << 23
                                                      << QList<Row>{{QStringLiteral("Alpha"), 0, 5, {}},
                                                                    {QStringLiteral("Beta"), 1, 7, {}},
                                                                    {QStringLiteral("(空位)"), 2, NO_PLAYER, {}},
                                                                    {QStringLiteral("Delta"), 3, 9, {}}};
    QTest::newRow("club") << RED << 3
                          << QList<Row>{{QStringLiteral("Ten"), 0, 10, 1},
                                        {QStringLiteral("Eleven"), 1, 11, 2},
                                        {QStringLiteral("Twelve"), 2, 12, 3}};
    QTest::newRow("club with a slot without number")
        << BLUE << 2 << QList<Row>{{QStringLiteral("Twenty"), 0, 20, 7}, {QStringLiteral("TwentyOne"), 1, 21, {}}};
    QTest::newRow("outside the catalogue") << -1 << 0 << QList<Row>{};
}

void TestPlayerListModel::linesAndRoles()
{
    QFETCH(int, entry);
    QFETCH(int, rows);
    QFETCH(QList<Row>, first);
    const auto fixture = small_fixture();
    PlayerListModel model;
    model.reload(fixture.image(), entry);
    QCOMPARE(model.rowCount(), rows);
    for (int row = 0; row < first.size(); ++row) {
        compare_row(model, row, first[row]);
    }
    // The first index past the end is invalid and yields no data. For the entry -1 that is already
    // row 0.
    QVERIFY(!model.index(rows).data().isValid());
}

void TestPlayerListModel::refreshAfterTransfer()
{
    auto fixture = small_fixture();
    PlayerListModel source;
    PlayerListModel destination;
    source.reload(fixture.image(), RED);
    destination.reload(fixture.image(), BLUE);
    // Attached after the first reload, so that it counts only what the reload after the transfer
    // emits.
    QSignalSpy reset(&destination, &QAbstractItemModel::modelReset);

    Edit edit(fixture.image());
    const auto number = transfer_player(edit, RED, 0, BLUE);
    QVERIFY(number.has_value());
    const ChangeSet done = edit.finish();
    QVERIFY(!done.empty());
    source.reload(fixture.image(), RED);
    destination.reload(fixture.image(), BLUE);

    // The source closed its gap, its numbers staying with the slots; the player stands last in the
    // destination with his new number.
    QCOMPARE(source.rowCount(), 2);
    compare_row(source, 0, {QStringLiteral("Eleven"), 0, 11, 1});
    compare_row(source, 1, {QStringLiteral("Twelve"), 1, 12, 2});
    // The destination grew from two lines to three, so reloading the same entry resets the model
    // here.
    QCOMPARE(reset.count(), 1);
    QCOMPARE(destination.rowCount(), 3);
    compare_row(destination, 2, {QStringLiteral("Ten"), 2, 10, *number});
    // Player and slot lookups answer with a row, or with nullopt once the player has left or the
    // slot is no longer filled.
    QCOMPARE(destination.row_of_player(10), std::optional(2));
    QCOMPARE(destination.row_of_slot(2), std::optional(2));
    QCOMPARE(source.row_of_player(10), std::nullopt);
    QCOMPARE(source.row_of_slot(2), std::nullopt);
}

void TestPlayerListModel::reloadKeepsSelectionOnlyOnTheSameEntry()
{
    auto fixture = small_fixture();
    PlayerListModel model;
    QListView view;
    view.setModel(&model);
    model.reload(fixture.image(), RED);
    // The selection is set after the first load, and the spies are attached after that, so the
    // counts below start at zero.
    view.setCurrentIndex(model.index(1));
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // A new shirt number in the list shown: the line keeps its selection and shows the number.
    Edit edit(fixture.image());
    set_shirt_number(edit, RED, 1, 40);
    const ChangeSet done = edit.finish();
    QVERIFY(!done.empty());
    model.reload(fixture.image(), RED);
    QCOMPARE(reset.count(), 0);
    // Same entry and same three lines: the model reports changed data instead of resetting, and
    // the view's current index survives.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(view.currentIndex().row(), 1);
    QCOMPARE(model.index(1).data(SHIRT_NUMBER_ROLE), QVariant(40));

    // Another entry of as many lines is a new list: nothing stays selected.
    model.reload(fixture.image(), 0);
    view.setCurrentIndex(model.index(3));
    model.reload(fixture.image(), 1);
    // One reset for going from the club's 3 lines to entry 0 with 23, one for going on to entry 1
    // with 23 again. An equal line count alone must not pass for the same list.
    QCOMPARE(reset.count(), 2);
    QVERIFY(!view.currentIndex().isValid());
    QCOMPARE(model.index(0).data().toString(), QStringLiteral("Delta"));
}

} // namespace zud4::ui::test

QTEST_MAIN(zud4::ui::test::TestPlayerListModel)
#include "player_list_model_test.moc"
