// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/player_record.hpp"
#include "save/change_set.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace zud4 {
namespace {

constexpr int WORK_BITS = static_cast<int>(ATTRIBUTE_BLOCK_SIZE) * 8;
constexpr int LAST_FIELD_START = 599; // the window's second byte must stay inside the buffer

// Bit p of the buffer as the record layout defines it, independently of the primitives.
bool bit_at(const WorkBuffer& work, int p)
{
    return ((work[static_cast<std::size_t>(p / 8)] >> (7 - p % 8)) & 1) != 0;
}

// The same field read from the record: the attribute block as one little-endian number X of 608 bits,
// the field being bits 608 - position - width .. 607 - position of X.
unsigned field_of_record(const PlayerRecord& record, int position, int width)
{
    const auto x_bit
        = [&](int k) { return (record[ATTRIBUTE_BLOCK_OFFSET + static_cast<std::size_t>(k / 8)] >> (k % 8)) & 1u; };
    unsigned value = 0;
    for (int k = 607 - position; k >= 608 - position - width; --k) {
        value = (value << 1) | x_bit(k);
    }
    return value;
}

template <class Array>
Array random_bytes(std::mt19937& rng)
{
    Array bytes;
    std::uniform_int_distribution<int> byte(0, 255);
    std::ranges::generate(bytes, [&] { return static_cast<Byte>(byte(rng)); });
    return bytes;
}

// The worked example of a field across two bytes.
TEST(BitFields, FieldAcrossTwoBytes)
{
    WorkBuffer work{};
    work[44] = 0xB6;
    work[45] = 0x5C;
    EXPECT_EQ(get_bits(358, 3, work), 4);

    for (const Byte value : {Byte{5}, Byte{13}}) {
        WorkBuffer written = work;
        put_bits(358, 3, written, value);
        EXPECT_EQ(written[44], 0xB6) << int{value};
        EXPECT_EQ(written[45], 0xDC) << int{value};
        EXPECT_EQ(get_bits(358, 3, written), 5) << int{value};
        written[45] = work[45];
        EXPECT_EQ(written, work) << "bytes outside the window changed";
    }
}

TEST(BitFields, HighestCatalogueFieldSetsExactlyItsBits)
{
    WorkBuffer work{};
    put_bits(565, 7, work, 255);
    WorkBuffer expected{};
    expected[70] = 0x07;
    expected[71] = 0xF0;
    EXPECT_EQ(work, expected);
}

struct EdgeCase
{
    int position;
    int width;
    Byte value;
    std::size_t byte;
    Byte first;
    Byte second;
};

TEST(BitFields, EdgesOfTheWindow)
{
    const EdgeCase cases[] = {
        {0, 1, 1, 0, 0x80, 0x00}, // top bit of the buffer
        {7, 1, 1, 0, 0x01, 0x00}, // last bit of a byte
        {8, 8, 0xA5, 1, 0xA5, 0x00}, // whole byte
        {4, 8, 0xA5, 0, 0x0A, 0x50}, // whole width across two bytes
        {7, 8, 0xFF, 0, 0x01, 0xFE}, // widest reach into the second byte
        {599, 1, 1, 74, 0x01, 0x00}, // last position the window allows
        {592, 8, 0x3C, 74, 0x3C, 0x00}, // last whole byte
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "position " << c.position << " width " << c.width);
        WorkBuffer work{};
        put_bits(c.position, c.width, work, c.value);
        WorkBuffer expected{};
        expected[c.byte] = c.first;
        expected[c.byte + 1] = c.second;
        EXPECT_EQ(work, expected);
        EXPECT_EQ(get_bits(c.position, c.width, work), c.value);

        WorkBuffer ones;
        ones.fill(0xFF);
        put_bits(c.position, c.width, ones, 0);
        for (int p = 0; p < WORK_BITS; ++p) {
            EXPECT_EQ(bit_at(ones, p), p < c.position || p >= c.position + c.width) << "clearing, bit " << p;
        }
    }
}

TEST(BitFields, UsableAtCompileTime)
{
    constexpr auto read_back = [] {
        WorkBuffer work{};
        put_bits(358, 3, work, 13);
        return get_bits(358, 3, work);
    };
    static_assert(read_back() == 5);
}

// Every position and width: the value comes back modulo 2^width, no other bit moves, and the buffer
// view and the record view of the design agree.
TEST(BitFields, EveryPositionAndWidth)
{
    std::mt19937 rng(20240611);
    const PlayerRecord record = random_bytes<PlayerRecord>(rng);
    const WorkBuffer original = work_from_record(record);
    for (int position = 0; position <= LAST_FIELD_START; ++position) {
        for (int width = 1; width <= 8; ++width) {
            SCOPED_TRACE(testing::Message() << "position " << position << " width " << width);
            ASSERT_EQ(get_bits(position, width, original), field_of_record(record, position, width));
            for (const unsigned value : {0u, 1u, 0x5Au, 0xA5u, 0xFFu}) {
                WorkBuffer work = original;
                put_bits(position, width, work, static_cast<Byte>(value));
                ASSERT_EQ(get_bits(position, width, work), value % (1u << width));
                for (int p = 0; p < WORK_BITS; ++p) {
                    if (p < position || p >= position + width) {
                        ASSERT_EQ(bit_at(work, p), bit_at(original, p)) << "bit " << p << " value " << value;
                    }
                }
            }
        }
    }
}

TEST(PlayerRecord, WorkBufferIsTheReversedAttributeBlock)
{
    std::mt19937 rng(7);
    const PlayerRecord record = random_bytes<PlayerRecord>(rng);
    const WorkBuffer work = work_from_record(record);
    EXPECT_EQ(work[0], record[123]);
    EXPECT_EQ(work[75], record[48]);
    EXPECT_EQ(work[14], record[109]);

    PlayerRecord same = record;
    record_from_work(work, same);
    EXPECT_EQ(same, record);

    // Folding into another record replaces the attribute block only.
    PlayerRecord other = random_bytes<PlayerRecord>(rng);
    const PlayerRecord before = other;
    record_from_work(work, other);
    EXPECT_TRUE(std::equal(other.begin(), other.begin() + ATTRIBUTE_BLOCK_OFFSET, before.begin()));
    EXPECT_TRUE(
        std::equal(other.begin() + ATTRIBUTE_BLOCK_OFFSET, other.end(), record.begin() + ATTRIBUTE_BLOCK_OFFSET));
}

TEST(PlayerRecord, ReadsWholeRecordsInPlace)
{
    std::mt19937 rng(11);
    for (const PlayerNumber n : {FIRST_CUSTOM_PLAYER, LAST_CUSTOM_PLAYER, PlayerNumber{0}, REGULAR_PLAYER_COUNT - 1}) {
        SCOPED_TRACE(n);
        SaveImage image;
        const PlayerRecord record = random_bytes<PlayerRecord>(rng);
        Edit edit(image);
        edit.write(*record_offset(n), record);
        (void)edit.finish();
        EXPECT_EQ(read_record(image, n), record);
        const std::size_t offset = *record_offset(n);
        EXPECT_EQ(image.byte(offset), record.front());
        EXPECT_EQ(image.byte(offset + RECORD_SIZE - 1), record.back());
        EXPECT_EQ(image.byte(offset - 1), 0);
        EXPECT_EQ(image.byte(offset + RECORD_SIZE), 0);
    }
}

} // namespace
} // namespace zud4
