// SPDX-License-Identifier: GPL-3.0-or-later
// Where a write may land: every kind of output target through the command line's writers, each either
// refused with the target and every input as they were, or written as the command line promises (a
// symbolic link is written through and stays a link). And what a killed write leaves behind: removed
// by the next write to the same target.

#include "cli/zud4_cli.hpp"
#include "support/fixture_save.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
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

// Runs the command line in-process through cli::run_zud4 inside a fresh temporary folder and
// judges it by its exit code, its error text and the folder's contents before and after. The
// parameterised test crosses the writers with the targets: it writes the save, makes the target,
// takes a snapshot, runs the command, then checks for a refusal or a write depending on whether
// the case names a reason. The remaining tests cover an export over a binary file, editing in
// place with its backup, and the clean-up of stale temporary files.
struct Folder
{
    TempDir dir;
    // Members are initialised in declaration order, so dir has to stay above this line. This is
    // only a path; each test writes the save itself.
    fs::path save = dir.file("in.sav");
};

// How the target is made, and what stands there before the command runs.
struct TargetCase
{
    const char* name;
    // Runs after the save exists, which the links need, and before the snapshot, so whatever it
    // creates counts as the state to preserve.
    std::function<fs::path(const Folder&)> make; // returns the target as the command is given it
    bool needs_root;
    std::string reason; // in the message of a refusal; empty: the write goes through
};

// The text holds no NUL byte, because export-names refuses to replace a file that does. A name
// with a folder in it needs that folder to exist already.
fs::path regular_file(const Folder& f, const std::string& name)
{
    test::write_text(f.dir.file(name), "[other]\r\nkept=1\r\n");
    return f.dir.file(name);
}

