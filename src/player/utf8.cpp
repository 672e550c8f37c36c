// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/utf8.hpp"

#include <cstddef>

namespace zud4 {
namespace {

// Converts between UTF-8 and UTF-16 one code point at a time. next_character is where bytes are
// judged: is_valid_utf8 stops at its first invalid result, while utf8_to_utf16 keeps the U+FFFD it
// returns and moves on by its length. On the way back, utf16_to_utf8 joins surrogate pairs and
// passes each code point to append_utf8. Both loops over bytes end only because a length is at
// least one.
constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

struct Character
{
    char32_t code_point;
    std::size_t length; // bytes taken
    bool valid;
};

// The character that starts at bytes[at], or, for ill-formed UTF-8, U+FFFD taking the longest start
// of a sequence found there (at least one byte).
Character next_character(std::string_view bytes, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    std::size_t length = 0;
    // The range of the second byte: the first byte rules out overlong forms, surrogates and what
    // lies beyond U+10FFFF through it.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 followed by less than A0 would spell a value below 0x800, which fits two bytes; ED
        // followed by more than 9F would spell D800..DFFF.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {REPLACEMENT_CHARACTER, 1, false};
    }
    // The mask keeps the lead's payload bits: for length 3 it is 0x0F, so E4 gives 4, and B8 AD
    // then make it 0x4E2D.
    char32_t code_point = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if (at + k >= bytes.size()) {
            return {REPLACEMENT_CHARACTER, k, false};
        }
        const auto next = static_cast<unsigned char>(bytes[at + k]);
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) {
            // The byte that does not fit is not counted, so the caller reads it again as a
            // possible start.
            return {REPLACEMENT_CHARACTER, k, false};
        }
        code_point = code_point << 6 | (next & 0x3F);
    }
    return {code_point, length, true};
}

// Expects no surrogate and nothing above U+10FFFF; utf16_to_utf8 replaces lone surrogates before
// it calls.
void append_utf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

bool is_valid_utf8(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const Character c = next_character(bytes, i);
        if (!c.valid) {
            return false;
        }
        i += c.length;
    }
    return true;
}

std::u16string utf8_to_utf16(std::string_view bytes)
{
    std::u16string units;
    // Enough for any input: even a four-byte sequence gives only two units.
    units.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const Character c = next_character(bytes, i);
        append_utf16(units, c.code_point);
        i += c.length;
    }
    return units;
}

void append_utf16(std::u16string& units, char32_t code_point)
{
    if (code_point < 0x10000) {
        units += static_cast<char16_t>(code_point);
    } else {
        // 0xD7C0 is 0xD800 less 0x10000 >> 10, so the offset goes in the same step: U+1F600 gives
        // 0xD83D, then 0xDE00.
        units += static_cast<char16_t>(0xD7C0 + (code_point >> 10));
        units += static_cast<char16_t>(0xDC00 | (code_point & 0x3FF));
    }
}

std::string utf16_to_utf8(std::u16string_view units)
{
    std::string bytes;
    // Three bytes is the most one unit needs; a surrogate pair takes four for two units.
    bytes.reserve(3 * units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        char32_t c = unit;
        if (is_high_surrogate(unit) && i + 1 < units.size() && is_low_surrogate(units[i + 1])) {
            c = 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (is_high_surrogate(unit) || is_low_surrogate(unit)) {
            c = REPLACEMENT_CHARACTER;
        }
        append_utf8(bytes, c);
    }
    return bytes;
}

} // namespace zud4
