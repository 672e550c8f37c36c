// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The 30 stadium names: 61 bytes of UTF-8 each, zero-filled after the name.

#include "roster/field_value.hpp"

namespace zud4 {

// Stadium i (0..29) as the stadium list shows it, escapes "\#" and "\r" included.
[[nodiscard]] DisplayText stadium_name(const SaveImage& image, int i);

using StadiumRename = NameRename;

// Stores display text as the stadium page commits it: encoded with the escapes, the field cleared and
// the encoding copied in. An encoding longer than 61 bytes is cut after the last whole UTF-8 character
// that fits, so that nothing of a character is left at the end. The field is written only when its
// bytes change; the caller decides whether to call it for text the user did not change.
StadiumRename rename_stadium(Edit& edit, int i, std::string_view text);

} // namespace zud4
