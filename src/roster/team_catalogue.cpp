// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/team_catalogue.hpp"

#include "player/player.hpp"
#include "player/text_codecs.hpp"

#include <algorithm>
#include <string>

namespace zud4 {
namespace {

const std::array<DisplayText, 4>& group_names()
{
    static const std::array<DisplayText, 4> names{
        utf8_to_display("Ml初始队员"),
        utf8_to_display("自由球员"),
        utf8_to_display("所有球员"),
        utf8_to_display("自定义球员"),
    };
    return names;
}

DisplayText player_text(const SaveImage& image, PlayerNumber n)
{
    // The order of the tests matters only for numbers without a record: an empty slot gets its own
    // text, and any other such number is shown with its value, so a stored 5000 reads as number
    // 4999.
    if (has_record(n)) {
        return player_name(image, n);
    }
    if (n == NO_PLAYER) {
        static const DisplayText empty_slot = utf8_to_display("(空位)");
        return empty_slot;
    }
    static const DisplayText invalid = utf8_to_display("无效球员 #");
    return invalid + std::to_string(n);
}

ListLine line(const SaveImage& image, int slot, PlayerNumber n)
{
    return ListLine{player_text(image, n), slot, n};
}

} // namespace

DisplayText club_name(const SaveImage& image, int club)
{
    // The offset is computed from the index, so an index outside the clubs must leave before it is
    // used.
    if (club < 0 || club >= CLUB_COUNT) {
        return {};
    }
    const auto field = image.bytes(team_name_offset(club), TEAM_NAME_SIZE);
    // The name ends at the first zero byte. A name that fills the whole field has none; find then
    // returns the field's end and all its bytes are decoded.
    const auto end = std::find(field.begin(), field.end(), Byte{0});
    return utf8_to_text(field.first(static_cast<std::size_t>(end - field.begin())));
}

NameRename rename_club(Edit& edit, int club, std::string_view text)
{
    if (club < 0 || club >= CLUB_COUNT) {
        return {};
    }
    // The note carries the catalogue index, not the club number: club 5 is noted as roster 69,
    // while the offset is still taken from 5.
    return write_utf8_name(edit, {EntityKind::Roster, FIRST_CLUB + club}, team_name_offset(club), TEAM_NAME_SIZE, text);
}

std::vector<DisplayText> catalogue_texts(const SaveImage& image, const NationalTeamNames& national_names)
{
    std::vector<DisplayText> texts;
    texts.reserve(CATALOGUE_SIZE);
    // A text's position must equal its catalogue index, so the parts go in as 64 national teams,
    // 138 clubs and 4 groups, 206 in all.
    texts.insert(texts.end(), national_names.begin(), national_names.end());
    for (int c = 0; c < CLUB_COUNT; ++c) {
        texts.push_back(club_name(image, c));
    }
    const auto& groups = group_names();
    texts.insert(texts.end(), groups.begin(), groups.end());
    return texts;
}

std::vector<ListLine> list_players(const SaveImage& image, CatalogueIndex t)
{
    std::vector<ListLine> lines;
    const int slots = slot_count(t);
    lines.reserve(static_cast<std::size_t>(slots));
    if (t == ALL_PLAYERS || t == CUSTOM_PLAYERS) {
        // These two groups have no table to read: position p stands for the p-th player number
        // counted from the group's first one, and every position gives a line.
        const PlayerNumber first = t == ALL_PLAYERS ? 0 : FIRST_CUSTOM_PLAYER;
        for (int p = 0; p < slots; ++p) {
            lines.push_back(line(image, p, first + p));
        }
        return lines;
    }
    const bool national = t >= 0 && t < NATIONAL_TEAM_COUNT;
    for (int s = 0; s < slots; ++s) {
        // The offset is dereferenced unchecked, which relies on slot_count: s stays below the
        // table's slots, and an index outside the catalogue must give none.
        const std::uint16_t value = image.read_u16(*roster_slot_offset(t, s));
        // National squads keep every slot so that line s is slot s; club and group lists skip empty ones.
        if (value != 0 || national) {
            // A table stores the player number plus one, with 0 for an empty slot: 1 is player 0,
            // and 0 becomes -1, the empty marker.
            lines.push_back(line(image, s, static_cast<PlayerNumber>(value) - 1));
        }
    }
    return lines;
}

} // namespace zud4
