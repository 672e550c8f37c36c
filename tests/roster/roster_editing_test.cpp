// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/roster_editing.hpp"
#include "save/roster_slots.hpp"
#include "support/adversarial_save.hpp"
#include "support/field_notes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace zud4 {
namespace {

// Checks the commands that edit rosters: transferring a player, moving one up or down, setting a
// shirt number and writing a slot. Small helpers run a command in its own edit, and the tests then
// compare slots, number bytes, the result and the recorded changes. A slot holds the player number
// plus one in two bytes, 0 when empty; a number byte holds the shirt number less one, 0xFF for
// none. Numbers belong to the slot, not to the player. A refused command must leave the whole
// image as it was.
constexpr CatalogueIndex A = 64;
constexpr CatalogueIndex B = 65;

// Returns the slots as stored, player number plus one, so holes and damaged entries stay visible.
std::vector<std::uint16_t> entries(const SaveImage& image, CatalogueIndex club)
{
    std::vector<std::uint16_t> values;
    for (int s = 0; s < CLUB_CAPACITY; ++s) {
        values.push_back(image.read_u16(club_slot_offset(club, s)));
    }
    return values;
}

// Builds the expected table in the same stored form: player 100 is written as 101, and the slots
// behind the given values are empty.
std::vector<std::uint16_t> packed(std::initializer_list<std::uint16_t> values)
{
    std::vector<std::uint16_t> all(values);
    all.resize(CLUB_CAPACITY, 0);
    return all;
}

// Covers all the slots, empty ones too, because a number byte can be set where no player stands.
std::vector<Byte> number_bytes(const SaveImage& image, CatalogueIndex club)
{
    std::vector<Byte> bytes;
    for (int s = 0; s < CLUB_CAPACITY; ++s) {
        bytes.push_back(image.byte(shirt_number_offset(club, s)));
    }
    return bytes;
}

// All 32 number bytes of the club 0xFF, then the given bytes from slot 0 on.
void numbers(test::FixtureSave& save, CatalogueIndex club, std::initializer_list<Byte> bytes)
{
    // A byte left at 0 would count as shirt number 1 even in an empty slot, so the table is
    // cleared before the given bytes go in.
    for (int s = 0; s < CLUB_CAPACITY; ++s) {
        save.image().set_byte(shirt_number_offset(club, s), NO_SHIRT_NUMBER);
    }
    save.shirt_numbers(club, bytes);
}

// A club whose slots 0..count-1 hold players 1000.. (roster values 1001..).
void full_roster(test::FixtureSave& save, CatalogueIndex club, int count)
{
    for (int s = 0; s < CLUB_CAPACITY; ++s) {
        // The slots from count on are set to 0, so no entry from an earlier setup remains behind
        // the last player.
        save.roster_value(club, s, s < count ? static_cast<std::uint16_t>(1001 + s) : 0);
    }
}

// Each command runs in an edit of its own, as a front end runs it.
struct Transfer
{
    // On success this is the shirt number the player got in the new club, not the slot.
    Expected<int, RosterRefusal> result;
    ChangeSet changes;
};

Transfer transfer(SaveImage& image, CatalogueIndex source, int slot, CatalogueIndex destination)
{
    Edit edit(image);
    auto result = transfer_player(edit, source, slot, destination);
    // finish() hands over what the edit recorded, so it has to come after the command.
    return {std::move(result), edit.finish()};
}

struct Move
{
    // Empty when the move was made, otherwise the reason it was not.
    std::optional<RosterRefusal> refusal;
    ChangeSet changes;
};

Move up(SaveImage& image, CatalogueIndex club, int slot)
{
    Edit edit(image);
    const auto refusal = move_up(edit, club, slot);
    return {refusal, edit.finish()};
}

Move down(SaveImage& image, CatalogueIndex club, int slot)
{
    Edit edit(image);
    const auto refusal = move_down(edit, club, slot);
    return {refusal, edit.finish()};
}

// set_shirt_number gives no result. Whether it did anything shows in the change set, which is
// empty when nothing was written.
ChangeSet number(SaveImage& image, CatalogueIndex club, int slot, std::int32_t shown)
{
    Edit edit(image);
    set_shirt_number(edit, club, slot, shown);
    return edit.finish();
}

// As with the shirt number, an empty change set is the sign that the place was refused or already
// held this player.
ChangeSet place(SaveImage& image, CatalogueIndex t, int s, PlayerNumber n)
{
    Edit edit(image);
    set_player_number_at(edit, t, s, n);
    return edit.finish();
}

TEST(FreeShirtNumber, LowestNumberNoByteHolds)
{
    std::vector<Byte> all_taken;
    // Bytes 0..31 are the shirt numbers 1..32, one for each slot of a club.
    for (int b = 0; b < 32; ++b) {
        all_taken.push_back(static_cast<Byte>(b));
    }
    // Leaves out byte 31, so number 32 is the one left free in the range.
    std::vector<Byte> last_free(all_taken.begin(), all_taken.end() - 1);

    struct Case
    {
        const char* what;
        std::vector<Byte> bytes; // from slot 0; the remaining slots hold 0xFF
        int expected;
    };
    // The search covers 1..32 and gives the lowest number missing. In the fourth row bytes 32, 98
    // and 254 mean 33, 99 and 255 and take nothing from that range, while byte 0 takes 1, so 2 is
    // free. If each of the 32 bytes holds a different number of the range, nothing is left and the
    // answer is 255.
    const Case cases[] = {
        {"no numbers", {}, 1},
        {"numbers 1, 2, 3 and 5", {0, 1, 2, 4}, 4},
        {"gaps and 0xFF between", {NO_SHIRT_NUMBER, 1, NO_SHIRT_NUMBER, 0}, 3},
        {"numbers above 32 take nothing", {32, 98, 0, 254}, 2},
        {"all but 32", last_free, 32},
        {"all of 1..32", all_taken, 255},
    };
    for (const Case& c : cases) {
        test::FixtureSave save;
        numbers(save, A, {});
        for (std::size_t s = 0; s < c.bytes.size(); ++s) {
            save.image().set_byte(shirt_number_offset(A, static_cast<int>(s)), c.bytes[s]);
        }
        EXPECT_EQ(free_shirt_number(save.image(), A), c.expected) << c.what;
    }
}

TEST(FreeShirtNumber, LooksAtEmptySlotsAndOnlyAtItsOwnClub)
{
    test::FixtureSave save;
    save.club_roster(A, {10});
    // The one player is in slot 0, yet the byte 0 in the empty slot 4 takes number 1, so the
    // answer is 2. The byte 1 stands for number 2 and appears in club B and right before the table
    // of A; if either counted, the answer would be 3.
    numbers(save, A, {NO_SHIRT_NUMBER, NO_SHIRT_NUMBER, NO_SHIRT_NUMBER, NO_SHIRT_NUMBER, 0});
    numbers(save, B, {1});
    save.image().set_byte(shirt_number_offset(A, 0) - 1, 1); // last byte of the club before
    EXPECT_EQ(free_shirt_number(save.image(), A), 2);
    // 63 and 202 lie just outside the clubs 64..201. They get the same 255 as a club with no
    // number left.
    EXPECT_EQ(free_shirt_number(save.image(), 63), 255);
    EXPECT_EQ(free_shirt_number(save.image(), 202), 255);
}

TEST(TransferPlayer, AppendsWithLowestFreeNumberAndClosesTheGap)
{
    test::FixtureSave save;
    save.club_roster(A, {100, 101, 102}); // A, B, C
    numbers(save, A, {6, 7, 8});
    save.club_roster(B, {200, 201, 202, 203});
    numbers(save, B, {0, 1, 2, 4});

    const Transfer t = transfer(save.image(), A, 0, B);
    ASSERT_TRUE(t.result.has_value());
    // This is the shirt number 4, the gap in 1, 2, 3 and 5. The slot happens to be 4 as well,
    // since B had four players.
    EXPECT_EQ(*t.result, 4);
    // Player 100 left slot 0, so the two behind him move down by one and slot 2 becomes empty.
    EXPECT_EQ(entries(save.image(), A), packed({102, 103}));
    EXPECT_EQ(entries(save.image(), B), packed({201, 202, 203, 204, 101}));
    EXPECT_EQ(player_count(save.image(), A), 2);
    EXPECT_EQ(player_count(save.image(), B), 5);

    // The roster entries move but their number bytes do not: player 101 now stands in slot 0 and
    // takes over the byte 6 that player 100 had.
    std::vector<Byte> source_numbers(32, NO_SHIRT_NUMBER);
    source_numbers[0] = 6; // numbers stay by position; the slot left empty loses its number
    source_numbers[1] = 7;
    EXPECT_EQ(number_bytes(save.image(), A), source_numbers);
    std::vector<Byte> destination_numbers(32, NO_SHIRT_NUMBER);
    destination_numbers[0] = 0;
    destination_numbers[1] = 1;
    destination_numbers[2] = 2;
    destination_numbers[3] = 4;
    destination_numbers[4] = 3;
    EXPECT_EQ(number_bytes(save.image(), B), destination_numbers);
}

TEST(TransferPlayer, FreedSourceNumberIsOfferedAgain)
{
    test::FixtureSave save;
    save.club_roster(A, {100, 101});
    numbers(save, A, {0, 1});
    save.club_roster(B, {200});
    numbers(save, B, {0});

    // Number 1 is taken in B, so player 101 gets 2.
    ASSERT_EQ(*transfer(save.image(), A, 1, B).result, 2);
    // The byte of the slot left empty in A went back to 0xFF. Had it stayed, number 2 would still
    // count as taken and the way back would give 3.
    EXPECT_EQ(free_shirt_number(save.image(), A), 2);
    ASSERT_EQ(*transfer(save.image(), B, 1, A).result, 2);
    EXPECT_EQ(entries(save.image(), A), packed({101, 102}));
    EXPECT_EQ(entries(save.image(), B), packed({201}));
}

TEST(TransferPlayer, LastPlayerOfSourceLeavesOnlyThatSlotEmpty)
{
    test::FixtureSave save;
    save.club_roster(A, {100, 101, 102});
    numbers(save, A, {6, 7, 8});
    save.club_roster(B, {});
    numbers(save, B, {});

    // Nobody stands behind slot 2, so no entry moves. B has no numbers yet, which makes the new
    // number 1, stored as byte 0.
    ASSERT_EQ(*transfer(save.image(), A, 2, B).result, 1);
    EXPECT_EQ(entries(save.image(), A), packed({101, 102}));
    EXPECT_EQ(entries(save.image(), B), packed({103}));
    EXPECT_EQ(number_bytes(save.image(), A)[0], 6);
    EXPECT_EQ(number_bytes(save.image(), A)[1], 7);
    EXPECT_EQ(number_bytes(save.image(), A)[2], NO_SHIRT_NUMBER);
    EXPECT_EQ(number_bytes(save.image(), B)[0], 0);
}

TEST(TransferPlayer, FillsTheLastSlotThenRefusesAFullClub)
{
    test::FixtureSave save;
    save.club_roster(A, {100, 101});
    full_roster(save, B, 31);
    for (int s = 0; s < CLUB_CAPACITY; ++s) {
        // All 32 bytes are set, including that of the empty slot 31, so no number of 1..32 is free
        // while there is still room for one player.
        save.image().set_byte(shirt_number_offset(B, s), static_cast<Byte>(s));
    }

    const Transfer first = transfer(save.image(), A, 0, B);
    ASSERT_TRUE(first.result.has_value());
    // Lack of a free number does not stop a transfer. The player gets 255, and its byte 254
    // replaces the 31 that stood in the slot.
    EXPECT_EQ(*first.result, 255);
    EXPECT_EQ(save.image().byte(shirt_number_offset(B, 31)), 254);
    EXPECT_EQ(save.image().read_u16(club_slot_offset(B, 31)), 101);
    EXPECT_EQ(player_count(save.image(), B), 32);
    EXPECT_FALSE(first_empty_slot(save.image(), B).has_value());

    // The whole image is compared afterwards, so a transfer that took the player out of A before
    // finding B full would be noticed.
    const SaveImage before = save.image();
    const Transfer second = transfer(save.image(), A, 0, B);
    ASSERT_FALSE(second.result.has_value());
    EXPECT_EQ(second.result.error(), RosterRefusal::ClubFull);
    EXPECT_TRUE(second.changes.empty());
    EXPECT_EQ(save.image(), before);
    EXPECT_EQ(entries(save.image(), A), packed({102}));
}

TEST(TransferPlayer, InvalidArgumentsAreRefusedWithoutAChange)
{
    test::FixtureSave save;
    save.club_roster(A, {100, 101});
    save.club_roster(B, {200});
    // Table 202 gets a player, so the refusal of that source must come from its index and not from
    // an empty slot.
    save.club_roster(202, {300});

    struct Case
    {
        CatalogueIndex source;
        int slot;
        CatalogueIndex destination;
        RosterRefusal expected;
    };
    // Slot 32 is the first behind the club's table; it, -1 and INT_MAX get the same refusal as an
    // empty slot.
    const Case cases[] = {
        {A, 0, A, RosterRefusal::SameClub},
        {A, 2, B, RosterRefusal::NoSuchPlayer}, // empty slot
        {A, -1, B, RosterRefusal::NoSuchPlayer},
        {A, 32, B, RosterRefusal::NoSuchPlayer},
        {A, INT_MAX, B, RosterRefusal::NoSuchPlayer},
        {202, 0, B, RosterRefusal::NotAClub},
        {A, 0, 202, RosterRefusal::NotAClub},
        {A, 0, 63, RosterRefusal::NotAClub},
        {-1, 0, B, RosterRefusal::NotAClub},
    };
    // The cases can share one save because none of them changes it.
    for (const Case& c : cases) {
        const SaveImage before = save.image();
        const Transfer t = transfer(save.image(), c.source, c.slot, c.destination);
        ASSERT_FALSE(t.result.has_value()) << c.source << " " << c.slot << " " << c.destination;
        EXPECT_EQ(t.result.error(), c.expected) << c.source << " " << c.slot << " " << c.destination;
        EXPECT_TRUE(t.changes.empty());
        EXPECT_EQ(save.image(), before);
    }
}

// A damaged club table with an empty slot before occupied ones: the commands act on the player of
// the given slot and never overwrite one.
TEST(TableWithHoles, TransferFillsTheFirstEmptySlotAndMovesTheRestDown)
{
    test::FixtureSave save;
    save.club_roster(A, {99, NO_PLAYER, 101, 102});
    numbers(save, A, {0, 1, 2, 3});
    save.club_roster(B, {199, NO_PLAYER, 201});
    numbers(save, B, {0, NO_SHIRT_NUMBER, 2});

    EXPECT_EQ(player_count(save.image(), A), 3);
    EXPECT_EQ(first_empty_slot(save.image(), B), 1);

    // The player goes into the hole at slot 1 of B and not behind the last one. Bytes 0 and 2 take
    // the numbers 1 and 3 there, so he gets 2.
    ASSERT_EQ(*transfer(save.image(), A, 0, B).result, 2);
    // The hole in A moves along with the entries behind it, from slot 1 to slot 0. The transfer
    // closes the gap it made and does not tidy up an older one.
    EXPECT_EQ(entries(save.image(), A), packed({0, 102, 103}));
    EXPECT_EQ(entries(save.image(), B), packed({200, 100, 202}));
    // The last entry stood in slot 3, so that is the slot whose number is cleared.
    EXPECT_EQ(number_bytes(save.image(), A)[3], NO_SHIRT_NUMBER);
    EXPECT_EQ(number_bytes(save.image(), B)[1], 1);

    const SaveImage before = save.image();
    // Slot 0 of A is now the hole, so the same call that worked before finds no player.
    const Transfer refused = transfer(save.image(), A, 0, B);
    EXPECT_EQ(refused.result.error(), RosterRefusal::NoSuchPlayer);
    EXPECT_TRUE(refused.changes.empty());
    EXPECT_EQ(save.image(), before);
}

TEST(TableWithHoles, MovesSwapWithTheNeighbouringPlayer)
{
    test::FixtureSave save;
    save.club_roster(A, {NO_PLAYER, 100, NO_PLAYER, NO_PLAYER, 101, 102});
    numbers(save, A, {0, 1, 2, 3, 4, 5});
    const std::vector<Byte> numbers_before = number_bytes(save.image(), A);

    // Slots 2 and 3 are empty, so the next player above slot 4 is in slot 1. These two entries
    // change places and the holes stay where they are.
    EXPECT_EQ(up(save.image(), A, 4).refusal, std::nullopt);
    EXPECT_EQ(entries(save.image(), A), packed({0, 102, 0, 0, 101, 103}));
    // The same holes are skipped on the way down, so this undoes the move before it.
    EXPECT_EQ(down(save.image(), A, 1).refusal, std::nullopt);
    EXPECT_EQ(entries(save.image(), A), packed({0, 101, 0, 0, 102, 103}));
    EXPECT_EQ(number_bytes(save.image(), A), numbers_before);

    const SaveImage before = save.image();
    EXPECT_EQ(up(save.image(), A, 1).refusal, RosterRefusal::AtTop); // nobody above, though slot 1 > 0
    EXPECT_EQ(up(save.image(), A, 2).refusal, RosterRefusal::NoSuchPlayer);
    EXPECT_EQ(down(save.image(), A, 0).refusal, RosterRefusal::NoSuchPlayer);
    EXPECT_EQ(down(save.image(), A, 5).refusal, RosterRefusal::AtBottom);
    EXPECT_EQ(save.image(), before);
}

TEST(MovePlayer, ExchangesWholeEntriesAndLeavesNumbers)
{
    test::FixtureSave save;
    // Players 299 and 4 are stored as 300 = 0x012C and 5 = 0x0005, which differ in both bytes. An
    // exchange of the low bytes alone would show up in the values below.
    save.club_roster(A, {10, 11, 299, 4, 12});
    numbers(save, A, {0, 1, 2, 3, 4});
    const std::vector<Byte> numbers_before = number_bytes(save.image(), A);

    EXPECT_EQ(up(save.image(), A, 3).refusal, std::nullopt);
    EXPECT_EQ(save.image().read_u16(club_slot_offset(A, 2)), 5);
    EXPECT_EQ(save.image().read_u16(club_slot_offset(A, 3)), 300);
    EXPECT_EQ(down(save.image(), A, 2).refusal, std::nullopt);
    EXPECT_EQ(entries(save.image(), A), packed({11, 12, 300, 5, 13}));
    EXPECT_EQ(number_bytes(save.image(), A), numbers_before);
}

TEST(MovePlayer, RefusalsChangeNothing)
{
    test::FixtureSave save;
    save.club_roster(A, {10, 11, 12});
    save.club_roster(B, {});

    struct Case
    {
        bool up;
        CatalogueIndex club;
        int slot;
        RosterRefusal expected;
    };
    // The ends are judged by position before the slot itself is. Up from slot 0 or below is AtTop
    // even without a player there, and down from the last player or anything behind him is
    // AtBottom even for an empty slot or INT_MAX. That is why slot -1 is NoSuchPlayer going down
    // in A, where players follow, but AtBottom in B, which has none.
    const Case cases[] = {
        {true, A, 0, RosterRefusal::AtTop},
        {true, A, -1, RosterRefusal::AtTop},
        {true, A, 3, RosterRefusal::NoSuchPlayer}, // first slot behind the last player
        {true, A, 32, RosterRefusal::NoSuchPlayer},
        {true, A, INT_MAX, RosterRefusal::NoSuchPlayer},
        {false, A, 2, RosterRefusal::AtBottom},
        {false, A, 3, RosterRefusal::AtBottom},
        {false, A, 31, RosterRefusal::AtBottom},
        {false, A, INT_MAX, RosterRefusal::AtBottom},
        {false, A, -1, RosterRefusal::NoSuchPlayer},
        {false, B, 0, RosterRefusal::AtBottom}, // club without players
        {false, B, -1, RosterRefusal::AtBottom},
        {true, 63, 1, RosterRefusal::NotAClub},
        {false, 202, 0, RosterRefusal::NotAClub},
    };
    for (const Case& c : cases) {
        const SaveImage before = save.image();
        // One save serves all the cases, since a refused move must leave it as it was.
        const Move m = c.up ? up(save.image(), c.club, c.slot) : down(save.image(), c.club, c.slot);
        EXPECT_EQ(m.refusal, c.expected) << (c.up ? "up " : "down ") << c.club << " " << c.slot;
        EXPECT_TRUE(m.changes.empty());
        EXPECT_EQ(save.image(), before);
    }
}

TEST(ShirtNumber, SetStoresLowByteOfNumberMinusOneInThatSlotOnly)
{
    struct Case
    {
        std::int32_t number;
        Byte stored;
    };
    // For 300 the value less one is 299 = 0x12B, whose low byte 0x2B is 43. For 0 it is -1, giving
    // 0xFF. INT_MIN less one does not fit in 32 bits; counted modulo 2^32 it is 0x7FFFFFFF, whose
    // low byte is also 0xFF.
    const Case cases[] = {{10, 9}, {1, 0}, {99, 98}, {0, 0xFF}, {256, 0xFF}, {300, 43}, {INT_MIN, 0xFF}};
    for (const Case& c : cases) {
        test::FixtureSave save;
        save.club_roster(A, {1, 2, 3, 4});
        numbers(save, A, {0, 1, 2, 3});
        SaveImage expected = save.image();
        // The expected image differs in this one byte, so a change to a neighbouring slot or to
        // the roster fails the comparison.
        expected.set_byte(shirt_number_offset(A, 3), c.stored);

        (void)number(save.image(), A, 3, c.number);
        EXPECT_EQ(save.image(), expected) << c.number;
        // What is read back is the stored byte plus one, so the number set as 300 shows as 44.
        EXPECT_EQ(shirt_number(save.image(), A, 3), c.stored + 1) << c.number;
    }
}

TEST(ShirtNumber, ShownAsBytePlusOne)
{
    test::FixtureSave save;
    numbers(save, B, {6, NO_SHIRT_NUMBER});
    save.image().set_byte(shirt_number_offset(B, 31), 98);
    EXPECT_EQ(shirt_number(save.image(), B, 0), 7);
    // A slot without a number reads as 256, one more than any number a transfer hands out.
    EXPECT_EQ(shirt_number(save.image(), B, 1), 256);
    EXPECT_EQ(shirt_number(save.image(), B, 31), 99);
}

TEST(ShirtNumber, OutsideTheTablesReadsAndWritesNothing)
{
    test::FixtureSave save;
    const SaveImage before = save.image();
    const std::pair<CatalogueIndex, int> places[]
        = {{A, -1}, {A, 32}, {63, 0}, {202, 0}, {-5, 0}, {LAST_CLUB, INT_MAX}};
    for (const auto& [club, slot] : places) {
        EXPECT_TRUE(number(save.image(), club, slot, 5).empty()) << club << " " << slot;
        // 0 cannot be mistaken for a real number, because the lowest byte 0 is already shown as 1.
        EXPECT_EQ(shirt_number(save.image(), club, slot), 0) << club << " " << slot;
    }
    EXPECT_EQ(save.image(), before);
}

TEST(PlayerCount, CountsOccupiedSlotsOfClubsOnly)
{
    test::FixtureSave save;
    full_roster(save, A, 32);
    // Holes do not count, so the result is 2, although the last player stands in slot 3.
    save.club_roster(B, {NO_PLAYER, 5, NO_PLAYER, 6});
    // This table has two players, but its index is not a club's, so player_count gives 0 for it.
    save.club_roster(202, {1, 2});
    EXPECT_EQ(player_count(save.image(), A), 32);
    EXPECT_EQ(player_count(save.image(), B), 2);
    EXPECT_EQ(player_count(save.image(), LAST_CLUB), 0);
    EXPECT_EQ(player_count(save.image(), 202), 0);
    EXPECT_EQ(player_count(save.image(), 0), 0);
}

TEST(SetPlayerNumberAt, WritesBothBytesOfAnyRosterTable)
{
    struct Case
    {
        CatalogueIndex t;
        int s;
        PlayerNumber n;
    };
    // The rows take slots at the edges of the tables and both extreme values: player 0 is stored
    // as 1 and NO_PLAYER as 0.
    const Case cases[] = {
        {0, 0, REGULAR_PLAYER_COUNT - 1},
        {NATIONAL_TEAM_COUNT - 1, NATIONAL_SQUAD_SIZE - 1, 0},
        {5, 3, NO_PLAYER},
        {FIRST_CLUB, 0, 1234},
        {LAST_CLUB, CLUB_CAPACITY - 1, 7},
        {INITIAL_MEMBERS, CLUB_CAPACITY - 1, REGULAR_PLAYER_COUNT - 1},
        {FREE_AGENTS, 0, 0},
        {FREE_AGENTS, FREE_AGENT_CAPACITY - 1, 1234},
    };
    // Shares no byte with any entry the cases write, so both bytes must change.
    constexpr std::uint16_t OLD_VALUE = 0x0F0F;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.t << " " << c.s << " " << c.n);
        test::FixtureSave save;
        save.roster_value(c.t, c.s, OLD_VALUE);
        // National squads have an offset function of their own. The tables behind the clubs,
        // initial members and free agents, are reached through the one for clubs.
        const std::size_t offset
            = c.t < NATIONAL_TEAM_COUNT ? national_slot_offset(c.t, c.s) : club_slot_offset(c.t, c.s);
        const auto value = static_cast<std::uint16_t>(c.n + 1);
        // The low byte comes first: player 1234 is stored as 1235 = 0x04D3, so the bytes are D3
        // 04.
        const Bytes stored{static_cast<Byte>(value & 0xFF), static_cast<Byte>(value >> 8)};
        SaveImage expected = save.image();
        expected.set_byte(offset, stored[0]);
        expected.set_byte(offset + 1, stored[1]);

