// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/player_search.hpp"

#include "player/player.hpp"
#include "save/layout.hpp"
#include "ui/ui_text.hpp"

#include <array>

namespace zud4::ui {
namespace {

// The ways a name can match, best first. The values index the lists in find_players, which joins
// them in this order, so moving one changes the order of the results. COUNT is the number of lists
// and also stands for no match.
enum class Match { Number, Equal, Start, Inside, COUNT };

} // namespace

std::vector<PlayerNumber> find_players(const SaveImage& image, const QString& text)
{
    const QString needle = text.trimmed();
    if (needle.isEmpty()) {
        return {};
    }
    bool is_number = false;
    // Text that is no number gives 0, so is_number has to be tested too, or any word would match
    // player 0.
    const int number = needle.toInt(&is_number);
    std::array<std::vector<PlayerNumber>, static_cast<std::size_t>(Match::COUNT)> found;
    const auto visit = [&](PlayerNumber n) {
        const QString name = to_qt(player_name(image, n));
        // The first test that holds decides, so a player lands in one list only: for "10", player
        // 10 counts as Number even if his name contains it.
        Match match = Match::COUNT;
        if (is_number && n == number) {
            match = Match::Number;
        } else if (name.compare(needle, Qt::CaseInsensitive) == 0) {
            match = Match::Equal;
        } else if (name.startsWith(needle, Qt::CaseInsensitive)) {
            match = Match::Start;
        } else if (name.contains(needle, Qt::CaseInsensitive)) {
            match = Match::Inside;
        }
        if (match != Match::COUNT) {
            found[static_cast<std::size_t>(match)].push_back(n);
        }
    };
    for (PlayerNumber n = 0; n < REGULAR_PLAYER_COUNT; ++n) {
        visit(n);
    }
    for (PlayerNumber n = FIRST_CUSTOM_PLAYER; n <= LAST_CUSTOM_PLAYER; ++n) {
        visit(n);
    }
    std::vector<PlayerNumber> players;
    for (const auto& kind : found) {
        players.insert(players.end(), kind.begin(), kind.end());
    }
    return players;
}

CatalogueIndex team_to_show(const PlayerTeams& teams, PlayerNumber player)
{
    if (const auto club = teams.club_of(player)) {
        return *club;
    }
    if (const auto national = teams.national_team_of(player)) {
        return *national;
    }
    return player >= 0 ? ALL_PLAYERS : CUSTOM_PLAYERS;
}

} // namespace zud4::ui
