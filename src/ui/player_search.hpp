// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The find box of the player page: which players a typed text names among every player of the save,
// whatever list is shown, and the list in which a found player is shown.

#include "roster/player_teams.hpp"
#include "save/save_image.hpp"

#include <QString>

#include <vector>

namespace zud4::ui {

// Every player with a record whose name the text names, in the order repeated Enter visits them: the
// player whose number the text is, then names equal to the text, then names starting with it, then
// names holding it elsewhere; case is ignored, and within each kind regular players come in number
// order before custom ones. An empty (or blank) text names nobody.
[[nodiscard]] std::vector<PlayerNumber> find_players(const SaveImage& image, const QString& text);

// The entry a found player is shown in: his club, else his national team, else the entry listing
// every regular (or every custom) player.
[[nodiscard]] CatalogueIndex team_to_show(const PlayerTeams& teams, PlayerNumber player);

} // namespace zud4::ui
