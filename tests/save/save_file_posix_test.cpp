// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/file/save_file.hpp"
#include "support/fixture_save.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

namespace zud4 {
namespace {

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
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);

    const auto failure = store_save_image(locked / "x.sav", image);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->reason, "Permission denied");
    EXPECT_TRUE(std::filesystem::is_empty(locked));
}

} // namespace
} // namespace zud4
