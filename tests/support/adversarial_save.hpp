// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A save full of stored values that the display conversions and the drop-down boxes cannot reproduce:
// what every front end must leave exactly as it is unless the user changes that very field.

#include "support/fixture_save.hpp"

#include <string_view>
#include <vector>

namespace zud4::test {

struct AdversarialPlayer
{
    PlayerNumber player;
    std::string_view what;
};

// Regular players 1..N in the squad of national team 0 (line i - 1 is player i), so the player page
// shows the first of them right after opening; each a record no display text or box can reproduce.
// The attribute blocks are filled with a pattern first, so uncovered bits are set too.
[[nodiscard]] std::vector<AdversarialPlayer> adversarial_players();

// The fixture holding every adversarial player, stadium names that do not survive the trip through
// display text (stadium 0 among them), and a club (64) whose roster holds a damaged entry (6000)
// between two players.
[[nodiscard]] FixtureSave adversarial_save();

inline constexpr CatalogueIndex ADVERSARIAL_CLUB = 64;

} // namespace zud4::test
