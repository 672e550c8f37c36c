// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/text_codecs.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace zud4 {
namespace {

using namespace std::literals;

using NameField = std::array<Byte, NAME_FIELD_SIZE>;
using ShirtField = std::array<Byte, SHIRT_NAME_SIZE>;

// Takes int because values above 0x7F in a braced list would be a narrowing error where char is
// signed. Zero bytes are kept, which a plain C string would end at.
std::string bytes(std::initializer_list<int> values)
{
    std::string result;
    for (int v : values) {
        result += static_cast<char>(v);
    }
    return result;
}

// The span only points into the text, so the text must outlive it. Passing a temporary works
// within a single call expression, as in the Utf8Name round trip below.
std::span<const Byte> as_span(std::string_view text)
{
    return {reinterpret_cast<const Byte*>(text.data()), text.size()};
}

std::string repeat(std::string_view piece, std::size_t count)
{
    std::string result;
    for (std::size_t i = 0; i < count; ++i) {
        result += piece;
    }
    return result;
}

// Writes the low byte first, so U+4E2D becomes 0x2D 0x4E. Zero units inside the text are kept
// together with what follows them, which the tests for text after a terminator need. At most 16
// units fit.
NameField name_field(std::u16string_view units)
{
    NameField field{};
    for (std::size_t i = 0; i < units.size(); ++i) {
        field[2 * i] = static_cast<Byte>(units[i] & 0xFF);
        field[2 * i + 1] = static_cast<Byte>(units[i] >> 8);
    }
    return field;
}

NameField stored_name(std::string_view text)
{
    NameField field;
    field.fill(0xEE); // whatever the record held before must not survive
    text_to_wide_name(text, field);
    return field;
}

ShirtField stored_shirt_name(std::string_view text)
{
    ShirtField field;
    // The same filler as for the name field: a codec that leaves the rest of the field alone would
    // show 0xEE where zeros are expected.
    field.fill(0xEE);
    text_to_shirt_name(text, field);
    return field;
}

// Code points of well-formed UTF-8, or nothing when the bytes are not well-formed.
std::optional<std::u32string> code_points(std::string_view utf8)
{
    // A small decoder of the test's own, so that the results of the codecs are not judged by the
    // codecs themselves.
    std::u32string result;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<Byte>(utf8[i]);
        // The lead byte gives the length of the sequence. A trail byte in lead position, 0x80 to
        // 0xBF, gives 0 and is rejected, as is a sequence that runs past the end; that check has
        // to precede the reads of the trail bytes.
        const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) {
            return std::nullopt;
        }
        // The shift leaves the payload bits of the lead: 0x1F for two bytes, 0x0F for three, 0x07
        // for four. For E4 B8 AD the lead gives 0x4, then 0x4 << 6 | 0x38 is 0x138, and 0x138 << 6
        // | 0x2D is 0x4E2D.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto trail = static_cast<Byte>(utf8[i + static_cast<std::size_t>(k)]);
            if ((trail & 0xC0) != 0x80) {
                return std::nullopt;
            }
            c = (c << 6) | (trail & 0x3F);
        }
        result += c;
        i += static_cast<std::size_t>(length);
    }
    return result;
}

// Every character of code page 936 as display text: single bytes 0x01..0x80 and 0xFF, and every
// lead/trail pair. A lone byte 0x81..0xFE is the unfinished start of a pair.
bool is_single_byte_character(int b)
{
    // Zero is left out because it ends a stored text and so cannot come back as a character.
    return (b >= 0x01 && b <= 0x80) || b == 0xFF;
}

std::vector<std::string> lead_trail_pairs()
{
    // 126 lead bytes times 190 trail bytes give 23940 pairs. The trail range has a hole at 0x7F.
    std::vector<std::string> pairs;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail != 0x7F) {
                pairs.push_back(bytes({lead, trail}));
            }
        }
    }
    return pairs;
}

// U+FFFD in UTF-8, which stands for a broken display sequence on the Unicode side. The code page
// has no such character, so it turns into "?" on the way back.
constexpr std::string_view REPLACEMENT_UTF8 = "\xEF\xBF\xBD";

