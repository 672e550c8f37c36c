// SPDX-License-Identifier: GPL-3.0-or-later
// The player table page on the offscreen platform: sorting, the filters, edits in place, the
// spreadsheet copy and paste, the double click, the fixed number and name columns and the radar of
// the current player.

#include "fake_dialogs.hpp"
#include "player/field_key.hpp"
#include "player/player.hpp"
#include "player/player_record.hpp"
#include "roster/roster_editing.hpp"
#include "support/fixture_save.hpp"
#include "ui/dialog_service.hpp"
#include "ui/frozen_columns_view.hpp"
#include "ui/player_filter_proxy.hpp"
#include "ui/player_grid_page.hpp"
#include "ui/player_table_model.hpp"
#include "ui/skill_radar.hpp"
#include "ui/tab_separated.hpp"
#include "ui/ui_text.hpp"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

using namespace zud4;
using namespace zud4::ui;
using zud4::test::FixtureSave;
using zud4::ui::test::FakeDialogs;

namespace {

// Holds one emission of the model's committed signal by value, so a test can inspect the change
// set after the signal has returned and count how many edits were reported.
struct Committed
{
    ChangeSet set;
    QString text;
};

// A table column is the attribute's catalogue position shifted past the leading columns. The key
// must exist in the catalogue, because the lookup result is dereferenced unchecked.
int column_of(std::string_view key)
{
    return PlayerTableModel::FirstAttributeColumn + static_cast<int>(catalogue_position(*find_attribute(key)));
}

const Attribute& attribute(std::string_view key)
{
    return *find_attribute(key);
}

// Clubs and national teams share one index type, so a single team filter can take either:
// HOME_NATION is 0 and the clubs start at FIRST_CLUB.
constexpr CatalogueIndex RED_CLUB = FIRST_CLUB;
constexpr CatalogueIndex BLUE_CLUB = FIRST_CLUB + 1;
constexpr CatalogueIndex HOME_NATION = 0;
constexpr PlayerNumber CUSTOM = FIRST_CUSTOM_PLAYER;

// Five named players with speeds that sort differently as text and as numbers, two clubs and one
// national squad; every other record is blank. Player 0's free-kick style holds a value without an
// item, which a write of more than the edited field would replace.
FixtureSave fixture()
{
    FixtureSave save;
    const Attribute& speed = attribute("speed");
    // Writes the raw bits of the field. Speed is stored without an offset (its range is 0 to 127),
    // so the number given here is also the number the table shows.
    const auto set_speed
        = [&](PlayerNumber n, unsigned value) { save.field_bits(n, speed.position, speed.width, value); };
    save.player_name(0, u"张三").player_name(1, u"李四").player_name(2, u"王五").player_name(3, u"张伟");
    save.player_name(CUSTOM, u"赵六");
    // Ordered as text from the highest, these speeds would read 95, 90, 9, 80, 100; as numbers
    // they read 100, 95, 90, 80, 9. The two orders differ in their very first row, so a text sort
    // cannot pass.
    set_speed(0, 95);
    set_speed(1, 9);
    set_speed(2, 100);
    set_speed(3, 80);
    set_speed(CUSTOM, 90);
    const Attribute& style = attribute("free_kick_style");
    save.field_bits(0, style.position, style.width, 6);
    // Player 0 is in both a club and the national squad, 1 and 3 are in a club alone, 2 is in the
    // squad alone and CUSTOM is in neither. The team filters and the empty club cell of player 2
    // rest on this spread.
    save.club_roster(RED_CLUB, {0, 1});
    save.club_roster(BLUE_CLUB, {3});
    // Names count clubs from 0 while rosters take the team index, so name 1 belongs to BLUE_CLUB.
    // The roster refresh test relies on that when it expects 蓝队.
    save.club_name(0, "红队");
    save.club_name(1, "蓝队");
    save.national_squad(HOME_NATION, {0, 2});
    return save;
}

NationalTeamNames national_names()
{
    NationalTeamNames names;
    // Every nation gets the same placeholder first, so the one real name set below stands out.
    names.fill(to_display(QStringLiteral("其他")));
    names[HOME_NATION] = to_display(QStringLiteral("中国"));
    return names;
}

// Walks the proxy's rows from top to bottom and maps each back to its source row, so the result is
// in the order shown and holds just the rows that pass the filters.
std::vector<PlayerNumber> shown_players(const PlayerGridPage& page, const PlayerTableModel& model)
{
    std::vector<PlayerNumber> players;
    for (int row = 0; row < page.proxy()->rowCount(); ++row) {
        players.push_back(model.player_at(page.proxy()->source_row(row)));
    }
    return players;
}

} // namespace

Q_DECLARE_METATYPE(std::vector<zud4::PlayerNumber>)

class TestPlayerGrid : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after each test function, and again for each data row,
    // so every row starts from a fresh image, model and page.
    void init();
    void cleanup();

    // A slot ending in _data fills the table for the slot of the same name without the suffix. Its
    // column names and types must match what that test fetches with QFETCH.
    void sortsNumbersAsNumbers_data();
    void sortsNumbersAsNumbers();
    void filters_data();
    void filters();
    void editWritesOnlyThatField_data();
    void editWritesOnlyThatField();
    void choiceColumnsEditInADropDown_data();
    void choiceColumnsEditInADropDown();
    void refusedEditStoresNothing_data();
    void refusedEditStoresNothing();
    void refreshAfterChangesMadeElsewhere_data();
    void refreshAfterChangesMadeElsewhere();
    void goodPasteIsOneChangeSet();
    void badPasteNamesTheCellAndStoresNothing_data();
    void badPasteNamesTheCellAndStoresNothing();
    void copiesSelectionAsTabSeparatedText();
    void tabSeparatedText_data();
    void tabSeparatedText();
    void doubleClickActivatesPlayer();
    void radarShowsTheCurrentOrComparedPlayersInPlace();
    void numberAndNameStayInViewSideways();
    void skillGroupsCoverTheTechnicalSkills();

private:
    // The proxy index of the player's cell in the column.
    [[nodiscard]] QModelIndex cell(PlayerNumber n, int column) const;
    void select(std::initializer_list<QModelIndex> cells);

    // Owns the image the model edits in place. It has to outlive the model, which in turn has to
    // outlive the page.
    std::unique_ptr<FixtureSave> save_;
    // A copy of the image taken before anything is edited, which the tests compare with to prove
    // that an edit touched nothing else or that nothing was stored.
    SaveImage before_;
    FakeDialogs dialogs_;
    std::unique_ptr<PlayerTableModel> model_;
    std::unique_ptr<PlayerGridPage> page_;
    std::vector<Committed> committed_;
};

