// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/attribute_catalogue.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

namespace zud4 {

namespace {

// Describes each player attribute as a run of bits with a position, width and bias, and converts
// between the stored bits and the values shown. The constexpr builders fill one table, which the
// spans, the key lookup and the range functions all read. An attribute's place in that table is
// also its index in AttributeValues and AttributeUpdate, so references passed in must point into
// the table, not at copies. shown_value() and store_value() handle one attribute in a WorkBuffer;
// show_attributes() and collect_attributes() run them over the whole table.
constexpr Attribute numeric(AttributePage page,
                            int index,
                            std::string_view key,
                            std::string_view caption,
                            std::string_view english_caption,
                            std::string_view hint,
                            int position,
                            int width,
                            int bias)
{
    return {AttributeKind::Numeric, index, key, caption, english_caption, hint, position, width, bias, page, {}, {}};
}

// A drop-down box: on the technical page the caption is its label's, on the appearance page the text it
// shows until a player is shown.
constexpr Attribute choice(AttributePage page,
                           int index,
                           std::string_view key,
                           std::string_view caption,
                           std::string_view english_caption,
                           std::span<const std::string_view> items,
                           std::span<const std::string_view> english_items,
                           int position,
                           int width)
{
    // The bias is 0, so the stored bits index the item lists directly. The hint is empty, which
    // leaves a choice without an advised range.
    return {AttributeKind::Choice,
            index,
            key,
            caption,
            english_caption,
            {},
            position,
            width,
            0,
            page,
            items,
            english_items};
}

// The width is fixed at one bit, so a row gives only its position; hint and item lists stay empty.
constexpr Attribute flag(AttributePage page,
                         int index,
                         std::string_view key,
                         std::string_view caption,
                         std::string_view english_caption,
                         int position)
{
    return {AttributeKind::Flag, index, key, caption, english_caption, {}, position, 1, 0, page, {}, {}};
}

// The letters of the tolerance and free-kick items read the same in English.
constexpr std::array<std::string_view, 3> INJURY_TOLERANCE_ITEMS{"C", "B", "A"};
// An item's index is its stored value: 0 is right and 1 is left. Reordering the items would change
// what existing saves show, and the English list must keep the same order.
constexpr std::array<std::string_view, 2> PREFERRED_FOOT_ITEMS{"右", "左"};
constexpr std::array<std::string_view, 2> PREFERRED_FOOT_ENGLISH{"R", "L"};
// Six items in a three-bit field leave the stored values 6 and 7 without an item; shown_value()
// gives -1 for them.
constexpr std::array<std::string_view, 6> FREE_KICK_STYLE_ITEMS{"A", "B", "C", "D", "E", "F"};
// Each colour twice, so that both the even and the odd stored value have an item of their own.
constexpr std::array<std::string_view, 12> PUPIL_COLOUR_ITEMS{
    "黑色", "黑色", "深灰色", "深灰色", "棕色", "棕色", "浅蓝色", "浅蓝色", "蓝色", "蓝色", "绿色", "绿色"};
// Runs parallel to the list above, index by index: 4 and 5 are both brown. The field has four
// bits, so the stored values 12 to 15 have no item.
constexpr std::array<std::string_view, 12> PUPIL_COLOUR_ENGLISH{"Black",
                                                                "Black",
                                                                "Dark grey",
                                                                "Dark grey",
                                                                "Brown",
                                                                "Brown",
                                                                "Light blue",
                                                                "Light blue",
                                                                "Blue",
                                                                "Blue",
                                                                "Green",
                                                                "Green"};
// Four items fill the two-bit field, so every stored value has one and -1 can't come up here.
constexpr std::array<std::string_view, 4> WRISTBAND_ITEMS{"无", "左手", "右手", "双手"};
constexpr std::array<std::string_view, 4> WRISTBAND_ENGLISH{"None", "Left hand", "Right hand", "Both hands"};
// Three items in a two-bit field: the stored value 3 has none and is shown as -1.
constexpr std::array<std::string_view, 3> SLEEVES_ITEMS{"随季节", "总是短袖", "总是长袖"};
constexpr std::array<std::string_view, 3> SLEEVES_ENGLISH{"By season", "Always short", "Always long"};

using enum AttributePage;

// clang-format off
constexpr std::array<Attribute, ATTRIBUTE_COUNT> CATALOGUE {{
    numeric(Technical, 0, "weak_foot_accuracy", "非惯用脚精度    ", "Weak foot acc.", "1~8", 358, 3, 1),
    numeric(Technical, 1, "weak_foot_frequency", "非惯用脚频度    ", "Weak foot use", "1~8", 355, 3, 1),
    numeric(Technical, 2, "goalkeeping", "守门技术  ", "Goalkeeping", "0~99", 363, 7, 0),
    numeric(Technical, 3, "agility", "灵活 ", "Agility", "0~99", 370, 7, 0),
    numeric(Technical, 4, "teamwork", "团队配合  ", "Teamwork", "0~99", 377, 7, 0),
    numeric(Technical, 5, "free_kick_accuracy", "任意球精度   ", "Free kick acc.", "0~99", 389, 7, 0),
    numeric(Technical, 6, "mentality", "心理素质   ", "Mentality", "0~99", 402, 7, 0),
    numeric(Technical, 7, "aggression", "侵略性  ", "Aggression", "0~99", 409, 7, 0),
    numeric(Technical, 8, "curve", "旋转弧度  ", "Curve", "0~99", 420, 7, 0),
    numeric(Technical, 9, "ball_control", "控球技术  ", "Ball control", "0~99", 427, 7, 0),
    numeric(Technical, 10, "heading", "头球技术  ", "Heading", "0~99", 434, 7, 0),
    numeric(Technical, 11, "jumping", "弹跳力量  ", "Jumping", "0~99", 441, 7, 0),
    numeric(Technical, 12, "shooting_technique", "射门技术  ", "Shooting", "0~99", 452, 7, 0),
    numeric(Technical, 13, "shot_accuracy", "射门精度  ", "Shot accuracy", "0~99", 459, 7, 0),
    numeric(Technical, 14, "shot_power", "射门力量  ", "Shot power", "0~99", 466, 7, 0),
    numeric(Technical, 15, "long_pass_speed", "长传速度  ", "Long pass speed", "0~99", 473, 7, 0),
    numeric(Technical, 16, "long_pass_accuracy", "长传精度  ", "Long pass acc.", "0~99", 484, 7, 0),
    numeric(Technical, 17, "short_pass_speed", "短传速度  ", "Short pass speed", "0~99", 491, 7, 0),
    numeric(Technical, 18, "short_pass_accuracy", "短传精度  ", "Short pass acc.", "0~99", 498, 7, 0),
    numeric(Technical, 19, "dribble_speed", "带球速度  ", "Dribble speed", "0~99", 505, 7, 0),
    numeric(Technical, 20, "dribble_accuracy", "带球精度  ", "Dribble acc.", "0~99", 516, 7, 0),
    numeric(Technical, 21, "acceleration", "加速度 ", "Acceleration", "0~99", 530, 7, 0),
    numeric(Technical, 22, "reaction", "反应 ", "Reaction", "0~99", 523, 7, 0),
    numeric(Technical, 23, "speed", "速度 ", "Speed", "0~99", 537, 7, 0),
    numeric(Technical, 24, "stamina", "体力 ", "Stamina", "0~99", 544, 7, 0),
    numeric(Technical, 25, "balance", "平衡 ", "Balance", "0~99", 551, 7, 0),
    numeric(Technical, 26, "defence", "防守 ", "Defence", "0~99", 558, 7, 0),
    numeric(Technical, 27, "attack", "进攻 ", "Attack", "0~99", 565, 7, 0),
    numeric(Technical, 28, "consistency", "稳定发挥  ", "Consistency", "1~8", 396, 3, 1),
    numeric(Technical, 29, "condition", "保持状态  ", "Condition", "1~8", 399, 3, 1),
    numeric(Appearance, 30, "hair_band", "发带  ", "Hair band", "1~8", 125, 3, 1),
    numeric(Appearance, 31, "stud_colour", "鞋钉颜色   ", "Stud colour", "1~8", 180, 3, 1),
    numeric(Appearance, 32, "face_type", "脸型  ", "Face type", "1~162", 184, 8, 0),
    numeric(Appearance, 33, "stripe_colour_1", "线条颜色1  ", "Line colour 1", "1~8", 192, 3, 1),
    numeric(Appearance, 34, "boot_main_colour", "球鞋主色  ", "Boot colour", "1~8", 195, 3, 1),
    numeric(Appearance, 35, "boot_style", "球鞋样式  ", "Boot style", "0~8", 198, 4, 1),
    numeric(Appearance, 36, "eyes", "眼球  ", "Eyes", "1~3", 237, 2, 1),
    numeric(Appearance, 37, "hair_colour", "发色  ", "Hair colour", "1~63", 239, 6, 1),
    numeric(Appearance, 38, "facial_hair", "胡子  ", "Facial hair", "0~80", 226, 7, 0),
    numeric(Appearance, 39, "facial_hair_colour", "胡子颜色   ", "Beard colour", "1~63", 218, 6, 1),
    numeric(Appearance, 40, "glasses", "眼镜  ", "Glasses", "0~2", 216, 2, 0),
    numeric(Appearance, 41, "glasses_colour", "眼镜颜色   ", "Glasses colour", "1~8", 213, 3, 1),
    numeric(Appearance, 42, "protective_gear_type", "护具类型  ", "Guard type", "0~2", 211, 2, 0),
    numeric(Appearance, 43, "protective_gear_colour", "护具颜色  ", "Guard colour", "1~8", 208, 3, 1),
    numeric(Appearance, 44, "cap_colour", "帽子颜色  ", "Cap colour", "1~8", 204, 3, 1),
    numeric(Appearance, 45, "stripe_colour_2", "线条颜色2   ", "Line colour 2", "1~8", 256, 3, 1),
    numeric(Appearance, 46, "boot_tongue_colour", "鞋舌颜色  ", "Tongue colour", "1~8", 259, 3, 1),
    numeric(Appearance, 47, "weight", "体重  ", "Weight", "40~123", 275, 7, 1),
    numeric(Appearance, 48, "build", "体型  ", "Build", "1~5", 272, 3, 1),
    numeric(Appearance, 49, "height", "身高  ", "Height", "148~205", 282, 6, 148),
    numeric(Appearance, 50, "skin_colour", "肤色  ", "Skin colour", "1~4", 270, 2, 1),
    numeric(Appearance, 51, "age", "年龄  ", "Age", "15~46", 112, 5, 15),
    choice(Technical, 0, "injury_tolerance", "耐受伤度   ", "Durability", INJURY_TOLERANCE_ITEMS, INJURY_TOLERANCE_ITEMS, 340, 2),
    choice(Technical, 1, "preferred_foot", "惯用脚   ", "Best foot", PREFERRED_FOOT_ITEMS, PREFERRED_FOOT_ENGLISH, 362, 1),
    choice(Technical, 2, "free_kick_style", "任意球风格    ", "Free kicks", FREE_KICK_STYLE_ITEMS, FREE_KICK_STYLE_ITEMS, 352, 3),
    choice(Appearance, 3, "pupil_colour", "瞳孔颜色", "Eye colour", PUPIL_COLOUR_ITEMS, PUPIL_COLOUR_ENGLISH, 233, 4),
    choice(Appearance, 4, "wristband", "护腕", "Wristband", WRISTBAND_ITEMS, WRISTBAND_ENGLISH, 202, 2),
    choice(Appearance, 5, "sleeves", "袖子", "Sleeves", SLEEVES_ITEMS, SLEEVES_ENGLISH, 224, 2),
    flag(Technical, 0, "central_attacker", "中路猛将", "Striker", 298),
    flag(Technical, 1, "wing_specialist", "边路好手", "Winger", 299),
    flag(Technical, 2, "anti_offside", "反越位", "Anti-offside", 300),
    flag(Technical, 3, "ball_dribbling_master", "盘球大师", "Dribbler", 301),
    flag(Technical, 4, "sliding_tackle_expert", "铲断高手", "Slide tackle", 339),
    flag(Technical, 5, "outside_of_the_foot_pass", "外脚背传球", "Outer pass", 342),
    flag(Technical, 6, "two_footed_feint", "双足虚晃", "Feints", 343),
    flag(Technical, 7, "penalty_saving", "点球扑救", "Pen. saver", 344),
    flag(Technical, 8, "stopping_one_on_ones", "化解单刀", "1-on-1 saves", 345),
    flag(Technical, 9, "low_arc_long_kick", "低弧度大脚", "Low punt", 346),
    flag(Technical, 10, "defensive_leader", "后方统帅", "Def. leader", 347),
    flag(Technical, 11, "tight_marking", "贴身紧逼", "Man marker", 348),
    flag(Technical, 12, "one_touch_pass", "一脚出球", "One-touch", 349),
    flag(Technical, 13, "long_throw", "大力手抛球", "Long throw", 384),
    flag(Technical, 14, "good_at_one_on_ones", "擅长单刀", "Finisher", 385),
    flag(Technical, 15, "penalty_expert", "点球专家", "Pen. taker", 386),
    flag(Technical, 16, "passer", "传球手", "Passer", 387),
    flag(Technical, 17, "commander", "指挥官", "Commander", 388),
    flag(Technical, 18, "scoring_talent", "射手天分", "Goal scorer", 416),
    flag(Technical, 19, "forward_awareness", "突前意识", "Positioning", 417),
    flag(Technical, 20, "goal_instinct", "门前嗅觉", "Poacher", 418),
    flag(Technical, 21, "post_type_centre_forward", "柱式中锋", "Target man", 419),
    flag(Technical, 22, "ball_carrying_expert", "带球高手", "Ball carrier", 448),
    flag(Appearance, 23, "cap", "帽子", "Cap", 207),
    flag(Appearance, 24, "ankle_guard", "护踝", "Ankle guard", 179),
}};
// clang-format on

} // namespace

// The span refers to the static table, so it and pointers into it stay valid for the whole run of
// the program.
std::span<const Attribute, ATTRIBUTE_COUNT> attributes()
{
    return CATALOGUE;
}

// Takes the front of the table, so the numeric rows must stay together at its start. Their index
// members count up from 0 in table order and thus match positions in this span.
std::span<const Attribute> numeric_fields()
{
    return attributes().first(NUMERIC_FIELD_COUNT);
}

// Starts right behind the numeric rows, at table position 52 (injury_tolerance), and relies on the
// choices standing between numbers and flags. The index members start again at 0 here, so an index
// alone doesn't identify an attribute without its kind.
std::span<const Attribute> choice_fields()
{
    return attributes().subspan(NUMERIC_FIELD_COUNT, CHOICE_FIELD_COUNT);
}

// Counts back from the end of the table, so a row of another kind appended after the flags would
// shift this span.
std::span<const Attribute> flag_fields()
{
    return attributes().last(FLAG_FIELD_COUNT);
}

// Searches the table in order for an exact, case-sensitive match and returns null for an unknown
// key. If two rows shared a key, the second could never be found, so keys must stay unique.
const Attribute* find_attribute(std::string_view key)
{
    const auto found = std::find_if(
        CATALOGUE.begin(), CATALOGUE.end(), [key](const Attribute& attribute) { return attribute.key == key; });
    // Points at the table's own row, so the result can be passed on to catalogue_position().
    return found == CATALOGUE.end() ? nullptr : &*found;
}

// Pointer subtraction gives the row number, so attributes()[3] yields 3. It is defined only for a
// reference into the table; a copied Attribute has no position, and the functions that index by
// this one inherit that rule.
std::size_t catalogue_position(const Attribute& attribute)
{
    return static_cast<std::size_t>(&attribute - attributes().data());
}

// Both ends belong to the range, as in "148..211".
std::string ValueRange::text() const
{
    return std::to_string(low) + ".." + std::to_string(high);
}

// The span of values the bits can express, which may be wider than the advised one. Height has
// bias 148 and width 6, so it reaches from 148 to 148 + 63 = 211, while its hint ends at 205.
ValueRange storable_range(const Attribute& attribute)
{
    return {attribute.bias, attribute.bias + static_cast<std::int32_t>((1u << attribute.width) - 1u)};
}

namespace {

// Reads one side of a hint and accepts it only when the whole text is a number. from_chars() skips
// no leading spaces and stops at the first character that doesn't fit, so the comparison of end
// with the text's end is what rejects trailing characters.
std::optional<std::int32_t> hint_number(std::string_view text)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Splits a hint at its tilde: "40~123" becomes 40 and 123. Choices and flags, hints without a
// tilde and hints with an unreadable side give no range rather than a partial one.
std::optional<ValueRange> hinted_range(const Attribute& attribute)
{
    const auto tilde = attribute.hint.find('~');
    if (attribute.kind != AttributeKind::Numeric || tilde == std::string_view::npos) {
        return std::nullopt;
    }
    const auto low = hint_number(attribute.hint.substr(0, tilde));
    const auto high = hint_number(attribute.hint.substr(tilde + 1));
    if (!low || !high) {
        return std::nullopt;
    }
    return ValueRange{*low, *high};
}

} // namespace

std::optional<ValueRange> advised_range(const Attribute& attribute)
{
    // Asked for every number an import stores: each hint is read once.
    static const auto ranges = [] {
        // The entries start out empty, and the loop places each range at its attribute's catalogue
        // position, the same index the lookup below uses. Being a function-local static, the array
        // is filled at the first call, and concurrent first callers wait for it.
        std::array<std::optional<ValueRange>, ATTRIBUTE_COUNT> hinted;
        for (const Attribute& a : attributes()) {
            hinted[catalogue_position(a)] = hinted_range(a);
        }
        return hinted;
    }();
    return ranges[catalogue_position(attribute)];
}

// Turns the stored bits into what the user sees: a number with its bias added, an item index, or 0
// or 1 for a flag. A stored 52 in height is shown as 200.
std::int32_t shown_value(const Attribute& attribute, const WorkBuffer& work)
{
    const int stored = get_bits(attribute.position, attribute.width, work);
    switch (attribute.kind) {
    case AttributeKind::Numeric:
        return stored + attribute.bias;
    case AttributeKind::Choice:
        // ssize() keeps the comparison signed. A stored 5 in free_kick_style is the item F, while
        // 6 has no item and becomes -1, which loses the stored value; listed_value() keeps it.
        return stored < std::ssize(attribute.items) ? stored : -1;
    case AttributeKind::Flag:
        // A flag has no bias and is one bit wide, so the bits are returned as they are.
        break;
    }
    return stored;
}

// Like shown_value(), but a choice without an item keeps its raw bits and is marked with true.
// Sleeves stored as 3 give 3 and true here, where shown_value() gives just -1.
ListedValue listed_value(const Attribute& attribute, const WorkBuffer& work)
{
    const std::int32_t shown = shown_value(attribute, work);
    if (attribute.kind == AttributeKind::Choice && shown < 0) {
        // The bits are read again because shown_value() has already replaced them with -1.
        return {get_bits(attribute.position, attribute.width, work), true};
    }
    return {shown, false};
}

// Takes a shown value and removes the bias before writing, so height 200 is stored as 52. Nothing
// is checked or refused here: a caller that wants to reject or report a value outside
// storable_range() must compare it itself. A choice's -1 gets no special treatment either and
// becomes 255 before it goes to put_bits(), so writing back a shown -1 need not restore the bits
// it came from.
void store_value(const Attribute& attribute, std::int32_t value, WorkBuffer& work)
{
    // Unsigned arithmetic: the low 8 bits of value - bias, without overflow near the 32-bit limits.
    Byte stored = static_cast<Byte>(static_cast<std::uint32_t>(value) - static_cast<std::uint32_t>(attribute.bias));
    if (attribute.kind == AttributeKind::Flag) {
        // Any nonzero value sets the flag. Without this step a value of 2 would reach the one-bit
        // field with its lowest bit clear.
        stored = value != 0 ? 1 : 0;
    }
    // One byte is enough for every row, since the widest field, face_type, has eight bits.
    put_bits(attribute.position, attribute.width, work, stored);
}

// Reads the whole table into an array indexed by catalogue position, the order
// collect_attributes() expects. Choices without an item appear as -1 in it.
AttributeValues show_attributes(const WorkBuffer& work)
{
    AttributeValues values{};
    for (const Attribute& attribute : attributes()) {
        values[catalogue_position(attribute)] = shown_value(attribute, work);
    }
    return values;
}

// Writes only the attributes that hold a value and passes over the rest, so a partial update can
// be applied to a filled work buffer. Values go through store_value() and so are not
// range-checked.
void collect_attributes(const AttributeUpdate& values, WorkBuffer& work)
{
    for (const Attribute& attribute : attributes()) {
        // Tests whether a value is present, not whether it is nonzero, so a given 0 is still
        // written.
        if (const auto& value = values[catalogue_position(attribute)]) {
            store_value(attribute, *value, work);
        }
    }
}

} // namespace zud4
