// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sample_save.hpp"

#include "cli_test_support.hpp"
#include "exchange/name_list.hpp"
#include "player/player.hpp"
#include "player/text_codecs.hpp"
#include "roster/team_catalogue.hpp"
#include "save/roster_slots.hpp"
#include "save/save_codec.hpp"

#include <set>

namespace zud4::test {
namespace {

// Checks the generated sample save both as an image in memory and as the files the sample verb
// writes. table reads every slot of one team, and packed_roster cuts that list at the first empty
// slot while checking order, range and duplicates, so the roster test can work on plain lists of
// player numbers. The other tests read names and attribute values from the image, or run the verb
// and compare its files with what the generator returns. That comparison works only because one
// seed gives the same bytes each time, which the first test checks.
std::vector<PlayerNumber> table(const SaveImage& image, CatalogueIndex t)
{
    std::vector<PlayerNumber> players;
    for (int s = 0; s < slot_count(t); ++s) {
        players.push_back(player_number_at(image, t, s));
    }
    return players;
}

// The occupied slots come first, every player has a record and none appears twice.
std::vector<PlayerNumber> packed_roster(const SaveImage& image, CatalogueIndex t)
{
    const auto slots = table(image, t);
    // Slots 5, 9, empty, empty give the roster 5, 9; slots 5, empty, 9 fail the check below. In a
    // full team end is slots.end(), and all_of holds for the empty rest.
    const auto end = std::find(slots.begin(), slots.end(), NO_PLAYER);
    // These stay EXPECT checks because ASSERT returns without a value, which a function returning
    // a vector cannot do.
    EXPECT_TRUE(std::all_of(end, slots.end(), [](PlayerNumber n) { return n == NO_PLAYER; })) << t;
    const std::vector<PlayerNumber> roster(slots.begin(), end);
    EXPECT_TRUE(
        std::all_of(roster.begin(), roster.end(), [](PlayerNumber n) { return n >= 0 && n < REGULAR_PLAYER_COUNT; }));
    // A set drops repeats, so 5, 9, 5 would give 2 against 3.
    EXPECT_EQ(std::set<PlayerNumber>(roster.begin(), roster.end()).size(), roster.size()) << t;
    return roster;
}

TEST(SampleSave, TheSameSeedGivesTheSameBytes)
{
    EXPECT_TRUE(make_sample_save(7) == make_sample_save(7));
    // Without this, a generator that ignored its seed would pass.
    EXPECT_FALSE(make_sample_save(7) == make_sample_save(8));
}

TEST(SampleSave, RostersArePackedPlausibleAndNumbered)
{
    const SaveImage image = make_sample_save();
    // Filled across all clubs and not cleared between them, so it catches a player in two clubs.
    // The free agents are checked against it at the end, so the club loop must run first. National
    // squads are not compared with it, as their players may also have a club.
    std::set<PlayerNumber> in_clubs;
    for (CatalogueIndex t = FIRST_CLUB; t <= LAST_CLUB; ++t) {
        const auto roster = packed_roster(image, t);
        EXPECT_GE(roster.size(), 18u) << t;
        EXPECT_LE(roster.size(), 28u) << t;
        std::set<Byte> numbers;
        for (int s = 0; s < CLUB_CAPACITY; ++s) {
            const Byte number = image.byte(shirt_number_offset(t, s));
            // Shirt numbers are stored by roster slot, and the roster is packed, so with 18
            // players slots 0 to 17 need a number from 0 to 31 and the slots from 18 on must hold
            // NO_SHIRT_NUMBER.
            if (static_cast<std::size_t>(s) < roster.size()) {
                EXPECT_LT(number, 32) << t << ' ' << s;
                numbers.insert(number);
            } else {
                EXPECT_EQ(number, NO_SHIRT_NUMBER) << t << ' ' << s;
            }
        }
        EXPECT_EQ(numbers.size(), roster.size()) << "shirt numbers repeat in club " << t;
        for (PlayerNumber n : roster) {
            EXPECT_TRUE(in_clubs.insert(n).second) << n << " plays for two clubs";
        }
        // club_name counts clubs from 0, while t is a position in the catalogue of all teams.
        EXPECT_FALSE(club_name(image, t - FIRST_CLUB).empty()) << t;
    }
    for (CatalogueIndex t = 0; t < NATIONAL_TEAM_COUNT; ++t) {
        EXPECT_EQ(packed_roster(image, t).size(), static_cast<std::size_t>(NATIONAL_SQUAD_SIZE)) << t;
    }
    const auto free_agents = packed_roster(image, FREE_AGENTS);
    EXPECT_EQ(free_agents.size(), 40u);
    for (PlayerNumber n : free_agents) {
        EXPECT_FALSE(in_clubs.contains(n)) << n;
    }
}

TEST(SampleSave, NamesAndAttributesAreWhatTheEditorCanShow)
{
    const SaveImage image = make_sample_save();
    int empty = 0;
    int chinese = 0;
    for (PlayerNumber n = FIRST_CUSTOM_PLAYER; n < REGULAR_PLAYER_COUNT; ++n) {
        // Some numbers in this range have no record, so they are skipped before anything is read.
        if (!has_record(n)) {
            continue;
        }
        const Player player = read_player(image, n);
        const DisplayText& name = player.name;
        EXPECT_EQ(name.find('?'), std::string::npos) << n << " has a character code page 936 lacks";
        empty += name.empty() ? 1 : 0;
        // In code page 936 a two-byte character starts with 0x81 or more and ASCII stays below
        // 0x80, so 中, stored as D6 D0, counts as Chinese. The cast matters because a signed char
        // would make such a byte negative.
        chinese += !name.empty() && static_cast<Byte>(name[0]) >= 0x81 ? 1 : 0;

        for (const Attribute& attribute : numeric_fields()) {
            // The sample keeps to 40 to 99, a narrower range than the hint allows.
            if (attribute.hint == "0~99") {
                const std::int32_t value = player.values[catalogue_position(attribute)];
                EXPECT_GE(value, 40) << n << ' ' << attribute.key;
                EXPECT_LE(value, 99) << n << ' ' << attribute.key;
            }
        }
        for (const Attribute& attribute : choice_fields()) {
            EXPECT_GE(player.values[catalogue_position(attribute)], 0) << n << ' ' << attribute.key;
        }
    }
    // Some players must be left without a name, but fewer than 400.
    EXPECT_GT(empty, 0);
    EXPECT_LT(empty, 400);
    EXPECT_GT(chinese, 1000);

    int chinese_clubs = 0;
    for (int c = 0; c < CLUB_COUNT; ++c) {
        chinese_clubs += static_cast<Byte>(club_name(image, c)[0]) >= 0x81 ? 1 : 0;
    }
    EXPECT_GT(chinese_clubs, 0);
    for (int k = 0; k < STADIUM_COUNT; ++k) {
        // A zero first byte would mean an empty name.
        EXPECT_NE(image.byte(stadium_name_offset(k)), 0) << k;
    }
}

TEST(SampleSave, TheSampleVerbWritesALoadableSave)
{
    TempDir dir;
    const Outcome first = zud4({"sample", dir.file("a.sav").string()});
    ASSERT_EQ(first.code, 0) << first.err;
    // A run without --seed must equal one with 2004, which pins the verb's default seed.
    ASSERT_EQ(zud4({"sample", dir.file("b.sav").string(), "--seed", "2004"}).code, 0);
    EXPECT_EQ(read_bytes(dir.file("a.sav")), read_bytes(dir.file("b.sav")));
    SaveImage expected = make_sample_save();
    // The file must be the exact encoding of the default image, and loading it must give that
    // image back, so nothing is lost on the way through the codec.
    EXPECT_EQ(read_bytes(dir.file("a.sav")), encode_save(expected));
    EXPECT_TRUE(load(dir.file("a.sav")) == expected);
}

// The sample verb writes a zud4.ini beside the save unless one is there, which it leaves alone.
TEST(SampleSave, NationalTeamNamesAreWrittenBesideTheSample)
{
    struct Case
    {
        const char* name;
        // Text placed in zud4.ini before the verb runs, or nullopt for a folder without one.
        std::optional<std::string> existing;
    };
    for (const Case& c : {Case{"none there", std::nullopt}, Case{"the user's own", "[x]\r\nName 0=Mine\r\n"}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (c.existing) {
            write_text(dir.file("zud4.ini"), *c.existing);
        }
        ASSERT_EQ(zud4({"sample", dir.file("game.sav").string()}).code, 0);
        // Comparing raw bytes also catches changed line endings.
        const Bytes written = read_bytes(dir.file("zud4.ini"));
        if (c.existing) {
            EXPECT_EQ(written, Bytes(c.existing->begin(), c.existing->end()));
            // The checks below are about generated names, which the user's own file does not hold.
            continue;
        }
        const std::string expected = sample_national_team_names();
        EXPECT_EQ(written, Bytes(expected.begin(), expected.end()));
        const NationalTeamNames names = read_national_team_names(dir.file("zud4.ini"));
        EXPECT_EQ(display_to_utf8(names[0]), "中国");
        // No two national teams may share a name.
        EXPECT_EQ(std::set<DisplayText>(names.begin(), names.end()).size(), names.size());
        for (const DisplayText& name : names) {
            EXPECT_NE(name, "error");
            EXPECT_FALSE(name.empty());
        }
    }
}

} // namespace
} // namespace zud4::test
