// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/listing_captions.hpp"
#include "save/change_set.hpp"

#include <ostream>
#include <string>
#include <string_view>

namespace zud4::cli {

// A display text as a quoted, escaped UTF-8 string on one line.
[[nodiscard]] std::string quoted_text(const DisplayText& text);
// One side of a change as a listing prints it: a text quoted, a number as it is, a choice without item
// as its stored value and "(no item)", stored bytes in hex.
[[nodiscard]] std::string side_text(const FieldChange& change, bool after);

// One line per changed field, written as it is made (an import of every cell lists some 400,000
// fields): "player 12 身高: 180 -> 185" (the field named as `captions` say), "roster 64 slot 3: 12 -> 45",
// "stadium 4 name: \"A\" -> \"B\"", or "no changes". Texts are quoted and escaped, so every change is one
// line; each line starts with `prefix`.
void write_change_summary(std::ostream& out, const ChangeSet& changes, Captions captions, std::string_view prefix = {});

} // namespace zud4::cli
