// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_test_support.hpp"

#include "cli/cli_support.hpp"
#include "player/attribute_catalogue.hpp"
#include "player/text_codecs.hpp"
#include "save/save_codec.hpp"
#include "support/value_cases.hpp"
#include "zud4_version.hpp"

#include <nlohmann/json.hpp>

#include <map>

namespace zud4::test {
namespace {

// Runs the zud4 command line inside the test process against a small save and checks exit codes,
// both output streams and the files written. CliFixture builds the save and its side files in a
// folder of its own; its run() turns placeholders into paths and captures the streams, while
// zud4_with also supplies standard input or a failing output. A large table checks one command per
// row, and the tests after it decode written saves, parse JSON or feed one command's output to the
// next. The names, rosters and number bytes set in the constructor return as literal text in the
// expectations, so the two have to change together.
constexpr CatalogueIndex SMALL_CLUB = 64; // players 10, 11, 12 wearing 1, 2, 3
// Has exactly one free slot: the first transfer into it succeeds and gets number 32, and a second
// one is refused.
constexpr CatalogueIndex ALMOST_FULL_CLUB = 65; // 31 players
constexpr CatalogueIndex FULL_CLUB = 66; // 32 players
constexpr CatalogueIndex HOLED_CLUB = 67; // 300, an empty slot, 302
constexpr CatalogueIndex CONTROL_CLUB = 68; // its name and its one player's name hold control bytes

// A small save with a few named players and rosters, written into a fresh folder with the files the
// table of cases refers to by placeholder.
class CliFixture
{
public:
    // Completes the save in memory before writing it, then derives or writes the side files.
    // Whatever is changed in save_ afterwards reaches the disk only through another write.
    CliFixture()
    {
        save_.player_name(0, u"Alpha").shirt_name(0, "ALPHA").attribute_bytes(0, 0x5A);
        // The repeated 0x33 makes player 5's attributes predictable. Height, for instance, is six
        // bits counted from 148: 0x33 is 51, so it shows 199, the old value that the CSV import
        // reports.
        save_.player_name(5, u"Bravo").shirt_name(5, "BRAVO").attribute_bytes(5, 0x33);
        save_.shirt_name(1, "AB\x81 CD"); // a lead byte without its trail byte
        // The lowest player number with a record; -186 is refused in the table below.
        save_.player_name(-185, u"Custom").attribute_bytes(-185, 0xC3);
        save_.player_name(10, u"Ten").player_name(11, u"Eleven").player_name(12, u"Twelve");
        save_.national_squad(0, {0, 5});
        // Number bytes hold the shown number less one, so 0, 1, 2 are worn as 1, 2, 3.
        save_.club_roster(SMALL_CLUB, {10, 11, 12}).shirt_numbers(SMALL_CLUB, {0, 1, 2});
        fill_club(ALMOST_FULL_CLUB, 100, 31);
        fill_club(FULL_CLUB, 200, 32);
        // roster_value takes the entry as stored, player + 1: 301 is player 300 and 303 is player
        // 302. Slot 1 is left out and stays empty, which makes the hole.
        save_.roster_value(HOLED_CLUB, 0, 301).roster_value(HOLED_CLUB, 2, 303);
        save_.player_name(300, u"Front").player_name(302, u"Behind");
        // Club names count from the first club, so index 3 is catalogue entry 67. The three
        // escaped bytes are 球 in UTF-8.
        save_.club_name(0, "Small FC").club_name(3, "\xE7\x90\x83 Holes");
        // The second name is split after \x11 because D is a hexadecimal digit and would otherwise
        // be read into the escape. The stadium list shows that byte as \#.
        save_.stadium_name(0, "Old Ground")
            .stadium_name(1,
                          "Next\x11"
                          "Door");
        // Control bytes that the stored forms' own escapes leave as they are.
        save_.club_name(CONTROL_CLUB - FIRST_CLUB, "Red\x1B[31m\x01\nFC").club_roster(CONTROL_CLUB, {13});
        // Given unit by unit, so that the escape character and the line break reach the record
        // without passing any text conversion.
        save_.name_units(13, {0x1B, '[', '2', 'J', '\n', 'X'});
        save_.stadium_name(5, "Gate\x1B]0;t\x07\x7F!");
        save_.write(file("save.sav"));

        // The text is 12 bytes long, the count that the expected message "found 12" names.
        write_text(file("short.sav"), "twelve bytes");
        // Damage goes into a copy, so save_ and save.sav stay valid. Flipping one bit in the data
        // without refreshing the checksum is what makes the file a rejected one.
        Bytes damaged = save_.stored();
        damaged[40'000] ^= 0x01; // inside block B3
        write_bytes(file("bad_b3.sav"), damaged);
        // The first player is acceptable and the second is not, so the refusal has to point at the
        // element: /clubs/64/roster/1.
        write_text(file("bad_roster.json"), R"({"clubs": {"64": {"roster": [10, 99999]}}})");
        // A valid stadium name comes along with the unknown key; the refusal must still leave no
        // output file.
        write_text(file("bad_key.json"), R"({"stadiums": {"0": "x"}, "teams": 1})");
        write_text(file("broken.json"), R"({"stadiums": )");
        write_text(file("long_key.json"), R"({")" + std::string(1000, 'k') + R"(": 1})");
        write_text(file("control_key.json"), R"({"a\u001B[2J\u0007b": 1})");
        write_text(file("rename.json"), R"({"stadiums": {"0": "Piped"}})");
        write_text(file("names.ini"), "[\xC7\xF2\xB6\xD3\xC3\xFB\xB5\xA5]\r\nName 5=Zulu\r\n"); // section 球队名单
        write_text(file("unstorable.json"), R"({"players": {"5": {"attributes": {"goalkeeping": 999}}}})");
        // 208 lies between the two limits for height: six bits from 148 store up to 211, but the
        // advice ends at 205. It is therefore stored with a warning, where 212 is refused.
        write_text(file("unadvised.json"), R"({"players": {"5": {"attributes": {"height": 208}}}})");
        write_text(file("height.csv"), "number,height\r\n5,190\r\n");
        // The header counts as row 1, so the value that cannot be stored is in row 3. Row 2 is
        // valid, and the refusal has to drop it as well.
        write_text(file("unstorable.csv"), "number,name,height\n10,Ten,180\n5,Bravo,212\n");
        // The number column comes second here, so the import must find columns by their header and
        // not by their place.
        write_text(file("unadvised.csv"), "height,number\n208,5\n");
        write_text(file("unknown_column.csv"), "number,charisma\n5,9\n");
        // Texts at the edges of JSON, read as nlohmann's parser reads them.
        write_text(file("twice.json"), R"({"stadiums": {"0": "First", "0": "Second"}})");
        // The first three bytes are the UTF-8 byte order mark, which has to be skipped before the
        // opening brace.
        write_text(file("bom.json"), "\xEF\xBB\xBF{\"stadiums\": {\"0\": \"Marked\"}}");
        // The literal is made a std::string first so that the zero byte can be appended. The
        // parser takes that byte as the end of input; without it the text behind would be an error
        // after the document.
        write_text(file("nul_end.json"), std::string(R"({"stadiums": {"0": "Cut"}})") + '\0' + "not read");
        // 1e999 is beyond the range of a double. The number's last character is the 24th byte of
        // the text, which is the position the expected message gives.
        write_text(file("overflow.json"), R"({"stadiums": {"0": 1e999}})");
        write_text(file("trailing.json"), R"({"stadiums": {}} {})");
        write_text(file("float_name.json"), R"({"stadiums": {"0": 1.0}})");
        // Ten thousand nested arrays have to get through the parser; the expected refusal is only
        // that the outermost value is not an object.
        write_text(file("deep.json"), std::string(10000, '[') + std::string(10000, ']'));
    }

    [[nodiscard]] std::filesystem::path file(std::string_view name) const { return dir_.file(name); }
    // Gives access to the save in memory. A test that changes it must write save.sav again, or
    // commands go on reading the old file.
    [[nodiscard]] FixtureSave& save() { return save_; }

    [[nodiscard]] std::vector<std::string> expand(const std::vector<std::string>& args) const
    {
        return expand_placeholders(args, dir_);
    }

    Outcome run(const std::vector<std::string>& args) const { return zud4(expand(args)); }

private:
    // Fills slots from 0 upwards with consecutive players wearing 1, 2, 3 and so on. For a first
    // player of 100 and a count of 31, slot 30 holds the entry 131, player 130, with byte 30,
    // shown as number 31.
    void fill_club(CatalogueIndex t, PlayerNumber first, int count)
    {
        for (int s = 0; s < count; ++s) {
            save_.roster_value(t, s, static_cast<std::uint16_t>(first + s + 1));
            save_.image().set_byte(shirt_number_offset(t, s), static_cast<Byte>(s));
        }
    }

    TempDir dir_;
    FixtureSave save_;
};

// Runs with the given bytes as standard input and the output stream in the given state.
Outcome zud4_with(const std::vector<std::string>& args, const std::string& in, bool output_fails = false)
{
    std::istringstream input(in);
    std::ostringstream out;
    std::ostringstream err;
    // With badbit set before the command starts, every write to the stream fails, which imitates a
    // broken standard output without needing a full disk or a closed pipe.
    if (output_fails) {
        out.setstate(std::ios::badbit);
    }
    const int code = cli::run_zud4(args, input, out, err);
    return {code, out.str(), err.str()};
}

// The heading given for a file that is not an acceptable save. The table also uses it to tell
// whether a failure may have two message lines.
const std::string REJECTED = "非预期的文件格式！";

struct VerbCase
{
    std::string label;
    std::vector<std::string> args;
    // In these cases 0 is success, 1 a refusal of the file or the data, and 2 a command line that
    // cannot be carried out as given. diff differs: it returns 1 when the files differ, so a
    // rejected file gives 2 there.
    int code;
    // A piece that standard output must contain, and err_has likewise for standard error. An empty
    // string is found in every text, so a row that leaves one empty says nothing about that
    // stream.
    std::string out_has;
    std::string err_has;
    // Whether out.sav must exist afterwards. It is checked both ways, so the default also demands
    // that a refused, reading or dry run leaves no such file.
    bool writes_out = false;
    std::string in = {}; // a file of the fixture whose bytes are standard input, or none
};

std::ostream& operator<<(std::ostream& os, const VerbCase& c)
{
    return os << c.label;
}

class VerbTable : public ::testing::TestWithParam<VerbCase>
{
};

// Every row gets a new fixture, so no row can see a file that another one wrote. Besides the row's
// own expectations, the test holds every command to the same form of message on standard error.
TEST_P(VerbTable, ExitCodeOutputAndWrittenFile)
{
    const VerbCase& c = GetParam();
    const CliFixture fixture;
    // Placeholders are expanded on both paths; only a row that names an input file takes the one
    // with standard input, and that file's bytes are then what "-" reads.
    const Outcome outcome
        = c.in.empty() ? fixture.run(c.args) : zud4_with(fixture.expand(c.args), read_text(fixture.file(c.in)));
    EXPECT_EQ(outcome.code, c.code) << "stdout: " << outcome.out << "\nstderr: " << outcome.err;
    EXPECT_NE(outcome.out.find(c.out_has), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.err.find(c.err_has), std::string::npos) << outcome.err;
    EXPECT_EQ(std::filesystem::exists(fixture.file("out.sav")), c.writes_out);
    if (c.code != 0) {
        // The refusal text on standard error decides how many lines are allowed: a rejected save
        // gives its heading and the reason, any other failure a single line. Control characters in
        // quoted input must therefore be escaped, since a raw line break would raise the count.
        const bool rejected = outcome.err.find(REJECTED) != std::string::npos;
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), rejected ? 2 : 1)
            << "one message line (a rejected file adds the reason): " << outcome.err;
    }
    // Applies to successful commands too, so warnings need the same prefix as errors.
    std::istringstream lines(outcome.err);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_TRUE(line.starts_with("zud4: ")) << line;
    }
}
const std::string PASTED(10'000'000, 'k'); // a quoted input shows its first 200 characters
// The mark for the cut stands inside the quotes, after the 200th character. Rows that paste ten
// million characters expect this short form in the message.
const std::string PASTED_QUOTED = "'" + PASTED.substr(0, 200) + "…'";

// A row holds label, arguments, exit code, a piece of standard output and a piece of standard
// error, then whether out.sav appears and which file feeds standard input. The label becomes the
// test's name and must be unique. Rows often come in sets for one value: a height of 212 is
// refused, the same with --wrap is stored, and 210 is stored with a warning, because 148..211 can
// be stored and 148..205 is advised. Dry runs leave writes_out false even where -o is given.
INSTANTIATE_TEST_SUITE_P(
    Cli,
    VerbTable,
    ::testing::Values(
        VerbCase{"check_accepted", {"check", "{save}"}, 0, "B3 stored 0x", ""},
        VerbCase{"check_short", {"check", "{short.sav}"}, 1, "", "short.sav: " + REJECTED + "\nzud4: ", false},
        // The same refusal, whichever verb meets the file.
        VerbCase{"show_short", {"show", "{short.sav}", "0"}, 1, "", "short.sav: expected 1264640 bytes, found 12\n"},
        VerbCase{
            "check_short_reason", {"check", "{short.sav}"}, 1, "", "short.sav: expected 1264640 bytes, found 12\n"},
        // A file that is missing or cannot be read is said as such, not as a file of the wrong format.
        VerbCase{"missing_save_check", {"check", "{none.sav}"}, 1, "", "none.sav': No such file or directory\n"},
        VerbCase{"missing_save_show", {"show", "{none.sav}", "0"}, 1, "", "none.sav': No such file or directory\n"},
        VerbCase{"missing_save_dump", {"dump", "{none.sav}"}, 1, "", "none.sav': No such file or directory\n"},
        VerbCase{"folder_as_save", {"edit", "{dir}", "0", "-o", "{out}"}, 1, "", "': it is a folder\n"},
        VerbCase{"in_place_from_standard_input",
                 {"edit", "-", "5", "agility=1", "--in-place"},
                 2,
                 "",
                 "--in-place: the save is read from standard input"},
        VerbCase{"check_b3_mismatch", {"check", "{bad_b3.sav}"}, 1, " bad\nB4", "bad_b3.sav: block B3 checksum"},
        VerbCase{"show_short_file", {"show", "{short.sav}", "0"}, 1, "", "short.sav: " + REJECTED + "\n"},
        VerbCase{
            "edit_rejected_file", {"edit", "{bad_b3.sav}", "0", "-o", "{out}"}, 1, "", "bad_b3.sav: block B3 checksum"},
        VerbCase{"diff_names_the_rejected_file", {"diff", "{save}", "{short.sav}"}, 2, "", "short.sav: " + REJECTED},
        VerbCase{
            "unknown_option_without_verb", {"--bogus"}, 2, "", "zud4: unknown option '--bogus' (see zud4 --help)\n"},
        VerbCase{"verb_option_without_verb", {"--json"}, 2, "", "zud4: "},
        VerbCase{"unknown_option_of_verb", {"teams", "{save}", "--bogus"}, 2, "", "--bogus"},
        // Options a verb would ignore are refused.
        VerbCase{
            "stadiums_without_supplement", {"stadiums", "{save}", "--supplement", "{save}"}, 2, "", "--supplement"},
        VerbCase{
            "number_without_supplement", {"number", "{save}", "64", "0", "--no-supplement"}, 2, "", "--no-supplement"},
        VerbCase{
            "keys_without_dry_run", {"edit", "{save}", "5", "agility=50", "--keys", "-o", "{out}"}, 2, "", "--keys"},
        VerbCase{"no_verb", {}, 2, "", "zud4: "},
        VerbCase{"unknown_verb", {"frobnicate", "{save}"}, 2, "", "'frobnicate' is not a verb"},
        VerbCase{"unknown_verb_with_controls",
                 {"\x1B[31mfrob\nnicate", "{save}"},
                 2,
                 "",
                 "'\\x1B[31mfrob\\x0Anicate' is not a verb"},
        VerbCase{"unexpected_argument_with_controls",
                 {"show", "{save}", "0", "extra\x1B]0;title\x07"},
                 2,
                 "",
                 "extra\\x1B]0;title\\x07"},
        VerbCase{"unknown_option", {"show", "{save}", "0", "--colour"}, 2, "", "--colour"},
        VerbCase{"missing_argument", {"show", "{save}"}, 2, "", "PLAYER"},
        VerbCase{"player_minus_one", {"show", "{save}", "-1"}, 2, "", "-1 has no record"},
        VerbCase{"player_4922", {"show", "{save}", "4922"}, 2, "", "4922 has no record"},
        VerbCase{"player_minus_186", {"show", "{save}", "-186"}, 2, "", "-186 has no record"},
        VerbCase{"player_not_a_number", {"show", "{save}", "abc"}, 2, "", "'abc' is not a valid integer value"},
        VerbCase{"help", {"show", "--help"}, 0, "PLAYER", ""},
        VerbCase{"help_names_arguments_and_gives_an_example", {"transfer", "--help"}, 0, "  SAVE REQUIRED  ", ""},
        VerbCase{
            "help_example", {"set-number", "--help"}, 0, "\nExample: zud4 set-number my.sav 64 0 10 -o new.sav", ""},
        VerbCase{"help_ranges_and_exit_codes",
                 {"--help"},
                 0,
                 "64..201 clubs, 202 initial members, 203 free agents, 204 all players, 205 custom players",
                 ""},
        VerbCase{"version", {"--version"}, 0, std::string("zud4 ") + VERSION + "\n", ""},
        VerbCase{"show_invalid_display_bytes", {"show", "{save}", "1"}, 0, "\"shirt_name\": \"AB\xEF\xBF\xBD CD\"", ""},
        VerbCase{"show_custom_player", {"show", "{save}", "-185", "--no-supplement"}, 0, "\"name\": \"Custom\"", ""},
        VerbCase{"edit_options_after", {"edit", "{save}", "5", "agility=50", "-o", "{out}"}, 0, "", "", true},
        // A verb's options follow the verb; before it they are named as misplaced, even when the value of
        // one reads as a verb.
        VerbCase{"edit_options_before_verb",
                 {"-o", "{out}", "--no-supplement", "edit", "{save}", "5"},
                 2,
                 "",
                 "zud4: '-o' is not an option of zud4 itself; a verb's options follow the verb"},
        VerbCase{"verb_named_value_before_verb",
                 {"--supplement", "check", "edit", "{save}", "5", "agility=50", "-o", "{out}"},
                 2,
                 "",
                 "zud4: '--supplement' is not an option of zud4 itself"},
        VerbCase{"edit_options_between",
                 {"edit", "{save}", "--name", "X", "5", "-o", "{out}", "agility=1"},
                 0,
                 "",
                 "",
                 true},
        VerbCase{"edit_without_output", {"edit", "{save}", "5", "agility=50"}, 2, "", "--output"},
        VerbCase{"edit_not_an_integer",
                 {"edit", "{save}", "5", "agility=abc", "-o", "{out}"},
                 1,
                 "",
                 "zud4: agility: 'abc' is not a valid integer value\n"},
        VerbCase{"edit_empty_number",
                 {"edit", "{save}", "5", "agility=", "-o", "{out}"},
                 1,
                 "",
                 "'' is not a valid integer value"},
        VerbCase{"edit_flag_two", {"edit", "{save}", "5", "cap=2", "-o", "{out}"}, 1, "", "cap: 2 is not 0 or 1"},
        VerbCase{"edit_choice_beyond_items",
                 {"edit", "{save}", "5", "preferred_foot=2", "-o", "{out}"},
                 1,
                 "",
                 "preferred_foot: 2 is not an item"},
        VerbCase{"edit_unknown_key", {"edit", "{save}", "5", "charisma=9", "-o", "{out}"}, 2, "", "'charisma'"},
        VerbCase{"edit_not_key_text", {"edit", "{save}", "5", "agility", "-o", "{out}"}, 2, "", "KEY=TEXT"},
        VerbCase{"edit_into_missing_folder",
                 {"edit", "{save}", "5", "-o", "{dir}/no/such/folder/out.sav"},
                 1,
                 "",
                 "cannot write '"},
        VerbCase{"rename_stadium_30", {"rename-stadium", "{save}", "30", "x", "-o", "{out}"}, 2, "", "INDEX"},
        VerbCase{"rename_stadium", {"rename-stadium", "{save}", "29", "x", "-o", "{out}"}, 0, "", "", true},
        VerbCase{"teams_wrong_ini_still_lists",
                 {"teams", "{save}", "--ini", "{none.ini}"},
                 0,
                 "error\n",
                 "none.ini: does not exist; national teams read \"error\""},
        VerbCase{"players_206", {"players", "{save}", "206"}, 2, "", "TEAM"},
        VerbCase{"transfer_into_full_club",
                 {"transfer", "{save}", "64", "0", "66", "-o", "{out}"},
                 1,
                 "",
                 "球队人数已达最大值"},
        VerbCase{"transfer_same_club", {"transfer", "{save}", "64", "0", "64", "-o", "{out}"}, 2, "", "same club"},
        VerbCase{"transfer_from_national_team", {"transfer", "{save}", "0", "0", "64", "-o", "{out}"}, 2, "", "FROM"},
        VerbCase{"transfer_to_free_agents", {"transfer", "{save}", "64", "0", "203", "-o", "{out}"}, 2, "", "TO"},
        VerbCase{"transfer_empty_line", {"transfer", "{save}", "64", "3", "65", "-o", "{out}"}, 2, "", "line 3"},
        VerbCase{"transfer_negative_line", {"transfer", "{save}", "64", "-1", "65", "-o", "{out}"}, 2, "", "line -1"},
        VerbCase{"transfer", {"transfer", "{save}", "64", "1", "65", "-o", "{out}"}, 0, "32\n", "", true},
        VerbCase{"move_up_first", {"move-up", "{save}", "64", "0", "-o", "{out}"}, 1, "", "到达顶端"},
        VerbCase{"move_down_last", {"move-down", "{save}", "64", "2", "-o", "{out}"}, 1, "", "到达底端"},
        VerbCase{"move_down", {"move-down", "{save}", "64", "1", "-o", "{out}"}, 0, "", "", true},
        VerbCase{"number", {"number", "{save}", "64", "2"}, 0, "3\n", ""},
        VerbCase{"number_without_player", {"number", "{save}", "64", "5"}, 2, "", "line 5"},
        VerbCase{"set_number_not_a_number",
                 {"set-number", "{save}", "64", "0", "x7", "-o", "{out}"},
                 1,
                 "",
                 "zud4: NUMBER: 'x7' is not a valid integer value"},
        VerbCase{"set_number", {"set-number", "{save}", "64", "0", "$10", "-o", "{out}"}, 0, "", "", true},
        VerbCase{"set_number_beyond_a_byte",
                 {"set-number", "{save}", "64", "0", "300", "-o", "{out}"},
                 1,
                 "",
                 "NUMBER: 300 is outside the storable range 1..256"},
        VerbCase{
            "set_number_zero", {"set-number", "{save}", "64", "0", "0", "-o", "{out}"}, 1, "", "NUMBER: 0 is outside"},
        VerbCase{
            "set_number_wrapped", {"set-number", "{save}", "64", "0", "300", "--wrap", "-o", "{out}"}, 0, "", "", true},
        VerbCase{"set_number_beyond_the_arrows",
                 {"set-number", "{save}", "64", "0", "120", "-o", "{out}"},
                 0,
                 "",
                 "zud4: warning: NUMBER: 120 is outside the advised range 1..99\n",
                 true},
        VerbCase{"edit_beyond_storable",
                 {"edit", "{save}", "5", "agility=12", "height=212", "-o", "{out}"},
                 1,
                 "",
                 "height: 212 is outside the storable range 148..211"},
        VerbCase{"edit_below_storable",
                 {"edit", "{save}", "5", "agility=$FFFFFFFF", "-o", "{out}"},
                 1,
                 "",
                 "agility: '$FFFFFFFF' is outside the storable range 0..127"},
        VerbCase{"edit_wrapped", {"edit", "{save}", "5", "height=212", "--wrap", "-o", "{out}"}, 0, "", "", true},
        VerbCase{"edit_beyond_advised",
                 {"edit", "{save}", "5", "height=210", "-o", "{out}"},
                 0,
                 "",
                 "zud4: warning: height: 210 is outside the advised range 148..205\n",
                 true},
        VerbCase{"apply_beyond_storable",
                 {"apply", "{save}", "{unstorable.json}", "-o", "{out}"},
                 1,
                 "",
                 "/players/5/attributes/goalkeeping: 999 is outside the storable range 0..127"},
        VerbCase{"apply_wrapped", {"apply", "{save}", "{unstorable.json}", "--wrap", "-o", "{out}"}, 0, "", "", true},
        VerbCase{"apply_beyond_advised",
                 {"apply", "{save}", "{unadvised.json}", "-o", "{out}"},
                 0,
                 "",
                 "zud4: warning: /players/5/attributes/height: 208 is outside the advised range 148..205\n",
                 true},
        VerbCase{"export_csv_to_standard_output",
                 {"export-csv", "{save}", "-", "--no-supplement"},
                 0,
                 "\r\n5,Bravo,BRAVO,",
                 ""},
        VerbCase{"export_csv_over_the_save", {"export-csv", "{save}", "{save}"}, 1, "", "save.sav"},
        VerbCase{"export_csv_into_missing_folder",
                 {"export-csv", "{save}", "{dir}/no/such/folder/players.csv"},
                 1,
                 "",
                 "cannot write '"},
        VerbCase{"import_csv", {"import-csv", "{save}", "{height.csv}", "-o", "{out}"}, 0, "player 5 身高: ", "", true},
        VerbCase{"import_csv_dry_run",
                 {"import-csv", "{save}", "{height.csv}", "--dry-run", "--keys"},
                 0,
                 "player 5 height: ",
                 ""},
        VerbCase{"import_csv_without_target", {"import-csv", "{save}", "{height.csv}"}, 2, "", "--output"},
        VerbCase{"import_csv_beyond_storable",
                 {"import-csv", "{save}", "{unstorable.csv}", "-o", "{out}"},
                 1,
                 "",
                 "unstorable.csv': row 3, column height: 212 is outside the storable range 148..211\n"},
        VerbCase{"import_csv_wrapped",
                 {"import-csv", "{save}", "{unstorable.csv}", "--wrap", "-o", "{out}"},
                 0,
                 "player 5 身高: ",
                 "",
                 true},
        VerbCase{"import_csv_beyond_advised",
                 {"import-csv", "{save}", "{unadvised.csv}", "-o", "{out}"},
                 0,
                 "",
                 "zud4: warning: row 2, column height: 208 is outside the advised range 148..205\n",
                 true},
        VerbCase{"import_csv_unknown_column",
                 {"import-csv", "{save}", "{unknown_column.csv}", "-o", "{out}"},
                 1,
                 "",
                 "row 1, column charisma: unknown column 'charisma'"},
        VerbCase{
            "import_csv_missing_file", {"import-csv", "{save}", "{none.csv}", "-o", "{out}"}, 1, "", "cannot read"},
        VerbCase{"import_csv_from_stdin",
                 {"import-csv", "{save}", "-", "--dry-run", "--keys", "--no-supplement"},
                 0,
                 "player 5 height: ",
                 "",
                 false,
                 "height.csv"},
        VerbCase{"import_csv_save_and_file_both_from_stdin",
                 {"import-csv", "-", "-", "--dry-run"},
                 2,
                 "",
                 "only one input may be '-'",
                 false,
                 "save.sav"},
        VerbCase{"import_missing_file",
                 {"import-names", "{save}", "{none.ini}", "-o", "{out}"},
                 0,
                 "Success!\n",
                 "none.ini: does not exist; no name changes\n",
                 true},
        VerbCase{
            "apply_bad_roster", {"apply", "{save}", "{bad_roster.json}", "-o", "{out}"}, 1, "", "/clubs/64/roster/1"},
        VerbCase{"apply_unknown_key", {"apply", "{save}", "{bad_key.json}", "-o", "{out}"}, 1, "", "/teams"},
        VerbCase{"apply_broken_json", {"apply", "{save}", "{broken.json}", "-o", "{out}"}, 1, "", "not valid JSON"},
        VerbCase{"apply_missing_json", {"apply", "{save}", "{none.json}", "-o", "{out}"}, 1, "", "cannot read"},
        VerbCase{"apply_repeated_key", {"apply", "{save}", "{twice.json}", "--dry-run"}, 0, "\"Second\"", ""},
        VerbCase{"dry_run_shows_a_choice_without_item",
                 {"edit", "{save}", "5", "sleeves=", "--dry-run", "--keys"},
                 0,
                 "player 5 sleeves: 0 -> 3 (no item)\n",
                 ""},

        VerbCase{"apply_byte_order_mark", {"apply", "{save}", "{bom.json}", "--dry-run"}, 0, "\"Marked\"", ""},
        VerbCase{"apply_ends_at_nul", {"apply", "{save}", "{nul_end.json}", "--dry-run"}, 0, "\"Cut\"", ""},
        VerbCase{"apply_number_overflow",
                 {"apply", "{save}", "{overflow.json}", "-o", "{out}"},
                 1,
                 "",
                 "overflow.json' is not valid JSON: [json.exception.out_of_range.406] number overflow parsing '1e999' "
                 "at byte 24"},
        VerbCase{"apply_trailing_document",
                 {"apply", "{save}", "{trailing.json}", "-o", "{out}"},
                 1,
                 "",
                 "syntax error while parsing value - unexpected '{'; expected end of input"},
        VerbCase{"apply_float_for_text",
                 {"apply", "{save}", "{float_name.json}", "-o", "{out}"},
                 1,
                 "",
                 "zud4: /stadiums/0: expected a string, found number\n"},
        VerbCase{"apply_deep_array",
                 {"apply", "{save}", "{deep.json}", "-o", "{out}"},
                 1,
                 "",
                 "zud4: /: expected an object, found array\n"},
        VerbCase{"edit_dry_run",
                 {"edit", "{save}", "5", "agility=50", "--name", "Zulu", "--dry-run", "--keys"},
                 0,
                 "player 5 name: \"Bravo\" -> \"Zulu\"\nplayer 5 agility: ",
                 ""},
        VerbCase{"edit_dry_run_without_changes", {"edit", "{save}", "5", "--dry-run"}, 0, "no changes\n", ""},
        VerbCase{
            "edit_dry_run_in_chinese", {"edit", "{save}", "5", "agility=50", "--dry-run"}, 0, "player 5 灵活: ", ""},
        // --dry-run appended to the command one is about to run writes nothing.
        VerbCase{"edit_dry_run_and_output",
                 {"edit", "{save}", "5", "agility=50", "-o", "{out}", "--dry-run", "--keys"},
                 0,
                 "player 5 agility: ",
                 ""},
        VerbCase{"edit_dry_run_in_place",
                 {"edit", "{save}", "5", "agility=50", "--in-place", "--dry-run", "--keys"},
                 0,
                 "player 5 agility: ",
                 ""},
        VerbCase{"import_names_without_a_name_list",
                 {"import-names", "{save}", "{height.csv}", "-o", "{out}"},
                 0,
                 "Success!\n",
                 "height.csv: holds no name list",
                 true},
        VerbCase{"transfer_dry_run",
                 {"transfer", "{save}", "64", "1", "65", "--dry-run"},
                 0,
                 "roster 65 slot 31: -1 -> 11\nroster 65 shirt_number 31: ",
                 ""},
        VerbCase{"move_down_dry_run",
                 {"move-down", "{save}", "64", "1", "--dry-run"},
                 0,
                 "roster 64 slot 1: 11 -> 12\nroster 64 slot 2: 12 -> 11\n",
                 ""},
        VerbCase{"set_number_dry_run",
                 {"set-number", "{save}", "64", "0", "9", "--dry-run"},
                 0,
                 "roster 64 shirt_number 0: 1 -> 9\n",
                 ""},
        VerbCase{"rename_stadium_dry_run",
                 {"rename-stadium", "{save}", "0", "New Ground", "--dry-run"},
                 0,
                 "stadium 0 name: \"Old Ground\" -> \"New Ground\"\n",
                 ""},
        VerbCase{"import_missing_file_dry_run",
                 {"import-names", "{save}", "{none.ini}", "--dry-run"},
                 0,
                 "no changes\n",
                 ""},
        VerbCase{"teams_control_bytes", {"teams", "{save}"}, 0, "\nRed\\x1B[31m\\x01\\x0AFC\n", ""},
        VerbCase{"players_control_bytes",
                 {"players", "{save}", std::to_string(CONTROL_CLUB), "--no-supplement"},
                 0,
                 "0\t13\t\\x1B[2J\\x0AX\n",
                 ""},
        VerbCase{"stadiums_control_bytes", {"stadiums", "{save}"}, 0, "\n\nGate\\x1B]0;t\\x07\\x7F!\n", ""},
        VerbCase{"player_argument_control_bytes",
                 {"show", "{save}", "\x1B[2J\n"},
                 2,
                 "",
                 "PLAYER: '\\x1B[2J\\x0A' is not a valid integer value"},
        VerbCase{"edit_key_control_bytes",
                 {"edit", "{save}", "5", "a\x1B[2J\nb=1", "-o", "{out}"},
                 2,
                 "",
                 "'a\\x1B[2J\\x0Ab' is not an attribute"},
        VerbCase{"edit_flag_control_byte", {"edit", "{save}", "5", "cap=\r", "-o", "{out}"}, 1, "", "'\\x0D' is not"},
        VerbCase{"edit_long_key", {"edit", "{save}", "5", PASTED + "=1", "-o", "{out}"}, 2, "", PASTED_QUOTED + " is"},
        VerbCase{"edit_long_assignment", {"edit", "{save}", "5", PASTED, "-o", "{out}"}, 2, "", PASTED_QUOTED + " is"},
        VerbCase{"edit_long_number",
                 {"edit", "{save}", "5", "agility=" + PASTED, "-o", "{out}"},
                 1,
                 "",
                 PASTED_QUOTED + " is not a valid integer value\n"},
        VerbCase{"edit_long_choice",
                 {"edit", "{save}", "5", "preferred_foot=" + std::string(10'000'000, ' ') + "2", "-o", "{out}"},
                 1,
                 "",
                 "'" + std::string(200, ' ') + "…' is not an item"},
        VerbCase{"apply_long_key",
                 {"apply", "{save}", "{long_key.json}", "-o", "{out}"},
                 1,
                 "",
                 "/" + std::string(199, 'k') + "…: unknown key '" + std::string(200, 'k') + "…'\n"},
        VerbCase{"apply_control_key",
                 {"apply", "{save}", "{control_key.json}", "-o", "{out}"},
                 1,
                 "",
                 "/a\\x1B[2J\\x07b: unknown key 'a\\x1B[2J\\x07b'\n"},
        VerbCase{"check_from_stdin", {"check", "-"}, 0, "B4 stored 0x", "", false, "save.sav"},
        VerbCase{"check_rejected_from_stdin",
                 {"check", "-"},
                 1,
                 " bad\nB4",
                 "zud4: standard input: " + REJECTED + "\nzud4: standard input: block B3 checksum",
                 false,
                 "bad_b3.sav"},
        VerbCase{
            "show_from_stdin", {"show", "-", "5", "--no-supplement"}, 0, "\"name\": \"Bravo\"", "", false, "save.sav"},
        VerbCase{"short_save_from_stdin",
                 {"show", "-", "0"},
                 1,
                 "",
                 "standard input: " + REJECTED + "\n",
                 false,
                 "short.sav"},
        VerbCase{"apply_patch_from_stdin",
                 {"apply", "{save}", "-", "--dry-run", "--no-supplement"},
                 0,
                 "stadium 0 name: \"Old Ground\" -> \"Piped\"\n",
                 "",
                 false,
                 "rename.json"},
        VerbCase{"apply_broken_patch_from_stdin",
                 {"apply", "{save}", "-", "--dry-run"},
                 1,
                 "",
                 "not valid JSON",
                 false,
                 "broken.json"},
        VerbCase{"save_and_patch_both_from_stdin",
                 {"apply", "-", "-", "--dry-run"},
                 2,
                 "",
                 "only one input may be '-'",
                 false,
                 "save.sav"},
        VerbCase{"import_names_from_stdin",
                 {"import-names", "{save}", "-", "--dry-run", "--keys", "--no-supplement"},
                 0,
                 "player 5 name: \"Bravo\" -> \"Zulu\"\n",
                 "",
                 false,
                 "names.ini"},
        VerbCase{"supplement_missing", {"show", "{save}", "0", "--supplement", "{none.bin}"}, 2, "", "none.bin"},
        VerbCase{"supplement_and_no_supplement",
                 {"show", "{save}", "0", "--supplement", "{save}", "--no-supplement"},
                 2,
                 "",
                 "zud4: "}),
    [](const ::testing::TestParamInfo<VerbCase>& param) { return param.param.label; });

// Takes the save as a placeholder such as "{save}" or "{out}". The supplement is switched off so
// that the values come from that file alone. If the command fails and prints nothing, the parser
// throws, which ends the test as failed.
nlohmann::json show_json(const CliFixture& fixture, const std::string& save, PlayerNumber player)
{
    const Outcome outcome = fixture.run({"show", save, std::to_string(player), "--no-supplement"});
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    return nlohmann::json::parse(outcome.out);
}

// Checks the JSON of one player against values computed directly from the attribute bits, for each
// attribute of the catalogue and in the JSON form its kind calls for.
TEST(CliShow, PrintsThePlayerAsThePlayerPageShowsIt)
{
    CliFixture fixture;
    const auto shown = show_json(fixture, "{save}", 5);
    EXPECT_EQ(shown["player"], 5);
    EXPECT_EQ(shown["name"], "Bravo");
    EXPECT_EQ(shown["shirt_name"], "BRAVO");
    // Stops on a wrong count, since the loop below looks every key up in this object.
    ASSERT_EQ(shown["attributes"].size(), static_cast<std::size_t>(ATTRIBUTE_COUNT));

    WorkBuffer work{};
    // The fixture set all attribute bytes of player 5 to 0x33, so a work buffer filled with that
    // byte gives the expected values without reading the save.
    work.fill(0x33);
    const AttributeValues values = show_attributes(work);
    for (const Attribute& attribute : attributes()) {
        const auto& value = shown["attributes"][std::string(attribute.key)];
        const std::int32_t expected = values[catalogue_position(attribute)];
        switch (attribute.kind) {
        case AttributeKind::Numeric:
            EXPECT_EQ(value.get<int>(), expected) << attribute.key;
            break;
        case AttributeKind::Choice:
            // A negative value means that the stored bits match no item of the choice, which JSON
            // shows as null instead of an index.
            if (expected < 0) {
                EXPECT_TRUE(value.is_null()) << attribute.key;
            } else {
                EXPECT_EQ(value, expected) << attribute.key;
            }
            break;
        case AttributeKind::Flag:
            // Flags come out as true or false, so the number is made a bool before the comparison;
            // a JSON 1 would not equal true.
            EXPECT_EQ(value, expected != 0) << attribute.key;
            break;
        }
    }
}

// Stores several values that do not fit their fields with --wrap, then checks what became of them,
// that every other attribute is as before and that the input file is untouched.
TEST(CliEdit, StoresNumbersAsTheWindowDoesAndChangesOnlyTheNamedFields)
{
    CliFixture fixture;
    // The dollar sign marks hexadecimal, and $FFFFFFFF is taken as -1. The empty text for sleeves
    // asks for no item. Without --wrap the agility text alone would have the whole edit refused,
    // as a row of the table shows.
    const Outcome outcome = fixture.run({"edit",
                                         "{save}",
                                         "5",
                                         "goalkeeping=130",
                                         "agility=$FFFFFFFF",
                                         "height=147",
                                         "cap=1",
                                         "sleeves=",
                                         "--shirt-name",
                                         "NEU",
                                         "--wrap",
                                         "-o",
                                         "{out}"});
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "");

