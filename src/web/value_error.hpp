// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Why a value was refused, as the short key the page chooses its words by ("out_of_range").

#include "roster/field_value.hpp"

#include <string_view>

namespace zud4::web {

[[nodiscard]] std::string_view value_error_key(ValueErrorKind kind);

} // namespace zud4::web
