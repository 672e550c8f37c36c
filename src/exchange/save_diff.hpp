// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every difference between two save images, by entity and field, as the change sets name them: player
// fields (attribute keys with shown values, "name" and "shirt_name" with display text), roster slots
// ("slot 3" with player numbers, -1 empty) and shirt numbers ("shirt_number 3") of the national squads,
// clubs and the two roster groups, club names (the club's roster entity, field "name") and stadium
// names. A name field whose bytes differ while its text reads the same (bytes behind the name's end) is
// reported as the field's stored bytes: "name_bytes" or "shirt_name_bytes" of a player, "name_bytes" of a
// club or stadium, with stored_bytes_text() of each side. Differing bytes that no reported field explains
// are listed as raw byte runs. The four checksum
// bytes are never reported: they follow from the blocks they sum, and every store writes them anew.

#include "save/change_set.hpp"

#include <cstdint>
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

class SaveDiffBuilder;

// Two unrelated saves differ in some 300,000 fields, so a difference is kept in a few bytes and its
// texts are made when it is read.
class SaveDiff
{
public:
    [[nodiscard]] bool empty() const { return rows_.empty() && unknown_bytes_.empty(); }
    // Players by number (custom first), then rosters by catalogue index, then stadiums.
    [[nodiscard]] std::size_t field_count() const { return rows_.size(); }
    [[nodiscard]] FieldDifference field(std::size_t i) const; // i < field_count()
    [[nodiscard]] const std::vector<BytePatch>& unknown_bytes() const { return unknown_bytes_; } // by offset

private:
    friend class SaveDiffBuilder;

    using Field = ChangedField;
    struct Row
    {
        EntityRef entity;
        Field field;
        std::uint8_t attribute; // catalogue position
        std::uint16_t slot;
        std::int32_t before; // shown value, or for names an index into texts_
        std::int32_t after;
        std::uint32_t subject; // index into texts_
    };

    std::vector<Row> rows_;
    std::vector<DisplayText> texts_;
    std::vector<BytePatch> unknown_bytes_;
};

[[nodiscard]] SaveDiff compare_saves(const SaveImage& before, const SaveImage& after);

// Whether the byte at this offset is one of the stored checksums, which compare_saves passes over.
[[nodiscard]] bool is_checksum_byte(std::size_t offset);

} // namespace zud4
