// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/integer_text.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace zud4 {
namespace {

// Runs tables of inputs and wanted results through parse_integer and quoted_input. A successful
// parse must give the exact 32-bit value, and a failed one must give an error that holds the input
// and a message quoting it. The message tests expect the same treatment that the quoted_input
// table spells out: control bytes made visible and long text cut with an ellipsis.
struct Case
{
    // A view with an explicit length can hold a zero byte, as the last case does. Its literal is
    // written in two pieces because "\02" would be read as a single octal escape.
    std::string_view text;
    std::optional<std::int32_t> value; // nothing: the conversion fails
};

// Hexadecimal spellings name a 32-bit pattern of at most eight digits: $FFFFFFFF is -1, and
// $000000001 fails for its ninth digit although its value is 1. Decimal spellings may have more
// leading zeros but must fit the range. A minus on $80000000 gives the minimum again, as negating
// that pattern modulo 2^32 leaves it unchanged.
TEST(ParseInteger, AcceptsExactlyTheIntegerSpellings)
{
    constexpr auto min = std::numeric_limits<std::int32_t>::min();
    constexpr auto max = std::numeric_limits<std::int32_t>::max();
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"007", 7},
        {"+42", 42},
        {"-1", -1},
        {"-0", 0},
        {" 42", 42},
        {"   -42", -42},
        {"2147483647", max},
        {"-2147483648", min},
        {"00000000002147483647", max},
        {"$FF", 255},
        {"$ff", 255},
        {"0x1F", 31},
        {"0X1f", 31},
        {"$7FFFFFFF", max},
        {"$80000000", min},
        {"$FFFFFFFF", -1},
        {"0xFFFFFFFF", -1},
        {"$00000010", 16},
        {"-$10", -16},
        {"+0x10", 16},
        {"-$80000000", min},
        {" $A2", 162},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"42a", std::nullopt},
        {"42 ", std::nullopt},
        {"4 2", std::nullopt},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
        {"\t42", std::nullopt}, // only spaces may come before the number
        {" \t42", std::nullopt},
        {"\n42", std::nullopt},
        {"\v42", std::nullopt},
        {"\f42", std::nullopt},
        {"\r42", std::nullopt},
        {"\t-1", std::nullopt},
        {"- 1", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"$100000000", std::nullopt},
        {"$000000001", std::nullopt},
        {"$G", std::nullopt},
        {"0x-1", std::nullopt},
        {"$ 1", std::nullopt},
        {"x10", std::nullopt},
        {"0b101", std::nullopt},
        {"４２", std::nullopt},
        {std::string_view("4\0"
                          "2",
                          3),
         std::nullopt},
    };
    for (const Case& c : cases) {
        const auto result = parse_integer(c.text);
        // Tests whether a value is present, not whether it is nonzero, so the cases expecting 0
        // take this branch too.
        if (c.value) {
            ASSERT_TRUE(result.has_value()) << '"' << c.text << '"';
            EXPECT_EQ(*result, *c.value) << '"' << c.text << '"';
        } else {
            // The streamed *result is evaluated just when the assertion fails, which is when a
            // value exists.
            ASSERT_FALSE(result.has_value()) << '"' << c.text << "\" gave " << *result;
            EXPECT_EQ(result.error().text, c.text);
        }
    }
}

TEST(ParseInteger, ErrorQuotesTheTextAsTyped)
{
    EXPECT_EQ(parse_integer("42a").error().message(), "'42a' is not a valid integer value");
    EXPECT_EQ(parse_integer("").error().message(), "'' is not a valid integer value");
    EXPECT_EQ(parse_integer(" 1 ").error().message(), "' 1 ' is not a valid integer value");
    EXPECT_EQ(parse_integer("\t5").error().message(), "'\\x095' is not a valid integer value");
    // Ten million digits overflow the range, and the message must still quote no more than the
    // first 200 of them.
    const std::string pasted(10'000'000, '7');
    EXPECT_EQ(parse_integer(pasted).error().message(), "'" + pasted.substr(0, 200) + "…' is not a valid integer value");
}

// Counts pieces, not bytes: 200 times a three-byte character makes 600 bytes.
std::string repeated(std::string_view piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

struct QuoteCase
{
    std::string label;
    // Owns its text because repeated returns temporaries, which a view would outlive.
    std::string input;
    std::string quoted;
};

// The limit counts characters of the input, not of the output: 201 escape bytes become 200
// four-character escapes and the ellipsis. In the C3 B8 B8 case the lead byte takes one B8 and the
// other counts alone, so each piece is two characters; 101 pieces make 202, and the cut falls
// after piece 100.
TEST(QuotedInput, ShowsControlBytesAndCutsAfter200Characters)
{
    const QuoteCase cases[] = {
        {"plain text stays", "agility", "agility"},
        {"empty", "", ""},
        {"every control byte is visible",
         std::string("\0\x01\t\n\r\x1B[2J\x1F\x7F", 11),
         "\\x00\\x01\\x09\\x0A\\x0D\\x1B[2J\\x1F\\x7F"},
        {"bytes from 0xA0 up stay", "\xA0\xFF \xE7\x90\x83 \xC2\xA0", "\xA0\xFF \xE7\x90\x83 \xC2\xA0"},
        {"C1 characters are visible", "a\xC2\x9B[2Jb\xC2\x80\xC2\x9F", "a\\u009B[2Jb\\u0080\\u009F"},
        {"stray bytes 0x80-0x9F are visible", "\x9B[2J\x80 \xE7\x9B", "\\x9B[2J\\x80 \xE7\\x9B"},
        {"a sequence is whole or looked at byte by byte",
         "\xE2\x80\xA6 \xE2\x80"
         "a",
         "\xE2\x80\xA6 \xE2\\x80a"},
        {"a backslash stays", "a\\xb", "a\\xb"},
        {"200 characters are whole", repeated("k", 200), repeated("k", 200)},
        {"201 characters are cut", repeated("k", 201), repeated("k", 200) + "…"},
        {"three-byte characters are counted once", repeated("球", 200), repeated("球", 200)},
        {"a cut never splits a character", "a" + repeated("球", 200), "a" + repeated("球", 199) + "…"},
        {"four-byte characters", repeated("\xF0\x9F\x98\x80", 201), repeated("\xF0\x9F\x98\x80", 200) + "…"},
        {"stray continuation bytes count one each", repeated("\x80", 10'000'000), repeated("\\x80", 200) + "…"},
        {"a lead byte takes no more than it announces",
         repeated("\xC3\xB8\xB8", 101),
         repeated("\xC3\xB8\xB8", 100) + "…"},
        {"control bytes count as one character", repeated("\x1B", 201), repeated("\\x1B", 200) + "…"},
    };
    for (const QuoteCase& c : cases) {
        EXPECT_EQ(quoted_input(c.input), c.quoted) << c.label;
    }
}

} // namespace
} // namespace zud4
