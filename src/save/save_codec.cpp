#include "save/save_codec.hpp"

#include "save/checksums.hpp"
#include "save/save_cipher.hpp"

#include <algorithm>

namespace zud4 {

Expected<SaveImage, LoadFailure> decode_save(std::span<const Byte> stored)
{
    if (stored.size() < SAVE_SIZE) {
        return Unexpected{
            LoadFailure{LoadError::TooShort,
                        "expected " + std::to_string(SAVE_SIZE) + " bytes, found " + std::to_string(stored.size())}};
    }
    SaveImage scratch;
    std::copy_n(stored.begin(), SAVE_SIZE, scratch.bytes().begin());
    apply_save_cipher(scratch.bytes());
    const Byte computed = block_checksum(scratch, ChecksumBlock::B3);
    const Byte expected = stored_checksum(scratch, ChecksumBlock::B3);
    if (computed != expected) {
        return Unexpected{LoadFailure{LoadError::ChecksumMismatch,
                                      "block B3 checksum is " + std::to_string(expected) + ", its bytes sum to "
                                          + std::to_string(computed)}};
    }
    return scratch;
}

Bytes encode_save(SaveImage& image)
{
    recompute_checksums(image);
    Bytes stored(image.bytes().begin(), image.bytes().end());
    apply_save_cipher(std::span<Byte, SAVE_SIZE>(stored.data(), SAVE_SIZE));
    return stored;
}

} // namespace zud4
