// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/save_image.hpp"

namespace zud4 {

// Allocates the fixed-size image and reads 16-bit values from it.
SaveImage::SaveImage()
    : bytes_(SAVE_SIZE)
{
}

std::uint16_t SaveImage::read_u16(std::size_t offset) const
{
    // Bytes 0x34 0x12 give 0x1234; at() throws past the end.
    return static_cast<std::uint16_t>(bytes_.at(offset) | (bytes_.at(offset + 1) << 8));
}

} // namespace zud4
