// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/json_reader.hpp"
#include "exchange/json_text.hpp"
#include "support/case_name.hpp"
#include "support/fixture_save.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace zud4 {
namespace {

using nlohmann::json;
using namespace std::string_literals;

// Passed as the cap where only the syntax of a text may decide whether it is read, never the
// number of its values.
constexpr std::size_t NO_CAP = std::numeric_limits<std::size_t>::max();

// The value as nlohmann would hold it, built only from what JsonValue says.
json as_nlohmann(const JsonValue& value)
{
    // Objects alone leave the switch and are built below it; each other kind returns from its own
    // case. With no default, a compiler can warn when a new JsonKind is not handled here.
    switch (value.kind()) {
    case JsonKind::Null:
        return nullptr;
    case JsonKind::Boolean:
        return value.boolean();
    case JsonKind::Integer:
        // nlohmann takes its number type from the C++ type it is given, and same_document compares
        // that type, so the integer, unsigned and float cases must stay apart.
        return value.integer();
    case JsonKind::Unsigned:
        return value.natural();
    case JsonKind::Float:
        return value.real();
    case JsonKind::String:
        return std::string(value.string());
    case JsonKind::Array: {
        // It has to start as an array: a default json is null, and an empty array would then come
        // out as null instead of [].
        json items = json::array();
        for (const JsonValue& item : value.elements()) {
            items.push_back(as_nlohmann(item));
        }
        return items;
    }
    case JsonKind::Object:
        break;
    }
    // Started as an object for the same reason, so that {} does not turn into null.
    json members = json::object();
    for (const auto& [key, member] : value.members()) {
        // Assignment by key replaces an earlier value of the same key, and nlohmann's default
        // object keeps its keys sorted.
        members[std::string(key)] = as_nlohmann(member);
    }
    return members;
}

// The text of the document with every number's kind visible: 1, 1.0 and 18446744073709551615 stay apart.
std::string typed_text(const json& value)
{
    // The suffix follows the type nlohmann chose: "0" is parsed as unsigned and gives 0u, "-0" as
    // signed and gives 0, and "-0.0" as a float gives -0.0f.
    return value.dump() + (value.is_number_float() ? "f" : value.is_number_unsigned() ? "u" : "");
}

// Stricter than nlohmann's own ==, which calls 1 and 1.0 equal and 0.0 and -0.0 equal. Here the
// types must match at every level, and scalars are compared by their typed text.
bool same_document(const json& a, const json& b)
{
    if (a.type() != b.type()) {
        return false;
    }
    if (a.is_structured()) {
        // Equal sizes are what allow the loop below to test only i against its end: j cannot run
        // past the end of b.
        if (a.size() != b.size()) {
            return false;
        }
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
            // key() throws on an array's iterator, so is_object() has to be asked first. For
            // objects both the key and the value must match at each step.
            if ((a.is_object() && i.key() != j.key()) || !same_document(*i, *j)) {
                return false;
            }
        }
        return true;
    }
    // Only scalars of the same type arrive here. A double is dumped with enough digits to read
    // back as itself, so two different finite doubles give different texts.
    return typed_text(a) == typed_text(b);
}

// An object of `count` different keys, whose values are small numbers, flags and nulls.
std::string many_keys(int count)
{
    // many_keys(2) gives {"k0":-1,"k1":7}: the comma comes before each key but the first, and the
    // values repeat after every five keys. A count of 0 gives {}.
    std::string text = "{";
    for (int i = 0; i < count; ++i) {
        static constexpr const char* VALUES[] = {"-1", "7", "true", "null", "4096"};
        text += (i == 0 ? "\"k" : ",\"k") + std::to_string(i) + "\":" + VALUES[i % 5];
    }
    return text + "}";
}

// Each text is read into the tree and into nlohmann's document: they must agree on whether it is
// JSON, and on every value of it, keys in order and the last of equal keys kept.
class JsonTreeText : public testing::TestWithParam<std::string>
{
};

