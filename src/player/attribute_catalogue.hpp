// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The 83 editable attributes of a player, in one table: where each lies in the work buffer, how it
// is shown and stored, and on which page of the player editor it stands. The window and the browser page
// build their controls from this table; the command line and the JSON exchange read it.

#include "player/player_record.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zud4 {

enum class AttributeKind { Numeric, Choice, Flag };
enum class AttributePage { Technical, Appearance }; // "技术参数", "容貌属性"

struct Attribute
{
    AttributeKind kind;
    int index; // within its own kind: 0..51, 0..5, 0..24
    std::string_view key; // short English name, e.g. "weak_foot_accuracy"
    std::string_view caption; // UTF-8, trailing blanks kept; for choices the label's caption or the initial text
    std::string_view english_caption; // the caption in the window's English, without placing blanks
    std::string_view hint; // numeric fields: tooltip, never checked
    int position; // first bit in the work buffer
    int width; // bits
    int bias; // numeric fields only; 0 for choices and flags
    AttributePage page;
    std::span<const std::string_view> items; // choice fields: item texts in index order (UTF-8)
    std::span<const std::string_view> english_items; // the same items in the window's English
};

inline constexpr int NUMERIC_FIELD_COUNT = 52;
inline constexpr int CHOICE_FIELD_COUNT = 6;
inline constexpr int FLAG_FIELD_COUNT = 25;
inline constexpr int ATTRIBUTE_COUNT = NUMERIC_FIELD_COUNT + CHOICE_FIELD_COUNT + FLAG_FIELD_COUNT;

// Catalogue order: the 52 numeric fields, then the 6 choices, then the 25 flags.
[[nodiscard]] std::span<const Attribute, ATTRIBUTE_COUNT> attributes();
[[nodiscard]] std::span<const Attribute> numeric_fields();
[[nodiscard]] std::span<const Attribute> choice_fields();
[[nodiscard]] std::span<const Attribute> flag_fields();
[[nodiscard]] const Attribute* find_attribute(std::string_view key);

// Where the attribute stands in attributes(): its index into AttributeValues and AttributeUpdate.
[[nodiscard]] std::size_t catalogue_position(const Attribute& attribute);

// Values as the player page shows them, in catalogue order: a numeric field's stored value plus its
// bias, a choice's item index (-1 when the stored value has no item), a flag's 0 or 1.
using AttributeValues = std::array<std::int32_t, ATTRIBUTE_COUNT>;
// The values a commit stores, in catalogue order; a field without a value keeps its bits.
using AttributeUpdate = std::array<std::optional<std::int32_t>, ATTRIBUTE_COUNT>;

// The values from `low` to `high`, both included.
struct ValueRange
{
    std::int32_t low;
    std::int32_t high;

    [[nodiscard]] bool holds(std::int64_t value) const { return value >= low && value <= high; }
    [[nodiscard]] std::string text() const; // "low..high"
};

// The values a numeric field stores as they are: bias .. bias + 2^width - 1. Any other value the
// player page stores modulo 2^width, so it reads back as a different number.
[[nodiscard]] ValueRange storable_range(const Attribute& attribute);
// The range the numeric field's hint advises ("1~8"), or none when its hint names no range.
[[nodiscard]] std::optional<ValueRange> advised_range(const Attribute& attribute);

[[nodiscard]] std::int32_t shown_value(const Attribute& attribute, const WorkBuffer& work);
// A value as the listings of changes show it: the shown value, but for a choice whose stored value has
// no item that stored value, with no_item set (shown_value gives -1 for all such values alike).
struct ListedValue
{
    std::int32_t value;
    bool no_item;
};
[[nodiscard]] ListedValue listed_value(const Attribute& attribute, const WorkBuffer& work);
// Stores a value as the player page stores its control: numeric (value - bias) modulo 2^width, a
// choice's item index modulo 2^width (-1, no item, gives all ones), a flag 1 for any value but 0.
void store_value(const Attribute& attribute, std::int32_t value, WorkBuffer& work);

[[nodiscard]] AttributeValues show_attributes(const WorkBuffer& work);
// Stores the values the update holds, in catalogue order; every other bit of the buffer stays.
void collect_attributes(const AttributeUpdate& values, WorkBuffer& work);

} // namespace zud4
