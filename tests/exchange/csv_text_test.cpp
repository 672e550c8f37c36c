// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/csv_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zud4 {
namespace {

using namespace std::string_literals;
using Records = std::vector<std::vector<std::string>>;

// Checks reading CSV text into records, writing records back as text, and the guard that keeps a
// text cell from being taken for a formula. The reading tests are tables: each row goes through
// parse_csv, and the outcome is compared with the expected fields and starting lines, or with the
// line and words of the refusal. The writing tests append records to one string, then compare that
// string or parse it again. ROOMY sets limits far above what the accepted texts need, so no limit
// plays a part in them.
constexpr CsvLimits ROOMY{1000, 10'000};

struct ParseCase
{
    // Becomes the test's name through the lambda of the suite below, so it must be unique and hold
    // only letters, digits and underscores, or googletest rejects it.
    std::string label;
    std::string text;
    Records records;
    std::vector<std::size_t> lines; // where each record starts
};

std::ostream& operator<<(std::ostream& os, const ParseCase& c)
{
    return os << c.label;
}

class CsvParse : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(CsvParse, GivesTheRecordsAndWhereEachStarts)
{
    const ParseCase& c = GetParam();
    const auto parsed = parse_csv(c.text, ROOMY);
    // A refusal has to end the test here, because *parsed may only be read when it holds a value.
    ASSERT_TRUE(parsed.has_value()) << parsed.error().reason;
    Records fields;
    std::vector<std::size_t> lines;
    for (const CsvRecord& record : *parsed) {
        fields.push_back(record.fields);
        lines.push_back(record.line);
    }
    EXPECT_EQ(fields, c.records);
    EXPECT_EQ(lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Csv,
    CsvParse,
    ::testing::Values(ParseCase{"empty_text", "", {}, {}},
                      ParseCase{"lf", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
                      ParseCase{"crlf", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
                      ParseCase{"lone_cr", "a,b\r1,2", {{"a", "b"}, {"1", "2"}}, {1, 2}},
                      ParseCase{"no_final_line_break", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}, {1, 2}},
                      ParseCase{"empty_fields", ",a,,\n", {{"", "a", "", ""}}, {1}},
                      ParseCase{"empty_line_is_one_empty_field", "a\n\nb\n", {{"a"}, {""}, {"b"}}, {1, 2, 3}},
                      ParseCase{"blanks_in_bare_fields_kept", "  a b  ,\tc\n", {{"  a b  ", "\tc"}}, {1}},
                      ParseCase{"quoted_comma", "\"a,b\",c\n", {{"a,b", "c"}}, {1}},
                      ParseCase{"doubled_quotes", "\"say \"\"hi\"\"\",\"\"\"\"\n", {{"say \"hi\"", "\""}}, {1}},
                      ParseCase{"empty_quoted_field", "\"\",x\n", {{"", "x"}}, {1}},
                      ParseCase{"quoted_line_breaks_kept_as_they_are",
                                "\"a\nb\",\"c\r\nd\"\nnext\n",
                                {{"a\nb", "c\r\nd"}, {"next"}},
                                {1, 4}},
                      ParseCase{"quoted_field_last_without_line_break", "x,\"y\"", {{"x", "y"}}, {1}},
                      ParseCase{"chinese_and_multibyte", "张三,\"李,四\"\n", {{"张三", "李,四"}}, {1}},
                      ParseCase{"quoted_blanks", "\"  a  \"\n", {{"  a  "}}, {1}},
                      // The first record tells the separator; the others are then plain bytes.
                      ParseCase{"semicolons", "a;b,c\n1;\"2;3\"\n", {{"a", "b,c"}, {"1", "2;3"}}, {1, 2}},
                      ParseCase{"tabs", "a\tb;c\r\n1\t\"2\t3\"\r\n", {{"a", "b;c"}, {"1", "2\t3"}}, {1, 2}},
                      ParseCase{
                          "separator_inside_quotes_of_the_first_record_is_text", "\"a;b\",c\n", {{"a;b", "c"}}, {1}},
                      ParseCase{"one_column_reads_commas", "a\n1,2\n", {{"a"}, {"1", "2"}}, {1, 2}}),
    [](const ::testing::TestParamInfo<ParseCase>& param) { return param.param.label; });

struct BadCase
{
    std::string label;
    std::string text;
    std::size_t line;
    // Only a part of the reason, looked up with find, so the rest of the wording may change
    // without breaking the case.
    std::string reason_has;
};

std::ostream& operator<<(std::ostream& os, const BadCase& c)
{
    return os << c.label;
}

class CsvRefused : public ::testing::TestWithParam<BadCase>
{
};

TEST_P(CsvRefused, NamesTheLineAndTheFault)
{
    const BadCase& c = GetParam();
    const auto parsed = parse_csv(c.text, CsvLimits{3, 8});
    ASSERT_FALSE(parsed.has_value());
    EXPECT_EQ(parsed.error().line, c.line);
    EXPECT_NE(parsed.error().reason.find(c.reason_has), std::string::npos) << parsed.error().reason;
}

INSTANTIATE_TEST_SUITE_P(
    Csv,
    CsvRefused,
    ::testing::Values(BadCase{"unclosed_quote", "a\n\"b\nc\n", 2, "not closed"},
                      BadCase{"quote_in_bare_field", "a\nb\"c\n", 2, "a quote inside a field"},
                      BadCase{"text_after_closing_quote", "\"x\ny\"z,1\n", 2, "after the closing quote"},
                      BadCase{"too_many_records", "a\nb\nc\nd\n", 4, "more than 3 records"},
                      BadCase{"too_many_fields", "a,b,c,d,e\nf,g,h,i\n", 2, "more than 8 fields"}),
    [](const ::testing::TestParamInfo<BadCase>& param) { return param.param.label; });

// Whatever a field holds, writing it and reading it back gives it again.
TEST(CsvWrite, EveryFieldReadsBackAsWritten)
{
    const std::vector<std::string> fields{"",
                                          "plain",
                                          "a,b",
                                          "\"",
                                          "\"quoted\"",
                                          "line\nfeed",
                                          "cr\rlf\r\n",
                                          " lead",
                                          "trail\t",
                                          "王伟",
                                          "007",
                                          "\x01\x1B"s};
    std::string text;
    append_csv_record(text, fields);
    append_csv_record(text, std::vector<std::string>{"last"});
    const auto parsed = parse_csv(text, ROOMY);
    ASSERT_TRUE(parsed.has_value()) << parsed.error().reason;
    ASSERT_EQ(parsed->size(), 2u);
    EXPECT_EQ((*parsed)[0].fields, fields);
    EXPECT_EQ((*parsed)[1].fields, std::vector<std::string>{"last"});
    EXPECT_EQ((*parsed)[1].line, 5u); // "line\nfeed" and "cr\rlf\r\n" hold three line breaks
}

TEST(CsvWrite, QuotesOnlyWhereAReaderNeedsIt)
{
    std::string text;
    // An empty field, an inner blank and leading zeros stay bare. A comma, a quote or a leading
    // blank brings quotes, and the record ends in CR LF.
    append_csv_record(text, std::vector<std::string>{"a", "", "b c", "x,y", "say \"hi\"", " lead", "007"});
    EXPECT_EQ(text, "a,,b c,\"x,y\",\"say \"\"hi\"\"\",\" lead\",007\r\n");
}

struct GuardCase
{
    std::string text;
    std::string cell;
};

TEST(CsvTextCell, AFormulaIsGuardedAndReadBackAsTheText)
{
    // A leading apostrophe in the text gets a second one. Without that, the text "'=x" would go
    // out unchanged and come back as "=x".
    const std::vector<GuardCase> cases{
        {"=1+1", "'=1+1"},
        {"=HYPERLINK(\"http://x\")", "'=HYPERLINK(\"http://x\")"},
        {"+86", "'+86"},
        {"-5", "'-5"},
        {"@x", "'@x"},
        {"\tx", "'\tx"},
        {"\rx", "'\rx"},
        {"'", "''"},
        {"'abc", "''abc"},
        {"''=x", "'''=x"},
        {"", ""},
        {"abc", "abc"},
        {"a=b", "a=b"},
        {"007", "007"},
        {" =x", " =x"},
        {"王", "王"},
    };
    for (const GuardCase& c : cases) {
        EXPECT_EQ(guarded_text_cell(c.text), c.cell) << c.text;
        EXPECT_EQ(unguarded_text_cell(c.cell), c.text) << c.cell;
    }
}

TEST(CsvTextCell, ACellTypedWithAnApostropheLosesItOnlyBeforeAFormula)
{
    // Here text is the cell as read and cell is what must come out of it.
    const std::vector<GuardCase> cases{{"'abc", "'abc"}, {"'", "'"}, {"'=x", "=x"}, {"'-5", "-5"}, {"x'=", "x'="}};
    for (const GuardCase& c : cases) {
        EXPECT_EQ(unguarded_text_cell(c.text), c.cell) << c.text;
    }
}

} // namespace
} // namespace zud4
