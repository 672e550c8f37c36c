// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/code_page_936.hpp"

#include "player/code_page_936_table.hpp"
#include "player/utf8.hpp"

#include <array>
#include <cstdint>

namespace zud4 {
namespace {

using namespace code_page_936;

constexpr std::uint16_t QUESTION_MARK = 0x3F;

// The bytes of every character of the Basic Multilingual Plane: 0x00..0xFF for one byte,
// (lead << 8) | trail for a pair, "?" for a character the code page lacks.
using Encodings = std::array<std::uint16_t, 0x10000>;

Encodings reverse_tables()
{
    Encodings encodings;
    encodings.fill(QUESTION_MARK);
    for (unsigned b = 0; b < SINGLE_BYTES.size(); ++b) {
        if (!is_lead_byte(b) && SINGLE_BYTES[b] != REPLACEMENT_CHARACTER) {
            encodings[SINGLE_BYTES[b]] = static_cast<std::uint16_t>(b);
        }
    }
    for (std::size_t i = 0; i < PAIRS.size(); ++i) {
        const char16_t unit = PAIRS[i];
        if (unit != BROKEN_PAIR && unit != REPLACEMENT_CHARACTER) {
            const auto lead = static_cast<unsigned>(FIRST_LEAD + i / TRAIL_COUNT);
            const auto trail = static_cast<unsigned>(FIRST_TRAIL + i % TRAIL_COUNT);
            encodings[unit] = static_cast<std::uint16_t>(lead << 8 | trail);
        }
    }
    return encodings;
}

// Made once, on first use, from the decoding tables (the program stores only those).
const Encodings& encodings()
{
    static const Encodings table = reverse_tables();
    return table;
}

char16_t pair(unsigned lead, unsigned trail)
{
    if (trail < FIRST_TRAIL || trail > LAST_TRAIL) {
        return BROKEN_PAIR;
    }
    return PAIRS[(lead - FIRST_LEAD) * TRAIL_COUNT + (trail - FIRST_TRAIL)];
}

} // namespace

std::u16string decode_code_page_936(std::string_view bytes)
{
    std::u16string units;
    units.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (!is_lead_byte(b)) {
            units += SINGLE_BYTES[b];
            i += 1;
            continue;
        }
        const char16_t unit = i + 1 < bytes.size() ? pair(b, static_cast<unsigned char>(bytes[i + 1])) : BROKEN_PAIR;
        if (unit == BROKEN_PAIR) {
            units += REPLACEMENT_CHARACTER;
            i += 1;
        } else {
            units += unit;
            i += 2;
        }
    }
    return units;
}

std::string encode_code_page_936(std::u16string_view units)
{
    const Encodings& table = encodings();
    std::string bytes;
    bytes.reserve(2 * units.size());
    std::size_t i = 0;
    while (i < units.size()) {
        const char16_t unit = units[i];
        if (is_high_surrogate(unit) || is_low_surrogate(unit)) {
            // A surrogate pair is one character beyond the Basic Multilingual Plane, where the code
            // page has none: one "?" for the pair, as for a lone surrogate.
            const bool whole_pair = is_high_surrogate(unit) && i + 1 < units.size() && is_low_surrogate(units[i + 1]);
            bytes += static_cast<char>(QUESTION_MARK);
            i += whole_pair ? 2 : 1;
            continue;
        }
        const std::uint16_t encoded = table[unit];
        if (encoded > 0xFF) {
            bytes += static_cast<char>(encoded >> 8);
        }
        bytes += static_cast<char>(encoded & 0xFF);
        i += 1;
    }
    return bytes;
}

} // namespace zud4
