// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/player_teams.hpp"

#include "save/layout.hpp"
#include "save/roster_slots.hpp"

namespace zud4 {
namespace {

// Builds two tables from the rosters, one of clubs and one of national teams, and answers lookups
// from them. The constructor files each team under the place position() gives its player, and the
// lookups use the same mapping. The image is not kept, so later roster edits need a new
// PlayerTeams.
constexpr CatalogueIndex NONE = -1;

void note_members(const SaveImage& image,
                  CatalogueIndex first,
                  CatalogueIndex last,
                  std::vector<CatalogueIndex>& team_of,
                  std::optional<std::size_t> (*position)(PlayerNumber))
{
    for (CatalogueIndex t = first; t <= last; ++t) {
        for (int s = 0; s < slot_count(t); ++s) {
            const auto at = position(player_number_at(image, t, s));
            // Teams run in ascending index and a filled place is kept: a player listed by clubs 70
            // and 90 belongs to 70.
            if (at && team_of[*at] == NONE) {
                team_of[*at] = t;
            }
        }
    }
}

} // namespace

// national_ copies club_ while it still holds only NONE, which relies on club_ being declared
// first.
PlayerTeams::PlayerTeams(const SaveImage& image)
    : club_(REGULAR_PLAYER_COUNT + CUSTOM_PLAYER_COUNT, NONE)
    , national_(club_)
{
    note_members(image, FIRST_CLUB, LAST_CLUB, club_, &PlayerTeams::position);
    note_members(image, 0, NATIONAL_TEAM_COUNT - 1, national_, &PlayerTeams::position);
}

std::optional<std::size_t> PlayerTeams::position(PlayerNumber n)
{
    if (n >= 0 && n < REGULAR_PLAYER_COUNT) {
        return static_cast<std::size_t>(n);
    }
    // Custom players sit behind the regular ones: -185 lands at 4922, -2 at 5105.
    if (n >= FIRST_CUSTOM_PLAYER && n <= LAST_CUSTOM_PLAYER) {
        return static_cast<std::size_t>(REGULAR_PLAYER_COUNT + (n - FIRST_CUSTOM_PLAYER));
    }
    return std::nullopt;
}

std::optional<CatalogueIndex> PlayerTeams::club_of(PlayerNumber n) const
{
    const auto at = position(n);
    if (!at || club_[*at] == NONE) {
        return std::nullopt;
    }
    return club_[*at];
}

std::optional<CatalogueIndex> PlayerTeams::national_team_of(PlayerNumber n) const
{
    const auto at = position(n);
    if (!at || national_[*at] == NONE) {
        return std::nullopt;
    }
    return national_[*at];
}

} // namespace zud4
