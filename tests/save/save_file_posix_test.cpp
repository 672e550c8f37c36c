// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/file/save_file.hpp"
#include "save/save_codec.hpp"
#include "support/file_size_limit.hpp"
#include "support/fixture_save.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

namespace zud4 {
namespace {

// Provokes operating system failures while a save is being stored and checks that the target
// folder is left as it was. One test takes write permission away from a folder, the other caps the
// file size for the process.
TEST(SaveFilePermissions, AStoreIntoAFolderWithoutWritePermissionFailsAndLeavesItEmpty)
{
    if (geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders anyway";
    }
    test::TempDir dir;
    const auto in = dir.file("in.sav");
    test::FixtureSave().write(in);
    SaveImage image;
    ASSERT_FALSE(load_save_image(in, image).has_value());
    const auto locked = dir.file("locked");
    std::filesystem::create_directory(locked);
    // Read and execute permission stay set so that the emptiness check below can still list the
    // folder.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);

    const auto failure = store_save_image(locked / "x.sav", image);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->reason, "Permission denied");
    EXPECT_TRUE(std::filesystem::is_empty(locked));
}

// A disk that fills up part-way, through the file size limit.
TEST(SaveFileFullDisk, AWriteCutShortKeepsThePreviousFileAndLeavesNoTemporaryFile)
{
    test::TempDir dir;
    const auto previous = dir.file("previous.sav");
    test::write_text(previous, "the user's older save");
    SaveImage image;
    std::optional<FileError> partial;
    {
        // The encoded save is far longer than 1000 bytes, so the write breaks off part-way. The
        // limit covers the whole process, so the inner scope lifts it before the checks run.
        const test::FileSizeLimit limit(1000);
        partial = write_file_atomically(previous, encode_save(image));
    }
    ASSERT_TRUE(partial.has_value());
    EXPECT_EQ(partial->reason, "File too large");
    EXPECT_EQ(test::read_text(previous), "the user's older save");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

} // namespace
} // namespace zud4
