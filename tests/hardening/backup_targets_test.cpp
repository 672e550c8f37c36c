// SPDX-License-Identifier: GPL-3.0-or-later
// The backup a store keeps, through the command line: whatever stands at its name (a link to a file, to a
// folder, to a FIFO, a FIFO, a folder, a device) never receives it; it takes the save's mode, owner and
// group; and --backup and VERSION_CONTROL choose its kind as they do for cp(1).

#include "cli/zud4_cli.hpp"
#include "support/fixture_save.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zud4 {
namespace {

namespace fs = std::filesystem;
using test::FixtureSave;
using test::TempDir;

// The order of the members matters: save and backup are initialised from dir, which therefore has
// to be declared first.
struct Folder
{
    TempDir dir;
    fs::path save = dir.file("in.sav");
    fs::path backup = dir.file("in.sav.bak");
};

// Runs the command line in this process and returns its exit code: 0 for a finished edit, 1 for a
// backup that is refused, 2 for a usage error. The new name differs from the "Before" that callers
// write, so a finished edit always changes their save. The extra options go last, and err is
// overwritten with the error output.
int edit_in_place(const Folder& f, std::vector<std::string> extra, std::string& err)
{
    std::vector<std::string> args{"edit", f.save.string(), "0", "--name", "After", "--in-place", "--no-supplement"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream out;
    std::ostringstream errors;
    const int code = cli::run_zud4(args, out, errors);
    err = errors.str();
    return code;
}

struct StandingCase
{
    const char* name;
    std::function<void(const Folder&)> make; // puts something at in.sav.bak
    bool needs_root;
    std::string reason; // in the refusal; empty: the backup replaces what stood there
};

// The target is not checked, so the link may also point at nothing or at the save itself.
void link_backup_to(const Folder& f, const fs::path& to)
{
    fs::create_symlink(to, f.backup);
}

// The names become test names, so they must be unique and hold only letters, digits and
// underscores. Links of every kind are replaced as names, whatever they lead to; only a FIFO,
// folder or device standing at the name itself is refused.
const StandingCase STANDING[] = {
    {"Nothing", [](const Folder&) {}, false, ""},
    {"AnEarlierBackup", [](const Folder& f) { test::write_text(f.backup, "an earlier backup"); }, false, ""},
    {"LinkToAFile",
     [](const Folder& f) {
         fs::create_directory(f.dir.file("elsewhere"));
         test::write_text(f.dir.file("elsewhere/victim.txt"), "the user's letter");
         link_backup_to(f, f.dir.file("elsewhere/victim.txt"));
     },
     false,
     ""},
    {"LinkToAFolder",
     [](const Folder& f) {
         // A copy that followed this link would put a new file into the folder instead of
         // replacing the link.
         fs::create_directory(f.dir.file("elsewhere"));
         link_backup_to(f, f.dir.file("elsewhere"));
     },
     false,
     ""},
    {"LinkToAFifo",
     [](const Folder& f) {
         // Opening a FIFO for writing waits for a reader, so code that followed the link could
         // hang here rather than fail.
         ASSERT_EQ(::mkfifo(f.dir.file("fifo").c_str(), 0600), 0);
         link_backup_to(f, f.dir.file("fifo"));
     },
     false,
     ""},
    {"LinkToNothing", [](const Folder& f) { link_backup_to(f, f.dir.file("absent.txt")); }, false, ""},
    {"LinkToTheSave", [](const Folder& f) { link_backup_to(f, f.save); }, false, ""},
    {"HardLinkToAFile",
     [](const Folder& f) {
         // Both names share one file. Writing into the existing backup would change victim.txt
         // too; putting a new file at the name leaves it alone.
         test::write_text(f.dir.file("victim.txt"), "the user's letter");
         fs::create_hard_link(f.dir.file("victim.txt"), f.backup);
     },
     false,
     ""},
    {"Fifo", [](const Folder& f) { ASSERT_EQ(::mkfifo(f.backup.c_str(), 0600), 0); }, false, "it is a FIFO"},
    {"Folder", [](const Folder& f) { fs::create_directory(f.backup); }, false, "it is a folder"},
    {"Device",
     [](const Folder& f) { ASSERT_EQ(::mknod(f.backup.c_str(), S_IFCHR | 0600, makedev(1, 3)), 0); },
     true,
     "it is a device"},
};

class BackupTarget : public testing::TestWithParam<StandingCase>
{
};

// Each case ends in one of two ways: a refusal that leaves the folder as it was, or a regular
// backup file with the save's old bytes. In both, the snapshot taken after make and before the
// edit shows whether anything else was touched.
TEST_P(BackupTarget, NeverWrittenThroughOrOntoAnotherKindOfFile)
{
    const StandingCase& c = GetParam();
    if (c.needs_root && ::geteuid() != 0) {
        GTEST_SKIP() << "making a device node needs root";
    }
    Folder f;
    FixtureSave().player_name(0, u"Before").write(f.save);
    const std::string original = test::read_text(f.save);
    c.make(f);
    const auto before = test::folder_snapshot(f.dir.path());

    std::string err;
    const int code = edit_in_place(f, {}, err);

    if (!c.reason.empty()) {
        EXPECT_EQ(code, 1);
        // Finding the text with rfind at position 0 tests for a prefix, so the message may go on
        // after the reason.
        EXPECT_EQ(err.rfind("zud4: cannot write '" + f.backup.string() + "': " + c.reason, 0), 0u) << err;
        // The save is part of the snapshot, so a refused backup must also stop the edit itself,
        // and no temporary file may stay behind.
        EXPECT_EQ(test::folder_snapshot(f.dir.path()), before) << "the save or what stood at the backup's name changed";
        return;
    }
    ASSERT_EQ(code, 0) << err;
    // symlink_status does not follow links. With status, a surviving link to a regular file would
    // pass.
    EXPECT_EQ(fs::symlink_status(f.backup).type(), fs::file_type::regular);
    EXPECT_EQ(test::read_text(f.backup), original);
    EXPECT_NE(test::read_text(f.save), original);
    auto after = test::folder_snapshot(f.dir.path());
    auto unchanged = before;
    // Only these two paths may differ. Erasing a path that a snapshot lacks does nothing, which
    // covers the case where no backup stood there before.
    for (const fs::path& replaced : {f.save, f.backup}) {
        after.erase(replaced);
        unchanged.erase(replaced);
    }
    EXPECT_EQ(after, unchanged) << "a file besides the save and its backup changed, appeared or went";
}

INSTANTIATE_TEST_SUITE_P(AtTheBackupsName, BackupTarget, testing::ValuesIn(STANDING), [](const auto& param_info) {
    return std::string(param_info.param.name);
});

// The mode, owner and group of a file as a test compares them.
struct Attributes
{
    mode_t mode;
    uid_t owner;
    gid_t group;
    bool operator==(const Attributes&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Attributes& a)
{
    // The mode is printed in octal, then the stream returns to decimal for the ids, as in "640
    // 1000:1000".
    return out << std::oct << a.mode << std::dec << ' ' << a.owner << ':' << a.group;
}

// lstat describes a link itself, so a link cannot pass with the attributes of its target. The mask
// drops the file type and keeps the permission and set-id bits: 0100640 becomes 0640.
Attributes attributes_of(const fs::path& path)
{
    struct stat status = {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return {status.st_mode & 07777, status.st_uid, status.st_gid};
}

struct OwnerCase
{
    const char* name;
    mode_t mode;
    const char* user; // nullptr: the test's own user and group
    const char* group;
    std::vector<std::string> backup_options;
    // Must match the kind that backup_options selects, since the attributes are read from this
    // file.
    const char* backup_name;
};

// In the numbered rows the earlier in.sav.bak does not count as a numbered backup, so the first
// number is 1.
const OwnerCase OWNERS[] = {
    {"Private", 0600, nullptr, nullptr, {}, "in.sav.bak"},
    {"GroupReadable", 0640, nullptr, nullptr, {}, "in.sav.bak"},
    {"ReadOnly", 0444, nullptr, nullptr, {"--backup=numbered"}, "in.sav.bak.~1~"},
    {"NobodysSave", 0640, "nobody", "nogroup", {}, "in.sav.bak"},
    {"NobodysSaveNumbered", 0640, "nobody", "nogroup", {"--backup=numbered"}, "in.sav.bak.~1~"},
};

class BackupAttributes : public testing::TestWithParam<OwnerCase>
{
};

TEST_P(BackupAttributes, TheBackupAndTheReplacedSaveKeepTheSaves)
{
    const OwnerCase& c = GetParam();
    Folder f;
    FixtureSave().write(f.save);
    // An earlier backup of another mode, which the new one must not take after.
    test::write_text(f.backup, "an earlier backup");
    ::chmod(f.backup.c_str(), 0666);
    if (c.user != nullptr) {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "giving a file to another user needs root";
        }
        const passwd* user = ::getpwnam(c.user);
        const group* group = ::getgrnam(c.group);
        // Both lookups return null for an unknown name, and not every system has these two
        // entries, so the case is skipped there.
        if (user == nullptr || group == nullptr) {
            GTEST_SKIP() << "no user " << c.user << " or group " << c.group;
        }
        ASSERT_EQ(::chown(f.save.c_str(), user->pw_uid, group->gr_gid), 0);
    }
    // The mode is set after the owner, because chown may clear set-id bits, and the expected
    // attributes are read back once both are in place.
    ASSERT_EQ(::chmod(f.save.c_str(), c.mode), 0);
    const Attributes expected = attributes_of(f.save);

    std::string err;
    ASSERT_EQ(edit_in_place(f, c.backup_options, err), 0) << err;
    EXPECT_EQ(attributes_of(f.dir.file(c.backup_name)), expected);
    // The edited save must also look like the old one, so an edit that puts a new file in its
    // place has to carry over mode, owner and group.
    EXPECT_EQ(attributes_of(f.save), expected);
}

INSTANTIATE_TEST_SUITE_P(Saves, BackupAttributes, testing::ValuesIn(OWNERS), [](const auto& param_info) {
    return std::string(param_info.param.name);
});

// VERSION_CONTROL for one test, and as it was afterwards.
class VersionControl
{
public:
    // A null value unsets the variable, while "" sets it to an empty string; the table has a row
    // for each. The old value is copied because the pointer from getenv may not outlive the setenv
    // below.
    explicit VersionControl(const char* value)
    {
        if (const char* old = std::getenv(NAME)) {
            saved_ = old;
        }
        if (value != nullptr) {
            ::setenv(NAME, value, 1);
        } else {
            ::unsetenv(NAME);
        }
    }
    // Runs on early returns from a failed ASSERT too, so a setting does not leak into later tests
    // of the same process.
    ~VersionControl()
    {
        if (saved_) {
            ::setenv(NAME, saved_->c_str(), 1);
        } else {
            ::unsetenv(NAME);
        }
    }
    // A copy would restore the variable a second time, at the end of its own scope.
    VersionControl(const VersionControl&) = delete;
    VersionControl& operator=(const VersionControl&) = delete;

private:
    static constexpr const char* NAME = "VERSION_CONTROL";
    // Empty when the variable was unset before, which differs from a variable that held an empty
    // string.
    std::optional<std::string> saved_;
};

struct ControlCase
{
    const char* name;
    std::vector<std::string> options; // after the in-place edit's words
    const char* version_control; // nullptr: unset
    std::vector<std::string> present; // backups there before, holding "old"
    std::set<std::string> backups; // the files beside in.sav after; each new one holds the original
    std::string refusal; // a usage error's words; empty: the edit goes through
};

// A new number is one above the highest present: with only ~4~ there, the next is ~5~, not ~1~.
// "existing" numbers only if a numbered backup is there already, while "never" makes a simple one
// even then. "nu" can only mean numbered, but "n" fits several words and is refused.
const ControlCase CONTROL_CASES[] = {
    {"InPlaceKeepsASimpleBackup", {}, nullptr, {}, {"in.sav.bak"}, ""},
    {"VersionControlNeedsTheOption", {}, "numbered", {}, {"in.sav.bak"}, ""},
    {"OptionAloneIsExisting", {"--backup"}, nullptr, {}, {"in.sav.bak"}, ""},
    {"OptionAloneWithEmptyVariable", {"--backup"}, "", {}, {"in.sav.bak"}, ""},
    {"OptionAloneIsExistingNumbered",
     {"--backup"},
     nullptr,
     {"in.sav.bak.~4~"},
     {"in.sav.bak.~4~", "in.sav.bak.~5~"},
     ""},
    {"OptionTakesTheVariable", {"--backup"}, "numbered", {}, {"in.sav.bak.~1~"}, ""},
    {"VariableAliasT", {"--backup"}, "t", {"in.sav.bak"}, {"in.sav.bak", "in.sav.bak.~1~"}, ""},
    {"VariableAliasOff", {"--backup"}, "off", {}, {}, ""},
    {"VariableAliasNil", {"--backup"}, "nil", {"in.sav.bak.~1~"}, {"in.sav.bak.~1~", "in.sav.bak.~2~"}, ""},
    {"ControlBeatsVariable", {"--backup=simple"}, "numbered", {}, {"in.sav.bak"}, ""},
    {"ControlNone", {"--backup=none"}, nullptr, {}, {}, ""},
    {"ControlNever", {"--backup=never"}, nullptr, {"in.sav.bak.~1~"}, {"in.sav.bak.~1~", "in.sav.bak"}, ""},
    {"ControlNumbered", {"--backup=numbered"}, nullptr, {"in.sav.bak.~1~"}, {"in.sav.bak.~1~", "in.sav.bak.~2~"}, ""},
    {"ControlExistingWithout", {"--backup=existing"}, nullptr, {}, {"in.sav.bak"}, ""},
    {"ControlAbbreviated", {"--backup=nu"}, nullptr, {}, {"in.sav.bak.~1~"}, ""},
    {"ControlUnknown", {"--backup=always"}, nullptr, {}, {}, "invalid CONTROL 'always'"},
    {"ControlAmbiguous", {"--backup=n"}, nullptr, {}, {}, "invalid CONTROL 'n'"},
    {"VariableUnknown", {"--backup"}, "sometimes", {}, {}, "invalid VERSION_CONTROL 'sometimes'"},
};

class BackupControlOption : public testing::TestWithParam<ControlCase>
{
};

TEST_P(BackupControlOption, ChoosesTheKindAsCpDoes)
{
    const ControlCase& c = GetParam();
    // Has to be a named object that lives until the end of the test; a temporary would restore the
    // variable before the edit runs.
    const VersionControl variable(c.version_control);
    Folder f;
    FixtureSave().player_name(0, u"Before").write(f.save);
    const std::string original = test::read_text(f.save);
    for (const std::string& name : c.present) {
        test::write_text(f.dir.file(name), "old");
    }

    std::string err;
    const int code = edit_in_place(f, c.options, err);
    if (!c.refusal.empty()) {
        EXPECT_EQ(code, 2);
        EXPECT_NE(err.find(c.refusal), std::string::npos) << err;
        EXPECT_EQ(test::read_text(f.save), original);
    } else {
        ASSERT_EQ(code, 0) << err;
        EXPECT_NE(test::read_text(f.save), original);
    }
    std::set<std::string> backups;
    // Going through the whole folder also catches files that no row expects. Files from present
    // must still hold "old", so a row in which a simple backup replaces an earlier in.sav.bak
    // would not fit this check.
    for (const auto& entry : fs::directory_iterator(f.dir.path())) {
        const std::string name = entry.path().filename().string();
        if (entry.path() == f.save) {
            continue;
        }
        backups.insert(name);
        const bool was_there = std::find(c.present.begin(), c.present.end(), name) != c.present.end();
        EXPECT_EQ(test::read_text(entry.path()), was_there ? "old" : original) << name;
    }
    // After a usage error only the earlier backups may be there, so the options have to be
    // rejected before a backup is made.
    EXPECT_EQ(backups, c.refusal.empty() ? c.backups : std::set<std::string>(c.present.begin(), c.present.end()));
}

INSTANTIATE_TEST_SUITE_P(Controls, BackupControlOption, testing::ValuesIn(CONTROL_CASES), [](const auto& param_info) {
    return std::string(param_info.param.name);
});

// -o keeps nothing of the file it replaces unless asked to, and standard output replaces no file.
TEST(BackupOfAnOutput, OnlyWhenAskedAndNeverOfStandardOutput)
{
    Folder f;
    FixtureSave().write(f.save);
    const fs::path out = f.dir.file("out.sav");
    // Unlike the in-place helper, it leaves the destination to the caller, so the same save can be
    // written to a file or to standard output.
    const auto edit = [&](std::vector<std::string> extra, std::string& err) {
        std::vector<std::string> args{"edit", f.save.string(), "0", "height=185", "--no-supplement"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::ostringstream text;
        std::ostringstream errors;
        const int code = cli::run_zud4(args, text, errors);
        err = errors.str();
        return code;
    };
    // The output must exist beforehand, or the lack of a backup after the first edit would prove
    // nothing.
    test::write_text(out, "the first out");
    std::string err;
    ASSERT_EQ(edit({"-o", out.string()}, err), 0) << err;
    EXPECT_FALSE(fs::exists(f.dir.file("out.sav.bak")));
    const std::string first = test::read_text(out);
    ASSERT_EQ(edit({"-o", out.string(), "--backup=numbered"}, err), 0) << err;
    EXPECT_EQ(test::read_text(f.dir.file("out.sav.bak.~1~")), first);
    EXPECT_EQ(edit({"-o", "-", "--backup"}, err), 2);
    EXPECT_NE(err.find("standard output replaces no file"), std::string::npos) << err;
}

} // namespace
} // namespace zud4
