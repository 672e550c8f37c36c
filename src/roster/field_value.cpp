// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/field_value.hpp"

#include "player/integer_text.hpp"
#include "player/text_codecs.hpp"
#include "save/layout.hpp"

#include <algorithm>
#include <array>

namespace zud4 {
namespace {

// The window's arrows stop at 99; the byte holds up to 256.
constexpr ValueRange ADVISED_SHIRT_NUMBERS{1, 99};
// A slot's byte is the shown number less one, so the byte NO_SHIRT_NUMBER is shown as the upper
// end of this range.
constexpr ValueRange STORABLE_SHIRT_NUMBERS{1, NO_SHIRT_NUMBER + 1};
constexpr ValueRange REGULAR_PLAYERS{0, REGULAR_PLAYER_COUNT - 1};

// Gives the number in decimal as the error's text; parse_field_value replaces that with the text
// as typed.
ValueError error(ValueErrorKind kind, std::int64_t number, ValueRange range)
{
    return {kind, std::to_string(number), number, range};
}

// Advice never refuses: a number outside it is stored unchanged, and outside_advice tells the
// caller which range it missed. The callers have already checked that the field can store the
// number.
StoredValue number_as_given(std::int32_t number, std::optional<ValueRange> advised)
{
    StoredValue stored;
    stored.number = number;
    if (advised && !advised->holds(number)) {
        stored.outside_advice = advised;
    }
    return stored;
}

// Only the low bits reach a field of at most 8 bits, so the low 32 bits of any number store alike.
std::int32_t low_bits(std::int64_t number)
{
    // The unsigned steps make the narrowing a plain modulo: 4294967301 becomes 5.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(number)));
}

// Stores the number in a zeroed buffer and reads it back, so the wrapped value comes from the
// attribute's own store and show functions and the rule is not repeated here.
std::int32_t wrapped_attribute(const Attribute& attribute, std::int64_t number)
{
    WorkBuffer work{};
    store_value(attribute, low_bits(number), work);
    return shown_value(attribute, work);
}

// The slot's byte takes the number less one, modulo 256.
std::int32_t wrapped_shirt_number(std::int64_t number)
{
    // The cast to Byte does the modulo: 257 becomes byte 0 and shows as 1, while 0 becomes byte
    // 255 and shows as 256.
    return static_cast<std::int32_t>(static_cast<Byte>(low_bits(number) - 1)) + 1;
}

// Whether every stored value of the choice has an item, so that a choice without item cannot be stored.
bool every_value_has_an_item(const Attribute& attribute)
{
    // A width of 3 bits has 8 stored values, so with 8 items even the all-ones pattern of NO_ITEM
    // is already an item's.
    return attribute.items.size() >= (std::size_t{1} << attribute.width);
}

// Compares in UTF-8, so the display text is converted first. A position in either list is the
// value to store; `items` is searched first and the first match wins.
std::optional<int> item_named(const Attribute& attribute, std::string_view display)
{
    const std::string utf8 = display_to_utf8(display);
    for (const auto items : {attribute.items, attribute.english_items}) {
        const auto found = std::find(items.begin(), items.end(), utf8);
        if (found != items.end()) {
            return static_cast<int>(found - items.begin());
        }
    }
    return std::nullopt;
}

// The first switch settles slots and texts, and attributes go on to the second. Only shirt numbers
// and numeric attributes can wrap: a choice, a flag or a player number out of range is refused
// even with OutOfRange::Wrap.
Expected<StoredValue, ValueError> check_number(const Field& field, std::int64_t number, OutOfRange out_of_range)
{
    const ValueRange range = field_range(field);
    const bool fits = range.holds(number);
    switch (field.kind) {
    case FieldKind::Attribute:
        break;
    case FieldKind::ShirtNumber:
        if (fits) {
            return number_as_given(static_cast<std::int32_t>(number), ADVISED_SHIRT_NUMBERS);
        }
        if (out_of_range == OutOfRange::Refuse) {
            return Unexpected{error(ValueErrorKind::OutOfRange, number, range)};
        }
        // Marked as wrapped and given no advice, even if the resulting number lies outside 1..99.
        return StoredValue{wrapped_shirt_number(number), {}, true, false, {}};
    case FieldKind::SquadPlayer:
    case FieldKind::RosterPlayer:
        // NO_PLAYER empties a squad slot, so it is let through apart from the range. A
        // RosterPlayer slot has no such exception.
        if (fits || (field.kind == FieldKind::SquadPlayer && number == NO_PLAYER)) {
            return number_as_given(static_cast<std::int32_t>(number), std::nullopt);
        }
        return Unexpected{error(ValueErrorKind::NotAPlayer, number, range)};
    case FieldKind::Name:
    case FieldKind::ShirtName:
    case FieldKind::StadiumName:
    case FieldKind::ClubName:
        // A text field takes the digits as its text, so 7 given for a name stores "7".
        return check_field_text(field, std::to_string(number));
    }

    // Only FieldKind::Attribute gets here, the one kind whose attribute pointer must be set.
    const Attribute& attribute = *field.attribute;
    switch (attribute.kind) {
    case AttributeKind::Numeric:
        if (fits) {
            return number_as_given(static_cast<std::int32_t>(number), advised_range(attribute));
        }
        if (out_of_range == OutOfRange::Refuse) {
            return Unexpected{error(ValueErrorKind::OutOfRange, number, range)};
        }
        return StoredValue{wrapped_attribute(attribute, number), {}, true, false, {}};
    case AttributeKind::Choice:
        if (!fits) {
            return Unexpected{error(ValueErrorKind::NotAnItem, number, range)};
        }
        break;
    case AttributeKind::Flag:
        if (!fits) {
            return Unexpected{error(ValueErrorKind::NotAFlag, number, range)};
        }
        break;
    }
    return number_as_given(static_cast<std::int32_t>(number), std::nullopt);
}

} // namespace

bool Field::holds_text() const
{
    return kind == FieldKind::Name || kind == FieldKind::ShirtName || kind == FieldKind::StadiumName
        || kind == FieldKind::ClubName;
}

ValueRange field_range(const Field& field)
{
    switch (field.kind) {
    case FieldKind::Attribute:
        break;
    case FieldKind::ShirtNumber:
        return STORABLE_SHIRT_NUMBERS;
    case FieldKind::SquadPlayer:
    case FieldKind::RosterPlayer:
        return REGULAR_PLAYERS;
    case FieldKind::Name:
    case FieldKind::ShirtName:
    case FieldKind::StadiumName:
    case FieldKind::ClubName:
        // Texts have no numeric limits, but check_number and the errors ask for a range whatever
        // the kind, so an inert one is returned.
        return {0, 0};
    }
    const Attribute& attribute = *field.attribute;
    switch (attribute.kind) {
    case AttributeKind::Numeric:
        return storable_range(attribute);
    case AttributeKind::Choice:
        // Five items give 0..4. NO_ITEM lies outside, so a typed "-1" is refused and only the
        // empty text leaves a choice without item.
        return {0, static_cast<std::int32_t>(attribute.items.size()) - 1};
    case AttributeKind::Flag:
        break;
    }
    return {0, 1};
}

Expected<StoredValue, ValueError> check_field_number(const Field& field, std::int64_t number, OutOfRange out_of_range)
{
    return check_number(field, number, out_of_range);
}

// Texts are settled first and cannot fail. A choice is tried as the empty text, then as an item's
// text, then as an index, so an item spelled "3" wins over the item at index 3.
Expected<StoredValue, ValueError> parse_field_value(const Field& field, std::string_view text, OutOfRange out_of_range)
{
    if (field.holds_text()) {
        return check_field_text(field, text);
    }
    const bool choice = field.kind == FieldKind::Attribute && field.attribute->kind == AttributeKind::Choice;
    if (choice) {
        const Attribute& attribute = *field.attribute;
        if (text.empty()) {
            // An empty choice is stored as all ones, which would read back as a real item where
            // the items cover every stored value.
            if (every_value_has_an_item(attribute)) {
                return Unexpected{ValueError{ValueErrorKind::NoEmptyChoice, {}, 0, field_range(field)}};
            }
            return StoredValue{NO_ITEM, {}, false, false, {}};
        }
        if (const auto item = item_named(attribute, text)) {
            return StoredValue{*item, {}, false, false, {}};
        }
    }
    const auto number = parse_integer(text);
    if (!number) {
        // No number was read, so the error carries 0 and its text alone tells what was typed.
        return Unexpected{ValueError{choice ? ValueErrorKind::NotAnItem : ValueErrorKind::NotAnInteger,
                                     std::string(text),
                                     0,
                                     field_range(field)}};
    }
    auto checked = check_number(field, *number, out_of_range);
    if (!checked) {
        // Said with the text as typed, which may spell the number otherwise ("0x10", " 7").
        ValueError refused = checked.error();
        refused.text = std::string(text);
        return Unexpected{std::move(refused)};
    }
    return checked;
}

// Converts the text to the field's bytes and back, so that cuts and substituted characters show as
// a difference. A shirt name of 20 bytes comes back with 16 and `altered` set.
StoredValue check_field_text(const Field& field, std::string_view text)
{
    StoredValue stored;
    switch (field.kind) {
    case FieldKind::Name: {
        std::array<Byte, NAME_FIELD_SIZE> bytes{};
        text_to_wide_name(text, bytes);
        stored.text = wide_name_to_text(bytes);
        break;
    }
    case FieldKind::ShirtName: {
        std::array<Byte, SHIRT_NAME_SIZE> bytes{};
        text_to_shirt_name(text, bytes);
        stored.text = shirt_name_to_text(bytes);
        break;
    }
    case FieldKind::StadiumName:
        stored.text = utf8_to_text(utf8_name_field(text, STADIUM_NAME_SIZE));
        break;
    case FieldKind::ClubName:
        stored.text = utf8_to_text(utf8_name_field(text, TEAM_NAME_SIZE));
        break;
    // The other kinds have no stored text form, so the text comes back as given and `altered`
    // stays false.
    default:
        stored.text = std::string(text);
        break;
    }
    stored.altered = stored.text != text;
    return stored;
}

std::string format_field_value(const Field& field, std::int32_t shown)
{
    const bool choice = field.kind == FieldKind::Attribute && field.attribute->kind == AttributeKind::Choice;
    // Any negative value counts as no item; the empty text is what parse_field_value reads as
    // NO_ITEM.
    if (choice && shown < 0) {
        return {};
    }
    return std::to_string(shown);
}

bool holds_nothing(const Field& field, std::int32_t shown)
{
    switch (field.kind) {
    case FieldKind::ShirtNumber:
        return shown == NO_SHIRT_NUMBER + 1;
    case FieldKind::SquadPlayer:
    case FieldKind::RosterPlayer:
        return shown == NO_PLAYER;
    case FieldKind::Attribute:
        return field.attribute->kind == AttributeKind::Choice && shown == NO_ITEM;
    default:
        return false;
    }
}

Bytes utf8_name_field(std::string_view text, std::size_t size)
{
    const std::string encoded = text_to_utf8(text);
    std::size_t length = std::min(encoded.size(), size);
    // Back to the start of the character the cut falls in, so that nothing of a character is left.
    if (length < encoded.size()) {
        // encoded[length] is the first byte left out; if it continues a character, the cut split
        // one. With a size of 24 and a three-byte character at bytes 22..24, length goes from 24
        // back to 22.
        while (length > 0 && (static_cast<Byte>(encoded[length]) & 0xC0) == 0x80) {
            --length;
        }
    }
    // The zeros end a shorter name. A name that fills the field has no zero after it, and
    // utf8_to_text then stops at the field's end.
    Bytes field(size, 0);
    std::transform(encoded.begin(), encoded.begin() + static_cast<std::ptrdiff_t>(length), field.begin(), [](char c) {
        return static_cast<Byte>(c);
    });
    return field;
}

NameRename write_utf8_name(Edit& edit, EntityRef entity, std::size_t offset, std::size_t size, std::string_view text)
{
    const Bytes field = utf8_name_field(text, size);
    const auto old_field = edit.image().bytes(offset, size);
    // Copied before the write, because the comparison and the note below need the bytes as they
    // were.
    const Bytes old_bytes(old_field.begin(), old_field.end());
    const DisplayText old_name = utf8_to_text(old_bytes);
    edit.write(offset, field);
    // `cut` looks at the whole encoding, so a name of exactly `size` bytes is not cut, and
    // characters replaced by "?" do not set it.
    NameRename result{utf8_to_text(field), text_to_utf8(text).size() > size};
    // Bytes are compared, not names: clearing leftovers behind the old terminating zero is noted
    // too, though the name reads the same. The write above takes place either way.
    if (old_bytes != field) {
        edit.note(name_change(entity, ChangedField::Name, old_name, result.stored_name, old_bytes, field));
    }
    return result;
}

} // namespace zud4
