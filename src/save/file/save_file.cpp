// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/file/save_file.hpp"

#include "save/checksums.hpp"
#include "save/save_cipher.hpp"

#include <utility>

namespace zud4 {

std::optional<LoadFileFailure> load_save_image(const std::filesystem::path& path, SaveImage& image)
{
    // The scratch image is kept between loads and swapped with the caller's on success, so a load
    // allocates nothing and a rejection never touches the caller's image.
    thread_local SaveImage scratch;
    const auto filled = read_file_into(path, scratch.bytes());
    if (!filled) {
        return LoadFileFailure{{LoadError::CannotRead, filled.error().reason}, filled.error()};
    }
    if (*filled < SAVE_SIZE) {
        return LoadFileFailure{too_short(*filled), std::nullopt};
    }
    if (auto failure = decipher_and_check(scratch)) {
        return LoadFileFailure{std::move(*failure), std::nullopt};
    }
    image.swap(scratch);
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
