// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/side_files.hpp"

#include <cstdlib>
#include <system_error>

namespace zud4 {
namespace {

// Builds the ordered list of folders in which a save's companion files may lie, and returns the
// first regular file found there. The overload taking a save path reads the working folder and
// data_folder(), orders them with side_file_folders() and passes the list to the searching
// overload. Nothing is cached, so a changed environment or working folder takes effect at the next
// call.
constexpr std::string_view PROGRAM_FOLDER = "zud4-editor";

std::filesystem::path environment_path(const char* name)
{
    // getenv() gives null for an unset variable, and a path must not be built from null. Unset and
    // empty variables therefore both come out as an empty path.
    const char* value = std::getenv(name);
    return value == nullptr ? std::filesystem::path() : std::filesystem::path(value);
}

} // namespace

std::filesystem::path data_folder()
{
    // Only one of the second and third is set on a given system: APPDATA on Windows, HOME elsewhere.
    if (auto folder = environment_path("XDG_DATA_HOME"); folder.is_absolute()) {
        // A relative XDG_DATA_HOME fails the test and falls through to the next variable.
        return folder / PROGRAM_FOLDER;
    }
    if (auto folder = environment_path("APPDATA"); !folder.empty()) {
        return folder / PROGRAM_FOLDER;
    }
    if (auto home = environment_path("HOME"); !home.empty()) {
        return home / ".local" / "share" / PROGRAM_FOLDER;
    }
    return {};
}

std::vector<std::filesystem::path> side_file_folders(const std::filesystem::path& save_path,
                                                     const std::filesystem::path& working_folder,
                                                     const std::filesystem::path& data_folder)
{
    std::vector<std::filesystem::path> folders;
    // A save named without a folder stands in the working folder, which comes next anyway.
    for (const std::filesystem::path& folder : {save_path.parent_path(), working_folder, data_folder}) {
        // An empty folder joined with a name would be relative to the working folder, so it is
        // left out.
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
        std::error_code error;
        // The error_code overload reports a failure as false instead of throwing, so an unreadable
        // folder doesn't end the search.
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> find_side_file(const std::filesystem::path& save_path, std::string_view name)
{
    std::error_code error;
    // On failure the path is empty, and side_file_folders() drops it.
    std::filesystem::path working = std::filesystem::current_path(error);
    return find_side_file(side_file_folders(save_path, working, data_folder()), name);
}

} // namespace zud4