// ---------------------------------------------------------------------------------------------------
// Contract: every codec that goes from display text to a stored form and back gives every character
// of code page 936 back unchanged, and turns every broken byte sequence into "?".

struct DisplayCodec
{
    // Also becomes the suffix of the generated test names, so it must be unique and made of
    // letters, digits and underscores only.
    const char* name;
    std::function<std::string(std::string_view)> round_trip; // display -> stored -> display
    // Read as a set of bytes, not as a text. The single-byte test skips them; their own behaviour
    // is covered by the Utf8Name tests.
    std::string_view changed_bytes; // single bytes the stored form gives back differently
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failure would print the object as raw bytes.
void PrintTo(const DisplayCodec& codec, std::ostream* out)
{
    *out << codec.name;
}

// Holds no state: each TEST_P runs once per codec listed in the instantiation below.
class DisplayCodecContract : public testing::TestWithParam<DisplayCodec>
{
};

TEST_P(DisplayCodecContract, EverySingleByteCharacterComesBack)
{
    const DisplayCodec& codec = GetParam();
    // The counter is an int, as an 8-bit one would wrap at 0xFF and the loop would not end.
    for (int b = 0x00; b <= 0xFF; ++b) {
        const std::string text = bytes({b});
        if (!is_single_byte_character(b) || codec.changed_bytes.find(text) != std::string_view::npos) {
            continue;
        }
        EXPECT_EQ(codec.round_trip(text), text) << "byte " << std::hex << b;
        // Between two letters the byte could be mistaken for the first half of a pair and swallow
        // the "Z", or be taken as the second half after the "A". That matters most for 0x80 and
        // 0xFF, which border the lead range.
        EXPECT_EQ(codec.round_trip("A" + text + "Z"), "A" + text + "Z") << "byte " << std::hex << b;
    }
}

TEST_P(DisplayCodecContract, EveryLeadTrailPairComesBack)
{
    const DisplayCodec& codec = GetParam();
    for (const std::string& pair : lead_trail_pairs()) {
        // Stops at the first bad pair, since a broken table could otherwise report thousands of
        // failures.
        ASSERT_EQ(codec.round_trip(pair), pair)
            << std::hex << +static_cast<Byte>(pair[0]) << " " << +static_cast<Byte>(pair[1]);
    }
}

TEST_P(DisplayCodecContract, BrokenSequencesBecomeQuestionMarks)
{
    const DisplayCodec& codec = GetParam();
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        // With nothing after it the lead byte cannot form a pair. The stored form holds U+FFFD for
        // it, and the "?" appears when that is read back.
        EXPECT_EQ(codec.round_trip(bytes({lead})), "?") << std::hex << lead;
        EXPECT_EQ(codec.round_trip(bytes({'a', lead})), "a?") << std::hex << lead;
    }
    // A second byte outside 0x40..0xFE ends the broken pair and stands for itself.
    EXPECT_EQ(codec.round_trip(bytes({0xD6, 0x7F})), bytes({'?', 0x7F}));
    // 0x30 is the digit 0. It must survive behind the "?", so a codec may not skip two bytes when
    // the second one does not fit.
    EXPECT_EQ(codec.round_trip(bytes({0xD6, 0x30})), "?0");
}

// A new codec joins the contract by adding an entry here. The lambda at the end turns its name
// into the test name.
INSTANTIATE_TEST_SUITE_P(
    CodePage936,
    DisplayCodecContract,
    testing::Values(
        DisplayCodec{"Unicode", [](std::string_view text) { return utf8_to_display(display_to_utf8(text)); }, ""},
        DisplayCodec{"NameField",
                     [](std::string_view text) {
                         // The field needs a name because the text is read from it in a second
                         // step; the codecs fill a buffer the caller owns.
                         const NameField field = stored_name(text);
                         return wide_name_to_text(field);
                     },
                     ""},
        // 0x11 and 0x0A come back escaped, a lone backslash is dropped.
        DisplayCodec{
            "Utf8Name", [](std::string_view text) { return utf8_to_text(as_span(text_to_utf8(text))); }, "\x11\x0A\\"}),
    [](const testing::TestParamInfo<DisplayCodec>& param_info) { return std::string(param_info.param.name); });

