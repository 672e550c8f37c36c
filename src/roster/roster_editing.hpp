// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Transfers, reordering and shirt numbers of the 138 club rosters (catalogue indexes 64..201). Every
// operation acts on the image at once; a refusal changes nothing.
//
// Commands take roster SLOTS, not list lines. A damaged table may have a hole (an empty slot before
// an occupied one); the operations then still act only on the player of the given slot: a move swaps
// with the nearest occupied slot, a transfer fills the destination's first empty slot, and closing
// the gap moves every entry behind the removed slot (up to the last occupied one) one slot down. On
// packed tables this is exactly "append" and "move by one".

#include "save/change_set.hpp"
#include "save/expected.hpp"

#include <optional>

namespace zud4 {

// Why a roster command changed nothing; the front ends say it in their own words.
enum class RosterRefusal {
    ClubFull, // the destination has 32 players
    AtTop, // move up of the first player
    AtBottom, // move down of the last player, or in a club without players
    NotAClub, // a catalogue index outside 64..201
    NoSuchPlayer, // the slot is outside the table or empty
    SameClub, // transfer from a club to itself
};

// Writes player number n (NO_PLAYER: empty) into slot s of a roster table: a national squad (0..63),
// a club (64..201) or one of the two roster groups (202, 203). Both bytes of the entry are written;
// a table or slot outside the roster tables changes nothing.
void set_player_number_at(Edit& edit, CatalogueIndex t, int s, PlayerNumber n);

// Occupied slots of the club; 0 for an index that is not a club.
[[nodiscard]] int player_count(const SaveImage& image, CatalogueIndex club);

// The slot a transfer into the club fills (its first empty slot), or nothing when the club is full or
// the index is not a club. On a packed table this is player_count, i.e. the new line is the last one.
[[nodiscard]] std::optional<int> first_empty_slot(const SaveImage& image, CatalogueIndex club);

// Moves the player of the source slot to the first empty slot of the destination and gives the player
// the lowest free shirt number there; returns that number (255 when none of 1..32 is free). Every
// entry behind the source slot moves one slot down; the number byte of the source slot that ends up
// empty is set to 0xFF, so the club's numbers free up as players leave.
[[nodiscard]] Expected<int, RosterRefusal>
transfer_player(Edit& edit, CatalogueIndex source, int slot, CatalogueIndex destination);
// Swap the slot's entry with the nearest occupied slot above (below); number bytes stay by position.
[[nodiscard]] std::optional<RosterRefusal> move_up(Edit& edit, CatalogueIndex club, int slot);
[[nodiscard]] std::optional<RosterRefusal> move_down(Edit& edit, CatalogueIndex club, int slot);
// move_up or move_down, for a front end that handles both alike.
using MoveOperation = std::optional<RosterRefusal> (*)(Edit& edit, CatalogueIndex club, int slot);

// Shown number of the slot: its byte + 1, so 256 for a slot without number; 0 for a club or slot
// outside the tables.
[[nodiscard]] int shirt_number(const SaveImage& image, CatalogueIndex club, int slot);
// Stores number - 1 as a byte (its low 8 bits); no check against the club's other numbers. A club or
// slot outside the tables changes nothing.
void set_shirt_number(Edit& edit, CatalogueIndex club, int slot, std::int32_t number);
// Lowest number 1..32 that no number byte of the club holds, 255 when all are taken (and for an index
// that is not a club).
[[nodiscard]] int free_shirt_number(const SaveImage& image, CatalogueIndex club);

} // namespace zud4
