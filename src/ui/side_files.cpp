// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/side_files.hpp"

#include <system_error>

namespace zud4::ui {

// Lists the folders to search for a side file and finds the first regular file of a given name in
// them. The order is the precedence: the save's folder, then the working folder, then the data
// folder, so a file beside the save hides its namesakes further on.
std::vector<std::filesystem::path> side_file_folders(const std::filesystem::path& save_path,
                                                     const std::filesystem::path& working_folder,
                                                     const std::filesystem::path& data_folder)
{
    std::vector<std::filesystem::path> folders;
    for (const std::filesystem::path& folder : {save_path.parent_path(), working_folder, data_folder}) {
        // A bare file name has an empty parent path, which gives no folder to search.
        if (!folder.empty()) {
            folders.push_back(folder);
        }
    }
    return folders;
}

std::optional<std::filesystem::path> find_side_file(const std::vector<std::filesystem::path>& folders,
                                                    std::string_view name)
{
    for (const std::filesystem::path& folder : folders) {
        std::filesystem::path candidate = folder / name;
        // With an error code, a candidate that cannot be examined is passed over instead of
        // throwing.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

} // namespace zud4::ui
