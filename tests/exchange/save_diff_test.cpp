// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/save_diff.hpp"

#include "player/attribute_catalogue.hpp"
#include "player/field_key.hpp"
#include "player/text_codecs.hpp"
#include "support/case_name.hpp"
#include "support/fixture_save.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace zud4 {
namespace {

constexpr PlayerNumber ALPHA = 5;
constexpr std::size_t ALPHA_RECORD = *record_offset(ALPHA);
// Record byte 109 holds age (attribute bits 112..116) and bits 117..119, which no attribute uses.
constexpr std::size_t AGE_BYTE = ALPHA_RECORD + 109;
// Bits count down from the top of a byte: 112 is 0x80 and 116 is 0x08, so age fills the mask 0xF8
// and bit 117 comes next, at 0x04.
constexpr Byte UNUSED_BIT_117 = 0x04;
// Record byte 108 holds bits 120..127: hair_band is 125..127, no attribute uses 120..124.
constexpr Byte UNUSED_BIT_120 = 0x80;

// Each call builds a fresh save, so two results agree until a case edits one of them. The values
// set here are the before side of the expected lines, so a change here has to be carried into the
// table.
test::FixtureSave base()
{
    test::FixtureSave save;
    save.player_name(ALPHA, u"Alpha").shirt_name(ALPHA, "ALPHA").player_name(-185, u"Custom");
    save.club_roster(64, {ALPHA, 6}).shirt_numbers(64, {9, 10});
    save.club_name(0, "北国俱乐部").stadium_name(3, "Old Ground");
    return save;
}

// Takes the value as displayed and subtracts the attribute's bias to get the stored bits; with a
// bias of 15, age 20 is stored as 5. The key must be in the catalogue, and shown must not be below
// the bias, or the cast to unsigned wraps.
void set_attribute(test::FixtureSave& save, PlayerNumber n, std::string_view key, int shown)
{
    const Attribute& attribute = *find_attribute(key);
    save.field_bits(n, attribute.position, attribute.width, static_cast<unsigned>(shown - attribute.bias));
}

// XOR makes a difference whatever the byte held, as long as bits is not zero. A second flip of the
// same bits would undo the first.
void flip(test::FixtureSave& save, std::size_t offset, Byte bits = 0xFF)
{
    save.image().set_byte(offset, static_cast<Byte>(save.image().byte(offset) ^ bits));
}

std::string line(const FieldDifference& difference)
{
    // Indexed by the numeric value of the entity kind, so the order must follow the enumerators.
    static const char* const KINDS[] = {"player", "roster", "stadium"};
    const FieldChange& change = difference.change;
    return std::string(KINDS[static_cast<int>(change.entity.kind)]) + " " + std::to_string(change.entity.index) + " "
        + field_key(change) + ": " + display_to_utf8(side_value(change, false))
        + (change.before_no_item ? " (no item)" : "") + " -> " + display_to_utf8(side_value(change, true))
        + (change.after_no_item ? " (no item)" : "") + " [" + display_to_utf8(difference.subject) + "]";
}

// One edit of the base save and its whole expected outcome. Both lists are compared as vectors, so
// order counts and a surplus entry fails as much as an absent one.
struct DiffCase
{
    std::string label;
    std::function<void(test::FixtureSave&)> change;
    std::vector<std::string> fields;
    std::vector<std::pair<std::size_t, std::size_t>> unknown; // offset, size
};

std::ostream& operator<<(std::ostream& os, const DiffCase& c)
{
    return os << c.label;
}

class SaveDiffTable : public ::testing::TestWithParam<DiffCase>
{
};

TEST_P(SaveDiffTable, ReportsEveryFieldAndTheBytesNoFieldExplains)
{
    const DiffCase& c = GetParam();
    const test::FixtureSave before = base();
    test::FixtureSave after = base();
    c.change(after);

    const SaveDiff diff = compare_saves(before.image(), after.image());

    std::vector<std::string> fields;
    for (std::size_t i = 0; i < diff.field_count(); ++i) {
        fields.push_back(line(diff.field(i)));
    }
    EXPECT_EQ(fields, c.fields);
    std::vector<std::pair<std::size_t, std::size_t>> unknown;
    for (const BytePatch& run : diff.unknown_bytes()) {
        unknown.emplace_back(run.offset, run.before.size());
        // The comparisons below use one offset for both images, so the two sides of a run must
        // cover the same number of bytes.
        ASSERT_EQ(run.after.size(), run.before.size());
        EXPECT_TRUE(std::ranges::equal(run.before, before.image().bytes(run.offset, run.before.size())));
        EXPECT_TRUE(std::ranges::equal(run.after, after.image().bytes(run.offset, run.after.size())));
    }
    EXPECT_EQ(unknown, c.unknown);
    // Empty means that neither list has an entry, not that the images are equal: the case that
    // flips only checksums expects true here.
    EXPECT_EQ(diff.empty(), c.fields.empty() && c.unknown.empty());
}

const std::size_t B3_SUM = block_range(ChecksumBlock::B3).checksum_offset();

// The subject in brackets is the new name where there is one, and the old one where the name was
// cleared. A flip behind the end of a name leaves its text equal, so the row expects all bytes of
// the field in hex rather than an unknown run. Roster values are displayed one lower than stored:
// 43 in slot 100 reads as 42.
INSTANTIATE_TEST_SUITE_P(
    Diffs,
    SaveDiffTable,
    ::testing::
        Values(DiffCase{"identical", [](test::FixtureSave&) {}, {}, {}},
               DiffCase{"one_attribute",
                        [](test::FixtureSave& s) { set_attribute(s, ALPHA, "speed", 81); },
                        {"player 5 speed: 0 -> 81 [Alpha]"},
                        {}},
               DiffCase{"two_attributes_of_a_custom_player",
                        [](test::FixtureSave& s) {
                            set_attribute(s, -185, "height", 190);
                            set_attribute(s, -185, "preferred_foot", 1);
                        },
                        {"player -185 height: 148 -> 190 [Custom]", "player -185 preferred_foot: 0 -> 1 [Custom]"},
                        {}},
               DiffCase{"attribute_and_unused_bit_of_one_byte",
                        [](test::FixtureSave& s) {
                            set_attribute(s, ALPHA, "age", 20);
                            // The byte now differs for two reasons. The age line accounts for its
                            // own five bits only, so the byte must also appear as unknown on
                            // account of bit 117.
                            flip(s, AGE_BYTE, UNUSED_BIT_117);
                        },
                        {"player 5 age: 15 -> 20 [Alpha]"},
                        {{AGE_BYTE, 1}}},
               DiffCase{"unused_bit_alone",
                        [](test::FixtureSave& s) { flip(s, AGE_BYTE, UNUSED_BIT_117); },
                        {},
                        {{AGE_BYTE, 1}}},
               DiffCase{"names",
                        [](test::FixtureSave& s) { s.player_name(ALPHA, u"王伟").shirt_name(ALPHA, "WANG"); },
                        {"player 5 name: Alpha -> 王伟 [王伟]", "player 5 shirt_name: ALPHA -> WANG [王伟]"},
                        {}},
               DiffCase{"name_cleared_keeps_the_old_name_as_subject",
                        [](test::FixtureSave& s) { s.player_name(ALPHA, u""); },
                        {"player 5 name: Alpha ->  [Alpha]"},
                        {}},
               DiffCase{"bytes_behind_the_name_end_are_the_name_s_bytes",
                        [](test::FixtureSave& s) { flip(s, ALPHA_RECORD + 20); },
                        {"player 5 name_bytes: 41 00 6C 00 70 00 68 00 61 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                         "00 00 "
                         "00 00 00 00 00 00 -> 41 00 6C 00 70 00 68 00 61 00 00 00 00 00 00 00 00 00 00 00 FF 00 00 00 "
                         "00 00 "
                         "00 00 00 00 00 00 [Alpha]"},
                        {}},
               DiffCase{"bytes_behind_the_shirt_name_end",
                        [](test::FixtureSave& s) { flip(s, ALPHA_RECORD + SHIRT_NAME_OFFSET + 15, 0x01); },
                        {"player 5 shirt_name_bytes: 41 4C 50 48 41 00 00 00 00 00 00 00 00 00 00 00 -> 41 4C 50 48 41 "
                         "00 00 00 "
                         "00 00 00 00 00 00 00 01 [Alpha]"},
                        {}},
               DiffCase{"a_choice_without_item_shows_its_stored_value",
                        [](test::FixtureSave& s) {
                            const Attribute& style = *find_attribute("free_kick_style");
                            // Written as raw bits, without the bias, because 7 is meant as a
                            // stored value that matches no item of the choice.
                            s.field_bits(ALPHA, style.position, style.width, 7);
                        },
                        {"player 5 free_kick_style: 0 -> 7 (no item) [Alpha]"},
                        {}},
               DiffCase{"club_roster_and_shirt_numbers",
                        [](test::FixtureSave& s) {
                            // Swapping the players changes both slots. The first shirt number
                            // stays 9 and gives no line; the second goes from 10 to 11 and is
                            // displayed one higher, as 11 -> 12.
                            s.club_roster(64, {6, ALPHA}).shirt_numbers(64, {9, 11});
                        },
                        {"roster 64 slot 0: 5 -> 6 [北国俱乐部]",
                         "roster 64 slot 1: 6 -> 5 [北国俱乐部]",
                         "roster 64 shirt_number 1: 11 -> 12 [北国俱乐部]"},
                        {}},
               DiffCase{"national_squad",
                        [](test::FixtureSave& s) { s.national_squad(3, {7}); },
                        {"roster 3 slot 0: -1 -> 7 []"},
                        {}},
               DiffCase{"free_agents_beyond_a_club_table",
                        [](test::FixtureSave& s) { s.roster_value(FREE_AGENTS, 100, 43); },
                        {"roster 203 slot 100: -1 -> 42 []"},
                        {}},
               DiffCase{"club_name",
                        [](test::FixtureSave& s) { s.club_name(0, "南方俱乐部"); },
                        {"roster 64 name: 北国俱乐部 -> 南方俱乐部 [南方俱乐部]"},
                        {}},
               DiffCase{"club_record_behind_the_name",
                        [](test::FixtureSave& s) { flip(s, team_name_offset(0) + TEAM_NAME_SIZE); },
                        {},
                        {{team_name_offset(0) + TEAM_NAME_SIZE, 1}}},
               DiffCase{"stadium_name",
                        [](test::FixtureSave& s) { s.stadium_name(3, "New Ground"); },
                        {"stadium 3 name: Old Ground -> New Ground [New Ground]"},
                        {}},
               DiffCase{"checksums_alone",
                        [](test::FixtureSave& s) {
                            for (const BlockRange& block : CHECKSUM_BLOCKS) {
                                flip(s, block.checksum_offset());
                            }
                        },
                        {},
                        {}},
               DiffCase{"bytes_beside_a_checksum",
                        [](test::FixtureSave& s) {
                            // Three neighbouring bytes differ, but the middle one is a checksum
                            // and is left out. The outer two stay separate runs, although the gap
                            // between them is shorter than the eight equal bytes that still join a
                            // run.
                            flip(s, B3_SUM - 1);
                            flip(s, B3_SUM);
                            flip(s, B3_SUM + 1);
                        },
                        {},
                        {{B3_SUM - 1, 1}, {B3_SUM + 1, 1}}},
               DiffCase{"runs_join_across_eight_equal_bytes",
                        [](test::FixtureSave& s) {
                            // Bytes 101 to 108 are eight equal bytes, so both flips fall into one
                            // run of 109 - 100 + 1 = 10 bytes.
                            flip(s, 100);
                            flip(s, 109);
                            // Bytes 201 to 209 are nine equal bytes, one too many to bridge, so
                            // these flips stay two runs.
                            flip(s, 200);
                            flip(s, 210);
                        },
                        {},
                        {{100, 10}, {200, 1}, {210, 1}}},
               DiffCase{
                   "a_reported_field_splits_a_run",
                   [](test::FixtureSave& s) {
                       // Three adjacent bytes change, but the age line fully explains the middle
                       // one, so it parts the outer two. Flipping only bit 120 here leaves
                       // hair_band alone, which would otherwise add a second field line.
                       flip(s, AGE_BYTE - 1, UNUSED_BIT_120);
                       set_attribute(s, ALPHA, "age", 16);
                       flip(s, AGE_BYTE + 1);
                   },
                   {"player 5 age: 15 -> 16 [Alpha]"},
                   {{AGE_BYTE - 1, 1}, {AGE_BYTE + 1, 1}}},
               DiffCase{"last_byte_of_the_image",
                        [](test::FixtureSave& s) { flip(s, SAVE_SIZE - 1); },
                        {},
                        {{SAVE_SIZE - 1, 1}}}),
    test::NamedBy<&DiffCase::label>());

// Each sum is a single byte and not the first of its block, so a range that reaches one byte too
// far fails here.
TEST(SaveDiff, ChecksumBytesAreTheFourStoredSums)
{
    for (const BlockRange& block : CHECKSUM_BLOCKS) {
        EXPECT_TRUE(is_checksum_byte(block.checksum_offset())) << block.name;
        EXPECT_FALSE(is_checksum_byte(block.checksum_offset() + 1)) << block.name;
        EXPECT_FALSE(is_checksum_byte(block.first)) << block.name;
    }
}

} // namespace
} // namespace zud4
