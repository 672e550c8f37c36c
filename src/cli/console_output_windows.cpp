// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/console_output_windows.hpp"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>

namespace zud4::cli {

// Turns UTF-8 written to a stream buffer into UTF-16 for a writer callback. Bytes collect in a
// fixed put area until it is full, flushed or destroyed, and each of these ends in write_buffer.
// There the length of a cut character at the end is found by walking back to its lead byte; those
// bytes move to the front of the buffer and the rest is converted and written.
std::size_t incomplete_utf8_tail(std::string_view text)
{
    // Three bytes are enough: a character has at most four, so a cut one leaves at most three.
    const std::size_t back = std::min<std::size_t>(text.size(), 3);
    for (std::size_t i = 1; i <= back; ++i) {
        const auto byte = static_cast<unsigned char>(text[text.size() - i]);
        if ((byte & 0xC0) == 0x80) {
            continue; // a continuation byte: its lead byte is further back
        }
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        // A text ending in E2 82 stops at i = 2 with length 3 and gives 2; one ending in 41 gives
        // 0.
        return length > i ? i : 0;
    }
    return 0;
}

ConsoleOutput::ConsoleOutput(Writer write)
    : write_(std::move(write))
{
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

ConsoleOutput::~ConsoleOutput()
{
    (void)write_buffer(true);
}

bool ConsoleOutput::write_buffer(bool to_the_end)
{
    const std::string_view pending(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    const std::size_t kept = to_the_end ? 0 : incomplete_utf8_tail(pending);
    const std::string_view whole = pending.substr(0, pending.size() - kept);
    bool written = true;
    // MultiByteToWideChar fails on a length of zero, so an empty flush must not reach it.
    if (!whole.empty()) {
        // A byte that begins no character shows as U+FFFD, as any terminal shows it.
        const int units = ::MultiByteToWideChar(CP_UTF8, 0, whole.data(), static_cast<int>(whole.size()), nullptr, 0);
        std::wstring text(static_cast<std::size_t>(units), L'\0');
        ::MultiByteToWideChar(CP_UTF8, 0, whole.data(), static_cast<int>(whole.size()), text.data(), units);
        written = write_(text);
    }
    // Runs after a failed write too: the converted bytes are dropped, not tried again.
    std::copy(pending.end() - static_cast<std::ptrdiff_t>(kept), pending.end(), buffer_.data());
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    pbump(static_cast<int>(kept));
    if (!written) {
        errno = EIO; // the reason the command line gives for output it could not write
    }
    return written;
}

ConsoleOutput::int_type ConsoleOutput::overflow(int_type c)
{
    if (!write_buffer(false)) {
        return traits_type::eof();
    }
    // There is room for c, because at most three bytes were kept.
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int ConsoleOutput::sync()
{
    return write_buffer(false) ? 0 : -1;
}

} // namespace zud4::cli