TEST_P(JsonTreeText, HoldsWhatNlohmannsDocumentHolds)
{
    const std::string& text = GetParam();
    // The false turns exceptions off, so a text that is not JSON comes back as a discarded value
    // that can be compared with the tree's refusal.
    const json expected = json::parse(text, nullptr, false);
    const auto tree = JsonTree::read(text, NO_CAP);
    // An ASSERT, because the rest of the test relies on the two readers agreeing: with a tree
    // present, expected is a real document and not a discarded value.
    ASSERT_EQ(tree.has_value(), !expected.is_discarded()) << text;
    if (tree) {
        EXPECT_TRUE(same_document(as_nlohmann(tree->root()), expected))
            << text << "\nread as " << as_nlohmann(tree->root()).dump();
    } else {
        // A refusal has to say where in the text it happened, which the message does with " at ".
        EXPECT_NE(tree.error().message.find(" at "), std::string::npos) << "no position: " << tree.error().message;
    }
    // Read in pieces, as a file is, a value or a character split between two pieces reads the same.
    for (const std::size_t piece_size : {std::size_t{1}, std::size_t{3}}) {
        // The lambda holds this by reference, so it must start again at 0 for each piece size.
        std::size_t at = 0;
        const JsonPieces pieces = [&]() -> std::string_view {
            // substr shortens the last piece: "[1,2,3]" in threes gives "[1,", "2,3" and "]".
            // After that at equals the size, which substr still accepts, and the pieces are empty
            // from then on.
            const std::string_view piece = std::string_view(text).substr(at, piece_size);
            at += piece.size();
            return piece;
        };
        const auto in_pieces = JsonTree::read(pieces, text.size(), NO_CAP);
        // Must hold before in_pieces is read below, since its root or its error is taken according
        // to what the whole read gave.
        ASSERT_EQ(in_pieces.has_value(), tree.has_value()) << text << " in pieces of " << piece_size;
        if (tree) {
            EXPECT_TRUE(same_document(as_nlohmann(in_pieces->root()), as_nlohmann(tree->root())))
                << text << " in pieces of " << piece_size;
        } else {
            // The message includes the position, so equal messages also show that the cuts between
            // pieces do not shift it.
            EXPECT_EQ(in_pieces.error().message, tree.error().message) << "in pieces of " << piece_size;
        }
    }
}

// The s suffix takes the length from the literal, so "[1]\0"s really ends in a NUL byte. The long
// integers sit on the edges of 64 bits: 9223372036854775807 is the largest signed value,
// 18446744073709551615 the largest unsigned one, and one more than that can only be held as a
// float. The lone 4999 leaves one bracket open, so that deep text must be refused.
INSTANTIATE_TEST_SUITE_P(Texts,
                         JsonTreeText,
                         testing::Values(
                             // numbers: kinds, edges, and what the grammar refuses
                             "1e2"s,
                             "1.0"s,
                             "-0"s,
                             "-0.0"s,
                             "0"s,
                             "-1"s,
                             // where a number stops fitting 12 and 32 bits
                             R"({"a":2047,"b":2048,"c":-2048,"d":-2049,"e":4095,"f":4096,"g":-1,"h":0,"i":true})"s,
                             "[2047,2048,-2048,-2049,4095,4096,-1,0,false]"s,
                             "[2147483647,2147483648,-2147483648,-2147483649,4294967295,4294967296]"s,
                             R"({"a":-2147483649,"b":[4294967296,{"c":true}],"d":false})"s,
                             "9223372036854775807"s,
                             "9223372036854775808"s,
                             "-9223372036854775808"s,
                             "-9223372036854775809"s,
                             "18446744073709551615"s,
                             "18446744073709551616"s,
                             "1e999"s,
                             "-1e999"s,
                             "1e-999"s,
                             "1E+2"s,
                             "0.5e-3"s,
                             "01"s,
                             "-01"s,
                             "+1"s,
                             ".5"s,
                             "1."s,
                             "-"s,
                             "1e"s,
                             "1e+"s,
                             "0x10"s,
                             "NaN"s,
                             "Infinity"s,
                             "[1,2,3]"s,
                             "[-0,1e2,2.50]"s,
                             // literals and structure
                             "true"s,
                             "false"s,
                             "null"s,
                             "tru"s,
                             "nul"s,
                             "True"s,
                             "{}"s,
                             "[]"s,
                             " { } "s,
                             "{,}"s,
                             "[,]"s,
                             "[1,]"s,
                             R"({"a":1,})"s,
                             R"({"a" 1})"s,
                             R"({a:1})"s,
                             R"({'a':1})"s,
                             R"({"a":1}{"b":2})"s,
                             R"({"a":1} x)"s,
                             "[1 2]"s,
                             ""s,
                             "   "s,
                             "\t\n\r [1]\r\n"s,
                             "\f[1]"s,
                             "[1]\0"s,
                             "/* c */ [1]"s,
                             "[1] // c"s,
                             // duplicate keys and key order
                             R"({"b":1,"a":2,"b":3})"s,
                             R"({"a":{"x":1},"a":{"y":2}})"s,
                             R"({"10":1,"9":2,"-1":3,"-10":4})"s,
                             R"([{"a":1,"b":2},{"b":1,"a":2},{"a":1,"b":2},{"a":1,"a":2}])"s,
                             R"({"b":{"a":1},"a":2})"s,
                             R"({"a":{"a":1},"b":2,"a":3})"s,
                             R"({"a":[{"b":1}],"c":{"d":{"a":2}},"b":3})"s,
                             // strings: escapes, surrogates, UTF-8 and control bytes
                             R"(["a\"b\\c\/d\b\f\n\r\t"])"s,
                             R"(["\u0041\u00e9\u4e2d\u0000"])"s,
                             R"(["\ud83d\ude00"])"s,
                             R"(["\ud83d"])"s,
                             R"(["\ude00"])"s,
                             R"(["\ud83d\u0041"])"s,
                             R"(["\x41"])"s,
                             R"(["\u12"])"s,
                             R"(["\uZZZZ"])"s,
                             "[\"\xE4\xB8\xAD\xF0\x9F\x98\x80\"]"s,
                             "[\"\xC0\x80\"]"s,
                             "[\"\xED\xA0\x80\"]"s,
                             "[\"\xF5\x80\x80\x80\"]"s,
                             "[\"\xF4\x90\x80\x80\"]"s,
                             "[\"\xE0\x9F\xBF\"]"s,
                             "[\"\x80\"]"s,
                             "[\"\xE4\xB8\"]"s,
                             "[\"a\x01\"]"s,
                             "[\"a\tb\"]"s,
                             "[\"a\x7F\"]"s,
                             "[\"unterminated]"s,
                             R"({"k\u00e9y":1,"k\/":2})"s,
                             // a byte order mark is skipped at the start only
                             "\xEF\xBB\xBF{}"s,
                             "\xEF\xBB{}"s,
                             " \xEF\xBB\xBF{}"s,
                             "\xEF\xBB\xBF"s,
                             // nesting far deeper than any patch
                             std::string(5000, '[') + std::string(5000, ']'),
                             std::string(5000, '[') + std::string(4999, ']'),
                             std::string(3000, '[') + "{\"a\":" + std::string(3000, '[') + std::string(3000, ']') + "}"
                                 + std::string(3000, ']'),
                             // more different keys than a small number's key can name
                             many_keys(70'000)),
                         test::NumberedBy<>());

