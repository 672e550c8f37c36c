// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/json_text.hpp"
#include "player/attribute_catalogue.hpp"
#include "player/field_key.hpp"
#include "player/player.hpp"
#include "support/adversarial_save.hpp"
#include "support/case_name.hpp"
#include "support/fixture_save.hpp"
#include "support/value_cases.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace zud4 {
namespace {

using namespace std::string_view_literals;
using nlohmann::json;
using test::apply_json;
using test::dump_of;
using test::FixtureSave;

// A save with something unusual in every part the dump covers: names that do not survive the trip
// through text, choice values without an item, holes and damaged values in rosters, stadium names
// with control bytes and stray backslashes.
FixtureSave busy_fixture()
{
    FixtureSave fixture;
    // Gives every seventh player its own attribute bytes, cut to one byte: player 7 gets 7 * 37 =
    // 259, stored as 3. This must run before the calls below, which set player 0 to 0xFF after the
    // loop has set it to 0.
    for (PlayerNumber n = 0; n < REGULAR_PLAYER_COUNT; n += 7) {
        fixture.attribute_bytes(n, static_cast<Byte>(n * 37));
    }
    // The sv suffix keeps the zero character and what follows it in the view, so the record holds
    // characters behind the end of the name. The shirt name of player 1 is split into two literals
    // because \xFF would otherwise take in the A and B as further hex digits. Regular players run
    // from 0 to 4921 and custom ones from -185 to -2, and the names here include both ends of each
    // range.
    fixture.player_name(0, u"张三")
        .shirt_name(0, "ZHANG")
        .attribute_bytes(0, 0xFF)
        .player_name(1, u"Bjørn\0XY"sv)
        .shirt_name(1,
                    "\x81\xFF"
                    "AB\0CD"sv)
        .player_name(2, u"ABCDEFGHIJKLMNOP")
        .shirt_name(2, "0123456789ABCDEF")
        .player_name(3, u"  Lee  ")
        .player_name(4921, u"最后")
        .player_name(-185, u"Custom")
        .attribute_bytes(-185, 0x5A)
        .player_name(-2, u"Last custom")
        .attribute_bytes(-2, 0xC3);
    // roster_value sets the stored number, which is the player number plus one, with 0 for an
    // empty slot. So 8 in slot 2 of club 65 means player 7, and 6000 stands for 5999, beyond the
    // last player. Shirt numbers are given here as stored too, one less than shown: 0xFF is number
    // 256.
    fixture.club_roster(64, {1, 2, 3})
        .shirt_numbers(64, {0, 1, 0xFF, 9, 99})
        .club_roster(65, {5})
        .roster_value(65, 2, 8) // a hole at slot 1
        .club_roster(66, {6})
        .roster_value(66, 1, 6000) // names no player
        .club_roster(201, {4000, 4001})
        .club_roster(INITIAL_MEMBERS, {20, 21})
        .club_roster(FREE_AGENTS, {30, 31, 32})
        .national_squad(0, {10, 11, -1, 12})
        .national_squad(63, {4921, 4921})
        .roster_value(1, 5, 5000);
    // Club names count from 0 while club rosters count from 64, so name 0 belongs to club 64 and
    // name 137 to club 201.
    fixture.club_name(0, "Club\x11One").club_name(137, "ABCDEFGHIJKLMNOPQRSTUVWX");
    // The dump spells byte 0x11 as \# and a line feed as \r, so a plain backslash in a stored name
    // can't be told from the start of such an escape. The 61 letters of stadium 29 fill the whole
    // field and leave no room for a terminating zero.
    fixture.stadium_name(0, "Old\x11Park\nEnd")
        .stadium_name(1, "back\\slash\\")
        .stadium_name(2, "\xC3\xB8 not in 936")
        .stadium_name(29, std::string(61, 'S'));
    return fixture;
}

// The field notes of a change set, one readable line each.
std::vector<std::string> notes(const ChangeSet& set)
{
    std::vector<std::string> lines;
    for (const FieldChange& change : set.fields()) {
        const char* kind = change.entity.kind == EntityKind::Player ? "player "
            : change.entity.kind == EntityKind::Roster              ? "roster "
                                                                    : "stadium ";
        // Gives lines such as "roster 64 slot 0: 1 -> 3". The flag of side_value picks the side,
        // false for before and true for after, and "(no item)" marks a choice value that no item
        // of the list stands for.
        lines.push_back(kind + std::to_string(change.entity.index) + " " + field_key(change) + ": "
                        + side_value(change, false) + (change.before_no_item ? " (no item)" : "") + " -> "
                        + side_value(change, true) + (change.after_no_item ? " (no item)" : ""));
    }
    return lines;
}

// Lets numbers that don't fit be cut to the field's bits, where the default options refuse them.
// The second member, the callback for warnings, is left empty.
const PatchOptions WRAP{true, {}};

// What a patch that must be accepted changed; a refusal fails the test.
ChangeSet applied(SaveImage& image, const json& patch, const PatchOptions& options = {})
{
    auto result = apply_json(image, patch, options);
    if (!result) {
        // ADD_FAILURE marks the test as failed and goes on, since the ASSERT macros can't be used
        // in a function that returns a value. The empty set returned next therefore can't let a
        // refused patch pass as one without changes.
        ADD_FAILURE() << result.error().path << ": " << result.error().message;
        return {};
    }
    return std::move(*result);
}

TEST(JsonExchange, ApplyingAnUnchangedDumpChangesNoByte)
{
    for (const FixtureSave& fixture : {busy_fixture(), test::adversarial_save()}) {
        SaveImage image = fixture.image();
        const json dump = dump_of(image);
        // Some names don't survive the trip: "Bjørn" is dumped as "Bj?rn". Writing that back would
        // change the record, so a value equal to what the dump shows must leave the stored bytes
        // alone.
        EXPECT_TRUE(applied(image, dump).empty());
        EXPECT_TRUE(image == fixture.image());
        // The second pass goes through JSON text. dump() throws on a string that isn't valid
        // UTF-8, so this also shows that damaged names come out as proper text.
        EXPECT_TRUE(applied(image, json::parse(dump.dump())).empty());
        EXPECT_TRUE(image == fixture.image());
    }
}

// The layout nlohmann gives the same document: keys in order, two spaces a level, escapes as its own.
TEST(JsonExchange, WrittenDumpIsInTheCanonicalLayout)
{
    for (const FixtureSave& fixture : {FixtureSave(), busy_fixture(), test::adversarial_save()}) {
        std::ostringstream written;
        write_database(fixture.image(), written);
        // nlohmann's objects sort their keys as strings, so the writer must put "10" before "2"
        // and "-185" before "0". A key written twice would show as well, because parsing keeps
        // only one of them.
        EXPECT_EQ(written.str(), json::parse(written.str()).dump(2) + "\n");
    }
}

TEST(JsonExchange, DumpShowsTheDatabase)
{
    const FixtureSave fixture = busy_fixture();
    const json dump = dump_of(fixture.image());
    EXPECT_EQ(dump["players"].size(), static_cast<std::size_t>(REGULAR_PLAYER_COUNT + CUSTOM_PLAYER_COUNT));
    EXPECT_EQ(dump["players"]["0"]["name"], "张三");
    EXPECT_EQ(dump["players"]["0"]["shirt_name"], "ZHANG");
    // The ø has no place in the target character set and turns into a question mark; the
    // characters behind the zero are not shown.
    EXPECT_EQ(dump["players"]["1"]["name"], "Bj?rn");
    EXPECT_EQ(dump["players"]["-185"]["name"], "Custom");
    EXPECT_EQ(dump["players"]["0"]["attributes"].size(), static_cast<std::size_t>(ATTRIBUTE_COUNT));
    for (const Attribute& attribute : attributes()) {
        const json& shown = dump["players"]["0"]["attributes"][std::string(attribute.key)];
        // Player 0 has every attribute bit set, so each field holds the largest number its width
        // allows: 127 for 7 bits.
        const int all_ones = (1 << attribute.width) - 1;
        switch (attribute.kind) {
        case AttributeKind::Numeric:
            EXPECT_EQ(shown, all_ones + attribute.bias) << attribute.key;
            break;
        case AttributeKind::Choice:
            // A choice is an index into its items, so the largest index has an item only if there
            // are more items than that number. Two bits with three items hold 3 at most, which has
            // no item and is shown as null.
            if (attribute.items.size() > static_cast<std::size_t>(all_ones)) {
                EXPECT_EQ(shown, all_ones) << attribute.key;
            } else {
                EXPECT_TRUE(shown.is_null()) << attribute.key;
            }
            break;
        case AttributeKind::Flag:
            EXPECT_EQ(shown, true) << attribute.key;
            break;
        }
    }
    EXPECT_EQ(dump["clubs"].size(), static_cast<std::size_t>(CLUB_COUNT));
    EXPECT_EQ(dump["clubs"]["64"]["name"], "Club\\#One");
    EXPECT_EQ(dump["clubs"]["64"]["roster"], json({1, 2, 3}));
    // A club's list closes up over empty slots: player 5 in slot 0 and player 7 in slot 2 come out
    // next to each other. National squads keep their holes as -1 instead.
    EXPECT_EQ(dump["clubs"]["65"]["roster"], json({5, 7}));
    json numbers = json::array();
    for (const int n : {1, 2, 256, 10, 100}) {
        numbers.push_back(n);
    }
    // Slots that were never given a number hold 0, which is shown as 1.
    for (int s = 5; s < CLUB_CAPACITY; ++s) {
        numbers.push_back(1);
    }
    EXPECT_EQ(dump["clubs"]["64"]["shirt_numbers"], numbers);
    // The position in a national squad matters, so all its slots are listed, the unused ones at
    // the end included.
    json squad = {10, 11, -1, 12};
    for (int s = 4; s < NATIONAL_SQUAD_SIZE; ++s) {
        squad.push_back(-1);
    }
    EXPECT_EQ(dump["national_squads"]["0"], squad);
    EXPECT_EQ(dump["initial_members"], json({20, 21}));
    EXPECT_EQ(dump["free_agents"], json({30, 31, 32}));
    EXPECT_EQ(dump["stadiums"].size(), static_cast<std::size_t>(STADIUM_COUNT));
    EXPECT_EQ(dump["stadiums"]["0"], "Old\\#Park\\rEnd");
    EXPECT_EQ(dump["stadiums"]["29"], std::string(61, 'S'));
}

std::span<const Byte> record_bytes(const SaveImage& image, PlayerNumber n, std::size_t offset, std::size_t count)
{
    // The player number must be one that has a record, because the offset is taken without a
    // check. The span owns nothing, so the image has to outlive it.
    return image.bytes(*record_offset(n) + offset, count);
}

TEST(JsonExchange, PatchWritesThroughTheCodecsAndStores)
{
    const FixtureSave fixture = busy_fixture();
    SaveImage image = fixture.image();
    // The attributes need WRAP: 130 and 14 are outside what goalkeeping and age can hold. Club 64
    // and the free agents get shorter lists than they had, so the slots left over must be emptied.
    const json patch = json::parse(R"({
        "players": {
            "12": {"name": "张三", "shirt_name": "ZS",
                   "attributes": {"goalkeeping": 130, "age": 14, "injury_tolerance": null, "pupil_colour": 5,
                                  "cap": true}},
            "-2": {"name": "Custom two"}
        },
        "clubs": {"64": {"roster": [5, 6], "shirt_numbers": [256, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                                             17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32]}},
        "national_squads": {"3": [1, -1, 2]},
        "free_agents": [9],
        "stadiums": {"0": "中中中中中中中中中中中中中中中中中中中中中", "1": "A\\#B\\rC\\x"}
    })");
    EXPECT_FALSE(applied(image, patch, WRAP).empty());

