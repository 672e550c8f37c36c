#include "save/file/save_file.hpp"

namespace zud4 {

std::optional<LoadFailure> load_save_image(const std::filesystem::path& path, SaveImage& image)
{
    auto bytes = read_file_prefix(path, SAVE_SIZE);
    if (!bytes) {
        return LoadFailure{LoadError::CannotRead, bytes.error().reason};
    }
    auto decoded = decode_save(*bytes);
    if (!decoded) {
        return decoded.error();
    }
    image = std::move(decoded).value();
    return std::nullopt;
}

std::optional<FileError> store_save_image(const std::filesystem::path& path, SaveImage& image)
{
    return write_file_atomically(path, encode_save(image));
}

} // namespace zud4
