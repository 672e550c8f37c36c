// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The whole editable database as JSON, and partial updates in the same shape, for bulk edits.

#include "exchange/json_reader.hpp"
#include "save/change_set.hpp"
#include "save/expected.hpp"

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zud4 {

// Entities of the database, in the shape below.
struct DumpSelection
{
    std::vector<PlayerNumber> players;
    std::vector<CatalogueIndex> tables; // national squads, club rosters and the two groups, 0..203
    std::vector<CatalogueIndex> shirt_numbers; // clubs 64..201
    std::vector<int> stadiums;
    bool club_names = false; // read only, so a patch need not name them

    [[nodiscard]] static DumpSelection everything();
};

// The selected entities, written as they are produced (two spaces a level, keys in order, a line
// feed at the end), where a tree of half a million values would cost more than the save itself.
// Sections and club members that hold nothing selected are left out: a patch that names just those.
void write_dump(const SaveImage& image, const DumpSelection& selection, std::ostream& out);
// The whole database, club names included.
void write_database(const SaveImage& image, std::ostream& out);

struct PatchError
{
    std::string path; // JSON path of the offending value, e.g. "/clubs/3/roster/40"
    std::string message; // what is wrong with it
};

struct PatchOptions
{
    // A numeric attribute outside the values its field stores is refused, unless `wrap` stores it
    // modulo the field's width as the player page does.
    bool wrap = false;
    // Told of each numeric attribute the patch changes to a value outside its field's advised range.
    std::function<void(const PatchError&)> warn;
};

// Applies a partial object of the dump's shape and returns what changed; on any error nothing in the
// image changes. An object's members are applied in the order of their keys, so the first error in
// that order is the one reported.
[[nodiscard]] Expected<ChangeSet, PatchError>
apply_patch(SaveImage& image, JsonValue patch, const PatchOptions& options = {});

} // namespace zud4
