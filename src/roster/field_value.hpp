// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one rule of every value a front end lets the user give: how a text is read, whether the field
// can take it, what the field will hold afterwards, and how a stored value is written as text again.
// The window, the command line, the JSON and CSV exchange and the sample writer all go through here, so
// one input has one outcome everywhere. Why a value is refused leaves as a ValueError; each front end
// says it in its own words.

#include "player/attribute_catalogue.hpp"
#include "save/change_set.hpp"
#include "save/expected.hpp"
#include "save/types.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zud4 {

enum class FieldKind {
    Attribute, // one of the 83 attributes of the catalogue
    Name, // a player's name: 16 UTF-16 units
    ShirtName, // a player's shirt name: 16 bytes of code page 936
    ShirtNumber, // the number of a club's roster slot: 1..256, 256 meaning no number
    SquadPlayer, // a national squad slot: a regular player, or NO_PLAYER for an empty slot
    RosterPlayer, // a club or roster group slot: a regular player
    StadiumName, // 61 bytes of UTF-8, escapes "\#" and "\r"
    ClubName, // 24 bytes of UTF-8, escapes "\#" and "\r"
};

struct Field
{
    FieldKind kind;
    const Attribute* attribute = nullptr; // FieldKind::Attribute only

    [[nodiscard]] static Field of(const Attribute& attribute) { return {FieldKind::Attribute, &attribute}; }
    [[nodiscard]] bool holds_text() const;
};

// The value a choice is given to hold no item: the player page stores a drop-down box without a
// selected item this way, as all ones. Its text is the empty text.
inline constexpr std::int32_t NO_ITEM = -1;

// Whether a number outside what the field can store is refused, or stored modulo the field's width
// as the player page and the transfer page always have.
enum class OutOfRange { Refuse, Wrap };

enum class ValueErrorKind {
    NotAnInteger, // the text is not an integer the number boxes take
    OutOfRange, // a number outside `range`, what the field stores (refused: OutOfRange::Refuse)
    NotAnItem, // a choice: not an item's index 0..range.high nor an item's text
    NoEmptyChoice, // a choice without item, for a field in which every stored value has an item
    NotAFlag, // a flag: neither 0 nor 1
    NotAPlayer, // a roster slot: not a regular player (range), nor for a squad NO_PLAYER
};

struct ValueError
{
    ValueErrorKind kind;
    DisplayText text; // the text as given (the number in decimal when a number was given)
    std::int64_t number = 0; // the number given, for the kinds about numbers
    ValueRange range{0, 0}; // the values the field takes
};

// What a field will hold once a value is stored.
struct StoredValue
{
    // Numbers: what to hand to the writers (write_player, set_shirt_number, set_player_number_at), which
    // is also what the field reads back as; NO_ITEM for a choice without item.
    std::int32_t number = 0;
    // Texts: the text as the field reads it back.
    DisplayText text;
    // A number outside the storable range, stored modulo the field's width: `number` is what it becomes.
    bool wrapped = false;
    // A text that the field cannot hold as given (cut to the field, or characters code page 936 lacks).
    bool altered = false;
    // A number the field stores as given but that lies outside this range, which the field's hint advises.
    std::optional<ValueRange> outside_advice;
};

// Reads a text as the field's box takes it: numbers by the integer conversion of every number box,
// a choice also by an item's text in either language and the empty text as no item, a text field as
// display text.
[[nodiscard]] Expected<StoredValue, ValueError>
parse_field_value(const Field& field, std::string_view text, OutOfRange out_of_range);
// Checks a number that is given as a number (JSON, computed values). A text field takes no number:
// NotAnInteger is never given, every other error may be.
[[nodiscard]] Expected<StoredValue, ValueError>
check_field_number(const Field& field, std::int64_t number, OutOfRange out_of_range);
// What a text field holds after storing the text; never refused.
[[nodiscard]] StoredValue check_field_text(const Field& field, std::string_view text);

// The text of a value as the field shows it and parse_field_value reads it: a number in decimal, a
// choice's item index (the empty text for NO_ITEM), a flag's 0 or 1, a text as it is.
[[nodiscard]] std::string format_field_value(const Field& field, std::int32_t shown);
// Whether the shown value stands for nothing in its field: a club slot without shirt number (256), a
// roster slot without player (NO_PLAYER, which only a squad takes as input), a choice without item
// (NO_ITEM). Each front end says it in its
// own word rather than as the number.
[[nodiscard]] bool holds_nothing(const Field& field, std::int32_t shown);
// The values a number field stores as given (storable_range for attributes, 1..256 for shirt numbers,
// the item indexes of a choice).
[[nodiscard]] ValueRange field_range(const Field& field);

// The bytes a UTF-8 name field of `size` bytes (a stadium's or a club's) holds for the display text:
// encoded with the escapes, cut after the last whole character that fits, zeros after it.
[[nodiscard]] Bytes utf8_name_field(std::string_view text, std::size_t size);

struct NameRename
{
    DisplayText stored_name; // the name as it now reads from the field
    bool cut = false; // the encoding was longer than the field
};

// Stores the display text into the UTF-8 name field of `size` bytes at `offset` (as utf8_name_field
// gives it) and notes the entity's "name" when the field's bytes change.
NameRename write_utf8_name(Edit& edit, EntityRef entity, std::size_t offset, std::size_t size, std::string_view text);

} // namespace zud4
