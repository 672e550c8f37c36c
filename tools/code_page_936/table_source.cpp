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
