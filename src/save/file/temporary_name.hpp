// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

namespace zud4 {

// A temporary file is named after its target, a mark, and this many random letters and digits; a
// clean-up knows a temporary file of its own by that shape.
inline constexpr std::size_t TEMPORARY_RANDOM_PART = 6;

// TEMPORARY_RANDOM_PART ASCII letters and digits, drawn afresh on every call.
[[nodiscard]] std::string random_name_part();

} // namespace zud4