    // Both sides are read back through show, so attributes that no argument named can be compared
    // one to one.
    const auto before = show_json(fixture, "{save}", 5);
    const auto after = show_json(fixture, "{out}", 5);
    EXPECT_EQ(after["attributes"]["goalkeeping"], 2); // 130 mod 128
    EXPECT_EQ(after["attributes"]["agility"], 127); // -1 in 7 bits
    EXPECT_EQ(after["attributes"]["height"], 211); // 147 - 148 wraps to 63
    EXPECT_EQ(after["attributes"]["cap"], true);
    EXPECT_TRUE(after["attributes"]["sleeves"].is_null());
    EXPECT_EQ(after["shirt_name"], "NEU");
    EXPECT_EQ(after["name"], "Bravo");
    for (const auto& [key, value] : before["attributes"].items()) {
        // These five keys are the attributes the command set. A key added to the command has to be
        // added here too, or its change counts as damage.
        if (key != "goalkeeping" && key != "agility" && key != "height" && key != "cap" && key != "sleeves") {
            EXPECT_EQ(after["attributes"][key], value) << key;
        }
    }
    // The input is never written.
    EXPECT_EQ(read_bytes(fixture.file("save.sav")), fixture.save().stored());
}

// Checks the stored bytes instead of what show prints, because the two names are kept in different
// encodings: the name in 16-bit units, the shirt name in code page bytes.
TEST(CliEdit, ConvertsNamesThroughTheCodePage)
{
    CliFixture fixture;
    const Outcome outcome
        = fixture.run({"edit", "{save}", "-185", "--name", "王伟 Søren", "--shirt-name", "王伟WANG", "-o", "{out}"});
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    const PlayerRecord record = read_record(load(fixture.file("out.sav")), -185);
    const std::u16string expected = u"王伟 S?ren"; // code page 936 has no ø
    // Each unit is stored with its low byte first: 王 is U+738B, so bytes 0 and 1 hold 8B and 73.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(record[2 * i] | (record[2 * i + 1] << 8), expected[i]) << i;
    }
    // The name has eight units, so this is byte 16, where the unit that ends the name begins.
    EXPECT_EQ(record[2 * expected.size()], 0);
    // 王伟 takes two bytes per character and WANG one each, which makes the eight bytes compared
    // here.
    const std::string shirt(record.begin() + SHIRT_NAME_OFFSET, record.begin() + SHIRT_NAME_OFFSET + 8);
    EXPECT_EQ(shirt, "\xCD\xF5\xCE\xB0WANG"); // the code page 936 bytes
}

