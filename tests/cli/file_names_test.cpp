// SPDX-License-Identifier: GPL-3.0-or-later
// Files named in Chinese, as players name their saves: every verb that reads or writes a file finds it
// under the name typed (UTF-8) and writes the names asked for, on every platform. On Windows a path made
// from a narrow string would take the bytes in another code page and name some other file.
#include "cli/cli_test_support.hpp"
#include "save/file/utf8_path.hpp"

#include <set>

namespace zud4::test {
namespace {

std::string utf8_text(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

struct Step
{
    const char* what;
    std::vector<std::string> args; // "{NAME}" is the file NAME in the test's folder
    std::vector<std::string> written;
    const char* out = ""; // a piece of standard output that shows the file was read
};

const std::vector<Step> STEPS = {
    {"sample writes the save and the national team names beside it",
     {"sample", "{存档.sav}"},
     {"存档.sav", "zud4.ini"}},
    {"check reads the save", {"check", "{存档.sav}"}, {}, "B3"},
    {"export-names writes a name list", {"export-names", "--no-supplement", "{存档.sav}", "{名单.ini}"}, {"名单.ini"}},
    {"import-names reads it and writes a new save",
     {"import-names", "--no-supplement", "{存档.sav}", "{名单.ini}", "-o", "{导入.sav}"},
     {"导入.sav"}},
    {"export-csv writes the table", {"export-csv", "--no-supplement", "{存档.sav}", "{表格.csv}"}, {"表格.csv"}},
    {"import-csv reads it",
     {"import-csv", "--no-supplement", "{存档.sav}", "{表格.csv}", "-o", "{表格.sav}"},
     {"表格.sav"}},
    {"teams reads the national team names from --ini", {"teams", "--ini", "{zud4.ini}", "{存档.sav}"}, {}, "中国"},
    {"a supplement file is found by its name", {"players", "--supplement", "{名单.ini}", "{存档.sav}", "64"}, {}},
    {"--in-place keeps the original as NAME.bak",
     {"rename-stadium", "--no-supplement", "--in-place", "{存档.sav}", "0", "主场"},
     {"存档.sav.bak"}},
};

std::vector<std::string> in_folder(const std::vector<std::string>& args, const TempDir& dir)
{
    std::vector<std::string> expanded;
    for (const std::string& arg : args) {
        expanded.push_back(arg.starts_with('{') ? utf8_text(dir.path() / utf8_path(arg.substr(1, arg.size() - 2)))
                                                : arg);
    }
    return expanded;
}

TEST(ChineseFileNames, EveryVerbReadsAndWritesTheFilesNamed)
{
    TempDir dir;
    std::set<std::string> expected;
    for (const Step& step : STEPS) {
        const Outcome outcome = zud4(in_folder(step.args, dir));
        ASSERT_EQ(outcome.code, 0) << step.what << ": " << outcome.err;
        EXPECT_NE(outcome.out.find(step.out), std::string::npos) << step.what << ": " << outcome.out;
        for (const std::string& name : step.written) {
            EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / utf8_path(name))) << step.what << ": " << name;
            expected.insert(name);
        }
    }
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        found.insert(utf8_text(entry.path().filename()));
    }
    EXPECT_EQ(found, expected) << "a file under another name than the one asked for";
    // The names exported and imported unedited change no byte of the save as it was before --in-place.
    EXPECT_EQ(read_bytes(dir.path() / utf8_path("导入.sav")), read_bytes(dir.path() / utf8_path("存档.sav.bak")));
}

TEST(ChineseFileNames, AMissingFileIsNamedInTheMessageAsTyped)
{
    TempDir dir;
    const Outcome outcome = zud4(in_folder({"check", "{没有.sav}"}, dir));
    EXPECT_EQ(outcome.code, 1);
    EXPECT_NE(outcome.err.find("没有.sav': No such file or directory"), std::string::npos) << outcome.err;
}

} // namespace
} // namespace zud4::test