    // The expected bytes come from a second fixture that was given the same names directly.
    // Comparing bytes and not shown names also catches remains of an old name: "Custom two" is one
    // character shorter than the "Last custom" it replaces.
    FixtureSave names;
    names.player_name(12, u"张三").shirt_name(12, "ZS").player_name(-2, u"Custom two");
    for (const PlayerNumber n : {12, -2}) {
        const auto expected = record_bytes(names.image(), n, 0, 48);
        const auto actual = record_bytes(image, n, 0, 48);
        EXPECT_TRUE(std::equal(actual.begin(), actual.end(), expected.begin())) << n;
    }
    const json dump = dump_of(image);
    const json& shown = dump["players"]["12"]["attributes"];
    // Goalkeeping has 7 bits, so 130 is cut to 130 - 128 = 2.
    EXPECT_EQ(shown["goalkeeping"], 2);
    // Age is stored less 15 in 5 bits: 14 gives -1, which becomes 31 and is shown as 31 + 15 = 46.
    EXPECT_EQ(shown["age"], 46);
    EXPECT_TRUE(shown["injury_tolerance"].is_null());
    EXPECT_EQ(shown["pupil_colour"], 5);
    EXPECT_EQ(shown["cap"], true);
    const json before = dump_of(fixture.image())["players"]["12"]["attributes"];
    // The attributes the patch didn't name must keep their values, which shows that writing one
    // field leaves the bits around it alone.
    for (const auto& [key, value] : shown.items()) {
        if (key != "goalkeeping" && key != "age" && key != "injury_tolerance" && key != "pupil_colour"
            && key != "cap") {
            EXPECT_EQ(value, before[key]) << key;
        }
    }

