// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/name_list.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

namespace zud4 {
namespace {

using test::read_text;
using test::TempDir;

TEST(NameListExport, RefusesAnUnreadableFileAndLeavesItAlone)
{
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not apply to root";
    }
    const TempDir dir;
    const auto path = dir.file("names.ini");
    test::write_text(path, "[Other]\r\nx=1\r\n");
    // An export merges into the file already there, so being unable to read it must stop the
    // export.
    std::filesystem::permissions(path, std::filesystem::perms::none);
    const auto error = export_name_list(SaveImage(), path);
    // Restored before the first ASSERT, which would leave the test early; read_text below also has
    // to open the file again.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->reason.empty());
    EXPECT_EQ(read_text(path), "[Other]\r\nx=1\r\n");
}

} // namespace
} // namespace zud4
