// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Output to a Windows console. Bytes written to a console are read in its code page, so UTF-8 would show
// as mojibake in cmd.exe and PowerShell; this buffer hands the console UTF-16 instead, whatever its code
// page. Output to a file or a pipe does not come here and stays UTF-8.

#include <array>
#include <functional>
#include <streambuf>
#include <string_view>

namespace zud4::cli {

// How many bytes at the end of the text begin a UTF-8 character that is not complete yet: they wait for
// the next write, so that a character cut between two writes still shows as itself.
[[nodiscard]] std::size_t incomplete_utf8_tail(std::string_view text);

class ConsoleOutput : public std::streambuf
{
public:
    // Writes UTF-16 text to the console; false when it could not.
    using Writer = std::function<bool(std::wstring_view)>;
    explicit ConsoleOutput(Writer write);
    ~ConsoleOutput() override;
    ConsoleOutput(const ConsoleOutput&) = delete;
    ConsoleOutput& operator=(const ConsoleOutput&) = delete;

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    // Writes the complete characters of the buffer and keeps a cut one, unless it is to be written to the
    // end; false when the console failed.
    bool write_buffer(bool to_the_end);

    Writer write_;
    std::array<char, 4096> buffer_{};
};

} // namespace zud4::cli