void TestPlayerGrid::init()
{
    save_ = std::make_unique<FixtureSave>(fixture());
    before_ = save_->image();
    // One test object serves all rows, so messages and commits left by the preceding row have to
    // be dropped here, or the checks on counts would see them.
    dialogs_ = FakeDialogs{};
    committed_.clear();
    model_ = std::make_unique<PlayerTableModel>(save_->image(), national_names());
    // Records each commit in order of arrival. The tests read the size as the number of undoable
    // steps and front or back as the first or the latest one.
    connect(model_.get(), &PlayerTableModel::committed, this, [this](const ChangeSet& set, const QString& text) {
        committed_.push_back({set, text});
    });
    page_ = std::make_unique<PlayerGridPage>(*model_, dialogs_);
    page_->resize(1200, 600);
    page_->show();
    // Geometry, focus and mouse events need a window that is really shown, so the tests wait for
    // its exposure; the check fails if that times out.
    QVERIFY(QTest::qWaitForWindowExposed(page_.get()));
}

void TestPlayerGrid::cleanup()
{
    // Tears down in the reverse order of init: the page uses the model and the model uses the
    // image, so neither may lose what it refers to while it still lives.
    page_.reset();
    model_.reset();
    save_.reset();
}

QModelIndex TestPlayerGrid::cell(PlayerNumber n, int column) const
{
    // The player must have a row in the model, since the result is dereferenced without a check.
    const auto row = model_->row_of(n);
    // The index fits the sorting and filter in force now, so ask for it again after changing
    // either. A player whose row is filtered out gives an invalid index.
    return page_->proxy()->mapFromSource(model_->index(*row, column));
}

void TestPlayerGrid::select(std::initializer_list<QModelIndex> cells)
{
    QItemSelectionModel* selection = page_->view()->selectionModel();
    // Clears the selected cells but leaves the current index alone. The cells below are then added
    // one by one, so they need not form a rectangle.
    selection->clearSelection();
    for (const QModelIndex& index : cells) {
        QVERIFY(index.isValid());
        selection->select(index, QItemSelectionModel::Select);
    }
}

void TestPlayerGrid::sortsNumbersAsNumbers_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<std::vector<PlayerNumber>>("first");

    // Speeds 100, 95, 90, 80 and 9 belong to players 2, 0, CUSTOM, 3 and 1.
    QTest::newRow("speed, highest first")
        << column_of("speed") << Qt::DescendingOrder << std::vector<PlayerNumber>{2, 0, CUSTOM, 3, 1};
    // Custom players come ahead of player 0 in ascending order, although they stand apart from the
    // regular numbers.
    QTest::newRow("number, custom players first") << int(PlayerTableModel::NumberColumn) << Qt::AscendingOrder
                                                  << std::vector<PlayerNumber>{CUSTOM, CUSTOM + 1, CUSTOM + 2};
    QTest::newRow("number, highest first")
        << int(PlayerTableModel::NumberColumn) << Qt::DescendingOrder
        << std::vector<PlayerNumber>{REGULAR_PLAYER_COUNT - 1, REGULAR_PLAYER_COUNT - 2};
    // The order follows the character codes: 赵 (8D75), 王 (738B), 李 (674E), 张 (5F20), and within 张
    // the second character 伟 (4F1F) ahead of 三 (4E09). Sorting by pronunciation would put 张
    // second. Blank names come after all of these.
    QTest::newRow("name, by character") << int(PlayerTableModel::NameColumn) << Qt::DescendingOrder
                                        << std::vector<PlayerNumber>{CUSTOM, 2, 1, 3, 0};
}

void TestPlayerGrid::sortsNumbersAsNumbers()
{
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    QFETCH(std::vector<PlayerNumber>, first);

    page_->view()->sortByColumn(column, order);
    const std::vector<PlayerNumber> shown = shown_players(*page_, *model_);
    // Guards the line below, which would otherwise read past the end of a table shorter than the
    // expected list.
    QVERIFY(shown.size() >= first.size());
    // Compares just the leading rows, because the blank records that fill the rest of the table
    // are of no interest here.
    QCOMPARE(std::vector<PlayerNumber>(shown.begin(), shown.begin() + std::ssize(first)), first);
}

// One filter setup for the page. The parts combine with "and": a row has to pass the text, the
// team, each condition and the predicate.
struct FilterCase
{
    QString text;
    // The data value of the box's entry for all teams; real teams count from 0, so it cannot clash
    // with one.
    CatalogueIndex team = -1;
    std::vector<ColumnCondition> conditions;
    // Stands for a predicate set from outside the page, which has no widget of its own to operate.
    bool even_numbers_only = false;
};
Q_DECLARE_METATYPE(FilterCase)

void TestPlayerGrid::filters_data()
{
    QTest::addColumn<FilterCase>("filter");
    QTest::addColumn<std::set<PlayerNumber>>("expected");

    const int speed = column_of("speed");
    using enum Comparison;
    QTest::newRow("part of a name") << FilterCase{QStringLiteral("张"), -1, {}, false} << std::set<PlayerNumber>{0, 3};
    // Digits match the whole player number: 2 finds player 2 but not 12 or 20.
    QTest::newRow("a number") << FilterCase{QStringLiteral("2"), -1, {}, false} << std::set<PlayerNumber>{2};
    // The first custom player is found by typing the negative number.
    QTest::newRow("a custom number") << FilterCase{QStringLiteral("-185"), -1, {}, false}
                                     << std::set<PlayerNumber>{CUSTOM};
    QTest::newRow("club") << FilterCase{{}, RED_CLUB, {}, false} << std::set<PlayerNumber>{0, 1};
    QTest::newRow("national team") << FilterCase{{}, HOME_NATION, {}, false} << std::set<PlayerNumber>{0, 2};
    // The bound itself counts: 90 (CUSTOM) stays along with 95 and 100, while 9, 80 and the blank
    // records drop out.
    QTest::newRow("speed >= 90") << FilterCase{{}, -1, {{speed, GreaterOrEqual, 90}}, false}
                                 << std::set<PlayerNumber>{0, 2, CUSTOM};
    // Two conditions on the same column both apply, which makes a range; 100 fails the second one,
    // so player 2 leaves.
    QTest::newRow("90 <= speed < 100") << FilterCase{{}, -1, {{speed, GreaterOrEqual, 90}, {speed, Less, 100}}, false}
                                       << std::set<PlayerNumber>{0, CUSTOM};
    // The text alone finds players 0 and 3, the club alone 0 and 1; player 0 is in both.
    QTest::newRow("name and club") << FilterCase{QStringLiteral("张"), RED_CLUB, {}, false}
                                   << std::set<PlayerNumber>{0};
    // The speed condition lets 0, 2, 3 and CUSTOM through, and the predicate then drops the odd
    // numbers, CUSTOM among them.
    QTest::newRow("predicate and speed") << FilterCase{{}, -1, {{speed, Greater, 50}}, true}
                                         << std::set<PlayerNumber>{0, 2};
}