        const ChangeSet changes = place(save.image(), c.t, c.s, c.n);
        EXPECT_EQ(save.image(), expected);
        EXPECT_EQ(player_number_at(save.image(), c.t, c.s), c.n);
        // The entry must come out as one patch of two bytes, with the old bytes beside the new
        // ones, since that is what a revert puts back.
        const std::vector<BytePatch> patches{{offset, {0x0F, 0x0F}, stored}};
        EXPECT_EQ(changes.patches(), patches);
        // Notes speak of player numbers, not stored values, so the old value 0x0F0F = 3855 appears
        // as 3854.
        const std::vector<test::FieldNote> notes{{{EntityKind::Roster, c.t},
                                                  "slot " + std::to_string(c.s),
                                                  std::to_string(OLD_VALUE - 1),
                                                  std::to_string(c.n)}};
        EXPECT_EQ(test::field_notes(changes.fields()), notes);

        // Writing what is already there records nothing, so a command without effect cannot be
        // told from a refused one by its changes.
        EXPECT_TRUE(place(save.image(), c.t, c.s, c.n).empty()) << "the same player again";
    }
}

TEST(SetPlayerNumberAt, OutsideTheRosterTablesChangesNothing)
{
    // The limit depends on the table, since squads, clubs and free agents differ in size.
    // ALL_PLAYERS and CUSTOM_PLAYERS are in the catalogue but have no slots to write.
    const std::pair<CatalogueIndex, int> places[] = {
        {-1, 0},
        {0, -1},
        {0, NATIONAL_SQUAD_SIZE},
        {NATIONAL_TEAM_COUNT - 1, NATIONAL_SQUAD_SIZE},
        {FIRST_CLUB, -1},
        {FIRST_CLUB, CLUB_CAPACITY},
        {INITIAL_MEMBERS, CLUB_CAPACITY},
        {FREE_AGENTS, FREE_AGENT_CAPACITY},
        {ALL_PLAYERS, 0},
        {CUSTOM_PLAYERS, 0},
        {CATALOGUE_SIZE, 0},
        {INT_MIN, INT_MAX},
    };
    test::FixtureSave save;
    const SaveImage before = save.image();
    for (const auto& [t, s] : places) {
        EXPECT_TRUE(place(save.image(), t, s, 7).empty()) << t << " " << s;
    }
    EXPECT_EQ(save.image(), before);
}

