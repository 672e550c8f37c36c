// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/quoted_input.hpp"

namespace zud4 {
namespace {

bool is_control(unsigned char c)
{
    return c < 0x20 || c == 0x7F;
}

bool is_continuation(unsigned char c)
{
    return (c & 0xC0u) == 0x80u;
}

// The length of the character that starts at `at`: a lead byte with as many continuation bytes as it
// announces and the text holds, at most 4 bytes; any other byte is a character of its own.
std::size_t character_length(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t wanted = 0;
    if (lead >= 0xC0 && lead < 0xE0) {
        wanted = 1;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        wanted = 2;
    } else if (lead >= 0xF0 && lead < 0xF8) {
        wanted = 3;
    }
    std::size_t length = 1;
    while (length <= wanted && at + length < text.size()
           && is_continuation(static_cast<unsigned char>(text[at + length]))) {
        ++length;
    }
    return length;
}

} // namespace

std::string visible_controls(std::string_view text)
{
    static constexpr char HEX_DIGITS[] = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (is_control(byte)) {
            shown += "\\x";
            shown += HEX_DIGITS[byte >> 4];
            shown += HEX_DIGITS[byte & 0x0Fu];
        } else {
            shown += c;
        }
    }
    return shown;
}

std::string quoted_input(std::string_view text)
{
    std::size_t end = 0;
    for (std::size_t characters = 0; characters < QUOTED_INPUT_LIMIT && end < text.size(); ++characters) {
        end += character_length(text, end);
    }
    std::string shown = visible_controls(text.substr(0, end));
    if (end < text.size()) {
        shown += "…";
    }
    return shown;
}

} // namespace zud4
