// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A small language that selects players, shared by the command line's batch edits and the player grid's
// filter box. A filter is a list of tests joined by "and", "or", "not" and parentheses; each test is
// FIELD OP VALUE:
//   club=北国俱乐部   club=64   nation=3   number=100..200   name~王   speed>=90   速度>=90
// FIELD is "club", "nation", "number", "name", "shirt_name", an attribute key or an attribute's caption.
// OP is = != < <= > >= or ~ ("contains", for names and team names); a VALUE holding blanks or operators
// is quoted ("...", with \" and \\ inside). Numbers take the forms of the number boxes, and "low..high" for
// = and !=. A team is named by its catalogue index or its text (a quoted value is always a text); a choice
// by its item index or its item text; an empty team value is refused. "and" binds before "or", "not"
// before both. Empty text selects every player.

#include "player/player.hpp"
#include "roster/player_teams.hpp"
#include "save/expected.hpp"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zud4 {

enum class FilterErrorKind {
    UnexpectedEnd, // the text stops where a field, an operator, a value or ")" belongs
    UnexpectedWord, // something stands where it does not belong (word holds it)
    UnknownField, // word is no field, attribute key or caption
    MissingOperator, // word is followed by something other than an operator
    BadNumber, // word is no number, or a range whose low end is above its high end
    BadOperator, // the operator does not apply to the field: "<" with a name or a range, "~" with a number
    NotATeam, // the index is no club (64..201) or national team (0..63)
    NotAnItem, // the text is no item of the choice field
    UnclosedParenthesis,
    UnclosedQuote,
    EmptyTeam, // a team test with an empty value, which names no team
    TooDeep, // a "(" or "not" nested deeper than MAX_FILTER_DEPTH (word holds it)
    TooLong, // the text holds more than MAX_FILTER_LENGTH characters; column is the first one beyond
};

// Bounds that keep a pasted or generated text from exhausting the stack or the time of one keystroke:
// no filter a person writes comes near them.
inline constexpr std::size_t MAX_FILTER_DEPTH = 1000;
inline constexpr std::size_t MAX_FILTER_LENGTH = 10'000;

struct FilterError
{
    FilterErrorKind kind;
    std::size_t column; // 1-based, in characters of the filter text
    std::string word; // the UTF-8 text at fault, empty at the end of the text
    friend bool operator==(const FilterError&, const FilterError&) = default;
};

// What the tests about teams compare with: the catalogue texts (catalogue_texts()) and each player's
// teams. The texts are borrowed for the call only.
struct FilterTeams
{
    const PlayerTeams& teams;
    std::span<const DisplayText> texts;
};

class PlayerFilter
{
public:
    struct Node;

    PlayerFilter();
    ~PlayerFilter();
    PlayerFilter(PlayerFilter&&) noexcept;
    PlayerFilter& operator=(PlayerFilter&&) noexcept;
    PlayerFilter(const PlayerFilter&) = delete;
    PlayerFilter& operator=(const PlayerFilter&) = delete;

    [[nodiscard]] bool matches(const Player& player, const FilterTeams& teams) const;
    // The players with a record that match, custom players (-185..-2) first, then 0..4921. Names are
    // decoded only when a test reads them.
    [[nodiscard]] std::vector<PlayerNumber> select(const SaveImage& image, const FilterTeams& teams) const;

private:
    friend Expected<PlayerFilter, FilterError> parse_player_filter(std::string_view utf8);

    std::vector<Node> nodes_; // the root last; empty selects everyone
    bool reads_names_ = false;
};

[[nodiscard]] Expected<PlayerFilter, FilterError> parse_player_filter(std::string_view utf8);

} // namespace zud4