void TestPlayerGrid::filters()
{
    QFETCH(FilterCase, filter);
    QFETCH(std::set<PlayerNumber>, expected);

    // The tests find the page's widgets by object name, so renaming one there breaks the lookup
    // here.
    page_->findChild<QLineEdit*>(QStringLiteral("gridFindEdit"))->setText(filter.text);
    auto* teams = page_->findChild<QComboBox*>(QStringLiteral("gridTeamBox"));
    teams->setCurrentIndex(teams->findData(filter.team));
    // findData gives -1 for a team missing from the box, which would leave the box with no entry
    // and the filter untested. This is a position, unlike the -1 that is stored as data for all
    // teams.
    QVERIFY(teams->currentIndex() >= 0);
    auto* column = page_->findChild<QComboBox*>(QStringLiteral("gridConditionColumn"));
    auto* comparison = page_->findChild<QComboBox*>(QStringLiteral("gridConditionComparison"));
    auto* value = page_->findChild<QSpinBox*>(QStringLiteral("gridConditionValue"));
    // Adds the conditions as a user would: fill the three inputs, then press the button, once per
    // condition. The proxy must then hold them in the order they were added.
    for (const ColumnCondition& condition : filter.conditions) {
        column->setCurrentIndex(column->findData(condition.column));
        comparison->setCurrentIndex(comparison->findData(static_cast<int>(condition.comparison)));
        value->setValue(condition.value);
        QTest::mouseClick(page_->findChild<QPushButton*>(QStringLiteral("gridAddCondition")), Qt::LeftButton);
    }
    QCOMPARE(page_->proxy()->conditions(), filter.conditions);
    if (filter.even_numbers_only) {
        page_->set_external_filter([](PlayerNumber n) { return n % 2 == 0; });
    }

    const std::vector<PlayerNumber> shown = shown_players(*page_, *model_);
    QCOMPARE(std::set<PlayerNumber>(shown.begin(), shown.end()), expected);
    // The set above hides repeats, so the plain count is compared too: a player listed twice would
    // pass the first check and fail here.
    QCOMPARE(shown.size(), expected.size());

    // Clearing the conditions and the predicate gives back every row the text and team allow.
    QTest::mouseClick(page_->findChild<QPushButton*>(QStringLiteral("gridClearConditions")), Qt::LeftButton);
    // An empty function removes the predicate rather than rejecting all rows.
    page_->set_external_filter({});
    page_->findChild<QLineEdit*>(QStringLiteral("gridFindEdit"))->clear();
    teams->setCurrentIndex(teams->findData(-1));
    QCOMPARE(page_->proxy()->rowCount(), model_->rowCount());
}

void TestPlayerGrid::editWritesOnlyThatField_data()
{
    QTest::addColumn<PlayerNumber>("player");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("stored"); // the value given to store_value; names: unused

    const int edit = Qt::EditRole;
    // An editor may hand over a number or a text; this row sends a number, while the rows that
    // follow send text for numeric fields and choices.
    QTest::newRow("speed") << 0 << column_of("speed") << edit << QVariant(88) << QStringLiteral("speed")
                           << QStringLiteral("88") << 88;
    // The value passes through as shown, 46 in and 46 out; the offset of the stored bits is the
    // concern of store_value.
    QTest::newRow("age, a biased field") << 0 << column_of("age") << edit << QVariant(QStringLiteral("46"))
                                         << QStringLiteral("age") << QStringLiteral("46") << 46;
    // Items count from 0, so C is item 2. Player 1 is used because player 0's style is meant to
    // stay odd through the other edits.
    QTest::newRow("choice by item text") << 1 << column_of("free_kick_style") << edit << QVariant(QStringLiteral("C"))
                                         << QStringLiteral("free_kick_style") << QStringLiteral("C") << 2;
    // Digits are taken as the item's index when the column is a choice, and the cell then shows
    // the item's text.
    QTest::newRow("choice by index") << 0 << column_of("sleeves") << edit << QVariant(QStringLiteral("2"))
                                     << QStringLiteral("sleeves") << QStringLiteral("总是长袖") << 2;
    // A copy taken in the other language pastes back: the window shows Chinese here.
    QTest::newRow("choice by Chinese item") << 0 << column_of("wristband") << edit << QVariant(QStringLiteral("右手"))
                                            << QStringLiteral("wristband") << QStringLiteral("右手") << 2;
    QTest::newRow("choice by English item")
        << 0 << column_of("wristband") << edit << QVariant(QStringLiteral("Right hand")) << QStringLiteral("wristband")
        << QStringLiteral("右手") << 2;
    // Flags are edited through the check state role, not the edit role; checked stores 1 and the
    // cell text reads 1.
    QTest::newRow("flag by check box") << CUSTOM << column_of("penalty_expert") << int(Qt::CheckStateRole)
                                       << QVariant::fromValue(Qt::Checked) << QStringLiteral("penalty_expert")
                                       << QStringLiteral("1") << 1;
    QTest::newRow("name") << 3 << int(PlayerTableModel::NameColumn) << edit << QVariant(QStringLiteral("张小伟"))
                          << QStringLiteral("name") << QStringLiteral("张小伟") << 0;
    QTest::newRow("shirt name") << 2 << int(PlayerTableModel::ShirtNameColumn) << edit
                                << QVariant(QStringLiteral("WANG")) << QStringLiteral("shirt_name")
                                << QStringLiteral("WANG") << 0;
}