// ---------------------------------------------------------------------------------------------------
// The code page itself: the Windows table, one character per pair, no character twice.

TEST(CodePage936, EveryCharacterIsOneDistinctUnicodeCharacter)
{
    std::set<char32_t> seen;
    // The 23940 pairs and the 129 single bytes together, so a pair that maps to the same character
    // as a single byte is found too.
    std::vector<std::string> characters = lead_trail_pairs();
    for (int b = 0x01; b <= 0xFF; ++b) {
        if (is_single_byte_character(b)) {
            characters.push_back(bytes({b}));
        }
    }
    for (const std::string& text : characters) {
        const auto decoded = code_points(display_to_utf8(text));
        // Must stop the test here, because the following lines dereference the optional and read
        // its first element.
        ASSERT_TRUE(decoded.has_value());
        ASSERT_EQ(decoded->size(), 1u) << std::hex << +static_cast<Byte>(text[0]);
        EXPECT_NE(decoded->front(), U'\uFFFD');
        // insert() reports false when the character is already in the set. Two byte sequences for
        // one character could not both come back from Unicode unchanged.
        EXPECT_TRUE(seen.insert(decoded->front()).second) << "U+" << std::hex << +decoded->front() << " twice";
    }
}

TEST(CodePage936, KnownCharacters)
{
    struct Case
    {
        std::string display;
        std::string utf8;
    };
    const Case cases[] = {
        {"ABC", "ABC"},
        {bytes({0x80}), "\u20AC"}, // the euro sign of the Windows table
        {bytes({0xD6, 0xD0, 0xCE, 0xC4}), "\u4E2D\u6587"},
        {bytes({0xA1, 0xA1}), "\u3000"},
        {bytes({0xA1, 0xA4}), "\u00B7"},
        {bytes({0xA8, 0xB9}), "\u00FC"},
        {bytes({0x81, 0x5C}), "\u4E57"}, // second byte is a backslash
        {bytes({0xAA, 0xA1}), "\uE000"}, // user-defined area
        {bytes({0x01, 0x11, 0x0A, 0x7F}), "\x01\x11\x0A\x7F"},
    };
    // Each pair is checked in both directions, so these entries must be exact inverses. Lossy
    // conversions belong in the tests below.
    for (const Case& c : cases) {
        EXPECT_EQ(display_to_utf8(c.display), c.utf8);
        EXPECT_EQ(utf8_to_display(c.utf8), c.display);
    }
}

TEST(CodePage936, InvalidDisplayBytesPrintAsReplacementCharacter)
{
    EXPECT_EQ(display_to_utf8(bytes({0x81})), REPLACEMENT_UTF8);
    EXPECT_EQ(display_to_utf8(bytes({'A', 0xD6})), "A" + std::string(REPLACEMENT_UTF8));
    // 0x20 is below the trail range, so only the 0xFE is replaced and the space remains a
    // character of its own.
    EXPECT_EQ(display_to_utf8(bytes({0xFE, 0x20})), std::string(REPLACEMENT_UTF8) + " ");
}

TEST(CodePage936, MissingCharactersAndBrokenUtf8BecomeQuestionMark)
{
    struct Case
    {
        std::string utf8;
        std::string display;
    };
    // The number of question marks is part of the rule. A whole character the code page lacks
    // gives one, even if it takes four bytes, and a cut sequence gives one. The encoded surrogate
    // is not a character at all, so each of its three bytes counts as broken.
    const Case cases[] = {
        {"\u00F8", "?"}, // ø is not in the code page
        {"a\u00F8b", "a?b"},
        {"\u00A5", "?"},
        {"\u0080", "?"}, // the byte 0x80 is the euro sign, not U+0080
        {"\U0001F600", "?"}, // one "?" for a whole supplementary character
        {std::string(REPLACEMENT_UTF8), "?"},
        {bytes({0xC3}), "?"}, // cut sequence
        {bytes({'x', 0xFF, 'y'}), "x?y"}, // never valid in UTF-8
        {bytes({0xED, 0xA0, 0x80}), "???"}, // an encoded surrogate
    };
    for (const Case& c : cases) {
        const DisplayText display = utf8_to_display(c.utf8);
        EXPECT_EQ(display, c.display);
        // 0x1A is the ASCII substitute character. Converters may insert it by themselves for
        // characters they cannot map, and it must not reach the display text in place of "?".
        EXPECT_EQ(display.find('\x1A'), std::string::npos);
    }
}

