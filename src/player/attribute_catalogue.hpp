#pragma once

// The 83 editable attributes of a player, in one table: where each lies in the work buffer, how it
// is shown and stored, and the control that shows it on the player page. The window builds its
// controls from this table; the command line and the JSON exchange read it.

#include "player/integer_text.hpp"
#include "player/player_record.hpp"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zud4 {

enum class AttributeKind { Numeric, Choice, Flag };
enum class AttributePage { Technical, Appearance }; // "技术参数", "容貌属性"

struct Placement
{
    int x;
    int y;
    int width;
    int height;
};

struct Attribute
{
    AttributeKind kind;
    int index; // within its own kind: 0..51, 0..5, 0..24
    std::string_view key; // short English name, e.g. "weak_foot_accuracy"
    std::string_view control; // object name of the control, e.g. "LabeledEdit1"
    std::string_view caption; // UTF-8, trailing blanks kept; for choices the label's caption or the initial text
    std::string_view hint; // numeric fields: tooltip, never checked
    int position; // first bit in the work buffer
    int width; // bits
    int bias; // numeric fields only; 0 for choices and flags
    AttributePage page;
    Placement at; // the control's rectangle on its page
    std::span<const std::string_view> items; // choice fields: item texts in index order (UTF-8)
    std::string_view label; // choice fields on the technical page: object name of the label, else empty
    std::optional<Placement> label_at; // the label's rectangle on the technical page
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

// What the controls hold, as plain values: the text of each numeric box, the selected item of each
// drop-down box (-1 for none), the state of each check box.
struct AttributeValues
{
    std::array<std::string, NUMERIC_FIELD_COUNT> numeric_texts;
    std::array<int, CHOICE_FIELD_COUNT> choice_indexes{};
    std::array<bool, FLAG_FIELD_COUNT> flags{};
};

[[nodiscard]] AttributeValues show_attributes(const WorkBuffer& work);

// Stores the values in catalogue order: numeric (value - bias) modulo 2^width, choices as the item
// index modulo 2^width (-1 gives all ones), flags as 0 or 1. Stops at the first numeric text that is not
// an integer and reports it; the buffer is then half written and must be discarded.
[[nodiscard]] std::optional<ConversionError> collect_attributes(const AttributeValues& values, WorkBuffer& work);

} // namespace zud4
