// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/console_output_windows.hpp"
#include "cli/process_io.hpp"

// shellapi.h needs the declarations of windows.h before it.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>

namespace zud4::cli {
namespace {

std::string utf8(const wchar_t* text)
{
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0) {
        return {};
    }
    std::string bytes(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), length, nullptr, nullptr);
    bytes.pop_back(); // the terminating NUL
    return bytes;
}

// The arguments as the user typed them, in UTF-16: main's own are in the ANSI code page, which has no
// Chinese file names outside Chinese Windows. Each becomes UTF-8, as the rest of the program takes text.
std::vector<std::string> wide_arguments()
{
    int count = 0;
    const std::unique_ptr<wchar_t*, decltype(&::LocalFree)> words(::CommandLineToArgvW(::GetCommandLineW(), &count),
                                                                  &::LocalFree);
    std::vector<std::string> arguments;
    for (int i = 1; words && i < count; ++i) {
        arguments.push_back(utf8(words.get()[i]));
    }
    return arguments;
}

// Standard output or error: to a console as UTF-16 text, anywhere else as the bytes written.
std::ostream& standard_stream(DWORD which, std::ostream& bytes)
{
    const HANDLE handle = ::GetStdHandle(which);
    DWORD mode = 0;
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE || ::GetConsoleMode(handle, &mode) == 0) {
        return bytes;
    }
    static std::unique_ptr<ConsoleOutput> buffers[2];
    static std::unique_ptr<std::ostream> streams[2];
    const std::size_t slot = which == STD_OUTPUT_HANDLE ? 0 : 1;
    buffers[slot] = std::make_unique<ConsoleOutput>([handle](std::wstring_view text) {
        for (std::size_t done = 0; done < text.size();) {
            DWORD put = 0;
            const auto asked = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 1u << 15));
            if (::WriteConsoleW(handle, text.data() + done, asked, &put, nullptr) == 0 || put == 0) {
                return false;
            }
            done += put;
        }
        return true;
    });
    streams[slot] = std::make_unique<std::ostream>(buffers[slot].get());
    return *streams[slot];
}

} // namespace

ProcessIo process_io(int, char**)
{
    // Without this, the C runtime turns LF into CR LF on output and stops reading input at a byte 0x1A.
    for (FILE* stream : {stdin, stdout, stderr}) {
        (void)::_setmode(::_fileno(stream), _O_BINARY);
    }
    std::ostream& out = standard_stream(STD_OUTPUT_HANDLE, std::cout);
    std::ostream& err = standard_stream(STD_ERROR_HANDLE, std::cerr);
    err.setf(std::ios::unitbuf);
    return ProcessIo{wide_arguments(), std::cin, out, err};
}

} // namespace zud4::cli
