// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The attribute catalogue's captions and choice items in the language the window shows.

#include "player/attribute_catalogue.hpp"
#include "save/expected.hpp"

#include <QString>

#include <cstdint>

namespace zud4::ui {

// The caption as the player page shows it: the Chinese keeps the blanks that space a label from its box.
[[nodiscard]] QString attribute_caption(const Attribute& attribute);
// The caption alone, for headers and field names.
[[nodiscard]] QString attribute_name(const Attribute& attribute);
// The choice's item texts in index order.
[[nodiscard]] QStringList choice_items(const Attribute& attribute);
// The item text of a choice's index, or empty when the index has no item.
[[nodiscard]] QString choice_item(const Attribute& attribute, std::int32_t index);

// A number typed for a numeric field in a box of the player page, as read_box() takes it: the value
// stored, or why nothing is, in the window's language.
[[nodiscard]] Expected<std::int32_t, QString> numeric_value(const Attribute& attribute, const QString& text);

} // namespace zud4::ui
