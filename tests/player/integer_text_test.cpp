#include "player/integer_text.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace zud4 {
namespace {

struct Case
{
    std::string_view text;
    std::optional<std::int32_t> value; // nothing: the conversion fails
};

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
        if (c.value) {
            ASSERT_TRUE(result.has_value()) << '"' << c.text << '"';
            EXPECT_EQ(*result, *c.value) << '"' << c.text << '"';
        } else {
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
    EXPECT_EQ(parse_integer("\t5").error().message(), "'\t5' is not a valid integer value");
}

} // namespace
} // namespace zud4
