// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/text_codecs.hpp"

#include "player/code_page_936.hpp"
#include "player/code_page_936_table.hpp"
#include "player/utf8.hpp"

#include <algorithm>
#include <string>

namespace zud4 {
namespace {

// The stored-text conversions work on at most this many bytes or units, the terminating zero
// included. A longer input is cut to its first WORKING_SIZE - 1 bytes, moved back to the start of
// the character that straddles the cut so the cut never leaves a broken character (which would show
// as a substitute). The callers store at most 16 units, 16 bytes or 61 bytes of a result, far
// inside what is left after the cut.
constexpr std::size_t WORKING_SIZE = 4096;

constexpr Byte ESCAPE = 0x5C;
constexpr Byte STORED_NUMBER_SIGN = 0x11;
constexpr Byte STORED_LINE_BREAK = 0x0A;
constexpr Byte ESCAPED_NUMBER_SIGN = 0x23;
constexpr Byte ESCAPED_LINE_BREAK = 0x72;

// At most limit bytes of display text, never ending inside a double-byte character.
std::string_view cut_display(std::string_view text, std::size_t limit)
{
    if (text.size() <= limit) {
        return text;
    }
    std::size_t end = 0;
    while (end < limit) {
        const std::size_t width = code_page_936::is_lead_byte(static_cast<Byte>(text[end])) ? 2 : 1;
        if (end + width > limit) {
            break;
        }
        end += width;
    }
    return text.substr(0, end);
}

// At most limit bytes of UTF-8, never ending inside a sequence.
std::string_view cut_utf8(std::string_view bytes, std::size_t limit)
{
    if (bytes.size() <= limit) {
        return bytes;
    }
    std::size_t end = limit;
    for (int back = 0; back < 3 && (static_cast<Byte>(bytes[end]) & 0xC0) == 0x80; ++back) {
        --end;
    }
    return bytes.substr(0, end);
}

DisplayText escape(std::string_view bytes)
{
    DisplayText result;
    result.reserve(bytes.size() + 8);
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<Byte>(bytes[i]);
        if (b == STORED_NUMBER_SIGN) {
            result += static_cast<char>(ESCAPE);
            result += static_cast<char>(ESCAPED_NUMBER_SIGN);
            i += 1;
        } else if (b == STORED_LINE_BREAK) {
            result += static_cast<char>(ESCAPE);
            result += static_cast<char>(ESCAPED_LINE_BREAK);
            i += 1;
        } else if (b >= 0x7F || b < 0x20) {
            // Keeps a double-byte character whole; its second byte is copied even when it is 0x11
            // or 0x0A, and so is the byte after any other control byte.
            result += bytes.substr(i, 2);
            i += 2;
        } else {
            result += static_cast<char>(b);
            i += 1;
        }
    }
    return result;
}

std::string unescape(std::string_view bytes)
{
    std::string result;
    result.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<Byte>(bytes[i]);
        if (b != ESCAPE) {
            result += static_cast<char>(b);
            i += 1;
            continue;
        }
        const bool has_next = i + 1 < bytes.size();
        const auto next = has_next ? static_cast<Byte>(bytes[i + 1]) : Byte{0};
        if (has_next && next == ESCAPED_NUMBER_SIGN) {
            result += static_cast<char>(STORED_NUMBER_SIGN);
            i += 2;
        } else if (has_next && next == ESCAPED_LINE_BREAK) {
            result += static_cast<char>(STORED_LINE_BREAK);
            i += 2;
        } else {
            // A backslash that begins no escape is dropped; the byte after it is looked at on its own.
            i += 1;
        }
    }
    return result;
}

// ASCII is itself in UTF-8 and in code page 936, and most texts passed between the two are numbers: they
// are taken as they are.
bool is_ascii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

DisplayText wide_name_to_text(std::span<const Byte, NAME_FIELD_SIZE> field)
{
    std::u16string units;
    units.reserve(NAME_UNITS);
    for (std::size_t i = 0; i < NAME_UNITS; ++i) {
        const auto unit = static_cast<char16_t>(field[2 * i] | (field[2 * i + 1] << 8));
        if (unit == 0) {
            break;
        }
        units += unit;
    }
    return encode_code_page_936(units);
}

void text_to_wide_name(std::string_view text, std::span<Byte, NAME_FIELD_SIZE> field)
{
    // Only the first 16 units are kept. Code page 936 has no character outside the Basic
    // Multilingual Plane, so the cut never splits a surrogate pair.
    const std::u16string units = decode_code_page_936(cut_display(text, WORKING_SIZE - 1));
    std::fill(field.begin(), field.end(), Byte{0});
    const std::size_t kept = std::min(units.size(), NAME_UNITS);
    for (std::size_t i = 0; i < kept; ++i) {
        field[2 * i] = static_cast<Byte>(units[i] & 0xFF);
        field[2 * i + 1] = static_cast<Byte>(units[i] >> 8);
    }
}

DisplayText shirt_name_to_text(std::span<const Byte, SHIRT_NAME_SIZE> field)
{
    const auto end = std::find(field.begin(), field.end(), Byte{0});
    return DisplayText(field.begin(), end);
}

void text_to_shirt_name(std::string_view text, std::span<Byte, SHIRT_NAME_SIZE> field)
{
    std::fill(field.begin(), field.end(), Byte{0});
    std::copy_n(text.begin(), std::min(text.size(), SHIRT_NAME_SIZE), field.begin());
}

DisplayText utf8_to_text(std::span<const Byte> stored)
{
    const auto end = std::find(stored.begin(), stored.end(), Byte{0});
    const std::string_view name(reinterpret_cast<const char*>(stored.data()),
                                static_cast<std::size_t>(end - stored.begin()));
    return escape(encode_code_page_936(utf8_to_utf16(cut_utf8(name, WORKING_SIZE - 1))));
}

std::string text_to_utf8(std::string_view text)
{
    return unescape(utf16_to_utf8(decode_code_page_936(cut_display(text, WORKING_SIZE - 1))));
}

std::string display_to_utf8(std::string_view display)
{
    if (is_ascii(display)) {
        return std::string(display);
    }
    return utf16_to_utf8(decode_code_page_936(display));
}

DisplayText utf8_to_display(std::string_view utf8)
{
    if (is_ascii(utf8)) {
        return DisplayText(utf8);
    }
    return encode_code_page_936(utf8_to_utf16(utf8));
}

} // namespace zud4
