// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's one UTF-8 decoder and encoder. Well-formed UTF-8 has no overlong forms, no encoded
// surrogates and nothing above U+10FFFF. Decoding ill-formed UTF-8 gives one U+FFFD for each maximal
// start of a sequence that cannot be completed (so "\xE4\xB8" then "A" is U+FFFD then "A"), and one for
// each byte that can start none.

#include <string>
#include <string_view>

namespace zud4 {

inline constexpr std::string_view UTF8_BYTE_ORDER_MARK = "\xEF\xBB\xBF";

[[nodiscard]] constexpr bool is_high_surrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

[[nodiscard]] constexpr bool is_low_surrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Whether the bytes are well-formed UTF-8. The file readers tell UTF-8 from code page 936 by it.
[[nodiscard]] bool is_valid_utf8(std::string_view bytes);

[[nodiscard]] std::u16string utf8_to_utf16(std::string_view bytes);
// One unit, or a surrogate pair for a character beyond U+FFFF.
void append_utf16(std::u16string& units, char32_t code_point);
// A lone surrogate becomes U+FFFD.
[[nodiscard]] std::string utf16_to_utf8(std::u16string_view units);

} // namespace zud4
