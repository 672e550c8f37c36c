// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "save/change_set.hpp"

#include <ostream>
#include <string>

namespace zud4::cli {

// One line per changed field: "player 12 height: 180 -> 185", "roster 64 slot 3: 12 -> 45",
// "stadium 4 name: \"A\" -> \"B\"". Texts are quoted and escaped, so every change is one line.
// Whether the field holds a text (a name), shown quoted, rather than a number.
[[nodiscard]] bool is_text_field(const FieldChange& change);
// A display text as a quoted, escaped UTF-8 string on one line.
[[nodiscard]] std::string quoted_text(const DisplayText& text);

// Written line by line as it is made (an import of every cell lists some 400,000 fields), or "no
// changes".
void write_change_summary(std::ostream& out, const ChangeSet& changes);

} // namespace zud4::cli
