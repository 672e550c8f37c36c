// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// zud4.ini (national team names) and pd_data_license.bin (the name supplement) belong to a game
// installation, not to the editor: the window and the command line look for them beside the opened save
// first, then in the working folder, then in the program's data folder, so that an editor started from a
// desktop menu and a command run from another folder find the same files.

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace zud4 {

inline constexpr std::string_view NATIONAL_NAMES_FILE = "zud4.ini";
inline constexpr std::string_view SUPPLEMENT_FILE = "pd_data_license.bin";

// The program's data folder: $XDG_DATA_HOME/zud4-editor, else %APPDATA%\zud4-editor, else
// ~/.local/share/zud4-editor; empty when none of these variables is set.
[[nodiscard]] std::filesystem::path data_folder();

// The folders searched for the side files of the save at save_path, in the order they are searched.
[[nodiscard]] std::vector<std::filesystem::path> side_file_folders(const std::filesystem::path& save_path,
                                                                   const std::filesystem::path& working_folder,
                                                                   const std::filesystem::path& data_folder);

// The first regular file called name in folders; none when no folder has one.
[[nodiscard]] std::optional<std::filesystem::path> find_side_file(const std::vector<std::filesystem::path>& folders,
                                                                  std::string_view name);

// The side file `name` of the save at save_path, looked for beside it, in the current working folder and
// in data_folder(), in that order.
[[nodiscard]] std::optional<std::filesystem::path> find_side_file(const std::filesystem::path& save_path,
                                                                  std::string_view name);

} // namespace zud4
