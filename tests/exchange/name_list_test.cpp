#include "exchange/ini_document.hpp"
#include "exchange/name_list.hpp"
#include "player/text_codecs.hpp"
#include "support/fixture_save.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

namespace zud4 {
namespace {

using namespace std::string_view_literals;
using test::FixtureSave;
using test::TempDir;

// "球队名单" in code page 936 and in UTF-8.
constexpr std::string_view SECTION_936 = "\xC7\xF2\xB6\xD3\xC3\xFB\xB5\xA5";
constexpr std::string_view SECTION_UTF8 = "\xE7\x90\x83\xE9\x98\x9F\xE5\x90\x8D\xE5\x8D\x95";
// "张三" in code page 936 and in UTF-8.
constexpr std::string_view ZHANG_936 = "\xD5\xC5\xC8\xFD";
constexpr std::string_view ZHANG_UTF8 = "\xE5\xBC\xA0\xE4\xB8\x89";
constexpr std::string_view BOM = "\xEF\xBB\xBF";

std::string read_text(const std::filesystem::path& path)
{
    const Bytes bytes = test::read_bytes(path);
    return std::string(bytes.begin(), bytes.end());
}

DisplayText name_of(const SaveImage& image, PlayerNumber n)
{
    return wide_name_to_text(image.bytes(*record_offset(n), NAME_FIELD_SIZE).first<NAME_FIELD_SIZE>());
}

DisplayText shirt_of(const SaveImage& image, PlayerNumber n)
{
    return shirt_name_to_text(
        image.bytes(*record_offset(n) + SHIRT_NAME_OFFSET, SHIRT_NAME_SIZE).first<SHIRT_NAME_SIZE>());
}

TEST(NameListPath, ReplacesOrAppendsTheExtension)
{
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
    ASSERT_EQ(export_name_list(SaveImage(), path), std::nullopt);

    std::string expected = "[" + std::string(SECTION_936) + "]\r\n";
    for (int i = 0; i < REGULAR_PLAYER_COUNT; ++i) {
        expected += "Name " + std::to_string(i) + "=\r\nBACK Name " + std::to_string(i) + "=\r\n";
    }
    EXPECT_EQ(read_text(path), expected);
}

TEST(NameListExport, WritesCodePage936)
{
    FixtureSave fixture;
    fixture.player_name(0, u"张三").shirt_name(0, "ZHANG").player_name(4921, u"Last").shirt_name(4921, "L");
    const TempDir dir;
    const auto path = dir.file("names.ini");
    ASSERT_EQ(export_name_list(fixture.image(), path), std::nullopt);

    const std::string text = read_text(path);
    EXPECT_TRUE(text.starts_with("[" + std::string(SECTION_936) + "]\r\nName 0=" + std::string(ZHANG_936)
                                 + "\r\nBACK Name 0=ZHANG\r\nName 1=\r\n"));
    EXPECT_TRUE(text.ends_with("\r\nName 4921=Last\r\nBACK Name 4921=L\r\n"));
}

TEST(NameList, RoundTripKeepsNamesButForTheThreeKnownChanges)
{
    FixtureSave fixture;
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
    const TempDir dir;
    const auto path = dir.file("names.ini");
    ASSERT_EQ(export_name_list(fixture.image(), path), std::nullopt);
    SaveImage image = fixture.image();
    ASSERT_EQ(import_name_list(image, path), std::nullopt);

    FixtureSave expected = fixture;
    expected.player_name(2, u"Bj?rn")
        .player_name(3, u"Lee")
        .shirt_name(3, "L")
        .player_name(4, u"Ann")
        .shirt_name(4, "ANN");
    EXPECT_TRUE(image == expected.image());
}

struct EditCase
{
    const char* what;
    std::string_view lines; // after the section header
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
    fixture.player_name(7, u"Seven").shirt_name(7, "SEVEN").player_name(8, u"Eight").shirt_name(8, "EIGHT");
    const TempDir dir;
    const auto path = dir.file("names.ini");
    test::write_text(path, "[" + std::string(SECTION_936) + "]\r\n" + std::string(c.lines));

