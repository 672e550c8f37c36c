// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A note of the CSV import as values the page words in its language, as the window words them.

#include "exchange/player_csv.hpp"

#include <emscripten/val.h>

namespace zud4::web {

// {row, column, kind, ...}: the place, the short key the page chooses its words by ("unknown_column"),
// and the data those words name (see CsvNote in web/src/zud4_core.d.ts). A value stored otherwise than
// given has a key of its own for each way: "stored_text", "stored_wrapped", "outside_advice".
[[nodiscard]] emscripten::val csv_note(const CsvNote& note);

} // namespace zud4::web
