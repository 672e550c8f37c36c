// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/text_codecs.hpp"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

namespace zud4 {
namespace {

// The stored-text conversions work on at most this many bytes or units, the terminating zero
// included. A longer input is cut to its first WORKING_SIZE - 1 bytes, moved back to the start of
// the character that straddles the cut so the cut never leaves a broken character (which would show
// as a substitute). The callers store at most 16 units, 16 bytes or 61 bytes of a result, far
// inside what is left after the cut.
constexpr std::size_t WORKING_SIZE = 4096;

// display_to_utf8 and utf8_to_display serve whole widget and file texts and are not held to the
// working size; this bound only keeps every length, and the buffer sizes derived from it, inside
// ICU's 32-bit counts.
constexpr std::size_t FREE_TEXT_LIMIT = std::numeric_limits<int32_t>::max() / 4;

constexpr char16_t REPLACEMENT_CHARACTER = 0xFFFD;

constexpr Byte ESCAPE = 0x5C;
constexpr Byte STORED_NUMBER_SIGN = 0x11;
constexpr Byte STORED_LINE_BREAK = 0x0A;
constexpr Byte ESCAPED_NUMBER_SIGN = 0x23;
constexpr Byte ESCAPED_LINE_BREAK = 0x72;

struct ConverterCloser
{
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// ICU's own substitute callback drops a default-ignorable character the code page lacks (a zero width
// space, a soft hyphen, a byte-order mark and the like) without a trace, so that a name holding one would
// show nothing where it holds a character. This one writes the substitute for every character the code
// page lacks, and for a lone surrogate, whatever the character is.
void substitute_every_missing_character(const void*,
                                        UConverterFromUnicodeArgs* arguments,
                                        const UChar*,
                                        int32_t,
                                        UChar32,
                                        UConverterCallbackReason reason,
                                        UErrorCode* status)
{
    // The later reasons (reset, close, clone) carry no character.
    if (reason > UCNV_IRREGULAR) {
        return;
    }
    *status = U_ZERO_ERROR;
    ucnv_cbFromUWriteSub(arguments, 0, status);
}

Converter open_code_page_936()
{
    UErrorCode status = U_ZERO_ERROR;
    // "windows-936" is the Windows table: 0x80 is the euro sign, the user-defined areas map to
    // private-use characters.
    Converter converter(ucnv_open("windows-936", &status));
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("cannot open the code page 936 converter: ") + u_errorName(status));
    }
    // A character the code page lacks becomes "?". Setting the substitute also clears the converter's
    // single-byte substitute, so an invalid byte decodes to U+FFFD rather than to the control U+001A.
    status = U_ZERO_ERROR;
    ucnv_setSubstChars(converter.get(), "?", 1, &status);
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("cannot set the code page 936 substitute: ") + u_errorName(status));
    }
    status = U_ZERO_ERROR;
    ucnv_setFromUCallBack(converter.get(), substitute_every_missing_character, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("cannot set the code page 936 callback: ") + u_errorName(status));
    }
    return converter;
}

// Opening a converter costs far more than converting a name, and a converter holds conversion
// state, so every thread opens its own once.
UConverter* code_page_936()
{
    thread_local const Converter converter = open_code_page_936();
    return converter.get();
}

int32_t icu_length(std::size_t size)
{
    return static_cast<int32_t>(size);
}

// Runs an ICU conversion that reports the needed size on overflow; capacity is a first guess.
template <typename Result, typename Convert>
Result convert(std::size_t capacity, Convert&& run)
{
    Result result(capacity, typename Result::value_type{});
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = run(result.data(), icu_length(result.size()), status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        result.assign(static_cast<std::size_t>(length), typename Result::value_type{});
        status = U_ZERO_ERROR;
        length = run(result.data(), icu_length(result.size()), status);
    }
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("text conversion failed: ") + u_errorName(status));
    }
    result.resize(static_cast<std::size_t>(length));
    return result;
}

// Code page 936 maps into the Basic Multilingual Plane, one unit per character of one or two bytes.
std::u16string decode_936(std::string_view bytes)
{
    return convert<std::u16string>(bytes.size(), [&](char16_t* out, int32_t capacity, UErrorCode& status) {
        return ucnv_toUChars(code_page_936(), out, capacity, bytes.data(), icu_length(bytes.size()), &status);
    });
}

std::string encode_936(std::u16string_view units)
{
    return convert<std::string>(2 * units.size(), [&](char* out, int32_t capacity, UErrorCode& status) {
        return ucnv_fromUChars(code_page_936(), out, capacity, units.data(), icu_length(units.size()), &status);
    });
}

std::u16string decode_utf8(std::string_view bytes)
{
    return convert<std::u16string>(bytes.size(), [&](char16_t* out, int32_t capacity, UErrorCode& status) {
        int32_t length = 0;
        u_strFromUTF8WithSub(
            out, capacity, &length, bytes.data(), icu_length(bytes.size()), REPLACEMENT_CHARACTER, nullptr, &status);
        return length;
    });
}

std::string encode_utf8(std::u16string_view units)
{
    return convert<std::string>(3 * units.size(), [&](char* out, int32_t capacity, UErrorCode& status) {
        int32_t length = 0;
        u_strToUTF8WithSub(
            out, capacity, &length, units.data(), icu_length(units.size()), REPLACEMENT_CHARACTER, nullptr, &status);
        return length;
    });
}

bool is_lead_byte(char c)
{
    const auto b = static_cast<Byte>(c);
    return b >= 0x81 && b <= 0xFE;
}

// At most limit bytes of display text, never ending inside a double-byte character.
std::string_view cut_display(std::string_view text, std::size_t limit)
{
    if (text.size() <= limit) {
        return text;
    }
    std::size_t end = 0;
    while (end < limit) {
        const std::size_t width = is_lead_byte(text[end]) ? 2 : 1;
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
    return encode_936(units);
}

void text_to_wide_name(std::string_view text, std::span<Byte, NAME_FIELD_SIZE> field)
{
    // Only the first 16 units are kept. Code page 936 has no character outside the Basic
    // Multilingual Plane, so the cut never splits a surrogate pair.
    const std::u16string units = decode_936(cut_display(text, WORKING_SIZE - 1));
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
    return escape(encode_936(decode_utf8(cut_utf8(name, WORKING_SIZE - 1))));
}

std::string text_to_utf8(std::string_view text)
{
    return unescape(encode_utf8(decode_936(cut_display(text, WORKING_SIZE - 1))));
}

std::string display_to_utf8(std::string_view display)
{
    return encode_utf8(decode_936(cut_display(display, FREE_TEXT_LIMIT)));
}

DisplayText utf8_to_display(std::string_view utf8)
{
    return encode_936(decode_utf8(cut_utf8(utf8, FREE_TEXT_LIMIT)));
}

} // namespace zud4
