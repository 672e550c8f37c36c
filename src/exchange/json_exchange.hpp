// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The whole editable database as JSON, and partial updates in the same shape, for bulk edits.

#include "exchange/json_document.hpp"
#include "save/change_set.hpp"
#include "save/expected.hpp"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zud4 {

[[nodiscard]] nlohmann::json dump_database(const SaveImage& image);

// The same document as dump_database(image).dump(2) and a line feed, written as it is produced, for
// the whole database, where a tree of half a million values would cost more than the save itself.
void write_database(const SaveImage& image, std::ostream& out);

// Some entities, each as dump_database shows it, in the same shape (clubs without their read-only
// names): a patch that names just those.
struct DumpSelection
{
    std::vector<PlayerNumber> players;
    std::vector<CatalogueIndex> tables; // national squads, club rosters and the two groups, 0..203
    std::vector<CatalogueIndex> shirt_numbers; // clubs 64..201
    std::vector<int> stadiums;
};
[[nodiscard]] nlohmann::json dump_entities(const SaveImage& image, const DumpSelection& selection);

struct PatchError
{
    std::string path; // JSON path of the offending value, e.g. "/clubs/3/roster/40"
    std::string message; // what is wrong with it
};

struct PatchOptions
{
    // A number outside the values its field stores (an attribute, a shirt number) is refused, unless
    // `wrap` stores it modulo the field's width as the player page does.
    bool wrap = false;
    // Told of each value the patch changes that its field holds otherwise than given (wrapped, a name
    // cut or with characters code page 936 lacks) or that lies outside the field's advised range.
    std::function<void(const PatchError&)> warn;
};

// Applies a partial object of the dump's shape and returns what changed; on any error nothing in the
// image changes. An object's members are applied in the order of their keys, so the first error in
// that order is the one reported.
[[nodiscard]] Expected<ChangeSet, PatchError>
apply_patch(SaveImage& image, JsonValue patch, const PatchOptions& options = {});
// The same for a document nlohmann holds.
[[nodiscard]] Expected<ChangeSet, PatchError>
apply_patch(SaveImage& image, const nlohmann::json& patch, const PatchOptions& options = {});

} // namespace zud4
