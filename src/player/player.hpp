// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A player as every front end reads and changes one: the stored bytes of both names with the text they
// show, and the shown value of each of the 83 attributes. A write stores only the fields it is given,
// so every field it is not given keeps its bits and bytes exactly, whatever they hold.

#include "player/attribute_catalogue.hpp"
#include "save/change_set.hpp"

#include <array>
#include <optional>

namespace zud4 {

struct Player
{
    PlayerNumber number = NO_PLAYER;
    std::array<Byte, NAME_FIELD_SIZE> name_field{};
    std::array<Byte, SHIRT_NAME_SIZE> shirt_name_field{};
    DisplayText name; // as the lists and the name box show it
    DisplayText shirt_name;
    AttributeValues values{};
};

// The player must have a record (has_record).
[[nodiscard]] Player read_player(const SaveImage& image, PlayerNumber n);
// Just the name as the lists show it, for the lists that show thousands of players.
[[nodiscard]] DisplayText player_name(const SaveImage& image, PlayerNumber n);

// The fields to store; the others stay as they are.
struct PlayerUpdate
{
    std::optional<DisplayText> name;
    std::optional<DisplayText> shirt_name;
    AttributeUpdate values{};

    void set(const Attribute& attribute, std::int32_t value) { values[catalogue_position(attribute)] = value; }
};

// Stores the update into the player's record as the player page commits a control: names through the
// text codecs (cut to their fields, "?" for characters the code page lacks), attributes as
// store_value(). Notes each field whose stored bytes change.
void write_player(Edit& edit, PlayerNumber n, const PlayerUpdate& update);

} // namespace zud4
