#pragma once

#include "save/expected.hpp"
#include "save/types.hpp"

#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace zud4 {

struct FileError
{
    std::filesystem::path path;
    std::string reason;
    // "cannot write 'out.sav': No space left on device"
    [[nodiscard]] std::string message(const char* action) const;
};

// Reads at most max_bytes from the start of the file.
[[nodiscard]] Expected<Bytes, FileError> read_file_prefix(const std::filesystem::path& path, std::size_t max_bytes);

// Reads the start of the file into the buffer; returns how many bytes it filled.
[[nodiscard]] Expected<std::size_t, FileError> read_file_into(const std::filesystem::path& path,
                                                              std::span<Byte> buffer);

// Writes the bytes to a temporary file beside the target and renames it over the target only once
// every byte is written and flushed, so a failed write never damages the file that stood there.
// Fails on its own after fail_after bytes when that is set, to let tests exercise the failure path.
[[nodiscard]] std::optional<FileError> write_file_atomically(const std::filesystem::path& path,
                                                             std::span<const Byte> bytes,
                                                             std::optional<std::size_t> fail_after = std::nullopt);

} // namespace zud4