// The first assignment is valid and the second is not. Neither may be stored, and a file already
// standing at the output path must survive byte for byte.
TEST(CliEdit, RefusalWritesNothingAndKeepsAnExistingOutput)
{
    CliFixture fixture;
    write_text(fixture.file("out.sav"), "previous");
    const Outcome outcome = fixture.run({"edit", "{save}", "5", "agility=12", "goalkeeping=abc", "-o", "{out}"});
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.err, "zud4: goalkeeping: 'abc' is not a valid integer value\n");
    EXPECT_EQ(read_bytes(fixture.file("out.sav")), Bytes({'p', 'r', 'e', 'v', 'i', 'o', 'u', 's'}));
}

// Returns the whole fixed-size field, zeros included, so a caller can also see what lies behind
// the end of a name.
std::string stadium_bytes(const SaveImage& image, int index)
{
    const auto field = image.bytes(stadium_name_offset(index), STADIUM_NAME_SIZE);
    return {field.begin(), field.end()};
}

// Lists the stadiums with their control bytes escaped, then renames one with texts around the
// field's limit of 61 bytes and checks the field and both its neighbours.
TEST(CliStadiums, ListsWithEscapesAndRenamesLikeTheStadiumPage)
{
    CliFixture fixture;
    const Outcome listed = fixture.run({"stadiums", "{save}"});
    ASSERT_EQ(listed.code, 0) << listed.err;
    // The first two lines take 11 characters each, \# counting as two, and the 23rd is the line
    // break of stadium 2, which has no name.
    EXPECT_EQ(listed.out.substr(0, 23), "Old Ground\nNext\\#Door\n\n");
    // An empty name still gets its line, and a break inside a name is escaped, so a line's
    // position is always the stadium's index.
    EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), STADIUM_COUNT);

    // 球 takes three bytes in UTF-8, so twenty of them make 60, one short of the field.
    const std::string twenty = [] {
        std::string text;
        for (int i = 0; i < 20; ++i) {
            text += "球";
        }
        return text;
    }();
    struct Rename
    {
        std::string text;
        std::string stored; // the field's bytes up to its first zero, or all 61
    };
    // The cut never splits a character. With "ab" in front, 19 characters reach 2 + 57 = 59 bytes
    // and a twentieth would need 62, so two bytes stay unused. The fourth text shows typed escapes
    // being turned back into control bytes: \# into 0x11 and \r into a line feed.
    const std::vector<Rename> renames{
        {"a" + twenty, "a" + twenty}, // exactly 61 bytes: no terminating zero
        {twenty + "场", twenty}, // 63 bytes: cut before the character that does not fit whole
        {"ab" + twenty, "ab" + std::string(twenty, 0, 57)}, // 62 bytes: cut after 19 characters
        {"A\\#B\\rC",
         "A\x11"
         "B\nC"},
        {"", ""},
    };
    for (const Rename& rename : renames) {
        // Each rename starts from save.sav again and overwrites out.sav, so a long name from one
        // round cannot leave bytes for the next.
        const Outcome outcome = fixture.run({"rename-stadium", "{save}", "1", rename.text, "-o", "{out}"});
        ASSERT_EQ(outcome.code, 0) << outcome.err;
        const SaveImage image = load(fixture.file("out.sav"));
        std::string stored = stadium_bytes(image, 1);
        // A name that fills all 61 bytes has no zero; find then returns npos and substr keeps the
        // whole field.
        stored = stored.substr(0, stored.find('\0'));
        EXPECT_EQ(stored, rename.stored) << rename.text;
        // Stadium 2 was empty, so a single byte written past the end of stadium 1's field would
        // show up here.
        EXPECT_EQ(stadium_bytes(image, 2), std::string(STADIUM_NAME_SIZE, '\0'));
        EXPECT_EQ(stadium_bytes(image, 0).substr(0, 10), "Old Ground");
    }
}