void TestPlayerGrid::editWritesOnlyThatField()
{
    QFETCH(PlayerNumber, player);
    QFETCH(int, column);
    QFETCH(int, role);
    QFETCH(QVariant, value);
    QFETCH(QString, field);
    QFETCH(QString, shown);
    QFETCH(int, stored);

    // Goes through the proxy, as an edit in the view does, so the mapping back to the right source
    // row is tested as well.
    QVERIFY(page_->proxy()->setData(cell(player, column), value, role));

    QCOMPARE(committed_.size(), std::size_t{1});
    const ChangeSet& set = committed_.front().set;
    // Exactly one field in the set means that an undo reverts this edit and nothing else.
    QCOMPARE(set.fields().size(), std::size_t{1});
    QCOMPARE(set.fields().front().entity, (EntityRef{EntityKind::Player, player}));
    QCOMPARE(from_utf8(field_key(set.fields().front())), field);
    QCOMPARE(model_->cell_text(*model_->row_of(player), column), shown);

    // Byte for byte: nothing outside the player's record; inside it, the edited field alone.
    const std::size_t offset = *record_offset(player);
    std::size_t changed_elsewhere = 0;
    for (std::size_t i = 0; i < SAVE_SIZE; ++i) {
        const bool in_record = i >= offset && i < offset + RECORD_SIZE;
        // Counts the differing bytes instead of stopping at the first, so a failure reports how
        // many bytes outside the record changed.
        changed_elsewhere += !in_record && save_->image().byte(i) != before_.byte(i) ? 1 : 0;
    }
    QCOMPARE(changed_elsewhere, std::size_t{0});
    const PlayerRecord was = read_record(before_, player);
    const PlayerRecord now = read_record(save_->image(), player);
    // Compares one byte range of the record before and after the edit; offset plus size must stay
    // within the record.
    const auto same_part = [&](std::size_t from, std::size_t size) {
        return std::equal(was.begin() + std::ptrdiff_t(from),
                          was.begin() + std::ptrdiff_t(from + size),
                          now.begin() + std::ptrdiff_t(from));
    };
    // For an attribute, the expected record is built from the old one with just this value stored,
    // and the whole records must match. Player 0's style of 6 therefore has to survive an edit of
    // his speed. The two name fields are not in the attribute catalogue and take the other branch.
    if (const Attribute* edited = find_attribute(field.toStdString())) {
        PlayerRecord expected = was;
        WorkBuffer work = work_from_record(expected);
        store_value(*edited, stored, work);
        record_from_work(work, expected);
        QCOMPARE(now, expected);
    } else {
        QVERIFY(same_part(ATTRIBUTE_BLOCK_OFFSET, ATTRIBUTE_BLOCK_SIZE));
        // Each name edit must leave the other name field alone: a new name keeps the shirt name
        // and the reverse.
        QVERIFY(field == QStringLiteral("name") ? same_part(SHIRT_NAME_OFFSET, SHIRT_NAME_SIZE)
                                                : same_part(NAME_FIELD_OFFSET, NAME_FIELD_SIZE));
    }

    // Undoing the set gives back the image as it was, which the table shows again after a refresh.
    set.revert(save_->image());
    QVERIFY(save_->image() == before_);
    model_->refresh();
    QCOMPARE(model_->values_at(*model_->row_of(player)), read_player(before_, player).values);
    QCOMPARE(model_->name_at(*model_->row_of(player)), to_qt(read_player(before_, player).name));
}

void TestPlayerGrid::choiceColumnsEditInADropDown_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("shown"); // the item the drop-down box starts on
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("text");

    // Items 0 and 1 read alike; the index chosen is what is stored.
    QTest::newRow("second of two alike") << QStringLiteral("pupil_colour") << 0 << 1 << QStringLiteral("黑色");
    // Player 0's style is 6 while the items A to F are 0 to 5, so the box opens with nothing
    // chosen (-1). Choosing index 5 stores F.
    QTest::newRow("from a value without an item")
        << QStringLiteral("free_kick_style") << -1 << 5 << QStringLiteral("F");
}

void TestPlayerGrid::choiceColumnsEditInADropDown()
{
    QFETCH(QString, key);
    QFETCH(int, shown);
    QFETCH(int, chosen);
    QFETCH(QString, text);

    const int column = column_of(key.toStdString());
    page_->view()->edit(cell(0, column));
    // The editor is looked up after edit() has opened it; the null check also covers a column that
    // opens some other kind of editor.
    auto* box = page_->view()->findChild<QComboBox*>(QStringLiteral("gridChoiceEditor"));
    QVERIFY(box != nullptr);
    QCOMPARE(box->currentIndex(), shown);
    box->setCurrentIndex(chosen);
    // The view commits a closed editor's data from its event queue.
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_COMPARE(committed_.size(), std::size_t{1});
    // Checks the stored index, since the text cannot tell the two alike items apart: a pupil
    // colour left at 0 would show the same 黑色 as the chosen 1.
    QCOMPARE(read_player(save_->image(), 0).values[catalogue_position(attribute(key.toStdString()))], chosen);
    QCOMPARE(model_->cell_text(*model_->row_of(0), column), text);
}

void TestPlayerGrid::refusedEditStoresNothing_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");

    // One past the top of the range, the smallest number that has to be refused.
    QTest::newRow("above the storable range")
        << column_of("speed") << QStringLiteral("128") << QStringLiteral("128 超出可存储的范围 0~127");
    // For a biased field the range starts at its offset: 148 is the lowest height that can be
    // stored, so 147 is one too low.
    QTest::newRow("below a biased field")
        << column_of("height") << QStringLiteral("147") << QStringLiteral("147 超出可存储的范围 148~211");
    QTest::newRow("not a number") << column_of("speed") << QStringLiteral("快") << QStringLiteral("“快”不是整数");
    QTest::newRow("no such item") << column_of("free_kick_style") << QStringLiteral("G")
                                  << QStringLiteral("“G”不是此列的选项");
    // Index 6 is refused although player 0 already holds that very value: a value without an item
    // may stay but cannot be entered.
    QTest::newRow("item index too high") << column_of("free_kick_style") << QStringLiteral("6")
                                         << QStringLiteral("6 不是此列的选项序号（0~5）");
    QTest::newRow("flag other than 0 or 1")
        << column_of("penalty_expert") << QStringLiteral("2") << QStringLiteral("2 不是 0 或 1");
    // The last two rows cover columns that are not edited in the table, where even a plausible
    // text is turned down.
    QTest::newRow("number column") << int(PlayerTableModel::NumberColumn) << QStringLiteral("7")
                                   << QStringLiteral("此列不能修改");
    QTest::newRow("club column") << int(PlayerTableModel::ClubColumn) << QStringLiteral("蓝队")
                                 << QStringLiteral("此列不能修改");
}

void TestPlayerGrid::refusedEditStoresNothing()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, reason);

    // Edits the model directly. The message still arrives in dialogs_, which was handed to the
    // page alone, so this also tests that the page passes on the model's refusals.
    QVERIFY(!model_->setData(model_->index(*model_->row_of(0), column), text, Qt::EditRole));

    QVERIFY(committed_.empty());
    QVERIFY(save_->image() == before_);
    QCOMPARE(dialogs_.messages.size(), std::size_t{1});
    QCOMPARE(dialogs_.messages.front().kind, MessageKind::Error);
    QVERIFY2(dialogs_.messages.front().text.contains(reason), qPrintable(dialogs_.messages.front().text));
    // The column's caption has to be in the message too, so the user can tell which cell was
    // refused.
    QVERIFY(dialogs_.messages.front().text.contains(PlayerTableModel::column_caption(column)));
}