    // Players 5 and 6 are stored as 6 and 7. The loop below starts at slot 2, where the old roster
    // still had its third player.
    EXPECT_EQ(image.read_u16(club_slot_offset(64, 0)), 6);
    EXPECT_EQ(image.read_u16(club_slot_offset(64, 1)), 7);
    for (int s = 2; s < CLUB_CAPACITY; ++s) {
        EXPECT_EQ(image.read_u16(club_slot_offset(64, s)), 0) << s;
    }
    // The largest shirt number, 256, is stored as 255 and so just fits into a byte.
    EXPECT_EQ(image.byte(shirt_number_offset(64, 0)), 0xFF);
    EXPECT_EQ(image.byte(shirt_number_offset(64, 31)), 31);
    EXPECT_EQ(image.read_u16(national_slot_offset(3, 0)), 2);
    // The -1 in the middle of the squad is stored as an empty slot, and player 2 stays in slot 2
    // without moving up.
    EXPECT_EQ(image.read_u16(national_slot_offset(3, 1)), 0);
    EXPECT_EQ(image.read_u16(national_slot_offset(3, 2)), 3);
    EXPECT_EQ(image.read_u16(club_slot_offset(FREE_AGENTS, 0)), 10);
    EXPECT_EQ(image.read_u16(club_slot_offset(FREE_AGENTS, 1)), 0);
    EXPECT_EQ(image.read_u16(club_slot_offset(FREE_AGENTS, 2)), 0);