// Returns the listing as separate lines of the form "line, tab, player number, tab, name". The
// supplement is off, so players without a name are not given one.
std::vector<std::string> player_lines(const CliFixture& fixture, const std::string& save, CatalogueIndex team)
{
    const Outcome outcome = fixture.run({"players", save, std::to_string(team), "--no-supplement"});
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    std::vector<std::string> lines;
    std::istringstream in(outcome.out);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Covers the team names from their different sources, then one roster of each kind: a club, a
// national squad, the list of all players and the custom players.
TEST(CliRoster, ListsTeamsAndPlayers)
{
    CliFixture fixture;
    const Outcome teams = fixture.run({"teams", "{save}"});
    ASSERT_EQ(teams.code, 0) << teams.err;
    std::vector<std::string> names;
    std::istringstream in(teams.out);
    for (std::string line; std::getline(in, line);) {
        names.push_back(line);
    }
    ASSERT_EQ(names.size(), static_cast<std::size_t>(CATALOGUE_SIZE));
    EXPECT_EQ(names[0], "error"); // no zud4.ini in the working folder
    EXPECT_EQ(names[64], "Small FC");
    EXPECT_EQ(names[67], "球 Holes");
    EXPECT_EQ(names[205], "自定义球员");

    // The file is in code page 936: the value D6 D0 B9 FA must come out as 中国 in UTF-8. Only team
    // 0 is given a name.
    write_text(fixture.file("teams.ini"), "[\xC7\xF2\xB6\xD3\xC3\xFB\xB5\xA5]\r\nName 0=\xD6\xD0\xB9\xFA\r\n");
    // The option stands before the save's path here, which the parser has to accept as long as
    // both follow the verb.
    const Outcome named = fixture.run({"teams", "--ini", "{teams.ini}", "{save}"});
    EXPECT_EQ(named.out.substr(0, named.out.find('\n')), "中国");

    const auto small = player_lines(fixture, "{save}", SMALL_CLUB);
    EXPECT_EQ(small, (std::vector<std::string>{"0\t10\tTen", "1\t11\tEleven", "2\t12\tTwelve"}));
    const auto national = player_lines(fixture, "{save}", 0);
    ASSERT_EQ(national.size(), 23u);
    EXPECT_EQ(national[1], "1\t5\tBravo");
    // Only the start is compared; which name an unfilled line shows is left open.
    EXPECT_TRUE(national[2].starts_with("2\t-1\t")) << national[2];
    // The list of all players holds the regular ones alone, since custom players have an entry of
    // their own.
    EXPECT_EQ(player_lines(fixture, "{save}", ALL_PLAYERS).size(), static_cast<std::size_t>(REGULAR_PLAYER_COUNT));
    EXPECT_EQ(player_lines(fixture, "{save}", CUSTOM_PLAYERS).front(), "0\t-185\tCustom");
}

// Carries out each roster command and checks the result through the listing and, for shirt
// numbers, through the stored byte.
TEST(CliRoster, TransfersMovesAndNumbersActOnTheListedPlayer)
{
    CliFixture fixture;
    const Outcome moved = fixture.run({"transfer", "{save}", "64", "1", "65", "-o", "{out}"});
    ASSERT_EQ(moved.code, 0) << moved.err;
    EXPECT_EQ(moved.out, "32\n"); // numbers 1..31 are taken in the destination
    EXPECT_EQ(player_lines(fixture, "{out}", SMALL_CLUB), (std::vector<std::string>{"0\t10\tTen", "1\t12\tTwelve"}));
    // The 31 players already there occupy slots 0 to 30, so the newcomer takes slot 31, the club's
    // last line.
    EXPECT_EQ(player_lines(fixture, "{out}", ALMOST_FULL_CLUB).back(), "31\t11\tEleven");
    const SaveImage image = load(fixture.file("out.sav"));
    // Number 32 is stored as 32 - 1 = 31.
    EXPECT_EQ(image.byte(shirt_number_offset(ALMOST_FULL_CLUB, 31)), 31);

    // Reads the output of the transfer above, in which club 65 now has its full 32 players, so the
    // same destination refuses one more.
    const Outcome refused = fixture.run({"transfer", "{out}", "64", "0", "65", "-o", "{second.sav}"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err, "zud4: 球队人数已达最大值\n");
    EXPECT_FALSE(std::filesystem::exists(fixture.file("second.sav")));

    // Starts from save.sav again, so the transfer above has no part in this result; out.sav is
    // only being reused.
    ASSERT_EQ(fixture.run({"move-up", "{save}", "64", "2", "-o", "{out}"}).code, 0);
    EXPECT_EQ(player_lines(fixture, "{out}", SMALL_CLUB),
              (std::vector<std::string>{"0\t10\tTen", "1\t12\tTwelve", "2\t11\tEleven"}));
    ASSERT_EQ(fixture.run({"move-down", "{save}", "64", "0", "-o", "{out}"}).code, 0);
    EXPECT_EQ(player_lines(fixture, "{out}", SMALL_CLUB),
              (std::vector<std::string>{"0\t11\tEleven", "1\t10\tTen", "2\t12\tTwelve"}));

    // The number belongs to the slot: low 8 bits of number - 1.
    for (const auto& [typed, stored] : std::vector<std::pair<std::string, int>>{{"7", 6}, {"300", 43}, {"0", 255}}) {
        // 300 gives 299, which is 256 + 43, so 43 is stored; 0 gives -1, whose low eight bits are
        // 255. Both need --wrap, as the range that can be stored is 1..256.
        ASSERT_EQ(fixture.run({"set-number", "{save}", "64", "1", typed, "--wrap", "-o", "{out}"}).code, 0);
        EXPECT_EQ(load(fixture.file("out.sav")).byte(shirt_number_offset(SMALL_CLUB, 1)), stored) << typed;
        // Reading adds one to the stored byte and cannot know what was typed: 300 comes back as 44
        // and 0 as 256.
        EXPECT_EQ(fixture.run({"number", "{out}", "64", "1"}).out, std::to_string(stored + 1) + "\n");
    }
}

TEST(CliRoster, AHoleInAClubTableNeverMakesALineActOnAnotherPlayer)
{
    CliFixture fixture;
    const auto lines = player_lines(fixture, "{save}", HOLED_CLUB);
    ASSERT_EQ(lines, (std::vector<std::string>{"0\t300\tFront", "1\t302\tBehind"}));

    ASSERT_EQ(fixture.run({"transfer", "{save}", "67", "1", "64", "-o", "{out}"}).code, 0);
    EXPECT_EQ(player_lines(fixture, "{out}", SMALL_CLUB).back(), "3\t302\tBehind");
    // With the player of slot 2 gone, only the one in front of the hole remains.
    EXPECT_EQ(player_lines(fixture, "{out}", HOLED_CLUB), (std::vector<std::string>{"0\t300\tFront"}));

    ASSERT_EQ(fixture.run({"set-number", "{save}", "67", "1", "9", "-o", "{out}"}).code, 0);
    const SaveImage image = load(fixture.file("out.sav"));
    EXPECT_EQ(image.byte(shirt_number_offset(HOLED_CLUB, 2)), 8); // the slot of line 1
    // The hole's own number byte must stay as it was, which shows that the number was not written
    // to slot 1.
    EXPECT_EQ(image.byte(shirt_number_offset(HOLED_CLUB, 1)), 0);
}

// Shows the supplement filling an empty name in three situations: switched off, named by an
// option, and found in the working folder under its default file name. An edit of another player
// must then carry the filled name into the written save.
TEST(CliSupplement, FillsEmptyNamesAsTheWindowDoesAfterAnOpen)
{
    CliFixture fixture;
    // A file of the full size with everything zero but one entry: a key for player 7, stored as
    // player + 1, and one letter each for the name and the shirt name.
    Bytes supplement(SUPPLEMENT_SIZE, 0);
    supplement[SUPPLEMENT_KEYS_OFFSET] = 8; // player 7
    supplement[SUPPLEMENT_ENTRIES_OFFSET] = 'Z';
    supplement[SUPPLEMENT_ENTRIES_OFFSET + SUPPLEMENT_SHIRT_NAME_OFFSET] = 'S';
    write_bytes(fixture.file("pd_data_license.bin"), supplement);
    // The same content under a name that is not looked for by default, so only the --supplement
    // option can lead to it.
    write_bytes(fixture.file("other.bin"), supplement);

    EXPECT_TRUE(fixture.run({"show", "{save}", "7", "--no-supplement"}).out.find("\"name\": \"\"")
                != std::string::npos);
    EXPECT_TRUE(fixture.run({"show", "{save}", "7", "--supplement", "{other.bin}"}).out.find("\"name\": \"Z\"")
                != std::string::npos);

    // The working folder belongs to the whole process. It is put back before anything is asserted,
    // because a failed ASSERT returns at once and would leave later tests in this folder.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(fixture.file(""));
    const Outcome from_working_folder = fixture.run({"show", "{save}", "7"});
    // Edits player 5 without assignments, so a change to player 7 in the output can come only from
    // opening the save with the supplement.
    const Outcome edited = fixture.run({"edit", "{save}", "5", "-o", "{out}"});
    std::filesystem::current_path(previous);
    EXPECT_NE(from_working_folder.out.find("\"shirt_name\": \"S\""), std::string::npos) << from_working_folder.out;
    ASSERT_EQ(edited.code, 0) << edited.err;
    EXPECT_EQ(read_record(load(fixture.file("out.sav")), 7)[0], 'Z'); // written with the next save
}

// Exports the name list and imports it unchanged, which must give the same file, then imports a
// short list to show how missing and empty entries differ.
TEST(CliNames, ExportThenImportRoundTrips)
{
    CliFixture fixture;
    const Outcome exported = fixture.run({"export-names", "{save}", "{names.txt}"});
    ASSERT_EQ(exported.code, 0) << exported.err;
    EXPECT_TRUE(std::filesystem::exists(fixture.file("names.txt"))); // the path is used as given
    const Bytes text = read_bytes(fixture.file("names.txt"));
    // Both names of a player stand together, the shirt name under the key that starts with BACK,
    // and lines end in CR LF.
    EXPECT_NE(std::string(text.begin(), text.end()).find("Name 5=Bravo\r\nBACK Name 5=BRAVO\r\n"), std::string::npos);

    const Outcome imported = fixture.run({"import-names", "{save}", "{names.txt}", "--no-supplement", "-o", "{out}"});
    ASSERT_EQ(imported.code, 0) << imported.err;
    EXPECT_EQ(imported.out, "Success!\n");
    EXPECT_EQ(read_bytes(fixture.file("out.sav")), read_bytes(fixture.file("save.sav")));

    // Replaces the list by one with two entries. Player 5's shirt name is not mentioned and has to
    // stay; player 0's is present but empty, and that clears it.
    write_text(fixture.file("names.txt"), "[\xC7\xF2\xB6\xD3\xC3\xFB\xB5\xA5]\r\nName 5=Charlie\r\nBACK Name 0=\r\n");
    ASSERT_EQ(fixture.run({"import-names", "{save}", "{names.txt}", "-o", "{out}"}).code, 0);
    const SaveImage image = load(fixture.file("out.sav"));
    EXPECT_EQ(read_record(image, 5)[0], 'C');
    EXPECT_EQ(read_record(image, 5)[SHIRT_NAME_OFFSET], 'B');
    EXPECT_EQ(read_record(image, 0)[SHIRT_NAME_OFFSET], 0);

    const Outcome unwritable = fixture.run({"export-names", "{save}", "{dir}/missing/names.ini"});
    EXPECT_EQ(unwritable.code, 1);
    EXPECT_NE(unwritable.err.find("names.ini"), std::string::npos) << unwritable.err;
}

// A full dump applied to its own save must reproduce the file byte for byte. A patch then names a
// single attribute, showing that apply takes any part of the dump's structure.
TEST(CliJson, DumpThenApplyUnchangedGivesTheSameFile)
{
    CliFixture fixture;
    const Outcome dumped = fixture.run({"dump", "{save}", "--no-supplement"});
    ASSERT_EQ(dumped.code, 0) << dumped.err;
    const auto database = nlohmann::json::parse(dumped.out);
    EXPECT_EQ(database["players"]["5"]["name"], "Bravo");
    EXPECT_EQ(database["clubs"]["64"]["roster"], nlohmann::json({10, 11, 12}));

    write_text(fixture.file("dump.json"), dumped.out);
    const Outcome applied = fixture.run({"apply", "{save}", "{dump.json}", "--no-supplement", "-o", "{out}"});
    ASSERT_EQ(applied.code, 0) << applied.err;
    EXPECT_EQ(read_bytes(fixture.file("out.sav")), read_bytes(fixture.file("save.sav")));

    // 130 does not fit seven bits; with --wrap it is stored as 130 - 128 = 2.
    write_text(fixture.file("patch.json"), R"({"players": {"5": {"attributes": {"goalkeeping": 130}}}})");
    ASSERT_EQ(fixture.run({"apply", "{save}", "{patch.json}", "--wrap", "-o", "{out}"}).code, 0);
    EXPECT_EQ(show_json(fixture, "{out}", 5)["attributes"]["goalkeeping"], 2);
}

// The table exported and imported again must give the same file. The second half sends the save
// itself to standard output and reads it back from standard input.
TEST(CliCsv, ExportThenImportUnchangedGivesTheSameFile)
{
    CliFixture fixture;
    const Outcome exported = fixture.run({"export-csv", "{save}", "{players.csv}", "--no-supplement"});
    ASSERT_EQ(exported.code, 0) << exported.err;
    EXPECT_EQ(exported.out, "");
    const std::string text = read_text(fixture.file("players.csv"));
    // The file begins with the UTF-8 byte order mark, directly followed by the header row.
    EXPECT_TRUE(text.starts_with("\xEF\xBB\xBFnumber,name,shirt_name,")) << text.substr(0, 40);

    const Outcome imported = fixture.run({"import-csv", "{save}", "{players.csv}", "--no-supplement", "-o", "{out}"});
    ASSERT_EQ(imported.code, 0) << imported.err;
    // Finding nothing to change is a success, and the output file is still written.
    EXPECT_EQ(imported.out, "no changes\n");
    EXPECT_EQ(imported.err, "");
    EXPECT_EQ(read_bytes(fixture.file("out.sav")), read_bytes(fixture.file("save.sav")));

    // The save goes to standard output, so the summary goes to standard error.
    const Outcome piped = fixture.run({"import-csv", "{save}", "{height.csv}", "-o", "-"});
    ASSERT_EQ(piped.code, 0) << piped.err;
    // The old height comes from the fixture's 0x33 bytes: 148 + 51 = 199. The whole stream is
    // compared, so a warning or second change would fail here.
    EXPECT_EQ(piped.err, "zud4: player 5 身高: 199 -> 190\n");
    const Outcome shown = zud4_with({"show", "-", "5", "--no-supplement"}, piped.out);
    EXPECT_NE(shown.out.find("\"height\": 190"), std::string::npos) << shown.out << shown.err;
}

// Compares the printed catalogue with the one in the code, entry by entry and in the same order.
TEST(CliFields, PrintsTheWholeCatalogue)
{
    const Outcome outcome = zud4({"fields"});
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    const auto fields = nlohmann::json::parse(outcome.out);
    ASSERT_EQ(fields.size(), static_cast<std::size_t>(ATTRIBUTE_COUNT));
    std::map<std::string, int> kinds;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Attribute& attribute = attributes()[i];
        EXPECT_EQ(fields[i]["key"], attribute.key);
        EXPECT_EQ(fields[i]["index"], attribute.index);
        EXPECT_EQ(fields[i]["caption"], attribute.caption);
        EXPECT_EQ(fields[i]["position"], attribute.position);
        EXPECT_EQ(fields[i]["width"], attribute.width);
        EXPECT_EQ(fields[i]["bias"], attribute.bias);
        EXPECT_EQ(fields[i]["items"].size(), attribute.items.size());
        if (attribute.kind == AttributeKind::Numeric) {
            // Only numeric attributes have a range; for choices and flags the key must be absent,
            // not null.
            const ValueRange storable = storable_range(attribute);
            EXPECT_EQ(fields[i]["storable"], nlohmann::json({storable.low, storable.high})) << attribute.key;
        } else {
            EXPECT_FALSE(fields[i].contains("storable")) << attribute.key;
        }
        ++kinds[fields[i]["kind"].get<std::string>()];
    }
    // Pins how many attributes there are of each kind: 6 + 25 + 52 = 83 in all.
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"choice", 6}, {"flag", 25}, {"numeric", 52}}));
    EXPECT_EQ(fields[53]["items"][1], "左"); // preferred foot
    // Six bits hold 0 to 63, so the highest height is 148 + 63 = 211.
    EXPECT_EQ(fields[49]["storable"], nlohmann::json({148, 211})); // height: 6 bits from 148
    EXPECT_EQ(fields[49]["advised"], nlohmann::json({148, 205}));
}

