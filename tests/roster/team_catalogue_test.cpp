// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/team_catalogue.hpp"
#include "support/fixture_save.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zud4 {
namespace {

// Code page 936 forms of the texts the catalogue shows.
const DisplayText INITIAL_MEMBERS_TEXT = "Ml\xB3\xF5\xCA\xBC\xB6\xD3\xD4\xB1"; // Ml初始队员
const DisplayText FREE_AGENTS_TEXT = "\xD7\xD4\xD3\xC9\xC7\xF2\xD4\xB1"; // 自由球员
const DisplayText ALL_PLAYERS_TEXT = "\xCB\xF9\xD3\xD0\xC7\xF2\xD4\xB1"; // 所有球员
const DisplayText CUSTOM_PLAYERS_TEXT = "\xD7\xD4\xB6\xA8\xD2\xE5\xC7\xF2\xD4\xB1"; // 自定义球员
const DisplayText EMPTY_SLOT_TEXT = "(\xBF\xD5\xCE\xBB)"; // (空位)
// The tests append the player number to this text, as in "5000" for player 5000.
const DisplayText INVALID_PLAYER_TEXT = "\xCE\xDE\xD0\xA7\xC7\xF2\xD4\xB1 #"; // 无效球员 #

// Gives every national team the same text, so an entry set afterwards stands out at its own index.
NationalTeamNames names_all(const DisplayText& text)
{
    NationalTeamNames names;
    names.fill(text);
    return names;
}

// The catalogue is one run of indexes: 64 national teams at 0 to 63, 138 clubs at 64 to 201 and
// four groups at 202 to 205, 206 in all. Club c sits at 64 + c, so club 137 is entry 201.
TEST(CatalogueTexts, NationalNamesThenClubsThenGroups)
{
    test::FixtureSave save;
    save.club_name(0, "Club Zero").club_name(137, "\xE6\x9B\xBC\xE8\x81\x94"); // 曼联 in UTF-8
    NationalTeamNames names = names_all("error");
    // National names are already in code page 936 and pass through unchanged, whereas club names
    // are stored as UTF-8 and converted, as entry 201 shows.
    names[1] = "\xD6\xD0\xB9\xFA"; // 中国, as zud4.ini gives it

    const auto texts = catalogue_texts(save.image(), names);
    ASSERT_EQ(texts.size(), 206u);
    EXPECT_EQ(texts[0], "error");
    EXPECT_EQ(texts[1], "\xD6\xD0\xB9\xFA");
    EXPECT_EQ(texts[63], "error");
    EXPECT_EQ(texts[64], "Club Zero");
    EXPECT_EQ(texts[64], club_name(save.image(), 0));
    // A club without a name keeps its entry, or all later indexes would shift.
    EXPECT_EQ(texts[65], "");
    EXPECT_EQ(texts[201], "\xC2\xFC\xC1\xAA");
    EXPECT_EQ(texts[202], INITIAL_MEMBERS_TEXT);
    EXPECT_EQ(texts[203], FREE_AGENTS_TEXT);
    EXPECT_EQ(texts[204], ALL_PLAYERS_TEXT);
    EXPECT_EQ(texts[205], CUSTOM_PLAYERS_TEXT);
}

TEST(ClubName, ReadsTheFirst24BytesUpToTheFirstZero)
{
    test::FixtureSave save;
    // Exactly 24 letters, so the field has no zero byte and only its size ends the name. The Z set
    // next would be appended by a reader that ran on.
    save.club_name(3, "ABCDEFGHIJKLMNOPQRSTUVWX");
    save.image().set_byte(team_name_offset(3) + TEAM_NAME_SIZE, 'Z'); // outside the name field
    // The explicit length keeps the bytes from the zero onwards; without it the string would be
    // empty and nothing would lie behind the terminator.
    save.club_name(4, std::string("\0Hidden", 7));
    save.club_name(5, std::string("Short\0Tail", 10));
    save.club_name(6, "Next");

    EXPECT_EQ(club_name(save.image(), 3), "ABCDEFGHIJKLMNOPQRSTUVWX");
    EXPECT_EQ(club_name(save.image(), 4), "");
    EXPECT_EQ(club_name(save.image(), 5), "Short");
    EXPECT_EQ(club_name(save.image(), 6), "Next");
    EXPECT_EQ(catalogue_texts(save.image(), names_all("error"))[64 + 6], "Next");
    // Club numbers run from 0 to 137; the numbers just outside give an empty name.
    EXPECT_EQ(club_name(save.image(), -1), "");
    EXPECT_EQ(club_name(save.image(), 138), "");
}

TEST(ListPlayers, NationalSquadKeepsAll23Slots)
{
    test::FixtureSave save;
    save.player_name(7, u"Alice").player_name(4921, u"\u5F20\u4E09"); // 张三
    save.national_squad(5, {7, NO_PLAYER, 4921});
    // A raw roster value is one above the player number, so 5001 lists as player 5000. That is
    // past the last regular record, 4921, and the line shows the invalid-player text instead of a
    // name.
    save.roster_value(5, 22, 5001);

    const auto lines = list_players(save.image(), 5);
    // Stops the test on a wrong size, since the checks below index the lines directly.
    ASSERT_EQ(lines.size(), 23u);
    for (int s = 0; s < 23; ++s) {
        EXPECT_EQ(lines[static_cast<std::size_t>(s)].slot, s);
    }
    EXPECT_EQ(lines[0].player, 7);
    EXPECT_EQ(lines[0].text, "Alice");
    EXPECT_EQ(lines[1].player, NO_PLAYER);
    EXPECT_EQ(lines[1].text, EMPTY_SLOT_TEXT);
    EXPECT_EQ(lines[2].player, 4921);
    EXPECT_EQ(lines[2].text, "\xD5\xC5\xC8\xFD");
    // Slot 3 was not given to national_squad and still has a line, unlike an empty club slot,
    // which is left out.
    EXPECT_EQ(lines[3].player, NO_PLAYER);
    EXPECT_EQ(lines[22].player, 5000);
    EXPECT_EQ(lines[22].text, INVALID_PLAYER_TEXT + "5000");
}

TEST(ListPlayers, ClubListsOccupiedSlotsInSlotOrder)
{
    test::FixtureSave save;
    // Slot s holds player 20 + s, so the last line must be slot 19 with player 39.
    save.club_roster(70, {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39});
    save.player_name(39, u"Last");

    const auto lines = list_players(save.image(), 70);
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[19].slot, 19);
    EXPECT_EQ(lines[19].player, 39);
    EXPECT_EQ(lines[19].text, "Last");
    EXPECT_EQ(lines[0].text, ""); // an empty name keeps its line
    // A club with no players gives an empty list, not lines for empty slots.
    EXPECT_TRUE(list_players(save.image(), 71).empty());
}

