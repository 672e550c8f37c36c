#pragma once

// The whole editable database as JSON, and partial updates in the same shape, for bulk edits.

#include "save/expected.hpp"
#include "save/change_set.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace zud4 {

[[nodiscard]] nlohmann::json dump_database(const SaveImage& image);

struct PatchError
{
    std::string path; // JSON path of the offending value, e.g. "/clubs/3/roster/40"
    std::string message; // what is wrong with it
};

// Applies a partial object of the dump's shape and returns what changed; on any error nothing in the
// image changes.
[[nodiscard]] Expected<ChangeSet, PatchError> apply_patch(SaveImage& image, const nlohmann::json& patch);

} // namespace zud4
