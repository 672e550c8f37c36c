// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1_test.hpp"

#include "player/field_key.hpp"
#include "player/player_record.hpp"
#include "player/text_codecs.hpp"
#include "save/save_codec.hpp"
#include "support/adversarial_save.hpp"
#include "ui/attribute_controls.hpp"
#include "ui/ui_text.hpp"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <optional>

using namespace zud4;
using namespace zud4::ui;
using zud4::test::ADVERSARIAL_CLUB;
using zud4::test::adversarial_players;
using zud4::test::adversarial_save;
using zud4::test::FixtureSave;

namespace {

// The editable fields one edit is made in, each through its own control.
constexpr std::array<const char*, 8> EDITED_FIELDS{
    "name",
    "shirt_name",
    "height", // numeric, appearance page
    "weak_foot_accuracy", // numeric with a bias, next to the free-kick style
    "free_kick_style", // choice; the fixture stores values without an item in it
    "sleeves", // choice on the appearance page
    "sliding_tackle_expert", // flag, the bit next to the injury tolerance
    "cap", // flag, appearance page
};

// The plain image of a written save; nothing when it cannot be read or does not decode.
std::optional<SaveImage> decoded_file(const std::filesystem::path& path)
{
    QFile file(to_qt_path(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray stored = file.readAll();
    auto image = decode_save(std::span<const Byte>(reinterpret_cast<const Byte*>(stored.constData()),
                                                   static_cast<std::size_t>(stored.size())));
    if (!image) {
        return std::nullopt;
    }
    return std::move(*image);
}

// Every byte outside [offset, offset + count) is the same in both images.
bool same_outside(const SaveImage& a, const SaveImage& b, std::size_t offset, std::size_t count)
{
    const auto x = a.bytes();
    const auto y = b.bytes();
    const auto end = static_cast<std::ptrdiff_t>(offset + count);
    return std::equal(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(offset), y.begin())
        && std::equal(x.begin() + end, x.end(), y.begin() + end);
}

std::span<const Byte> stadium_table(const SaveImage& image)
{
    return image.bytes(STADIUM_NAME_TABLE_OFFSET, STADIUM_NAME_SIZE * STADIUM_COUNT);
}

std::uint16_t club_entry(const SaveImage& image, int slot)
{
    return image.read_u16(club_slot_offset(ADVERSARIAL_CLUB, slot));
}

constexpr std::uint16_t DAMAGED_ENTRY = 6000;
const QString DAMAGED_LINE = QStringLiteral("无效球员 #5999");

} // namespace

void TestForm1::viewingEveryLineAndSavingChangesNothing()
{
    FixtureSave fixture = adversarial_save();
    open_fixture(fixture);
    const SaveImage opened = form_->image();
    const auto players = adversarial_players();

    auto* list = find<ListBox>("ListBox1");
    for (std::size_t i = 0; i < players.size(); ++i) {
        click_line(list, static_cast<int>(i));
        QCOMPARE(form_->state().current_player, std::optional(players[i].player));
    }
    choose(find<ComboBox>("ComboBox5"), ALL_PLAYERS);
    for (int row = 0; row <= static_cast<int>(players.size()) + 1; ++row) {
        click_line(list, row);
        QCOMPARE(form_->state().current_player, std::optional<PlayerNumber>(row));
    }
    show_page(2);
    for (int k = 0; k < STADIUM_COUNT; ++k) {
        click_line(find<ListBox>("ListBox4"), k);
    }
    QVERIFY(dialogs_.messages.empty());
    QVERIFY(!form_->modified());
    QVERIFY(form_->image() == opened);

    const auto out = dir_->file("out.sav");
    save_as(out);
    QVERIFY(dialogs_.messages.empty());
    QVERIFY(!form_->modified());
    const auto saved = decoded_file(out);
    QVERIFY(saved);
    QVERIFY(*saved == opened);
    // Also against the bytes the fixture wrote, whatever opening filled in elsewhere.
    for (const auto& player : players) {
        QVERIFY2(read_record(*saved, player.player) == read_record(fixture.image(), player.player), player.what.data());
    }
    QVERIFY(std::ranges::equal(stadium_table(*saved), stadium_table(fixture.image())));
}

void TestForm1::oneEditChangesOnlyThatField_data()
{
    QTest::addColumn<int>("line");
    const auto players = adversarial_players();
    for (std::size_t i = 0; i < players.size(); ++i) {
        QTest::addRow("%s", std::string(players[i].what).c_str()) << static_cast<int>(i);
    }
}

void TestForm1::oneEditChangesOnlyThatField()
{
    QFETCH(int, line);
    FixtureSave fixture = adversarial_save();
    open_fixture(fixture);
    for (const char* field : EDITED_FIELDS) {
        // Each edit starts from the file as written, so it meets every stored value of the fixture; the
        // edit before it is dropped.
        if (form_->has_unsaved_work()) {
            dialogs_.next_save_choices.push_back(SaveChoice::Discard);
        }
        dialogs_.next_file_names.push_back(to_qt_path(dir_->file("game.sav")));
        QVERIFY(trigger("open1"));
        check_one_edit(line, QString::fromLatin1(field));
        if (QTest::currentTestFailed()) {
            qWarning("failed on an edit of %s", field);
            return;
        }
    }
    // The file written holds the last of them, and writing it leaves nothing unsaved.
    const auto out = dir_->file("out.sav");
    save_as(out);
    QVERIFY(!form_->modified());
    QVERIFY(decoded_file(out) == form_->image());
    QCOMPARE(form_->changes().sets().size(), std::size_t(1));
}

void TestForm1::check_one_edit(int line, const QString& field)
{
    auto* list = find<ListBox>("ListBox1");
    click_line(list, line);
    const PlayerNumber player = adversarial_players()[static_cast<std::size_t>(line)].player;
    QCOMPARE(form_->state().current_player, std::optional(player));
    const SaveImage before = form_->image();

    // The record bytes the edit may change: a name field, or the edited attribute's bits.
    std::size_t first = ATTRIBUTE_BLOCK_OFFSET;
    std::size_t count = ATTRIBUTE_BLOCK_SIZE;
    WorkBuffer field_bits{};
    const Attribute* attribute = nullptr;
    int expected_bits = 0;
    if (field == QStringLiteral("name")) {
        type_into(find<LabeledEdit>("LabeledEdit31"), QStringLiteral("Neo"));
        first = NAME_FIELD_OFFSET;
        count = NAME_FIELD_SIZE;
    } else if (field == QStringLiteral("shirt_name")) {
        type_into(find<LabeledEdit>("LabeledEdit32"), QStringLiteral("NEW"));
        first = SHIRT_NAME_OFFSET;
        count = SHIRT_NAME_SIZE;
    } else {
        attribute = find_attribute(field.toStdString());
        QVERIFY(attribute != nullptr);
        find<TabbedNotebook>("TabbedNotebook2")->setCurrentIndex(attribute->page == AttributePage::Technical ? 0 : 1);
        const QString control = from_utf8(attribute_control(*attribute).control);
        switch (attribute->kind) {
        case AttributeKind::Numeric: {
            auto* box = find<LabeledEdit>(control);
            // The next value the field holds, back to its lowest after its highest.
            const ValueRange storable = storable_range(*attribute);
            const int next = box->text().toInt() + 1;
            const int typed = storable.holds(next) ? next : storable.low;
            type_into(box, QString::number(typed));
            expected_bits = typed - attribute->bias;
            break;
        }
        case AttributeKind::Choice: {
            auto* box = find<ComboBox>(control);
            expected_bits = box->currentIndex() < 0 ? 0 : (box->currentIndex() + 1) % box->count();
            choose(box, expected_bits);
            break;
        }
        case AttributeKind::Flag: {
            auto* box = find<QCheckBox>(control);
            expected_bits = box->isChecked() ? 0 : 1;
            box->click();
            break;
        }
        }
        put_bits(attribute->position, attribute->width, field_bits, 0xFF);
    }
    QVERIFY(!form_->modified()); // typed, not committed yet

    // A click on the first empty slot commits the player.
    click_line(list, static_cast<int>(adversarial_players().size()));
    QVERIFY(dialogs_.messages.empty());
    QVERIFY(form_->modified());
    QCOMPARE(form_->changes().sets().size(), std::size_t(1));
    const auto& notes = form_->changes().sets()[0].fields();
    QCOMPARE(notes.size(), std::size_t(1));
    QVERIFY(notes[0].entity == (EntityRef{EntityKind::Player, player}));
    QCOMPARE(QString::fromStdString(field_key(notes[0])), field);

    const std::size_t record = *record_offset(player);
    QVERIFY(same_outside(form_->image(), before, record + first, count));
    const PlayerRecord old_record = read_record(before, player);
    const PlayerRecord new_record = read_record(form_->image(), player);
    const std::span<const Byte, RECORD_SIZE> stored(new_record);
    if (attribute == nullptr) {
        const DisplayText text = field == QStringLiteral("name")
            ? wide_name_to_text(stored.subspan<NAME_FIELD_OFFSET, NAME_FIELD_SIZE>())
            : shirt_name_to_text(stored.subspan<SHIRT_NAME_OFFSET, SHIRT_NAME_SIZE>());
        QCOMPARE(to_qt(text), field == QStringLiteral("name") ? QStringLiteral("Neo") : QStringLiteral("NEW"));
    } else {
        const WorkBuffer old_work = work_from_record(old_record);
        const WorkBuffer new_work = work_from_record(new_record);
        for (std::size_t i = 0; i < old_work.size(); ++i) {
            QCOMPARE((old_work[i] ^ new_work[i]) & ~field_bits[i], 0);
        }
        QCOMPARE(int(get_bits(attribute->position, attribute->width, new_work)), expected_bits);
    }
}

void TestForm1::stadiumsKeepTheirBytesUntilTyped()
{
    FixtureSave fixture = adversarial_save();
    open_fixture(fixture);
    show_page(2);
    auto* list = find<ListBox>("ListBox4");
    auto* edit = find<LabeledEdit>("LabeledEdit55");
    for (int k = STADIUM_COUNT - 1; k >= 0; --k) {
        click_line(list, k);
    }
    const auto out = dir_->file("out.sav");
    save_as(out);
    const auto saved = decoded_file(out);
    QVERIFY(saved);
    QVERIFY(std::ranges::equal(stadium_table(*saved), stadium_table(fixture.image())));
    QVERIFY(!form_->modified());

    // Stadium 0 reads "AB" and holds junk behind its zero byte: typing the text it shows is no change.
    QCOMPARE(edit->text(), QStringLiteral("AB"));
    type_into(edit, QStringLiteral("AB"));
    click_line(list, 1);
    QVERIFY(!form_->modified());
    QVERIFY(std::ranges::equal(stadium_table(form_->image()), stadium_table(fixture.image())));

    // A new name is stored as ever: the whole field, junk and all, holds the name and zeros.
    click_line(list, 0);
    type_into(edit, QStringLiteral("Home"));
    click_line(list, 1);
    QVERIFY(form_->modified());
    QCOMPARE(list->line_text(0), QStringLiteral("Home"));
    const auto field = form_->image().bytes(stadium_name_offset(0), STADIUM_NAME_SIZE);
    QCOMPARE(std::string(field.begin(), field.end()), std::string("Home") + std::string(STADIUM_NAME_SIZE - 4, '\0'));
    QVERIFY(same_outside(form_->image(), fixture.image(), stadium_name_offset(0), STADIUM_NAME_SIZE));
    QCOMPARE(form_->changes().sets().size(), std::size_t(1));
}

void TestForm1::damagedRosterEntryMovesLikeAnyOther()
{
    FixtureSave fixture = adversarial_save();
    open_fixture(fixture);
    show_page(1);
    auto* to = find<ListBox>("ListBox3");
    auto* number = find<QLineEdit>("Edit2");
    choose(find<ComboBox>("ComboBox10"), ADVERSARIAL_CLUB - FIRST_CLUB);
    QCOMPARE(to->row_count(), 3);
    QCOMPARE(to->line_text(1), DAMAGED_LINE);
    const std::uint16_t first = club_entry(fixture.image(), 0);
    const std::uint16_t last = club_entry(fixture.image(), 2);

    // Moves swap the whole entry, as for any line.
    struct Move
    {
        const char* button;
        int row_after;
        std::array<std::uint16_t, 3> entries;
    };
    const std::array<Move, 3> moves{{
        {"Button4", 0, {DAMAGED_ENTRY, first, last}},
        {"Button5", 1, {first, DAMAGED_ENTRY, last}},
        {"Button5", 2, {first, last, DAMAGED_ENTRY}},
    }};
    click_line(to, 1);
    for (const Move& move : moves) {
        QTest::mouseClick(find<QPushButton>(move.button), Qt::LeftButton);
        QCOMPARE(to->current_row(), move.row_after);
        QCOMPARE(to->line_text(move.row_after), DAMAGED_LINE);
        for (int s = 0; s < 3; ++s) {
            QCOMPARE(club_entry(form_->image(), s), move.entries[static_cast<std::size_t>(s)]);
        }
    }

    // Its slot takes a number like any other.
    type_into(number, QStringLiteral("23"));
    QTest::mouseClick(find<UpDown>("UpDown1")->up_button(), Qt::LeftButton);
    QCOMPARE(int(form_->image().byte(shirt_number_offset(ADVERSARIAL_CLUB, 2))), 23);

    // And the transfer carries the entry to the other club as it is.
    choose(find<ComboBox>("ComboBox9"), ADVERSARIAL_CLUB - FIRST_CLUB);
    choose(find<ComboBox>("ComboBox10"), ADVERSARIAL_CLUB - FIRST_CLUB + 1);
    click_line(find<ListBox>("ListBox2"), 2);
    QTest::mouseClick(find<QPushButton>("Button2"), Qt::LeftButton);
    QVERIFY(dialogs_.messages.empty());
    QCOMPARE(int(form_->image().read_u16(club_slot_offset(ADVERSARIAL_CLUB + 1, 0))), int(DAMAGED_ENTRY));
    QCOMPARE(int(club_entry(form_->image(), 2)), 0);
    QCOMPARE(to->line_text(0), DAMAGED_LINE);
    QCOMPARE(find<ListBox>("ListBox2")->row_count(), 2);
    // Each command is one change set.
    QCOMPARE(form_->changes().sets().size(), moves.size() + 2);
}
