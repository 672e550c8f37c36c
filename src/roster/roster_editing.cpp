// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/roster_editing.hpp"

#include <array>
#include <string>

namespace zud4 {
namespace {

// Edits rosters through an Edit, pairing each changed value with a note of its old and new state.
// A slot has two separate parts: a 16-bit entry holding the player number plus one, 0 when empty,
// and a byte holding the shirt number minus one. The public functions check the team and slot
// before the helpers write, so a refused call changes nothing. Moves and transfers shift entries
// only, so a player who changes slot takes the shirt number of the new position.
bool valid_slot(int slot)
{
    return slot >= 0 && slot < CLUB_CAPACITY;
}

// Checks nothing itself; callers must have established that club is a club and slot is in range.
std::uint16_t entry(const SaveImage& image, CatalogueIndex club, int slot)
{
    return image.read_u16(club_slot_offset(club, slot));
}

// number - 1 in its low 8 bits, without signed overflow for any number.
Byte number_byte(std::int32_t number)
{
    // 1 is stored as 0, and 300 as 43, which shirt_number() reads back as 44.
    return static_cast<Byte>((static_cast<std::uint32_t>(number) - 1u) & 0xFFu);
}

bool occupied(const SaveImage& image, CatalogueIndex club, int slot)
{
    return valid_slot(slot) && entry(image, club, slot) != 0;
}

// The whole entry, both bytes, as it stands: damaged values above 4922 move like any other.
void write_entry(Edit& edit, CatalogueIndex t, int slot, std::uint16_t value)
{
    // The optional is dereferenced unchecked, so the team and slot must already be known to exist.
    const std::size_t offset = *roster_slot_offset(t, slot);
    const std::uint16_t old = edit.image().read_u16(offset);
    // Writing the value already there leaves no note, so an edit without effect records no change.
    if (old == value) {
        return;
    }
    edit.write_u16(offset, value);
    // The note carries player numbers, not raw entries, so an empty slot shows as -1.
    edit.note(number_change({EntityKind::Roster, t},
                            ChangedField::Slot,
                            static_cast<std::size_t>(slot),
                            static_cast<PlayerNumber>(old) - 1,
                            static_cast<PlayerNumber>(value) - 1));
}

void write_number_byte(Edit& edit, CatalogueIndex club, int slot, Byte value)
{
    const std::size_t offset = shirt_number_offset(club, slot);
    const Byte old = edit.image().byte(offset);
    if (old == value) {
        return;
    }
    edit.write_byte(offset, value);
    edit.note(number_change(
        {EntityKind::Roster, club}, ChangedField::ShirtNumber, static_cast<std::size_t>(slot), old + 1, value + 1));
}

void swap_entries(Edit& edit, CatalogueIndex club, int a, int b)
{
    // The first entry must be saved before the next line overwrites it.
    const std::uint16_t first = entry(edit.image(), club, a);
    write_entry(edit, club, a, entry(edit.image(), club, b));
    write_entry(edit, club, b, first);
}

} // namespace

void set_player_number_at(Edit& edit, CatalogueIndex t, int s, PlayerNumber n)
{
    if (!roster_slot_offset(t, s)) {
        return;
    }
    // The cast wraps negative custom numbers, so -2 is stored as 65535, while -1 becomes 0 and
    // empties the slot.
    write_entry(edit, t, s, static_cast<std::uint16_t>(n + 1));
}

int player_count(const SaveImage& image, CatalogueIndex club)
{
    if (!is_club(club)) {
        return 0;
    }
    int count = 0;
    // Looks at every slot, since a roster may have gaps between its players.
    for (int s = 0; s < CLUB_CAPACITY; ++s) {
        count += entry(image, club, s) != 0 ? 1 : 0;
    }
    return count;
}

std::optional<int> first_empty_slot(const SaveImage& image, CatalogueIndex club)
{
    if (!is_club(club)) {
        return std::nullopt;
    }
    for (int s = 0; s < CLUB_CAPACITY; ++s) {
        if (entry(image, club, s) == 0) {
            return s;
        }
    }
    return std::nullopt;
}

Expected<int, RosterRefusal> transfer_player(Edit& edit, CatalogueIndex source, int slot, CatalogueIndex destination)
{
    const SaveImage& image = edit.image();
    if (!is_club(source) || !is_club(destination)) {
        return Unexpected(RosterRefusal::NotAClub);
    }
    if (source == destination) {
        return Unexpected(RosterRefusal::SameClub);
    }
    if (!occupied(image, source, slot)) {
        return Unexpected(RosterRefusal::NoSuchPlayer);
    }
    // The last check that can refuse; both clubs are still untouched here. The target may be a gap
    // in the middle of the roster.
    const std::optional<int> target = first_empty_slot(image, destination);
    if (!target) {
        return Unexpected(RosterRefusal::ClubFull);
    }
    const int number = free_shirt_number(image, destination);
    write_entry(edit, destination, *target, entry(image, source, slot));
    write_number_byte(edit, destination, *target, number_byte(number));

    int last = CLUB_CAPACITY - 1;
    // Searches from the end, so gaps between slot and the last player do not cut the range short.
    while (entry(image, source, last) == 0) {
        --last; // stops at `slot` at the latest, which is occupied
    }
    // Ascending order reads each entry before it is overwritten. With slot 2 and last 5, entries
    // 3, 4 and 5 move to 2, 3 and 4, then 5 is cleared. Gaps move up with the rest.
    for (int j = slot; j < last; ++j) {
        write_entry(edit, source, j, entry(image, source, j + 1));
    }
    write_entry(edit, source, last, 0);
    // Number bytes stay by position; the one left behind the last player would otherwise stay taken.
    write_number_byte(edit, source, last, NO_SHIRT_NUMBER);
    return number;
}

std::optional<RosterRefusal> move_up(Edit& edit, CatalogueIndex club, int slot)
{
    const SaveImage& image = edit.image();
    if (!is_club(club)) {
        return RosterRefusal::NotAClub;
    }
    // Tested before occupancy, so slot 0 reports AtTop even when it is empty.
    if (slot <= 0) {
        return RosterRefusal::AtTop;
    }
    if (!occupied(image, club, slot)) {
        return RosterRefusal::NoSuchPlayer;
    }
    // Swaps with the nearest player above, not the adjacent slot: from slot 5 with 4 empty, the
    // player goes to 3 and the gap stays at 4.
    for (int s = slot - 1; s >= 0; --s) {
        if (entry(image, club, s) != 0) {
            swap_entries(edit, club, s, slot);
            return std::nullopt;
        }
    }
    return RosterRefusal::AtTop;
}

std::optional<RosterRefusal> move_down(Edit& edit, CatalogueIndex club, int slot)
{
    const SaveImage& image = edit.image();
    if (!is_club(club)) {
        return RosterRefusal::NotAClub;
    }
    // Clamping keeps the reads below within the roster for any slot, and slot + 1 is computed only
    // where it cannot overflow.
    int below = slot < 0 ? 0 : (slot < CLUB_CAPACITY ? slot + 1 : CLUB_CAPACITY);
    while (below < CLUB_CAPACITY && entry(image, club, below) == 0) {
        ++below;
    }
    // An empty club or a slot past the last player is "at the bottom", as on a packed table.
    if (below == CLUB_CAPACITY) {
        return RosterRefusal::AtBottom;
    }
    // Reached with a negative slot or a gap when some player still stands below it.
    if (!occupied(image, club, slot)) {
        return RosterRefusal::NoSuchPlayer;
    }
    swap_entries(edit, club, slot, below);
    return std::nullopt;
}

int shirt_number(const SaveImage& image, CatalogueIndex club, int slot)
{
    if (!is_club(club) || !valid_slot(slot)) {
        return 0;
    }
    return image.byte(shirt_number_offset(club, slot)) + 1;
}

void set_shirt_number(Edit& edit, CatalogueIndex club, int slot, std::int32_t number)
{
    if (!is_club(club) || !valid_slot(slot)) {
        return;
    }
    write_number_byte(edit, club, slot, number_byte(number));
}

int free_shirt_number(const SaveImage& image, CatalogueIndex club)
{
    // Returned both for a team that is no club and when all numbers from 1 to CLUB_CAPACITY are
    // taken.
    constexpr int NONE_FREE = 255;
    if (!is_club(club)) {
        return NONE_FREE;
    }
    std::array<bool, CLUB_CAPACITY> taken{};
    // Bytes of empty slots count as taken too, which is why transfer_player() resets the one it
    // vacates.
    for (int s = 0; s < CLUB_CAPACITY; ++s) {
        const Byte b = image.byte(shirt_number_offset(club, s));
        // Larger bytes lie outside the numbers handed out here, and would index past the array.
        if (b < CLUB_CAPACITY) {
            taken[b] = true;
        }
    }
    // Picks the lowest free number: with bytes 0, 1 and 3 in use, taken[2] is the first false and
    // the result is 3.
    for (int k = 1; k <= CLUB_CAPACITY; ++k) {
        if (!taken[static_cast<std::size_t>(k - 1)]) {
            return k;
        }
    }
    return NONE_FREE;
}

} // namespace zud4
