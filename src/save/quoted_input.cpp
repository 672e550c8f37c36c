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

// The length of the UTF-8 sequence that starts at `at` when it is a whole one, else 1: the bytes of a cut
// sequence are looked at one by one.
std::size_t whole_sequence(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t wanted = lead >= 0xC2 && lead < 0xE0 ? 2
        : lead >= 0xE0 && lead < 0xF0                      ? 3
        : lead >= 0xF0 && lead < 0xF5                      ? 4
                                                           : 1;
    return character_length(text, at) == wanted ? wanted : 1;
}

} // namespace

std::string visible_controls(std::string_view text)
{
    static constexpr char HEX_DIGITS[] = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(text.size());
    const auto escape = [&](std::string_view prefix, unsigned char code) {
        shown += prefix;
        shown += HEX_DIGITS[code >> 4];
        shown += HEX_DIGITS[code & 0x0Fu];
    };
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const std::size_t length = whole_sequence(text, at);
        if (is_control(byte) || (byte >= 0x80 && byte < 0xA0)) {
            escape("\\x", byte);
        } else if (byte == 0xC2 && length == 2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) {
            escape("\\u00", static_cast<unsigned char>(text[at + 1]));
        } else {
            shown.append(text.substr(at, length));
        }
        at += length;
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
