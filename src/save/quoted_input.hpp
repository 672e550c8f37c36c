// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How messages quote what the user typed or what a file held.

#include <cstddef>
#include <string>
#include <string_view>

namespace zud4 {

// Text with each byte 0x00-0x1F and 0x7F written as "\xNN" (two uppercase hex digits), every other byte
// as it is: printed, it stays on one line and holds no escape sequence (ESC is 0x1B).
[[nodiscard]] std::string visible_controls(std::string_view text);

// How many characters of user input a message quotes.
inline constexpr std::size_t QUOTED_INPUT_LIMIT = 200;

// User input as a message quotes it: its first 200 characters (UTF-8 sequences kept whole; a byte that
// begins no character counts as one), "…" when there is more, and its control bytes made visible, so
// that a message is one line of bounded length whatever was typed or read.
[[nodiscard]] std::string quoted_input(std::string_view text);

} // namespace zud4
