// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Dumps and patches as the command line writes and reads them, held in nlohmann's documents so that
// a test can build a patch or look into a dump.

#include "exchange/json_exchange.hpp"

#include <nlohmann/json.hpp>

#include <limits>
#include <sstream>
#include <string_view>

namespace zud4::test {

// The dump as write_database writes it, read back.
inline nlohmann::json dump_of(const SaveImage& image)
{
    std::ostringstream written;
    write_database(image, written);
    return nlohmann::json::parse(written.str());
}

// Reads the text with the patch reader and applies it; a text that is not JSON is refused at "".
inline Expected<ChangeSet, PatchError>
apply_text(SaveImage& image, std::string_view text, const PatchOptions& options = {})
{
    const auto tree = JsonTree::read(text, std::numeric_limits<std::size_t>::max());
    if (!tree) {
        return Unexpected{PatchError{"", tree.error().message}};
    }
    return apply_patch(image, tree->root(), options);
}

inline Expected<ChangeSet, PatchError>
apply_json(SaveImage& image, const nlohmann::json& patch, const PatchOptions& options = {})
{
    return apply_text(image, patch.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), options);
}

} // namespace zud4::test
