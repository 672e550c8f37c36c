// SPDX-License-Identifier: GPL-3.0-or-later
// Bad inputs through the command line, each with what the user sees and proof that nothing was
// written that should not have been: the output of a refused command does not exist, and the inputs
// are as they were.

#include "cli/zud4_cli.hpp"
#include "player/player_record.hpp"
#include "player/text_codecs.hpp"
#include "save/file/save_file.hpp"
#include "support/adversarial_save.hpp"
#include "support/fixture_save.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace zud4 {
namespace {

namespace fs = std::filesystem;
using test::FixtureSave;
using test::TempDir;

// The save every case starts from: player 5 has an empty name, club 64 is packed, club 65 has a hole
// (slot 0 empty, player 12 in slot 1), club 66 holds a damaged value above 4922.
FixtureSave fixture()
{
    // Stored roster values are the player number plus one, with 0 for an empty slot. roster_value
    // takes that stored form, while club_roster takes player numbers.
    FixtureSave save;
    save.player_name(0, u"Zero").player_name(1, u"One").player_name(12, u"Twelve").player_name(5, u"");
    save.club_roster(64, {0, 1}).shirt_numbers(64, {0, 1});
    // 13 is player 12. Slot 0 is not written, and that is the hole the two ClubTableWithHole rows
    // rely on.
    save.roster_value(65, 1, 13);
    // 6001 stands for player 6000, far past the last valid player 4921, which is stored as 4922.
    // The valid 1 in slot 0 shows whether handling the damaged entry disturbs its neighbour.
    save.roster_value(66, 0, 1).roster_value(66, 1, 6001);
    return save;
}

// The paths are only names here; nothing exists at them until a case's prepare step runs. dir must
// stay the first member, because members are initialised in declaration order and the paths are
// made from it.
struct Folder
{
    TempDir dir;
    fs::path save = dir.file("in.sav");
    fs::path out = dir.file("out.sav");
    fs::path other = dir.file("other"); // a second input: INI, JSON or supplement
};

// One row of the table. prepare and args are functions rather than data because the paths inside
// the temporary folder are known only once the test has made its Folder.
struct BadInput
{
    const char* name;
    std::function<void(Folder&)> prepare;
    std::function<std::vector<std::string>(const Folder&)> args;
    int exit_code;
    // "{save}" in this text is replaced by the save's path, but only in the form without "*",
    // which is compared whole.
    std::string err; // stderr after "zud4: "; "*" followed by text: stderr starts with "zud4: " and that text
    std::string out; // a text stdout must hold (empty: stdout must be empty)
    bool writes_output; // accepted inputs write -o OUT; refused ones never do
    // Left out by rows that have nothing more to check; the test calls it only when it is set.
    std::function<void(const Folder&)> check_output = {};
};

// The edit itself is valid, so in the rows that use it the save is the only thing that can be
// refused.
std::vector<std::string> edit_player_0(const Folder& f)
{
    return {"edit", f.save.string(), "0", "--name", "New", "-o", f.out.string(), "--no-supplement"};
}

std::vector<std::string> import_names(const Folder& f)
{
    return {"import-names", f.save.string(), f.other.string(), "-o", f.out.string(), "--no-supplement"};
}

std::vector<std::string> apply_json(const Folder& f)
{
    return {"apply", f.save.string(), f.other.string(), "-o", f.out.string(), "--no-supplement"};
}

void write_fixture(Folder& f)
{
    fixture().write(f.save);
}

// Writes an intact save beside the given text, so whatever the command objects to lies in the
// second input. The text is captured by value because the returned function outlives the argument.
std::function<void(Folder&)> with_other(std::string text)
{
    return [text](Folder& f) {
        write_fixture(f);
        test::write_text(f.other, text);
    };
}

// Goes through the real loader, so a name check also demands that the output is a save that loads.
// EXPECT is used because gtest's ASSERT macros need a function returning void.
std::string name_in(const fs::path& path, PlayerNumber n)
{
    SaveImage image;
    EXPECT_FALSE(load_save_image(path, image).has_value());
    const PlayerRecord record = read_record(image, n);
    // The name is the first field of the record, so the span starts at the record's own first
    // byte.
    return display_to_utf8(wide_name_to_text(std::span<const Byte, NAME_FIELD_SIZE>(record.data(), NAME_FIELD_SIZE)));
}

// Compares just the players listed. Naming an untouched neighbour shows that a change did not
// spill over: after the one-megabyte value, player 0 must be cut to 16 letters M while player 1 is
// still "One".
std::function<void(const Folder&)> names_are(std::map<PlayerNumber, std::string> expected)
{
    return [expected](const Folder& f) {
        for (const auto& [player, name] : expected) {
            EXPECT_EQ(name_in(f.out, player), name) << "player " << player;
        }
    };
}

// The output holds the input's bytes: a command that the user gave nothing to change changed nothing.
void output_is_input(const Folder& f)
{
    EXPECT_EQ(test::read_bytes(f.out), test::read_bytes(f.save)) << "the output differs from the input";
}

// Runs both checks even if the first one fails, so one run reports a wrong name as well as
// differing bytes.
std::function<void(const Folder&)> both(std::function<void(const Folder&)> first,
                                        std::function<void(const Folder&)> second)
{
    return [first, second](const Folder& f) {
        first(f);
        second(f);
    };
}

// The adversarial save, and as the second input what the command line itself writes out of it: the
// name list file, or the dump.
void export_adversarial_names(Folder& f)
{
    test::adversarial_save().write(f.save);
    std::ostringstream out;
    std::ostringstream err;
    // The list comes from the program's own export, not from text built here, so the row that
    // imports it tests a full round trip: every name must survive export and import with no byte
    // of the save changed.
    EXPECT_EQ(cli::run_zud4({"export-names", f.save.string(), f.other.string(), "--no-supplement"}, out, err), 0)
        << err.str();
}

void dump_adversarial_save(Folder& f)
{
    test::adversarial_save().write(f.save);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(cli::run_zud4({"dump", f.save.string(), "--no-supplement"}, out, err), 0) << err.str();
    // dump prints to stdout, unlike export-names, which writes its file itself, so the captured
    // text has to be stored as the second input here.
    test::write_text(f.other, out.str());
}

// A name-list file in code page 936 with CR LF, as the export writes it.
const std::string SECTION = "[\xc7\xf2\xb6\xd3\xc3\xfb\xb5\xa5]";

// The same bytes on every run, so a failure can be repeated. The sequence starts 13, 151, 38 and,
// as 251 is prime, passes through all values from 0 to 250 before repeating; NUL, CR, LF, '[' and
// '=' therefore all occur.
std::string junk()
{
    std::string bytes;
    for (int i = 0; i < 4096; ++i) {
        bytes.push_back(static_cast<char>((i * 7919 + 13) % 251));
    }
    return bytes;
}

// The table is built on the first call and lives until the program ends.
const std::vector<BadInput>& cases()
{
    static const std::vector<BadInput> table{
        {"EmptyFile",
         [](Folder& f) { test::write_text(f.save, ""); },
         edit_player_0,
         1,
         "{save}: 非预期的文件格式！\nzud4: {save}: expected 1264640 bytes, found 0\n",
         "",
         false},
        {"EmptyFileCheck",
         [](Folder& f) { test::write_text(f.save, ""); },
         [](const Folder& f) {
             return std::vector<std::string>{"check", f.save.string()};
         },
         1,
         "{save}: 非预期的文件格式！\nzud4: {save}: expected 1264640 bytes, found 0\n",
         "",
         false},
        {"OneByteShort",
         [](Folder& f) {
             Bytes bytes = fixture().stored();
             // One byte less than 1264640 gives the 1264639 in the message.
             bytes.pop_back();
             test::write_bytes(f.save, bytes);
         },
         edit_player_0,
         1,
         "{save}: 非预期的文件格式！\nzud4: {save}: expected 1264640 bytes, found 1264639\n",
         "",
         false},
        {"B3Mismatch",
         [](Folder& f) {
             Bytes bytes = fixture().stored();
             // The size stays right, so only the checksum can reveal the damage. The flipped
             // lowest bit goes from 0 to 1, which raises the sum by one, from the stored 57 to 58.
             bytes[400000] ^= 0x01;
             test::write_bytes(f.save, bytes);
         },
         edit_player_0,
         1,
         "{save}: 非预期的文件格式！\nzud4: {save}: block B3 checksum is 57, its bytes sum to 58\n",
         "",
         false},
        {"FolderAsInput",
         [](Folder& f) { fs::create_directory(f.save); },
         edit_player_0,
         1,
         "*cannot read '",
         "",
         false},
        {"RosterValueAbove4922Listed",
         write_fixture,
         [](const Folder& f) {
             // Only lists, without -o, so this accepted command is still expected to leave no
             // output file.
             return std::vector<std::string>{"players", f.save.string(), "66", "--no-supplement"};
         },
         0,
         "",
         "1\t6000\t无效球员 #6000\n",
         false},
        // A damaged entry is a line of its own and moves whole, like any other entry.
        {"RosterValueAbove4922Transfer",
         write_fixture,
         [](const Folder& f) {
             return std::vector<std::string>{
                 "transfer", f.save.string(), "66", "1", "64", "-o", f.out.string(), "--no-supplement"};
         },
         0,
         "",
         "3\n",
         true,
         [](const Folder& f) {
             SaveImage image;
             // ASSERT ends this check if the output does not load, since the slots read below
             // would then mean nothing.
             ASSERT_FALSE(load_save_image(f.out, image).has_value());
             // Club 64 had players in slots 0 and 1, so the newcomer lands in slot 2, with its
             // stored value unaltered.
             EXPECT_EQ(image.read_u16(club_slot_offset(64, 2)), 6001) << "the damaged entry joined club 64";
             EXPECT_EQ(image.read_u16(club_slot_offset(66, 1)), 0) << "the damaged entry left club 66";
             EXPECT_EQ(image.read_u16(club_slot_offset(66, 0)), 1) << "the player before it stayed";
         }},
        {"ClubTableWithHoleMovesTheShownPlayer",
         write_fixture,
         [](const Folder& f) {
             // The 0 counts shown entries, not slots. Player 12 is the first one shown although it
             // sits in slot 1, so it is already at the top and the move is refused.
             return std::vector<std::string>{
                 "move-up", f.save.string(), "65", "0", "-o", f.out.string(), "--no-supplement"};
         },
         1,
         "到达顶端\n",
         "",
         false},
        {"ClubTableWithHoleTransfersTheShownPlayer",
         write_fixture,
         [](const Folder& f) {
             // Entry 0 again means the first player shown, so player 12 must move and not the
             // empty slot 0.
             return std::vector<std::string>{
                 "transfer", f.save.string(), "65", "0", "64", "-o", f.out.string(), "--no-supplement"};
         },
         0,
         "",
         "3\n",
         true,
         [](const Folder& f) {
             SaveImage image;
             ASSERT_FALSE(load_save_image(f.out, image).has_value());
             EXPECT_EQ(image.read_u16(club_slot_offset(64, 2)), 13) << "player 12 joined club 64";
             EXPECT_EQ(image.read_u16(club_slot_offset(65, 1)), 0) << "player 12 left club 65";
         }},
        {"SupplementOf3Bytes",
         [](Folder& f) {
             write_fixture(f);
             test::write_text(f.other, "abc");
         },
         [](const Folder& f) {
             // Names the three-byte file with --supplement, where the shared edit passes
             // --no-supplement. The edit must succeed without a message, and player 5's empty name
             // must stay empty.
             return std::vector<std::string>{
                 "edit", f.save.string(), "0", "--name", "New", "-o", f.out.string(), "--supplement", f.other.string()};
         },
         0,
         "",
         "",
         true,
         names_are({{0, "New"}, {5, ""}})},
        {"IniWithByteOrderMark",
         with_other("\xef\xbb\xbf[\xe7\x90\x83\xe9\x98\x9f\xe5\x90\x8d\xe5\x8d\x95]\r\nName 0=\xe7\x8e\x8b\r\n"),
         import_names,
         0,
         "",
         "Success!\n",
         true,
         names_are({{0, "王"}, {1, "One"}})},
        {"IniWithLfOnlyLines",
         with_other(SECTION + "\nName 0=Lf Zero\nName 1=Lf One\n"),
         import_names,
         0,
         "",
         "Success!\n",
         true,
         names_are({{0, "Lf Zero"}, {1, "Lf One"}})},
        {"IniWithOneMegabyteValue",
         with_other(SECTION + "\r\nName 0=" + std::string(1 << 20, 'M') + "\r\n"),
         import_names,
         0,
         "",
         "Success!\n",
         true,
         names_are({{0, std::string(16, 'M')}, {1, "One"}})},
        {"IniOfBinaryJunk",
         with_other(junk()),
         import_names,
         0,
         "*warning: ",
         "Success!\n",
         true,
         both(names_are({{0, "Zero"}, {1, "One"}, {12, "Twelve"}}), output_is_input)},
        {"IniWithoutTheSection",
         with_other("[other]\r\nName 0=Elsewhere\r\n"),
         import_names,
         0,
         "*warning: ",
         "Success!\n",
         true,
         both(names_are({{0, "Zero"}}), output_is_input)},
        {"IniMissing",
         write_fixture,
         import_names,
         0,
         "*warning: ",
         "Success!\n",
         true,
         both(names_are({{0, "Zero"}}), output_is_input)},
        {"IniUneditedExportOfTheAdversarialSave",
         export_adversarial_names,
         import_names,
         0,
         "",
         "Success!\n",
         true,
         output_is_input},
        {"JsonUnchangedDumpOfTheAdversarialSave", dump_adversarial_save, apply_json, 0, "", "", true, output_is_input},
        {"JsonValidChangesBeforeABadValue",
         with_other(R"({"players": {"0": {"name": "Changed"}}, "stadiums": {"0": "New", "30": "x"}})"),
         apply_json,
         1,
         "*/stadiums/30: ",
         "",
         false},
        {"JsonNotJson", with_other("{\"players\": "), apply_json, 1, "*'", "", false},
        {"JsonWrongType",
         with_other(R"({"players": {"0": {"name": 5}}})"),
         apply_json,
         1,
         "*/players/0/name: ",
         "",
         false},
        {"JsonWrongTypeAttribute",
         with_other(R"({"players": {"0": {"attributes": {"goalkeeping": "high"}}}})"),
         apply_json,
         1,
         "*/players/0/attributes/goalkeeping: ",
         "",
         false},
        {"JsonUnknownKey",
         with_other(R"({"players": {"0": {"nickname": "x"}}})"),
         apply_json,
         1,
         "*/players/0/nickname: ",
         "",
         false},
        {"JsonUnknownTopLevelKey", with_other(R"({"teams": {}})"), apply_json, 1, "*/teams: ", "", false},
        {"JsonPlayerOutOfRange",
         with_other(R"({"players": {"4922": {"name": "x"}}})"),
         apply_json,
         1,
         "*/players/4922: ",
         "",
         false},
        {"JsonClubOutOfRange",
         with_other(R"({"clubs": {"202": {"roster": []}}})"),
         apply_json,
         1,
         "*/clubs/202: ",
         "",
         false},
        {"JsonStadiumOutOfRange",
         with_other(R"({"stadiums": {"30": "x"}})"),
         apply_json,
         1,
         "*/stadiums/30: ",
         "",
         false},
        {"JsonRosterPlayerOutOfRange",
         with_other(R"({"clubs": {"64": {"roster": [0, 4922]}}})"),
         apply_json,
         1,
         "*/clubs/64/roster/1: ",
         "",
         false},
    };
    return table;
}

class BadInputs : public testing::TestWithParam<BadInput>
{
};

// Each row gets a fresh Folder, so no case sees another's files.
TEST_P(BadInputs, SayWhatIsWrongAndWriteNothing)
{
    const BadInput& input = GetParam();
    Folder f;
    input.prepare(f);
    // Taken after prepare and before the command, so it holds the inputs exactly as the command
    // finds them. No prepare step creates out.sav, so the output is never compared as an input.
    const auto inputs_before = [&] {
        std::map<fs::path, Bytes> bytes;
        for (const auto& entry : fs::directory_iterator(f.dir.path())) {
            // FolderAsInput makes in.sav a directory, which has no bytes to compare.
            if (entry.is_regular_file()) {
                bytes[entry.path()] = test::read_bytes(entry.path());
            }
        }
        return bytes;
    }();

    std::ostringstream out;
    std::ostringstream err;
    const int code = cli::run_zud4(input.args(f), out, err);

    EXPECT_EQ(code, input.exit_code) << err.str();
    if (!input.err.empty() && input.err.front() == '*') {
        EXPECT_EQ(err.str().rfind("zud4: " + input.err.substr(1), 0), 0u) << err.str();
        // The first line break must also be the last character, so a second line of output fails.
        EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << "one line: " << err.str();
    } else {
        // A message about the save names it.
        std::string expected = input.err;
        // Repeats until no placeholder is left, as the size and checksum messages name the save
        // twice. 6 is the length of "{save}".
        for (std::size_t at; (at = expected.find("{save}")) != std::string::npos;) {
            expected.replace(at, 6, f.save.string());
        }
        // Only the first "zud4: " is added here; rows with a second line spell out its prefix
        // themselves. An empty text means stderr must be wholly empty.
        EXPECT_EQ(err.str(), expected.empty() ? "" : "zud4: " + expected);
    }
    if (input.out.empty()) {
        EXPECT_EQ(out.str(), "");
    } else {
        EXPECT_NE(out.str().find(input.out), std::string::npos) << out.str();
    }
    // Checks both directions: a refused command must leave no file, and an accepted one given -o
    // must have made it.
    EXPECT_EQ(fs::exists(f.out), input.writes_output);
    for (const auto& [path, bytes] : inputs_before) {
        EXPECT_EQ(test::read_bytes(path), bytes) << path << " changed";
    }
    if (input.check_output) {
        input.check_output(f);
    }
}

// The row's name becomes part of the test's name, so gtest needs it to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(ThroughTheCommandLine, BadInputs, testing::ValuesIn(cases()), [](const auto& param_info) {
    return std::string(param_info.param.name);
});

} // namespace
} // namespace zud4
