// SPDX-License-Identifier: GPL-3.0-or-later
#include "table_source.hpp"

#include "icu_reference.hpp"
#include "player/code_page_936_table.hpp"

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace zud4 {
namespace {

using namespace code_page_936;

constexpr std::uint16_t QUESTION_MARK = 0x3F;

std::string byte_string(std::initializer_list<unsigned> values)
{
    std::string result;
    for (unsigned v : values) {
        result += static_cast<char>(v);
    }
    return result;
}

std::string hex(unsigned value, int digits = 4)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

void require(bool condition, const std::string& what)
{
    if (!condition) {
        throw std::runtime_error("ICU's code page 936 does not fit the tables: " + what);
    }
}

std::array<char16_t, 256> single_bytes()
{
    std::array<char16_t, 256> table{};
    for (unsigned b = 0; b < 256; ++b) {
        const std::u16string units = icu_reference::decode_936(byte_string({b}));
        require(units.size() == 1, "byte " + hex(b) + " decodes to " + std::to_string(units.size()) + " units");
        require(!is_lead_byte(b) || units[0] == REPLACEMENT_CHARACTER, "lone lead byte " + hex(b));
        table[b] = units[0];
    }
    return table;
}

// What a lead byte followed by trail decodes to, in the terms of PAIRS.
char16_t pair(unsigned lead, unsigned trail, const std::array<char16_t, 256>& singles)
{
    const std::string what = "pair " + hex(lead) + " " + hex(trail);
    const auto decoded = icu_reference::decode_936_with_sources(byte_string({lead, trail}));
    if (decoded.units.size() == 1) {
        require(decoded.units[0] != BROKEN_PAIR, what + " decodes to U+0000");
        return decoded.units[0];
    }
    require(decoded.units.size() == 2 && decoded.sources[0] == 0 && decoded.sources[1] == 1
                && decoded.units[0] == REPLACEMENT_CHARACTER && decoded.units[1] == singles[trail],
            what + " is neither one character nor a broken pair");
    return BROKEN_PAIR;
}

std::vector<char16_t> pairs(const std::array<char16_t, 256>& singles)
{
    std::vector<char16_t> table;
    for (unsigned lead = FIRST_LEAD; lead <= LAST_LEAD; ++lead) {
        for (unsigned trail = 0; trail < 256; ++trail) {
            const char16_t unit = pair(lead, trail, singles);
            if (trail >= FIRST_TRAIL && trail <= LAST_TRAIL) {
                table.push_back(unit);
            } else {
                require(unit == BROKEN_PAIR, "pair " + hex(lead) + " " + hex(trail) + " outside the trail bytes");
            }
        }
    }
    return table;
}

bool is_surrogate(unsigned unit)
{
    return unit >= 0xD800 && unit <= 0xDFFF;
}

std::uint16_t encoded(std::u16string_view units)
{
    const std::string bytes = icu_reference::encode_936(units);
    require(bytes.size() == 1 || bytes.size() == 2,
            "a character encodes to " + std::to_string(bytes.size()) + " bytes");
    const auto first = static_cast<unsigned char>(bytes[0]);
    return bytes.size() == 1 ? first : static_cast<std::uint16_t>(first << 8 | static_cast<unsigned char>(bytes[1]));
}

// Encoding must be decoding reversed: "?" for what no byte sequence decodes to, and for every lone
// surrogate and every character beyond the Basic Multilingual Plane.
void require_encoding_is_decoding_reversed(const std::array<char16_t, 256>& singles,
                                           const std::vector<char16_t>& pair_table)
{
    std::vector<std::uint16_t> reversed(0x10000, QUESTION_MARK);
    for (unsigned b = 0; b < 256; ++b) {
        if (!is_lead_byte(b) && singles[b] != REPLACEMENT_CHARACTER) {
            reversed[singles[b]] = static_cast<std::uint16_t>(b);
        }
    }
    for (std::size_t i = 0; i < pair_table.size(); ++i) {
        const char16_t unit = pair_table[i];
        if (unit != BROKEN_PAIR && unit != REPLACEMENT_CHARACTER) {
            const auto lead = static_cast<unsigned>(FIRST_LEAD + i / TRAIL_COUNT);
            const auto trail = static_cast<unsigned>(FIRST_TRAIL + i % TRAIL_COUNT);
            require(reversed[unit] == QUESTION_MARK, "character " + hex(unit) + " decoded from two byte sequences");
            reversed[unit] = static_cast<std::uint16_t>(lead << 8 | trail);
        }
    }
    for (unsigned unit = 0; unit < 0x10000; ++unit) {
        const auto character = static_cast<char16_t>(unit);
        const std::uint16_t bytes = encoded(std::u16string_view(&character, 1));
        require(bytes == (is_surrogate(unit) ? QUESTION_MARK : reversed[unit]),
                "character " + hex(unit) + " encodes one way");
    }
    for (char32_t c = 0x10000; c <= 0x10FFFF; ++c) {
        const char16_t units[2]
            = {static_cast<char16_t>(0xD7C0 + (c >> 10)), static_cast<char16_t>(0xDC00 | (c & 0x3FF))};
        require(encoded(std::u16string_view(units, 2)) == QUESTION_MARK,
                "character " + hex(static_cast<unsigned>(c)) + " is encoded");
    }
}

template <typename Items, typename Format>
std::string rows(const Items& items, std::size_t per_row, Format&& format)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += i % per_row == 0 ? "    " : " ";
        text += format(items[i]);
        text += ",";
        if (i % per_row == per_row - 1 || i + 1 == items.size()) {
            text += "\n";
        }
    }
    return text;
}

} // namespace

std::string code_page_936_table_source()
{
    const std::array<char16_t, 256> singles = single_bytes();
    const std::vector<char16_t> pair_table = pairs(singles);
    require_encoding_is_decoding_reversed(singles, pair_table);
    const auto unit = [](char16_t u) { return hex(u); };

    std::string text;
    text += "// SPDX-License-Identifier: GPL-3.0-or-later\n";
    text += "// Generated from ICU's \"windows-936\" converter by tools/code_page_936/generate_table; do not edit.\n";
    text += "// clang-format off\n";
    text += "#include \"player/code_page_936_table.hpp\"\n\n";
    text += "namespace zud4::code_page_936 {\n\n";
    text += "const std::array<char16_t, 256> SINGLE_BYTES = {\n" + rows(singles, 16, unit) + "};\n\n";
    text += "const std::array<char16_t, PAIR_COUNT> PAIRS = {\n";
    for (std::size_t row = 0; row < pair_table.size() / TRAIL_COUNT; ++row) {
        text += "    // lead byte " + hex(static_cast<unsigned>(FIRST_LEAD + row), 2) + "\n";
        const std::vector<char16_t> lead_row(pair_table.begin() + static_cast<std::ptrdiff_t>(row * TRAIL_COUNT),
                                             pair_table.begin() + static_cast<std::ptrdiff_t>((row + 1) * TRAIL_COUNT));
        text += rows(lead_row, 16, unit);
    }
    text += "};\n\n";
    text += "} // namespace zud4::code_page_936\n";
    return text;
}

} // namespace zud4
