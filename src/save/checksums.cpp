// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/checksums.hpp"

#include <numeric>

namespace zud4 {

Byte block_checksum(std::span<const Byte, SAVE_SIZE> image, ChecksumBlock block)
{
    const BlockRange& range = block_range(block);
    const auto bytes = image.subspan(range.first, range.size());
    // Summing in a wide accumulator and truncating once gives the same result as a wrapping byte.
    return static_cast<Byte>(std::accumulate(bytes.begin(), bytes.end(), std::uint32_t{0}) & 0xFF);
}

Byte block_checksum(const SaveImage& image, ChecksumBlock block)
{
    return block_checksum(image.bytes(), block);
}

Byte stored_checksum(const SaveImage& image, ChecksumBlock block)
{
    return image.byte(block_range(block).checksum_offset());
}

void recompute_checksums(SaveImage& image)
{
    for (ChecksumBlock block : {ChecksumBlock::B3, ChecksumBlock::B4, ChecksumBlock::B1, ChecksumBlock::B2}) {
        image.set_byte(block_range(block).checksum_offset(), block_checksum(image, block));
    }
}

} // namespace zud4