// Pipes a save through a rename and then into a listing, with "-" as both input and output.
TEST(CliStandardStreams, SaveThroughStandardOutputAndBack)
{
    const CliFixture fixture;
    const Outcome renamed
        = zud4_with(fixture.expand({"rename-stadium", "-", "0", "Piped", "-o", "-", "--no-supplement"}),
                    read_text(fixture.file("save.sav")));
    ASSERT_EQ(renamed.code, 0) << renamed.err;
    // Standard output must hold the save and nothing else; a single message mixed into it would
    // change the size.
    ASSERT_EQ(renamed.out.size(), SAVE_SIZE);
    const auto decoded
        = decode_save(std::span<const Byte>(reinterpret_cast<const Byte*>(renamed.out.data()), renamed.out.size()));
    EXPECT_TRUE(decoded.has_value());

    const Outcome listed = zud4_with({"stadiums", "-"}, renamed.out);
    ASSERT_EQ(listed.code, 0) << listed.err;
    EXPECT_TRUE(listed.out.starts_with("Piped\nNext\\#Door\n")) << listed.out;
    // "-" has to mean the standard streams and must not be created as a file of that name in the
    // working folder.
    EXPECT_FALSE(std::filesystem::exists("-"));
}

// Exports the name list to standard output, changes one name in the text and imports it again
// through standard input, with the resulting save going to standard output.
TEST(CliStandardStreams, NameListThroughStandardOutputAndBack)
{
    const CliFixture fixture;
    const Outcome exported = zud4_with(fixture.expand({"export-names", "{save}", "-", "--no-supplement"}), "");
    ASSERT_EQ(exported.code, 0) << exported.err;
    // Searches for the line break as well, so that only a value that is exactly Bravo matches.
    const auto bravo = exported.out.find("=Bravo\r\n");
    ASSERT_NE(bravo, std::string::npos) << exported.out;

    std::string edited = exported.out;
    // Replaces the six characters "=Bravo" and leaves the line break behind them alone.
    edited.replace(bravo, 6, "=Zulu");
    const Outcome imported
        = zud4_with(fixture.expand({"import-names", "{save}", "-", "-o", "-", "--no-supplement"}), edited);
    ASSERT_EQ(imported.code, 0) << imported.err;
    EXPECT_EQ(imported.err, "zud4: Success!\n"); // standard output holds the save
    const Outcome shown = zud4_with({"show", "-", "5", "--no-supplement"}, imported.out);
    EXPECT_NE(shown.out.find("\"name\": \"Zulu\""), std::string::npos) << shown.out << shown.err;
}

