// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace zud4 {

inline constexpr std::string_view UTF8_BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// Whether the bytes are well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
// The file readers tell UTF-8 from code page 936 by it.
[[nodiscard]] bool is_valid_utf8(std::string_view bytes);

} // namespace zud4
