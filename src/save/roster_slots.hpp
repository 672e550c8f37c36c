// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "save/save_image.hpp"

namespace zud4 {

// The player behind line s of catalogue entry t: a roster slot minus one for the teams and the two
// roster groups, s itself for "all players", s - 185 for the custom players. NO_PLAYER for an empty
// slot; for a damaged slot (value above 4922) the number that slot names, which has no record.
// Indexes outside the entry give NO_PLAYER and read nothing.
[[nodiscard]] PlayerNumber player_number_at(const SaveImage& image, CatalogueIndex t, int s);

} // namespace zud4
