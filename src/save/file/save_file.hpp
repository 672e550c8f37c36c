// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "save/file/file_io.hpp"
#include "save/save_codec.hpp"

#include <filesystem>
#include <optional>

namespace zud4 {

// Reads the file into an image of its own: the one image a save's opening needs to fill.
[[nodiscard]] Expected<SaveImage, LoadFailure> load_save_file(const std::filesystem::path& path);

// Reads the file into the image. On rejection the image is exactly as it was before the call.
[[nodiscard]] std::optional<LoadFailure> load_save_image(const std::filesystem::path& path, SaveImage& image);

// Writes the image, with fresh checksums, in stored form. The image stays plain whatever happens;
// a failed write leaves the file that stood at the path untouched. A path that is one of the inputs is
// refused, as write_file_atomically says.
[[nodiscard]] std::optional<FileError>
store_save_image(const std::filesystem::path& path, SaveImage& image, const InputFiles& inputs = {});

} // namespace zud4
