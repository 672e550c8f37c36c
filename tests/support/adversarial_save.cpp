// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/adversarial_save.hpp"

#include <functional>
#include <string>

namespace zud4::test {
namespace {

using namespace std::string_view_literals;

// Bit positions and widths of the fields the cases aim at.
constexpr int INJURY_TOLERANCE = 340; // 2 bits, 3 items
constexpr int FREE_KICK_STYLE = 352; // 3 bits, 6 items
constexpr int PUPIL_COLOUR = 233; // 4 bits, 12 items
constexpr int SLEEVES = 224; // 2 bits, 3 items

// Pairs a description with the edit that puts the odd value into one player's record. The text
// views point at string literals, so copies of them stay valid for the whole run.
struct Case
{
    std::string_view what;
    std::function<void(FixtureSave&, PlayerNumber)> build;
};

// Built once on first use and shared by both public functions. Its order fixes the numbering: the
// first entry belongs to player 1, the second to player 2. Texts with an embedded zero need the sv
// suffix, since a plain literal would end at that zero.
const std::vector<Case>& cases()
{
    static const std::vector<Case> all{
        {"free-kick style 6, no item", [](FixtureSave& f, PlayerNumber n) { f.field_bits(n, FREE_KICK_STYLE, 3, 6); }},
        {"free-kick style 7, no item", [](FixtureSave& f, PlayerNumber n) { f.field_bits(n, FREE_KICK_STYLE, 3, 7); }},
        {"pupil colour 12, no item", [](FixtureSave& f, PlayerNumber n) { f.field_bits(n, PUPIL_COLOUR, 4, 12); }},
        {"pupil colour 14, no item", [](FixtureSave& f, PlayerNumber n) { f.field_bits(n, PUPIL_COLOUR, 4, 14); }},
        {"injury tolerance and sleeves 3, no item",
         [](FixtureSave& f, PlayerNumber n) {
             // Two bits hold 0 to 3, but the three items use up only 0 to 2, so 3 has no item.
             f.field_bits(n, INJURY_TOLERANCE, 2, 3);
             f.field_bits(n, SLEEVES, 2, 3);
         }},
        {"16-byte shirt name ending in a lead byte",
         [](FixtureSave& f, PlayerNumber n) { f.shirt_name(n, "ABCDEFGHIJKLMNO\xD6"sv); }},
        {"shirt name with 0x80, 0xFF and an invalid pair",
         [](FixtureSave& f, PlayerNumber n) {
             // The literal is split because a hex escape swallows every hex digit after it:
             // "\x80B" would be read as one oversized escape.
             f.shirt_name(n,
                          "A\x80"
                          "B\xFF"
                          "C\x81\x20"
                          "D"sv);
         }},
        {"shirt name with junk after its zero byte",
         [](FixtureSave& f, PlayerNumber n) { f.shirt_name(n, "AB\0CD\xFE"sv); }},
        {"shirt name with blanks at both ends", [](FixtureSave& f, PlayerNumber n) { f.shirt_name(n, "  AB  "sv); }},
        {"name with junk after its zero unit",
         [](FixtureSave& f, PlayerNumber n) {
             f.name_units(n, {u'A', u'B', 0, u'X', 0xD800, u'Y'});
         }},
        {"name with characters code page 936 lacks",
         [](FixtureSave& f, PlayerNumber n) {
             // 0xD83D and 0xDE00 form one surrogate pair, the character U+1F600, so two units here
             // stand for a single character.
             f.name_units(n, {u'A', 0x00F8, 0x200B, 0xD83D, 0xDE00, u'B', 0});
         }},
        {"name with a lone surrogate",
         [](FixtureSave& f, PlayerNumber n) {
             // Only three units are written, so the last two letters of the earlier "Plain" remain
             // behind the zero unit.
             f.name_units(n, {u'A', 0xDC00, 0});
         }},
        {"name with blanks at both ends", [](FixtureSave& f, PlayerNumber n) { f.player_name(n, u"  Li Wei  "); }},
        {"name of 16 units, no zero unit",
         [](FixtureSave& f, PlayerNumber n) { f.player_name(n, u"ABCDEFGHIJKLMNOP"); }},
        {"name with a line feed and quotes", [](FixtureSave& f, PlayerNumber n) { f.player_name(n, u"\"A\nB\""); }},
    };
    return all;
}

} // namespace

std::vector<AdversarialPlayer> adversarial_players()
{
    std::vector<AdversarialPlayer> players;
    // Must start and step exactly as in adversarial_save, or the descriptions would be attached to
    // the wrong players.
    PlayerNumber n = 1;
    for (const Case& c : cases()) {
        players.push_back({n++, c.what});
    }
    return players;
}

FixtureSave adversarial_save()
{
    FixtureSave save;
    PlayerNumber n = 1;
    for (const Case& c : cases()) {
        // A pattern that sets bits no attribute covers, and a valid shirt name unless the case sets one.
        save.attribute_bytes(n, static_cast<Byte>(0xA5 ^ n));
        save.player_name(n, u"Plain").shirt_name(n, "PLAIN");
        // Runs after the defaults, because filling the attribute block or writing the names later
        // would wipe out the case's own value.
        c.build(save, n);
        // Player 1 goes into slot 0 as the value 2. A national team has slots 0 to 22, so the
        // table of cases can grow to 23 entries at most.
        save.roster_value(0, n - 1, static_cast<std::uint16_t>(n + 1));
        ++n;
    }
    save.stadium_name(0, "AB\0junk"sv)
        .stadium_name(1, "\xC3\x28 invalid UTF-8"sv)
        .stadium_name(2, "\xC3\xB8 not in code page 936"sv)
        .stadium_name(3, "a\\xb backslash"sv)
        .stadium_name(4, std::string(61, 'S'))
        .stadium_name(5,
                      "\xE2\x80\x8B"
                      "zero width"sv);
    // The roster is written first, then slot 1 is overwritten with a raw 6000. That reads as
    // number 5999, beyond the last regular player, 4921.
    save.club_roster(ADVERSARIAL_CLUB, {1, 2, 3}).roster_value(ADVERSARIAL_CLUB, 1, 6000);
    return save;
}

} // namespace zud4::test
