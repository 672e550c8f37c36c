// SPDX-License-Identifier: GPL-3.0-or-later
// Every write the program makes, under injected faults: a target in a folder that does not exist, a
// target that is a folder, and a write that fails part-way. Each must say clearly what went wrong,
// leave the file that stood there as it was, leave no temporary file behind, and leave the image plain
// and unchanged.

#include "cli/zud4_cli.hpp"
#include "exchange/name_list.hpp"
#include "save/checksums.hpp"
#include "save/file/save_file.hpp"
#include "support/file_size_limit.hpp"
#include "support/fixture_save.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zud4 {
namespace {

namespace fs = std::filesystem;
using test::FileSizeLimit;
using test::FixtureSave;
using test::TempDir;

enum class Fault { MissingFolder, TargetIsFolder, FailsPartWay };

struct FaultCase
{
    const char* name;
    Fault fault;
    std::vector<std::string> reasons; // the message says one of these after the file name
};

const FaultCase FAULTS[] = {
    {"MissingFolder", Fault::MissingFolder, {"does not exist"}},
    {"TargetIsFolder", Fault::TargetIsFolder, {"it is a folder"}},
    {"FailsPartWay", Fault::FailsPartWay, {"File too large"}},
};

// Smaller than every file the program writes, so each write fails in the middle.
constexpr rlim_t PART_WAY = 4096;

std::set<fs::path> listing(const fs::path& folder)
{
    std::set<fs::path> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        names.insert(entry.path());
    }
    return names;
}

SaveImage fixture_image()
{
    FixtureSave save;
    save.player_name(0, u"First").shirt_name(0, "ONE").player_name(4921, u"Last").club_roster(64, {0, 4921});
    return save.image();
}

// A folder for one fault: the target path, and the bytes of the file that stood there before (none
// when nothing did).
struct Scene
{
    TempDir dir;
    fs::path target;
    std::optional<Bytes> previous;
    std::set<fs::path> before;

    Scene(Fault fault, const char* file_name)
    {
        switch (fault) {
        case Fault::MissingFolder:
            target = dir.file("absent") / file_name;
            break;
        case Fault::TargetIsFolder:
            target = dir.file(file_name);
            fs::create_directory(target);
            break;
        case Fault::FailsPartWay:
            target = dir.file(file_name);
            previous = Bytes(10000, Byte{0x5A});
            test::write_bytes(target, *previous);
            break;
        }
        before = listing(dir.path());
    }

    void expect_untouched() const
    {
        EXPECT_EQ(listing(dir.path()), before) << "a file was left behind or removed";
        if (previous) {
            EXPECT_EQ(test::read_bytes(target), *previous) << "the previous file changed";
        }
    }
};

void expect_message(const std::string& message, const fs::path& target, const FaultCase& fault)
{
    EXPECT_EQ(message.rfind("cannot write '" + target.string() + "': ", 0), 0u) << message;
    EXPECT_TRUE(std::any_of(fault.reasons.begin(), fault.reasons.end(), [&](const std::string& reason) {
        return message.find(reason) != std::string::npos;
    })) << message;
}

// A writer of the core: runs the write into the target and returns its error message, if any.
struct CoreWriter
{
    const char* name;
    const char* file_name;
    std::function<std::optional<FileError>(SaveImage&, const fs::path&)> write;
};

const CoreWriter CORE_WRITERS[] = {
    {"SaveAs", "out.sav", [](SaveImage& image, const fs::path& path) { return store_save_image(path, image); }},
    {"NameListExport",
     "names.ini",
     [](SaveImage& image, const fs::path& path) { return export_name_list(image, path); }},
};

class CoreWriteFaults : public testing::TestWithParam<std::tuple<CoreWriter, FaultCase>>
{
};

