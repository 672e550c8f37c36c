// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/field_value.hpp"

#include "player/text_codecs.hpp"
#include "roster/team_catalogue.hpp"
#include "support/fixture_save.hpp"
#include "support/value_cases.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zud4 {
namespace {

using test::ValueCase;

// Checks how typed text and plain numbers become field values: what is accepted, wrapped, cut or
// refused. The shared cases run through parsing, a player update and an edit, and the field is
// then read back from the image; the other tests call the number and text checks, the formatter
// and the club rename directly. A case's key is either one of the two name fields, matched here by
// hand, or an attribute, and then it must be one that find_attribute knows, because the result is
// dereferenced at once.
Field field_of(std::string_view key)
{
    if (key == "name") {
        return {FieldKind::Name};
    }
    if (key == "shirt_name") {
        return {FieldKind::ShirtName};
    }
    return Field::of(*find_attribute(key));
}

// Stores the case's value as a front end does with the rule's outcome; false when the rule refuses it.
bool store_case(SaveImage& image, const ValueCase& c, OutOfRange out_of_range)
{
    const Field field = field_of(c.key);
    const auto stored = parse_field_value(field, utf8_to_display(c.text), out_of_range);
    if (!stored) {
        return false;
    }
    PlayerUpdate update;
    // The two name fields take the text of the parsed value and the others its number, so the kind
    // decides which member is used and which part of the update is filled.
    if (field.kind == FieldKind::Name) {
        update.name = stored->text;
    } else if (field.kind == FieldKind::ShirtName) {
        update.shirt_name = stored->text;
    } else {
        update.set(*field.attribute, stored->number);
    }
    Edit edit(image);
    write_player(edit, test::VALUE_CASE_PLAYER, update);
    // The change set is dropped on purpose, since the caller judges the outcome by reading the
    // image.
    static_cast<void>(edit.finish());
    return true;
}

class FieldValueCases : public testing::TestWithParam<ValueCase>
{
};

TEST_P(FieldValueCases, OneOutcomePerInput)
{
    const ValueCase& c = GetParam();
    const test::FixtureSave fixture;
    // The kind of error is compared here because store_case reports no more than whether the rule
    // refused the value.
    const auto refused = parse_field_value(field_of(c.key), utf8_to_display(c.text), OutOfRange::Refuse);
    ASSERT_EQ(refused.has_value(), !c.refused.has_value());
    if (!refused) {
        EXPECT_EQ(refused.error().kind, *c.refused);
    }

    for (const bool wrap : {false, true}) {
        // Both passes start from a fresh copy, so a value stored under Refuse cannot pass for one
        // stored under Wrap.
        SaveImage image = fixture.image();
        ASSERT_EQ(store_case(image, c, wrap ? OutOfRange::Wrap : OutOfRange::Refuse), !test::refused_in(c, wrap));
        EXPECT_EQ(test::stored_reading(image, c.key), test::expected_reading(c, fixture.image(), wrap)) << wrap;
    }
}

INSTANTIATE_TEST_SUITE_P(ValueCases, FieldValueCases, testing::ValuesIn(test::value_cases()), test::value_case_name);

TEST(FieldValue, WrappedAndAdvisedValuesSayWhatTheFieldHolds)
{
    struct Case
    {
        Field field;
        std::int64_t number;
        std::int32_t stored;
        bool wrapped;
        bool outside_advice;
    };
    const Field height = Field::of(*find_attribute("height"));
    const Field shirt_number{FieldKind::ShirtNumber};
    // Heights 148..211 are 64 values, so 212 comes round to 148. For the shirt number 300 the byte
    // is 299 mod 256 = 43, shown as 44; for 0 it is -1 mod 256 = 255, shown as 256.
    const Case cases[] = {
        {height, 210, 210, false, true}, // advised 148..205, storable 148..211
        {height, 212, 148, true, false},
        {shirt_number, 99, 99, false, false},
        {shirt_number, 120, 120, false, true},
        {shirt_number, 256, 256, false, true}, // no number
        {shirt_number, 300, 44, true, false}, // the byte keeps (300 - 1) mod 256
        {shirt_number, 0, 256, true, false},
    };
    for (const Case& c : cases) {
        const auto stored = check_field_number(c.field, c.number, OutOfRange::Wrap);
        ASSERT_TRUE(stored.has_value()) << c.number;
        EXPECT_EQ(stored->number, c.stored) << c.number;
        EXPECT_EQ(stored->wrapped, c.wrapped) << c.number;
        EXPECT_EQ(stored->outside_advice.has_value(), c.outside_advice) << c.number;
        // Refuse accepts a number exactly when Wrap would have left it alone. Lying outside the
        // advised range is reported but is no reason to refuse.
        EXPECT_EQ(check_field_number(c.field, c.number, OutOfRange::Refuse).has_value(), !c.wrapped) << c.number;
    }
}

TEST(FieldValue, RosterSlotsTakeRegularPlayersAndSquadsAlsoNone)
{
    const Field squad{FieldKind::SquadPlayer};
    const Field club{FieldKind::RosterPlayer};
    // NO_PLAYER empties a squad slot but is refused for a club's roster. The refusals below come
    // even with Wrap, so a wrong player number is not turned into some other player.
    EXPECT_TRUE(check_field_number(squad, NO_PLAYER, OutOfRange::Wrap).has_value());
    EXPECT_EQ(check_field_number(club, NO_PLAYER, OutOfRange::Wrap).error().kind, ValueErrorKind::NotAPlayer);
    EXPECT_TRUE(check_field_number(club, REGULAR_PLAYER_COUNT - 1, OutOfRange::Refuse).has_value());
    EXPECT_EQ(check_field_number(club, REGULAR_PLAYER_COUNT, OutOfRange::Wrap).error().kind,
              ValueErrorKind::NotAPlayer);
    EXPECT_EQ(check_field_number(squad, FIRST_CUSTOM_PLAYER, OutOfRange::Wrap).error().kind,
              ValueErrorKind::NotAPlayer);
}

TEST(FieldValue, FormattedValuesReadBackAsTheSameValue)
{
    for (const Attribute& attribute : attributes()) {
        const Field field = Field::of(attribute);
        const ValueRange range = field_range(field);
        for (std::int32_t value = range.low; value <= range.high; ++value) {
            // Refuse makes a text that reads back outside the range fail the test instead of being
            // wrapped into it.
            const auto read = parse_field_value(field, format_field_value(field, value), OutOfRange::Refuse);
            ASSERT_TRUE(read.has_value()) << attribute.key << " " << value;
            EXPECT_EQ(read->number, value) << attribute.key;
        }
    }
    // No item is written as empty text, not as a number or a placeholder.
    EXPECT_EQ(format_field_value(Field::of(*find_attribute("sleeves")), NO_ITEM), "");
}

TEST(FieldValue, ValuesThatStandForNothing)
{
    // The values are as shown, not as stored, so no shirt number is 256 and not the byte 0xFF.
    // Whether a value stands for nothing depends on the field: -1 has no such meaning for speed.
    const struct
    {
        Field field;
        std::int32_t shown;
        bool nothing;
    } cases[] = {
        {{FieldKind::ShirtNumber}, 256, true},
        {{FieldKind::ShirtNumber}, 255, false},
        {{FieldKind::ShirtNumber}, 1, false},
        {{FieldKind::SquadPlayer}, NO_PLAYER, true},
        {{FieldKind::SquadPlayer}, 0, false},
        {{FieldKind::RosterPlayer}, NO_PLAYER, true},
        {{FieldKind::RosterPlayer}, 4921, false},
        {Field::of(*find_attribute("sleeves")), NO_ITEM, true},
        {Field::of(*find_attribute("sleeves")), 0, false},
        {Field::of(*find_attribute("speed")), -1, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(holds_nothing(c.field, c.shown), c.nothing) << static_cast<int>(c.field.kind) << " " << c.shown;
    }
}

TEST(FieldValue, NameFieldsAreCutAfterTheirLastWholeCharacter)
{
    const std::string eight_chinese = "中文中文中文中文"; // 24 bytes of UTF-8
    // The 24 bytes fill the club name exactly, so the x behind them is dropped and the text counts
    // as altered.
    const auto club = check_field_text({FieldKind::ClubName}, utf8_to_display(eight_chinese + "x"));
    EXPECT_TRUE(club.altered);
    EXPECT_EQ(display_to_utf8(club.text), eight_chinese);
    // With the x in front, 1 + 7 * 3 = 22 bytes hold whole characters. The next one would need
    // bytes 23 to 25 and is left out entirely, although two bytes are still free.
    const auto cut = check_field_text({FieldKind::ClubName}, utf8_to_display("x" + eight_chinese));
    EXPECT_EQ(display_to_utf8(cut.text), "x中文中文中文中"); // no part of the ninth character is left
    EXPECT_FALSE(check_field_text({FieldKind::StadiumName}, utf8_to_display(eight_chinese)).altered);
}

TEST(ClubName, RenameStoresTheFieldAndNotesTheClub)
{
    test::FixtureSave fixture;
    // The old name has 21 bytes and is longer than the new one, so leftovers of it would show in
    // the check of the field's end.
    fixture.club_name(3, "Old Name Old Name Old");
    SaveImage image = fixture.image();
    Edit edit(image);
    const NameRename renamed = rename_club(edit, 3, utf8_to_display("北国"));
    const ChangeSet changes = edit.finish();
    EXPECT_EQ(display_to_utf8(club_name(image, 3)), "北国");
    EXPECT_EQ(renamed.stored_name, club_name(image, 3));
    const auto field = image.bytes(team_name_offset(3), TEAM_NAME_SIZE);
    // The new name takes 2 * 3 = 6 bytes of UTF-8, and everything behind it must be zero.
    EXPECT_TRUE(std::all_of(field.begin() + 6, field.end(), [](Byte b) { return b == 0; }));
    ASSERT_EQ(changes.fields().size(), 1u);
    // rename_club counts clubs from 0, while the change note gives the index in the catalogue,
    // where club 3 is FIRST_CLUB + 3.
    EXPECT_EQ(changes.fields()[0].entity, (EntityRef{EntityKind::Roster, FIRST_CLUB + 3}));
    // Every byte outside the name field is as it was.
    changes.revert(image);
    EXPECT_TRUE(image == fixture.image());
    Edit nothing(image);
    // CLUB_COUNT is one past the last club, so the rename writes nothing and the edit ends without
    // changes.
    static_cast<void>(rename_club(nothing, CLUB_COUNT, "x"));
    EXPECT_TRUE(nothing.finish().empty());
}

} // namespace
} // namespace zud4
