// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "save/expected.hpp"
#include "save/types.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace zud4 {

// No name list or settings file comes near this; it keeps a wrong choice of file from filling the memory.
inline constexpr std::size_t MAX_INI_SIZE = 64u << 20;

// What a FileError is about, so that each front end can word it in its own language.
enum class FileProblem {
    Other, // only `reason` says it
    System, // the system refused: `code`
    Folder, // what stands at the path is a folder,
    Fifo, // a FIFO,
    Device, // a device,
    Socket, // a socket,
    NotRegular, // or something else that is not a regular file
    SameAsInput, // the target is the input `other`, however it is spelled
    NotText, // the file holds NUL bytes
    TooLarge, // the file has `size` bytes, more than the `limit` it may have
    NoFolder, // the folder `other` that would hold the target does not exist
    ReadOnly, // the file is marked read-only
    BrokenLink, // a symbolic link to a file that cannot be reached: `code`
};

struct FileError
{
    std::filesystem::path path;
    std::string reason; // in English, for the command line
    FileProblem problem = FileProblem::Other;
    std::error_code code{};
    std::filesystem::path other{};
    std::uint64_t size = 0;
    std::uint64_t limit = 0;
    // "cannot write 'out.sav': No space left on device"
    [[nodiscard]] std::string message(const char* action) const;
};

// The files a command reads; none of them may be the target of its write.
using InputFiles = std::vector<std::filesystem::path>;

// Every read opens the file without blocking and accepts only a regular file, so a FIFO, a device or a
// folder given by mistake is refused with a reason instead of hanging or being read without end.

// Reads at most max_bytes from the start of the file.
[[nodiscard]] Expected<Bytes, FileError> read_file_prefix(const std::filesystem::path& path, std::size_t max_bytes);

// Reads the start of the file into the buffer; returns how many bytes it filled.
[[nodiscard]] Expected<std::size_t, FileError> read_file_into(const std::filesystem::path& path,
                                                              std::span<Byte> buffer);

// A whole file as read.
using FileBytes = Bytes;

// Reads the whole file, refused before reading when it is larger than max_bytes.
[[nodiscard]] Expected<FileBytes, FileError> read_whole_file(const std::filesystem::path& path, std::size_t max_bytes);

// Whether the file, when it exists, is a text file of at most max_bytes: a regular file without NUL bytes.
// A writer that merges into an existing text file checks this first, so it never swallows a binary file.
[[nodiscard]] std::optional<FileError> check_text_file(const std::filesystem::path& path, std::size_t max_bytes);

// Why the path may not be written: it is one of the inputs (same device and inode, however spelled),
// or it exists and is not a regular file nor a symbolic link to one. Nothing when it may.
[[nodiscard]] std::optional<FileError> check_write_target(const std::filesystem::path& path, const InputFiles& inputs);

// How a write treats what stands at its target.
struct WriteOptions
{
    // A symbolic link at the target is written through (its file is replaced and the link stays), as a
    // file the user names should be. A file the program names itself, a backup, replaces the link
    // instead, so it never lands where the link points; a folder, FIFO or device there is refused either way.
    bool through_links = true;
    // The file whose permissions, owner and group the new file takes (owner and group where the process
    // may set them). When empty: the file it replaces, if one stands there.
    std::filesystem::path attributes_from;
};

// Writes the bytes to a temporary file ".NAME.zud4-tmp-XXXXXX" beside the target and renames it over the
// target only once every byte is written and flushed, so a failed write never damages the file that
// stood there. Targets check_write_target refuses are refused with nothing written. The writer holds a
// lock on its temporary file until the rename; after a successful write, temporary files of the same
// target whose writer holds no lock (left by a write that was killed) are removed, never the file of a
// write still going on, so writers to one target never fail because of each other.
[[nodiscard]] std::optional<FileError> write_file_atomically(const std::filesystem::path& path,
                                                             std::span<const Byte> bytes,
                                                             const InputFiles& inputs = {},
                                                             const WriteOptions& options = {});

// Whether the process's standard output is a terminal.
[[nodiscard]] bool standard_output_is_terminal();

} // namespace zud4
