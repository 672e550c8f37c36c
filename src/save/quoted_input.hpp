// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How messages quote what the user typed or what a file held.

#include <cstddef>
#include <string>
#include <string_view>

namespace zud4 {

// Text with its control characters written out, every other byte as it is: the bytes 0x00-0x1F and 0x7F
// as "\xNN" (two uppercase hex digits), the C1 characters U+0080-U+009F as "\u00NN", and a byte
// 0x80-0x9F outside any UTF-8 sequence as "\xNN". Printed, it stays on one line and holds no escape
// sequence, whether the terminal reads UTF-8 (ESC is 0x1B, CSI U+009B) or 8-bit codes (CSI is 0x9B).
// Every message and listing that shows input goes through here.
[[nodiscard]] std::string visible_controls(std::string_view text);

// How many characters of user input a message quotes.
inline constexpr std::size_t QUOTED_INPUT_LIMIT = 200;

// User input as a message quotes it: its first 200 characters (UTF-8 sequences kept whole; a byte that
// begins no character counts as one), "…" when there is more, and its control bytes made visible, so
// that a message is one line of bounded length whatever was typed or read.
[[nodiscard]] std::string quoted_input(std::string_view text);

} // namespace zud4