    // 21 three-byte characters: only 20 fit into 61 bytes.
    const auto stadium = image.bytes(stadium_name_offset(0), STADIUM_NAME_SIZE);
    std::string expected_stadium;
    for (int i = 0; i < 20; ++i) {
        expected_stadium += "中";
    }
    // Twenty characters take 60 bytes, so the terminating zero is the 61st and last byte of the
    // field.
    expected_stadium.push_back('\0');
    EXPECT_EQ(std::string(stadium.begin(), stadium.end()), expected_stadium);
    const auto escaped = image.bytes(stadium_name_offset(1), STADIUM_NAME_SIZE);
    // The text \# becomes byte 0x11 and \r a line feed, while a backslash before another character
    // is dropped, so \x leaves only the x. The literal is split after \x11 because the B would
    // otherwise count as a hex digit.
    EXPECT_EQ(std::string(escaped.begin(), escaped.begin() + 7),
              "A\x11"
              "B\nCx\0"sv);
    EXPECT_EQ(image.byte(stadium_name_offset(2)), fixture.image().byte(stadium_name_offset(2)));
}

struct RefusalCase
{
    const char* patch;
    // The place of the fault as a JSON Pointer, in which a slash inside a key is written ~1. An
    // empty path means the whole document.
    const char* path;
};

class JsonRefusal : public testing::TestWithParam<RefusalCase>
{
};

TEST_P(JsonRefusal, NamesThePathAndChangesNothing)
{
    const FixtureSave fixture = busy_fixture();
    SaveImage image = fixture.image();
    const auto result = apply_json(image, json::parse(GetParam().patch));
    ASSERT_FALSE(result.has_value()) << GetParam().patch;
    EXPECT_EQ(result.error().path, GetParam().path) << result.error().message;
    EXPECT_FALSE(result.error().message.empty());
    EXPECT_TRUE(image == fixture.image());
}

