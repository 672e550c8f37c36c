// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/attribute_controls.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace zud4::ui {
namespace {

// Technical page: the three drop-downs at the top left with the first number column below them, the
// 23 check boxes at the top right in three columns, the other two number columns below the check
// boxes. Appearance page: two check boxes and the three uncaptioned drop-downs at the top left with
// four number boxes below them, and two number columns to their right.
// clang-format off
constexpr std::array<AttributeControl, ATTRIBUTE_COUNT> CONTROLS{{
    {"weak_foot_accuracy", "LabeledEdit1", "", 5, 0, 1},
    {"weak_foot_frequency", "LabeledEdit2", "", 6, 0, 1},
    {"goalkeeping", "LabeledEdit3", "", 7, 0, 1},
    {"agility", "LabeledEdit4", "", 8, 0, 1},
    {"teamwork", "LabeledEdit5", "", 9, 0, 1},
    {"free_kick_accuracy", "LabeledEdit6", "", 10, 0, 1},
    {"mentality", "LabeledEdit7", "", 11, 0, 1},
    {"aggression", "LabeledEdit8", "", 12, 0, 1},
    {"curve", "LabeledEdit9", "", 13, 0, 1},
    {"ball_control", "LabeledEdit10", "", 14, 0, 1},
    {"heading", "LabeledEdit11", "", 15, 0, 1},
    {"jumping", "LabeledEdit12", "", 16, 0, 1},
    {"shooting_technique", "LabeledEdit13", "", 8, 2, 1},
    {"shot_accuracy", "LabeledEdit14", "", 9, 2, 1},
    {"shot_power", "LabeledEdit15", "", 10, 2, 1},
    {"long_pass_speed", "LabeledEdit16", "", 11, 2, 1},
    {"long_pass_accuracy", "LabeledEdit17", "", 12, 2, 1},
    {"short_pass_speed", "LabeledEdit18", "", 13, 2, 1},
    {"short_pass_accuracy", "LabeledEdit19", "", 14, 2, 1},
    {"dribble_speed", "LabeledEdit20", "", 15, 2, 1},
    {"dribble_accuracy", "LabeledEdit21", "", 16, 2, 1},
    {"acceleration", "LabeledEdit22", "", 8, 4, 1},
    {"reaction", "LabeledEdit23", "", 9, 4, 1},
    {"speed", "LabeledEdit24", "", 10, 4, 1},
    {"stamina", "LabeledEdit25", "", 11, 4, 1},
    {"balance", "LabeledEdit26", "", 12, 4, 1},
    {"defence", "LabeledEdit27", "", 13, 4, 1},
    {"attack", "LabeledEdit28", "", 14, 4, 1},
    {"consistency", "LabeledEdit29", "", 15, 4, 1},
    {"condition", "LabeledEdit30", "", 16, 4, 1},
    {"hair_band", "LabeledEdit33", "", 6, 0, 1},
    {"stud_colour", "LabeledEdit34", "", 7, 0, 1},
    {"face_type", "LabeledEdit35", "", 8, 0, 1},
    {"stripe_colour_1", "LabeledEdit36", "", 0, 2, 1},
    {"boot_main_colour", "LabeledEdit37", "", 1, 2, 1},
    {"boot_style", "LabeledEdit38", "", 2, 2, 1},
    {"eyes", "LabeledEdit39", "", 3, 2, 1},
    {"hair_colour", "LabeledEdit40", "", 4, 2, 1},
    {"facial_hair", "LabeledEdit41", "", 5, 2, 1},
    {"facial_hair_colour", "LabeledEdit42", "", 6, 2, 1},
    {"glasses", "LabeledEdit43", "", 7, 2, 1},
    {"glasses_colour", "LabeledEdit44", "", 8, 2, 1},
    {"protective_gear_type", "LabeledEdit45", "", 0, 4, 1},
    {"protective_gear_colour", "LabeledEdit46", "", 1, 4, 1},
    {"cap_colour", "LabeledEdit47", "", 2, 4, 1},
    {"stripe_colour_2", "LabeledEdit48", "", 3, 4, 1},
    {"boot_tongue_colour", "LabeledEdit49", "", 4, 4, 1},
    {"weight", "LabeledEdit50", "", 5, 4, 1},
    {"build", "LabeledEdit51", "", 6, 4, 1},
    {"height", "LabeledEdit52", "", 7, 4, 1},
    {"skin_colour", "LabeledEdit53", "", 8, 4, 1},
    {"age", "LabeledEdit54", "", 5, 0, 1},
    {"injury_tolerance", "ComboBox1", "Label2", 1, 0, 1},
    {"preferred_foot", "ComboBox2", "Label1", 0, 0, 1},
    {"free_kick_style", "ComboBox3", "Label3", 3, 0, 1},
    {"pupil_colour", "ComboBox6", "", 4, 1, 1},
    {"wristband", "ComboBox7", "", 3, 1, 1},
    {"sleeves", "ComboBox8", "", 2, 1, 1},
    {"central_attacker", "CheckBox1", "", 0, 2, 2},
    {"wing_specialist", "CheckBox2", "", 1, 2, 2},
    {"anti_offside", "CheckBox3", "", 2, 2, 2},
    {"ball_dribbling_master", "CheckBox4", "", 3, 2, 2},
    {"sliding_tackle_expert", "CheckBox5", "", 4, 2, 2},
    {"outside_of_the_foot_pass", "CheckBox6", "", 5, 2, 2},
    {"two_footed_feint", "CheckBox7", "", 6, 2, 2},
    {"penalty_saving", "CheckBox8", "", 7, 2, 2},
    {"stopping_one_on_ones", "CheckBox9", "", 0, 4, 2},
    {"low_arc_long_kick", "CheckBox10", "", 1, 4, 2},
    {"defensive_leader", "CheckBox11", "", 2, 4, 2},
    {"tight_marking", "CheckBox12", "", 3, 4, 2},
    {"one_touch_pass", "CheckBox13", "", 4, 4, 2},
    {"long_throw", "CheckBox14", "", 5, 4, 2},
    {"good_at_one_on_ones", "CheckBox15", "", 6, 4, 2},
    {"penalty_expert", "CheckBox16", "", 7, 4, 2},
    {"passer", "CheckBox17", "", 0, 6, 1},
    {"commander", "CheckBox18", "", 1, 6, 1},
    {"scoring_talent", "CheckBox19", "", 2, 6, 1},
    {"forward_awareness", "CheckBox20", "", 3, 6, 1},
    {"goal_instinct", "CheckBox21", "", 4, 6, 1},
    {"post_type_centre_forward", "CheckBox22", "", 5, 6, 1},
    {"ball_carrying_expert", "CheckBox23", "", 6, 6, 1},
    {"cap", "CheckBox24", "", 2, 0, 1},
    {"ankle_guard", "CheckBox25", "", 3, 0, 1},}};
// clang-format on

} // namespace

