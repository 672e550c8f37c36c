// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace zud4 {

// The text of src/player/code_page_936_table.cpp, made from ICU's conversions. Throws when ICU's
// behaviour does not fit the shape of the tables (code_page_936_table.hpp), so that a table is never
// made that would decode or encode differently from ICU.
[[nodiscard]] std::string code_page_936_table_source();

} // namespace zud4
