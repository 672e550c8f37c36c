// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "save/change_set.hpp"

#include <array>
#include <filesystem>

namespace zud4 {

// The image of the name supplement file: names and shirt names for up to 199 players whose name is
// empty in the save. All zeros when the file is missing, so no key ever matches.
struct NameSupplement
{
    std::array<Byte, SUPPLEMENT_SIZE> bytes{};
};

// Reads at most SUPPLEMENT_SIZE bytes; a missing, unreadable or short file leaves the rest zero.
[[nodiscard]] NameSupplement read_name_supplement(const std::filesystem::path& path);

// Copies the supplement's name and shirt name into every regular player whose first name unit is 0
// and for whom a key (player number + 1) exists; the first matching entry wins. It runs as a
// save is opened: what it changes is what the user finds in the file, not an edit of theirs.
void fill_empty_names(Edit& edit, const NameSupplement& supplement);
// The same on an image just read, as every front end does when it opens a save: no change set is kept.
void fill_empty_names_on_opening(SaveImage& image, const NameSupplement& supplement);

} // namespace zud4
