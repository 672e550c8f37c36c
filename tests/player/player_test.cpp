// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/player.hpp"
#include "player/text_codecs.hpp"
#include "support/adversarial_save.hpp"
#include "support/field_notes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

namespace zud4 {
namespace {

using test::FixtureSave;

// The record bits a field owns: bit position p of the attribute block is bit 7 - p % 8 of record
// byte 123 - p / 8.
PlayerRecord bits_of(const Attribute& a)
{
    // A set bit here means the field owns it. For position 10 and width 3, p runs over 10, 11 and
    // 12: all fall in byte RECORD_SIZE - 2, as bits 5, 4 and 3, so that mask byte becomes 0x38. A
    // field that crosses a multiple of 8 continues in the byte before, since higher positions lie
    // at lower offsets.
    PlayerRecord mask{};
    for (int p = a.position; p < a.position + a.width; ++p) {
        mask[RECORD_SIZE - 1 - static_cast<std::size_t>(p / 8)] |= static_cast<Byte>(1u << (7 - p % 8));
    }
    return mask;
}

// The counterpart of bits_of for the two name fields, which own whole bytes. The range must lie
// inside the record, because fill_n does not check the end of the array.
PlayerRecord bytes_of(std::size_t offset, std::size_t size)
{
    PlayerRecord mask{};
    std::fill_n(mask.begin() + static_cast<std::ptrdiff_t>(offset), size, Byte{0xFF});
    return mask;
}

// Record bytes holding a changed bit outside the mask.
std::vector<std::size_t>
changed_outside(const PlayerRecord& before, const PlayerRecord& after, const PlayerRecord& mask)
{
    std::vector<std::size_t> bytes;
    for (std::size_t i = 0; i < RECORD_SIZE; ++i) {
        // The XOR leaves the changed bits and the inverted mask removes the ones the field owns.
        // From 0x0F to 0x3F under mask 0x30 the XOR is 0x30 and nothing remains; under mask 0x10
        // bit 0x20 remains and the byte is reported. Returning the indices lets a failed
        // comparison print which bytes were hit.
        if (((before[i] ^ after[i]) & ~mask[i]) != 0) {
            bytes.push_back(i);
        }
    }
    return bytes;
}

// Complements changed_outside, which sees only one record: this looks at the patches themselves,
// so a write into a neighbouring record or elsewhere in the image is caught too. An empty change
// set passes. The player number must be valid, as the offset is dereferenced unchecked.
bool inside_record(const ChangeSet& set, PlayerNumber n)
{
    const std::size_t first = *record_offset(n);
    return std::ranges::all_of(set.patches(), [&](const BytePatch& patch) {
        // Both ends are exclusive, so a patch that ends exactly where the next record starts still
        // counts as inside.
        return patch.offset >= first && patch.offset + patch.after.size() <= first + RECORD_SIZE;
    });
}

struct Written
{
    // Kept so that the caller can revert the commit and start the next one from the same image.
    ChangeSet changes;
    PlayerRecord before;
    PlayerRecord after;
};

// One commit of the player page: an edit of its own, finished.
Written write(SaveImage& image, PlayerNumber n, const PlayerUpdate& update)
{
    // This copy has to be taken before the edit starts, and the second read has to follow
    // finish(), so that the two records enclose the whole commit.
    const PlayerRecord before = read_record(image, n);
    Edit edit(image);
    write_player(edit, n, update);
    ChangeSet changes = edit.finish();
    return {std::move(changes), before, read_record(image, n)};
}

Byte stored_bits(const Attribute& a, const PlayerRecord& record)
{
    // Attribute positions count in the work form of the record, not in file order, hence the
    // conversion first. The result is the raw bits, without the bias a shown value carries.
    return get_bits(a.position, a.width, work_from_record(record));
}

// A shown value that stores other bits than the field holds now.
std::int32_t other_value(const Attribute& a, const PlayerRecord& record)
{
    const unsigned bits = stored_bits(a, record);
    switch (a.kind) {
    case AttributeKind::Numeric:
        // Adding one modulo 2 to the width stays inside the field and differs from the current
        // bits even at the top: 127 in a 7-bit field becomes 0. The bias then turns bits into a
        // shown value, so with a bias of 148 stored bits 0 give 149.
        return a.bias + static_cast<std::int32_t>((bits + 1u) % (1u << a.width));
    case AttributeKind::Choice:
        // Only values that have an item are returned. The last item wraps to 0, and so do bits
        // beyond the list, which a random record can hold. The result differs from the current
        // bits only if the list has at least two items.
        return bits + 1u < a.items.size() ? static_cast<std::int32_t>(bits + 1u) : 0;
    case AttributeKind::Flag:
        // Flags leave the switch and are toggled by the return below it.
        break;
    }
    return bits == 0 ? 1 : 0;
}

// The value that stores exactly the bits the field holds, item or not.
std::int32_t same_bits_value(const Attribute& a, const PlayerRecord& record)
{
    // The shown value would not do here: a choice whose bits have no item is shown as -1, which
    // says nothing about the bits behind it. Working from the raw bits names them exactly, for
    // example 12 plus the bias for a pupil colour of 12.
    return static_cast<std::int32_t>(stored_bits(a, record)) + a.bias;
}

// Every other field of the update stays unset, which a commit must treat as "leave alone" and not
// as zero.
PlayerUpdate only(const Attribute& a, std::int32_t value)
{
    PlayerUpdate update;
    update.set(a, value);
    return update;
}

// Builds the expected bytes without the codec under test. Units are stored low byte first, so
// U+9996 becomes 0x96 0x99, and the bytes after the text stay zero. At most NAME_FIELD_SIZE / 2
// units fit; the loop does not check.
std::array<Byte, NAME_FIELD_SIZE> name_field_of(std::u16string_view units)
{
    std::array<Byte, NAME_FIELD_SIZE> field{};
    for (std::size_t i = 0; i < units.size(); ++i) {
        field[2 * i] = static_cast<Byte>(units[i] & 0xFF);
        field[2 * i + 1] = static_cast<Byte>(units[i] >> 8);
    }
    return field;
}

// Expects code page bytes, not UTF-8, and at most SHIRT_NAME_SIZE of them. What the text does not
// fill stays zero.
std::array<Byte, SHIRT_NAME_SIZE> shirt_name_field_of(std::string_view bytes)
{
    std::array<Byte, SHIRT_NAME_SIZE> field{};
    std::ranges::copy(bytes, field.begin());
    return field;
}

// Players whose records are random bytes, names included, at both ends of both record tables.
const PlayerNumber RANDOM_PLAYERS[] = {0, REGULAR_PLAYER_COUNT - 1, FIRST_CUSTOM_PLAYER, LAST_CUSTOM_PLAYER};

FixtureSave random_records()
{
    FixtureSave save;
    // The fixed seed gives the same records on each run, so a failure can be repeated. One
    // generator serves all four players, so their records differ from each other.
    std::mt19937 rng(31);
    // The distribution is over int because the standard does not allow character types there; the
    // cast to Byte loses nothing in 0 to 255.
    std::uniform_int_distribution<int> byte(0, 255);
    for (const PlayerNumber n : RANDOM_PLAYERS) {
        std::ranges::generate(save.image().bytes(*record_offset(n), RECORD_SIZE),
                              [&] { return static_cast<Byte>(byte(rng)); });
    }
    return save;
}

const Attribute& attribute(std::string_view key)
{
    const Attribute* found = find_attribute(key);
    // ASSERT_NE cannot be used in a function that returns a value. A wrong key therefore fails the
    // test here and continues with the first attribute instead of dereferencing null.
    EXPECT_NE(found, nullptr) << key;
    return found != nullptr ? *found : attributes().front();
}

TEST(ReadPlayer, GivesStoredBytesTextAndShownValues)
{
    struct Shown
    {
        std::string_view key;
        unsigned bits;
        std::int32_t value;
    };
    struct Case
    {
        PlayerNumber n;
        std::u16string_view name;
        std::string_view utf8_name;
        std::string_view utf8_shirt_name;
        std::vector<Shown> shown;
    };
    // The values cover a bias (stored 0 shown as 148), choices without an item (shown as -1), the
    // same field with an item, and a full 7-bit value. The names cover double-byte text, a name
    // that fills all 16 units and an empty shirt name.
    const Case cases[] = {
        {7,
         u"\u9996\u4F4D",
         "首位",
         "首位",
         {{"height", 0, 148}, {"age", 31, 46}, {"pupil_colour", 12, -1}, {"pupil_colour", 5, 5}}},
        {FIRST_CUSTOM_PLAYER,
         u"Custom",
         "Custom",
         "CUSTOM",
         {{"boot_style", 15, 16}, {"injury_tolerance", 3, -1}, {"goalkeeping", 127, 127}}},
        {LAST_CUSTOM_PLAYER, u"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP", "", {{"face_type", 162, 162}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        for (const Shown& s : c.shown) {
            SCOPED_TRACE(s.key);
            // Each shown value gets its own save, because one player may list the same field twice
            // with different bits, as pupil_colour does with 12 and 5.
            FixtureSave save;
            save.attribute_bytes(c.n, 0x5A)
                .player_name(c.n, c.name)
                .shirt_name(c.n, utf8_to_display(c.utf8_shirt_name));
            const Attribute& a = attribute(s.key);
            // Set after the 0x5A filler, so that the field under test holds the wanted bits among
            // neighbours that are not zero. A read that takes one bit too many or too few then
            // gives another value.
            save.field_bits(c.n, a.position, a.width, s.bits);

            const Player player = read_player(save.image(), c.n);
            EXPECT_EQ(player.number, c.n);
            const std::size_t offset = *record_offset(c.n);
            // The raw fields are compared with the image itself, so they must be plain copies,
            // independent of how the text is decoded below.
            EXPECT_TRUE(std::ranges::equal(player.name_field, save.image().bytes(offset, NAME_FIELD_SIZE)));
            EXPECT_TRUE(std::ranges::equal(player.shirt_name_field,
                                           save.image().bytes(offset + SHIRT_NAME_OFFSET, SHIRT_NAME_SIZE)));
            EXPECT_EQ(display_to_utf8(player.name), c.utf8_name);
            EXPECT_EQ(display_to_utf8(player.shirt_name), c.utf8_shirt_name);
            EXPECT_EQ(player.values[catalogue_position(a)], s.value);
        }
    }
}

TEST(WritePlayer, AnEmptyUpdateChangesNoByte)
{
    FixtureSave save = random_records();
    // A copy of the whole image, so the last check also covers bytes outside the four records that
    // were written.
    const SaveImage before = save.image();
    for (const PlayerNumber n : RANDOM_PLAYERS) {
        EXPECT_TRUE(write(save.image(), n, PlayerUpdate{}).changes.empty()) << n;
    }
    EXPECT_TRUE(save.image() == before);
}

TEST(WritePlayer, EachAttributeChangesOnlyItsOwnBitsAndNotesItself)
{
    FixtureSave save = random_records();
    const SaveImage pristine = save.image();
    for (const PlayerNumber n : RANDOM_PLAYERS) {
        for (const Attribute& a : attributes()) {
            SCOPED_TRACE(testing::Message() << n << " " << a.key);
            const PlayerRecord record = read_record(save.image(), n);
            // Read before the commit, because the note must carry the value the field held until
            // then.
            const ListedValue old_value = listed_value(a, work_from_record(record));
            const std::int32_t value = other_value(a, record);

            const Written w = write(save.image(), n, only(a, value));
            EXPECT_EQ(changed_outside(w.before, w.after, bits_of(a)), std::vector<std::size_t>{});
            EXPECT_TRUE(inside_record(w.changes, n));
            EXPECT_EQ(read_player(save.image(), n).values[catalogue_position(a)], value);
            // A choice without item is noted by its stored value, flagged as holding no item.
            const std::vector<test::FieldNote> notes{{{EntityKind::Player, n},
                                                      std::string(a.key),
                                                      std::to_string(old_value.value),
                                                      std::to_string(value),
                                                      old_value.no_item,
                                                      false}};
            EXPECT_EQ(test::field_notes(w.changes.fields()), notes);
            // Reverting brings the record back to what was read above, so the next commits start
            // from the same old value and can be checked against the same notes.
            w.changes.revert(save.image());

            // A field given but keeping its bits is not noted beside the one that changes.
            const Attribute& neighbour = attributes()[(catalogue_position(a) + 1) % attributes().size()];
            PlayerUpdate with_unchanged = only(a, value);
            // The neighbour is given by its bits, since its shown value may be -1 and would not
            // store the same thing again. After the last attribute the neighbour is the first one.
            with_unchanged.set(neighbour, same_bits_value(neighbour, record));
            const Written mixed = write(save.image(), n, with_unchanged);
            EXPECT_EQ(test::field_notes(mixed.changes.fields()), notes);
            mixed.changes.revert(save.image());

            // Nothing has to be reverted after this commit: it must produce neither a patch nor a
            // note.
            const Written same = write(save.image(), n, only(a, same_bits_value(a, record)));
            EXPECT_TRUE(same.changes.empty()) << "the bits the field holds";
            EXPECT_TRUE(same.changes.fields().empty());
        }
    }
    // Holds only if each revert above restored its bytes exactly.
    EXPECT_TRUE(save.image() == pristine);
}

TEST(WritePlayer, NamesAreStoredThroughTheCodecs)
{
    struct NameCase
    {
        std::string_view what;
        DisplayText text;
        std::u16string_view units;
    };
    // The expected units are written out by hand. Limits count UTF-16 units, not bytes, so the 17
    // double-byte characters lose only their last one.
    const NameCase names[] = {
        {"plain", "Li Wei", u"Li Wei"},
        {"double-byte characters", utf8_to_display("首位"), u"\u9996\u4F4D"},
        {"a character code page 936 lacks", utf8_to_display("Søren"), u"S?ren"},
        {"longer than 16 units", "ABCDEFGHIJKLMNOPQRST", u"ABCDEFGHIJKLMNOP"},
        {"17 double-byte characters",
         utf8_to_display("一二三四五六七八九十甲乙丙丁戊己庚"),
         u"一二三四五六七八九十甲乙丙丁戊己"},
        {"empty", "", u""},
    };
    for (const NameCase& c : names) {
        SCOPED_TRACE(c.what);
        FixtureSave save = random_records();
        const PlayerNumber n = RANDOM_PLAYERS[0];
        const Player before = read_player(save.image(), n);
        PlayerUpdate update;
        update.name = c.text;

        const Written w = write(save.image(), n, update);
        const Player after = read_player(save.image(), n);
        // The record was random before, so comparing the whole field also proves that the bytes
        // after a short name are cleared.
        EXPECT_EQ(after.name_field, name_field_of(c.units));
        EXPECT_EQ(changed_outside(w.before, w.after, bytes_of(NAME_FIELD_OFFSET, NAME_FIELD_SIZE)),
                  std::vector<std::size_t>{});
        // The note holds the text as stored, not as typed: for "Søren" the new value is "S?ren",
        // and for the 20 letters it is the first 16.
        const std::vector<test::FieldNote> notes{{{EntityKind::Player, n}, "name", before.name, after.name}};
        EXPECT_EQ(test::field_notes(w.changes.fields()), notes);

        // The update still holds the full text as typed. It counts as unchanged because its stored
        // form equals the bytes already there, even when the text was cut or had a character
        // replaced.
        EXPECT_TRUE(write(save.image(), n, update).changes.empty()) << "the same name again";
        const Attribute& a = attributes().front();
        // The record is read again, as the first commit has changed it. The update now carries the
        // old name and one new attribute value, and only the attribute may be noted.
        update.set(a, other_value(a, read_record(save.image(), n)));
        const Written beside = write(save.image(), n, update);
        ASSERT_EQ(beside.changes.fields().size(), 1u) << "the same name beside a changed attribute";
        EXPECT_EQ(field_key(beside.changes.fields()[0]), a.key);
    }
}

TEST(WritePlayer, ShirtNamesAreStoredThroughTheCodecs)
{
    struct ShirtNameCase
    {
        std::string_view what;
        DisplayText text;
        DisplayText stored;
    };
    // Eight characters of two bytes fill the 16 bytes exactly, so the "A" appended in the case
    // below is the first byte that no longer fits.
    const DisplayText eight_characters = utf8_to_display("一二三四五六七八");
    const ShirtNameCase shirt_names[] = {
        {"plain", "LIWEI", "LIWEI"},
        {"double-byte characters", utf8_to_display("李伟"), utf8_to_display("李伟")},
        {"a character code page 936 lacks", utf8_to_display("Søren"), "S?ren"},
        {"longer than 16 bytes", "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP"},
        {"16 bytes of double-byte characters and more", eight_characters + "A", eight_characters},
        {"empty", "", ""},
    };
    for (const ShirtNameCase& c : shirt_names) {
        SCOPED_TRACE(c.what);
        FixtureSave save = random_records();
        // The first custom player, so this test writes to the other record table than the name
        // test, which uses player 0.
        const PlayerNumber n = RANDOM_PLAYERS[2];
        const Player before = read_player(save.image(), n);
        PlayerUpdate update;
        update.shirt_name = c.text;

        const Written w = write(save.image(), n, update);
        const Player after = read_player(save.image(), n);
        // Checks the raw bytes including the zeros after a short name; the next line checks that
        // they read back as the same text.
        EXPECT_EQ(after.shirt_name_field, shirt_name_field_of(c.stored));
        EXPECT_EQ(after.shirt_name, c.stored);
        EXPECT_EQ(changed_outside(w.before, w.after, bytes_of(SHIRT_NAME_OFFSET, SHIRT_NAME_SIZE)),
                  std::vector<std::size_t>{});
        const std::vector<test::FieldNote> notes{{{EntityKind::Player, n}, "shirt_name", before.shirt_name, c.stored}};
        EXPECT_EQ(test::field_notes(w.changes.fields()), notes);

        EXPECT_TRUE(write(save.image(), n, update).changes.empty()) << "the same shirt name again";
        // The last attribute of the catalogue, where the name test takes the first.
        const Attribute& a = attributes().back();
        update.set(a, other_value(a, read_record(save.image(), n)));
        const Written beside = write(save.image(), n, update);
        ASSERT_EQ(beside.changes.fields().size(), 1u) << "the same shirt name beside a changed attribute";
        EXPECT_EQ(field_key(beside.changes.fields()[0]), a.key);
    }
}

// Records no display text or box reproduces: showing them and committing nothing keeps every byte.
TEST(FieldKey, NamesEveryKindOfField)
{
    const EntityRef player{EntityKind::Player, 5};
    const EntityRef club{EntityKind::Roster, 64};
    const std::size_t speed = catalogue_position(*find_attribute("speed"));
    struct Case
    {
        FieldChange change;
        std::string key;
    };
    // Attributes are keyed by their catalogue entry and the two names by fixed words, with
    // separate keys for edits of their raw bytes. Slots and shirt numbers carry their index in the
    // key, because one club has many of them.
    const Case cases[] = {
        {number_change(player, ChangedField::Attribute, speed, 1, 2), "speed"},
        {number_change(player, ChangedField::Attribute, attributes().size() - 1, 0, 1),
         std::string(attributes().back().key)},
        {text_change(player, ChangedField::Name, "a", "b"), "name"},
        {text_change(player, ChangedField::ShirtName, "a", "b"), "shirt_name"},
        {text_change(player, ChangedField::NameBytes, "00", "01"), "name_bytes"},
        {text_change(player, ChangedField::ShirtNameBytes, "00", "01"), "shirt_name_bytes"},
        {number_change(club, ChangedField::Slot, 31, 1, 2), "slot 31"},
        {number_change(club, ChangedField::ShirtNumber, 0, 1, 256), "shirt_number 0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(field_key(c.change), c.key);
    }
    // The result is the catalogue entry itself, hence the comparison of pointers. Entry 6 is a
    // slot change, which belongs to no attribute and gives null.
    EXPECT_EQ(changed_attribute(cases[0].change), find_attribute("speed"));
    EXPECT_EQ(changed_attribute(cases[6].change), nullptr);
}

TEST(AdversarialPlayers, ReadingAndWritingBackWithoutChangesIsTheIdentity)
{
    FixtureSave save = test::adversarial_save();
    const SaveImage before = save.image();
    for (const test::AdversarialPlayer& p : test::adversarial_players()) {
        SCOPED_TRACE(p.what);
        const Player player = read_player(save.image(), p.player);
        // Compared with the copy taken before the loop, so a read that altered the image would
        // show up here as well.
        EXPECT_TRUE(std::ranges::equal(player.name_field, before.bytes(*record_offset(p.player), NAME_FIELD_SIZE)));
        EXPECT_TRUE(write(save.image(), p.player, PlayerUpdate{}).changes.empty());
    }
    EXPECT_TRUE(save.image() == before);
}

// Storing what such a record shows need not give its bytes back, which is why a commit stores only the
// fields the user changed; but a field stored never reaches into another.
TEST(AdversarialPlayers, AnUpdateOfOneFieldTouchesNoOtherField)
{
    FixtureSave save = test::adversarial_save();
    const SaveImage pristine = save.image();
    for (const test::AdversarialPlayer& p : test::adversarial_players()) {
        SCOPED_TRACE(p.what);
        const PlayerNumber n = p.player;
        const Player shown = read_player(save.image(), n);
        const PlayerRecord record = read_record(save.image(), n);

        struct Update
        {
            std::string what;
            PlayerUpdate update;
            // The bits this update may change; any other changed bit in the record is an error.
            PlayerRecord owned;
        };
        std::vector<Update> updates;
        // The shown text is written back as well as a new one. For a damaged name the shown text
        // may encode to other bytes, so this can be a real change.
        for (const DisplayText& name : {shown.name, DisplayText("Zhang San")}) {
            PlayerUpdate update;
            update.name = name;
            updates.push_back({"name " + name, update, bytes_of(NAME_FIELD_OFFSET, NAME_FIELD_SIZE)});
        }
        for (const DisplayText& name : {shown.shirt_name, DisplayText("ZHANG")}) {
            PlayerUpdate update;
            update.shirt_name = name;
            updates.push_back({"shirt name " + name, update, bytes_of(SHIRT_NAME_OFFSET, SHIRT_NAME_SIZE)});
        }
        for (const Attribute& a : attributes()) {
            // The shown value can be -1 where a choice has no item. It is passed on as it is, and
            // whatever gets stored must stay inside the field's own bits.
            for (const std::int32_t value : {shown.values[catalogue_position(a)], other_value(a, record)}) {
                updates.push_back({std::string(a.key) + " " + std::to_string(value), only(a, value), bits_of(a)});
            }
        }

        for (const Update& u : updates) {
            SCOPED_TRACE(u.what);
            const Written w = write(save.image(), n, u.update);
            EXPECT_EQ(changed_outside(w.before, w.after, u.owned), std::vector<std::size_t>{});
            EXPECT_TRUE(inside_record(w.changes, n));
            // Writing back a shown value may or may not change bytes. If it does there is exactly
            // one note, and if not there is none.
            EXPECT_EQ(w.changes.fields().size(), w.changes.empty() ? 0u : 1u) << "one note for one field";
            // Each update has to meet the original record, otherwise its result would depend on
            // the updates before it.
            w.changes.revert(save.image());
        }
    }
    EXPECT_TRUE(save.image() == pristine);
}

} // namespace
} // namespace zud4
