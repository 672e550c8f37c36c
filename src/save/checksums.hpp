// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "save/save_image.hpp"

#include <array>
#include <cstdint>

namespace zud4 {

// 8-bit wrapping sum of the block's bytes.
[[nodiscard]] Byte block_checksum(std::span<const Byte, SAVE_SIZE> image, ChecksumBlock block);
[[nodiscard]] Byte block_checksum(const SaveImage& image, ChecksumBlock block);

// The checksum byte that the image holds for the block.
[[nodiscard]] Byte stored_checksum(const SaveImage& image, ChecksumBlock block);

// Writes the sums of B3, B4, B1 and B2 into their checksum bytes.
void recompute_checksums(SaveImage& image);

// The blocks' sums and checksum bytes taken from a save's plain bytes a piece at a time, in order, for a
// check that needs no image of the whole save.
class BlockSums
{
public:
    // The next plain bytes, which stand at size() in the image.
    void add(std::span<const Byte> plain);
    // How many bytes were added.
    [[nodiscard]] std::size_t size() const { return size_; }
    [[nodiscard]] Byte computed(ChecksumBlock block) const;
    [[nodiscard]] Byte stored(ChecksumBlock block) const;

private:
    std::size_t size_ = 0;
    std::array<std::uint32_t, CHECKSUM_BLOCKS.size()> sums_{};
    std::array<Byte, CHECKSUM_BLOCKS.size()> stored_{};
};

} // namespace zud4
