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
// The text a box shows for a stored value, which read_box reads back as that value.
[[nodiscard]] QString box_text(const Field& field, std::int32_t value);

} // namespace zud4::ui
