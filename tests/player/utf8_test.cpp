// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/utf8.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zud4 {
namespace {

// Checks the conversion between UTF-8 and UTF-16 in both directions. Two tables pair an input with
// its expected output, the decoding table also with the verdict of the validity check, and a final
// loop sends whole ranges of characters out and back. Broken input does not stop a conversion: it
// turns into U+FFFD, so it takes the separate validity check to tell that something was wrong.
struct DecodeCase
{
    const char* what;
    std::string bytes;
    std::u16string units;
    bool valid;
};

TEST(Utf8, DecodesWellFormedAndReplacesEachBrokenSequenceOnce)
{
    // The count of U+FFFD matters in the broken rows. E7 90 is a proper beginning, so both bytes
    // together give one U+FFFD. In E0 80 AF the 80 may not follow E0, so each of the three bytes
    // is replaced on its own.
    const std::vector<DecodeCase> cases{
        {"empty", "", u"", true},
        {"ASCII", "plain", u"plain", true},
        {"three bytes", "\xE7\x90\x83", u"\u7403", true},
        {"four bytes", "\xF0\x9F\x98\x80", u"\U0001F600", true},
        {"highest character", "\xF4\x8F\xBF\xBF", u"\U0010FFFF", true},
        {"zero byte kept", std::string("a\0b", 3), std::u16string(u"a\0b", 3), true},
        {"code page 936 bytes", "\xC7\xF2", u"\uFFFD\uFFFD", false},
        {"overlong two bytes", "\xC0\xAF", u"\uFFFD\uFFFD", false},
        {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD", false},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", false},
        {"cut short at the end", "\xE7\x90", u"\uFFFD", false},
        {"cut short before a letter",
         "\xE7\x90"
         "A",
         u"\uFFFDA",
         false},
        {"cut four-byte sequence",
         "\xF0\x9F\x98"
         "A",
         u"\uFFFDA",
         false},
        {"trail byte alone", "\x80", u"\uFFFD", false},
        {"byte never used", "x\xFFy", u"x\uFFFDy", false},
        {"new sequence where a trail byte was due", "\xE7\xE7\x90\x83", u"\uFFFD\u7403", false},
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(utf8_to_utf16(c.bytes), c.units) << c.what;
        EXPECT_EQ(is_valid_utf8(c.bytes), c.valid) << c.what;
    }
}

TEST(Utf8, EncodesEveryCharacterAndReplacesLoneSurrogates)
{
    struct Case
    {
        const char* what;
        std::u16string units;
        std::string bytes;
    };
    const std::vector<Case> cases{
        {"ASCII", u"abc", "abc"},
        {"two bytes", u"\u00FC", "\xC3\xBC"},
        {"three bytes", u"\u4E2D", "\xE4\xB8\xAD"},
        {"last of the plane", u"\uFFFF", "\xEF\xBF\xBF"},
        {"surrogate pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
        {"lone high surrogate",
         u"a\xD800"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"lone low surrogate", u"\xDC00", "\xEF\xBF\xBD"},
        {"high surrogate at the end", u"a\xDBFF", "a\xEF\xBF\xBD"},
        {"pair in the wrong order", u"\xDC00\xD800", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf16_to_utf8(c.units), c.bytes) << c.what;
    }
}

TEST(Utf8, EveryCharacterRoundTrips)
{
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // Surrogates are not characters and have no UTF-8 form, which leaves 0x110000 - 0x800 =
        // 1,112,064 values to try.
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue;
        }
        std::u16string units;
        append_utf16(units, c);
        const std::string bytes = utf16_to_utf8(units);
        ASSERT_TRUE(is_valid_utf8(bytes)) << std::hex << static_cast<unsigned>(c);
        ASSERT_EQ(utf8_to_utf16(bytes), units) << std::hex << static_cast<unsigned>(c);
    }
}

} // namespace
} // namespace zud4
