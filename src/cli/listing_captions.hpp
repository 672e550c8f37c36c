// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "save/change_set.hpp"

#include <string>
#include <string_view>

namespace zud4::cli {

// How a listing (diff, a --dry-run summary) names a player's fields: by the window's English caption, by
// its Chinese caption, or by the key that zud4 fields, edit and set use.
enum class Captions { English, Chinese, Keys };

// English when the locale's language is English, Chinese otherwise. The locale is the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty, as for messages.
[[nodiscard]] Captions locale_captions(const char* lc_all, const char* lc_messages, const char* lang);
// The same for the environment of this process.
[[nodiscard]] Captions locale_captions();

// The name of a changed field in a listing. Roster and stadium fields have no caption in the window and
// keep their keys.
[[nodiscard]] std::string field_caption(const FieldChange& change, Captions captions);
// The same, added to the end of `line`.
void append_field_caption(std::string& line, const FieldChange& change, Captions captions);

} // namespace zud4::cli
