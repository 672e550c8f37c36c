// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/touched.hpp"

#include <algorithm>

namespace zud4::fuzz {
namespace {

// A table of `count` entries of `size` bytes from `first` on; entry i stands for entity base + i.
struct Table
{
    std::size_t first;
    std::size_t size;
    int count;
    int base;
};

// Custom players have negative numbers, so in the sorted player list they come before the regular
// ones.
constexpr Table CUSTOM_RECORDS{CUSTOM_RECORDS_OFFSET, RECORD_SIZE, CUSTOM_PLAYER_COUNT, FIRST_CUSTOM_PLAYER};
constexpr Table REGULAR_RECORDS{REGULAR_RECORDS_OFFSET, RECORD_SIZE, REGULAR_PLAYER_COUNT, 0};
constexpr Table NATIONAL_ROSTERS{NATIONAL_ROSTER_TABLE_OFFSET, 2 * NATIONAL_SQUAD_SIZE, NATIONAL_TEAM_COUNT, 0};
// Club tables 64..202 hold 32 slots each; the free agents' table (203) holds 120.
constexpr Table CLUB_ROSTERS{CLUB_ROSTER_TABLE_OFFSET, 2 * CLUB_CAPACITY, FREE_AGENTS - FIRST_CLUB, FIRST_CLUB};
// The free agents get a table of one entry because its size differs from a club's, and a Table has
// one size for all its entries.
constexpr Table FREE_AGENT_ROSTER{club_slot_offset(FREE_AGENTS, 0), 2 * FREE_AGENT_CAPACITY, 1, FREE_AGENTS};
constexpr Table SHIRT_NUMBERS{SHIRT_NUMBER_TABLE_OFFSET, CLUB_CAPACITY, CLUB_COUNT, FIRST_CLUB};
constexpr Table STADIUMS{STADIUM_NAME_TABLE_OFFSET, STADIUM_NAME_SIZE, STADIUM_COUNT, 0};

void add_overlapping(const ByteRange& range, const Table& table, std::vector<int>& entities)
{
    const std::size_t end = table.first + table.size * static_cast<std::size_t>(table.count);
    const std::size_t from = std::max(range.first, table.first);
    const std::size_t to = std::min(range.end, end);
    // An empty overlap, such as a range that ends just where the table starts, adds nothing.
    if (from >= to) {
        return;
    }
    const auto first_entry = static_cast<int>((from - table.first) / table.size);
    // The range's end is exclusive, so the last byte written is to - 1. With 64-byte club rosters,
    // bytes 60 to 69 from the table's start give entries 0 and 1, thus clubs 64 and 65; a range
    // ending at 64 stays in entry 0.
    const auto last_entry = static_cast<int>((to - 1 - table.first) / table.size);
    for (int i = first_entry; i <= last_entry; ++i) {
        entities.push_back(table.base + i);
    }
}

void sort_unique(std::vector<int>& entities)
{
    // std::unique drops only neighbouring duplicates, which sorting first brings together.
    std::ranges::sort(entities);
    entities.erase(std::unique(entities.begin(), entities.end()), entities.end());
}

} // namespace

// Tests every range against every table, since one range may span several; an entity hit by more
// than one range is listed repeatedly until sort_unique runs.
Touched touched_entities(std::span<const ByteRange> written)
{
    Touched touched;
    for (const ByteRange& range : written) {
        add_overlapping(range, CUSTOM_RECORDS, touched.players);
        add_overlapping(range, REGULAR_RECORDS, touched.players);
        add_overlapping(range, NATIONAL_ROSTERS, touched.tables);
        add_overlapping(range, CLUB_ROSTERS, touched.tables);
        add_overlapping(range, FREE_AGENT_ROSTER, touched.tables);
        add_overlapping(range, SHIRT_NUMBERS, touched.shirt_numbers);
        add_overlapping(range, STADIUMS, touched.stadiums);
    }
    sort_unique(touched.players);
    sort_unique(touched.tables);
    sort_unique(touched.shirt_numbers);
    sort_unique(touched.stadiums);
    return touched;
}

} // namespace zud4::fuzz
