// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The English words in which the command line and the JSON and CSV exchange say what became of a value:
// why a field refuses it, or how it is stored otherwise than given.

#include "roster/field_value.hpp"

#include <string>
#include <string_view>

namespace zud4 {

// "'abc' is not a valid integer value", "130 is outside the storable range 0..127", ...
[[nodiscard]] std::string value_error_words(const ValueError& error);
// What the field holds instead of the given text or number, or empty when it holds it as given:
// "212 is outside the storable range 148..211: stored as 148", "208 is outside the advised range
// 148..205", "'Søren' is stored as 'S?ren'". `given` is the value as the user gave it, a text in UTF-8.
[[nodiscard]] std::string stored_value_words(const Field& field, std::string_view given, const StoredValue& stored);
// Whether the field holds the value as given, when stored_value_words() has nothing to say; without
// making the words, for an import that asks for every cell.
[[nodiscard]] bool stored_as_given(const Field& field, std::string_view given, const StoredValue& stored);

} // namespace zud4
