// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/file/backup.hpp"

#include "save/file/save_file.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <system_error>

namespace zud4 {
namespace {

struct ControlName
{
    std::string_view name;
    BackupControl control;
};

// The first name of each kind is its full name.
constexpr std::array<ControlName, 8> CONTROL_NAMES{{
    {"none", BackupControl::None},
    {"off", BackupControl::None},
    {"simple", BackupControl::Simple},
    {"never", BackupControl::Simple},
    {"numbered", BackupControl::Numbered},
    {"t", BackupControl::Numbered},
    {"existing", BackupControl::Existing},
    {"nil", BackupControl::Existing},
}};

constexpr std::string_view SIMPLE_SUFFIX = ".bak";
constexpr std::string_view NUMBER_OPEN = ".~";
constexpr std::string_view NUMBER_CLOSE = "~";

// The number of "NAME.bak.~N~" when `name` is one: digits without a leading zero.
std::optional<std::string_view> backup_number(std::string_view name, std::string_view stem)
{
    if (!name.starts_with(stem) || !name.ends_with(NUMBER_CLOSE)) {
        return std::nullopt;
    }
    name.remove_prefix(stem.size());
    name.remove_suffix(NUMBER_CLOSE.size());
    if (name.empty() || name.front() == '0'
        || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return name;
}

// Numbers as digit strings, so that no count of backups overflows.
bool smaller_number(std::string_view a, std::string_view b)
{
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

std::string plus_one(std::string number)
{
    auto digit = number.rbegin();
    for (; digit != number.rend() && *digit == '9'; ++digit) {
        *digit = '0';
    }
    if (digit == number.rend()) {
        number.insert(number.begin(), '1');
    } else {
        ++*digit;
    }
    return number;
}

// The highest number among the numbered backups beside the file, if it has any.
std::optional<std::string> highest_backup_number(const std::filesystem::path& file)
{
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const std::string stem = file.filename().string() + std::string(SIMPLE_SUFFIX) + std::string(NUMBER_OPEN);
    std::optional<std::string> highest;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        const auto number = backup_number(name, stem);
        if (number && (!highest || smaller_number(*highest, *number))) {
            highest = std::string(*number);
        }
    }
    return highest;
}

} // namespace

std::optional<BackupControl> parse_backup_control(std::string_view text)
{
    if (text.empty()) {
        return std::nullopt;
    }
    std::optional<BackupControl> found;
    for (const auto& [name, control] : CONTROL_NAMES) {
        if (name == text) {
            return control;
        }
        if (name.starts_with(text)) {
            if (found && *found != control) {
                return std::nullopt; // the start of names of two kinds
            }
            found = control;
        }
    }
    return found;
}

std::string_view backup_control_name(BackupControl control)
{
    return std::find_if(CONTROL_NAMES.begin(),
                        CONTROL_NAMES.end(),
                        [control](const ControlName& entry) { return entry.control == control; })
        ->name;
}

std::optional<std::filesystem::path> next_backup_name(const std::filesystem::path& file, BackupControl control)
{
    if (control == BackupControl::None) {
        return std::nullopt;
    }
    std::filesystem::path name = file;
    name += SIMPLE_SUFFIX;
    if (control == BackupControl::Simple) {
        return name;
    }
    const auto highest = highest_backup_number(file);
    if (control == BackupControl::Existing && !highest) {
        return name;
    }
    name += std::string(NUMBER_OPEN) + plus_one(highest.value_or("0")) + std::string(NUMBER_CLOSE);
    return name;
}

std::optional<StoreFailure> store_save_with_backup(const std::filesystem::path& path,
                                                   SaveImage& image,
                                                   BackupControl control,
                                                   const InputFiles& inputs)
{
    std::error_code error;
    const auto backup = next_backup_name(path, control);
    if (backup && std::filesystem::is_regular_file(path, error)) {
        const auto kept = read_whole_file(path, MAX_BACKUP_SIZE);
        if (!kept) {
            return StoreFailure{StoreStep::ReadReplaced, kept.error()};
        }
        InputFiles not_to_hit = inputs;
        not_to_hit.push_back(path);
        if (auto failure = write_file_atomically(
                *backup, *kept, not_to_hit, WriteOptions{.through_links = false, .attributes_from = path})) {
            return StoreFailure{StoreStep::WriteBackup, std::move(*failure)};
        }
    }
    if (auto failure = store_save_image(path, image, inputs)) {
        return StoreFailure{StoreStep::Store, std::move(*failure)};
    }
    return std::nullopt;
}

} // namespace zud4
