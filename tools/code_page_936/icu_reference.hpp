// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Code page 936 and UTF-8 conversions done by ICU, with the rules the program keeps: the Windows table
// (0x80 is the euro sign, the user-defined areas are private-use characters), "?" for every character
// the code page lacks (default-ignorable ones and lone surrogates included), U+FFFD for a byte sequence
// that is not valid input. The table compiled into the program is generated from these, and tests
// compare the program's own conversions with them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zud4::icu_reference {

[[nodiscard]] std::u16string decode_936(std::string_view bytes);
[[nodiscard]] std::string encode_936(std::u16string_view units);
[[nodiscard]] std::u16string decode_utf8(std::string_view bytes);
[[nodiscard]] std::string encode_utf8(std::u16string_view units);

// ICU's decoding of bytes, with the index of the first byte of the sequence each unit came from.
struct DecodedUnits
{
    std::u16string units;
    std::vector<int32_t> sources;
};
[[nodiscard]] DecodedUnits decode_936_with_sources(std::string_view bytes);

} // namespace zud4::icu_reference
