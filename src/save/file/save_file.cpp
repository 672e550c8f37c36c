// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/file/save_file.hpp"

#include "save/checksums.hpp"
#include "save/save_cipher.hpp"

#include <utility>

namespace zud4 {

Expected<SaveImage, LoadFailure> load_save_file(const std::filesystem::path& path)
{
    SaveImage image;
    const auto filled = read_file_into(path, image.bytes());
    if (!filled) {
        return Unexpected{LoadFailure{LoadError::CannotRead, filled.error().reason}};
    }
    if (*filled < SAVE_SIZE) {
        return Unexpected{too_short(*filled)};
    }
    if (auto failure = decipher_and_check(image)) {
        return Unexpected{std::move(*failure)};
    }
    return image;
}

std::optional<LoadFailure> load_save_image(const std::filesystem::path& path, SaveImage& image)
{
    auto loaded = load_save_file(path);
    if (!loaded) {
        return loaded.error();
    }
    image.swap(*loaded);
    return std::nullopt;
}

namespace {

// The stored form is the image with the cipher pass applied, and the pass is its own inverse: the
// image is written in stored form and turned back when the write is over, however it ended, so a
// store needs no second buffer of the save's size.
class StoredForm
{
public:
    explicit StoredForm(SaveImage& image)
        : image_(image)
    {
        recompute_checksums(image_);
        apply_save_cipher(image_.bytes());
    }
    ~StoredForm() { apply_save_cipher(image_.bytes()); }
    StoredForm(const StoredForm&) = delete;
    StoredForm& operator=(const StoredForm&) = delete;

private:
    SaveImage& image_;
};

} // namespace

std::optional<FileError> store_save_image(const std::filesystem::path& path, SaveImage& image, const InputFiles& inputs)
{
    const StoredForm stored(image);
    return write_file_atomically(path, std::as_const(image).bytes(), inputs);
}

} // namespace zud4