// A verb that did its work but whose output did not arrive fails, whatever it printed.
TEST(CliStandardStreams, FailedOutputExitsOne)
{
    const CliFixture fixture;
    // One command for each sort of output: a JSON dump, a listing, a report, a single number, a
    // save, a dry run's changes and the version text.
    const std::vector<std::vector<std::string>> lines{
        {"dump", "{save}", "--no-supplement"},
        {"teams", "{save}", "--json", "--ini", "{names.ini}"},
        {"check", "{save}"},
        {"number", "{save}", "64", "2"},
        {"edit", "{save}", "5", "agility=1", "-o", "-"},
        {"edit", "{save}", "5", "agility=1", "--dry-run"},
        {"--version"},
    };
    for (const auto& line : lines) {
        const Outcome outcome = zud4_with(fixture.expand(line), "", true);
        EXPECT_EQ(outcome.code, 1) << line.front();
        EXPECT_TRUE(outcome.err.starts_with("zud4: cannot write to standard output")) << outcome.err;
        // Only the one message may appear, even for commands that normally report something on
        // standard error too.
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }
    EXPECT_FALSE(std::filesystem::exists(fixture.file("out.sav")));
}

// Runs any command that answers in JSON and must succeed. On failure the test is marked, and if
// nothing was printed the parser throws. A command expected to exit with 1 needs its own call.
nlohmann::json listed_json(const CliFixture& fixture, const std::vector<std::string>& args)
{
    const Outcome outcome = fixture.run(args);
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    return nlohmann::json::parse(outcome.out);
}