// Many rows sit right at a limit: 4922 is one past the last regular player, and 128 one more than
// 7 bits hold. 4294967296 is 2 to the 32nd, which would turn into 0 if it were cut to 32 bits
// before the range check. A repeated player is reported at the second place, so [1, 2, 1] names
// entry 2, while a list of the wrong length is reported as a whole. In national squads -1 may
// repeat, since it stands for an empty slot.
INSTANTIATE_TEST_SUITE_P(
    BadInput,
    JsonRefusal,
    testing::Values(
        RefusalCase{R"([])", ""},
        RefusalCase{R"({"teams": {}})", "/teams"},
        RefusalCase{R"({"players": []})", "/players"},
        RefusalCase{R"({"players": {"4922": {}}})", "/players/4922"},
        RefusalCase{R"({"players": {"-1": {}}})", "/players/-1"},
        RefusalCase{R"({"players": {"-186": {}}})", "/players/-186"},
        RefusalCase{R"({"players": {"012": {}}})", "/players/012"},
        RefusalCase{R"({"players": {"a/b": {}}})", "/players/a~1b"},
        RefusalCase{R"({"players": {"3": {"nickname": "x"}}})", "/players/3/nickname"},
        RefusalCase{R"({"players": {"3": {"name": 5}}})", "/players/3/name"},
        RefusalCase{R"({"players": {"3": {"attributes": {"goalkeeping": 1, "speedy": 1}}}})",
                    "/players/3/attributes/speedy"},
        RefusalCase{R"({"players": {"3": {"attributes": {"goalkeeping": "7O"}}}})",
                    "/players/3/attributes/goalkeeping"},
        RefusalCase{R"({"players": {"3": {"attributes": {"goalkeeping": 7.5}}}})", "/players/3/attributes/goalkeeping"},
        RefusalCase{R"({"players": {"3": {"attributes": {"goalkeeping": 4294967296}}}})",
                    "/players/3/attributes/goalkeeping"},
        RefusalCase{R"({"players": {"3": {"attributes": {"goalkeeping": 128}}}})", "/players/3/attributes/goalkeeping"},
        RefusalCase{R"({"players": {"3": {"attributes": {"goalkeeping": -1}}}})", "/players/3/attributes/goalkeeping"},
        RefusalCase{R"({"players": {"3": {"attributes": {"age": 14}}}})", "/players/3/attributes/age"},
        RefusalCase{R"({"players": {"3": {"attributes": {"height": 212}}}})", "/players/3/attributes/height"},
        RefusalCase{R"({"players": {"3": {"attributes": {"cap": 2}}}})", "/players/3/attributes/cap"},
        RefusalCase{R"({"players": {"3": {"attributes": {"injury_tolerance": 3}}}})",
                    "/players/3/attributes/injury_tolerance"},
        RefusalCase{R"({"players": {"3": {"attributes": {"injury_tolerance": -1}}}})",
                    "/players/3/attributes/injury_tolerance"},
        RefusalCase{R"({"players": {"3": {"attributes": {"preferred_foot": null}}}})",
                    "/players/3/attributes/preferred_foot"},
        RefusalCase{R"({"clubs": {"63": {}}})", "/clubs/63"},
        RefusalCase{R"({"clubs": {"202": {}}})", "/clubs/202"},
        RefusalCase{R"({"clubs": {"64": {"name": "Renamed"}}})", "/clubs/64/name"},
        RefusalCase{R"({"clubs": {"64": {"coach": "x"}}})", "/clubs/64/coach"},
        RefusalCase{R"({"clubs": {"64": {"roster": {"0": 1}}}})", "/clubs/64/roster"},
        RefusalCase{R"({"clubs": {"64": {"roster": [1, 4922]}}})", "/clubs/64/roster/1"},
        RefusalCase{R"({"clubs": {"64": {"roster": [1, -1]}}})", "/clubs/64/roster/1"},
        RefusalCase{R"({"clubs": {"64": {"roster": [1, 2, 1]}}})", "/clubs/64/roster/2"},
        RefusalCase{R"({"clubs": {"64": {"roster": [1, "2"]}}})", "/clubs/64/roster/1"},
        RefusalCase{
            R"({"clubs": {"64": {"roster": [0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32]}}})",
            "/clubs/64/roster"},
        RefusalCase{R"({"clubs": {"64": {"shirt_numbers": [1, 2]}}})", "/clubs/64/shirt_numbers"},
        RefusalCase{
            R"({"clubs": {"64": {"shirt_numbers": [1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,257]}}})",
            "/clubs/64/shirt_numbers/31"},
        RefusalCase{
            R"({"clubs": {"64": {"shirt_numbers": [0,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32]}}})",
            "/clubs/64/shirt_numbers/0"},
        RefusalCase{R"({"national_squads": {"64": []}})", "/national_squads/64"},
        RefusalCase{R"({"national_squads": {"0": [-2]}})", "/national_squads/0/0"},
        RefusalCase{R"({"national_squads": {"0": [5, -1, 5]}})", "/national_squads/0/2"},
        RefusalCase{
            R"({"national_squads": {"0": [-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1]}})",
            "/national_squads/0"},
        RefusalCase{R"({"initial_members": [1, 1]})", "/initial_members/1"},
        RefusalCase{R"({"free_agents": 5})", "/free_agents"},
        RefusalCase{R"({"stadiums": {"30": "x"}})", "/stadiums/30"},
        RefusalCase{R"({"stadiums": {"0": null}})", "/stadiums/0"},
        // Everything before the fault was already applied to the scratch copy; none of it may show.
        RefusalCase{R"({"players": {"0": {"name": "Changed"}}, "stadiums": {"0": "New", "99": "x"}})", "/stadiums/99"}),
    test::NumberedBy<&RefusalCase::path>());

// Where a key of the patch ends up quoted: in the path and, for a key the patch may not hold, in the
// message too.
struct QuotedKeyCase
{
    const char* patch; // "KEY" stands for the key
    const char* parent; // the path up to the key
};

class JsonQuotedKey : public testing::TestWithParam<QuotedKeyCase>
{
};

