// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own code page 936 and UTF-8 conversions against ICU's, which the table was made from:
// every byte, every pair, every character, and byte sequences where one character ends and the next
// begins. Built where ICU is (every native build), since the program itself runs without it.
#include "icu_reference.hpp"
#include "player/code_page_936.hpp"
#include "player/utf8.hpp"
#include "table_source.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace zud4 {
namespace {

// Feeds the same input to the program's converters and to icu_reference and asserts that both give
// the same result; one test instead compares the table file with freshly generated text. Inputs
// come from plain loops, from every_sequence over hand-picked edge values, or from a seeded random
// generator. The two hex_of overloads turn a failing input into readable text for the message. An
// ASSERT in a test body ends that test, but inside a lambda given to every_sequence it ends just
// that call, so later sequences still run and may report too.
std::string hex_of(std::string_view bytes)
{
    return testing::PrintToString(std::string(bytes));
}

std::string hex_of(std::u16string_view units)
{
    // Units are printed as decimal numbers, each followed by a space, so 0x4E2D appears as "20013
    // ". Lone surrogates stay readable this way.
    std::string text;
    for (char16_t u : units) {
        text += std::to_string(static_cast<unsigned>(u)) + " ";
    }
    return text;
}

// Every sequence of 1..length items drawn from alphabet, passed to check.
template <typename Text, typename Check>
void every_sequence(const std::vector<typename Text::value_type>& alphabet, std::size_t length, Check&& check)
{
    // Works like an odometer whose first wheel turns fastest. With alphabet {a, b} and size 2 the
    // texts are aa, ba, ab, bb. The alphabet must not be empty, because alphabet[0] is read before
    // any wheel is compared with its size.
    std::vector<std::size_t> picks;
    for (std::size_t size = 1; size <= length; ++size) {
        picks.assign(size, 0);
        while (true) {
            Text text;
            for (std::size_t p : picks) {
                text += alphabet[p];
            }
            check(text);
            std::size_t k = 0;
            // A wheel that reaches the alphabet's size goes back to 0 and carries into the next
            // one. When the carry leaves the last wheel, k equals size and this length is done.
            while (k < size && ++picks[k] == alphabet.size()) {
                picks[k++] = 0;
            }
            if (k == size) {
                break;
            }
        }
    }
}

TEST(CodePage936AgainstIcu, CheckedInTableIsTheOneIcuGives)
{
    // Binary mode keeps line ends as they are on disk, so the comparison is byte for byte. The
    // open is asserted first, or a missing file would look like a changed table.
    std::ifstream in(ZUD4_CODE_PAGE_936_TABLE, std::ios::binary);
    ASSERT_TRUE(in) << ZUD4_CODE_PAGE_936_TABLE;
    const std::string checked_in{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // On a difference, the target regenerate_code_page_936_table writes the file anew.
    EXPECT_TRUE(checked_in == code_page_936_table_source());
}

TEST(CodePage936AgainstIcu, DecodesEveryByteAndEveryPairAlike)
{
    for (unsigned first = 0; first < 256; ++first) {
        // Built by count, so a zero byte is a real one-byte text. The single byte also covers a
        // lead byte with nothing after it.
        const std::string one(1, static_cast<char>(first));
        ASSERT_EQ(decode_code_page_936(one), icu_reference::decode_936(one)) << hex_of(one);
        for (unsigned second = 0; second < 256; ++second) {
            const std::string two = one + static_cast<char>(second);
            ASSERT_EQ(decode_code_page_936(two), icu_reference::decode_936(two)) << hex_of(two);
        }
    }
}

TEST(CodePage936AgainstIcu, DecodesSequencesAcrossCharacterEdgesAlike)
{
    // Bytes at the edges of the single-byte, lead and trail ranges.
    const std::vector<char> edges{'\x00',
                                  '\x3F',
                                  '\x40',
                                  '\x5C',
                                  '\x7E',
                                  '\x7F',
                                  '\x80',
                                  '\x81',
                                  '\xA1',
                                  '\xA2',
                                  '\xAA',
                                  '\xD6',
                                  '\xD7',
                                  '\xF8',
                                  '\xFE',
                                  '\xFF'};
    every_sequence<std::string>(edges, 4, [](const std::string& bytes) {
        ASSERT_EQ(decode_code_page_936(bytes), icu_reference::decode_936(bytes)) << hex_of(bytes);
    });
}

TEST(CodePage936AgainstIcu, EncodesEveryCharacterAlike)
{
    // The surrogate range 0xD800 to 0xDFFF is not skipped here, so append_utf16 and both encoders
    // meet it too.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        std::u16string units;
        append_utf16(units, c);
        ASSERT_EQ(encode_code_page_936(units), icu_reference::encode_936(units)) << hex_of(units);
        ASSERT_EQ(utf16_to_utf8(units), icu_reference::encode_utf8(units)) << hex_of(units);
    }
}

TEST(CodePage936AgainstIcu, EncodesSurrogatesAndIgnorablesInAnyOrderAlike)
{
    // Holds both ends of the high and low surrogate ranges and 0xE000 just after them. Order
    // matters: 0xD800 0xDC00 is one pair, U+10000, while 0xDC00 0xD800 is two lone surrogates. Ten
    // units up to length 4 give 11110 texts.
    const std::vector<char16_t> units{u'a', 0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0x4E2D, 0x00AD, 0xFEFF, 0x20AC, 0xE000};
    every_sequence<std::u16string>(units, 4, [](const std::u16string& text) {
        ASSERT_EQ(encode_code_page_936(text), icu_reference::encode_936(text)) << hex_of(text);
        ASSERT_EQ(utf16_to_utf8(text), icu_reference::encode_utf8(text)) << hex_of(text);
    });
}

TEST(Utf8AgainstIcu, DecodesEveryTwoBytesAndSequencesAcrossEdgesAlike)
{
    for (unsigned first = 0; first < 256; ++first) {
        for (unsigned second = 0; second < 256; ++second) {
            const std::string two{static_cast<char>(first), static_cast<char>(second)};
            ASSERT_EQ(utf8_to_utf16(two), icu_reference::decode_utf8(two)) << hex_of(two);
        }
    }
    // Bytes at the edges of the lead and trail ranges, and of the second-byte ranges that rule out
    // overlong forms, surrogates and characters beyond U+10FFFF.
    const std::vector<char> edges{'\x00', '\x41', '\x7F', '\x80', '\x8F', '\x90', '\x9F', '\xA0', '\xBF', '\xC0',
                                  '\xC1', '\xC2', '\xDF', '\xE0', '\xED', '\xEF', '\xF0', '\xF4', '\xF5', '\xFF'};
    every_sequence<std::string>(edges, 4, [](const std::string& bytes) {
        ASSERT_EQ(utf8_to_utf16(bytes), icu_reference::decode_utf8(bytes)) << hex_of(bytes);
    });
}

TEST(Utf8AgainstIcu, DecodesEveryEncodedCharacterAlike)
{
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // Surrogate code points have no valid UTF-8 form, so there is no encoded character to
        // decode.
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue;
        }
        std::u16string units;
        append_utf16(units, c);
        // ICU does the encoding, so a fault in utf16_to_utf8 cannot hide or cause a failure in
        // this decoding test.
        const std::string bytes = icu_reference::encode_utf8(units);
        ASSERT_EQ(utf8_to_utf16(bytes), icu_reference::decode_utf8(bytes)) << hex_of(bytes);
    }
}

TEST(CodePage936AgainstIcu, RandomTextsConvertAlike)
{
    // The fixed seed repeats the same engine output on each run, so a failure can be reproduced
    // with the same standard library.
    std::mt19937 random(936);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(1, 40);
    for (int round = 0; round < 20000; ++round) {
        std::string bytes;
        for (int n = length(random); n > 0; --n) {
            bytes += static_cast<char>(byte(random));
        }
        ASSERT_EQ(decode_code_page_936(bytes), icu_reference::decode_936(bytes)) << hex_of(bytes);
        ASSERT_EQ(utf8_to_utf16(bytes), icu_reference::decode_utf8(bytes)) << hex_of(bytes);
        // The random bytes, read as UTF-8, supply the encoder's input.
        const std::u16string units = icu_reference::decode_utf8(bytes);
        ASSERT_EQ(encode_code_page_936(units), icu_reference::encode_936(units)) << hex_of(units);
    }
}

} // namespace
} // namespace zud4
