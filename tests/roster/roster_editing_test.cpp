#include "roster/roster_editing.hpp"
#include "support/fixture_save.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

namespace zud4 {
namespace {

constexpr CatalogueIndex A = 64;
constexpr CatalogueIndex B = 65;

std::vector<std::uint16_t> entries(const SaveImage& image, CatalogueIndex club)
{
    std::vector<std::uint16_t> values;
    for (int s = 0; s < CLUB_CAPACITY; ++s) {
        values.push_back(image.read_u16(club_slot_offset(club, s)));
    }
    return values;
}

std::vector<std::uint16_t> packed(std::initializer_list<std::uint16_t> values)
{
    std::vector<std::uint16_t> all(values);
    all.resize(CLUB_CAPACITY, 0);
    return all;
}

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
    for (int s = 0; s < CLUB_CAPACITY; ++s) {
        save.image().set_byte(shirt_number_offset(club, s), NO_SHIRT_NUMBER);
    }
    save.shirt_numbers(club, bytes);
}

// A club whose slots 0..count-1 hold players 1000.. (roster values 1001..).
void full_roster(test::FixtureSave& save, CatalogueIndex club, int count)
{
    for (int s = 0; s < CLUB_CAPACITY; ++s) {
        save.roster_value(club, s, s < count ? static_cast<std::uint16_t>(1001 + s) : 0);
    }
}

TEST(FreeShirtNumber, LowestNumberNoByteHolds)
{
    std::vector<Byte> all_taken;
    for (int b = 0; b < 32; ++b) {
        all_taken.push_back(static_cast<Byte>(b));
    }
    std::vector<Byte> last_free(all_taken.begin(), all_taken.end() - 1);

    struct Case
    {
        const char* what;
        std::vector<Byte> bytes; // from slot 0; the remaining slots hold 0xFF
        int expected;
    };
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
    numbers(save, A, {NO_SHIRT_NUMBER, NO_SHIRT_NUMBER, NO_SHIRT_NUMBER, NO_SHIRT_NUMBER, 0});
    numbers(save, B, {1});
    save.image().set_byte(shirt_number_offset(A, 0) - 1, 1); // last byte of the club before
    EXPECT_EQ(free_shirt_number(save.image(), A), 2);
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

    const auto result = transfer_player(save.image(), A, 0, B);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, 4);
    EXPECT_EQ(entries(save.image(), A), packed({102, 103}));
    EXPECT_EQ(entries(save.image(), B), packed({201, 202, 203, 204, 101}));
    EXPECT_EQ(player_count(save.image(), A), 2);
    EXPECT_EQ(player_count(save.image(), B), 5);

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

    ASSERT_EQ(*transfer_player(save.image(), A, 1, B), 2);
    EXPECT_EQ(free_shirt_number(save.image(), A), 2);
    ASSERT_EQ(*transfer_player(save.image(), B, 1, A), 2);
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

    ASSERT_EQ(*transfer_player(save.image(), A, 2, B), 1);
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
        save.image().set_byte(shirt_number_offset(B, s), static_cast<Byte>(s));
    }

    const auto first = transfer_player(save.image(), A, 0, B);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, 255);
    EXPECT_EQ(save.image().byte(shirt_number_offset(B, 31)), 254);
    EXPECT_EQ(save.image().read_u16(club_slot_offset(B, 31)), 101);
    EXPECT_EQ(player_count(save.image(), B), 32);
    EXPECT_FALSE(first_empty_slot(save.image(), B).has_value());

    const SaveImage before = save.image();
    const auto second = transfer_player(save.image(), A, 0, B);
    ASSERT_FALSE(second.has_value());
    EXPECT_EQ(second.error(), RosterRefusal::ClubFull);
    EXPECT_EQ(save.image(), before);
    EXPECT_EQ(entries(save.image(), A), packed({102}));
}