TEST_P(JsonQuotedKey, IsCutTo200CharactersAndShowsControlBytes)
{
    const QuotedKeyCase& c = GetParam();
    const FixtureSave fixture = busy_fixture();
    // Puts the key into the patch text and applies it to a fresh image. The key must be spelled as
    // inside a JSON string, escapes included. If the patch is accepted, an empty error comes back
    // and the comparisons below fail.
    const auto refusal = [&](const std::string& spelled_key) {
        std::string text = c.patch;
        text.replace(text.find("KEY"), 3, spelled_key);
        SaveImage image = fixture.image();
        const auto result = apply_json(image, json::parse(text));
        EXPECT_TRUE(image == fixture.image());
        return result.has_value() ? PatchError{} : result.error();
    };

    const std::string long_key(10'000'000, 'k');
    const PatchError cut = refusal(long_key);
    const std::string full_path = c.parent + long_key;
    // The cut counts the whole path, parent included: after "/players/" with its 9 characters, 191
    // of the key's letters are left. The message cuts the key by itself and so shows all 200.
    EXPECT_EQ(cut.path, full_path.substr(0, 200) + "…");
    EXPECT_NE(cut.message.find("'" + long_key.substr(0, 200) + "…'"), std::string::npos) << cut.message.size();
    EXPECT_LT(cut.message.size(), 400u);

    // JSON parsing turns these escapes into a real escape byte and a real line feed. Both must
    // come out as \x1B and \x0A, or they would act on the terminal that prints the error.
    const PatchError shown = refusal(R"(a\u001B[31m\nb)");
    EXPECT_EQ(shown.path, c.parent + std::string("a\\x1B[31m\\x0Ab"));
    EXPECT_NE(shown.message.find("'a\\x1B[31m\\x0Ab'"), std::string::npos) << shown.message;
}

INSTANTIATE_TEST_SUITE_P(BadInput,
                         JsonQuotedKey,
                         testing::Values(QuotedKeyCase{R"({"KEY": 1})", "/"},
                                         QuotedKeyCase{R"({"players": {"KEY": {}}})", "/players/"},
                                         QuotedKeyCase{R"({"players": {"3": {"KEY": 1}}})", "/players/3/"},
                                         QuotedKeyCase{R"({"players": {"3": {"attributes": {"KEY": 1}}}})",
                                                       "/players/3/attributes/"},
                                         QuotedKeyCase{R"({"clubs": {"64": {"KEY": 1}}})", "/clubs/64/"},
                                         QuotedKeyCase{R"({"stadiums": {"KEY": "x"}})", "/stadiums/"}),
                         test::NumberedBy<&QuotedKeyCase::parent>());

TEST(JsonExchange, FreeAgentsTakeTheirWholeTable)
{
    SaveImage image;
    json agents = json::array();
    for (int n = 0; n < FREE_AGENT_CAPACITY; ++n) {
        agents.push_back(n + 100);
    }
    EXPECT_FALSE(applied(image, {{"free_agents", agents}}).empty());
    // The last slot holds player FREE_AGENT_CAPACITY - 1 + 100, and the stored number is one
    // higher.
    EXPECT_EQ(image.read_u16(club_slot_offset(FREE_AGENTS, FREE_AGENT_CAPACITY - 1)), FREE_AGENT_CAPACITY + 100);
    agents.push_back(999);
    const auto result = apply_json(image, {{"free_agents", agents}});
    ASSERT_FALSE(result.has_value());
    // One entry too many is a fault of the list, so the path names the list and no entry in it.
    EXPECT_EQ(result.error().path, "/free_agents");
}

// ---- Patches of the adversarial save change exactly what they name ------------------------------

PlayerNumber adversarial(std::string_view what)
{
    const auto players = test::adversarial_players();
    const auto found = std::ranges::find(players, what, &test::AdversarialPlayer::what);
    if (found == players.end()) {
        ADD_FAILURE() << "no adversarial player '" << what << "'";
        // Player 0 has a record, so the calling test can run on to its end after the failure noted
        // above.
        return 0;
    }
    return found->player;
}

struct AttributeEdit
{
    const char* player; // what the adversarial player holds
    const char* key;
    const char* value; // JSON
    unsigned stored; // the field's bits afterwards
    const char* after; // the shown value afterwards
};

class JsonAttributeEdit : public testing::TestWithParam<AttributeEdit>
{
};

