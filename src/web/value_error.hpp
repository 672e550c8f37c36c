// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Why a value was refused, as values the page words in its language: the short key it chooses its words
// by ("out_of_range") and the numbers the words name.

#include "roster/field_value.hpp"

#include <emscripten/val.h>

#include <string_view>

namespace zud4::web {

[[nodiscard]] std::string_view value_error_key(ValueErrorKind kind);

// {kind, text, number, low, high}: the text as given (UTF-8), the number read from it, the values the
// field takes.
[[nodiscard]] emscripten::val value_error_object(const ValueError& error);

} // namespace zud4::web
