// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Conversions between the three stored text forms and display text (code page 936 bytes, whatever
// the machine's locale). None of them fails: a character code page 936 lacks becomes "?", a byte
// sequence that is not valid input becomes a substitute, and a text longer than its field is cut.

#include "save/layout.hpp"
#include "save/types.hpp"

#include <span>
#include <string_view>

namespace zud4 {

// Player name: 16 UTF-16LE units, ending at the first zero unit or after all 16.
[[nodiscard]] DisplayText wide_name_to_text(std::span<const Byte, NAME_FIELD_SIZE> field);
void text_to_wide_name(std::string_view text, std::span<Byte, NAME_FIELD_SIZE> field);

// Shirt name: 16 code page bytes, ending at the first zero byte or after all 16; copied unchanged.
[[nodiscard]] DisplayText shirt_name_to_text(std::span<const Byte, SHIRT_NAME_SIZE> field);
void text_to_shirt_name(std::string_view text, std::span<Byte, SHIRT_NAME_SIZE> field);

// Club and stadium names: UTF-8 up to the first zero byte or the end of the field. Stored 0x11 and
// 0x0A are shown as the escapes "\#" and "\r".
[[nodiscard]] DisplayText utf8_to_text(std::span<const Byte> stored);
[[nodiscard]] std::string text_to_utf8(std::string_view text); // unescaped UTF-8, no terminator

// Display text to and from plain Unicode (UTF-8), for the terminal, JSON and the window's widgets.
// No escapes are involved. Invalid display bytes become U+FFFD; characters the code page lacks,
// and invalid UTF-8, become "?".
[[nodiscard]] std::string display_to_utf8(std::string_view display);
[[nodiscard]] DisplayText utf8_to_display(std::string_view utf8);

} // namespace zud4