// The text listings escape control bytes for the terminal; the JSON ones must give the names
// unchanged, because JSON's own escapes already carry such characters.
TEST(CliJson, ListingsHoldTheNamesAsTheyAre)
{
    const CliFixture fixture;
    const auto teams = listed_json(fixture, {"teams", "{save}", "--json"});
    ASSERT_EQ(teams.size(), static_cast<std::size_t>(CATALOGUE_SIZE));
    for (std::size_t i = 0; i < teams.size(); ++i) {
        EXPECT_EQ(teams[i]["index"], i);
    }
    EXPECT_EQ(teams[SMALL_CLUB]["name"], "Small FC");
    EXPECT_EQ(teams[HOLED_CLUB]["name"], "\xE7\x90\x83 Holes");
    EXPECT_EQ(teams[CONTROL_CLUB]["name"], "Red\x1B[31m\x01\nFC");

    const auto players = listed_json(fixture, {"players", "{save}", "64", "--json", "--no-supplement"});
    EXPECT_EQ(players, nlohmann::json::parse(R"([{"line": 0, "player": 10, "name": "Ten"},
                                        {"line": 1, "player": 11, "name": "Eleven"},
                                        {"line": 2, "player": 12, "name": "Twelve"}])"));
    const auto control
        = listed_json(fixture, {"players", "{save}", std::to_string(CONTROL_CLUB), "--json", "--no-supplement"});
    ASSERT_EQ(control.size(), 1u);
    EXPECT_EQ(control[0]["name"], "\x1B[2J\nX");

    const auto stadiums = listed_json(fixture, {"stadiums", "{save}", "--json"});
    ASSERT_EQ(stadiums.size(), 30u);
    // Inside the raw literal the doubled backslash is JSON's escape, so the name is Next\#Door.
    // That \# is how the stored byte 0x11 is shown, in JSON as well as in text.
    EXPECT_EQ(stadiums[1], nlohmann::json::parse(R"({"index": 1, "name": "Next\\#Door"})"));
    EXPECT_EQ(stadiums[5]["name"], "Gate\x1B]0;t\x07\x7F!");

    // The stored byte for this line is 2, shown as number 3.
    EXPECT_EQ(listed_json(fixture, {"number", "{save}", "64", "2", "--json"}),
              nlohmann::json::parse(R"({"club": 64, "line": 2, "number": 3})"));
}

// An accepted save reports all four blocks as matching and gives no reason. A rejected one must
// still print the full report, with the damaged block marked.
TEST(CliJson, CheckReportsEveryBlock)
{
    const CliFixture fixture;
    const auto accepted = listed_json(fixture, {"check", "{save}", "--json"});
    EXPECT_EQ(accepted["accepted"], true);
    EXPECT_FALSE(accepted.contains("reason"));
    ASSERT_EQ(accepted["blocks"].size(), 4u);
    for (const auto& block : accepted["blocks"]) {
        EXPECT_EQ(block["stored"], block["computed"]) << block;
        EXPECT_EQ(block["ok"], true) << block;
    }

    // Called directly because the exit code is 1. Standard output has to stay parseable while the
    // refusal goes to standard error.
    const Outcome rejected = fixture.run({"check", "{bad_b3.sav}", "--json"});
    EXPECT_EQ(rejected.code, 1);
    EXPECT_NE(rejected.err.find(REJECTED), std::string::npos) << rejected.err;
    const auto report = nlohmann::json::parse(rejected.out);
    EXPECT_EQ(report["accepted"], false);
    EXPECT_NE(report["reason"].get<std::string>().find("B3"), std::string::npos) << report;
    // Blocks are listed in order from B1, so index 2 is the one that the fixture damaged.
    const auto& b3 = report["blocks"][2];
    EXPECT_EQ(b3["block"], "B3");
    EXPECT_EQ(b3["ok"], false);
    EXPECT_NE(b3["stored"], b3["computed"]);
}

// Bytes behind a name's end that a new name clears belong to the name: the dry run and diff show them as
// the name's stored bytes, not as bytes outside any field.
TEST(CliListings, BytesBehindTheNameEndAreTheNamesBytes)
{
    CliFixture fixture;
    // The zero after "Ali " ends the name, and the x behind it is a leftover that no listing of
    // names shows.
    fixture.save().name_units(8, {'A', 'l', 'i', ' ', 0, 'x'});
    // The constructor has already written save.sav without this record, so the file has to be
    // written again.
    fixture.save().write(fixture.file("save.sav"));
    // Each unit takes two bytes, low byte first: 41 00 is A and 20 00 the space. The two texts
    // differ only in 78, the leftover x.
    const std::string bytes_before = "41 00 6C 00 69 00 20 00 00 00 78 00";
    const std::string bytes_after = "41 00 6C 00 69 00 20 00 00 00 00 00";

    // The given name equals the one already shown, so the only change is the clearing of the bytes
    // behind its end, and the dry run must still report it.
    const Outcome dry
        = fixture.run({"edit", "{save}", "8", "--name", "Ali ", "--dry-run", "--keys", "--no-supplement"});
    ASSERT_EQ(dry.code, 0) << dry.err;
    EXPECT_NE(dry.out.find("player 8 name_bytes: " + bytes_before), std::string::npos) << dry.out;
    EXPECT_NE(dry.out.find("-> " + bytes_after), std::string::npos) << dry.out;

    ASSERT_EQ(fixture.run({"edit", "{save}", "8", "--name", "Ali ", "-o", "{out}", "--no-supplement"}).code, 0);
    const Outcome diff = fixture.run({"diff", "{save}", "{out}"});
    // For diff, exit code 1 means that the files differ.
    EXPECT_EQ(diff.code, 1);
    EXPECT_NE(diff.out.find("姓名 (stored bytes): " + bytes_before), std::string::npos) << diff.out;
    // This wording would introduce bytes that belong to no known field; here every changed byte is
    // part of the name.
    EXPECT_EQ(diff.out.find("bytes 0x"), std::string::npos) << diff.out;
}

class CliValueCases : public ::testing::TestWithParam<test::ValueCase>
{
};

// Runs each shared value case twice, without and with --wrap, and compares the exit code and the
// stored result with what the case predicts for that mode.
TEST_P(CliValueCases, EditGivesOneOutcomePerInput)
{
    const test::ValueCase& c = GetParam();
    CliFixture fixture;
    const std::string key = c.key;
    std::vector<std::string> args{"edit", "{save}", std::to_string(test::VALUE_CASE_PLAYER)};
    // Names have options of their own, while every attribute goes in as KEY=TEXT after the player
    // number.
    if (key == "name" || key == "shirt_name") {
        args.insert(args.end(), {key == "name" ? "--name" : "--shirt-name", c.text});
    } else {
        args.push_back(key + "=" + c.text);
    }
    args.insert(args.end(), {"-o", "{out}"});
    for (const bool wrap : {false, true}) {
        std::vector<std::string> line = args;
        if (wrap) {
            line.emplace_back("--wrap");
        }
        // Removes the previous round's output, so that a refusal in this round cannot be mistaken
        // for a written file.
        std::filesystem::remove(fixture.file("out.sav"));
        const Outcome outcome = fixture.run(line);
        ASSERT_EQ(outcome.code, test::refused_in(c, wrap) ? cli::EXIT_REFUSED : 0) << outcome.err;
        if (outcome.code == 0) {
            // The expected reading is worked out from the fixture's save in memory, which still
            // equals the input because the command writes elsewhere.
            EXPECT_EQ(test::stored_reading(load(fixture.file("out.sav")), key),
                      test::expected_reading(c, fixture.save().image(), wrap));
        } else {
            EXPECT_FALSE(std::filesystem::exists(fixture.file("out.sav")));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ValueCases, CliValueCases, ::testing::ValuesIn(test::value_cases()), test::value_case_name);

} // namespace
} // namespace zud4::test
