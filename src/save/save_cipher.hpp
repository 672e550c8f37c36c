// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "save/layout.hpp"

#include <span>

namespace zud4 {

// One keystream pass over a whole image, in place. The pass is its own inverse: it turns plain bytes
// into the stored form and the stored form back into plain bytes. Every pass starts from SAVE_SEED.
void apply_save_cipher(std::span<Byte, SAVE_SIZE> buffer);
// The same pass over a piece of the file, the bytes that stand at `offset` in it, for a file read a piece
// at a time.
void apply_save_cipher(std::span<Byte> piece, std::size_t offset);

} // namespace zud4
