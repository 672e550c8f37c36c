// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/checksums.hpp"
#include "save/save_cipher.hpp"
#include "save/save_codec.hpp"
#include "support/fixture_save.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace zud4 {
namespace {

TEST(SaveCipher, KeystreamStartsAtTheSeedAndAdvancesByTheMultiplier)
{
    SaveImage image;
    apply_save_cipher(image.bytes());
    // On a zero buffer one pass leaves the keystream itself, every byte of it.
    std::uint32_t state = SAVE_SEED;
    // Each state is the last one times the multiplier plus 1, modulo 2^32 by unsigned wrap-around,
    // and its low byte is the key. From 0x41 the next key byte is 0x41 * 0x65 + 1 = 0x19A6, so
    // 0xA6.
    for (std::size_t i = 0; i < SAVE_SIZE; ++i) {
        // Stops at the first wrong byte; otherwise one wrong state could print over a million
        // failures.
        ASSERT_EQ(image.byte(i), state & 0xFF) << i;
        state = state * 1812433253u + 1;
    }
    // The loop takes the seed from the same constant as the cipher, so a literal pins its low
    // byte.
    EXPECT_EQ(image.byte(0), 0x41);
}

TEST(SaveCipher, SecondPassRestoresEveryByte)
{
    SaveImage image;
    for (std::size_t i = 0; i < SAVE_SIZE; ++i) {
        // i * 7 alone repeats every 256 bytes; the shifted term changes the pattern every 2048
        // bytes, so that bytes from a distant place are noticed.
        image.set_byte(i, static_cast<Byte>(i * 7 + (i >> 11)));
    }
    const SaveImage original = image;
    apply_save_cipher(image.bytes());
    // A cipher that did nothing would pass the second check, so the first pass has to change the
    // image.
    EXPECT_NE(image, original);
    apply_save_cipher(image.bytes());
    EXPECT_EQ(image, original);
}

TEST(Checksums, SumWrapsAtEightBits)
{
    SaveImage image;
    const BlockRange& b1 = block_range(ChecksumBlock::B1);
    // 0xFF + 0x03 + 0x10 is 0x112, of which the low byte 0x12 remains. The marks sit on the first
    // and last byte of the block, so both ends must be summed; `end` itself is outside.
    image.set_byte(b1.first, 0xFF);
    image.set_byte(b1.first + 1, 0x03);
    image.set_byte(b1.end - 1, 0x10);
    image.set_byte(b1.end, 0x55); // just past the block: not summed
    EXPECT_EQ(block_checksum(image, ChecksumBlock::B1), 0x12);
}

TEST(Checksums, RecomputeWritesOnlyTheFourChecksumBytes)
{
    test::FixtureSave save;
    save.attribute_bytes(0, 0x11).attribute_bytes(-185, 0x22).stadium_name(0, "abc");
    save.club_roster(64, {1, 2, 3});
    SaveImage image = save.image();
    for (const BlockRange& range : CHECKSUM_BLOCKS) {
        // Marks the three bytes after each checksum byte, so a checksum written wider than one
        // byte would be caught.
        for (std::size_t k = 1; k <= 3; ++k) {
            image.set_byte(range.checksum_offset() + k, static_cast<Byte>(0xA0 + k));
        }
    }
    const SaveImage before = image;
    recompute_checksums(image);
    for (std::size_t i = 0; i < SAVE_SIZE; ++i) {
        bool is_checksum = false;
        for (const BlockRange& range : CHECKSUM_BLOCKS) {
            is_checksum = is_checksum || i == range.checksum_offset();
        }
        if (!is_checksum) {
            ASSERT_EQ(image.byte(i), before.byte(i)) << i;
        }
    }
    for (const BlockRange& range : CHECKSUM_BLOCKS) {
        EXPECT_EQ(stored_checksum(image, range.block), block_checksum(image, range.block)) << range.name;
    }
}

// A file read a piece at a time, each piece deciphered at its offset and summed as it comes, gives what the
// whole image gives: pieces that start inside a keystream period or a block, or hold a checksum byte.
TEST(BlockSums, PiecesGiveWhatTheWholeImageGives)
{
    test::FixtureSave save;
    save.attribute_bytes(0, 0x77).attribute_bytes(-185, 0x22).club_roster(70, {5, 6}).stadium_name(3, "abc");
    Bytes stored = save.stored();
    // The cipher works by xor, so flipping a stored bit flips the same plain bit and moves the sum
    // by 0x40. With computed and stored values different in B2, mixing up the two shows.
    stored[block_range(ChecksumBlock::B2).first + 3] ^= 0x40; // B2 no longer sums to its checksum byte
    SaveImage whole;
    std::copy_n(stored.begin(), SAVE_SIZE, whole.bytes().begin());
    apply_save_cipher(whole.bytes());
    ASSERT_NE(stored_checksum(whole, ChecksumBlock::B2), block_checksum(whole, ChecksumBlock::B2));

    // Sizes on, next to and far from the 256 bytes after which the keystream repeats, down to
    // single bytes and up to the whole image in one piece.
    for (const std::size_t piece_size : {std::size_t{1},
                                         std::size_t{7},
                                         std::size_t{255},
                                         std::size_t{256},
                                         std::size_t{4099},
                                         std::size_t{32768},
                                         SAVE_SIZE}) {
        SCOPED_TRACE(piece_size);
        Bytes plain = stored;
        BlockSums sums;
        for (std::size_t at = 0; at < SAVE_SIZE; at += piece_size) {
            // The last piece may be shorter: with 32768 it starts at 1245184 and holds 19456
            // bytes.
            const auto piece = std::span<Byte>(plain).subspan(at, std::min(piece_size, SAVE_SIZE - at));
            // The offset lets the keystream go on where the piece lies; without it every piece
            // would start again at the seed.
            apply_save_cipher(piece, at);
            // No offset is passed here, so the pieces must be added in file order and without gaps
            // for the sums to know which block a byte belongs to.
            sums.add(piece);
        }
        EXPECT_EQ(sums.size(), SAVE_SIZE);
        EXPECT_TRUE(std::equal(plain.begin(), plain.end(), whole.bytes().begin()));
        for (const BlockRange& range : CHECKSUM_BLOCKS) {
            EXPECT_EQ(sums.computed(range.block), block_checksum(whole, range.block)) << range.name;
            EXPECT_EQ(sums.stored(range.block), stored_checksum(whole, range.block)) << range.name;
        }
    }
}

TEST(SaveCodec, DecodeChecksOnlyB3)
{
    test::FixtureSave save;
    save.attribute_bytes(10, 0x5A);
    const Bytes good = save.stored();
    ASSERT_TRUE(decode_save(good).has_value());

    // One flipped bit makes the sum of each of these blocks wrong, and the save must load all the
    // same.
    for (ChecksumBlock block : {ChecksumBlock::B1, ChecksumBlock::B2, ChecksumBlock::B4}) {
        Bytes damaged = good;
        damaged[block_range(block).first + 5] ^= 0x01;
        EXPECT_TRUE(decode_save(damaged).has_value()) << block_range(block).name;
    }
    // The first and last summed byte and the checksum byte itself, so damage at either edge of the
    // block or in its stored sum is noticed. Flipping 0x80 moves an 8-bit value by 128, which can
    // never cancel out.
    for (std::size_t offset : {block_range(ChecksumBlock::B3).first,
                               block_range(ChecksumBlock::B3).end - 1,
                               block_range(ChecksumBlock::B3).checksum_offset()}) {
        Bytes damaged = good;
        damaged[offset] ^= 0x80;
        const auto decoded = decode_save(damaged);
        ASSERT_FALSE(decoded.has_value()) << offset;
        EXPECT_EQ(decoded.error().kind, LoadError::ChecksumMismatch);
    }
}

TEST(SaveCodec, LengthRules)
{
    test::FixtureSave save;
    save.attribute_bytes(3, 0x33);
    Bytes stored = save.stored();

    // One byte short is already refused, and the message gives both lengths.
    Bytes shorter(stored.begin(), stored.end() - 1);
    const auto rejected = decode_save(shorter);
    ASSERT_FALSE(rejected.has_value());
    EXPECT_EQ(rejected.error().kind, LoadError::TooShort);
    EXPECT_EQ(rejected.error().detail, "expected 1264640 bytes, found 1264639");

    // One byte too many is accepted, and the content before it must read as usual.
    stored.push_back(0x99);
    const auto longer = decode_save(stored);
    ASSERT_TRUE(longer.has_value());
    EXPECT_EQ(longer->bytes()[*record_offset(3) + 60], 0x33);
}

TEST(SaveCodec, EncodeLeavesTheImagePlainWithFreshChecksums)
{
    test::FixtureSave save;
    save.attribute_bytes(0, 0x77).club_roster(70, {5});
    SaveImage image = save.image();
    // encode_save also changes the image it is given: the checksums are refreshed in it, while the
    // cipher shows only in the returned bytes.
    const Bytes stored = encode_save(image);
    for (const BlockRange& range : CHECKSUM_BLOCKS) {
        EXPECT_EQ(stored_checksum(image, range.block), block_checksum(image, range.block));
    }
    EXPECT_EQ(image.byte(*record_offset(0) + 48), 0x77); // still plain
    const auto decoded = decode_save(stored);
    ASSERT_TRUE(decoded.has_value());
    // Equality of the whole image includes the checksum bytes, so this holds only because encoding
    // refreshed them in `image` too.
    EXPECT_EQ(*decoded, image);
}

} // namespace
} // namespace zud4