void TestPlayerGrid::refreshAfterChangesMadeElsewhere_data()
{
    QTest::addColumn<bool>("roster");
    QTest::addColumn<PlayerNumber>("player");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::newRow("player page edit") << false << 1 << column_of("speed") << QStringLiteral("9")
                                      << QStringLiteral("33");
    // Player 2 starts without a club, so the cell goes from empty to the club's name. No field of
    // the player's record is meant to change, just a roster that refers to him.
    QTest::newRow("roster edit") << true << 2 << int(PlayerTableModel::ClubColumn) << QString()
                                 << QStringLiteral("蓝队");
}

void TestPlayerGrid::refreshAfterChangesMadeElsewhere()
{
    QFETCH(bool, roster);
    QFETCH(PlayerNumber, player);
    QFETCH(int, column);
    QFETCH(QString, before);
    QFETCH(QString, after);

    const int row = *model_->row_of(player);
    QCOMPARE(model_->cell_text(row, column), before);
    // Writes to the same image behind the model's back, as another page would. The model keeps its
    // old text until it is told which change set to look at.
    Edit edit(save_->image());
    if (roster) {
        // Place 0 of the blue club holds player 3, so the new player goes to place 1.
        set_player_number_at(edit, BLUE_CLUB, 1, player);
    } else {
        PlayerUpdate update;
        update.set(attribute("speed"), 33);
        write_player(edit, player, update);
    }
    const ChangeSet set = edit.finish();
    model_->refresh_after(set);
    QCOMPARE(model_->cell_text(row, column), after);
    // Undo, as the host does it.
    set.revert(save_->image());
    // The same set is passed after the undo, yet the old text has to come back. So refresh_after
    // must read the image again and cannot take the set's new values as the present ones.
    model_->refresh_after(set);
    QCOMPARE(model_->cell_text(row, column), before);
}

void TestPlayerGrid::goodPasteIsOneChangeSet()
{
    const int speed = column_of("speed");
    const int stamina = column_of("stamina");
    // The pastes below put two values side by side, starting at speed, and count on the second
    // landing in stamina.
    QCOMPARE(stamina, speed + 1);
    page_->view()->sortByColumn(PlayerTableModel::NumberColumn, Qt::AscendingOrder);
    // Leaves players 0 and 3. A paste goes down the rows as shown, so the line after player 0's
    // must reach player 3, not player 1.
    page_->findChild<QLineEdit*>(QStringLiteral("gridFindEdit"))->setText(QStringLiteral("张"));

    // Rows 0 and 3 stand next to each other in the filtered table; the header line is left out.
    select({cell(0, speed)});
    QVERIFY(page_->paste_text(QStringLiteral("速度\t体力\r\n70\t71\r\n72\t73\r\n")));

    QCOMPARE(committed_.size(), std::size_t{1});
    // Collecting the changes in a set makes the comparison independent of the order in which the
    // paste wrote them.
    std::set<std::pair<int, std::string>> fields;
    for (const FieldChange& change : committed_.front().set.fields()) {
        fields.insert({change.entity.index, field_key(change) + "=" + side_value(change, true)});
    }
    QCOMPARE(fields,
             (std::set<std::pair<int, std::string>>{
                 {0, "speed=70"}, {0, "stamina=71"}, {3, "speed=72"}, {3, "stamina=73"}}));
    // The count covers the four values and leaves out the two header cells.
    QCOMPARE(committed_.front().text, QStringLiteral("粘贴 4 个单元格"));
    QCOMPARE(model_->cell_text(*model_->row_of(3), stamina), QStringLiteral("73"));

    // One value fills every selected cell; cells that already hold it are left alone.
    select({cell(0, speed), cell(3, speed), cell(3, stamina)});
    QVERIFY(page_->paste_text(QStringLiteral("73\n")));
    QCOMPARE(committed_.size(), std::size_t{2});
    // Three cells are selected, but player 3's stamina is already 73 from the paste above; the
    // speeds 70 and 72 change, which makes two fields.
    QCOMPARE(committed_.back().set.fields().size(), std::size_t{2});
    QCOMPARE(read_player(save_->image(), 0).values[catalogue_position(attribute("speed"))], 73);
    QCOMPARE(read_player(save_->image(), 3).values[catalogue_position(attribute("speed"))], 73);

    // A blank cell keeps its value.
    select({cell(0, speed)});
    // Two cells, the first of them empty: speed stays at 73 and the 44 goes to stamina, so a
    // single field changes.
    QVERIFY(page_->paste_text(QStringLiteral("\t44\n")));
    QCOMPARE(committed_.size(), std::size_t{3});
    QCOMPARE(committed_.back().set.fields().size(), std::size_t{1});
    QCOMPARE(model_->cell_text(*model_->row_of(0), speed), QStringLiteral("73"));
    QCOMPARE(model_->cell_text(*model_->row_of(0), stamina), QStringLiteral("44"));

    // Under a header each cell goes to the column it names, wherever the paste starts.
    select({cell(3, PlayerTableModel::NameColumn)});
    // The header names stamina before speed and the selection starts at the name column. Placing
    // by position would overwrite the name, which is checked below.
    QVERIFY(page_->paste_text(QStringLiteral("体力\t速度\n61\t60\n")));
    QCOMPARE(committed_.size(), std::size_t{4});
    QCOMPARE(model_->cell_text(*model_->row_of(3), stamina), QStringLiteral("61"));
    QCOMPARE(model_->cell_text(*model_->row_of(3), speed), QStringLiteral("60"));
    QCOMPARE(model_->name_at(*model_->row_of(3)), QStringLiteral("张伟"));
    QVERIFY(dialogs_.messages.empty());
}

