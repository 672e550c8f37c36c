// SPDX-License-Identifier: GPL-3.0-or-later
// Output to a Windows console: the UTF-8 the program writes arrives as the same characters in UTF-16,
// however the writes cut it.
#include "cli/console_output_windows.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>
#include <vector>

namespace zud4::cli {
namespace {

struct Case
{
    const char* what;
    std::vector<std::string> writes; // each flushed
    std::wstring shown;
};

const std::wstring LONG_CHINESE(2000, L'\u6587'); // 文: 6000 bytes, more than the buffer holds

const Case CASES[] = {
    {"Chinese", {"\xE4\xB8\xAD\xE6\x96\x87\n"}, L"\u4E2D\u6587\n"},
    {"a character cut between two writes", {"a\xE4", "\xB8\xAD"}, L"a\u4E2D"},
    {"a four-byte character cut twice", {"\xF0\x9F", "\x98", "\x80"}, L"\U0001F600"},
    {"a byte that begins no character",
     {"a\xFF"
      "b"},
     L"a\uFFFDb"},
    {"line ends as written", {"x\ny\r\n"}, L"x\ny\r\n"},
    {"more than the buffer",
     {[] {
         std::string text;
         for (int i = 0; i < 2000; ++i) {
             text += "\xE6\x96\x87";
         }
         return text;
     }()},
     LONG_CHINESE},
};

TEST(ConsoleOutput, ShowsTheCharactersWrittenHoweverTheWritesCutThem)
{
    for (const Case& c : CASES) {
        std::wstring shown;
        {
            ConsoleOutput buffer([&shown](std::wstring_view text) {
                shown += text;
                return true;
            });
            std::ostream out(&buffer);
            for (const std::string& write : c.writes) {
                out << write << std::flush;
            }
            EXPECT_TRUE(out.good()) << c.what;
        }
        EXPECT_EQ(shown, c.shown) << c.what;
    }
}

TEST(ConsoleOutput, AConsoleThatFailsFailsTheStream)
{
    ConsoleOutput buffer([](std::wstring_view) { return false; });
    std::ostream out(&buffer);
    errno = 0;
    out << "text" << std::flush;
    EXPECT_TRUE(out.bad());
    EXPECT_EQ(errno, EIO);
}

} // namespace
} // namespace zud4::cli
