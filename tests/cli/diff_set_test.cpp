// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_test_support.hpp"

#include "cli/change_summary.hpp"
#include "cli/listing_captions.hpp"
#include "player/attribute_catalogue.hpp"
#include "player/player.hpp"
#include "support/case_name.hpp"
#include "support/environment.hpp"
#include "support/fixture_save.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <tuple>

namespace zud4::test {
namespace {

// Checks the diff and set commands by running them in this process on small saves, then tests the
// caption choice and the change summary directly. base_save builds the common starting point,
// DiffSetFixture writes it and its variants into a folder, and the rows of two tables name those
// files through placeholders. One table test serves both commands: it compares exit code, output
// and errors, then reloads out.sav to read the stored values. Separate tests cover JSON output,
// piped and in-place writing, and text spanning several blocks. The expected listings rely on the
// locale pinned at the end.
constexpr CatalogueIndex NORTH = 64; // players 5 and 6
constexpr CatalogueIndex SOUTH = 65; // player 7

// Writes the value a user would see by storing it less the attribute's bias. Age, for instance, is
// storable as 15..46 in the cases below, so 20 is kept as 5. The key must exist in the catalogue,
// because the lookup result is dereferenced without a check, and shown must not be below the bias,
// or the unsigned conversion wraps.
void set_attribute(FixtureSave& save, PlayerNumber n, std::string_view key, int shown)
{
    const Attribute& attribute = *find_attribute(key);
    save.field_bits(n, attribute.position, attribute.width, static_cast<unsigned>(shown - attribute.bias));
}

// The numbers are chosen for the filters and limits in the tables: speeds 80, 95 and 50 lie on
// both sides of 90, and adding 40 leaves player 5 storable at 120 but takes player 6 to 135.
// Changing a value here means recalculating the expected texts and stored values below.
FixtureSave base_save()
{
    FixtureSave save;
    save.player_name(5, u"Bravo").player_name(6, u"Charlie").player_name(7, u"王伟");
    set_attribute(save, 5, "speed", 80);
    set_attribute(save, 6, "speed", 95);
    set_attribute(save, 7, "speed", 50);
    for (const PlayerNumber n : {5, 6, 7}) {
        set_attribute(save, n, "age", 20);
    }
    save.club_roster(NORTH, {5, 6}).club_roster(SOUTH, {7});
    // The squad cuts across the clubs: nation 3 selects players 5 and 7, while club 64 selects 5
    // and 6, so a filter that confused the two would change the wrong pair.
    save.national_squad(3, {5, 7});
    // Names are addressed relative to FIRST_CLUB, whereas club_roster above takes the full
    // catalogue index.
    save.club_name(NORTH - FIRST_CLUB, "北国俱乐部").club_name(SOUTH - FIRST_CLUB, "South");
    save.stadium_name(3, "Old");
    return save;
}

// The save and variants of it, each differing in one kind of thing, written into a fresh folder.
class DiffSetFixture
{
public:
    DiffSetFixture()
    {
        base_save().write(file("save.sav"));
        // A second, independently written copy, so that the equal case compares two files and not
        // one path with itself.
        base_save().write(file("same.sav"));
        variant("one_field.sav", [](FixtureSave& s) { set_attribute(s, 5, "speed", 81); });
        // The same two players in swapped slots, so the diff must report slots and not just
        // membership: slot 0 goes from 5 to 6 and slot 1 from 6 to 5.
        variant("roster.sav", [](FixtureSave& s) { s.club_roster(NORTH, {6, 5}); });
        variant("stadium.sav", [](FixtureSave& s) { s.stadium_name(3, "New"); });
        variant("club_name.sav", [](FixtureSave& s) { s.club_name(NORTH - FIRST_CLUB, "南方"); });
        // Offset 100 is covered by no known field, so the change has to appear as a byte run, at
        // 0x000064.
        variant("unknown.sav", [](FixtureSave& s) { s.image().set_byte(100, 0xFF); });
        // The quote inside the name forces the listing to escape it.
        variant("renamed.sav", [](FixtureSave& s) { s.player_name(7, u"李\"雷"); });
        // Too short to be a save; used for the case that expects the format to be rejected.
        std::ofstream(file("short.sav"), std::ios::binary) << "twelve bytes";
        // Section 球队名单 in code page 936, as the game's own file.
        std::ofstream(file("nations.ini"), std::ios::binary)
            << "[\xC7\xF2\xB6\xD3\xC3\xFB\xB5\xA5]\r\nName 3=Brazil\r\n";
    }

