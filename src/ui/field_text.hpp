// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's side of the core's value rule: every number and text box of the window reads what was
// typed through field_value, refuses a number the field cannot hold as typed (it would read back as
// another), and words the refusal in the window's language.

#include "roster/field_value.hpp"
#include "save/expected.hpp"

#include <QString>

#include <cstdint>

namespace zud4::ui {

// The text of a box (blanks around it ignored) as the field will store it, or why it is refused.
[[nodiscard]] Expected<StoredValue, ValueError> read_box(const Field& field, const QString& text);
// Why a value was refused, in the window's language, without the field's name.
[[nodiscard]] QString refusal_text(const ValueError& error);
// What a text field holds of a text it cannot hold as given (cut to its length, or without the characters
// code page 936 lacks), in the window's language: "“…”存为“…”（…）".
[[nodiscard]] QString stored_text_words(const QString& given, const StoredValue& stored);
// The same words for a text box's text that its field holds otherwise than typed; empty when the field
// holds it as typed.
[[nodiscard]] QString stored_otherwise_words(const Field& field, const QString& typed);
// The text a box shows for a stored value, which read_box reads back as that value.
[[nodiscard]] QString box_text(const Field& field, std::int32_t value);

} // namespace zud4::ui
