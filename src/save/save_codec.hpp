// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "save/expected.hpp"
#include "save/save_image.hpp"

#include <optional>
#include <string>

namespace zud4 {

enum class LoadError {
    CannotRead, // missing, a folder, or unreadable
    TooShort, // fewer than SAVE_SIZE bytes
    ChecksumMismatch, // block B3 does not match its checksum byte
};

struct LoadFailure
{
    LoadError kind;
    std::string detail; // what went wrong, in English, for the line under the user message
};

// The message every front end shows for a rejected file.
inline constexpr const char* REJECTED_FILE_MESSAGE = "非预期的文件格式！";

// Deciphers the stored form of a save. Bytes past SAVE_SIZE are ignored. The image is built in a
// scratch buffer of its own, so a rejection leaves every caller's image as it was.
[[nodiscard]] Expected<SaveImage, LoadFailure> decode_save(std::span<const Byte> stored);

// Deciphers a full-size buffer in place and checks block B3; the buffer is garbage after a rejection.
[[nodiscard]] std::optional<LoadFailure> decipher_and_check(SaveImage& scratch);

// Why a save whose block B3 sums to `computed` and holds `stored` is rejected; nothing when they agree.
[[nodiscard]] std::optional<LoadFailure> b3_failure(Byte stored, Byte computed);

// "expected 1264640 bytes, found 12"
[[nodiscard]] LoadFailure too_short(std::size_t found);

// Recomputes the four checksums in the image (they stay there) and returns the stored form. The
// image itself stays plain.
[[nodiscard]] Bytes encode_save(SaveImage& image);
// The same into a buffer of the caller's, which is resized to SAVE_SIZE.
void encode_save(SaveImage& image, Bytes& stored);

} // namespace zud4