TEST_P(JsonAttributeEdit, ChangesExactlyThatField)
{
    const AttributeEdit& c = GetParam();
    const PlayerNumber n = adversarial(c.player);
    // The key must be in the catalogue, since the result of the lookup is used without a check.
    const Attribute& attribute = *find_attribute(c.key);
    const FixtureSave fixture = test::adversarial_save();
    const ListedValue listed = listed_value(attribute, work_from_record(read_record(fixture.image(), n)));
    const std::string before = std::to_string(listed.value) + (listed.no_item ? " (no item)" : "");
    // A case whose value is already stored would pass without writing anything.
    ASSERT_NE(before, c.after) << "the case changes nothing";

    SaveImage image = fixture.image();
    const ChangeSet changes
        = applied(image, {{"players", {{std::to_string(n), {{"attributes", {{c.key, json::parse(c.value)}}}}}}}}, WRAP);

    // Only the named field is set in the expected save, by its bit position and width. Comparing
    // whole images then shows that no other bit of the save has moved.
    FixtureSave expected = fixture;
    expected.field_bits(n, attribute.position, attribute.width, c.stored);
    EXPECT_TRUE(image == expected.image());
    EXPECT_EQ(notes(changes),
              std::vector<std::string>{"player " + std::to_string(n) + " " + c.key + ": " + before + " -> " + c.after});
    // The attribute block is the last part of a record. The patches must stay inside it, so an
    // attribute edit doesn't touch the names, even in records whose names can't be written back as
    // they were.
    const std::size_t block = *record_offset(n) + RECORD_SIZE - ATTRIBUTE_BLOCK_SIZE;
    for (const BytePatch& patch : changes.patches()) {
        EXPECT_GE(patch.offset, block);
        EXPECT_LE(patch.offset + patch.after.size(), block + ATTRIBUTE_BLOCK_SIZE);
    }
}

// The stored number and the shown one differ where a field has a bias: age 20 is stored as 20 - 15
// = 5. Age 50 gives 35, which wraps in 5 bits to 3 and is shown as 18. A null for the sleeves
// stores 3, the number without an item.
INSTANTIATE_TEST_SUITE_P(
    AdversarialPlayers,
    JsonAttributeEdit,
    testing::Values(AttributeEdit{"free-kick style 6, no item", "free_kick_style", "2", 2, "2"},
                    AttributeEdit{"pupil colour 14, no item", "pupil_colour", "0", 0, "0"},
                    AttributeEdit{"injury tolerance and sleeves 3, no item", "sleeves", "1", 1, "1"},
                    AttributeEdit{"injury tolerance and sleeves 3, no item", "injury_tolerance", "2", 2, "2"},
                    AttributeEdit{"name with a lone surrogate", "sleeves", "null", 3, "3 (no item)"},
                    AttributeEdit{"free-kick style 6, no item", "goalkeeping", "70", 70, "70"},
                    AttributeEdit{"pupil colour 12, no item", "age", "20", 5, "20"},
                    AttributeEdit{"16-byte shirt name ending in a lead byte", "age", "50", 3, "18"},
                    AttributeEdit{"shirt name with blanks at both ends", "cap", "true", 1, "1"}),
    test::NumberedBy<&AttributeEdit::key>());

TEST(JsonExchange, ValuesOutsideTheAdvisedRangeAreStoredAndReported)
{
    const FixtureSave fixture = busy_fixture();
    SaveImage image = fixture.image();
    std::vector<std::string> warned;
    const PatchOptions options{false, [&warned](const PatchError& warning) { warned.push_back(warning.path); }};
    const json patch
        = json::parse(R"({"players": {"12": {"attributes": {"height": 208, "weight": 100, "boot_style": 9}},
                                                     "3": {"attributes": {"height": 150}}}})");
    EXPECT_FALSE(applied(image, patch, options).empty());
    // The order follows the sorted keys of the parsed patch and not its text, so boot_style comes
    // before height. Weight 100 and height 150 bring no warning.
    EXPECT_EQ(warned, (std::vector<std::string>{"/players/12/attributes/boot_style", "/players/12/attributes/height"}));
    EXPECT_EQ(dump_of(image)["players"]["12"]["attributes"]["height"], 208);

    // Values the dump shows are left alone, whatever the hint advises.
    warned.clear();
    EXPECT_TRUE(applied(image, dump_of(image), options).empty());
    EXPECT_TRUE(warned.empty());
}

// A patch whose valid part changes the image, and a fault that comes after it in the document.
struct LateRefusal
{
    const char* valid;
    const char* fault;
    const char* path;
};

class JsonLateRefusal : public testing::TestWithParam<LateRefusal>
{
};

TEST_P(JsonLateRefusal, LeavesEveryByte)
{
    const LateRefusal& c = GetParam();
    const FixtureSave fixture = test::adversarial_save();
    const json valid = json::parse(c.valid);
    SaveImage scratch = fixture.image();
    // Shows that the valid part really writes something. If it didn't, an unchanged image after
    // the refusal would prove nothing.
    ASSERT_FALSE(applied(scratch, valid).empty()) << "the valid part changes nothing";

    json patch = valid;
    // merge_patch joins objects level by level, so the fault can land in a section the valid part
    // already uses. It deletes a key whose new value is null, so a fault can't be written as null
    // here.
    patch.merge_patch(json::parse(c.fault));
    SaveImage image = fixture.image();
    const auto result = apply_json(image, patch);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().path, c.path) << result.error().message;
    EXPECT_TRUE(image == fixture.image());
}

