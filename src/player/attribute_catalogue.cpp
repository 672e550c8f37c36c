// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/attribute_catalogue.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

namespace zud4 {

namespace {

constexpr int NUMERIC_TECHNICAL_WIDTH = 49;
constexpr int NUMERIC_APPEARANCE_WIDTH = 41;
constexpr int CHOICE_TECHNICAL_WIDTH = 41;
constexpr int CHOICE_APPEARANCE_WIDTH = 81;
constexpr int BOX_HEIGHT = 21;
constexpr int FLAG_WIDTH = 97;
constexpr int FLAG_HEIGHT = 17;
// The labels size themselves to their caption; this is the box the longest one needs in the form's font.
constexpr int LABEL_WIDTH = 72;
constexpr int LABEL_HEIGHT = 13;

struct Point
{
    int x;
    int y;
};

constexpr Attribute numeric(AttributePage page,
                            int index,
                            std::string_view key,
                            std::string_view control,
                            std::string_view caption,
                            std::string_view english_caption,
                            std::string_view hint,
                            int position,
                            int width,
                            int bias,
                            int x,
                            int y)
{
    const int box_width = page == AttributePage::Technical ? NUMERIC_TECHNICAL_WIDTH : NUMERIC_APPEARANCE_WIDTH;
    return {AttributeKind::Numeric,
            index,
            key,
            control,
            caption,
            english_caption,
            hint,
            position,
            width,
            bias,
            page,
            {x, y, box_width, BOX_HEIGHT},
            {},
            {},
            {},
            std::nullopt};
}

// A drop-down box on the technical page, captioned by a separate label to its left.
constexpr Attribute labelled_choice(int index,
                                    std::string_view key,
                                    std::string_view control,
                                    std::string_view label,
                                    std::string_view caption,
                                    std::string_view english_caption,
                                    Point label_at,
                                    std::span<const std::string_view> items,
                                    std::span<const std::string_view> english_items,
                                    int position,
                                    int width,
                                    int x,
                                    int y)
{
    return {AttributeKind::Choice,
            index,
            key,
            control,
            caption,
            english_caption,
            {},
            position,
            width,
            0,
            AttributePage::Technical,
            {x, y, CHOICE_TECHNICAL_WIDTH, BOX_HEIGHT},
            items,
            english_items,
            label,
            Placement{label_at.x, label_at.y, LABEL_WIDTH, LABEL_HEIGHT}};
}

// A drop-down box on the appearance page: no label, the caption is the text it shows until a player is shown.
constexpr Attribute unlabelled_choice(int index,
                                      std::string_view key,
                                      std::string_view control,
                                      std::string_view initial_text,
                                      std::string_view english_initial_text,
                                      std::span<const std::string_view> items,
                                      std::span<const std::string_view> english_items,
                                      int position,
                                      int width,
                                      int x,
                                      int y)
{
    return {AttributeKind::Choice,
            index,
            key,
            control,
            initial_text,
            english_initial_text,
            {},
            position,
            width,
            0,
            AttributePage::Appearance,
            {x, y, CHOICE_APPEARANCE_WIDTH, BOX_HEIGHT},
            items,
            english_items,
            {},
            std::nullopt};
}

constexpr Attribute flag(AttributePage page,
                         int index,
                         std::string_view key,
                         std::string_view control,
                         std::string_view caption,
                         std::string_view english_caption,
                         int position,
                         int x,
                         int y)
{
    return {AttributeKind::Flag,
            index,
            key,
            control,
            caption,
            english_caption,
            {},
            position,
            1,
            0,
            page,
            {x, y, FLAG_WIDTH, FLAG_HEIGHT},
            {},
            {},
            {},
            std::nullopt};
}

// The letters of the tolerance and free-kick items read the same in English.
constexpr std::array<std::string_view, 3> INJURY_TOLERANCE_ITEMS{"C", "B", "A"};
constexpr std::array<std::string_view, 2> PREFERRED_FOOT_ITEMS{"右", "左"};
constexpr std::array<std::string_view, 2> PREFERRED_FOOT_ENGLISH{"R", "L"};
constexpr std::array<std::string_view, 6> FREE_KICK_STYLE_ITEMS{"A", "B", "C", "D", "E", "F"};
// Each colour twice, so that both the even and the odd stored value have an item of their own.
constexpr std::array<std::string_view, 12> PUPIL_COLOUR_ITEMS{
    "黑色", "黑色", "深灰色", "深灰色", "棕色", "棕色", "浅蓝色", "浅蓝色", "蓝色", "蓝色", "绿色", "绿色"};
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
constexpr std::array<std::string_view, 4> WRISTBAND_ITEMS{"无", "左手", "右手", "双手"};
constexpr std::array<std::string_view, 4> WRISTBAND_ENGLISH{"None", "Left hand", "Right hand", "Both hands"};
constexpr std::array<std::string_view, 3> SLEEVES_ITEMS{"随季节", "总是短袖", "总是长袖"};
constexpr std::array<std::string_view, 3> SLEEVES_ENGLISH{"By season", "Always short", "Always long"};

using enum AttributePage;

// clang-format off
constexpr std::array<Attribute, ATTRIBUTE_COUNT> CATALOGUE {{
    numeric(Technical, 0, "weak_foot_accuracy", "LabeledEdit1", "非惯用脚精度    ", "Weak foot acc.", "1~8", 358, 3, 1, 104, 128),
    numeric(Technical, 1, "weak_foot_frequency", "LabeledEdit2", "非惯用脚频度    ", "Weak foot use", "1~8", 355, 3, 1, 104, 152),
    numeric(Technical, 2, "goalkeeping", "LabeledEdit3", "守门技术  ", "Goalkeeping", "0~99", 363, 7, 0, 104, 176),
    numeric(Technical, 3, "agility", "LabeledEdit4", "灵活 ", "Agility", "0~99", 370, 7, 0, 104, 200),
    numeric(Technical, 4, "teamwork", "LabeledEdit5", "团队配合  ", "Teamwork", "0~99", 377, 7, 0, 104, 224),
    numeric(Technical, 5, "free_kick_accuracy", "LabeledEdit6", "任意球精度   ", "Free kick acc.", "0~99", 389, 7, 0, 104, 248),
    numeric(Technical, 6, "mentality", "LabeledEdit7", "心理素质   ", "Mentality", "0~99", 402, 7, 0, 104, 272),
    numeric(Technical, 7, "aggression", "LabeledEdit8", "侵略性  ", "Aggression", "0~99", 409, 7, 0, 104, 296),
    numeric(Technical, 8, "curve", "LabeledEdit9", "旋转弧度  ", "Curve", "0~99", 420, 7, 0, 104, 320),
    numeric(Technical, 9, "ball_control", "LabeledEdit10", "控球技术  ", "Ball control", "0~99", 427, 7, 0, 104, 344),
    numeric(Technical, 10, "heading", "LabeledEdit11", "头球技术  ", "Heading", "0~99", 434, 7, 0, 104, 368),
    numeric(Technical, 11, "jumping", "LabeledEdit12", "弹跳力量  ", "Jumping", "0~99", 441, 7, 0, 104, 392),
    numeric(Technical, 12, "shooting_technique", "LabeledEdit13", "射门技术  ", "Shooting", "0~99", 452, 7, 0, 256, 200),
    numeric(Technical, 13, "shot_accuracy", "LabeledEdit14", "射门精度  ", "Shot accuracy", "0~99", 459, 7, 0, 256, 224),
    numeric(Technical, 14, "shot_power", "LabeledEdit15", "射门力量  ", "Shot power", "0~99", 466, 7, 0, 256, 248),
    numeric(Technical, 15, "long_pass_speed", "LabeledEdit16", "长传速度  ", "Long pass speed", "0~99", 473, 7, 0, 256, 272),
    numeric(Technical, 16, "long_pass_accuracy", "LabeledEdit17", "长传精度  ", "Long pass acc.", "0~99", 484, 7, 0, 256, 296),
    numeric(Technical, 17, "short_pass_speed", "LabeledEdit18", "短传速度  ", "Short pass speed", "0~99", 491, 7, 0, 256, 320),
    numeric(Technical, 18, "short_pass_accuracy", "LabeledEdit19", "短传精度  ", "Short pass acc.", "0~99", 498, 7, 0, 256, 344),
    numeric(Technical, 19, "dribble_speed", "LabeledEdit20", "带球速度  ", "Dribble speed", "0~99", 505, 7, 0, 256, 368),
    numeric(Technical, 20, "dribble_accuracy", "LabeledEdit21", "带球精度  ", "Dribble acc.", "0~99", 516, 7, 0, 256, 392),
    numeric(Technical, 21, "acceleration", "LabeledEdit22", "加速度 ", "Acceleration", "0~99", 530, 7, 0, 424, 200),
    numeric(Technical, 22, "reaction", "LabeledEdit23", "反应 ", "Reaction", "0~99", 523, 7, 0, 424, 224),
    numeric(Technical, 23, "speed", "LabeledEdit24", "速度 ", "Speed", "0~99", 537, 7, 0, 424, 248),
    numeric(Technical, 24, "stamina", "LabeledEdit25", "体力 ", "Stamina", "0~99", 544, 7, 0, 424, 272),
    numeric(Technical, 25, "balance", "LabeledEdit26", "平衡 ", "Balance", "0~99", 551, 7, 0, 424, 296),
    numeric(Technical, 26, "defence", "LabeledEdit27", "防守 ", "Defence", "0~99", 558, 7, 0, 424, 320),
    numeric(Technical, 27, "attack", "LabeledEdit28", "进攻 ", "Attack", "0~99", 565, 7, 0, 424, 344),
    numeric(Technical, 28, "consistency", "LabeledEdit29", "稳定发挥  ", "Consistency", "1~8", 396, 3, 1, 424, 368),
    numeric(Technical, 29, "condition", "LabeledEdit30", "保持状态  ", "Condition", "1~8", 399, 3, 1, 424, 392),
    numeric(Appearance, 30, "hair_band", "LabeledEdit33", "发带  ", "Hair band", "1~8", 125, 3, 1, 160, 152),
    numeric(Appearance, 31, "stud_colour", "LabeledEdit34", "鞋钉颜色   ", "Stud colour", "1~8", 180, 3, 1, 160, 176),
    numeric(Appearance, 32, "face_type", "LabeledEdit35", "脸型  ", "Face type", "1~162", 184, 8, 0, 160, 200),
    numeric(Appearance, 33, "stripe_colour_1", "LabeledEdit36", "线条颜色1  ", "Line colour 1", "1~8", 192, 3, 1, 288, 8),
    numeric(Appearance, 34, "boot_main_colour", "LabeledEdit37", "球鞋主色  ", "Boot colour", "1~8", 195, 3, 1, 288, 32),
    numeric(Appearance, 35, "boot_style", "LabeledEdit38", "球鞋样式  ", "Boot style", "0~8", 198, 4, 1, 288, 56),
    numeric(Appearance, 36, "eyes", "LabeledEdit39", "眼球  ", "Eyes", "1~3", 237, 2, 1, 288, 80),
    numeric(Appearance, 37, "hair_colour", "LabeledEdit40", "发色  ", "Hair colour", "1~63", 239, 6, 1, 288, 104),
    numeric(Appearance, 38, "facial_hair", "LabeledEdit41", "胡子  ", "Facial hair", "0~80", 226, 7, 0, 288, 128),
    numeric(Appearance, 39, "facial_hair_colour", "LabeledEdit42", "胡子颜色   ", "Beard colour", "1~63", 218, 6, 1, 288, 152),
    numeric(Appearance, 40, "glasses", "LabeledEdit43", "眼镜  ", "Glasses", "0~2", 216, 2, 0, 288, 176),
    numeric(Appearance, 41, "glasses_colour", "LabeledEdit44", "眼镜颜色   ", "Glasses colour", "1~8", 213, 3, 1, 288, 200),
    numeric(Appearance, 42, "protective_gear_type", "LabeledEdit45", "护具类型  ", "Guard type", "0~2", 211, 2, 0, 416, 8),
    numeric(Appearance, 43, "protective_gear_colour", "LabeledEdit46", "护具颜色  ", "Guard colour", "1~8", 208, 3, 1, 416, 32),
    numeric(Appearance, 44, "cap_colour", "LabeledEdit47", "帽子颜色  ", "Cap colour", "1~8", 204, 3, 1, 416, 56),
    numeric(Appearance, 45, "stripe_colour_2", "LabeledEdit48", "线条颜色2   ", "Line colour 2", "1~8", 256, 3, 1, 416, 80),
    numeric(Appearance, 46, "boot_tongue_colour", "LabeledEdit49", "鞋舌颜色  ", "Tongue colour", "1~8", 259, 3, 1, 416, 104),
    numeric(Appearance, 47, "weight", "LabeledEdit50", "体重  ", "Weight", "40~123", 275, 7, 1, 416, 128),
    numeric(Appearance, 48, "build", "LabeledEdit51", "体型  ", "Build", "1~5", 272, 3, 1, 416, 152),
    numeric(Appearance, 49, "height", "LabeledEdit52", "身高  ", "Height", "148~205", 282, 6, 148, 416, 176),
    numeric(Appearance, 50, "skin_colour", "LabeledEdit53", "肤色  ", "Skin colour", "1~4", 270, 2, 1, 416, 200),
    numeric(Appearance, 51, "age", "LabeledEdit54", "年龄  ", "Age", "15~46", 112, 5, 15, 160, 128),
    labelled_choice(0, "injury_tolerance", "ComboBox1", "Label2", "耐受伤度   ", "Durability", {24, 40}, INJURY_TOLERANCE_ITEMS, INJURY_TOLERANCE_ITEMS, 340, 2, 104, 32),
    labelled_choice(1, "preferred_foot", "ComboBox2", "Label1", "惯用脚   ", "Best foot", {24, 8}, PREFERRED_FOOT_ITEMS, PREFERRED_FOOT_ENGLISH, 362, 1, 104, 0),
    labelled_choice(2, "free_kick_style", "ComboBox3", "Label3", "任意球风格    ", "Free kicks", {24, 72}, FREE_KICK_STYLE_ITEMS, FREE_KICK_STYLE_ITEMS, 352, 3, 104, 64),
    unlabelled_choice(3, "pupil_colour", "ComboBox6", "瞳孔颜色", "Eye colour", PUPIL_COLOUR_ITEMS, PUPIL_COLOUR_ENGLISH, 233, 4, 128, 104),
    unlabelled_choice(4, "wristband", "ComboBox7", "护腕", "Wristband", WRISTBAND_ITEMS, WRISTBAND_ENGLISH, 202, 2, 128, 80),
    unlabelled_choice(5, "sleeves", "ComboBox8", "袖子", "Sleeves", SLEEVES_ITEMS, SLEEVES_ENGLISH, 224, 2, 128, 56),
    flag(Technical, 0, "central_attacker", "CheckBox1", "中路猛将", "Striker", 298, 192, 0),
    flag(Technical, 1, "wing_specialist", "CheckBox2", "边路好手", "Winger", 299, 192, 24),
    flag(Technical, 2, "anti_offside", "CheckBox3", "反越位", "Anti-offside", 300, 192, 48),
    flag(Technical, 3, "ball_dribbling_master", "CheckBox4", "盘球大师", "Dribbler", 301, 192, 72),
    flag(Technical, 4, "sliding_tackle_expert", "CheckBox5", "铲断高手", "Slide tackle", 339, 192, 96),
    flag(Technical, 5, "outside_of_the_foot_pass", "CheckBox6", "外脚背传球", "Outer pass", 342, 192, 120),
    flag(Technical, 6, "two_footed_feint", "CheckBox7", "双足虚晃", "Feints", 343, 192, 144),
    flag(Technical, 7, "penalty_saving", "CheckBox8", "点球扑救", "Pen. saver", 344, 192, 168),
    flag(Technical, 8, "stopping_one_on_ones", "CheckBox9", "化解单刀", "1-on-1 saves", 345, 288, 0),
    flag(Technical, 9, "low_arc_long_kick", "CheckBox10", "低弧度大脚", "Low punt", 346, 288, 24),
    flag(Technical, 10, "defensive_leader", "CheckBox11", "后方统帅", "Def. leader", 347, 288, 48),
    flag(Technical, 11, "tight_marking", "CheckBox12", "贴身紧逼", "Man marker", 348, 288, 72),
    flag(Technical, 12, "one_touch_pass", "CheckBox13", "一脚出球", "One-touch", 349, 288, 96),
    flag(Technical, 13, "long_throw", "CheckBox14", "大力手抛球", "Long throw", 384, 288, 120),
    flag(Technical, 14, "good_at_one_on_ones", "CheckBox15", "擅长单刀", "Finisher", 385, 288, 144),
    flag(Technical, 15, "penalty_expert", "CheckBox16", "点球专家", "Pen. taker", 386, 288, 168),
    flag(Technical, 16, "passer", "CheckBox17", "传球手", "Passer", 387, 392, 0),
    flag(Technical, 17, "commander", "CheckBox18", "指挥官", "Commander", 388, 392, 24),
    flag(Technical, 18, "scoring_talent", "CheckBox19", "射手天分", "Goal scorer", 416, 392, 48),
    flag(Technical, 19, "forward_awareness", "CheckBox20", "突前意识", "Positioning", 417, 392, 72),
    flag(Technical, 20, "goal_instinct", "CheckBox21", "门前嗅觉", "Poacher", 418, 392, 96),
    flag(Technical, 21, "post_type_centre_forward", "CheckBox22", "柱式中锋", "Target man", 419, 392, 120),
    flag(Technical, 22, "ball_carrying_expert", "CheckBox23", "带球高手", "Ball carrier", 448, 392, 144),
    flag(Appearance, 23, "cap", "CheckBox24", "帽子", "Cap", 207, 8, 48),
    flag(Appearance, 24, "ankle_guard", "CheckBox25", "护踝", "Ankle guard", 179, 8, 72),
}};
// clang-format on

} // namespace

std::span<const Attribute, ATTRIBUTE_COUNT> attributes()
{
    return CATALOGUE;
}

std::span<const Attribute> numeric_fields()
{
    return attributes().first(NUMERIC_FIELD_COUNT);
}

std::span<const Attribute> choice_fields()
{
    return attributes().subspan(NUMERIC_FIELD_COUNT, CHOICE_FIELD_COUNT);
}

std::span<const Attribute> flag_fields()
{
    return attributes().last(FLAG_FIELD_COUNT);
}

const Attribute* find_attribute(std::string_view key)
{
    const auto found = std::find_if(
        CATALOGUE.begin(), CATALOGUE.end(), [key](const Attribute& attribute) { return attribute.key == key; });
    return found == CATALOGUE.end() ? nullptr : &*found;
}

std::size_t catalogue_position(const Attribute& attribute)
{
    return static_cast<std::size_t>(&attribute - attributes().data());
}

std::string ValueRange::text() const
{
    return std::to_string(low) + ".." + std::to_string(high);
}

ValueRange storable_range(const Attribute& attribute)
{
    return {attribute.bias, attribute.bias + static_cast<std::int32_t>((1u << attribute.width) - 1u)};
}

namespace {

std::optional<std::int32_t> hint_number(std::string_view text)
{
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<ValueRange> advised_range(const Attribute& attribute)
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

std::int32_t shown_value(const Attribute& attribute, const WorkBuffer& work)
{
    const int stored = get_bits(attribute.position, attribute.width, work);
    switch (attribute.kind) {
    case AttributeKind::Numeric:
        return stored + attribute.bias;
    case AttributeKind::Choice:
        return stored < std::ssize(attribute.items) ? stored : -1;
    case AttributeKind::Flag:
        break;
    }
    return stored;
}

void store_value(const Attribute& attribute, std::int32_t value, WorkBuffer& work)
{
    // Unsigned arithmetic: the low 8 bits of value - bias, without overflow near the 32-bit limits.
    Byte stored = static_cast<Byte>(static_cast<std::uint32_t>(value) - static_cast<std::uint32_t>(attribute.bias));
    if (attribute.kind == AttributeKind::Flag) {
        stored = value != 0 ? 1 : 0;
    }
    put_bits(attribute.position, attribute.width, work, stored);
}

AttributeValues show_attributes(const WorkBuffer& work)
{
    AttributeValues values{};
    for (const Attribute& attribute : attributes()) {
        values[catalogue_position(attribute)] = shown_value(attribute, work);
    }
    return values;
}

void collect_attributes(const AttributeUpdate& values, WorkBuffer& work)
{
    for (const Attribute& attribute : attributes()) {
        if (const auto& value = values[catalogue_position(attribute)]) {
            store_value(attribute, *value, work);
        }
    }
}

} // namespace zud4