    SaveImage image = fixture.image();
    ASSERT_EQ(import_name_list(image, path), std::nullopt);
    EXPECT_EQ(name_of(image, 7), c.name) << c.what;
    EXPECT_EQ(shirt_of(image, 7), c.shirt) << c.what;
    EXPECT_EQ(name_of(image, 8), "Eight") << c.what;
    EXPECT_EQ(shirt_of(image, 8), "EIGHT") << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    DesignCases,
    NameListImportEdits,
    testing::Values(EditCase{"BACK Name 7 deleted", "Name 7=New\r\n", "New", "SEVEN"},
                    EditCase{"BACK Name 7 empty", "Name 7=Seven\r\nBACK Name 7=\r\n", "Seven", ""},
                    EditCase{"Name 7 empty", "Name 7=\r\n", "", "SEVEN"},
                    EditCase{"keys in another case", "name 7=Lower\r\nback name 7=LOW\r\n", "Lower", "LOW"},
                    EditCase{"quotes and blanks", "Name 7 = \" Q \" \r\nBACK Name 7=\t'S'\r\n", " Q ", "S"},
                    EditCase{"a long name keeps 16 characters, a long shirt name 16 bytes",
                             "Name 7=ABCDEFGHIJKLMNOPQRST\r\nBACK Name 7=0123456789ABCDEFGHIJ\r\n",
                             "ABCDEFGHIJKLMNOP",
                             "0123456789ABCDEF"},
                    EditCase{"the file's own line ends", "Name 7=LF\nBACK Name 7=ONLY\n", "LF", "ONLY"}));

TEST(NameListImport, NationalNamesFileChangesOnlyTheFirst64Names)
{
    FixtureSave fixture;
    for (PlayerNumber n = 0; n < 66; ++n) {
        fixture.player_name(n, u"Old").shirt_name(n, "OLD");
    }
    std::string file = "[" + std::string(SECTION_936) + "]\r\n";
    for (int t = 0; t < NATIONAL_TEAM_COUNT; ++t) {
        file += "Name " + std::to_string(t) + "=Team" + std::to_string(t) + "\r\n";
    }
    const TempDir dir;
    test::write_text(dir.file("zud4.ini"), file);

    SaveImage image = fixture.image();
    ASSERT_EQ(import_name_list(image, dir.file("zud4.ini")), std::nullopt);
    EXPECT_EQ(name_of(image, 0), "Team0");
    EXPECT_EQ(name_of(image, 63), "Team63");
    EXPECT_EQ(name_of(image, 64), "Old");
    EXPECT_EQ(name_of(image, 65), "Old");
    EXPECT_EQ(shirt_of(image, 0), "OLD");
    EXPECT_EQ(shirt_of(image, 63), "OLD");
}

TEST(NameListImport, MissingFileOrSectionKeepsEveryName)
{
    FixtureSave fixture;
    fixture.player_name(0, u"张三").shirt_name(0, "ZHANG").player_name(4921, u"Last").attribute_bytes(10, 0x33);
    const TempDir dir;
    test::write_text(dir.file("other.ini"), "[Other]\r\nName 0=X\r\nBACK Name 0=Y\r\n");

    for (const auto& path : {dir.file("missing.ini"), dir.file("other.ini"), dir.file("no folder") / "x.ini"}) {
        SaveImage image = fixture.image();
        EXPECT_EQ(import_name_list(image, path), std::nullopt) << path;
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
    test::write_text(
        path, "; notes\r\n[Other]\r\nx=1\r\n\r\n" + header + "Name 0=old\r\nextra=keep\r\n\r\n[Last]\r\ny=2\r\n");
    ASSERT_EQ(export_name_list(fixture.image(), path), std::nullopt);

    const std::string text = read_text(path);
    EXPECT_TRUE(text.starts_with("; notes\r\n[Other]\r\nx=1\r\n\r\n" + header
                                 + "Name 0=New\r\nextra=keep\r\nBACK Name 0=NEW\r\nName 1=\r\n"));
    EXPECT_TRUE(text.ends_with("BACK Name 4921=\r\n\r\n[Last]\r\ny=2\r\n"));
}

TEST(NameListExport, RefusesAFolderOrAMissingFolderAndLeavesThemAlone)
{
    const TempDir dir;
    std::filesystem::create_directory(dir.file("names.ini"));
    const auto into_folder = export_name_list(SaveImage(), dir.file("names.ini"));
    ASSERT_TRUE(into_folder.has_value());
    EXPECT_EQ(into_folder->reason, "it is a folder");
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("names.ini")));

