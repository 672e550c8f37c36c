// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "save/save_image.hpp"

namespace zud4 {

// 8-bit wrapping sum of the block's bytes.
[[nodiscard]] Byte block_checksum(std::span<const Byte, SAVE_SIZE> image, ChecksumBlock block);
[[nodiscard]] Byte block_checksum(const SaveImage& image, ChecksumBlock block);

// The checksum byte that the image holds for the block.
[[nodiscard]] Byte stored_checksum(const SaveImage& image, ChecksumBlock block);

// Writes the sums of B3, B4, B1 and B2 into their checksum bytes.
void recompute_checksums(SaveImage& image);

} // namespace zud4
