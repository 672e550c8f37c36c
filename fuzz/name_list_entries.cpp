// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/name_list_entries.hpp"

#include "exchange/ini_document.hpp"
#include "exchange/name_list.hpp"
#include "player/player.hpp"
#include "player/text_codecs.hpp"

namespace zud4::fuzz {

// Writes each given player's name and shirt name into an INI document held in memory, under one
// section and in the order of the span, and returns the document's text; the image is only read.
std::string name_list_entries(const SaveImage& image, std::span<const PlayerNumber> players)
{
    const DisplayText section = utf8_to_display(NAME_LIST_SECTION);
    IniDocument document;
    for (const PlayerNumber n : players) {
        const Player player = read_player(image, n);
        document.write(section, "Name " + std::to_string(n), player.name);
        document.write(section, "BACK Name " + std::to_string(n), player.shirt_name);
    }
    return document.serialize();
}

} // namespace zud4::fuzz