void TestPlayerGrid::badPasteNamesTheCellAndStoresNothing_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("detail");

    const int speed = column_of("speed");
    QTest::newRow("value out of range on the second line")
        << speed << QStringLiteral("70\t71\n72\t999\n")
        << QStringLiteral("第 2 行（球员 3 张伟）“体力”列：999 超出可存储的范围 0~127");
    QTest::newRow("bad number after a header")
        << speed << QStringLiteral("速度\n七十\n") << QStringLiteral("第 2 行（球员 0 张三）“速度”列：“七十”不是整数");
    // With a header, a cell's column comes from its caption; the second cell has none, so it has
    // no place to go.
    QTest::newRow("cell beyond the header")
        << speed << QStringLiteral("速度\n1\t2\n") << QStringLiteral("第 2 行第 2 列没有表头。");
    // The pasted number and name equal what the table holds, so they pass even though the number
    // column cannot be edited. The blank third cell is skipped, and the club is refused because it
    // differs from the present one.
    QTest::newRow("changed club") << int(PlayerTableModel::NumberColumn) << QStringLiteral("0\t张三\t\t蓝队\n")
                                  << QStringLiteral("第 1 行（球员 0 张三）“俱乐部”列：此列不能修改");
    // The filter leaves two rows, so the third line has nowhere to land.
    QTest::newRow("past the last row") << speed << QStringLiteral("1\n2\n3\n")
                                       << QStringLiteral("第 3 行超出了表格的最后一行。");
    const int last = PlayerTableModel::FirstAttributeColumn + ATTRIBUTE_COUNT - 1;
    // Starts in the very last attribute column, so the first value fits and the second falls off
    // the edge.
    QTest::newRow("past the last column")
        << last << QStringLiteral("1\t1\n") << QStringLiteral("第 1 行第 2 列超出了表格的最后一列。");
}

void TestPlayerGrid::badPasteNamesTheCellAndStoresNothing()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, detail);

    page_->view()->sortByColumn(PlayerTableModel::NumberColumn, Qt::AscendingOrder);
    page_->findChild<QLineEdit*>(QStringLiteral("gridFindEdit"))->setText(QStringLiteral("张"));
    // Player 0 is the first of the two filtered rows, which the expected line and player numbers
    // rely on.
    select({cell(0, column)});
    QVERIFY(!page_->paste_text(text));

    QVERIFY(committed_.empty());
    QVERIFY(save_->image() == before_);
    // One message for the whole paste, however many cells it holds.
    QCOMPARE(dialogs_.messages.size(), std::size_t{1});
    QCOMPARE(dialogs_.messages.front().kind, MessageKind::Error);
    QCOMPARE(dialogs_.messages.front().detail, detail);
}

void TestPlayerGrid::copiesSelectionAsTabSeparatedText()
{
    const int speed = column_of("speed");
    const int style = column_of("free_kick_style");
    const int flag = column_of("penalty_expert");
    page_->view()->sortByColumn(speed, Qt::DescendingOrder);
    // Rows in the order shown (speed 100, then 95), columns in table order; unselected cells of the
    // rectangle stay empty; a choice copies as its item text (none for a value without an item).
    select({cell(0, PlayerTableModel::NameColumn),
            cell(0, speed),
            cell(0, style),
            cell(2, PlayerTableModel::NameColumn),
            cell(2, flag),
            cell(2, PlayerTableModel::NationalTeamColumn)});
    // A column appears in the text if at least one of its cells is selected, here five of them;
    // columns in between without a selected cell are left out. Player 0's style is selected but
    // has no item, so it is as empty as the cells that are not selected.
    QCOMPARE(page_->selection_text(false), QStringLiteral("王五\t中国\t\t\t0\n张三\t\t95\t\t\n"));
    QCOMPARE(page_->selection_text(true),
             QStringLiteral("姓名\t国家队\t速度\t任意球风格\t点球专家\n王五\t中国\t\t\t0\n张三\t\t95\t\t\n"));

    // Through the clipboard, what was copied pastes back as no change at all.
    const auto trigger = [this](const char* name) {
        // Finds the view's actions by object name, and checks that they are enabled first, since
        // triggering a disabled action does nothing and would look like a paste without changes.
        auto* action = page_->view()->findChild<QAction*>(QString::fromLatin1(name));
        QVERIFY2(action != nullptr && action->isEnabled(), name);
        action->trigger();
    };
    trigger("gridCopyWithHeader");
    QCOMPARE(QApplication::clipboard()->text(), page_->selection_text(true));
    // Start at the row of the first copied line, so that both lines fall back on the players they
    // came from. The header sees to the columns.
    select({cell(2, PlayerTableModel::NameColumn)});
    trigger("gridPaste");
    // The national team column cannot be edited, but its pasted text matches the cell and is let
    // through. Blank cells keep their value, player 0's style included. With nothing changed, no
    // commit is reported.
    QVERIFY(committed_.empty());
    QVERIFY(dialogs_.messages.empty());
    QVERIFY(save_->image() == before_);

    // A speed copied from one player pastes onto another.
    select({cell(1, speed)});
    trigger("gridCopy");
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("9\n"));
    // Player 3 had 80, so the 9 is a real change and gives exactly one commit.
    select({cell(3, speed)});
    trigger("gridPaste");
    QCOMPARE(committed_.size(), std::size_t{1});
    QCOMPARE(model_->cell_text(*model_->row_of(3), speed), QStringLiteral("9"));
}

void TestPlayerGrid::tabSeparatedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QStringList>>("lines");
    QTest::addColumn<bool>("canonical"); // to_tab_separated(lines) gives the text back

    // No text means no lines, not one line with an empty cell.
    QTest::newRow("empty") << QString() << QList<QStringList>{} << true;
    QTest::newRow("one cell") << QStringLiteral("7\n") << QList<QStringList>{{QStringLiteral("7")}} << true;
    // The last line counts without a line end. Writing puts one there, so the text does not come
    // back as it was.
    QTest::newRow("no final line end") << QStringLiteral("a\tb") << QList<QStringList>{{u"a"_qs, u"b"_qs}} << false;
    QTest::newRow("CRLF") << QStringLiteral("a\tb\r\nc\td\r\n")
                          << QList<QStringList>{{u"a"_qs, u"b"_qs}, {u"c"_qs, u"d"_qs}} << false;
    // A tab separates cells even with nothing around it: the first line holds two empty cells, the
    // second an empty one and x.
    QTest::newRow("empty cells") << QStringLiteral("\t\n\tx\n")
                                 << QList<QStringList>{{QString(), QString()}, {QString(), u"x"_qs}} << true;
    // Within quotes, tabs and line breaks belong to the cell, and a doubled quote stands for one
    // quote.
    QTest::newRow("quoted tab, line break and quote")
        << QStringLiteral("\"a\tb\"\t\"c\nd\"\t\"say \"\"hi\"\"\"\n")
        << QList<QStringList>{{u"a\tb"_qs, u"c\nd"_qs, u"say \"hi\""_qs}} << true;
    // A quote mark opens a quoted cell just at the cell's start; further in it is an ordinary
    // character, as in 5 inches.
    QTest::newRow("quote inside an unquoted cell")
        << QStringLiteral("5\"\n") << QList<QStringList>{{u"5\""_qs}} << false;
    QTest::newRow("Chinese") << QStringLiteral("张三\t中国\n") << QList<QStringList>{{u"张三"_qs, u"中国"_qs}} << true;
}

