// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "save/types.hpp"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace zud4::test {

// A fresh folder per test, removed with everything in it when the test ends.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    [[nodiscard]] std::filesystem::path file(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

[[nodiscard]] Bytes read_bytes(const std::filesystem::path& path);
// The same bytes as a string, for comparing with text.
[[nodiscard]] std::string read_text(const std::filesystem::path& path);
void write_bytes(const std::filesystem::path& path, const Bytes& bytes);
void write_text(const std::filesystem::path& path, std::string_view text);

// Every entry below the folder, links not followed: its kind, and for regular files their bytes. Two
// snapshots differ when anything below the folder was made, removed, replaced or written.
[[nodiscard]] std::map<std::filesystem::path, std::string> folder_snapshot(const std::filesystem::path& folder);

} // namespace zud4::test
