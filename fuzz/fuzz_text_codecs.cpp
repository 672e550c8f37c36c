// SPDX-License-Identifier: GPL-3.0-or-later
// The text conversions on arbitrary bytes, with the round trips they promise as assertions.

#include "fuzz/fuzz_fixture.hpp"

#include "player/integer_text.hpp"
#include "player/text_codecs.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace {

using namespace zud4;
using fuzz::require;

template <std::size_t N>
std::array<Byte, N> field_from(std::string_view bytes)
{
    std::array<Byte, N> field{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), N), field.begin());
    return field;
}

// A stored name shown and committed shows the same text again.
void check_names(std::string_view bytes)
{
    const auto wide = field_from<NAME_FIELD_SIZE>(bytes);
    const DisplayText name = wide_name_to_text(wide);
    require(name.find('\0') == DisplayText::npos, "a name shows no zero byte");
    std::array<Byte, NAME_FIELD_SIZE> stored{};
    text_to_wide_name(name, stored);
    require(wide_name_to_text(stored) == name, "text_to_wide_name of wide_name_to_text shows the same name");

    const auto shirt = field_from<SHIRT_NAME_SIZE>(bytes);
    const DisplayText shirt_name = shirt_name_to_text(shirt);
    std::array<Byte, SHIRT_NAME_SIZE> shirt_again{};
    text_to_shirt_name(shirt_name, shirt_again);
    const auto end = std::find(shirt.begin(), shirt.end(), Byte{0});
    require(std::equal(shirt.begin(), end, shirt_again.begin())
                && std::all_of(
                    shirt_again.begin() + (end - shirt.begin()), shirt_again.end(), [](Byte b) { return b == 0; }),
            "a shirt name is stored back byte for byte up to its end");
}

// Display text whose characters all exist in code page 936 survives the trip through UTF-8.
void check_display(std::string_view bytes)
{
    const std::string utf8 = display_to_utf8(bytes);
    if (utf8.find("\xef\xbf\xbd") == std::string::npos && bytes.find('\0') == std::string_view::npos) {
        require(utf8_to_display(utf8) == bytes, "valid display text comes back from UTF-8 byte for byte");
    }
    // Whatever UTF-8 gives is valid display text, which then makes the round trip.
    const DisplayText display = utf8_to_display(bytes);
    require(utf8_to_display(display_to_utf8(display)) == display, "display text made from UTF-8 is stable");
}

// A stored UTF-8 name (stadium, club) whose characters all exist in code page 936 and that holds no
// backslash and no zero byte comes back byte for byte, 0x11 and 0x0A through their escapes.
void check_stored_utf8(std::string_view bytes)
{
    const std::span<const Byte> stored(reinterpret_cast<const Byte*>(bytes.data()), bytes.size());
    const DisplayText text = utf8_to_text(stored);
    const std::string again = text_to_utf8(text);
    const bool plain = bytes.find('\\') == std::string_view::npos && bytes.find('\0') == std::string_view::npos
        && bytes.size() < 4000;
    std::string without_escapes(bytes);
    std::replace(without_escapes.begin(), without_escapes.end(), '\x11', '#');
    std::replace(without_escapes.begin(), without_escapes.end(), '\x0a', 'r');
    const bool in_code_page = without_escapes.find('?') == std::string::npos
        && display_to_utf8(utf8_to_display(without_escapes)) == without_escapes;
    if (plain && in_code_page) {
        require(again == bytes, "text_to_utf8 of utf8_to_text gives the stored bytes back");
    }
    require(text_to_utf8(utf8_to_text(std::span<const Byte>(reinterpret_cast<const Byte*>(again.data()), again.size())))
                == again,
            "a stored name that went through display text once is stable");
}

void check_integer(std::string_view bytes)
{
    const auto parsed = parse_integer(bytes);
    if (!parsed) {
        require(parsed.error().text == bytes, "the error names the text as typed");
        return;
    }
    require(parse_integer(std::to_string(*parsed)).has_value(), "a value prints as an integer text");
    require(*parse_integer(std::to_string(*parsed)) == *parsed, "a printed value reads back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check_names(bytes);
    check_display(bytes);
    check_stored_utf8(bytes);
    check_integer(bytes);
    return 0;
}