void TestPlayerGrid::tabSeparatedText()
{
    QFETCH(QString, text);
    QFETCH(QList<QStringList>, lines);
    QFETCH(bool, canonical);

    QCOMPARE(parse_tab_separated(text), lines);
    // Writing and reading again must give the same cells for every row, even where the text itself
    // takes another form.
    QCOMPARE(parse_tab_separated(to_tab_separated(lines)), lines);
    if (canonical) {
        QCOMPARE(to_tab_separated(lines), text);
    }
}

void TestPlayerGrid::doubleClickActivatesPlayer()
{
    page_->view()->sortByColumn(column_of("speed"), Qt::DescendingOrder);
    QSignalSpy activated(page_.get(), &PlayerGridPage::player_activated);
    const QModelIndex index = cell(CUSTOM, column_of("speed"));
    // Speeds 100 and 95 stand above, so CUSTOM's 90 is the third row.
    QCOMPARE(index.row(), 2);
    const QPoint centre = page_->view()->visualRect(index).center();
    // The events go to the viewport because visualRect gives viewport coordinates. The single
    // click comes first, as with a real mouse, and must not activate the player by itself: one
    // signal is expected in all.
    QTest::mouseClick(page_->view()->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(page_->view()->viewport(), Qt::LeftButton, {}, centre);
    QCOMPARE(activated.size(), 1);
    QCOMPARE(activated.front().front().value<PlayerNumber>(), CUSTOM);
    // A double click opens the player; it starts no editor in the cell.
    QVERIFY(page_->view()->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty());
}

void TestPlayerGrid::radarShowsTheCurrentOrComparedPlayersInPlace()
{
    // The narrowest window the editor opens at.
    page_->resize(1024, 700);
    // Lets the new size reach the layout before the radar's place is recorded, as every later
    // check compares with it.
    QCoreApplication::processEvents();
    QTableView* view = page_->view();
    const QRect radar_place = page_->radar()->geometry();
    const int name = PlayerTableModel::NameColumn;
    // One, two, three and four players, then none: below the comparison, its two sizes, more than
    // it takes, and nothing to show.
    const std::vector<std::vector<PlayerNumber>> selections{{0}, {1, 0}, {2, 0, 1}, {2, 0, 1, 3}, {}};
    for (const std::vector<PlayerNumber>& players : selections) {
        QItemSelectionModel* selection = view->selectionModel();
        // Unlike clearSelection, this drops the current index as well, without which the last,
        // empty case would still show the player before it.
        selection->clear();
        for (const PlayerNumber n : players) {
            selection->select(cell(n, name), QItemSelectionModel::Select);
        }
        // The first player named is the current one, as the last click or arrow key left it.
        if (!players.empty()) {
            // The current cell is in another column than the name cells, so that player has two
            // selected cells. He must still count once.
            selection->setCurrentIndex(cell(players.front(), column_of("speed")), QItemSelectionModel::Select);
        }
        QCoreApplication::processEvents();
        QVERIFY(page_->radar()->isVisible());
        QCOMPARE(page_->radar()->geometry(), radar_place);
        // Two or three selected players are compared; otherwise the current player is shown.
        const bool compared = players.size() >= 2 && players.size() <= SkillRadar::MAX_PLAYERS;
        QStringList expected;
        // Outside a comparison the expected list is the first player, or empty if there is none;
        // with 2, 0, 1 and 3 selected that is player 2.
        for (const PlayerNumber n : compared
                 ? players
                 : std::vector<PlayerNumber>(players.begin(), players.begin() + (players.empty() ? 0 : 1))) {
            expected.append(model_->name_at(*model_->row_of(n)));
        }
        QStringList shown;
        for (const QAbstractSeries* series : page_->radar()->chart()->series()) {
            shown.append(series->name());
        }
        // Both lists are sorted because the order of the series is not under test.
        expected.sort();
        shown.sort();
        QCOMPARE(shown, expected);
    }
    // The table keeps most of the page: well over the five columns a squeezed table showed.
    QVERIFY(view->width() >= page_->width() * 6 / 10);
    // Counts the columns whose left edge lies before the viewport's right edge, so one that is cut
    // off there still counts.
    int shown_columns = 0;
    for (int column = 0; column < view->model()->columnCount(); ++column) {
        shown_columns += view->columnViewportPosition(column) < view->viewport()->width() ? 1 : 0;
    }
    QVERIFY2(shown_columns >= 10, qPrintable(QString::number(shown_columns)));

    // The radar follows an edit of the player it shows: the goalkeeping group is that one attribute.
    view->selectionModel()->setCurrentIndex(cell(1, name), QItemSelectionModel::ClearAndSelect);
    // The radar has one point per skill group, in the order of skill_groups(), so the group's
    // position is also the index of its point. The first series is the right one, since a single
    // player is selected.
    const auto goalkeeping_point = [&] {
        auto* line = qobject_cast<QLineSeries*>(page_->radar()->chart()->series().front());
        const auto group = std::ranges::find_if(
            skill_groups(), [](const SkillGroup& g) { return g.keys.size() == 1 && g.keys.front() == "goalkeeping"; });
        return line->at(static_cast<qsizetype>(group - skill_groups().begin())).y();
    };
    QCOMPARE(goalkeeping_point(), 0.0);
    QVERIFY(model_->setData(model_->index(*model_->row_of(1), column_of("goalkeeping")), 77, Qt::EditRole));
    // Read straight after the edit without running the event loop, so the radar has to follow
    // within the model's change notification.
    QCOMPARE(goalkeeping_point(), 77.0);
    // Reading the image again (after an undo) drops the current player; the pane stays where it is.
    model_->refresh();
    QVERIFY(page_->radar()->chart()->series().isEmpty());
    // An empty chart keeps its space; otherwise the table would jump in width whenever the current
    // player goes away.
    QCOMPARE(page_->radar()->geometry(), radar_place);
}

void TestPlayerGrid::numberAndNameStayInViewSideways()
{
    page_->resize(1024, 700);
    QCoreApplication::processEvents();
    // The page hands out a plain table view, so the cast also checks that it really is the kind
    // with fixed columns.
    auto* view = qobject_cast<FrozenColumnsView*>(page_->view());
    QVERIFY(view != nullptr);
    QTableView* fixed = view->frozen_part();
    const int number = PlayerTableModel::NumberColumn;
    const int name = PlayerTableModel::NameColumn;
    const int last = view->model()->columnCount() - 1;
    QVERIFY(fixed->isVisible());
    // The fixed part is exactly as wide as its two columns, so it covers no part of the third.
    QCOMPARE(fixed->width(), view->columnWidth(number) + view->columnWidth(name));
    QCOMPARE(view->frozen_width(), fixed->width());

    // Sideways to the last column and down to the last row: the fixed part shows the same rows.
    const int last_row = page_->proxy()->rowCount() - 1;
    view->scrollTo(page_->proxy()->index(last_row, last));
    // Without real scrolling in both directions the comparison below would hold trivially, with 0
    // equal to 0.
    QVERIFY(view->horizontalScrollBar()->value() > 0);
    QVERIFY(view->verticalScrollBar()->value() > 0);
    QCOMPARE(fixed->verticalScrollBar()->value(), view->verticalScrollBar()->value());
    const QModelIndex last_name = page_->proxy()->index(last_row, name);
    const QRect name_rect = fixed->visualRect(last_name);
    QVERIFY(fixed->viewport()->rect().contains(name_rect.center()));
    // Looks up the cell from its place on screen, in both parts, to show that they agree on the
    // rows and not just on the scroll value.
    QCOMPARE(fixed->indexAt(name_rect.center()), last_name);
    QCOMPARE(view->indexAt(view->visualRect(page_->proxy()->index(last_row, last)).center()).row(), last_row);

    // A cell reached with the arrow keys comes out from under the fixed columns.
    view->setFocus();
    // Starts one column to the right of the shirt name, so that the Left key has to bring the
    // shirt name into view.
    view->selectionModel()->setCurrentIndex(cell(0, PlayerTableModel::ShirtNameColumn + 1),
                                            QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(view, Qt::Key_Left);
    QCOMPARE(view->currentIndex().column(), int(PlayerTableModel::ShirtNameColumn));
    // An ordinary table would count a column hidden beneath the fixed part as visible; the left
    // edge that matters here is the end of that part.
    QVERIFY(view->visualRect(view->currentIndex()).left() >= view->frozen_width());
    QVERIFY(view->visualRect(cell(0, 20)).left() >= 0);
    // The same rule for a direct scroll: the column has to end up between the fixed part and the
    // right edge.
    view->scrollTo(cell(0, 40));
    QVERIFY(view->visualRect(cell(0, 40)).left() >= view->frozen_width());
    QVERIFY(view->visualRect(cell(0, 40)).right() <= view->viewport()->width());

    // A click on the fixed part chooses the cell in the table; typing there edits it in the fixed part.
    const QModelIndex li_si = cell(1, name);
    view->scrollTo(li_si);
    QTest::mouseClick(fixed->viewport(), Qt::LeftButton, {}, fixed->visualRect(li_si).center());
    // The click landed in the fixed part, yet the current cell and the selection of the main table
    // have to follow it.
    QCOMPARE(view->currentIndex(), li_si);
    QVERIFY(view->selectionModel()->isSelected(li_si));
    // The key goes to the main table, which keeps the focus, but the editor has to open over the
    // fixed part, where the name is seen.
    QTest::keyClick(view, Qt::Key_K);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor != nullptr);
    QVERIFY(fixed->viewport()->isAncestorOf(editor));
    // Replaces whatever the opening key put into the editor, so the result does not depend on it.
    editor->setText(QStringLiteral("Kim"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor hands its text over once the key has been handled.
    QTRY_COMPARE(model_->name_at(*model_->row_of(1)), QStringLiteral("Kim"));
    QCOMPARE(committed_.size(), std::size_t(1));

    // A click on a fixed column's caption sorts the table by it.
    QHeaderView* fixed_header = fixed->horizontalHeader();
    QTest::mouseClick(fixed_header->viewport(),
                      Qt::LeftButton,
                      {},
                      QPoint(fixed_header->sectionViewportPosition(name) + 5, fixed_header->height() / 2));
    // Both the indicator in the main header and the proxy's own sort column are checked, as either
    // could change without the other.
    QCOMPARE(view->horizontalHeader()->sortIndicatorSection(), name);
    QCOMPARE(page_->proxy()->sortColumn(), name);

    // A wider number column shows so in both.
    view->setColumnWidth(number, 90);
    QCOMPARE(fixed->columnWidth(number), 90);
    // The wider column must also widen the fixed part, and the width that scrolling keeps clear
    // with it.
    QCOMPARE(fixed->width(), view->frozen_width());
}

void TestPlayerGrid::skillGroupsCoverTheTechnicalSkills()
{
    // Every technical attribute shown 0..99 stands in exactly one group.
    std::multiset<std::string_view> grouped;
    for (const SkillGroup& group : skill_groups()) {
        // An empty group would have no average, and the code below takes the first key of the
        // first group.
        QVERIFY(!group.keys.empty());
        for (const std::string_view key : group.keys) {
            QVERIFY2(find_attribute(key) != nullptr, key.data());
            grouped.insert(key);
        }
    }
    // Multisets keep repeats, so a skill placed in two groups shows up twice on one side and the
    // comparison fails, as it does for a skill left out.
    std::multiset<std::string_view> skills;
    for (const Attribute& field : numeric_fields()) {
        const auto advised = advised_range(field);
        // The range tested is the advised one, which is narrower than the storable one: speed, for
        // instance, can hold up to 127.
        if (field.page == AttributePage::Technical && advised && advised->low == 0 && advised->high == 99) {
            skills.insert(field.key);
        }
    }
    QCOMPARE(grouped, skills);

    AttributeValues values{};
    for (const std::string_view key : skill_groups().front().keys) {
        values[catalogue_position(attribute(key))] = 10;
    }
    // All skills of the first group are 10 except one at 46, so the average is 10 plus 36 divided
    // by the group's size: 19 for four skills, 22 for three.
    values[catalogue_position(attribute(skill_groups().front().keys.front()))] = 10 + 4 * 9;
    const std::vector<double> averages = skill_group_averages(values);
    QCOMPARE(averages.size(), skill_groups().size());
    QCOMPARE(averages.front(), 10 + 4.0 * 9 / static_cast<double>(skill_groups().front().keys.size()));
    // The other groups hold nothing but zeros, so a value that leaked into a neighbouring group's
    // average would show here.
    QVERIFY(std::all_of(averages.begin() + 1, averages.end(), [](double a) { return a == 0; }));
}

QTEST_MAIN(TestPlayerGrid)
#include "player_grid_test.moc"
