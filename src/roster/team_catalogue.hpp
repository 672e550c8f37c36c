// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The 206 entries through which players are chosen, and the player list of each entry, as plain data
// so that the window and the command line show the same lines.

#include "roster/field_value.hpp"
#include "save/save_image.hpp"

#include <array>
#include <span>
#include <vector>

namespace zud4 {

using NationalTeamNames = std::array<DisplayText, NATIONAL_TEAM_COUNT>;

// Entry texts in catalogue order: the 64 national names as given, the 138 club names from the save,
// then the four fixed group names.
[[nodiscard]] std::vector<DisplayText> catalogue_texts(const SaveImage& image, const NationalTeamNames& national_names);

// Club c (0..137) as its selector line shows it; empty for any other c.
[[nodiscard]] DisplayText club_name(const SaveImage& image, int club);
// Stores display text as club c's name (0..137), as the stadium page stores a stadium's name: the
// escapes encoded, cut after the last whole character that fits the 24 bytes, zeros after it. Noted as
// the club's roster entity, field "name", when the bytes change; any other c changes nothing.
NameRename rename_club(Edit& edit, int club, std::string_view text);

// One line of a player list: the text shown, the roster slot (or group position) it stands for, and
// the player behind it. `player` is NO_PLAYER for an empty national slot, whose line reads "(空位)"; a
// damaged roster value (above 4922) names a number without a record, and its line reads "无效球员 #"
// and that number. Only a line whose player has_record() is ever read or written.
struct ListLine
{
    DisplayText text;
    int slot;
    PlayerNumber player;
};

// The lines of entry t (0..205): 23 per national team, the occupied slots of a club or group table in
// slot order, every regular or custom player. An index outside the catalogue gives no lines.
[[nodiscard]] std::vector<ListLine> list_players(const SaveImage& image, CatalogueIndex t);

} // namespace zud4
