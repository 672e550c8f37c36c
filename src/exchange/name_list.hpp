#pragma once

// The name list file: names and shirt names of the 4,922 regular players in section "球队名单", keys
// "Name i" and "BACK Name i", and the national team names file of the same form.

#include "roster/team_catalogue.hpp"
#include "save/file/file_io.hpp"

#include <filesystem>
#include <optional>

namespace zud4 {

inline constexpr std::string_view NAME_LIST_SECTION = "球队名单"; // UTF-8; written as code page 936

// The name a dialog's choice stands for: its extension replaced by ".ini", or ".ini" appended.
[[nodiscard]] std::filesystem::path name_list_path(const std::filesystem::path& chosen);

// Writes every key into the file in one pass (other sections and keys of an existing file stay). The
// file is code page 936, or UTF-8 when an existing file was read as UTF-8.
[[nodiscard]] std::optional<FileError> export_name_list(const SaveImage& image, const std::filesystem::path& path);

// Reads every key, the player's present text as the default, into bytes 0..47 of the regular records.
// A missing file, or one without the section, is no error: every player keeps their text, as converted
// there and back. A file that is valid UTF-8 (or starts with its byte-order mark) is read as UTF-8.
[[nodiscard]] std::optional<FileError> import_name_list(SaveImage& image, const std::filesystem::path& path);

// "Name 0".."Name 63" of zud4.ini; "error" for a missing key or file.
[[nodiscard]] NationalTeamNames read_national_team_names(const std::filesystem::path& path);

} // namespace zud4
