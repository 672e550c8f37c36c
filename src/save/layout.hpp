// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where everything the program touches lies in the plain save image. Every offset the program
// uses is derived here; nothing else spells out a number of the file format.

#include "save/types.hpp"

#include <array>
#include <optional>

namespace zud4 {

inline constexpr std::size_t SAVE_SIZE = 1'264'640;
inline constexpr std::uint32_t SAVE_SEED = 0x3A6C2E41;
inline constexpr std::uint32_t SAVE_CIPHER_MULTIPLIER = 1'812'433'253;

// The four checksummed byte ranges; each sum is stored in the single byte 4 before the block.
enum class ChecksumBlock { B1, B2, B3, B4 };

struct BlockRange
{
    ChecksumBlock block;
    const char* name;
    std::size_t first;
    std::size_t end; // exclusive
    [[nodiscard]] constexpr std::size_t checksum_offset() const { return first - 4; }
    [[nodiscard]] constexpr std::size_t size() const { return end - first; }
};

inline constexpr std::array<BlockRange, 4> CHECKSUM_BLOCKS{{
    {ChecksumBlock::B1, "B1", 5952, 8736},
    {ChecksumBlock::B2, "B2", 8744, 31560},
    {ChecksumBlock::B3, "B3", 31568, 651568},
    {ChecksumBlock::B4, "B4", 651576, 797362},
}};

[[nodiscard]] constexpr const BlockRange& block_range(ChecksumBlock block)
{
    return CHECKSUM_BLOCKS[static_cast<std::size_t>(block)];
}

// Player records.
inline constexpr std::size_t RECORD_SIZE = 124;
inline constexpr PlayerNumber REGULAR_PLAYER_COUNT = 4922;
inline constexpr PlayerNumber CUSTOM_PLAYER_COUNT = 184;
inline constexpr PlayerNumber FIRST_CUSTOM_PLAYER = -185;
inline constexpr PlayerNumber LAST_CUSTOM_PLAYER = -2;
inline constexpr std::size_t REGULAR_RECORDS_OFFSET = 31692;
inline constexpr std::size_t CUSTOM_RECORDS_OFFSET = 8744;
// Fields of a record: UTF-16LE name, code-page shirt name, packed attribute block.
inline constexpr std::size_t NAME_FIELD_OFFSET = 0;
inline constexpr std::size_t NAME_FIELD_SIZE = 32;
inline constexpr std::size_t NAME_UNITS = 16;
inline constexpr std::size_t SHIRT_NAME_OFFSET = 32;
inline constexpr std::size_t SHIRT_NAME_SIZE = 16;
inline constexpr std::size_t ATTRIBUTE_BLOCK_OFFSET = 48;
inline constexpr std::size_t ATTRIBUTE_BLOCK_SIZE = 76;

// The name supplement file: header, 199 keys (player number + 1), 199 entries of 128 bytes.
inline constexpr std::size_t SUPPLEMENT_SIZE = 25'882;
inline constexpr int SUPPLEMENT_ENTRY_COUNT = 199;
inline constexpr std::size_t SUPPLEMENT_KEYS_OFFSET = 12;
inline constexpr std::size_t SUPPLEMENT_ENTRIES_OFFSET = 410;
inline constexpr std::size_t SUPPLEMENT_ENTRY_SIZE = 128;
inline constexpr std::size_t SUPPLEMENT_SHIRT_NAME_OFFSET = 92;

// Roster and shirt-number tables.
inline constexpr int NATIONAL_TEAM_COUNT = 64;
inline constexpr int NATIONAL_SQUAD_SIZE = 23;
inline constexpr int CLUB_COUNT = 138;
inline constexpr int CLUB_CAPACITY = 32;
inline constexpr int FREE_AGENT_CAPACITY = 120;
inline constexpr std::size_t SHIRT_NUMBER_TABLE_OFFSET = 653278;
inline constexpr std::size_t NATIONAL_ROSTER_TABLE_OFFSET = 657886;
inline constexpr std::size_t CLUB_ROSTER_TABLE_OFFSET = 661290;
inline constexpr Byte NO_SHIRT_NUMBER = 0xFF;

// Name tables.
inline constexpr int STADIUM_COUNT = 30;
inline constexpr std::size_t STADIUM_NAME_SIZE = 61;
inline constexpr std::size_t STADIUM_NAME_TABLE_OFFSET = 5952;
inline constexpr std::size_t TEAM_NAME_TABLE_OFFSET = 797421;
inline constexpr std::size_t TEAM_NAME_RECORD_SIZE = 140;
inline constexpr std::size_t TEAM_NAME_SIZE = 24;

// Team catalogue entries.
inline constexpr CatalogueIndex FIRST_CLUB = 64;
inline constexpr CatalogueIndex LAST_CLUB = 201;
inline constexpr CatalogueIndex INITIAL_MEMBERS = 202;
inline constexpr CatalogueIndex FREE_AGENTS = 203;
inline constexpr CatalogueIndex ALL_PLAYERS = 204;
inline constexpr CatalogueIndex CUSTOM_PLAYERS = 205;
inline constexpr CatalogueIndex CATALOGUE_SIZE = 206;

[[nodiscard]] constexpr bool has_record(PlayerNumber n)
{
    return (n >= 0 && n < REGULAR_PLAYER_COUNT) || (n >= FIRST_CUSTOM_PLAYER && n <= LAST_CUSTOM_PLAYER);
}

// Byte offset of the player's record, or nothing for a number without a record (NO_PLAYER included).
[[nodiscard]] constexpr std::optional<std::size_t> record_offset(PlayerNumber n)
{
    if (n >= 0 && n < REGULAR_PLAYER_COUNT) {
        return REGULAR_RECORDS_OFFSET + RECORD_SIZE * static_cast<std::size_t>(n);
    }
    if (n >= FIRST_CUSTOM_PLAYER && n <= LAST_CUSTOM_PLAYER) {
        return CUSTOM_RECORDS_OFFSET + RECORD_SIZE * static_cast<std::size_t>(n - FIRST_CUSTOM_PLAYER);
    }
    return std::nullopt;
}

[[nodiscard]] constexpr bool is_club(CatalogueIndex t)
{
    return t >= FIRST_CLUB && t <= LAST_CLUB;
}

// Number of slots of a catalogue entry's table (national squad, club table or player group).
[[nodiscard]] constexpr int slot_count(CatalogueIndex t)
{
    if (t >= 0 && t < NATIONAL_TEAM_COUNT) {
        return NATIONAL_SQUAD_SIZE;
    }
    if (t >= FIRST_CLUB && t <= INITIAL_MEMBERS) {
        return CLUB_CAPACITY;
    }
    if (t == FREE_AGENTS) {
        return FREE_AGENT_CAPACITY;
    }
    if (t == ALL_PLAYERS) {
        return REGULAR_PLAYER_COUNT;
    }
    if (t == CUSTOM_PLAYERS) {
        return CUSTOM_PLAYER_COUNT;
    }
    return 0;
}

// t 0..63, s 0..22.
[[nodiscard]] constexpr std::size_t national_slot_offset(CatalogueIndex t, int s)
{
    return NATIONAL_ROSTER_TABLE_OFFSET + 2 * static_cast<std::size_t>(NATIONAL_SQUAD_SIZE * t + s);
}

// t 64..203, s 0..31 (0..119 for the free agents).
[[nodiscard]] constexpr std::size_t club_slot_offset(CatalogueIndex t, int s)
{
    return CLUB_ROSTER_TABLE_OFFSET + 2 * static_cast<std::size_t>(CLUB_CAPACITY * (t - FIRST_CLUB) + s);
}

// t 64..201, s 0..31.
[[nodiscard]] constexpr std::size_t shirt_number_offset(CatalogueIndex t, int s)
{
    return SHIRT_NUMBER_TABLE_OFFSET + static_cast<std::size_t>(CLUB_CAPACITY * (t - FIRST_CLUB) + s);
}

// i 0..29.
[[nodiscard]] constexpr std::size_t stadium_name_offset(int i)
{
    return STADIUM_NAME_TABLE_OFFSET + STADIUM_NAME_SIZE * static_cast<std::size_t>(i);
}

// Club c 0..137.
[[nodiscard]] constexpr std::size_t team_name_offset(int c)
{
    return TEAM_NAME_TABLE_OFFSET + TEAM_NAME_RECORD_SIZE * static_cast<std::size_t>(c);
}

// Offset of the roster slot behind line s of a roster entry (0..203), or nothing for the two
// player groups (which have no roster) and for indexes outside the entry.
[[nodiscard]] constexpr std::optional<std::size_t> roster_slot_offset(CatalogueIndex t, int s)
{
    if (s < 0 || s >= slot_count(t) || t >= ALL_PLAYERS) {
        return std::nullopt;
    }
    return t < NATIONAL_TEAM_COUNT ? national_slot_offset(t, s) : club_slot_offset(t, s);
}

} // namespace zud4
