// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/ini_document.hpp"
#include "exchange/name_list.hpp"
#include "player/field_key.hpp"
#include "player/player.hpp"
#include "player/text_codecs.hpp"
#include "support/adversarial_save.hpp"
#include "support/case_name.hpp"
#include "support/fixture_save.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace zud4 {
namespace {

using namespace std::string_view_literals;
using test::FixtureSave;
using test::read_text;
using test::TempDir;

// "球队名单" in code page 936 and in UTF-8.
constexpr std::string_view SECTION_936 = "\xC7\xF2\xB6\xD3\xC3\xFB\xB5\xA5";
// The same four characters take 12 bytes here and 8 in code page 936, so searching an exported
// text for one spelling or the other tells which encoding was written.
constexpr std::string_view SECTION_UTF8 = "\xE7\x90\x83\xE9\x98\x9F\xE5\x90\x8D\xE5\x8D\x95";
// "张三" in code page 936 and in UTF-8.
constexpr std::string_view ZHANG_936 = "\xD5\xC5\xC8\xFD";
constexpr std::string_view ZHANG_UTF8 = "\xE5\xBC\xA0\xE4\xB8\x89";
// Optional at the start of a UTF-8 file: the tests below use files with it and without it.
constexpr std::string_view BOM = "\xEF\xBB\xBF";

// Decodes the name straight from the record's bytes, without going through the import or export
// code. The result is display text in code page 936, which is why tests compare it with ZHANG_936.
// The player must have a record, as the offset is used unchecked.
DisplayText name_of(const SaveImage& image, PlayerNumber n)
{
    return wide_name_to_text(image.bytes(*record_offset(n), NAME_FIELD_SIZE).first<NAME_FIELD_SIZE>());
}

// Works like name_of, but on the shirt name's bytes further into the same record.
DisplayText shirt_of(const SaveImage& image, PlayerNumber n)
{
    return shirt_name_to_text(
        image.bytes(*record_offset(n) + SHIRT_NAME_OFFSET, SHIRT_NAME_SIZE).first<SHIRT_NAME_SIZE>());
}

// What an import that must succeed changed; a failed import fails the test.
ChangeSet imported(SaveImage& image, const std::filesystem::path& path)
{
    auto result = import_name_list(image, path);
    if (!result) {
        // ADD_FAILURE lets the function go on and return a value; the ASSERT macros only work in
        // functions that return void. The empty change set returned next keeps the caller running.
        ADD_FAILURE() << "import of " << path << " failed: " << result.error().reason;
        return {};
    }
    return std::move(*result);
}

// The field notes of a change set, one readable line each.
std::vector<std::string> notes(const ChangeSet& set)
{
    std::vector<std::string> lines;
    for (const FieldChange& change : set.fields()) {
        // A change reads like "player 7 name: 'Seven' -> 'New'", the old side first. Anything that
        // is not a player's field starts with "other", so it can never match a line expected for a
        // player.
        lines.push_back((change.entity.kind == EntityKind::Player ? "player " : "other ")
                        + std::to_string(change.entity.index) + " " + field_key(change) + ": '"
                        + side_value(change, false) + "' -> '" + side_value(change, true) + "'");
    }
    return lines;
}

// The file as a user leaves it after setting one key in a text editor.
std::string with_value(std::string_view text, std::string_view section, const std::string& key, std::string_view value)
{
    // The section is matched against the text as it stands, so the caller has to pass it in the
    // encoding that the text is written in.
    IniDocument document = IniDocument::parse(text);
    document.write(section, key, value);
    return document.serialize();
}

// What import-names warns about: a file with no player's key in the name list's section.
TEST(NameListImport, TellsAFileThatHoldsNoNameList)
{
    const std::string section_936 = "[" + std::string(SECTION_936) + "]\r\n";
    const std::string section_utf8 = "[" + std::string(SECTION_UTF8) + "]\n";
    struct HoldsCase
    {
        std::string label;
        std::string text;
        bool holds;
    };
    // One player key in the right section is enough, even with an empty value. Player 4921 is the
    // last one that counts, so "Name 4922" does not make a name list, and neither does "Name 0"
    // under another section.
    for (const HoldsCase& c :
         {HoldsCase{"code page 936", section_936 + "Name 0=A\r\n", true},
          HoldsCase{"UTF-8", section_utf8 + "BACK Name 4921=B\n", true},
          HoldsCase{"empty value", section_936 + "Name 12=\r\n", true},
          HoldsCase{"empty file", "", false},
          HoldsCase{"os-release", "NAME=\"Debian\"\nID=debian\n", false},
          HoldsCase{"another section", "[other]\r\nName 0=A\r\n", false},
          HoldsCase{"the section without players", section_936 + "Name 4922=A\r\nTitle=x\r\n", false}}) {
        EXPECT_EQ(holds_name_list(c.text), c.holds) << c.label;
    }
}

TEST(NameListPath, ReplacesOrAppendsTheExtension)
{
    // Only a dot in the last part of the path starts an extension: in "dir/v1.2/names" the ".2"
    // belongs to the folder and must survive.
    const std::pair<std::filesystem::path, std::filesystem::path> cases[] = {
        {"names.txt", "names.ini"},
        {"names", "names.ini"},
        {"names.ini", "names.ini"},
        {"dir/v1.2/names.txt", "dir/v1.2/names.ini"},
        {"dir/v1.2/names", "dir/v1.2/names.ini"},
    };
    for (const auto& [chosen, expected] : cases) {
        EXPECT_EQ(name_list_path(chosen), expected) << chosen;
    }
}

TEST(NameListExport, BeforeAnyOpenWritesEveryKeyEmptyInOrder)
{
    const TempDir dir;
    const auto path = dir.file("names.ini");
    // The export returns an optional error, so nullopt means that it succeeded.
    ASSERT_EQ(export_name_list(SaveImage(), path), std::nullopt);

    // Players run upwards from 0, each with the name first and the shirt name second, and every
    // line ends in CR LF. An empty name still gets its key.
    std::string expected = "[" + std::string(SECTION_936) + "]\r\n";
    for (int i = 0; i < REGULAR_PLAYER_COUNT; ++i) {
        expected += "Name " + std::to_string(i) + "=\r\nBACK Name " + std::to_string(i) + "=\r\n";
    }
    EXPECT_EQ(read_text(path), expected);
    // The empty second argument stands for a file with no content yet, so the text made in memory
    // must equal the file written to disk.
    EXPECT_EQ(name_list_text(SaveImage(), ""), expected) << "the file and the text differ";
}

TEST(NameListExport, WritesCodePage936)
{
    FixtureSave fixture;
    // The first and the last regular player are set, so the checks at both ends of the file have
    // something to find.
    fixture.player_name(0, u"张三").shirt_name(0, "ZHANG").player_name(4921, u"Last").shirt_name(4921, "L");
    const TempDir dir;
    const auto path = dir.file("names.ini");
    ASSERT_EQ(export_name_list(fixture.image(), path), std::nullopt);

    const std::string text = read_text(path);
    EXPECT_TRUE(text.starts_with("[" + std::string(SECTION_936) + "]\r\nName 0=" + std::string(ZHANG_936)
                                 + "\r\nBACK Name 0=ZHANG\r\nName 1=\r\n"));
    // The leading line break makes sure that the key starts its line, and the end shows that
    // nothing follows the last player's shirt name.
    EXPECT_TRUE(text.ends_with("\r\nName 4921=Last\r\nBACK Name 4921=L\r\n"));
}

// ---- An unedited export changes no byte ---------------------------------------------------------

// Names and shirt names that the file cannot hold as they are stored: too long for a terminator,
// characters code page 936 lacks, blanks at the ends, bytes after the terminator.
FixtureSave names_the_file_cannot_hold()
{
    FixtureSave fixture;
    // The sv suffix on player 4 keeps the characters behind the zero, which a plain literal read
    // as a C string would lose. The attribute bytes of the first and last player are set as well,
    // so that the comparison of whole images covers more than names.
    fixture.player_name(0, u"张三")
        .shirt_name(0, "ZHANG")
        .attribute_bytes(0, 0xA5)
        .player_name(1, u"ABCDEFGHIJKLMNOP") // 16 units, no zero unit
        .shirt_name(1, "0123456789ABCDEF") // 16 bytes, no zero byte
        .player_name(2, u"Bjørn") // ø is not in code page 936
        .player_name(3, u"  Lee \t")
        .shirt_name(3, " L  ")
        .player_name(4, u"Ann\0XY"sv) // bytes after the terminator
        .shirt_name(4, "ANN\0ZZ"sv)
        .player_name(4921, u"最后一名球员")
        .attribute_bytes(4921, 0x5A);
    return fixture;
}

struct SaveCase
{
    // Becomes part of a test name, so it may hold only letters and digits, with no blanks.
    const char* name;
    // A function rather than a finished save, so that the save is built when a test runs and each
    // test gets its own.
    FixtureSave (*build)();
};

const SaveCase SAVES[] = {
    {"NamesTheFileCannotHold", names_the_file_cannot_hold},
    {"Adversarial", test::adversarial_save},
};

// The name in UTF-8 is what gives the encoding away when there is no mark; plain ASCII would read
// the same in both encodings.
std::string utf8_notes()
{
    return "[Notes]\r\nwho=" + std::string(ZHANG_UTF8) + "\r\n";
}

// One way of writing the names out and reading them back in, untouched in between.
struct RoundTrip
{
    const char* name;
    // Gets the image to import into and a folder for its files; the ways that work in memory
    // ignore the folder.
    std::function<Expected<ChangeSet, FileError>(SaveImage&, const TempDir&)> run;
};

Expected<ChangeSet, FileError> export_into(SaveImage& image, const std::filesystem::path& path)
{
    // The optional is true when it holds an error, which is passed on without trying the import.
    // Otherwise the same image that was exported takes the names back.
    if (auto error = export_name_list(image, path)) {
        return Unexpected{*error};
    }
    return import_name_list(image, path);
}

// An export into a UTF-8 file written by an editor, which the export keeps UTF-8.
Expected<ChangeSet, FileError> export_into_utf8(SaveImage& image, const TempDir& dir, std::string_view mark)
{
    const auto path = dir.file("names.ini");
    // The file has to exist with its UTF-8 text before the export, as that text is what the export
    // takes its encoding from.
    test::write_text(path, std::string(mark) + utf8_notes());
    auto result = export_into(image, path);
    const std::string text = read_text(path);
    // EXPECT and not ASSERT, since this function returns a value. Both searches are needed: the
    // first shows that the section is there in UTF-8, the second that it was not written in code
    // page 936 as well.
    EXPECT_NE(text.find(SECTION_UTF8), std::string::npos) << "the export did not write UTF-8";
    EXPECT_EQ(text.find(SECTION_936), std::string::npos) << "the export did not write UTF-8";
    return result;
}

// "MissingFile" exports nothing: importing a path with no file has to succeed and change nothing,
// just as the real round trips do.
const RoundTrip ROUND_TRIPS[] = {
    {"NewFile", [](SaveImage& image, const TempDir& dir) { return export_into(image, dir.file("names.ini")); }},
    {"Utf8File", [](SaveImage& image, const TempDir& dir) { return export_into_utf8(image, dir, ""); }},
    {"Utf8FileWithMark", [](SaveImage& image, const TempDir& dir) { return export_into_utf8(image, dir, BOM); }},
    {"InMemory",
     [](SaveImage& image, const TempDir&) -> Expected<ChangeSet, FileError> {
         return import_name_list_text(image, name_list_text(image, ""));
     }},
    {"InMemoryUtf8",
     [](SaveImage& image, const TempDir&) -> Expected<ChangeSet, FileError> {
         return import_name_list_text(image, name_list_text(image, std::string(BOM) + utf8_notes()));
     }},
    {"MissingFile",
     [](SaveImage& image, const TempDir& dir) { return import_name_list(image, dir.file("missing.ini")); }},
};

class NameListRoundTrip : public testing::TestWithParam<std::tuple<SaveCase, RoundTrip>>
{
};

TEST_P(NameListRoundTrip, ChangesNoByte)
{
    const auto& [save, trip] = GetParam();
    const FixtureSave fixture = save.build();
    const TempDir dir;
    // The import works on this copy, and the fixture stays as it was for the comparison at the
    // end.
    SaveImage image = fixture.image();
    const auto result = trip.run(image, dir);
    ASSERT_TRUE(result.has_value()) << result.error().reason;
    EXPECT_TRUE(result->empty());
    // Says no more than the line above when it passes, but on failure it prints which fields
    // changed and how.
    EXPECT_EQ(notes(*result), std::vector<std::string>());
    EXPECT_TRUE(image == fixture.image());
}

// Two saves times six ways give twelve tests, with names such as Adversarial_NewFile.
INSTANTIATE_TEST_SUITE_P(EverySaveEveryWay,
                         NameListRoundTrip,
                         testing::Combine(testing::ValuesIn(SAVES), testing::ValuesIn(ROUND_TRIPS)),
                         [](const auto& param_info) {
                             return std::string(std::get<0>(param_info.param).name) + "_"
                                 + std::get<1>(param_info.param).name;
                         });

// ---- One edited key changes one field -----------------------------------------------------------

// The file an export leaves, in one of its encodings.
struct FileForm
{
    const char* name;
    std::string existing; // the file the export writes into
    std::string_view section;
    // Tells the test to convert the edited value, which is kept as display text, before putting it
    // into the file.
    bool utf8;
};

// With nothing to write into, the export uses code page 936. The second form starts with a mark
// and UTF-8 notes, so the export stays in UTF-8.
const FileForm FORMS[] = {
    {"CodePage936", "", SECTION_936, false},
    {"Utf8", std::string(BOM) + utf8_notes(), SECTION_UTF8, true},
};

// A field the user edits: the key, the new value as display text, and how the field then reads.
struct FieldEdit
{
    const char* name;
    // The player's number is added directly behind it, hence the blank at the end: "Name " and 7
    // make "Name 7".
    const char* key_prefix;
    // Held in code page 936, the encoding of display text.
    std::string_view value;
    std::size_t offset; // in the record
    std::size_t size;
    // Makes the same edit directly on a fixture, which gives the image that the import has to
    // arrive at.
    std::function<void(FixtureSave&, PlayerNumber)> expected;
};

const FieldEdit FIELD_EDITS[] = {
    {"Name",
     "Name ",
     ZHANG_936,
     NAME_FIELD_OFFSET,
     NAME_FIELD_SIZE,
     [](FixtureSave& f, PlayerNumber n) { f.player_name(n, u"张三"); }},
    {"ShirtName",
     "BACK Name ",
     "NEW",
     SHIRT_NAME_OFFSET,
     SHIRT_NAME_SIZE,
     [](FixtureSave& f, PlayerNumber n) { f.shirt_name(n, "NEW"); }},
};

class NameListOneKey : public testing::TestWithParam<std::tuple<FileForm, FieldEdit>>
{
};

TEST_P(NameListOneKey, ChangesExactlyThatFieldOfThatPlayer)
{
    const auto& [form, edit] = GetParam();
    const FixtureSave fixture = test::adversarial_save();
    // Exported once, outside the loop: each player's edit starts from this text, so the edits do
    // not add up.
    const std::string exported = name_list_text(fixture.image(), form.existing);
    const std::string value = form.utf8 ? display_to_utf8(edit.value) : std::string(edit.value);
    for (const test::AdversarialPlayer& player : test::adversarial_players()) {
        SCOPED_TRACE(player.what);
        const PlayerNumber n = player.player;
        const std::string text = with_value(exported, form.section, edit.key_prefix + std::to_string(n), value);
        // A fresh copy for each player, so that a change made for one cannot hide in the next.
        SaveImage image = fixture.image();
        const ChangeSet changes = import_name_list_text(image, text);

        FixtureSave expected = fixture;
        edit.expected(expected, n);
        // Compares every byte of the save, so a change to another player or another field fails
        // here even if no note reports it.
        EXPECT_TRUE(image == expected.image());
        const Player before = read_player(fixture.image(), n);
        // The old side of the note is the field as the unedited save shows it, which for these
        // players may be far from a tidy name.
        const DisplayText& shown = edit.offset == NAME_FIELD_OFFSET ? before.name : before.shirt_name;
        const std::string field = edit.offset == NAME_FIELD_OFFSET ? "name" : "shirt_name";
        // A list of exactly one line: a second changed field, or none, fails as well as a wrong
        // text.
        EXPECT_EQ(notes(changes),
                  std::vector<std::string>{"player " + std::to_string(n) + " " + field + ": '" + shown + "' -> '"
                                           + std::string(edit.value) + "'"});
        // The first byte of the edited field in the save. Each patch has to start at or after it
        // and end within the field's size: in the 16-byte shirt name, a patch of 6 bytes at first
        // + 4 ends at first + 10 and is fine, while one of 13 bytes would end at first + 17 and
        // fail.
        const std::size_t first = *record_offset(n) + edit.offset;
        for (const BytePatch& patch : changes.patches()) {
            EXPECT_GE(patch.offset, first);
            EXPECT_LE(patch.offset + patch.after.size(), first + edit.size);
        }
    }
}

// Two file forms times two fields give four tests, and each of them goes through all the
// adversarial players.
INSTANTIATE_TEST_SUITE_P(EveryAdversarialPlayer,
                         NameListOneKey,
                         testing::Combine(testing::ValuesIn(FORMS), testing::ValuesIn(FIELD_EDITS)),
                         [](const auto& param_info) {
                             return std::string(std::get<0>(param_info.param).name) + "_"
                                 + std::get<1>(param_info.param).name;
                         });

// A value the way a hand may write it, that reads as what the export wrote for the field.
struct SameValue
{
    const char* name;
    const char* key;
    std::string_view value;
};

class NameListSameValue : public testing::TestWithParam<SameValue>
{
};

TEST_P(NameListSameValue, ChangesNoByte)
{
    const SameValue& c = GetParam();
    // Player 7 has plain names, player 8 has blanks at both ends, and player 9 has quotes and a
    // line feed as part of the stored text.
    FixtureSave fixture;
    fixture.player_name(7, u"Seven")
        .shirt_name(7, "SEVEN")
        .player_name(8, u"  Li Wei  ")
        .shirt_name(8, "  AB  ")
        .player_name(9, u"\"A\nB\"")
        .shirt_name(9, "'Q'");
    const std::string exported = name_list_text(fixture.image(), "");
    const std::string text = with_value(exported, SECTION_936, c.key, c.value);
    // Without this check a case could pass by writing the very text that was exported, and then it
    // would test nothing.
    ASSERT_NE(text, exported) << "the case writes what the export wrote";
    SaveImage image = fixture.image();
    const ChangeSet changes = import_name_list_text(image, text);
    // The import must judge a value by how it reads, not by how it is written. Otherwise the
    // stored blanks, quotes or line feed would be lost here.
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(image == fixture.image());
}

// Blanks around a value go first, then one pair of quotes, so "  Seven\t" and "\"Seven\"" both
// read as Seven. The stored "  Li Wei  " matches a plain "Li Wei" for that reason. A line feed is
// exported as '?', which makes A?B the same value as player 9's name without its quotes.
INSTANTIATE_TEST_SUITE_P(HandWritten,
                         NameListSameValue,
                         testing::Values(SameValue{"BlanksAround", "Name 7", "  Seven\t"},
                                         SameValue{"DoubleQuotes", "Name 7", "\"Seven\""},
                                         SameValue{"SingleQuotes", "BACK Name 7", "'SEVEN'"},
                                         SameValue{"QuotesInsideBlanks", "BACK Name 7", " \"SEVEN\"  "},
                                         SameValue{"StoredBlanksLeftOut", "Name 8", "Li Wei"},
                                         SameValue{"StoredBlanksLeftOutQuoted", "BACK Name 8", "\"AB\""},
                                         SameValue{"StoredLineFeedAsWrittenUnquoted", "Name 9", "A?B"},
                                         SameValue{"StoredQuotesLeftOut", "BACK Name 9", "Q"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// ---- Imports of edited files --------------------------------------------------------------------

struct EditCase
{
    const char* what;
    std::string_view lines; // after the section header
    // What player 7's name must read as after the import, whether or not the lines mention it.
    std::string_view name;
    std::string_view shirt;
};

class NameListImportEdits : public testing::TestWithParam<EditCase>
{
};

TEST_P(NameListImportEdits, ChangeOnlyTheKeysPresent)
{
    const EditCase& c = GetParam();
    FixtureSave fixture;
    // Player 7 is the one being edited. Player 8 has no key in any case and must come through with
    // both names unchanged.
    fixture.player_name(7, u"Seven").shirt_name(7, "SEVEN").player_name(8, u"Eight").shirt_name(8, "EIGHT");
    const TempDir dir;
    const auto path = dir.file("names.ini");
    test::write_text(path, "[" + std::string(SECTION_936) + "]\r\n" + std::string(c.lines));

    SaveImage image = fixture.image();
    // Only success matters here; the checks below look at the image and not at the change set.
    ASSERT_TRUE(import_name_list(image, path).has_value());
    EXPECT_EQ(name_of(image, 7), c.name) << c.what;
    EXPECT_EQ(shirt_of(image, 7), c.shirt) << c.what;
    EXPECT_EQ(name_of(image, 8), "Eight") << c.what;
    EXPECT_EQ(shirt_of(image, 8), "EIGHT") << c.what;
}

// A missing key keeps the stored name, while a key with no value clears it. Keys match in any
// case, but the number must be written as the export writes it, so "Name 07" and "Name +7" are not
// player 7. Names that are too long are cut: of the 20 letters A to T, the 16 up to P stay. Quotes
// protect blanks, so ' Seven ' does change the name.
INSTANTIATE_TEST_SUITE_P(
    DesignCases,
    NameListImportEdits,
    testing::Values(
        EditCase{"BACK Name 7 deleted", "Name 7=New\r\n", "New", "SEVEN"},
        EditCase{"BACK Name 7 empty", "Name 7=Seven\r\nBACK Name 7=\r\n", "Seven", ""},
        EditCase{"Name 7 empty", "Name 7=\r\n", "", "SEVEN"},
        EditCase{"keys in another case", "name 7=Lower\r\nback name 7=LOW\r\n", "Lower", "LOW"},
        EditCase{"quotes and blanks", "Name 7 = \" Q \" \r\nBACK Name 7=\t'S'\r\n", " Q ", "S"},
        EditCase{"blanks quoted around the exported name", "Name 7=' Seven '\r\n", " Seven ", "SEVEN"},
        EditCase{"a long name keeps 16 characters, a long shirt name 16 bytes",
                 "Name 7=ABCDEFGHIJKLMNOPQRST\r\nBACK Name 7=0123456789ABCDEFGHIJ\r\n",
                 "ABCDEFGHIJKLMNOP",
                 "0123456789ABCDEF"},
        EditCase{"the file's own line ends", "Name 7=LF\nBACK Name 7=ONLY\n", "LF", "ONLY"},
        EditCase{"only the shirt key", "BACK Name 7=ONLY BACK\r\n", "Seven", "ONLY BACK"},
        EditCase{"a number with a leading zero is another key", "Name 07=Zero\r\nBACK Name 7=B\r\n", "Seven", "B"},
        EditCase{
            "keys of no regular player", "Name 4922=X\r\nName -1=Y\r\nName +7=P\r\nBACK Name 7=Z\r\n", "Seven", "Z"}),
    test::NamedBy<&EditCase::what>());

TEST(NameListImport, NationalNamesFileChangesOnlyTheFirst64Names)
{
    FixtureSave fixture;
    // Two players more than the file has teams, so that 64 and 65 show where the import stops.
    for (PlayerNumber n = 0; n < 66; ++n) {
        fixture.player_name(n, u"Old").shirt_name(n, "OLD");
    }
    std::string file = "[" + std::string(SECTION_936) + "]\r\n";
    // This file uses the same section and "Name N" keys as a name list, but has no "BACK Name"
    // keys, so only names can change.
    for (int t = 0; t < NATIONAL_TEAM_COUNT; ++t) {
        file += "Name " + std::to_string(t) + "=Team" + std::to_string(t) + "\r\n";
    }
    const TempDir dir;
    test::write_text(dir.file("zud4.ini"), file);

    SaveImage image = fixture.image();
    const ChangeSet changes = imported(image, dir.file("zud4.ini"));
    EXPECT_EQ(name_of(image, 0), "Team0");
    EXPECT_EQ(name_of(image, 63), "Team63");
    EXPECT_EQ(name_of(image, 64), "Old");
    EXPECT_EQ(name_of(image, 65), "Old");
    EXPECT_EQ(shirt_of(image, 0), "OLD");
    EXPECT_EQ(shirt_of(image, 63), "OLD");
    // One change for each key in the file, which rules out changes to shirt names or to players
    // who were not looked at above.
    EXPECT_EQ(changes.fields().size(), static_cast<std::size_t>(NATIONAL_TEAM_COUNT));
}

TEST(NameListImport, MissingFileOrSectionKeepsEveryName)
{
    FixtureSave fixture;
    fixture.player_name(0, u"张三").shirt_name(0, "ZHANG").player_name(4921, u"Last").attribute_bytes(10, 0x33);
    const TempDir dir;
    // The keys are those of player 0 but stand in another section, so a search that ignored
    // sections would change the names.
    test::write_text(dir.file("other.ini"), "[Other]\r\nName 0=X\r\nBACK Name 0=Y\r\n");

    // Three ways to have no name list: no file, a file without the section, and a file in a folder
    // that does not exist. None of them is an error.
    for (const auto& path : {dir.file("missing.ini"), dir.file("other.ini"), dir.file("no folder") / "x.ini"}) {
        SaveImage image = fixture.image();
        EXPECT_TRUE(imported(image, path).empty()) << path;
        EXPECT_TRUE(image == fixture.image()) << path;
    }
}

TEST(NameListExport, IntoAnExistingFileKeepsItsOtherSectionsAndKeys)
{
    FixtureSave fixture;
    fixture.player_name(0, u"New").shirt_name(0, "NEW");
    const TempDir dir;
    const auto path = dir.file("names.ini");
    const std::string header = "[" + std::string(SECTION_936) + "]\r\n";
    // The section stands between two others and already holds one player's key and a foreign one,
    // so the export has to replace, keep and add within it.
    test::write_text(
        path, "; notes\r\n[Other]\r\nx=1\r\n\r\n" + header + "Name 0=old\r\nextra=keep\r\n\r\n[Last]\r\ny=2\r\n");
    ASSERT_EQ(export_name_list(fixture.image(), path), std::nullopt);

    const std::string text = read_text(path);
    // "Name 0" is replaced where it stood and "extra" keeps its place. The keys that were missing
    // follow after the section's last one.
    EXPECT_TRUE(text.starts_with("; notes\r\n[Other]\r\nx=1\r\n\r\n" + header
                                 + "Name 0=New\r\nextra=keep\r\nBACK Name 0=NEW\r\nName 1=\r\n"));
    // The new keys go in before the blank line, which still separates the section from [Last].
    EXPECT_TRUE(text.ends_with("BACK Name 4921=\r\n\r\n[Last]\r\ny=2\r\n"));
}

TEST(NameListExport, RefusesAFolderOrAMissingFolderAndLeavesThemAlone)
{
    const TempDir dir;
    std::filesystem::create_directory(dir.file("names.ini"));
    const auto into_folder = export_name_list(SaveImage(), dir.file("names.ini"));
    ASSERT_TRUE(into_folder.has_value());
    EXPECT_EQ(into_folder->reason, "it is a folder");
    // The folder must stay empty, so the refused export may not leave a file behind inside it
    // either.
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("names.ini")));

    const auto nowhere = export_name_list(SaveImage(), dir.file("missing") / "names.ini");
    ASSERT_TRUE(nowhere.has_value());
    EXPECT_NE(nowhere->reason.find("does not exist"), std::string::npos) << nowhere->reason;
    // A missing folder is reported and not created.
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
}

// A save chosen as the name list by mistake holds NUL bytes: it is refused, not merged into.
TEST(NameListExport, RefusesAFileThatIsNoTextAndLeavesItAlone)
{
    const TempDir dir;
    // It begins like a section header, so the zero byte in the middle is what marks it as no text.
    const Bytes binary{'[', 'N', 0, 'x', '\n'};
    zud4::test::write_bytes(dir.file("game.ini"), binary);
    const auto refused = export_name_list(SaveImage(), dir.file("game.ini"));
    ASSERT_TRUE(refused.has_value());
    // Compared as bytes, so that any rewriting of the file would show.
    EXPECT_EQ(zud4::test::read_bytes(dir.file("game.ini")), binary);
}

TEST(NameListImport, RefusesAFolderAndChangesNothing)
{
    const TempDir dir;
    std::filesystem::create_directory(dir.file("names.ini"));
    FixtureSave fixture;
    // The characters behind the zero would be lost if the name were rewritten from its display
    // text, so the last comparison would catch it.
    fixture.player_name(0, u"Ann\0XY"sv);
    SaveImage image = fixture.image();
    const auto result = import_name_list(image, dir.file("names.ini"));
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().reason, "it is a folder");
    EXPECT_TRUE(image == fixture.image());
}

struct EncodingCase
{
    const char* what;
    // The complete bytes of the file, including the mark if it has one.
    std::string file;
};

class NameListEncoding : public testing::TestWithParam<EncodingCase>
{
};

TEST_P(NameListEncoding, IsDetectedOnImport)
{
    const TempDir dir;
    const auto path = dir.file("names.ini");
    test::write_text(path, GetParam().file);
    SaveImage image;
    ASSERT_TRUE(import_name_list(image, path).has_value());
    // Whatever the encoding of the file, the name has to arrive as the same display text in code
    // page 936.
    EXPECT_EQ(name_of(image, 0), ZHANG_936) << GetParam().what;
    EXPECT_EQ(shirt_of(image, 0), "Z") << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Files,
                         NameListEncoding,
                         testing::Values(EncodingCase{"code page 936",
                                                      "[" + std::string(SECTION_936) + "]\r\nName 0="
                                                          + std::string(ZHANG_936) + "\r\nBACK Name 0=Z\r\n"},
                                         EncodingCase{"UTF-8 with a byte-order mark",
                                                      std::string(BOM) + "[" + std::string(SECTION_UTF8)
                                                          + "]\r\nName 0=" + std::string(ZHANG_UTF8)
                                                          + "\r\nBACK Name 0=Z\r\n"},
                                         EncodingCase{"UTF-8 without a byte-order mark, LF only",
                                                      "[" + std::string(SECTION_UTF8) + "]\nName 0="
                                                          + std::string(ZHANG_UTF8) + "\nBACK Name 0=Z\n"},
                                         EncodingCase{"code page 936 that is not valid UTF-8 near the end",
                                                      "[" + std::string(SECTION_936) + "]\r\nBACK Name 0=Z\r\nName 0="
                                                          + std::string(ZHANG_936) + "\r\n"}),
                         test::NamedBy<&EncodingCase::what>());

TEST(NameListEncoding, ExportKeepsTheEncodingOfAnExistingUtf8File)
{
    FixtureSave fixture;
    fixture.player_name(0, u"张三").shirt_name(0, "Z");
    for (const bool with_mark : {true, false}) {
        // Made anew for each round, so the second export cannot find the file left by the first.
        const TempDir dir;
        const auto path = dir.file("names.ini");
        const std::string mark = with_mark ? std::string(BOM) : std::string();
        test::write_text(path, mark + "[Notes]\r\nwho=" + std::string(ZHANG_UTF8) + "\r\n");
        ASSERT_EQ(export_name_list(fixture.image(), path), std::nullopt);

        const std::string text = read_text(path);
        // What was in the file stays in front, byte for byte, and the section is added behind it
        // in UTF-8. A mark is neither dropped nor added.
        EXPECT_TRUE(text.starts_with(mark + "[Notes]\r\nwho=" + std::string(ZHANG_UTF8) + "\r\n["
                                     + std::string(SECTION_UTF8) + "]\r\nName 0=" + std::string(ZHANG_UTF8)
                                     + "\r\nBACK Name 0=Z\r\n"))
            << with_mark;
        EXPECT_EQ(text.find(SECTION_936), std::string::npos);

        // Starts from an empty save, so the name found below can only have come from the file.
        SaveImage image;
        ASSERT_TRUE(import_name_list(image, path).has_value());
        EXPECT_EQ(name_of(image, 0), ZHANG_936);
    }
}

TEST(NameListExport, ALineBreakInANameCannotSetAnotherPlayersKey)
{
    FixtureSave fixture;
    // If the line feed were written as it is, "Name 1=Evil" would stand on a line of its own and
    // rename player 1. Both texts fit their fields, with 13 and 14 of 16 characters, so neither is
    // cut short.
    fixture.player_name(0, u"A\nName 1=Evil")
        .shirt_name(0, "\rBACK Name 1=X")
        .player_name(1, u"Bob")
        .shirt_name(1, "BOB");
    const TempDir dir;
    const auto path = dir.file("names.ini");
    ASSERT_EQ(export_name_list(fixture.image(), path), std::nullopt);

    const std::string text = read_text(path);
    // One line for the section and two for each player: with players 0 to 4921 that is 1 + 2 *
    // 4922 = 9845. One more would mean that a stored line break got through.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 2 * REGULAR_PLAYER_COUNT);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 1 + 2 * REGULAR_PLAYER_COUNT);
    // Each line break inside a name becomes a '?', which keeps the name on its own line.
    EXPECT_NE(text.find("\r\nName 0=A?Name 1=Evil\r\nBACK Name 0=?BACK Name 1=X\r\n"), std::string::npos);

    // The line breaks read back as the export wrote them, so the names keep their stored bytes.
    SaveImage image = fixture.image();
    EXPECT_TRUE(imported(image, path).empty());
    EXPECT_EQ(name_of(image, 0), "A\nName 1=Evil");
    EXPECT_EQ(shirt_of(image, 0), "\rBACK Name 1=X");
    EXPECT_EQ(name_of(image, 1), "Bob");
    EXPECT_EQ(shirt_of(image, 1), "BOB");
    EXPECT_TRUE(image == fixture.image());
}

TEST(NationalTeamNames, ReadsTheKeysWithErrorAsDefault)
{
    const TempDir dir;
    NationalTeamNames all_error;
    // Each team without a key reads as "error", so this is also the answer when there is no file
    // at all.
    all_error.fill("error");
    EXPECT_EQ(read_national_team_names(dir.file("zud4.ini")), all_error);
    // A folder in place of the file gives the defaults too, and not a failure.
    std::filesystem::create_directory(dir.file("folder.ini"));
    EXPECT_EQ(read_national_team_names(dir.file("folder.ini")), all_error);

    const std::pair<std::string, std::string> files[] = {
        {"[" + std::string(SECTION_936) + "]\r\nName 0=" + std::string(ZHANG_936) + "\r\nName 5=\r\nname 63=Z\r\n",
         "936"},
        {std::string(BOM) + "[" + std::string(SECTION_UTF8) + "]\r\nName 0=" + std::string(ZHANG_UTF8)
             + "\r\nName 5=\r\nname 63=Z\r\n",
         "UTF-8"},
    };
    for (const auto& [file, what] : files) {
        // The "Name 1" under [Other] must not be taken, so team 1 stays at "error".
        test::write_text(dir.file("zud4.ini"), file + "[Other]\r\nName 1=X\r\n");
        NationalTeamNames expected = all_error;
        // Three keys are read and the rest keep the default. An empty value counts as present, so
        // team 5 is "" and not "error", and "name 63" is found although its case differs.
        expected[0] = ZHANG_936;
        expected[5] = "";
        expected[63] = "Z";
        EXPECT_EQ(read_national_team_names(dir.file("zud4.ini")), expected) << what;
    }
}

} // namespace
} // namespace zud4
