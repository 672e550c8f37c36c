// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Code page 936 (the Windows table: 0x80 is the euro sign, the user-defined areas are private-use
// characters) to and from UTF-16, the same on every platform. Neither direction fails: an invalid or
// cut byte sequence decodes to U+FFFD, and a character the code page lacks (a default-ignorable one,
// a lone surrogate and a character beyond the Basic Multilingual Plane included) encodes as "?".

#include <string>
#include <string_view>

namespace zud4 {

[[nodiscard]] std::u16string decode_code_page_936(std::string_view bytes);
[[nodiscard]] std::string encode_code_page_936(std::u16string_view units);

} // namespace zud4