TEST(JsonTree, RefusesMoreValuesThanTheCap)
{
    // Objects, arrays and scalars count; keys do not.
    const std::string text = R"({"a": [1, 2, {"b": null}]})";
    // The six values are the outer object, the array, 1, 2, the inner object and null. The cap is
    // inclusive: 6 lets them through and 5 does not.
    EXPECT_TRUE(JsonTree::read(text, 6).has_value());
    const auto capped = JsonTree::read(text, 5);
    ASSERT_FALSE(capped.has_value());
    // The kind tells a text that is too large from one that is not JSON.
    EXPECT_EQ(capped.error().kind, JsonReadError::Kind::TooManyValues);
}

// A patch is applied in the order of its keys, the last of equal keys winning, however its text
// lists them: the first error in that order is the one reported.
struct OrderCase
{
    // Printed with each failure and also handed to NamedBy for the name of the test.
    const char* what;
    const char* patch;
    const char* error_path; // empty: accepted
    const char* stored_name; // player 12's name once accepted
};

class JsonPatchText : public testing::TestWithParam<OrderCase>
{
};

TEST_P(JsonPatchText, IsAppliedInKeyOrderAsItsDocument)
{
    const OrderCase& c = GetParam();
    SaveImage image = test::FixtureSave().image();
    const auto result = test::apply_text(image, c.patch);
    // An empty error_path means the patch must be accepted, and only then does stored_name count.
    if (*c.error_path != '\0') {
        ASSERT_FALSE(result.has_value()) << c.what;
        EXPECT_EQ(result.error().path, c.error_path) << c.what;
        // A refused patch must leave the whole image as it was, including anything that comes
        // before the error in key order.
        EXPECT_TRUE(image == test::FixtureSave().image()) << c.what;
        return;
    }
    ASSERT_TRUE(result.has_value()) << c.what << ": " << result.error().message;
    // Read through the dump, so the name is compared as UTF-8. A missing player or name would give
    // null here and fail the comparison.
    EXPECT_EQ(test::dump_of(image)["players"]["12"]["name"], c.stored_name) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Patches,
    JsonPatchText,
    testing::Values(
        OrderCase{"the later of two names", R"({"players": {"12": {"name": "A"}, "12": {"name": "B"}}})", "", "B"},
        OrderCase{"a bad first value overridden", R"({"players": {"12": {"name": 5}, "12": {"name": "C"}}})", "", "C"},
        OrderCase{"errors in key order, not text order",
                  R"({"stadiums": {"0": 5}, "clubs": {"64": {"name": 1}}})",
                  "/clubs/64/name",
                  ""},
        OrderCase{"players in the order of their keys",
                  R"({"players": {"9": {"x": 1}, "10": {"y": 1}}})",
                  "/players/10/y",
                  ""},
        OrderCase{"escaped keys are keys", R"({"players": {"1\u0032": {"n\u0061me": "D\u00e9"}}})", "", "Dé"},
        OrderCase{"a float refused where it would change",
                  R"({"players": {"12": {"attributes": {"goalkeeping": 1.5}}}})",
                  "/players/12/attributes/goalkeeping",
                  ""}),
    test::NamedBy<&OrderCase::what>());

} // namespace
} // namespace zud4
