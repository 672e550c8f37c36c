// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "player/attribute_catalogue.hpp"
#include "save/change_set.hpp"

#include <string>

namespace zud4 {

// A changed field by the key that the command line and the exchange formats use: an attribute's key,
// "name", "shirt_name", "name_bytes", "shirt_name_bytes", "slot 3" or "shirt_number 3".
[[nodiscard]] std::string field_key(const FieldChange& change);
// The attribute a change is about; none for names, stored bytes and roster fields.
[[nodiscard]] const Attribute* changed_attribute(const FieldChange& change);

} // namespace zud4
