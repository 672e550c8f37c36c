// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/integer_text.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace zud4 {

namespace {

constexpr int MAX_HEX_DIGITS = 8;
constexpr std::uint32_t INT32_MAGNITUDE_LIMIT = 0x8000'0000u; // |INT32_MIN|

std::optional<unsigned> hex_digit(char c)
{
    if (c >= '0' && c <= '9') {
        return static_cast<unsigned>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<unsigned>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<unsigned>(c - 'A' + 10);
    }
    return std::nullopt;
}

// Up to 8 hexadecimal digits, taken as the bits of a 32-bit two's-complement number.
std::optional<std::uint32_t> parse_hex(std::string_view digits)
{
    if (digits.empty() || digits.size() > MAX_HEX_DIGITS) {
        return std::nullopt;
    }
    std::uint32_t bits = 0;
    for (const char c : digits) {
        const auto digit = hex_digit(c);
        if (!digit) {
            return std::nullopt;
        }
        bits = (bits << 4) | *digit;
    }
    return bits;
}

// The magnitude of a decimal number, or nothing once it exceeds what a signed 32-bit value can hold.
std::optional<std::uint32_t> parse_decimal(std::string_view digits, bool negative)
{
    if (digits.empty()) {
        return std::nullopt;
    }
    const std::uint64_t limit = negative ? INT32_MAGNITUDE_LIMIT : INT32_MAGNITUDE_LIMIT - 1;
    std::uint64_t magnitude = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    return static_cast<std::uint32_t>(magnitude);
}

} // namespace

std::string ConversionError::message() const
{
    return "'" + quoted_input(text) + "' is not a valid integer value";
}

Expected<std::int32_t, ConversionError> parse_integer(std::string_view text)
{
    std::string_view rest = text;
    // Spaces only: a text with a tab or a line break before the number is refused, not read as the number.
    while (rest.starts_with(' ')) {
        rest.remove_prefix(1);
    }
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    std::optional<std::uint32_t> bits;
    if (rest.starts_with('$')) {
        bits = parse_hex(rest.substr(1));
    } else if (rest.starts_with("0x") || rest.starts_with("0X")) {
        bits = parse_hex(rest.substr(2));
    } else {
        bits = parse_decimal(rest, negative);
    }
    if (!bits) {
        return Unexpected{ConversionError{std::string(text)}};
    }
    // Negation in unsigned arithmetic wraps the way two's complement does, so "-$80000000" stays INT32_MIN.
    return static_cast<std::int32_t>(negative ? 0u - *bits : *bits);
}

} // namespace zud4