// Six cases are refusals and three are writes. The two long names test the temporary file: a dot,
// the target's name, ".zud4-tmp-" and six characters add 17 bytes, so 250 would become 267, beyond
// the usual limit of 255 bytes for a file name.
const TargetCase TARGETS[] = {
    {"TheInput", [](const Folder& f) { return f.save; }, false, "same file as the input"},
    {"TheInputSpelledWithDot",
     [](const Folder& f) { return f.dir.path() / "." / "in.sav"; },
     false,
     "same file as the input"},
    {"HardLinkToTheInput",
     [](const Folder& f) {
         // A hard link is a second name for the same file, so resolving paths cannot reveal it;
         // the command has to compare the identity of the files.
         fs::create_hard_link(f.save, f.dir.file("link.sav"));
         return f.dir.file("link.sav");
     },
     false,
     "same file as the input"},
    {"SymlinkToTheInput",
     [](const Folder& f) {
         fs::create_symlink(f.save, f.dir.file("link.sav"));
         return f.dir.file("link.sav");
     },
     false,
     "same file as the input"},
    {"DeviceNode",
     [](const Folder& f) {
         const fs::path node = f.dir.file("null");
         // EXPECT rather than ASSERT, because an ASSERT macro returns without a value and this
         // lambda must return a path.
         EXPECT_EQ(::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
         return node;
     },
     true,
     "it is a device"},
    {"Fifo",
     [](const Folder& f) {
         const fs::path fifo = f.dir.file("fifo");
         // Any user may make a FIFO, so no root is needed. Opening one for plain writing blocks
         // until a reader comes, so the refusal has to precede such an open or the test would
         // hang.
         EXPECT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
         return fifo;
     },
     false,
     "it is a FIFO"},
    {"SymlinkToARegularFile",
     [](const Folder& f) {
         fs::create_directory(f.dir.file("elsewhere"));
         (void)regular_file(f, "elsewhere/real.file");
         // The real file lies in another folder than the link, so a write that replaced the name
         // it was given would turn the link into a file and leave real.file stale.
         fs::create_symlink(f.dir.file("elsewhere/real.file"), f.dir.file("link"));
         return f.dir.file("link");
     },
     false,
     ""},
    {"ExistingFileOf250Bytes", [](const Folder& f) { return regular_file(f, std::string(250, 'n')); }, false, ""},
    {"ExistingFileOf255Bytes", [](const Folder& f) { return regular_file(f, std::string(255, 'n')); }, false, ""},
};

// A writer of the command line: the words that write `target`.
struct Writer
{
    const char* name;
    std::function<std::vector<std::string>(const Folder&, const fs::path&)> args;
};

// The two writers take the target differently, one behind -o and one as a plain argument. The edit
// changes the name from "Before" to "Renamed".
const Writer WRITERS[] = {
    {"EditOutput",
     [](const Folder& f, const fs::path& target) {
         return std::vector<std::string>{
             "edit", f.save.string(), "0", "--name", "Renamed", "-o", target.string(), "--no-supplement"};
     }},
    {"ExportNames",
     [](const Folder& f, const fs::path& target) {
         return std::vector<std::string>{"export-names", f.save.string(), target.string(), "--no-supplement"};
     }},
};

// The order in the tuple must match the order in testing::Combine and the std::get indexes that
// build the test names.
class WriteTargets : public testing::TestWithParam<std::tuple<Writer, TargetCase>>
{
};

TEST_P(WriteTargets, RefusedOrWrittenThrough)
{
    const auto& [writer, target_case] = GetParam();
    // Leaves before anything is created, so an ordinary user sees a skipped case instead of a
    // failing mknod.
    if (target_case.needs_root && ::geteuid() != 0) {
        GTEST_SKIP() << "making a device node needs root";
    }
    Folder f;
    FixtureSave().player_name(0, u"Before").write(f.save);
    const fs::path target = target_case.make(f);
    // Taken after the target is made; a snapshot before that would report the target itself as a
    // change.
    const auto before = test::folder_snapshot(f.dir.path());
    const bool was_link = fs::is_symlink(target);

    std::ostringstream out;
    std::ostringstream err;
    const int code = cli::run_zud4(writer.args(f, target), out, err);

    if (!target_case.reason.empty()) {
        EXPECT_EQ(code, 1);
        // rfind with position 0 tests for a prefix. The message must quote the target as it was
        // given, not the path a link resolves to.
        EXPECT_EQ(err.str().rfind("zud4: cannot write '" + target.string() + "': ", 0), 0u) << err.str();
        EXPECT_NE(err.str().find(target_case.reason), std::string::npos) << err.str();
        // Equal snapshots also show that a refused command leaves no temporary file behind.
        EXPECT_EQ(test::folder_snapshot(f.dir.path()), before) << "the target or an input changed";
        return;
    }
    ASSERT_EQ(code, 0) << err.str();
    EXPECT_EQ(fs::is_symlink(target), was_link) << "a symbolic link must stay a link";
    auto after = test::folder_snapshot(f.dir.path());
    // Follows the link to the file that should have changed, here elsewhere/real.file for the link
    // case; at() throws if a snapshot has no such path.
    const fs::path written = fs::canonical(target);
    EXPECT_NE(after.at(written), before.at(written)) << "the target's file was not written";
    // With the one file that may differ taken out of both snapshots, the rest must match exactly,
    // so an extra or missing file fails too.
    after.erase(written);
    auto unchanged = before;
    unchanged.erase(written);
    EXPECT_EQ(after, unchanged) << "something besides the target's file changed or was left behind";
}

INSTANTIATE_TEST_SUITE_P(EveryWriterEveryTarget,
                         WriteTargets,
                         testing::Combine(testing::ValuesIn(WRITERS), testing::ValuesIn(TARGETS)),
                         [](const auto& param_info) {
                             return std::string(std::get<0>(param_info.param).name) + "_"
                                 + std::get<1>(param_info.param).name;
                         });

TEST(ExportNamesTarget, RefusesAFileThatIsNotATextIni)
{
    Folder f;
    FixtureSave().write(f.save);
    // A separate save, so the refusal comes from its content and not from being the same file as
    // the input.
    const fs::path other = f.dir.file("other.sav");
    FixtureSave().player_name(0, u"Other").write(other);
    const auto before = test::folder_snapshot(f.dir.path());

    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(cli::run_zud4({"export-names", f.save.string(), other.string(), "--no-supplement"}, out, err), 1);
    EXPECT_EQ(err.str(), "zud4: cannot write '" + other.string() + "': it holds NUL bytes, so it is not a text file\n");
    EXPECT_EQ(test::folder_snapshot(f.dir.path()), before);
}

TEST(InPlace, ReplacesTheSaveAndKeepsTheOriginalAsBak)
{
    Folder f;
    FixtureSave().player_name(0, u"Before").write(f.save);
    const Bytes original = test::read_bytes(f.save);

    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(
        cli::run_zud4({"edit", f.save.string(), "0", "--name", "After", "--in-place", "--no-supplement"}, out, err), 0)
        << err.str();
    // The suffix is added to the whole name, giving in.sav.bak, and the backup must match the old
    // save byte for byte.
    EXPECT_EQ(test::read_bytes(f.dir.file("in.sav.bak")), original);
    EXPECT_NE(test::read_bytes(f.save), original);
    std::ostringstream shown;
    // A second command reads the name back from disk, since differing bytes alone would not prove
    // that the edit arrived.
    ASSERT_EQ(cli::run_zud4({"show", f.save.string(), "0", "--no-supplement"}, shown, err), 0) << err.str();
    EXPECT_NE(shown.str().find("After"), std::string::npos) << shown.str();
}

TEST(InPlace, ExcludesAnOutputAndADryRun)
{
    Folder f;
    FixtureSave().write(f.save);
    for (const char* other : {"-o", "--dry-run"}) {
        std::vector<std::string> args{"edit", f.save.string(), "0", "--name", "X", "--in-place", other};
        // Only -o takes a value; without one the command could fail for that reason and not for
        // the conflict.
        if (std::string_view(other) == "-o") {
            args.push_back(f.dir.file("out.sav").string());
        }
        std::ostringstream out;
        std::ostringstream err;
        // Conflicting options give exit code 2, unlike the 1 of a refused write.
        EXPECT_EQ(cli::run_zud4(args, out, err), 2) << other;
        EXPECT_FALSE(fs::exists(f.dir.file("in.sav.bak"))) << other;
    }
}

// What a write killed between writing its temporary file and renaming it leaves: a complete file of the
// recognisable name, older than the target the next write makes. That write removes it, and nothing
// that merely looks alike.
TEST(KilledWrite, ItsTemporaryFileIsRemovedByTheNextWrite)
{
    Folder f;
    FixtureSave().write(f.save);
    const fs::path out = f.dir.file("out.sav");
    // The recognised form is a dot, the target's name, ".zud4-tmp-" and exactly six characters.
    // The next two paths each break one part: another target's name, and a seven-character ending.
    const fs::path stale = f.dir.file(".out.sav.zud4-tmp-Ab12Cd");
    const fs::path other_target = f.dir.file(".other.sav.zud4-tmp-Ab12Cd");
    const fs::path not_ours = f.dir.file(".out.sav.zud4-tmp-toolong");
    for (const fs::path& path : {stale, other_target, not_ours}) {
        test::write_bytes(path, test::read_bytes(f.save));
        // All three files get the same content and the same age, so only the name can decide which
        // one is removed.
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }

    std::ostringstream text;
    std::ostringstream err;
    ASSERT_EQ(cli::run_zud4(
                  {"edit", f.save.string(), "0", "--name", "New", "-o", out.string(), "--no-supplement"}, text, err),
              0)
        << err.str();
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(other_target)) << "another target's temporary file was removed";
    EXPECT_TRUE(fs::exists(not_ours)) << "a file that only looks alike was removed";
}

} // namespace
} // namespace zud4
