// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/file/file_io.hpp"

#include "save/file/readable_file.hpp"
#include "save/quoted_input.hpp"

#include <algorithm>

namespace zud4 {
namespace {

FileError too_large(const std::filesystem::path& path, std::size_t size, std::size_t max_bytes)
{
    return FileError{path,
                     "the file has " + std::to_string(size) + " bytes, more than the " + std::to_string(max_bytes)
                         + " it may have"};
}

} // namespace

std::string FileError::message(const char* action) const
{
    return std::string("cannot ") + action + " '" + quoted_input(path.string()) + "': " + reason;
}

Expected<std::size_t, FileError> read_file_into(const std::filesystem::path& path, std::span<Byte> buffer)
{
    auto file = ReadableFile::open(path);
    if (!file) {
        return Unexpected{file.error()};
    }
    return file->read_into(buffer);
}

Expected<Bytes, FileError> read_file_prefix(const std::filesystem::path& path, std::size_t max_bytes)
{
    auto file = ReadableFile::open(path);
    if (!file) {
        return Unexpected{file.error()};
    }
    Bytes bytes(std::min(max_bytes, file->size()));
    auto filled = file->read_into(bytes);
    if (!filled) {
        return Unexpected{filled.error()};
    }
    bytes.resize(*filled);
    return bytes;
}

Expected<FileBytes, FileError> read_whole_file(const std::filesystem::path& path, std::size_t max_bytes)
{
    auto file = ReadableFile::open(path);
    if (!file) {
        return Unexpected{file.error()};
    }
    if (file->size() > max_bytes) {
        return Unexpected{too_large(path, file->size(), max_bytes)};
    }
    // One byte more than the cap catches a file that grew since it was measured.
    FileBytes bytes(file->size() + 1);
    auto filled = file->read_into(bytes);
    if (!filled) {
        return Unexpected{filled.error()};
    }
    if (*filled > max_bytes) {
        return Unexpected{too_large(path, *filled, max_bytes)};
    }
    bytes.resize(*filled);
    return bytes;
}

namespace {

// Large enough that a read costs little beside the copy, small enough to stay in the cache.
constexpr std::size_t PIECE_SIZE = 64u << 10;

} // namespace

FilePieces::FilePieces(ReadableFile file, std::filesystem::path path, std::size_t max_bytes)
    : file_(std::move(file))
    , path_(std::move(path))
    , max_bytes_(max_bytes)
    , buffer_(PIECE_SIZE)
{
}

Expected<FilePieces, FileError> FilePieces::open(const std::filesystem::path& path, std::size_t max_bytes)
{
    auto file = ReadableFile::open(path);
    if (!file) {
        return Unexpected{file.error()};
    }
    if (file->size() > max_bytes) {
        return Unexpected{too_large(path, file->size(), max_bytes)};
    }
    return FilePieces(std::move(*file), path, max_bytes);
}

Expected<std::span<const Byte>, FileError> FilePieces::next()
{
    auto filled = file_.read_into(buffer_);
    if (!filled) {
        return Unexpected{filled.error()};
    }
    read_ += *filled;
    // A file that grew since it was measured is refused once it passes the cap.
    if (read_ > max_bytes_) {
        return Unexpected{too_large(path_, read_, max_bytes_)};
    }
    return std::span<const Byte>(buffer_.data(), *filled);
}

std::optional<FileError> check_text_file(const std::filesystem::path& path, std::size_t max_bytes)
{
    if (names_nothing(path)) {
        return std::nullopt;
    }
    const auto bytes = read_whole_file(path, max_bytes);
    if (!bytes) {
        return bytes.error();
    }
    if (std::find(bytes->begin(), bytes->end(), Byte{0}) != bytes->end()) {
        return FileError{path, "it holds NUL bytes, so it is not a text file"};
    }
    return std::nullopt;
}

} // namespace zud4
