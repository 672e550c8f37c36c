// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "save/expected.hpp"
#include "save/quoted_input.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zud4 {

// A numeric box whose text is not an integer.
struct ConversionError
{
    std::string text; // the box's text, as typed
    // "'abc' is not a valid integer value", the text quoted as quoted_input does
    [[nodiscard]] std::string message() const;
};

// The integer conversion every numeric box goes through: leading spaces (and no other white space), an
// optional sign, then decimal digits within the signed 32-bit range, or up to 8 hexadecimal digits after
// "$", "0x" or "0X" read as a 32-bit two's-complement value ("$FFFFFFFF" is -1). Nothing may follow the
// number.
[[nodiscard]] Expected<std::int32_t, ConversionError> parse_integer(std::string_view text);

} // namespace zud4
