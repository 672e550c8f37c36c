// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The code page 936 tables the program decodes and encodes display text with. code_page_936_table.cpp
// is generated from ICU's "windows-936" converter with our own rules by
// tools/code_page_936/generate_table (target regenerate_code_page_936_table), so ICU is needed only to
// make and check it, never to run the program.

#include <array>
#include <cstddef>
#include <cstdint>

namespace zud4::code_page_936 {

inline constexpr unsigned FIRST_LEAD = 0x81;
inline constexpr unsigned LAST_LEAD = 0xFE;
inline constexpr unsigned FIRST_TRAIL = 0x40;
inline constexpr unsigned LAST_TRAIL = 0xFE;
inline constexpr std::size_t TRAIL_COUNT = LAST_TRAIL - FIRST_TRAIL + 1;
inline constexpr std::size_t PAIR_COUNT = (LAST_LEAD - FIRST_LEAD + 1) * TRAIL_COUNT;

inline constexpr char16_t REPLACEMENT_CHARACTER = 0xFFFD;
// In PAIRS: the pair is broken, so its lead byte alone decodes to U+FFFD and the byte after it is
// read again as the start of a character.
inline constexpr char16_t BROKEN_PAIR = 0x0000;

[[nodiscard]] constexpr bool is_lead_byte(unsigned byte)
{
    return byte >= FIRST_LEAD && byte <= LAST_LEAD;
}

// What each byte decodes to on its own: a character, or U+FFFD for an invalid byte and for a lead
// byte with nothing after it.
extern const std::array<char16_t, 256> SINGLE_BYTES;

// What each lead byte followed by a byte FIRST_TRAIL..LAST_TRAIL decodes to, row by lead byte: a
// character, U+FFFD for a pair the code page leaves unassigned (both bytes taken), or BROKEN_PAIR. A
// lead byte followed by any other byte is a broken pair.
extern const std::array<char16_t, PAIR_COUNT> PAIRS;

// Encoding is decoding reversed: a character neither table decodes to, a lone surrogate and a
// character beyond the Basic Multilingual Plane are encoded as "?". No character is decoded from
// two byte sequences.

} // namespace zud4::code_page_936
