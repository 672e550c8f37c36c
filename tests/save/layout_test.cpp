// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/layout.hpp"
#include "save/roster_slots.hpp"
#include "support/fixture_save.hpp"

#include <gtest/gtest.h>

namespace zud4 {
namespace {

// Pins the save layout to literal byte offsets, checks that record regions fit inside their
// checksum blocks, and checks how a team and slot pair resolves to a player number. The offset
// cases sit at the ends of the tables, so a wrong base or stride shifts the result. Comparing an
// optional offset with a number also fails when the optional is empty.
TEST(Layout, OffsetsAtTheEdgesOfEveryTable)
{
    EXPECT_EQ(record_offset(0), 31692u);
    EXPECT_EQ(record_offset(4921), 641896u);
    EXPECT_EQ(record_offset(-185), 8744u);
    EXPECT_EQ(record_offset(-2), 31436u);
    EXPECT_EQ(national_slot_offset(63, 22), 660828u);
    EXPECT_EQ(club_slot_offset(201, 31), 670120u);
    EXPECT_EQ(club_slot_offset(203, 119), 670424u);
    EXPECT_EQ(shirt_number_offset(201, 31), 657693u);
    EXPECT_EQ(stadium_name_offset(29), 7721u);
    EXPECT_EQ(team_name_offset(137), 816601u);
}

TEST(Layout, NumbersWithoutARecord)
{
    // The number -1 falls in the gap between the two record ranges, -185 to -2 and 0 to 4921; -186
    // and 4922 are one step outside them.
    for (PlayerNumber n : {-1, -186, 4922, 65535, -100000}) {
        EXPECT_FALSE(record_offset(n).has_value()) << n;
    }
}

TEST(Layout, RecordRegionsStayInsideTheirChecksumBlocks)
{
    EXPECT_GE(*record_offset(-185), block_range(ChecksumBlock::B2).first);
    EXPECT_LE(*record_offset(-2) + RECORD_SIZE, block_range(ChecksumBlock::B2).end);
    EXPECT_GE(*record_offset(0), block_range(ChecksumBlock::B3).first);
    EXPECT_LE(*record_offset(4921) + RECORD_SIZE, block_range(ChecksumBlock::B3).end);
    EXPECT_LE(stadium_name_offset(29) + STADIUM_NAME_SIZE, block_range(ChecksumBlock::B1).end);
    EXPECT_LE(club_slot_offset(203, 119) + 2, block_range(ChecksumBlock::B4).end);
    EXPECT_LE(team_name_offset(137) + TEAM_NAME_RECORD_SIZE, SAVE_SIZE);
}

TEST(PlayerNumberAt, MapsEveryKindOfEntry)
{
    test::FixtureSave save;
    // An entry holds the player number plus one, low byte first, and zero means nobody: 0x133A is
    // 4922, so it reads as player 4921.
    save.roster_value(0, 0, 0x0000).roster_value(0, 1, 0x0001).roster_value(0, 2, 0x133A);
    save.club_roster(64, {7, 8}).club_roster(203, {});
    save.roster_value(203, 119, 12);
    const SaveImage& image = save.image();

    struct Case
    {
        CatalogueIndex t;
        int s;
        PlayerNumber expected;
    };
    const Case cases[] = {
        {0, 0, NO_PLAYER}, // bytes 00 00
        {0, 1, 0}, // bytes 01 00
        {0, 2, 4921}, // bytes 3A 13
        {64, 1, 8},
        {64, 2, NO_PLAYER},
        {203, 119, 11},
        {204, 4921, 4921},
        {205, 0, -185},
        {205, 183, -2},
        {-1, 0, NO_PLAYER},
        {206, 0, NO_PLAYER},
        {64, 32, NO_PLAYER},
        {0, 23, NO_PLAYER},
        {204, 4922, NO_PLAYER},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(player_number_at(image, c.t, c.s), c.expected) << c.t << "," << c.s;
    }
}

} // namespace
} // namespace zud4