// What counts as later is the sorted order of the keys, not the order in the text: name follows
// attributes, and players follows clubs and national_squads.
INSTANTIATE_TEST_SUITE_P(
    AdversarialSave,
    JsonLateRefusal,
    testing::Values(
        LateRefusal{R"({"clubs": {"64": {"roster": [3, 1]}}, "players": {"1": {"name": "Changed"}},
                        "stadiums": {"0": "New"}})",
                    R"({"stadiums": {"1": 5}})",
                    "/stadiums/1"},
        LateRefusal{R"({"free_agents": [1, 2], "players": {"10": {"attributes": {"cap": true, "goalkeeping": 1}}}})",
                    R"({"players": {"10": {"name": 5}}})",
                    "/players/10/name"},
        LateRefusal{R"({"clubs": {"64": {"roster": []}}, "national_squads": {"0": [15, 14]}})",
                    R"({"players": {"4922": {}}})",
                    "/players/4922"}),
    test::NamedBy<&LateRefusal::path>());

struct RosterEdit
{
    const char* what;
    const char* patch;
    std::vector<std::string> notes;
    // Makes the same change directly on the fixture, in stored numbers, so the patch's result is
    // compared with bytes that didn't come from the patch code.
    std::function<void(FixtureSave&)> expected;
};

class JsonRosterEdit : public testing::TestWithParam<RosterEdit>
{
};

TEST_P(JsonRosterEdit, NotesTheSlots)
{
    const RosterEdit& c = GetParam();
    const FixtureSave fixture = test::adversarial_save();
    SaveImage image = fixture.image();
    const ChangeSet changes = applied(image, json::parse(c.patch));
    FixtureSave expected = fixture;
    c.expected(expected);
    EXPECT_TRUE(image == expected.image()) << c.what;
    EXPECT_EQ(notes(changes), c.notes) << c.what;
}

// Only slots whose value changes are noted, so 16 squad entries give two notes. The damaged entry
// shows as 5999 and is overwritten like any other. Lists in the patch use shown numbers and the
// lambdas stored ones: shirt number 4 is stored as 3.
INSTANTIATE_TEST_SUITE_P(
    AdversarialSave,
    JsonRosterEdit,
    testing::Values(RosterEdit{"a club roster over a damaged entry",
                               R"({"clubs": {"64": {"roster": [3, 1]}}})",
                               {"roster 64 slot 0: 1 -> 3", "roster 64 slot 1: 5999 -> 1", "roster 64 slot 2: 3 -> -1"},
                               [](FixtureSave& f) {
                                   f.club_roster(test::ADVERSARIAL_CLUB, {3, 1});
                               }},
                    RosterEdit{"a national squad",
                               R"({"national_squads": {"0": [-1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 1]}})",
                               {"roster 0 slot 0: 1 -> -1", "roster 0 slot 15: -1 -> 1"},
                               [](FixtureSave& f) { f.roster_value(0, 0, 0).roster_value(0, 15, 2); }},
                    RosterEdit{"one shirt number",
                               R"({"clubs": {"64": {"shirt_numbers": [1, 1, 1, 4, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                                         1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1]}}})",
                               {"roster 64 shirt_number 3: 1 -> 4"},
                               [](FixtureSave& f) {
                                   f.shirt_numbers(test::ADVERSARIAL_CLUB, {0, 0, 0, 3});
                               }}),
    test::NamedBy<&RosterEdit::what>());

class JsonValueCases : public testing::TestWithParam<test::ValueCase>
{
};

// A value given as a JSON string is read as the field's box reads the text.
TEST_P(JsonValueCases, OneOutcomePerInput)
{
    const test::ValueCase& c = GetParam();
    const FixtureSave fixture = busy_fixture();
    const std::string key = c.key;
    // The two names sit directly in the player's object, all other keys one level down under
    // attributes.
    const json player
        = key == "name" || key == "shirt_name" ? json{{key, c.text}} : json{{"attributes", {{key, c.text}}}};
    const json patch{{"players", {{std::to_string(test::VALUE_CASE_PLAYER), player}}}};
    for (const bool wrap : {false, true}) {
        // Each mode gets a fresh image, so what was stored without wrapping can't hide the result
        // with it.
        SaveImage image = fixture.image();
        const auto result = apply_json(image, patch, PatchOptions{wrap, {}});
        EXPECT_EQ(result.has_value(), !test::refused_in(c, wrap)) << wrap;
        // Checked after a refusal too, as the value stored in the image must then match the
        // reading expected for that case.
        EXPECT_EQ(test::stored_reading(image, key), test::expected_reading(c, fixture.image(), wrap)) << wrap;
    }
}

INSTANTIATE_TEST_SUITE_P(ValueCases, JsonValueCases, testing::ValuesIn(test::value_cases()), test::value_case_name);

} // namespace
} // namespace zud4
