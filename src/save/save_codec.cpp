// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/save_codec.hpp"

#include "save/checksums.hpp"
#include "save/save_cipher.hpp"

#include <algorithm>

namespace zud4 {

// Converts a save between its stored and plain forms. Decoding works on a copy, deciphers it and
// compares block B3 alone with its checksum byte. Encoding refreshes the checksums in the caller's
// image, then ciphers a copy of it.
LoadFailure too_short(std::size_t found)
{
    return {LoadError::TooShort, "expected " + std::to_string(SAVE_SIZE) + " bytes, found " + std::to_string(found)};
}

Expected<SaveImage, LoadFailure> decode_save(std::span<const Byte> stored)
{
    if (stored.size() < SAVE_SIZE) {
        return Unexpected{too_short(stored.size())};
    }
    SaveImage scratch;
    std::copy_n(stored.begin(), SAVE_SIZE, scratch.bytes().begin());
    if (auto failure = decipher_and_check(scratch)) {
        return Unexpected{std::move(*failure)};
    }
    return scratch;
}

std::optional<LoadFailure> decipher_and_check(SaveImage& scratch)
{
    // The checksum byte is ciphered too, so this pass must come before both reads below.
    apply_save_cipher(scratch.bytes());
    return b3_failure(stored_checksum(scratch, ChecksumBlock::B3), block_checksum(scratch, ChecksumBlock::B3));
}

std::optional<LoadFailure> b3_failure(Byte stored, Byte computed)
{
    if (computed != stored) {
        return LoadFailure{LoadError::ChecksumMismatch,
                           "block B3 checksum is " + std::to_string(stored) + ", its bytes sum to "
                               + std::to_string(computed)};
    }
    return std::nullopt;
}

Bytes encode_save(SaveImage& image)
{
    Bytes stored;
    encode_save(image, stored);
    return stored;
}

void encode_save(SaveImage& image, Bytes& stored)
{
    // Must precede the copy, or the stored form would carry stale checksums.
    recompute_checksums(image);
    // Also sets the size to SAVE_SIZE, which the fixed-size span below relies on.
    stored.assign(image.bytes().begin(), image.bytes().end());
    apply_save_cipher(std::span<Byte, SAVE_SIZE>(stored.data(), SAVE_SIZE));
}

} // namespace zud4
