// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Which club and which national team each player belongs to, read once from the rosters, for lists,
// filters and comparisons that show a player's teams beside the player.

#include "save/save_image.hpp"

#include <optional>
#include <vector>

namespace zud4 {

class PlayerTeams
{
public:
    explicit PlayerTeams(const SaveImage& image);

    // The catalogue index (64..201) of the first club whose roster names the player, if any.
    [[nodiscard]] std::optional<CatalogueIndex> club_of(PlayerNumber n) const;
    // The catalogue index (0..63) of the first national squad that names the player, if any.
    [[nodiscard]] std::optional<CatalogueIndex> national_team_of(PlayerNumber n) const;

private:
    [[nodiscard]] static std::optional<std::size_t> position(PlayerNumber n);

    std::vector<CatalogueIndex> club_;
    std::vector<CatalogueIndex> national_;
};

} // namespace zud4