// Notes sorted by table and field, so the order a command writes in does not matter.
std::vector<test::FieldNote> sorted(std::vector<test::FieldNote> notes)
{
    // The fields are compared as text, which would put "slot 10" before "slot 2". That does no
    // harm, because the expected and the actual notes go through the same sort.
    std::ranges::sort(notes, [](const test::FieldNote& a, const test::FieldNote& b) {
        return std::tie(a.entity.index, a.field) < std::tie(b.entity.index, b.field);
    });
    return notes;
}

TEST(RosterNotes, EachCommandNotesTheSlotsAndNumbersItChanged)
{
    const auto roster = [](CatalogueIndex t) { return EntityRef{EntityKind::Roster, t}; };
    struct Case
    {
        std::string what;
        // Takes the image as an argument, so each row runs on the save set up afresh for it.
        std::function<ChangeSet(SaveImage&)> run;
        std::vector<test::FieldNote> notes;
    };
    // The rows follow from the setup in the loop: A has 100, 101, 102 with bytes 6, 7, 8, and B
    // has 200, 201 with byte 0 in slot 0. Each note gives the value before and after, with -1 for
    // an empty slot and 256 for no number. In the second row slot 1 of B is left empty, but its
    // byte was 0xFF already, so no note on a shirt number of B appears.
    const Case cases[] = {
        {"transfer",
         [](SaveImage& image) { return transfer(image, A, 0, B).changes; },
         {{roster(A), "slot 0", "100", "101"},
          {roster(A), "slot 1", "101", "102"},
          {roster(A), "slot 2", "102", "-1"},
          {roster(A), "shirt_number 2", "9", "256"},
          {roster(B), "slot 2", "-1", "100"},
          {roster(B), "shirt_number 2", "256", "2"}}},
        {"transfer from a club whose last number byte is free",
         [](SaveImage& image) { return transfer(image, B, 0, A).changes; },
         {{roster(B), "slot 0", "200", "201"},
          {roster(B), "slot 1", "201", "-1"},
          {roster(A), "slot 3", "-1", "200"},
          {roster(A), "shirt_number 3", "256", "1"}}},
        {"move up",
         [](SaveImage& image) { return up(image, A, 2).changes; },
         {{roster(A), "slot 1", "101", "102"}, {roster(A), "slot 2", "102", "101"}}},
        {"move down",
         [](SaveImage& image) { return down(image, A, 0).changes; },
         {{roster(A), "slot 0", "100", "101"}, {roster(A), "slot 1", "101", "100"}}},
        {"shirt number",
         [](SaveImage& image) { return number(image, A, 1, 20); },
         {{roster(A), "shirt_number 1", "8", "20"}}},
        {"national squad slot",
         [](SaveImage& image) { return place(image, 0, 4, 55); },
         {{roster(0), "slot 4", "-1", "55"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::FixtureSave save;
        save.club_roster(A, {100, 101, 102});
        numbers(save, A, {6, 7, 8});
        save.club_roster(B, {200, 201});
        numbers(save, B, {0});
        const SaveImage before = save.image();

        const ChangeSet changes = c.run(save.image());
        EXPECT_EQ(sorted(test::field_notes(changes.fields())), sorted(c.notes));
        // Undoing must bring back every byte, so a write the change set does not know of would
        // show here.
        changes.revert(save.image());
        EXPECT_EQ(save.image(), before) << "undone";
    }
}

// Entries above the last player (a damaged table) are moved, transferred and numbered like any other:
// the whole 2-byte entry goes where the player would go.
TEST(DamagedEntries, MoveTransferAndNumberLikeAnyOther)
{
    // The last regular player 4921 is stored as 4922, so 4923 is the first value above him. 0x8000
    // and 0xFF47 have the top bit set and would turn negative in a signed 16-bit number; 0xFF47
    // would be -185.
    for (const std::uint16_t damaged :
         {std::uint16_t{4923}, std::uint16_t{6000}, std::uint16_t{0x8000}, std::uint16_t{0xFF47}}) {
        SCOPED_TRACE(damaged);
        test::FixtureSave save;
        // The damaged value is written as it is, because club_roster takes player numbers and
        // stores them plus one.
        save.club_roster(A, {1, 2, 3}).roster_value(A, 1, damaged);
        numbers(save, A, {0, 1, 2});
        save.club_roster(B, {200});
        numbers(save, B, {0});
        EXPECT_EQ(player_count(save.image(), A), 3);

        // A damaged entry is not 0, so its slot counts as occupied and both moves exchange it like
        // a player.
        EXPECT_EQ(up(save.image(), A, 1).refusal, std::nullopt);
        EXPECT_EQ(entries(save.image(), A), packed({damaged, 2, 4}));
        EXPECT_EQ(down(save.image(), A, 0).refusal, std::nullopt);
        EXPECT_EQ(entries(save.image(), A), packed({2, damaged, 4}));

        EXPECT_FALSE(number(save.image(), A, 1, 9).empty());
        EXPECT_EQ(shirt_number(save.image(), A, 1), 9);

        const Transfer t = transfer(save.image(), A, 1, B);
        ASSERT_TRUE(t.result.has_value());
        // Byte 0 takes number 1 in B, so the entry gets 2. The 9 it had in A belonged to the slot
        // and does not come along.
        EXPECT_EQ(*t.result, 2);
        EXPECT_EQ(entries(save.image(), A), packed({2, 4}));
        EXPECT_EQ(entries(save.image(), B), packed({201, damaged}));

        // Writing the slot directly is how a damaged entry can be replaced by a proper player;
        // 1234 is then stored as 1235.
        EXPECT_FALSE(place(save.image(), B, 1, 1234).empty());
        EXPECT_EQ(entries(save.image(), B), packed({201, 1235}));
    }
}

TEST(DamagedEntries, TheAdversarialClubMovesItsDamagedEntryWhole)
{
    test::FixtureSave save = test::adversarial_save();
    const CatalogueIndex club = test::ADVERSARIAL_CLUB;
    // Makes sure the shared save still has its damaged entry in this slot. Without it the checks
    // below would say nothing about damaged entries.
    ASSERT_EQ(save.image().read_u16(club_slot_offset(club, 1)), 6000);
    EXPECT_EQ(up(save.image(), club, 1).refusal, std::nullopt);
    EXPECT_EQ(save.image().read_u16(club_slot_offset(club, 0)), 6000);
    // The entry that stood in slot 0, player 1 stored as 2, has taken the damaged one's place.
    EXPECT_EQ(save.image().read_u16(club_slot_offset(club, 1)), 2);
}

} // namespace
} // namespace zud4
