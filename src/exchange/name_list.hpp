// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The name list file: names and shirt names of the 4,922 regular players in section "球队名单", keys
// "Name i" and "BACK Name i", and the national team names file of the same form.

#include "roster/team_catalogue.hpp"
#include "save/change_set.hpp"
#include "save/file/file_io.hpp"

#include <filesystem>
#include <optional>

namespace zud4 {

inline constexpr std::string_view NAME_LIST_SECTION = "球队名单"; // UTF-8; written as code page 936

// The name a dialog's choice stands for: its extension replaced by ".ini", or ".ini" appended.
[[nodiscard]] std::filesystem::path name_list_path(const std::filesystem::path& chosen);

// Writes every key into the file in one pass (other sections and keys of an existing file stay). The
// file is code page 936, or UTF-8 when an existing file was read as UTF-8. A file there that is no text
// (a save chosen by mistake, a device) is refused before anything is read or written.
[[nodiscard]] std::optional<FileError> export_name_list(const SaveImage& image, const std::filesystem::path& path);

// The same on file bytes: the file written into (empty for a new one) and the file read.
[[nodiscard]] std::string name_list_text(const SaveImage& image, std::string_view existing);
[[nodiscard]] ChangeSet import_name_list_text(SaveImage& image, std::string_view text);
// Whether the file's bytes hold a name list: a player's key in the name list's section.
[[nodiscard]] bool holds_name_list(std::string_view text);

// Stores every key into the names and shirt names of the regular players and returns what changed. A
// key that is absent, or that holds what the export writes for the field, leaves the field's bytes as
// they are; so does a missing file or one without the section, and an unedited export changes nothing.
// A file that is valid UTF-8 (or starts with its byte-order mark) is read as UTF-8.
[[nodiscard]] Expected<ChangeSet, FileError> import_name_list(SaveImage& image, const std::filesystem::path& path);

// "Name 0".."Name 63" of zud4.ini; "error" for a missing key or file.
[[nodiscard]] NationalTeamNames read_national_team_names(const std::filesystem::path& path);

} // namespace zud4