    [[nodiscard]] std::filesystem::path file(std::string_view name) const { return dir_.file(name); }

    [[nodiscard]] std::vector<std::string> expand(const std::vector<std::string>& args) const
    {
        return expand_placeholders(args, dir_);
    }

private:
    // Starts from a new base_save every time, so changes do not add up from one variant to the
    // next and each file differs from save.sav by its own change alone.
    template <class Change>
    void variant(std::string_view name, Change change)
    {
        FixtureSave save = base_save();
        change(save);
        save.write(file(name));
    }

    // Constructed before the constructor body runs, which is why file() can already be used there.
    TempDir dir_;
};

using Stored = std::tuple<PlayerNumber, std::string, int>; // player, key, shown value in out.sav

// One command run and what it must produce. The label is more than a name: the test looks at its
// "diff" prefix to decide how strictly to check empty output.
struct Case
{
    std::string label;
    std::vector<std::string> args;
    int code;
    // A substring to look for, as is err_has. Empty matches any text, except that a diff row with
    // an empty out_has must print nothing.
    std::string out_has;
    std::string err_has;
    bool writes_out = false;
    // Checked only when writes_out is true; listing players outside the filter as well proves that
    // they were left alone.
    std::vector<Stored> stored = {};
    std::string in = {}; // a fixture file given as standard input
};

std::ostream& operator<<(std::ostream& os, const Case& c)
{
    return os << c.label;
}

class DiffSetTable : public ::testing::TestWithParam<Case>
{
};

TEST_P(DiffSetTable, ExitCodeOutputAndStoredValues)
{
    const Case& c = GetParam();
    const DiffSetFixture fixture;
    const std::string save_before = read_text(fixture.file("save.sav"));
    // A row that names no input file gets an empty stream, so a command that read standard input
    // by mistake would find no data there.
    std::istringstream in(c.in.empty() ? std::string() : read_text(fixture.file(c.in)));
    std::ostringstream out;
    std::ostringstream err;
    const int code = cli::run_zud4(fixture.expand(c.args), in, out, err);

    EXPECT_EQ(code, c.code) << "stdout: " << out.str() << "\nstderr: " << err.str();
    EXPECT_NE(out.str().find(c.out_has), std::string::npos) << out.str();
    EXPECT_NE(err.str().find(c.err_has), std::string::npos) << err.str();
    // Searching for an empty string succeeds on any output, so this is the check that makes
    // silence a requirement for equal saves and failed diffs.
    if (c.out_has.empty() && c.label.starts_with("diff")) {
        EXPECT_EQ(out.str(), "");
    }
    EXPECT_EQ(read_text(fixture.file("save.sav")), save_before) << "the save itself is never written";
    // An assertion that stops the test, because load below needs the file to exist.
    ASSERT_EQ(std::filesystem::exists(fixture.file("out.sav")), c.writes_out);
    if (!c.writes_out) {
        return;
    }
    const SaveImage written = load(fixture.file("out.sav"));
    for (const auto& [player, key, value] : c.stored) {
        EXPECT_EQ(read_player(written, player).values[catalogue_position(*find_attribute(key))], value)
            << "player " << player << " " << key;
    }
}

// The message, "Unexpected file format!", that diff must give for a file that is not a save.
const std::string REJECTED = "非预期的文件格式！";

// The exit codes separate three outcomes: 0 for equal saves, 1 for differing ones and 2 for a
// comparison that could not be made, including a missing file. The heading of a changed item uses
// the name from the second save: the stadium line starts with "New" although the change reads
// "Old" -> "New". Standard input can supply one side only, so a second "-" is refused.
INSTANTIATE_TEST_SUITE_P(
    Diff,
    DiffSetTable,
    ::testing::Values(
        Case{"diff_identical", {"diff", "{save}", "{same.sav}"}, 0, "", ""},
        Case{"diff_one_field",
             {"diff", "{save}", "{one_field.sav}"},
             1,
             "player 5 \"Bravo\" 速度: 80 -> 81\n",
             "zud4: the saves differ: 1 fields, 0 byte runs"},
        Case{"diff_names_are_quoted",
             {"diff", "{save}", "{renamed.sav}"},
             1,
             "player 7 \"李\\\"雷\" 姓名: \"王伟\" -> \"李\\\"雷\"\n",
             "differ"},
        Case{"diff_roster",
             {"diff", "{save}", "{roster.sav}"},
             1,
             "club 64 \"北国俱乐部\" slot 0: 5 -> 6\nclub 64 \"北国俱乐部\" slot 1: 6 -> 5\n",
             "differ"},
        Case{
            "diff_stadium", {"diff", "{save}", "{stadium.sav}"}, 1, "stadium 3 \"New\" name: \"Old\" -> \"New\"\n", ""},
        Case{"diff_club_name",
             {"diff", "{save}", "{club_name.sav}"},
             1,
             "club 64 \"南方\" name: \"北国俱乐部\" -> \"南方\"\n",
             ""},
        Case{"diff_unknown_bytes",
             {"diff", "{save}", "{unknown.sav}"},
             1,
             "bytes 0x000064 (1): 00 -> FF\n",
             "1 byte runs outside any field"},
        Case{"diff_reversed", {"diff", "{one_field.sav}", "{save}"}, 1, "速度: 81 -> 80\n", ""},
        Case{"diff_standard_input", {"diff", "-", "{one_field.sav}"}, 1, "速度: 80 -> 81\n", "", false, {}, "save.sav"},
        Case{"diff_json", {"diff", "{save}", "{one_field.sav}", "--json"}, 1, "\"caption\": \"速度\"", "differ"},
        Case{"diff_json_equal", {"diff", "{save}", "{same.sav}", "--json"}, 0, "\"equal\": true", ""},
        Case{"diff_missing_file", {"diff", "{save}", "{none.sav}"}, 2, "", "none.sav': No such file or directory"},
        Case{"diff_not_a_save", {"diff", "{short.sav}", "{save}"}, 2, "", REJECTED},
        Case{"diff_one_save", {"diff", "{save}"}, 2, "", "SAVE_B"},
        Case{"diff_standard_input_twice", {"diff", "-", "-"}, 2, "", "only one input", false, {}, "save.sav"}),
    test::NamedBy<&Case::label>());

// Here 2 marks a command that is refused as written and 1 a value or file that fails. Matches and
// changes are counted apart: setting speed 80 on players 5 to 7 matches three but changes two, as
// player 5 already has 80. Adding 40 to club 64 gives 120 and 135; the latter exceeds 127, so
// nothing is written. With --wrap it becomes 135 - 128 = 7, and the warning counts both players,
// since 120 is storable but above the advised 99. A filter without matches still writes the save,
// with a warning.
INSTANTIATE_TEST_SUITE_P(
    Set,
    DiffSetTable,
    ::testing::Values(
        Case{"set_absolute",
             {"set", "{save}", "--where", "club=64", "speed=70", "-o", "{out}"},
             0,
             "2 players, 2 fields changed (2 players match)\n",
             "",
             true,
             {{5, "speed", 70}, {6, "speed", 70}, {7, "speed", 50}}},
        Case{"set_relative_by_club_name",
             {"set", "{save}", "--where", "club=北国俱乐部", "speed+=2", "age-=1", "-o", "{out}"},
             0,
             "2 players, 4 fields changed",
             "",
             true,
             {{5, "speed", 82}, {6, "speed", 97}, {5, "age", 19}, {6, "age", 19}, {7, "age", 20}}},
        Case{"set_by_caption_and_nation",
             {"set", "{save}", "--where", "速度<90 and nation=3", "weight=80", "-o", "{out}"},
             0,
             "2 players, 2 fields changed",
             "",
             true,
             {{5, "weight", 80}, {7, "weight", 80}, {6, "weight", 1}}},
        Case{"set_unchanged_value_counts_no_field",
             {"set", "{save}", "--where", "number=5..7", "speed=80", "-o", "{out}"},
             0,
             "2 players, 2 fields changed (3 players match)",
             "",
             true,
             {{5, "speed", 80}, {6, "speed", 80}, {7, "speed", 80}}},
        Case{"set_beyond_storable",
             {"set", "{save}", "--where", "club=64", "speed+=40", "-o", "{out}"},
             1,
             "",
             "zud4: player 6: speed: 135 is outside the storable range 0..127"},
        Case{"set_below_storable",
             {"set", "{save}", "--where", "name~王", "age-=6", "-o", "{out}"},
             1,
             "",
             "player 7: age: 14 is outside the storable range 15..46"},
        Case{"set_wrapped",
             {"set", "{save}", "--where", "club=64", "speed+=40", "--wrap", "-o", "{out}"},
             0,
             "2 players, 2 fields changed",
             "zud4: warning: speed: 2 players get a value other than given or outside the advised range (first player "
             "5: 120 is outside the advised range 0..99)",
             true,
             {{5, "speed", 120}, {6, "speed", 7}}},
        Case{"set_by_nation_name",
             {"set", "{save}", "--where", "nation=Brazil", "weight=80", "--ini", "{nations.ini}", "-o", "{out}"},
             0,
             "2 players, 2 fields changed (2 players match)",
             "",
             true,
             {{5, "weight", 80}, {7, "weight", 80}}},
        Case{"set_ini_without_nation_name",
             {"set", "{save}", "--where", "number=6", "speed=1", "--ini", "{save}", "--dry-run"},
             2,
             "",
             "--ini: the filter names no national team"},
        Case{"set_dry_run",
             {"set", "{save}", "--where", "number=6", "speed-=5", "--dry-run"},
             0,
             "player 6 速度: 95 -> 90\n1 players, 1 fields changed",
             ""},
        Case{"set_no_match",
             {"set", "{save}", "--where", "name~Zulu", "speed=1", "-o", "{out}"},
             0,
             "0 players, 0 fields changed (0 players match)",
             "zud4: warning: no player matches the filter",
             true,
             {{5, "speed", 80}}},
        Case{"set_choice_and_flag",
             {"set", "{save}", "--where", "number=7", "preferred_foot=1", "cap=1", "-o", "{out}"},
             0,
             "1 players, 2 fields changed",
             "",
             true,
             {{7, "preferred_foot", 1}, {7, "cap", 1}, {6, "cap", 0}}},
        Case{"set_bad_filter",
             {"set", "{save}", "--where", "speed>>1", "speed=1", "-o", "{out}"},
             2,
             "",
             "zud4: --where: column 7: '>' does not belong here"},
        Case{"set_unknown_filter_field",
             {"set", "{save}", "--where", "pace>1", "speed=1", "-o", "{out}"},
             2,
             "",
             "column 1: 'pace' is not a field"},
        Case{"set_unknown_key", {"set", "{save}", "--where", "", "charisma=1", "-o", "{out}"}, 2, "", "'charisma'"},
        Case{"set_relative_flag", {"set", "{save}", "--where", "", "cap+=1", "-o", "{out}"}, 2, "", "KEY=VALUE only"},
        Case{"set_not_a_number",
             {"set", "{save}", "--where", "", "speed=abc", "-o", "{out}"},
             1,
             "",
             "'abc' is not a valid integer value"},
        Case{"set_choice_beyond_items",
             {"set", "{save}", "--where", "", "preferred_foot=2", "-o", "{out}"},
             1,
             "",
             "preferred_foot: 2 is not an item of the choice"},
        Case{"set_without_assignment", {"set", "{save}", "--where", "", "-o", "{out}"}, 2, "", "at least one"},
        Case{"set_without_filter", {"set", "{save}", "speed=1", "-o", "{out}"}, 2, "", "--where"},
        Case{"set_without_target", {"set", "{save}", "--where", "", "speed=1"}, 2, "", "--output"},
        Case{"set_from_standard_input",
             {"set", "-", "--where", "number=5", "speed=1", "-o", "{out}"},
             0,
             "1 players, 1 fields changed",
             "",
             true,
             {{5, "speed", 1}, {6, "speed", 95}},
             "save.sav"},
        Case{"set_missing_save",
             {"set", "{none.sav}", "--where", "", "speed=1", "-o", "{out}"},
             1,
             "",
             "No such file or directory"}),
    test::NamedBy<&Case::label>());

TEST(CliDiff, JsonListsFieldsAndByteRunsWithNumbersAndHex)
{
    const DiffSetFixture fixture;
    FixtureSave changed = base_save();
    set_attribute(changed, 5, "speed", 81);
    // Unlike unknown.sav, this value contains hex letters, which pins the lower case of the JSON
    // bytes: "ab", where the text listing prints "FF".
    changed.image().set_byte(100, 0xAB);
    changed.player_name(7, u"李雷");
    changed.write(fixture.file("changed.sav"));

    const Outcome outcome = zud4(fixture.expand({"diff", "{save}", "{changed.sav}", "--json"}));
    ASSERT_EQ(outcome.code, 1) << outcome.err;
    const auto document = nlohmann::json::parse(outcome.out);
    EXPECT_EQ(document["equal"], false);
    // The speed of player 5 and the name of player 7. The byte at offset 100 must not be counted
    // here, as it is reported under unknown_bytes.
    ASSERT_EQ(document["fields"].size(), 2u);
    // Comparing the whole object also catches an added or missing member. Numbers must stay JSON
    // numbers: 80, not "80".
    EXPECT_EQ(document["fields"][0],
              nlohmann::json::parse(R"({"entity": "player", "index": 5, "subject": "Bravo", "field": "speed",
                                        "caption": "速度", "before": 80, "after": 81})"));
    EXPECT_EQ(document["fields"][1]["before"], "王伟");
    EXPECT_EQ(document["fields"][1]["after"], "李雷");
    EXPECT_EQ(document["unknown_bytes"],
              nlohmann::json::parse(R"([{"offset": 100, "size": 1, "before": "00", "after": "ab"}])"));
}

TEST(CliSet, InPlaceKeepsABackupAndStandardOutputGetsTheSaveAlone)
{
    const DiffSetFixture fixture;
    const std::string original = read_text(fixture.file("save.sav"));

    // Piping comes first and leaves save.sav as it was, so the in-place run below starts from the
    // same bytes and the two results can be compared.
    const Outcome piped = zud4(fixture.expand({"set", "{save}", "--where", "number=5", "speed=33", "-o", "-"}));
    ASSERT_EQ(piped.code, 0) << piped.err;
    // The summary moves to standard error in this mode; even one line of it on standard output
    // would make the size differ and corrupt the piped save.
    EXPECT_EQ(piped.out.size(), original.size()) << "only the save goes to standard output";
    EXPECT_NE(piped.err.find("1 players, 1 fields changed"), std::string::npos) << piped.err;

    const Outcome in_place = zud4(fixture.expand({"set", "{save}", "--where", "number=5", "speed=33", "--in-place"}));
    ASSERT_EQ(in_place.code, 0) << in_place.err;
    // The backup must hold the bytes from before the edit, not the new ones.
    EXPECT_EQ(read_text(fixture.file("save.sav.bak")), original);
    EXPECT_EQ(read_text(fixture.file("save.sav")), piped.out);
    EXPECT_EQ(read_player(load(fixture.file("save.sav")), 5).values[catalogue_position(*find_attribute("speed"))], 33);
}

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty decides; only English gives
// English captions.
TEST(ListingCaptions, FollowTheLocale)
{
    using cli::Captions;
    // Null stands for a variable that is not set and "" for one that is set but empty; both must
    // fall through to the next variable.
    struct LocaleCase
    {
        const char* lc_all;
        const char* lc_messages;
        const char* lang;
        Captions captions;
    };
    // "eno" guards against a bare prefix test: "en" counts as English only when it ends there or
    // is followed by a separator such as '_' or '@'. The last two rows put variables in conflict
    // to show the order of precedence.
    for (const LocaleCase& c : {LocaleCase{nullptr, nullptr, "en_US.UTF-8", Captions::English},
                                LocaleCase{nullptr, nullptr, "en", Captions::English},
                                LocaleCase{nullptr, nullptr, "en@quot", Captions::English},
                                LocaleCase{nullptr, nullptr, "zh_CN.UTF-8", Captions::Chinese},
                                LocaleCase{nullptr, nullptr, "C.UTF-8", Captions::Chinese},
                                LocaleCase{nullptr, nullptr, "eno", Captions::Chinese},
                                LocaleCase{nullptr, nullptr, nullptr, Captions::Chinese},
                                LocaleCase{"", "", "en_GB.UTF-8", Captions::English},
                                LocaleCase{"zh_CN.UTF-8", "en_US.UTF-8", "en_US.UTF-8", Captions::Chinese},
                                LocaleCase{nullptr, "en_US.UTF-8", "zh_CN.UTF-8", Captions::English}}) {
        // The values are passed as arguments, so the process locale plays no part. Null is printed
        // as "-" because a null char pointer must not be streamed.
        EXPECT_EQ(cli::locale_captions(c.lc_all, c.lc_messages, c.lang), c.captions)
            << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_messages ? c.lc_messages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
    const FieldChange speed = number_change(
        {EntityKind::Player, 5}, ChangedField::Attribute, catalogue_position(*find_attribute("speed")), 1, 2);
    // A roster slot is not an attribute, so its caption is made from the slot index instead of
    // being looked up in the catalogue.
    const FieldChange slot = number_change({EntityKind::Roster, 64}, ChangedField::Slot, 0, 1, 2);
    EXPECT_EQ(cli::field_caption(speed, Captions::English), "Speed");
    EXPECT_EQ(cli::field_caption(speed, Captions::Chinese), "速度");
    EXPECT_EQ(cli::field_caption(speed, Captions::Keys), "speed");
    EXPECT_EQ(cli::field_caption(slot, Captions::English), "slot 0");
}

// The summary of an import of every cell runs to megabytes and is written in blocks: no line may be lost,
// doubled or cut where one block ends.
TEST(ChangeSummary, WritesEveryLineOnceAcrossBlocks)
{
    test::FixtureSave save;
    Edit edit(save.image());
    std::string expected;
    // Two changes for every regular player make the text long enough to cross several block
    // boundaries, and the player number in each line makes a lost or repeated one show up in the
    // comparison.
    for (PlayerNumber n = 0; n < REGULAR_PLAYER_COUNT; ++n) {
        PlayerUpdate update;
        std::string lines;
        // Noted in catalogue order.
        for (const Attribute& attribute : attributes()) {
            const std::string_view key = attribute.key;
            if (key != "speed" && key != "goalkeeping") {
                continue;
            }
            // Read before write_player is called for this player, so it is the old value that the
            // summary has to show.
            const std::int32_t now = read_player(save.image(), n).values[catalogue_position(attribute)];
            // Always differs from the current value: 50 becomes 51 and anything else becomes 50.
            // An equal value would be no change, and the expected line would have no counterpart.
            const std::int32_t next = now == 50 ? 51 : 50;
            update.set(attribute, next);
            lines += "zud4: player " + std::to_string(n) + " " + std::string(key) + ": " + std::to_string(now) + " -> "
                + std::to_string(next) + "\n";
        }
        write_player(edit, n, update);
        expected += lines;
    }
    const ChangeSet changes = edit.finish();
    // Guards the test itself: with 262144 bytes or fewer the comparison could pass without
    // crossing enough blocks to mean anything.
    ASSERT_GT(expected.size(), std::size_t{4 * 64 * 1024}) << "a summary of several blocks";
    std::ostringstream out;
    // Key captions do not depend on the language, and the prefix is expected at the start of every
    // line.
    cli::write_change_summary(out, changes, cli::Captions::Keys, "zud4: ");
    EXPECT_EQ(out.str(), expected);
}

// In-process runs read the locale of this process: pinned, so that a developer's English locale does
// not change the listings the cases expect.
class ChineseListings : public ::testing::Environment
{
public:
    // LC_ALL and LC_MESSAGES take precedence over LANG, so both must be removed for the value set
    // here to count. C.UTF-8 is not English and therefore selects the Chinese captions.
    void SetUp() override
    {
        unset_environment("LC_ALL");
        unset_environment("LC_MESSAGES");
        set_environment("LANG", "C.UTF-8");
    }
};
// Initialising this variable registers the environment before main starts, so SetUp runs ahead of
// all tests in the program, not just those here. GoogleTest takes ownership of the object, so it
// must not be deleted.
const auto* const CHINESE_LISTINGS = ::testing::AddGlobalTestEnvironment(new ChineseListings);

} // namespace
} // namespace zud4::test
