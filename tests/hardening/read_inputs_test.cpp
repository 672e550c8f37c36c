// SPDX-License-Identifier: GPL-3.0-or-later
// Every kind of file a command may be given to read where it expects a regular file: each ends at once
// with a message naming what is wrong (a FIFO is never waited for, a device never read without end), and
// shapes of name list that are large but legal are read, and nothing is written for a refused one.

#include "cli/zud4_cli.hpp"
#include "support/fixture_save.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace zud4 {
namespace {

namespace fs = std::filesystem;
using test::FixtureSave;
using test::TempDir;

struct Folder
{
    TempDir dir;
    fs::path save = dir.file("in.sav");
    fs::path other = dir.file("other"); // the INI, the JSON or the supplement
    fs::path out = dir.file("out.sav");
};

void make_fifo(const fs::path& path)
{
    ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0);
}

// A copy of /dev/zero: read without a bound, it never ends.
void make_zero_device(const fs::path& path)
{
    ASSERT_EQ(::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 5)), 0);
}

// Holes cost no disk: the size is what the reader sees.
void make_sparse(const fs::path& path, std::uintmax_t size)
{
    std::ofstream(path).put('[');
    fs::resize_file(path, size);
}

void repeat_to(const fs::path& path, std::string_view line, std::size_t size)
{
    std::string text;
    text.reserve(size + line.size());
    while (text.size() < size) {
        text.append(line);
    }
    test::write_text(path, text);
}

std::vector<std::string> check_save(const Folder& f)
{
    return {"check", f.save.string()};
}

std::vector<std::string> import_names(const Folder& f)
{
    return {"import-names", f.save.string(), f.other.string(), "-o", f.out.string(), "--no-supplement"};
}

std::vector<std::string> apply_json(const Folder& f)
{
    return {"apply", f.save.string(), f.other.string(), "-o", f.out.string(), "--no-supplement"};
}

std::vector<std::string> edit_with_supplement(const Folder& f)
{
    return {"edit", f.save.string(), "0", "--name", "X", "-o", f.out.string(), "--supplement", f.other.string()};
}

struct InputCase
{
    const char* name;
    std::function<void(const Folder&)> make; // makes the bad file; the save is written before
    std::function<std::vector<std::string>(const Folder&)> args;
    bool needs_root;
    int exit_code;
    std::string message; // stderr holds it (a refusal, or with exit code 0 a warning); empty: stderr is empty
};

const InputCase INPUTS[] = {
    {"SaveIsAFifo",
     [](const Folder& f) {
         fs::remove(f.save);
         make_fifo(f.save);
     },
     check_save,
     false,
     1,
     "it is a FIFO, not a regular file"},
    {"SaveIsAFolder",
     [](const Folder& f) {
         fs::remove(f.save);
         fs::create_directory(f.save);
     },
     check_save,
     false,
     1,
     "it is a folder"},
    {"SaveIsADevice",
     [](const Folder& f) {
         fs::remove(f.save);
         make_zero_device(f.save);
     },
     check_save,
     true,
     1,
     "it is a device, not a regular file"},
    {"IniIsAFifo", [](const Folder& f) { make_fifo(f.other); }, import_names, false, 1, "it is a FIFO"},
    {"IniIsADevice", [](const Folder& f) { make_zero_device(f.other); }, import_names, true, 1, "it is a device"},
    {"IniIsOversized",
     [](const Folder& f) { make_sparse(f.other, (64u << 20) + 1); },
     import_names,
     false,
     1,
     "the file has 67108865 bytes, more than the 67108864 it may have"},
    {"IniOfBlankLines",
     [](const Folder& f) { repeat_to(f.other, "\n", 16u << 20); },
     import_names,
     false,
     0,
     "holds no name list"},
    {"IniOfSectionHeaders",
     [](const Folder& f) { repeat_to(f.other, "[s]\r\n", 16u << 20); },
     import_names,
     false,
     0,
     "holds no name list"},
    {"JsonIsAFifo", [](const Folder& f) { make_fifo(f.other); }, apply_json, false, 1, "it is a FIFO"},
    {"JsonIsAFolder", [](const Folder& f) { fs::create_directory(f.other); }, apply_json, false, 1, "it is a folder"},
    {"JsonIsOversized",
     [](const Folder& f) { make_sparse(f.other, (256u << 20) + 1); },
     apply_json,
     false,
     1,
     "the file has 268435457 bytes, more than the 268435456 it may have"},
    {"JsonOfTooManyValues",
     [](const Folder& f) {
         std::string many = "[0";
         for (int i = 0; i < 2'000'000; ++i) {
             many += ",0";
         }
         test::write_text(f.other, many + "]");
     },
     apply_json,
     false,
     1,
     "holds more than 2000000 values"},
    {"SupplementIsAFifo", [](const Folder& f) { make_fifo(f.other); }, edit_with_supplement, false, 0, ""},
};

class ReadInputs : public testing::TestWithParam<InputCase>
{
};

TEST_P(ReadInputs, EndWithAMessage)
{
    const InputCase& input = GetParam();
    if (input.needs_root && ::geteuid() != 0) {
        GTEST_SKIP() << "making a device node needs root";
    }
    Folder f;
    FixtureSave().player_name(0, u"Zero").write(f.save);
    input.make(f);

    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(cli::run_zud4(input.args(f), out, err), input.exit_code) << err.str();
    if (input.message.empty()) {
        EXPECT_EQ(err.str(), "");
    } else {
        EXPECT_NE(err.str().find(input.message), std::string::npos) << err.str();
    }
    // A warning does not stop the command; a refusal writes nothing.
    if (input.exit_code == 0) {
        EXPECT_TRUE(fs::is_regular_file(f.out));
    } else {
        EXPECT_FALSE(fs::exists(f.out)) << "a refused command wrote its output";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ReadInputs, testing::ValuesIn(INPUTS), [](const auto& param_info) {
    return std::string(param_info.param.name);
});

} // namespace
} // namespace zud4
