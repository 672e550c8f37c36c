// SPDX-License-Identifier: GPL-3.0-or-later
// Backups as GNU tools keep them: the names of the kinds, the name of the next numbered backup, and what
// a run of stores with backups leaves beside the save.

#include "save/file/backup.hpp"
#include "save/save_codec.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace zud4 {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// A text and the kind it must be read as; nullopt marks a text that must be refused.
struct ControlCase
{
    const char* text;
    std::optional<BackupControl> control;
};

// A shortened text counts only when every name it begins belongs to one kind. "no" begins just
// "none", while "n" begins "none", "never", "numbered" and "nil", four different kinds, so it
// names nothing. Case and blanks count too.
const ControlCase CONTROLS[] = {
    {"none", BackupControl::None},
    {"off", BackupControl::None},
    {"simple", BackupControl::Simple},
    {"never", BackupControl::Simple},
    {"numbered", BackupControl::Numbered},
    {"t", BackupControl::Numbered},
    {"existing", BackupControl::Existing},
    {"nil", BackupControl::Existing},
    // The start of one name, or of names of one kind only.
    {"nu", BackupControl::Numbered},
    {"no", BackupControl::None},
    {"ne", BackupControl::Simple},
    {"ni", BackupControl::Existing},
    {"s", BackupControl::Simple},
    {"ex", BackupControl::Existing},
    {"of", BackupControl::None},
    // Starts of names of different kinds, and texts that name none.
    {"n", std::nullopt},
    {"", std::nullopt},
    {"numberedx", std::nullopt},
    {"Simple", std::nullopt},
    {" simple", std::nullopt},
    {"always", std::nullopt},
};

TEST(BackupControlNames, ReadAsCpReadsThem)
{
    for (const auto& [text, control] : CONTROLS) {
        EXPECT_EQ(parse_backup_control(text), control) << '"' << text << '"';
    }
    // The name given out for each kind must read back as that kind, whichever of its two spellings
    // is used.
    for (const auto control :
         {BackupControl::None, BackupControl::Simple, BackupControl::Numbered, BackupControl::Existing}) {
        EXPECT_EQ(parse_backup_control(backup_control_name(control)), control) << backup_control_name(control);
    }
}

// The files in a folder and the name the next backup of s.sav must get there under two of the
// kinds.
struct NameCase
{
    const char* name;
    std::vector<std::string> present; // files beside s.sav
    std::string numbered; // the next backup's name under numbered
    // Left empty where it is the same as the numbered name; the test then falls back to
    // `numbered`.
    std::string existing; // and under existing
};

// The highest number decides, not the count of files or the first gap: 2 and 7 give 8. Numbers
// compare by value, so 10 beats 9 although "9" sorts later as text. Twenty nines do not fit in 64
// bits and must still be counted up. In the last row a zero, a leading zero, stray characters, a
// missing tilde or another base name disqualify each file, so numbering starts at 1 and `existing`
// falls back to the simple name.
const NameCase NAMES[] = {
    {"NoBackups", {}, "s.sav.bak.~1~", "s.sav.bak"},
    {"OnlySimple", {"s.sav.bak"}, "s.sav.bak.~1~", "s.sav.bak"},
    {"OneAndTwo", {"s.sav.bak.~1~", "s.sav.bak.~2~"}, "s.sav.bak.~3~", "s.sav.bak.~3~"},
    {"AGap", {"s.sav.bak.~2~", "s.sav.bak.~7~"}, "s.sav.bak.~8~", "s.sav.bak.~8~"},
    {"NineToTen", {"s.sav.bak.~9~"}, "s.sav.bak.~10~", "s.sav.bak.~10~"},
    {"TenAboveNine", {"s.sav.bak.~10~", "s.sav.bak.~9~"}, "s.sav.bak.~11~", "s.sav.bak.~11~"},
    {"PastAnyInteger", {"s.sav.bak.~99999999999999999999~"}, "s.sav.bak.~100000000000000000000~", ""},
    {"NotNumbers",
     {"s.sav.bak.~0~",
      "s.sav.bak.~01~",
      "s.sav.bak.~1a~",
      "s.sav.bak.~~",
      "s.sav.bak.~3",
      "s.sav.~4~",
      "x.sav.bak.~5~",
      "s.sav.bak.~6~x"},
     "s.sav.bak.~1~",
     "s.sav.bak"},
};

