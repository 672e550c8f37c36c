// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_test_support.hpp"

#include <algorithm>
#include <functional>

namespace zud4::test {
namespace {

// Runs zud4 on JSON, INI, CSV and filter text that is nested or repeated to an extreme depth, and
// checks how it ends. A table of DeepCase rows drives one parameterised test: it writes a fixture
// save and the row's input into a temporary folder, expands the placeholders in the arguments,
// then compares the exit code, standard error and the presence of out.sav. The count below is the
// depth used for the file inputs.
constexpr std::size_t LEVELS = 100'000;

std::string repeated(std::string_view part, std::size_t times)
{
    std::string text;
    text.reserve(part.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        text += part;
    }
    return text;
}

struct DeepCase
{
    const char* label;
    // A function, so that the text is built when its test runs and not held in the parameter
    // table. The filter cases return an empty string, as their nesting sits in args.
    std::function<std::string()> input; // written to the file {input}
    std::vector<std::string> args;
    int code;
    std::string err; // what standard error holds; its one line
};

// GoogleTest prints a parameter through this operator; without it a failing row would be shown as
// raw bytes.
std::ostream& operator<<(std::ostream& os, const DeepCase& c)
{
    return os << c.label;
}

class DeepInput : public ::testing::TestWithParam<DeepCase>
{
};

// Inputs nested as deep as a file or one command-line argument (128 KiB) can carry end with a message
// of one line, never with the stack overflowing; a refused command writes nothing.
TEST_P(DeepInput, EndsWithAMessage)
{
    const DeepCase& c = GetParam();
    TempDir dir;
    FixtureSave().write(dir.file("save.sav"));
    write_text(dir.file("input"), c.input());
    const Outcome outcome = zud4(expand_placeholders(c.args, dir));
    EXPECT_EQ(outcome.code, c.code) << outcome.err;
    // An empty err is found at position 0, so such a row demands no particular text. The failure
    // output is cut at 500 characters in case a message echoes the input.
    EXPECT_NE(outcome.err.find(c.err), std::string::npos) << outcome.err.substr(0, 500);
    EXPECT_LE(std::ranges::count(outcome.err, '\n'), 1);
    EXPECT_EQ(std::filesystem::exists(dir.file("out.sav")), c.code == 0);
}

const std::vector<std::string> APPLY{"apply", "{save}", "{input}", "-o", "{out}"};
const std::vector<std::string> IMPORT_CSV{"import-csv", "{save}", "{input}", "-o", "{out}"};

// The last row is 1500 * 5 + 7 = 7507 characters, below the limit of 10000, so depth is what stops
// it: 500 groups of "not (" fill columns 1 to 2500 at two levels apiece, and the 501st 'not', at
// column 2501, would be level 1001. The two CSV rows differ in the final quote: doubled quotes are
// data, so without a single one after them the field stays open.
INSTANTIATE_TEST_SUITE_P(
    EveryReader,
    DeepInput,
    ::testing::Values(
        DeepCase{"json_arrays_never_closed", [] { return repeated("[", LEVELS); }, APPLY, 1, "is not valid JSON"},
        DeepCase{
            "json_objects_never_closed", [] { return repeated("{\"a\":", LEVELS); }, APPLY, 1, "is not valid JSON"},
        DeepCase{"json_arrays_closed",
                 [] { return repeated("[", LEVELS) + repeated("]", LEVELS); },
                 APPLY,
                 1,
                 "expected an object"},
        DeepCase{"json_objects_closed",
                 [] { return repeated("{\"a\":", LEVELS) + "1" + repeated("}", LEVELS); },
                 APPLY,
                 1,
                 "unknown key 'a'"},
        DeepCase{"json_arrays_inside_a_patch",
                 [] { return "{\"players\":" + repeated("[", LEVELS) + repeated("]", LEVELS) + "}"; },
                 APPLY,
                 1,
                 "/players: expected an object"},
        DeepCase{"ini_brackets",
                 [] { return repeated("[", LEVELS) + "\r\nName 0=" + repeated("[", LEVELS) + "\r\n"; },
                 {"import-names", "{save}", "{input}", "-o", "{out}"},
                 0,
                 ""},
        DeepCase{"csv_doubled_quotes",
                 [] { return "number,name\r\n1,\"" + repeated("\"\"", LEVELS) + "\"\r\n"; },
                 IMPORT_CSV,
                 0,
                 "row 2, column name"},
        DeepCase{"csv_quote_never_closed",
                 [] { return "number,name\r\n1,\"" + repeated("\"\"", LEVELS); },
                 IMPORT_CSV,
                 1,
                 "a quoted field is not closed"},
        DeepCase{"filter_parentheses_of_128_kib",
                 [] { return std::string(); },
                 {"set", "{save}", "--where", repeated("(", 128 * 1024), "speed=1", "-o", "{out}"},
                 2,
                 "column 10001: the filter is longer than 10000 characters"},
        DeepCase{"filter_nested_within_its_length",
                 [] { return std::string(); },
                 {"set", "{save}", "--where", repeated("not (", 1500) + "speed>1", "speed=1", "-o", "{out}"},
                 2,
                 "column 2501: 'not' is nested more than 1000 levels deep"}));

} // namespace
} // namespace zud4::test
