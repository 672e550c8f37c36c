// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace zud4::cli {

// Display text as a text listing prints a name: UTF-8 with each control byte written as "\xNN", so that
// one entry is one line and a name read from a file never sends the terminal an escape sequence.
[[nodiscard]] std::string listing_text(std::string_view display);

} // namespace zud4::cli
