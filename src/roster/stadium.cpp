// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/stadium.hpp"

#include "player/text_codecs.hpp"

#include <algorithm>
#include <array>

namespace zud4 {
namespace {

// The longest start of UTF-8 bytes of at most `limit` bytes that ends at a whole character.
std::size_t whole_character_prefix(std::string_view utf8, std::size_t limit)
{
    // At most `limit` bytes fit uncut, so below this point utf8[limit] exists and can be read.
    if (utf8.size() <= limit) {
        return utf8.size();
    }
    std::size_t length = limit;
    // utf8[length] is the first byte left out. While it is a continuation byte (10xxxxxx) the cut
    // falls inside a character, so it steps back until a character's first byte is the one left
    // out. With limit 61 and a three-byte character at bytes 60 to 62, the length goes from 61 to
    // 60.
    while (length > 0 && (static_cast<Byte>(utf8[length]) & 0xC0) == 0x80) {
        --length;
    }
    return length;
}

} // namespace

DisplayText stadium_name(const SaveImage& image, int i)
{
    return utf8_to_text(image.bytes(stadium_name_offset(i), STADIUM_NAME_SIZE));
}

StadiumRename rename_stadium(Edit& edit, int i, std::string_view text)
{
    const std::string encoded = text_to_utf8(text);
    const std::size_t length = whole_character_prefix(encoded, STADIUM_NAME_SIZE);
    std::array<Byte, STADIUM_NAME_SIZE> field{};
    std::transform(encoded.begin(), encoded.begin() + static_cast<std::ptrdiff_t>(length), field.begin(), [](char c) {
        return static_cast<Byte>(c);
    });

    const std::size_t offset = stadium_name_offset(i);
    // The old name and the comparison below both need the image before the write replaces its
    // bytes.
    const DisplayText old_name = stadium_name(edit.image(), i);
    const auto stored = edit.image().bytes(offset, STADIUM_NAME_SIZE);
    const bool changed = !std::equal(stored.begin(), stored.end(), field.begin(), field.end());
    edit.write(offset, field);
    // Reading the name back returns what was really stored, after any cut, and the second value
    // tells that a cut happened.
    StadiumRename result{stadium_name(edit.image(), i), length < encoded.size()};
    if (changed) {
        edit.note({{EntityKind::Stadium, i}, "name", old_name, result.stored_name});
    }
    return result;
}

} // namespace zud4
