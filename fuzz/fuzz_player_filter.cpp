// SPDX-License-Identifier: GPL-3.0-or-later
// The filter language on arbitrary text, longer than it may be and nested deeper than it may go: a
// refusal names a column inside the text (or just after it); a filter that is read selects players of
// the base image in number order, each one it matches, and "not (FILTER)" selects exactly the others.

#include "fuzz/fuzz_fixture.hpp"

#include "roster/player_filter.hpp"
#include "roster/team_catalogue.hpp"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

namespace {

using namespace zud4;
using fuzz::require;

std::size_t characters(std::string_view text)
{
    return static_cast<std::size_t>(
        std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

const FilterTeams& teams()
{
    static const PlayerTeams player_teams(fuzz::base_image());
    static const std::vector<DisplayText> texts = catalogue_texts(fuzz::base_image(), NationalTeamNames{});
    static const FilterTeams both{player_teams, texts};
    return both;
}

std::vector<PlayerNumber> everyone()
{
    std::vector<PlayerNumber> all;
    for (PlayerNumber n = FIRST_CUSTOM_PLAYER; n <= LAST_CUSTOM_PLAYER; ++n) {
        all.push_back(n);
    }
    for (PlayerNumber n = 0; n < REGULAR_PLAYER_COUNT; ++n) {
        all.push_back(n);
    }
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto filter = parse_player_filter(text);
    if (!filter) {
        require(filter.error().column >= 1 && filter.error().column <= characters(text) + 1,
                "a refusal names a column of the text");
        require(filter.error().kind != FilterErrorKind::TooLong || characters(text) > MAX_FILTER_LENGTH,
                "only a text beyond the limit is too long");
        return 0;
    }
    const std::vector<PlayerNumber> chosen = filter->select(fuzz::base_image(), teams());
    static const std::vector<PlayerNumber> all = everyone();
    require(std::ranges::includes(
                all, chosen, [](PlayerNumber a, PlayerNumber b) { return (a < 0) != (b < 0) ? a < 0 : a < b; }),
            "the selection is players in number order, custom ones first");
    for (const PlayerNumber n : chosen) {
        require(filter->matches(read_player(fuzz::base_image(), n), teams()), "every selected player matches");
    }
    const auto negated = parse_player_filter("not (" + std::string(text) + ")");
    if (negated && text.find_first_not_of(" \t\n\r\f\v") != std::string_view::npos) {
        const std::vector<PlayerNumber> others = negated->select(fuzz::base_image(), teams());
        std::vector<PlayerNumber> rest;
        std::ranges::set_difference(all, chosen, std::back_inserter(rest), [](PlayerNumber a, PlayerNumber b) {
            return (a < 0) != (b < 0) ? a < 0 : a < b;
        });
        require(others == rest, "\"not (FILTER)\" selects exactly the players FILTER leaves");
    }
    return 0;
}
