// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One table of values typed into one field of player 5, run through every front end (the core's rule,
// the command line, JSON, CSV, the window's table and player page): each input has one outcome
// everywhere, refused or stored as the same value.

#include "player/player.hpp"
#include "player/text_codecs.hpp"
#include "roster/field_value.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zud4::test {

inline constexpr PlayerNumber VALUE_CASE_PLAYER = 5;

struct ValueCase
{
    const char* label;
    const char* key; // an attribute key, "name" or "shirt_name"
    std::string text; // UTF-8, as the user gives it
    // Refused where a number beyond the field is refused (the table; the command line, JSON and CSV
    // without --wrap), or nothing when stored.
    std::optional<ValueErrorKind> refused;
    // What the field reads afterwards as stored_reading() gives it, where numbers beyond the field are
    // stored modulo its width (the player page always; the others with --wrap). Empty: refused there too.
    std::string wrapped;
};

inline const std::vector<ValueCase>& value_cases()
{
    using K = ValueErrorKind;
    static const std::vector<ValueCase> cases{
        {"skill_in_range", "goalkeeping", "70", std::nullopt, "70"},
        {"skill_beyond_its_bits", "goalkeeping", "130", K::OutOfRange, "2"},
        {"negative_skill", "goalkeeping", "-5", K::OutOfRange, "123"},
        {"hexadecimal", "goalkeeping", "0x10", std::nullopt, "16"},
        {"leading_blank", "goalkeeping", " 42", std::nullopt, "42"},
        {"letters", "goalkeeping", "abc", K::NotAnInteger, ""},
        {"empty_number", "goalkeeping", "", K::NotAnInteger, ""},
        {"height_below_its_bias", "height", "147", K::OutOfRange, "211"},
        {"choice_index", "sleeves", "2", std::nullopt, "2"},
        {"choice_item_text", "injury_tolerance", "A", std::nullopt, "2"},
        {"choice_english_item", "preferred_foot", "L", std::nullopt, "1"},
        {"choice_chinese_item", "preferred_foot", "左", std::nullopt, "1"},
        {"empty_choice_holds_no_item", "sleeves", "", std::nullopt, "3 (no item)"},
        {"empty_choice_where_every_value_has_an_item", "preferred_foot", "", K::NoEmptyChoice, ""},
        {"minus_one_is_no_item_index", "sleeves", "-1", K::NotAnItem, ""},
        {"choice_beyond_its_items", "free_kick_style", "6", K::NotAnItem, ""},
        {"flag_set", "cap", "1", std::nullopt, "1"},
        {"flag_two", "cap", "2", K::NotAFlag, ""},
        {"name_of_62_characters", "name", std::string(62, 'N'), std::nullopt, std::string(16, 'N')},
        {"shirt_name_with_a_character_936_lacks", "shirt_name", "Søren", std::nullopt, "S?ren"},
    };
    return cases;
}

// The name of a case in a parameterised test.
inline std::string value_case_name(const testing::TestParamInfo<ValueCase>& param)
{
    return param.param.label;
}

// The field as it reads now: a text in UTF-8, a number in decimal, a choice without item as its stored
// value and "(no item)".
inline std::string stored_reading(const SaveImage& image, std::string_view key)
{
    const Player player = read_player(image, VALUE_CASE_PLAYER);
    if (key == "name") {
        return display_to_utf8(player.name);
    }
    if (key == "shirt_name") {
        return display_to_utf8(player.shirt_name);
    }
    const ListedValue listed
        = listed_value(*find_attribute(key), work_from_record(read_record(image, VALUE_CASE_PLAYER)));
    return std::to_string(listed.value) + (listed.no_item ? " (no item)" : "");
}

// Whether the case is refused where numbers beyond a field are refused (wrap false) or wrapped.
inline bool refused_in(const ValueCase& c, bool wrap)
{
    return wrap ? c.wrapped.empty() : c.refused.has_value();
}

// What the case leaves in the field: the reading before it when refused.
inline std::string expected_reading(const ValueCase& c, const SaveImage& before, bool wrap)
{
    return refused_in(c, wrap) ? stored_reading(before, c.key) : c.wrapped;
}

} // namespace zud4::test
