// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/checksums.hpp"
#include "save/file/save_file.hpp"
#include "save/save_cipher.hpp"
#include "support/fixture_save.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

namespace zud4 {
namespace {

// Runs saves through real files in a temporary folder and compares bytes and images after each
// load or store. Both calls return an empty optional on success, hence the ASSERT_FALSE around the
// expected successes. A load rejects a wrong B3 sum but accepts wrong B1, B2 and B4 sums, which
// the next store puts right. Failures must leave the caller's image usable, so the failure tests
// edit the image first and look for the edit afterwards.
class SaveFileTest : public ::testing::Test
{
protected:
    test::TempDir dir;

    std::filesystem::path stored_fixture(std::string_view name, Byte fill)
    {
        test::FixtureSave save;
        save.attribute_bytes(42, fill).player_name(42, u"Zed");
        const auto path = dir.file(name);
        save.write(path);
        return path;
    }
};

TEST_F(SaveFileTest, LoadThenStoreIsByteForByte)
{
    // The fixture writes its file without store_save_image, so the comparison below does not
    // merely check the store against itself.
    const auto in = stored_fixture("in.sav", 0x42);
    SaveImage image;
    ASSERT_FALSE(load_save_image(in, image).has_value());
    const auto out = dir.file("out.sav");
    ASSERT_FALSE(store_save_image(out, image).has_value());
    EXPECT_EQ(test::read_bytes(out), test::read_bytes(in));
}

TEST_F(SaveFileTest, StoreRepairsTheUncheckedBlocksAndKeepsTheBytesAfterEachChecksum)
{
    test::FixtureSave save;
    save.attribute_bytes(-100, 0x0F).stadium_name(3, "X");
    Bytes stored = save.stored();
    // Wrong B1, B2, B4 sums and marked padding bytes, enciphered the way the file holds them.
    SaveImage plain = *decode_save(stored);
    for (ChecksumBlock b : {ChecksumBlock::B1, ChecksumBlock::B2, ChecksumBlock::B4}) {
        // Adding one changes the low eight bits whatever they were; 0xFF wraps to 0x00 in the
        // cast. B3 is left alone because a wrong sum there would make the load fail.
        plain.set_byte(block_range(b).checksum_offset(), static_cast<Byte>(stored_checksum(plain, b) + 1));
    }
    for (const BlockRange& range : CHECKSUM_BLOCKS) {
        plain.set_byte(range.checksum_offset() + 2, 0xEE);
    }
    Bytes damaged(plain.bytes().begin(), plain.bytes().end());
    // Enciphering the raw bytes directly keeps the wrong sums in the file, where a normal store
    // would recompute them first.
    apply_save_cipher(std::span<Byte, SAVE_SIZE>(damaged.data(), SAVE_SIZE));
    const auto in = dir.file("damaged.sav");
    test::write_bytes(in, damaged);

    SaveImage image;
    ASSERT_FALSE(load_save_image(in, image).has_value());
    const auto out = dir.file("fixed.sav");
    ASSERT_FALSE(store_save_image(out, image).has_value());
    SaveImage reread;
    ASSERT_FALSE(load_save_image(out, reread).has_value());
    for (const BlockRange& range : CHECKSUM_BLOCKS) {
        EXPECT_EQ(stored_checksum(reread, range.block), block_checksum(reread, range.block)) << range.name;
        EXPECT_EQ(reread.byte(range.checksum_offset() + 2), 0xEE) << range.name;
    }
}

TEST_F(SaveFileTest, RejectionsLeaveThePreviousImage)
{
    const auto good = stored_fixture("good.sav", 0x42);
    SaveImage image;
    ASSERT_FALSE(load_save_image(good, image).has_value());
    image.set_byte(*record_offset(42) + 50, 0x99); // an edit that must survive
    // Copied after the edit and without recomputing the sums, so the comparisons also show that a
    // rejected load does not refresh the checksum bytes.
    const SaveImage before = image;

    Bytes bad_b3 = test::read_bytes(good);
    // One flipped bit inside the block, with the file length unchanged, so only the checksum can
    // give it away.
    bad_b3[block_range(ChecksumBlock::B3).first + 100] ^= 0x01;
    test::write_bytes(dir.file("b3.sav"), bad_b3);
    Bytes shorter = test::read_bytes(good);
    // One byte under the full size is the closest length that must be refused.
    shorter.resize(SAVE_SIZE - 1);
    test::write_bytes(dir.file("short.sav"), shorter);
    test::write_bytes(dir.file("empty.sav"), {});
    std::filesystem::create_directory(dir.file("folder.sav"));

    struct Case
    {
        const char* name;
        LoadError kind;
    };
    for (const Case& c : {Case{"b3.sav", LoadError::ChecksumMismatch},
                          Case{"short.sav", LoadError::TooShort},
                          Case{"empty.sav", LoadError::TooShort},
                          Case{"missing.sav", LoadError::CannotRead},
                          Case{"folder.sav", LoadError::CannotRead}}) {
        const auto failure = load_save_image(dir.file(c.name), image);
        ASSERT_TRUE(failure.has_value()) << c.name;
        EXPECT_EQ(failure->kind, c.kind) << c.name;
        EXPECT_FALSE(failure->detail.empty()) << c.name;
        EXPECT_EQ(image, before) << c.name;
    }

    // Storing after the rejections writes the earlier save with its edit.
    const auto out = dir.file("after.sav");
    ASSERT_FALSE(store_save_image(out, image).has_value());
    SaveImage reread;
    // The edited byte lies in B3, whose sum is checked on loading, so this load succeeds only if
    // the store brought that sum up to date.
    ASSERT_FALSE(load_save_image(out, reread).has_value());
    EXPECT_EQ(reread.byte(*record_offset(42) + 50), 0x99);
}

TEST_F(SaveFileTest, FailedStoresKeepTheTargetAndTheImage)
{
    const auto in = stored_fixture("in.sav", 0x42);
    SaveImage image;
    ASSERT_FALSE(load_save_image(in, image).has_value());
    image.set_byte(*record_offset(42) + 60, 0x01);
    SaveImage expected = image; // a store only refreshes the checksum bytes
    recompute_checksums(expected);

    std::filesystem::create_directory(dir.file("a-folder"));

    const auto missing_folder = store_save_image(dir.file("no/such/folder.sav"), image);
    ASSERT_TRUE(missing_folder.has_value());
    EXPECT_NE(missing_folder->message("write").find("folder.sav"), std::string::npos);

    const auto folder = store_save_image(dir.file("a-folder"), image);
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(folder->reason, "it is a folder");

    std::size_t leftovers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        // The files the test makes itself end in .sav, so a second dot after it marks a name
        // derived from a target.
        leftovers += entry.path().filename().string().find(".sav.") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(leftovers, 0u) << "temporary files left behind";
    // The edit at byte 60 is kept, and the sums are refreshed in the caller's image although both
    // stores failed.
    EXPECT_EQ(image, expected);
}

} // namespace
} // namespace zud4