class NextBackupName : public testing::TestWithParam<NameCase>
{
};

TEST_P(NextBackupName, FollowsTheHighestNumber)
{
    const NameCase& c = GetParam();
    // s.sav itself is never created here, so the answers rest on the path and on the backups
    // beside it.
    TempDir dir;
    for (const std::string& name : c.present) {
        test::write_text(dir.file(name), "kept");
    }
    const fs::path save = dir.file("s.sav");
    EXPECT_EQ(next_backup_name(save, BackupControl::None), std::nullopt);
    // The simple name stays the same even where a file already has it: that backup is to be
    // replaced, not numbered.
    EXPECT_EQ(next_backup_name(save, BackupControl::Simple), dir.file("s.sav.bak"));
    EXPECT_EQ(next_backup_name(save, BackupControl::Numbered), dir.file(c.numbered));
    EXPECT_EQ(next_backup_name(save, BackupControl::Existing), dir.file(c.existing.empty() ? c.numbered : c.existing));
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Folders, NextBackupName, testing::ValuesIn(NAMES), [](const auto& param_info) {
    return std::string(param_info.param.name);
});

// A plain test beside the parameterized ones of the same name: those are registered with the
// prefix "Folders/", so the two suites stay apart.
TEST(NextBackupName, OfAFileInTheWorkingFolder)
{
    // Paths compare by their text, so a result such as "./s.sav.bak" or an absolute path would
    // fail.
    EXPECT_EQ(next_backup_name("s.sav", BackupControl::Simple), fs::path("s.sav.bak"));
}

// A save whose stored bytes tell which version it is.
SaveImage version(Byte mark)
{
    // One marked byte is enough to make the encoded files of two versions differ, which is how the
    // tests tell them apart.
    SaveImage image;
    image.set_byte(0x100, mark);
    return image;
}

// A row is a session: files already there, stores made in order, and the complete folder
// afterwards.
struct RunCase
{
    const char* name;
    std::vector<std::string> present; // files beside s.sav before the stores, holding "old"
    std::vector<BackupControl> stores; // one store of the next version per control
    // Version 0 is the save written before the first store, and store number i, counted from 0,
    // writes version i + 1.
    std::map<std::string, int> expected; // every file after: the version it holds, -1 for "old"
};

constexpr auto NONE = BackupControl::None;
constexpr auto SIMPLE = BackupControl::Simple;
constexpr auto NUMBERED = BackupControl::Numbered;
constexpr auto EXISTING = BackupControl::Existing;

// In "Numbered" the first store keeps version 0 as ~1~ and the second keeps version 1 as ~2~. In
// "Simple" the second store replaces s.sav.bak, so version 0 is gone and version 1 is left there.
const RunCase RUNS[] = {
    {"None", {}, {NONE, NONE}, {{"s.sav", 2}}},
    {"Simple", {}, {SIMPLE, SIMPLE}, {{"s.sav", 2}, {"s.sav.bak", 1}}},
    {"Numbered", {}, {NUMBERED, NUMBERED}, {{"s.sav", 2}, {"s.sav.bak.~1~", 0}, {"s.sav.bak.~2~", 1}}},
    {"NumberedBesideSimple", {"s.sav.bak"}, {NUMBERED}, {{"s.sav", 1}, {"s.sav.bak", -1}, {"s.sav.bak.~1~", 0}}},
    {"ExistingWithoutNumbered", {}, {EXISTING, EXISTING}, {{"s.sav", 2}, {"s.sav.bak", 1}}},
    {"ExistingWithNumbered",
     {"s.sav.bak.~1~"},
     {EXISTING, EXISTING},
     {{"s.sav", 2}, {"s.sav.bak.~1~", -1}, {"s.sav.bak.~2~", 0}, {"s.sav.bak.~3~", 1}}},
    // The first store of a session keeps the file as opened; later ones leave that backup alone.
    {"OnlyTheFirstStore", {}, {SIMPLE, NONE, NONE}, {{"s.sav", 3}, {"s.sav.bak", 0}}},
};

