// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/stadium.hpp"

#include "player/text_codecs.hpp"
#include "roster/field_value.hpp"

namespace zud4 {
DisplayText stadium_name(const SaveImage& image, int i)
{
    return utf8_to_text(image.bytes(stadium_name_offset(i), STADIUM_NAME_SIZE));
}

StadiumRename rename_stadium(Edit& edit, int i, std::string_view text)
{
    return write_utf8_name(edit, {EntityKind::Stadium, i}, stadium_name_offset(i), STADIUM_NAME_SIZE, text);
}

} // namespace zud4
