// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "save/save_image.hpp"

#include <array>

namespace zud4 {

using PlayerRecord = std::array<Byte, RECORD_SIZE>;

// The attribute block in reverse byte order: WorkBuffer[i] is record byte 123 - i. Bit position p is
// bit 7 - (p mod 8) of WorkBuffer[p / 8], so position 0 is the top bit of the record's last byte.
using WorkBuffer = std::array<Byte, ATTRIBUTE_BLOCK_SIZE>;

// A copy of the player's record; the player must have a record (has_record). Records are written
// through write_player (player.hpp).
[[nodiscard]] PlayerRecord read_record(const SaveImage& image, PlayerNumber n);

[[nodiscard]] WorkBuffer work_from_record(const PlayerRecord& record);
// Folds the buffer back into bytes 48..123; bytes 0..47 stay.
void record_from_work(const WorkBuffer& work, PlayerRecord& record);

// A field of 1..8 bits at position 0..599; its first bit is its most significant. Both work on the
// 16-bit window of the field's byte and the next one, which is why positions stop at 599.
[[nodiscard]] constexpr Byte get_bits(int position, int width, const WorkBuffer& work)
{
    const auto b = static_cast<std::size_t>(position / 8);
    const int s = position % 8;
    const unsigned window = (static_cast<unsigned>(work[b]) << 8) | work[b + 1];
    return static_cast<Byte>(((window << s) & 0xFFFFu) >> (16 - width));
}

// Stores the low `width` bits of value; every other bit stays.
constexpr void put_bits(int position, int width, WorkBuffer& work, Byte value)
{
    const auto b = static_cast<std::size_t>(position / 8);
    const int s = position % 8;
    const int t = 16 - s - width;
    const unsigned mask = ((1u << width) - 1u) << t;
    unsigned window = (static_cast<unsigned>(work[b]) << 8) | work[b + 1];
    window = (window & ~mask) | ((static_cast<unsigned>(value) & ((1u << width) - 1u)) << t);
    work[b] = static_cast<Byte>(window >> 8);
    work[b + 1] = static_cast<Byte>(window & 0xFF);
}

} // namespace zud4