TEST(ListPlayers, LinesOfATableWithHolesKeepTheirSlots)
{
    test::FixtureSave save;
    save.player_name(10, u"Ten").player_name(11, u"Eleven");
    save.club_roster(64, {NO_PLAYER, 10, NO_PLAYER, NO_PLAYER, 11});
    // 0xFFFF is 65535, which lists as player 65534. It must stay a positive number without a
    // record and not turn into one of the negative custom player numbers.
    save.roster_value(64, 31, 0xFFFF);

    const auto lines = list_players(save.image(), 64);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].slot, 1);
    EXPECT_EQ(lines[0].player, 10);
    EXPECT_EQ(lines[0].text, "Ten");
    EXPECT_EQ(lines[1].slot, 4);
    EXPECT_EQ(lines[1].player, 11);
    EXPECT_EQ(lines[1].text, "Eleven");
    EXPECT_EQ(lines[2].slot, 31);
    EXPECT_EQ(lines[2].player, 65534);
    EXPECT_FALSE(has_record(lines[2].player));
    EXPECT_EQ(lines[2].text, INVALID_PLAYER_TEXT + "65534");
}

// Groups 202 and 203 are read from roster tables like clubs, with empty slots left out; the entry
// in slot 119 shows that the free agents' table is read that far.
TEST(ListPlayers, RosterGroupsUseTheirWholeTables)
{
    test::FixtureSave save;
    save.club_roster(202, {1, 2});
    save.club_roster(203, {3});
    save.roster_value(203, 119, 4923); // player 4922: one past the last record
    save.player_name(3, u"Free");

    const auto initial = list_players(save.image(), 202);
    ASSERT_EQ(initial.size(), 2u);
    EXPECT_EQ(initial[1].player, 2);

    const auto free_agents = list_players(save.image(), 203);
    ASSERT_EQ(free_agents.size(), 2u);
    EXPECT_EQ(free_agents[0].text, "Free");
    EXPECT_EQ(free_agents[1].slot, 119);
    EXPECT_EQ(free_agents[1].player, 4922);
    EXPECT_EQ(free_agents[1].text, INVALID_PLAYER_TEXT + "4922");
}

// Group 204 lists the player records themselves: no roster is filled here, yet each of the 4922
// players gets a line whose slot equals the player number, named or not.
TEST(ListPlayers, AllRegularPlayers)
{
    test::FixtureSave save;
    save.player_name(0, u"First").player_name(4921, u"Final");

    const auto lines = list_players(save.image(), 204);
    ASSERT_EQ(lines.size(), 4922u);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        // ASSERT ends the test at the first wrong line, where EXPECT could report thousands.
        ASSERT_EQ(lines[n].player, static_cast<PlayerNumber>(n));
        ASSERT_EQ(lines[n].slot, static_cast<int>(n));
    }
    EXPECT_EQ(lines[0].text, "First");
    EXPECT_EQ(lines[1].text, "");
    EXPECT_EQ(lines[4921].text, "Final");
}

// Custom players have negative numbers, and a line's player is its slot minus 185: slot 0 is -185
// and slot 183 is -2, which makes 184 lines.
TEST(ListPlayers, AllCustomPlayers)
{
    test::FixtureSave save;
    save.player_name(-185, u"Custom0").player_name(-2, u"Custom183");

    const auto lines = list_players(save.image(), 205);
    ASSERT_EQ(lines.size(), 184u);
    EXPECT_EQ(lines[0].player, -185);
    EXPECT_EQ(lines[0].text, "Custom0");
    EXPECT_EQ(lines[183].slot, 183);
    EXPECT_EQ(lines[183].player, -2);
    EXPECT_EQ(lines[183].text, "Custom183");
}

// Valid catalogue indexes are 0 to 205; the nearest value on either side gives an empty list.
TEST(ListPlayers, IndexOutsideTheCatalogueGivesNoLines)
{
    test::FixtureSave save;
    EXPECT_TRUE(list_players(save.image(), -1).empty());
    EXPECT_TRUE(list_players(save.image(), 206).empty());
}

} // namespace
} // namespace zud4
