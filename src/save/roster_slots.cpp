// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/roster_slots.hpp"

namespace zud4 {

// Turns a catalogue line into a player number, computed or read from the image.
PlayerNumber player_number_at(const SaveImage& image, CatalogueIndex t, int s)
{
    if (s < 0 || s >= slot_count(t)) {
        return NO_PLAYER;
    }
    if (t == ALL_PLAYERS) {
        return s;
    }
    if (t == CUSTOM_PLAYERS) {
        return s + FIRST_CUSTOM_PLAYER;
    }
    // Here t is 0..203 and s is in range, so the offset has a value.
    return static_cast<PlayerNumber>(image.read_u16(*roster_slot_offset(t, s))) - 1;
}

} // namespace zud4