// Looks the attribute up in CONTROLS, a constant table that ties each catalogue key to an object
// name and a grid cell. For "agility" the search ends at LabeledEdit4 in row 8, column 0. A cell
// is unique only within its page: "weak_foot_accuracy" on the technical page and "age" on the
// appearance page both have row 5, column 0, so the entry alone does not tell which page it
// belongs to. The table's size is ATTRIBUTE_COUNT, so a surplus entry fails to compile, while a
// forgotten one leaves a last entry with an empty key.
const AttributeControl& attribute_control(const Attribute& attribute)
{
    // The search runs from the front and stops at the first match, so of two entries with the same
    // key the later one would be ignored. The position in the table does not matter to the lookup,
    // and entries may be regrouped as long as their keys stay the same.
    const auto* found = std::find_if(CONTROLS.begin(), CONTROLS.end(), [&attribute](const AttributeControl& entry) {
        return entry.key == attribute.key;
    });
    // Every attribute of the catalogue has its entry, as the window's tests check.
    if (found == CONTROLS.end()) {
        // Going on would dereference the end of the table. abort() also stops builds in which
        // assert() is switched off, so a key missing from the table shows up at its first lookup.
        std::abort();
    }
    // The reference points into the constant table, which lives as long as the program, so callers
    // may keep it and need not copy the entry.
    return *found;
}

// Decides from the kind first and from the table second. Numeric entries have an empty label in
// CONTROLS although they do have a caption, so the label alone would give the wrong answer for
// them. Among the drop-downs, "preferred_foot" with Label1 gives true and "wristband" with no
// label gives false; a check box such as "cap" also gives false.
bool has_caption_label(const Attribute& attribute)
{
    // For a numeric attribute the || skips the table lookup. Any other kind goes through
    // attribute_control() and so shares its condition that the key must be in the table.
    return attribute.kind == AttributeKind::Numeric || !attribute_control(attribute).label.empty();
}

} // namespace zud4::ui
