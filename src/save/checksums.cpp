// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/checksums.hpp"

#include <algorithm>
#include <numeric>

namespace zud4 {

// The range is half-open, first up to but not including end, and the fixed-extent span ensures
// that a whole save is passed.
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
    // The order matters: a checksum byte that lies inside a block summed later is counted there
    // with its new value.
    for (ChecksumBlock block : {ChecksumBlock::B3, ChecksumBlock::B4, ChecksumBlock::B1, ChecksumBlock::B2}) {
        image.set_byte(block_range(block).checksum_offset(), block_checksum(image, block));
    }
}

void BlockSums::add(std::span<const Byte> plain)
{
    // Image position of plain[0]; the piece covers start up to but not including end.
    const std::size_t start = size_;
    const std::size_t end = start + plain.size();
    for (std::size_t b = 0; b < CHECKSUM_BLOCKS.size(); ++b) {
        const BlockRange& range = CHECKSUM_BLOCKS[b];
        const std::size_t first = std::max(range.first, start);
        const std::size_t last = std::min(range.end, end);
        // Skips blocks the piece doesn't touch, where last - first would wrap. For a block at 100
        // to 200 and a piece at 150 to 250, first is 150 and last 200, so plain[0] to plain[49]
        // are added.
        if (first < last) {
            const auto bytes = plain.subspan(first - start, last - first);
            // Starts from the sum so far, so a block split over several pieces adds up.
            sums_[b] = std::accumulate(bytes.begin(), bytes.end(), sums_[b]);
        }
        if (range.checksum_offset() >= start && range.checksum_offset() < end) {
            stored_[b] = plain[range.checksum_offset() - start];
        }
    }
    size_ = end;
}

Byte BlockSums::computed(ChecksumBlock block) const
{
    // The enumerator's value is the index, so CHECKSUM_BLOCKS must list the blocks in that order.
    return static_cast<Byte>(sums_[static_cast<std::size_t>(block)] & 0xFF);
}

Byte BlockSums::stored(ChecksumBlock block) const
{
    return stored_[static_cast<std::size_t>(block)];
}

} // namespace zud4
