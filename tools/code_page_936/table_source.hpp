// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace zud4 {

// The text of src/player/code_page_936_table.cpp, made from ICU's decoding of every byte and every
// byte pair. Throws when ICU's decoding does not fit the shape of the tables (code_page_936_table.hpp).
// That encoding is the decoding reversed is checked by comparing the program's encoding with ICU's
// (tests/player/code_page_936_icu_test.cpp).
[[nodiscard]] std::string code_page_936_table_source();

} // namespace zud4
