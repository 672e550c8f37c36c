// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/file/backup.hpp"

#include "save/file/save_file.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <system_error>

namespace zud4 {
namespace {

// One table serves both directions: parse_backup_control searches it by name, and
// backup_control_name takes the first row of a kind.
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

// In UTF-8, which every platform's file names convert to.
constexpr std::u8string_view SIMPLE_SUFFIX = u8".bak";
constexpr std::u8string_view NUMBER_OPEN = u8".~";
constexpr std::u8string_view NUMBER_CLOSE = u8"~";

// The number of "NAME.bak.~N~" when `name` is one: digits without a leading zero.
std::optional<std::u8string> backup_number(std::u8string_view name, std::u8string_view stem)
{
    if (!name.starts_with(stem) || !name.ends_with(NUMBER_CLOSE)) {
        return std::nullopt;
    }
    name.remove_prefix(stem.size());
    name.remove_suffix(NUMBER_CLOSE.size());
    if (name.empty() || name.front() == u8'0'
        || !std::all_of(name.begin(), name.end(), [](char8_t c) { return c >= u8'0' && c <= u8'9'; })) {
        return std::nullopt;
    }
    // Returned as a copy, because the view points into a temporary string that
    // highest_backup_number makes for each entry.
    return std::u8string(name);
}

// Numbers as digit strings, so that no count of backups overflows.
bool smaller_number(std::u8string_view a, std::u8string_view b)
{
    // Without leading zeros a longer number is the larger one, and equal lengths compare digit by
    // digit: "9" comes before "10", and "19" before "21".
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// Adds one as on paper, from the last digit: trailing nines become zeros and the digit before them
// goes up, so "199" gives "200".
std::u8string plus_one(std::u8string number)
{
    auto digit = number.rbegin();
    for (; digit != number.rend() && *digit == u8'9'; ++digit) {
        *digit = u8'0';
    }
    // Every digit was a nine, so the number grows by one digit: "99" has become "00" and now turns
    // into "100".
    if (digit == number.rend()) {
        number.insert(number.begin(), u8'1');
    } else {
        ++*digit;
    }
    return number;
}

// The highest number among the numbered backups beside the file, if it has any.
std::optional<std::u8string> highest_backup_number(const std::filesystem::path& file)
{
    // A bare file name has no parent path, and an empty path can't be listed, so the current
    // folder is named explicitly.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const std::u8string stem = file.filename().u8string() + std::u8string(SIMPLE_SUFFIX) + std::u8string(NUMBER_OPEN);
    std::optional<std::u8string> highest;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const auto number = backup_number(entry.path().filename().u8string(), stem);
        if (number && (!highest || smaller_number(*highest, *number))) {
            highest = number;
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
        // No name in the table is the start of another, so the ambiguity check below can't return
        // before a later exact match is reached. A new name should keep it that way.
        if (name == text) {
            return control;
        }
        if (name.starts_with(text)) {
            // Compares kinds, not names. "n" starts both "none" and "never", which differ in kind,
            // so it gives nothing, while "nu" fits only "numbered".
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
    // The result is dereferenced without a check for the end, so every BackupControl value needs a
    // row in the table.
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
    // Appends to the file name without a separator and keeps the extension: "out.sav" becomes
    // "out.sav.bak".
    name += SIMPLE_SUFFIX;
    if (control == BackupControl::Simple) {
        return name;
    }
    const auto highest = highest_backup_number(file);
    if (control == BackupControl::Existing && !highest) {
        return name;
    }
    // With no numbered backup yet, "0" plus one gives 1. Otherwise gaps stay unfilled: with 1 and
    // 5 present, the next is 6.
    name += std::u8string(NUMBER_OPEN) + plus_one(highest.value_or(u8"0")) + std::u8string(NUMBER_CLOSE);
    return name;
}

std::optional<StoreFailure> store_save_with_backup(const std::filesystem::path& path,
                                                   SaveImage& image,
                                                   BackupControl control,
                                                   const InputFiles& inputs)
{
    // A target the store would refuse gets no backup either.
    if (auto refused = check_write_target(path, inputs)) {
        // Reported as the Store step, since it is the save's own target that is refused and not
        // the backup's.
        return StoreFailure{StoreStep::Store, std::move(*refused)};
    }
    std::error_code error;
    const auto backup = next_backup_name(path, control);
    // The error argument keeps a failed query from throwing; a missing file simply counts as not
    // regular, and the store goes ahead without a backup.
    if (backup && std::filesystem::is_regular_file(path, error)) {
        const auto kept = read_whole_file(path, MAX_BACKUP_SIZE);
        if (!kept) {
            return StoreFailure{StoreStep::ReadReplaced, kept.error()};
        }
        InputFiles not_to_hit = inputs;
        // The backup's name may be a hard link to the very file being kept; listing the path as an
        // input makes the write refuse that.
        not_to_hit.push_back(path);
        if (auto failure = write_file_atomically(
                *backup, *kept, not_to_hit, WriteOptions{.through_links = false, .attributes_from = path})) {
            return StoreFailure{StoreStep::WriteBackup, std::move(*failure)};
        }
    }
    // Takes the caller's inputs and not not_to_hit, which contains this very target.
    if (auto failure = store_save_image(path, image, inputs)) {
        return StoreFailure{StoreStep::Store, std::move(*failure)};
    }
    return std::nullopt;
}

} // namespace zud4