TEST(CodePage936, DefaultIgnorableCharactersBecomeQuestionMarkLikeAnyOtherMissingOne)
{
    struct Case
    {
        const char* what;
        // The last two cases take two units, a surrogate pair, and must still give a single "?".
        std::u16string_view units;
        std::string_view utf8;
    };
    const Case cases[] = {
        {"soft hyphen", u"\u00AD", "\u00AD"},
        {"combining grapheme joiner", u"\u034F", "\u034F"},
        {"Mongolian vowel separator", u"\u180E", "\u180E"},
        {"zero width space", u"\u200B", "\u200B"},
        {"zero width joiner", u"\u200D", "\u200D"},
        {"left-to-right mark", u"\u200E", "\u200E"},
        {"right-to-left override", u"\u202E", "\u202E"},
        {"word joiner", u"\u2060", "\u2060"},
        {"variation selector 16", u"\uFE0F", "\uFE0F"},
        {"zero width no-break space", u"\uFEFF", "\uFEFF"},
        {"musical symbol begin beam", u"\U0001D173", "\U0001D173"},
        {"language tag", u"\U000E0001", "\U000E0001"},
    };
    for (const Case& c : cases) {
        // Converters may drop such characters without a trace, which would give "ab" here and an
        // empty text for the character alone. Both forms are checked, through the name field, the
        // stored UTF-8 names and the plain conversion.
        const std::u16string units_between = u"a" + std::u16string(c.units) + u"b";
        const std::string utf8_between = "a" + std::string(c.utf8) + "b";
        EXPECT_EQ(wide_name_to_text(name_field(c.units)), "?") << c.what;
        EXPECT_EQ(wide_name_to_text(name_field(units_between)), "a?b") << c.what;
        EXPECT_EQ(utf8_to_text(as_span(c.utf8)), "?") << c.what;
        EXPECT_EQ(utf8_to_text(as_span(utf8_between)), "a?b") << c.what;
        EXPECT_EQ(utf8_to_display(c.utf8), "?") << c.what;
        EXPECT_EQ(utf8_to_display(utf8_between), "a?b") << c.what;
    }
}

// ---------------------------------------------------------------------------------------------------
// Name field: 16 UTF-16LE units.