TEST(TransferPlayer, InvalidArgumentsAreRefusedWithoutAChange)
{
    test::FixtureSave save;
    save.club_roster(A, {100, 101});
    save.club_roster(B, {200});
    save.club_roster(202, {300});

    struct Case
    {
        CatalogueIndex source;
        int slot;
        CatalogueIndex destination;
        RosterRefusal expected;
    };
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
    for (const Case& c : cases) {
        const SaveImage before = save.image();
        const auto result = transfer_player(save.image(), c.source, c.slot, c.destination);
        ASSERT_FALSE(result.has_value()) << c.source << " " << c.slot << " " << c.destination;
        EXPECT_EQ(result.error(), c.expected) << c.source << " " << c.slot << " " << c.destination;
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

    ASSERT_EQ(*transfer_player(save.image(), A, 0, B), 2);
    EXPECT_EQ(entries(save.image(), A), packed({0, 102, 103}));
    EXPECT_EQ(entries(save.image(), B), packed({200, 100, 202}));
    EXPECT_EQ(number_bytes(save.image(), A)[3], NO_SHIRT_NUMBER);
    EXPECT_EQ(number_bytes(save.image(), B)[1], 1);

    const SaveImage before = save.image();
    EXPECT_EQ(transfer_player(save.image(), A, 0, B).error(), RosterRefusal::NoSuchPlayer);
    EXPECT_EQ(save.image(), before);
}

TEST(TableWithHoles, MovesSwapWithTheNeighbouringPlayer)
{
    test::FixtureSave save;
    save.club_roster(A, {NO_PLAYER, 100, NO_PLAYER, NO_PLAYER, 101, 102});
    numbers(save, A, {0, 1, 2, 3, 4, 5});
    const std::vector<Byte> numbers_before = number_bytes(save.image(), A);

    EXPECT_EQ(move_up(save.image(), A, 4), std::nullopt);
    EXPECT_EQ(entries(save.image(), A), packed({0, 102, 0, 0, 101, 103}));
    EXPECT_EQ(move_down(save.image(), A, 1), std::nullopt);
    EXPECT_EQ(entries(save.image(), A), packed({0, 101, 0, 0, 102, 103}));
    EXPECT_EQ(number_bytes(save.image(), A), numbers_before);

    const SaveImage before = save.image();
    EXPECT_EQ(move_up(save.image(), A, 1), RosterRefusal::AtTop); // nobody above, though slot 1 > 0
    EXPECT_EQ(move_up(save.image(), A, 2), RosterRefusal::NoSuchPlayer);
    EXPECT_EQ(move_down(save.image(), A, 0), RosterRefusal::NoSuchPlayer);
    EXPECT_EQ(move_down(save.image(), A, 5), RosterRefusal::AtBottom);
    EXPECT_EQ(save.image(), before);
}

TEST(MovePlayer, ExchangesWholeEntriesAndLeavesNumbers)
{
    test::FixtureSave save;
    save.club_roster(A, {10, 11, 299, 4, 12});
    numbers(save, A, {0, 1, 2, 3, 4});
    const std::vector<Byte> numbers_before = number_bytes(save.image(), A);

    EXPECT_EQ(move_up(save.image(), A, 3), std::nullopt);
    EXPECT_EQ(save.image().read_u16(club_slot_offset(A, 2)), 5);
    EXPECT_EQ(save.image().read_u16(club_slot_offset(A, 3)), 300);
    EXPECT_EQ(move_down(save.image(), A, 2), std::nullopt);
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
        const auto refusal = c.up ? move_up(save.image(), c.club, c.slot) : move_down(save.image(), c.club, c.slot);
        EXPECT_EQ(refusal, c.expected) << (c.up ? "up " : "down ") << c.club << " " << c.slot;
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
    const Case cases[] = {{10, 9}, {1, 0}, {99, 98}, {0, 0xFF}, {256, 0xFF}, {300, 43}, {INT_MIN, 0xFF}};
    for (const Case& c : cases) {
        test::FixtureSave save;
        save.club_roster(A, {1, 2, 3, 4});
        numbers(save, A, {0, 1, 2, 3});
        SaveImage expected = save.image();
        expected.set_byte(shirt_number_offset(A, 3), c.stored);

        set_shirt_number(save.image(), A, 3, c.number);
        EXPECT_EQ(save.image(), expected) << c.number;
        EXPECT_EQ(shirt_number(save.image(), A, 3), c.stored + 1) << c.number;
    }
}

TEST(ShirtNumber, ShownAsBytePlusOne)
{
    test::FixtureSave save;
    numbers(save, B, {6, NO_SHIRT_NUMBER});
    save.image().set_byte(shirt_number_offset(B, 31), 98);
    EXPECT_EQ(shirt_number(save.image(), B, 0), 7);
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
        set_shirt_number(save.image(), club, slot, 5);
        EXPECT_EQ(shirt_number(save.image(), club, slot), 0) << club << " " << slot;
    }
    EXPECT_EQ(save.image(), before);
}

TEST(PlayerCount, CountsOccupiedSlotsOfClubsOnly)
{
    test::FixtureSave save;
    full_roster(save, A, 32);
    save.club_roster(B, {NO_PLAYER, 5, NO_PLAYER, 6});
    save.club_roster(202, {1, 2});
    EXPECT_EQ(player_count(save.image(), A), 32);
    EXPECT_EQ(player_count(save.image(), B), 2);
    EXPECT_EQ(player_count(save.image(), LAST_CLUB), 0);
    EXPECT_EQ(player_count(save.image(), 202), 0);
    EXPECT_EQ(player_count(save.image(), 0), 0);
}

TEST(RefusalMessage, DesignedTexts)
{
    EXPECT_STREQ(refusal_message(RosterRefusal::ClubFull), "球队人数已达最大值");
    EXPECT_STREQ(refusal_message(RosterRefusal::AtTop), "到达顶端");
    EXPECT_STREQ(refusal_message(RosterRefusal::AtBottom), "到达底端");
}

} // namespace
} // namespace zud4
