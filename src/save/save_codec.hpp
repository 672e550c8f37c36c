#pragma once

#include "save/expected.hpp"
#include "save/save_image.hpp"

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

// Recomputes the four checksums in the image (they stay there) and returns the stored form. The
// image itself stays plain.
[[nodiscard]] Bytes encode_save(SaveImage& image);

} // namespace zud4
