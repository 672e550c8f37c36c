// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/player_teams.hpp"
#include "support/fixture_save.hpp"

#include <gtest/gtest.h>

namespace zud4 {
namespace {

// Looks players up in an index built from a save's rosters: a player on several lists gets the
// team with the lowest index, as player 7 gets FIRST_CLUB and not LAST_CLUB, and one on no list
// gets nullopt.
TEST(PlayerTeams, NamesTheFirstClubAndSquadOfEachPlayer)
{
    test::FixtureSave save;
    save.club_roster(FIRST_CLUB, {5, 7}).club_roster(LAST_CLUB, {7, 9});
    save.national_squad(0, {7}).national_squad(NATIONAL_TEAM_COUNT - 1, {REGULAR_PLAYER_COUNT - 1, 5});
    save.roster_value(FIRST_CLUB + 1, 0, 6000); // a damaged slot names no player with a record

    const PlayerTeams teams(save.image());

    EXPECT_EQ(teams.club_of(5), FIRST_CLUB);
    EXPECT_EQ(teams.club_of(7), FIRST_CLUB);
    EXPECT_EQ(teams.club_of(9), LAST_CLUB);
    EXPECT_EQ(teams.club_of(FIRST_CUSTOM_PLAYER), std::nullopt);
    EXPECT_EQ(teams.club_of(REGULAR_PLAYER_COUNT - 1), std::nullopt);
    EXPECT_EQ(teams.national_team_of(7), 0);
    EXPECT_EQ(teams.national_team_of(5), NATIONAL_TEAM_COUNT - 1);
    EXPECT_EQ(teams.national_team_of(REGULAR_PLAYER_COUNT - 1), NATIONAL_TEAM_COUNT - 1);
    EXPECT_EQ(teams.national_team_of(FIRST_CUSTOM_PLAYER), std::nullopt);
    // These numbers have no record. 5999 is the player the damaged slot value 6000 would mean,
    // since a slot holds the number plus one, so the index must not have taken it in.
    for (const PlayerNumber outside : {NO_PLAYER, REGULAR_PLAYER_COUNT, 5999, FIRST_CUSTOM_PLAYER - 1}) {
        EXPECT_EQ(teams.club_of(outside), std::nullopt) << outside;
        EXPECT_EQ(teams.national_team_of(outside), std::nullopt) << outside;
    }
}

} // namespace
} // namespace zud4
