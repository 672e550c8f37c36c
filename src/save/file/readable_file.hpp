// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "save/expected.hpp"
#include "save/file/file_io.hpp"
#include "save/types.hpp"

#include <filesystem>
#include <memory>
#include <span>

namespace zud4 {

// What reading asks of the platform: open a regular file without waiting, and read from it. The reads
// themselves (limits, short files, files that grew) are one portable file over this (file_read.cpp); one
// file per platform defines this class.
class ReadableFile
{
public:
    // Opens without blocking and accepts only a regular file: a FIFO, a device or a folder is refused with
    // a reason instead of hanging or being read without end.
    [[nodiscard]] static Expected<ReadableFile, FileError> open(const std::filesystem::path& path);

    // The size the file had when it was opened.
    [[nodiscard]] std::size_t size() const { return size_; }

    // Fills the buffer from where the last read stopped, until it is full or the file ends; returns how
    // many bytes it filled.
    [[nodiscard]] Expected<std::size_t, FileError> read_into(std::span<Byte> buffer);

private:
    // The platform's open file, closed by its own file.
    struct Handle;
    struct Close
    {
        void operator()(Handle* handle) const noexcept;
    };
    using OwnedHandle = std::unique_ptr<Handle, Close>;

    ReadableFile(OwnedHandle handle, std::size_t size, std::filesystem::path path)
        : handle_(std::move(handle))
        , size_(size)
        , path_(std::move(path))
    {
    }

    OwnedHandle handle_;
    std::size_t size_ = 0;
    std::filesystem::path path_;
};

// A file read a piece at a time through a buffer of its own, for an input that need not be whole in memory
// at once (a patch of megabytes read by a parser); refused as read_whole_file refuses it when it has, or
// grows to, more than max_bytes.
class FilePieces
{
public:
    [[nodiscard]] static Expected<FilePieces, FileError> open(const std::filesystem::path& path, std::size_t max_bytes);

    // The size the file had when it was opened.
    [[nodiscard]] std::size_t size() const { return file_.size(); }

    // The next piece, valid until the next call; empty at the end of the file.
    [[nodiscard]] Expected<std::span<const Byte>, FileError> next();

private:
    FilePieces(ReadableFile file, std::filesystem::path path, std::size_t max_bytes);

    ReadableFile file_;
    std::filesystem::path path_;
    std::size_t max_bytes_;
    std::size_t read_ = 0;
    Bytes buffer_;
};

// Whether nothing at all stands at the path (the file and the folders above it may be missing); any
// other failure to look is left to the read that follows, which names it.
[[nodiscard]] bool names_nothing(const std::filesystem::path& path);

} // namespace zud4
