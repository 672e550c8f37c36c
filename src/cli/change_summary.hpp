// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/listing_captions.hpp"
#include "save/change_set.hpp"

#include <string>
#include <vector>

namespace zud4::cli {

// Whether the field holds a text (a name), shown quoted, rather than a number.
[[nodiscard]] bool is_text_field(const FieldChange& change);
// A display text as a quoted, escaped UTF-8 string on one line.
[[nodiscard]] std::string quoted_text(const DisplayText& text);

// One line per changed field: "player 12 身高: 180 -> 185" (the field named as `captions` say),
// "roster 64 slot 3: 12 -> 45", "stadium 4 name: \"A\" -> \"B\"". Texts are quoted and escaped, so every
// change is one line.
[[nodiscard]] std::vector<std::string> change_summary(const ChangeSet& changes, Captions captions);

} // namespace zud4::cli