class StoreWithBackup : public testing::TestWithParam<RunCase>
{
};

TEST_P(StoreWithBackup, KeepsWhatTheControlsSay)
{
    const RunCase& c = GetParam();
    TempDir dir;
    const fs::path save = dir.file("s.sav");
    for (const std::string& name : c.present) {
        test::write_text(dir.file(name), "old");
    }
    // The bytes of every version by number, to recognise files by content later; -1 is the text of
    // the files that were there before.
    std::map<int, Bytes> stored{{-1, Bytes{'o', 'l', 'd'}}};
    SaveImage first = version(0);
    stored[0] = encode_save(first);
    test::write_bytes(save, stored[0]);
    for (std::size_t i = 0; i < c.stores.size(); ++i) {
        const int next = static_cast<int>(i) + 1;
        SaveImage image = version(static_cast<Byte>(next));
        // Encoded separately from the store, so the comparison below requires the store to write
        // exactly the bytes that encode_save gives for this image.
        stored[next] = encode_save(image);
        const auto failure = store_save_with_backup(save, image, c.stores[i]);
        ASSERT_FALSE(failure.has_value()) << failure->error.message("write");
    }
    std::map<std::string, int> found;
    // The whole folder is listed, so a leftover temporary file or an unexpected backup shows up as
    // an extra entry.
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const Bytes bytes = test::read_bytes(entry.path());
        // Stays -2 for a file that matches no version, a value no row expects, so damaged content
        // fails the comparison under the file's own name.
        int which = -2;
        for (const auto& [number, content] : stored) {
            which = content == bytes ? number : which;
        }
        found[entry.path().filename().string()] = which;
    }
    EXPECT_EQ(found, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Runs, StoreWithBackup, testing::ValuesIn(RUNS), [](const auto& param_info) {
    return std::string(param_info.param.name);
});

// Which step failed is said, so that the front end can choose its words; nothing is replaced.
TEST(StoreWithBackup, AFailedBackupStopsBeforeTheStore)
{
    TempDir dir;
    const fs::path save = dir.file("s.sav");
    SaveImage original = version(0);
    const Bytes before = encode_save(original);
    test::write_bytes(save, before);
    // A folder under the backup's name cannot be replaced by a file, which makes the backup step
    // fail while the save itself could still be written.
    fs::create_directory(dir.file("s.sav.bak"));
    SaveImage image = version(1);

    const auto failure = store_save_with_backup(save, image, SIMPLE);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->step, StoreStep::WriteBackup);
    // The message must name the backup's path, not the save's, since that is the write that
    // failed.
    EXPECT_EQ(failure->error.message("write"), "cannot write '" + dir.file("s.sav.bak").string() + "': it is a folder");
    EXPECT_EQ(test::read_bytes(save), before);
}

TEST(StoreWithBackup, ATargetTheStoreRefusesGetsNoBackup)
{
    TempDir dir;
    const fs::path save = dir.file("s.sav");
    SaveImage original = version(0);
    test::write_bytes(save, encode_save(original));
    SaveImage image = version(1);

    // The save is also listed as an input, which the store refuses to overwrite. The refusal has
    // to come before the backup is made, or a failed store would leave a new s.sav.bak behind.
    const auto failure = store_save_with_backup(save, image, SIMPLE, {save});
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->step, StoreStep::Store);
    EXPECT_NE(failure->error.reason.find("same file as the input"), std::string::npos) << failure->error.reason;
    EXPECT_FALSE(fs::exists(dir.file("s.sav.bak")));
}

TEST(StoreWithBackup, NothingToKeepWhereNoFileStands)
{
    TempDir dir;
    SaveImage image = version(1);
    ASSERT_FALSE(store_save_with_backup(dir.file("new.sav"), image, NUMBERED).has_value());
    // A default-constructed iterator is the end of any listing, so this counts the entries: just
    // new.sav, with no backup of a file that did not exist.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);

    // A folder as the target is no file to back up either: the failure must come from the store
    // step, not from the backup step.
    const auto folder = store_save_with_backup(dir.path(), image, NUMBERED);
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(folder->step, StoreStep::Store);
}

} // namespace
} // namespace zud4
