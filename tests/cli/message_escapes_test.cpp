// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_test_support.hpp"

#include <optional>

namespace zud4::test {
namespace {

// What sets a terminal's title and clears its screen: OSC ... BEL, CSI 2J, the one-byte CSI U+009B and DEL.
const std::string HOSTILE = "\x1B]0;pwned\x07\x1B[2J\xC2\x9B"
                            "1m\x7F";
const std::string SHOWN = "\\x1B]0;pwned\\x07\\x1B[2J\\u009B1m\\x7F";

// Where a terminal would act on a byte of the text, if anywhere.
std::optional<std::size_t> raw_control(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool c1 = byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if ((byte < 0x20 && byte != '\n') || byte == 0x7F || c1) {
            return i;
        }
    }
    return std::nullopt;
}

struct MessageCase
{
    const char* kind;
    std::vector<std::string> args; // {h} stands for the hostile text, {name} for a file of the folder
    int code;
};

std::ostream& operator<<(std::ostream& os, const MessageCase& c)
{
    return os << c.kind;
}

class MessagesShowControls : public ::testing::TestWithParam<MessageCase>
{
};

// Every kind of message that quotes input, the input holding the same escape sequences: the message
// shows them escaped, and nothing in it reaches the terminal as a control.
TEST_P(MessagesShowControls, EscapedOnOneLine)
{
    TempDir dir;
    FixtureSave save;
    save.write(dir.file("save.sav"));
    save.write(dir.file(HOSTILE + ".sav"));
    write_text(dir.file("header.csv"), "number," + HOSTILE + "\r\n0,1\r\n");
    write_text(dir.file("key.json"), R"({"\u001B]0;pwned\u0007\u001B[2J\u009B1m\u007F": 1})");
    std::vector<std::string> args;
    for (std::string arg : GetParam().args) {
        for (auto at = arg.find("{h}"); at != std::string::npos; at = arg.find("{h}")) {
            arg.replace(at, 3, HOSTILE);
        }
        args.push_back(arg);
    }
    const Outcome outcome = zud4(expand_placeholders(args, dir));
    EXPECT_EQ(outcome.code, GetParam().code) << outcome.err;
    EXPECT_NE(outcome.err.find(SHOWN), std::string::npos) << outcome.err;
    const auto raw = raw_control(outcome.err);
    EXPECT_FALSE(raw.has_value()) << "at byte " << raw.value_or(0) << " of " << outcome.err;
    EXPECT_EQ(outcome.err.back(), '\n');
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind,
    MessagesShowControls,
    ::testing::Values(
        MessageCase{"not_a_verb", {"{h}", "{save}"}, 2},
        MessageCase{"option_parser", {"show", "{save}", "0", "{h}"}, 2},
        MessageCase{"integer_value", {"show", "{save}", "{h}"}, 2},
        MessageCase{"filter_word", {"set", "{save}", "--where", "speed>={h}", "speed=1", "--dry-run"}, 2},
        MessageCase{"assignment_key", {"set", "{save}", "--where", "number=1", "{h}=1", "--dry-run"}, 2},
        MessageCase{"missing_save", {"check", "{dir}/{h}"}, 1},
        MessageCase{"missing_folder_of_the_target", {"edit", "{save}", "0", "height=185", "-o", "{dir}/{h}/x.sav"}, 1},
        MessageCase{"target_is_the_input", {"edit", "{dir}/{h}.sav", "0", "height=185", "-o", "{dir}/{h}.sav"}, 1},
        MessageCase{"csv_column", {"import-csv", "{save}", "{header.csv}", "-o", "{out}"}, 1},
        MessageCase{"json_key", {"apply", "{save}", "{key.json}", "-o", "{out}"}, 1},
        MessageCase{"missing_name_list_warning", {"import-names", "{save}", "{dir}/{h}.ini", "-o", "{out}"}, 0},
        MessageCase{"sample_over_a_file", {"sample", "{dir}/{h}.sav"}, 1}));

} // namespace
} // namespace zud4::test