    const auto nowhere = export_name_list(SaveImage(), dir.file("missing") / "names.ini");
    ASSERT_TRUE(nowhere.has_value());
    EXPECT_NE(nowhere->reason.find("does not exist"), std::string::npos) << nowhere->reason;
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
}

TEST(NameListExport, RefusesAnUnreadableFileAndLeavesItAlone)
{
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not apply to root";
    }
    const TempDir dir;
    const auto path = dir.file("names.ini");
    test::write_text(path, "[Other]\r\nx=1\r\n");
    std::filesystem::permissions(path, std::filesystem::perms::none);
    const auto error = export_name_list(SaveImage(), path);
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->reason.empty());
    EXPECT_EQ(read_text(path), "[Other]\r\nx=1\r\n");
}

TEST(NameListImport, RefusesAFolderAndChangesNothing)
{
    const TempDir dir;
    std::filesystem::create_directory(dir.file("names.ini"));
    FixtureSave fixture;
    fixture.player_name(0, u"Ann\0XY"sv);
    SaveImage image = fixture.image();
    const auto error = import_name_list(image, dir.file("names.ini"));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->reason, "it is a folder");
    EXPECT_TRUE(image == fixture.image());
}

struct EncodingCase
{
    const char* what;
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
    ASSERT_EQ(import_name_list(image, path), std::nullopt);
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
                                                          + std::string(ZHANG_936) + "\r\n"}));

TEST(NameListEncoding, ExportKeepsTheEncodingOfAnExistingUtf8File)
{
    FixtureSave fixture;
    fixture.player_name(0, u"张三").shirt_name(0, "Z");
    for (const bool with_mark : {true, false}) {
        const TempDir dir;
        const auto path = dir.file("names.ini");
        const std::string mark = with_mark ? std::string(BOM) : std::string();
        test::write_text(path, mark + "[Notes]\r\nwho=" + std::string(ZHANG_UTF8) + "\r\n");
        ASSERT_EQ(export_name_list(fixture.image(), path), std::nullopt);

        const std::string text = read_text(path);
        EXPECT_TRUE(text.starts_with(mark + "[Notes]\r\nwho=" + std::string(ZHANG_UTF8) + "\r\n["
                                     + std::string(SECTION_UTF8) + "]\r\nName 0=" + std::string(ZHANG_UTF8)
                                     + "\r\nBACK Name 0=Z\r\n"))
            << with_mark;
        EXPECT_EQ(text.find(SECTION_936), std::string::npos);

        SaveImage image;
        ASSERT_EQ(import_name_list(image, path), std::nullopt);
        EXPECT_EQ(name_of(image, 0), ZHANG_936);
    }
}

TEST(NameListExport, ALineBreakInANameCannotSetAnotherPlayersKey)
{
    FixtureSave fixture;
    fixture.player_name(0, u"A\nName 1=Evil")
        .shirt_name(0, "\rBACK Name 1=X")
        .player_name(1, u"Bob")
        .shirt_name(1, "BOB");
    const TempDir dir;
    const auto path = dir.file("names.ini");
    ASSERT_EQ(export_name_list(fixture.image(), path), std::nullopt);

    const std::string text = read_text(path);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 2 * REGULAR_PLAYER_COUNT);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 1 + 2 * REGULAR_PLAYER_COUNT);

    SaveImage image = fixture.image();
    ASSERT_EQ(import_name_list(image, path), std::nullopt);
    EXPECT_EQ(name_of(image, 0), "A?Name 1=Evil");
    EXPECT_EQ(shirt_of(image, 0), "?BACK Name 1=X");
    EXPECT_EQ(name_of(image, 1), "Bob");
    EXPECT_EQ(shirt_of(image, 1), "BOB");
}

TEST(NationalTeamNames, ReadsTheKeysWithErrorAsDefault)
{
    const TempDir dir;
    NationalTeamNames all_error;
    all_error.fill("error");
    EXPECT_EQ(read_national_team_names(dir.file("zud4.ini")), all_error);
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
        test::write_text(dir.file("zud4.ini"), file + "[Other]\r\nName 1=X\r\n");
        NationalTeamNames expected = all_error;
        expected[0] = ZHANG_936;
        expected[5] = "";
        expected[63] = "Z";
        EXPECT_EQ(read_national_team_names(dir.file("zud4.ini")), expected) << what;
    }
}

} // namespace
} // namespace zud4