TEST(WideName, FieldToText)
{
    struct Case
    {
        const char* what;
        NameField field;
        std::string text;
    };
    // The sv suffix keeps the literals with a zero unit at full length; as plain pointers they
    // would end at that zero and the case would test nothing. A name of 16 units has no
    // terminator, so the end of the field ends the text. The lone surrogate becomes a single "?".
    const Case cases[] = {
        {"three letters", name_field(u"ABC"), "ABC"},
        {"first unit zero", name_field(u"\0BC"sv), ""},
        {"sixteen units, no zero", name_field(u"ABCDEFGHIJKLMNOP"), "ABCDEFGHIJKLMNOP"},
        {"sixteen double-byte characters",
         name_field(std::u16string(15, u'\u4E2D') + u'\u6587'),
         repeat("\xD6\xD0", 15) + "\xCE\xC4"},
        {"character the code page lacks", name_field(u"\u00F8le"), "?le"},
        {"lone surrogate", name_field(u"a\xD800"), "a?"},
        {"stops at the first zero unit", name_field(u"AB\0CD"sv), "AB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wide_name_to_text(c.field), c.text) << c.what;
    }
}

TEST(WideName, TextToField)
{
    struct Case
    {
        const char* what;
        std::string text;
        NameField field;
    };
    // Text is counted in characters here, not bytes: 17 pairs are 34 bytes but only one unit too
    // many. A lead byte at the end of the text is stored as U+FFFD, which differs from a "?" that
    // was typed. The 5000 pairs are 10000 bytes, and the first 16 characters must still come out
    // right.
    const Case cases[] = {
        {"three letters", "ABC", name_field(u"ABC")},
        {"empty", "", NameField{}},
        {"fifteen characters end with a zero unit", "ABCDEFGHIJKLMNO", name_field(u"ABCDEFGHIJKLMNO")},
        {"sixteen characters fill the field", "ABCDEFGHIJKLMNOP", name_field(u"ABCDEFGHIJKLMNOP")},
        {"longer texts keep their first sixteen characters", "ABCDEFGHIJKLMNOPQRST", name_field(u"ABCDEFGHIJKLMNOP")},
        {"double-byte characters count one unit each",
         repeat("\xD6\xD0", 17),
         name_field(std::u16string(16, u'\u4E2D'))},
        {"question mark stays", "?le", name_field(u"?le")},
        {"first byte of a pair at the end", "AB\xD6", name_field(u"AB\uFFFD")},
        {"text far beyond the working size", repeat("\xD6\xD0", 5000), name_field(std::u16string(16, u'\u4E2D'))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stored_name(c.text), c.field) << c.what;
    }
    // The bytes are spelled out, so the order within a unit is checked without relying on
    // name_field, which could share a mistake with the codec.
    const std::array<Byte, 8> abc{0x41, 0x00, 0x42, 0x00, 0x43, 0x00, 0x00, 0x00};
    EXPECT_TRUE(std::equal(abc.begin(), abc.end(), stored_name("ABC").begin()));
}

TEST(WideName, LetterMissingFromCodePageIsStoredAsQuestionMark)
{
    const DisplayText shown = wide_name_to_text(name_field(u"Bj\u00F8rn"));
    EXPECT_EQ(shown, "Bj?rn");
    // Reading and storing such a name is not the identity: the letter is gone for good once the
    // shown text is stored.
    EXPECT_EQ(stored_name(shown), name_field(u"Bj?rn"));
}

// ---------------------------------------------------------------------------------------------------
// Shirt name: 16 code page bytes, copied unchanged.

TEST(ShirtName, FieldToText)
{
    ShirtField full;
    for (std::size_t i = 0; i < full.size(); ++i) {
        // The bytes 0xB0 to 0xBF contain no zero, so the text must take all 16 and stop at the end
        // of the field.
        full[i] = static_cast<Byte>(0xB0 + i);
    }
    EXPECT_EQ(shirt_name_to_text(full), std::string(full.begin(), full.end()));

    // The letters behind the zero stand for the rest of a longer name stored earlier; they must
    // not show up in the text.
    ShirtField short_name{'K', 'I', 'M', 0, 'O', 'L', 'D'};
    EXPECT_EQ(shirt_name_to_text(short_name), "KIM");
    EXPECT_EQ(shirt_name_to_text(ShirtField{}), "");
}

TEST(ShirtName, TextToField)
{
    struct Case
    {
        const char* what;
        std::string text;
        // Comparing all 16 bytes also covers the zeros after a short name, which a comparison of
        // texts would miss.
        std::string field; // all 16 bytes
    };
    // The limit counts bytes, without regard to pairs: 15 letters and one pair are 17 bytes, so
    // the field ends in a lone 0xD6. Unlike in the name field, broken or control bytes are stored
    // as they are.
    const Case cases[] = {
        {"sixteen bytes", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"},
        {"twenty bytes keep the first sixteen", "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP"},
        {"three bytes, then zeros", "KIM", "KIM" + std::string(13, '\0')},
        {"empty", "", std::string(16, '\0')},
        {"pair across byte 16 keeps its first byte", "ABCDEFGHIJKLMNO\xD6\xD0", "ABCDEFGHIJKLMNO\xD6"},
        {"bytes are not converted", bytes({0x81, 0x11, 0xFF}), bytes({0x81, 0x11, 0xFF}) + std::string(13, '\0')},
    };
    for (const Case& c : cases) {
        const ShirtField field = stored_shirt_name(c.text);
        EXPECT_EQ(std::string(field.begin(), field.end()), c.field) << c.what;
    }
}

TEST(ShirtName, SixteenBytesRoundTrip)
{
    // Eight pairs fill the field exactly, so the text has to come back without a terminating zero.
    const std::string text = repeat("\xD6\xD0", 8);
    const ShirtField field = stored_shirt_name(text);
    EXPECT_EQ(shirt_name_to_text(field), text);
}

// ---------------------------------------------------------------------------------------------------
// Club and stadium names: UTF-8 with the escapes "\#" (0x11) and "\r" (0x0A).

TEST(Utf8Name, StoredToText)
{
    struct Case
    {
        const char* what;
        std::string stored;
        std::string text;
    };
    // The bytes 0x11 and 0x0A become backslash escapes, unless the byte before them is a control
    // byte, 0x7F or the euro sign 0x80, which takes the next byte along. In 01 11 the 0x11 is
    // therefore copied as it is. The check works on display bytes, where the euro sign is one
    // byte. A character that was replaced by "?" takes nothing along, so the 0x11 after it is
    // escaped.
    const Case cases[] = {
        {"both control bytes escaped",
         bytes({0x41, 0x11, 0x42, 0x0A, 0x43}),
         bytes({0x41, 0x5C, 0x23, 0x42, 0x5C, 0x72, 0x43})},
        {"zero byte first", bytes({0x00, 0x41}), ""},
        {"ends at the zero byte", bytes({0x41, 0x00, 0x11}), "A"},
        {"0x11 after a control byte stays unescaped", bytes({0x01, 0x11}), bytes({0x01, 0x11})},
        {"control byte at the end", bytes({0x41, 0x01}), bytes({0x41, 0x01})},
        {"escape after a Chinese character", "\u4E2D\x11", bytes({0xD6, 0xD0, 0x5C, 0x23})},
        {"euro sign pairs with the byte after it", "\u20AC\x11", bytes({0x80, 0x11})},
        {"0x7F pairs with the byte after it", bytes({0x7F, 0x0A}), bytes({0x7F, 0x0A})},
        {"stored backslash shown unchanged", "a\\#", "a\\#"},
        {"character the code page lacks", "\u00F8\x11", bytes({'?', 0x5C, 0x23})},
        {"broken UTF-8", bytes({'a', 0xC3, 0x11}), bytes({'a', '?', 0x5C, 0x23})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8_to_text(as_span(c.stored)), c.text) << c.what;
    }
}

TEST(Utf8Name, TextToStored)
{
    struct Case
    {
        const char* what;
        std::string text;
        std::string stored;
    };
    // Only "\#" and "\r" are escapes; any other backslash is dropped and the next byte is looked
    // at afresh. So 5C 5C 23 loses its first backslash and the other two bytes become 0x11. In 81
    // 5C 23 the 0x5C is the second half of a pair, so the "#" is an ordinary character.
    const Case cases[] = {
        {"both escapes", bytes({0x41, 0x5C, 0x23, 0x42, 0x5C, 0x72, 0x43}), bytes({0x41, 0x11, 0x42, 0x0A, 0x43})},
        {"control bytes copied singly", bytes({0x01, 0x11}), bytes({0x01, 0x11})},
        {"escape after one Chinese character", bytes({0xD6, 0xD0, 0x5C, 0x23}), bytes({0xE4, 0xB8, 0xAD, 0x11})},
        {"escape after two Chinese characters",
         bytes({0xD6, 0xD0, 0xCE, 0xC4, 0x5C, 0x23}),
         bytes({0xE4, 0xB8, 0xAD, 0xE6, 0x96, 0x87, 0x11})},
        {"second byte 0x5C is not a backslash", bytes({0x81, 0x5C, 0x23}), "\u4E57#"},
        {"lone backslash dropped", bytes({0x61, 0x5C, 0x62}), bytes({0x61, 0x62})},
        {"backslash at the end dropped", bytes({0x61, 0x5C}), bytes({0x61})},
        {"first of two backslashes dropped", bytes({0x5C, 0x5C, 0x23}), bytes({0x11})},
        {"escapes are lower case", "\\R\\#", "R\x11"},
        {"empty", "", ""},
        {"first byte of a pair at the end", bytes({0x61, 0xD6}), "a" + std::string(REPLACEMENT_UTF8)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text_to_utf8(c.text), c.stored) << c.what;
    }
}

TEST(Utf8Name, StoredBackslashComesBackOnlyAsEscape)
{
    struct Case
    {
        std::string stored;
        std::string after;
    };
    // Shown text does not tell a stored backslash from an escape. A stored "\#" is shown as it is
    // and comes back as the single byte 0x11, which is why the round trip test below leaves
    // backslashes out.
    const Case cases[] = {
        {"a\\#", "a\x11"},
        {"a\\r", "a\x0A"},
        {"a\\b", "ab"},
        {"ab\\", "ab"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text_to_utf8(utf8_to_text(as_span(c.stored))), c.after) << c.stored;
    }
}

// A stored name whose characters all exist in the code page and that holds no backslash comes back
// byte for byte, control bytes included, whatever bytes they stand next to.
TEST(Utf8Name, StoredNameWithoutBackslashRoundTrips)
{
    // Starts with 126 single bytes, 0x01 to 0x7F without the backslash. The eight characters added
    // next include the euro sign, one byte in display text, and U+4E57, whose second display byte
    // is 0x5C and must not be read as a backslash.
    std::vector<std::string> alphabet;
    for (int b = 0x01; b <= 0x7F; ++b) {
        if (b != '\\') {
            alphabet.push_back(bytes({b}));
        }
    }
    for (const char* character : {"\u4E2D", "\u6587", "\u20AC", "\u00B7", "\u00FC", "\u3000", "\u4E57", "\uE000"}) {
        alphabet.emplace_back(character);
    }
    // With these copies 0x11 and 0x0A make up 50 of the 182 entries. About one pick in four is
    // then a byte that may need escaping, so they often meet each other and other control bytes.
    for (int i = 0; i < 24; ++i) {
        alphabet.emplace_back("\x11");
        alphabet.emplace_back("\x0A");
    }

    // A fixed seed, so that a failing name turns up again on the next run.
    std::mt19937 random(936);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(1, 20);
    for (int round = 0; round < 5000; ++round) {
        std::string stored;
        for (int n = length(random); n > 0; --n) {
            stored += alphabet[pick(random)];
        }
        const DisplayText text = utf8_to_text(as_span(stored));
        // Control bytes would be unreadable in the message, so the name is printed in escaped
        // form.
        ASSERT_EQ(text_to_utf8(text), stored) << testing::PrintToString(stored);
    }
}

TEST(Utf8Name, FieldWithoutZeroEndsAtItsEnd)
{
    // The 0x11 lies just behind the 60 bytes passed first. Reading one byte too far would add "\#"
    // to the text, and the second check shows that the byte does appear once it belongs to the
    // span.
    const std::string field = std::string(60, 'x') + "\x11";
    EXPECT_EQ(utf8_to_text(as_span(field).first(60)), std::string(60, 'x'));
    EXPECT_EQ(utf8_to_text(as_span(field)), std::string(60, 'x') + "\\#");
}

// Texts beyond the working size are cut on a character boundary: no half character turns into a
// substitute at the cut.
TEST(Utf8Name, LongTextsAreCutOnWholeCharacters)
{
    const std::string stored = text_to_utf8(repeat("\xD6\xD0", 3000));
    // An empty result would satisfy the checks below without proving anything.
    ASSERT_FALSE(stored.empty());
    ASSERT_EQ(stored.size() % 3, 0u);
    // The length alone is not enough, because U+FFFD takes three bytes just like the character
    // itself. The exact size is left open; only whole, unchanged characters are required.
    EXPECT_EQ(stored, repeat("\xE4\xB8\xAD", stored.size() / 3));

    // The other direction: 9000 bytes of UTF-8. A character split at the cut would end the text in
    // a "?", a single byte that makes the size odd.
    const std::string long_name = repeat("\xE4\xB8\xAD", 3000);
    const DisplayText text = utf8_to_text(as_span(long_name));
    ASSERT_FALSE(text.empty());
    ASSERT_EQ(text.size() % 2, 0u);
    EXPECT_EQ(text, repeat("\xD6\xD0", text.size() / 2));
}

} // namespace
} // namespace zud4
