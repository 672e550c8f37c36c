// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/file/save_file.hpp"

namespace zud4 {

std::optional<LoadFailure> load_save_image(const std::filesystem::path& path, SaveImage& image)
{
    // The scratch image is kept between loads and swapped with the caller's on success, so a load
    // allocates nothing and a rejection never touches the caller's image.
    thread_local SaveImage scratch;
    const auto filled = read_file_into(path, scratch.bytes());
    if (!filled) {
        return LoadFailure{LoadError::CannotRead, filled.error().reason};
    }
    if (*filled < SAVE_SIZE) {
        return too_short(*filled);
    }
    if (auto failure = decipher_and_check(scratch)) {
        return failure;
    }
    image.swap(scratch);
    return std::nullopt;
}

std::optional<FileError> store_save_image(const std::filesystem::path& path, SaveImage& image, const InputFiles& inputs)
{
    thread_local Bytes stored;
    encode_save(image, stored);
    return write_file_atomically(path, stored, inputs);
}

} // namespace zud4
