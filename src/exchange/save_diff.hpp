// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every difference between two save images, by entity and field, as the change sets name them: player
// fields (attribute keys with shown values, "name" and "shirt_name" with display text), roster slots
// ("slot 3" with player numbers, -1 empty) and shirt numbers ("shirt_number 3") of the national squads,
// clubs and the two roster groups, club names (the club's roster entity, field "name") and stadium
// names. Differing bytes that no reported field explains are listed as raw byte runs. The four checksum
// bytes are never reported: they follow from the blocks they sum, and every store writes them anew.

#include "save/change_set.hpp"

#include <vector>

namespace zud4 {

struct FieldDifference
{
    FieldChange change;
    // What the entity is called in the second image (in the first when that one is empty): the player's
    // name, the club's name, the stadium's name; empty for national squads and the roster groups.
    DisplayText subject;
    friend bool operator==(const FieldDifference&, const FieldDifference&) = default;
};

struct SaveDiff
{
    std::vector<FieldDifference> fields; // players by number (custom first), then rosters, then stadiums
    std::vector<BytePatch> unknown_bytes; // sorted by offset

    [[nodiscard]] bool empty() const { return fields.empty() && unknown_bytes.empty(); }
};

[[nodiscard]] SaveDiff compare_saves(const SaveImage& before, const SaveImage& after);

// Whether the byte at this offset is one of the stored checksums, which compare_saves passes over.
[[nodiscard]] bool is_checksum_byte(std::size_t offset);

} // namespace zud4
