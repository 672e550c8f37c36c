// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "save/save_image.hpp"

#include <cstdint>
#include <string>

namespace zud4 {

inline constexpr std::uint32_t DEFAULT_SAMPLE_SEED = 2004;

// A synthetic but plausible save, for trying the editor without the game: named players with
// sensible attributes, packed club rosters with shirt numbers, national squads, free agents, club and
// stadium names. The same seed gives the same bytes on every machine. The image is plain; storing it
// writes the checksums.
[[nodiscard]] SaveImage make_sample_save(std::uint32_t seed = DEFAULT_SAMPLE_SEED);

// A zud4.ini naming the 64 national teams, in code page 936 with CR LF line ends as the game's own, so
// that the sample opens with names instead of "error" in the first catalogue entries.
[[nodiscard]] std::string sample_national_team_names();

} // namespace zud4