TEST_P(CoreWriteFaults, ReportsAndLosesNothing)
{
    const auto& [writer, fault] = GetParam();
    Scene scene(fault.fault, writer.file_name);
    SaveImage image = fixture_image();
    SaveImage expected = image;
    recompute_checksums(expected);

    std::optional<FileError> failure;
    {
        std::optional<FileSizeLimit> limit;
        if (fault.fault == Fault::FailsPartWay) {
            limit.emplace(PART_WAY);
        }
        failure = writer.write(image, scene.target);
    }
    ASSERT_TRUE(failure.has_value());
    expect_message(failure->message("write"), scene.target, fault);
    scene.expect_untouched();
    if (std::string_view(writer.name) == "SaveAs") {
        EXPECT_TRUE(image == expected) << "the image is not plain and unchanged after the failed store";
    } else {
        EXPECT_TRUE(image == fixture_image()) << "the export changed the image";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWriterEveryFault,
                         CoreWriteFaults,
                         testing::Combine(testing::ValuesIn(CORE_WRITERS), testing::ValuesIn(FAULTS)),
                         [](const auto& param_info) {
                             return std::string(std::get<0>(param_info.param).name) + "_"
                                 + std::get<1>(param_info.param).name;
                         });

// A disk that fills up at the edges of the file: the write fails there, the file that stood there stays.
TEST(AtomicWriterOnAFullDisk, KeepsThePreviousFileAtEveryCut)
{
    TempDir dir;
    const fs::path target = dir.file("out.sav");
    const Bytes previous(100, Byte{0x11});
    const Bytes next(SAVE_SIZE, Byte{0x22});
    test::write_bytes(target, previous);
    const auto before = listing(dir.path());
    for (const rlim_t cut : {rlim_t{1}, rlim_t{SAVE_SIZE / 2}, rlim_t{SAVE_SIZE - 1}}) {
        std::optional<FileError> failure;
        {
            const FileSizeLimit limit(cut);
            failure = write_file_atomically(target, next);
        }
        ASSERT_TRUE(failure.has_value()) << cut;
        EXPECT_EQ(failure->message("write"), "cannot write '" + target.string() + "': File too large");
        EXPECT_EQ(test::read_bytes(target), previous) << cut;
        EXPECT_EQ(listing(dir.path()), before) << cut;
    }
    {
        const FileSizeLimit limit(SAVE_SIZE);
        EXPECT_FALSE(write_file_atomically(target, next).has_value()) << "a limit at the end is no cut";
    }
    EXPECT_EQ(test::read_bytes(target), next);
}

// The command line's writes: -o OUT of a verb that changes data, and the INI of export-names.
struct CliWriter
{
    const char* name;
    const char* file_name;
    std::function<std::vector<std::string>(const fs::path& save, const fs::path& target)> args;
};

const CliWriter CLI_WRITERS[] = {
    {"EditOutput",
     "out.sav",
     [](const fs::path& save, const fs::path& target) {
         return std::vector<std::string>{
             "edit", save.string(), "0", "--name", "Renamed", "-o", target.string(), "--no-supplement"};
     }},
    {"ExportNames",
     "names.ini",
     [](const fs::path& save, const fs::path& target) {
         return std::vector<std::string>{"export-names", save.string(), target.string(), "--no-supplement"};
     }},
};

class CliWriteFaults : public testing::TestWithParam<std::tuple<CliWriter, FaultCase>>
{
};

TEST_P(CliWriteFaults, ReportsAndLosesNothing)
{
    const auto& [writer, fault] = GetParam();
    TempDir inputs;
    const fs::path save = inputs.file("in.sav");
    FixtureSave fixture;
    fixture.image() = fixture_image();
    fixture.write(save);
    const Bytes save_bytes = test::read_bytes(save);
    Scene scene(fault.fault, writer.file_name);

    std::ostringstream out;
    std::ostringstream err;
    int code = 0;
    {
        std::optional<FileSizeLimit> limit;
        if (fault.fault == Fault::FailsPartWay) {
            limit.emplace(PART_WAY);
        }
        code = cli::run_zud4(writer.args(save, scene.target), out, err);
    }
    EXPECT_EQ(code, 1);
    EXPECT_EQ(out.str(), "");
    const std::string message = err.str();
    ASSERT_FALSE(message.empty());
    EXPECT_EQ(message.back(), '\n');
    EXPECT_EQ(message.find('\n'), message.size() - 1) << "one line: " << message;
    const std::string_view prefix = "zud4: ";
    ASSERT_TRUE(message.starts_with(prefix)) << message;
    expect_message(message.substr(prefix.size(), message.size() - prefix.size() - 1), scene.target, fault);
    scene.expect_untouched();
    EXPECT_EQ(test::read_bytes(save), save_bytes) << "the input changed";
}

INSTANTIATE_TEST_SUITE_P(EveryWriterEveryFault,
                         CliWriteFaults,
                         testing::Combine(testing::ValuesIn(CLI_WRITERS), testing::ValuesIn(FAULTS)),
                         [](const auto& param_info) {
                             return std::string(std::get<0>(param_info.param).name) + "_"
                                 + std::get<1>(param_info.param).name;
                         });

} // namespace
} // namespace zud4
