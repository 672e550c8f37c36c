// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/stadium.hpp"

#include "player/text_codecs.hpp"
#include "support/adversarial_save.hpp"
#include "support/field_notes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zud4 {
namespace {

using namespace std::string_view_literals;

// Checks how stadium names are read from a save image and renamed in it. A name is a field of
// STADIUM_NAME_SIZE bytes in UTF-8, ended by a zero byte unless it fills the field, while callers
// see display text in code page 936 with escapes such as \# and \r. The rename tests open an Edit
// on a fixture's image, call rename_stadium, then take the ChangeSet from finish() and compare
// bytes, returned name, cut flag and recorded changes.
std::string repeated(char c, std::size_t count)
{
    return std::string(count, c);
}

TEST(StadiumName, ShowsTheFieldUpToItsZeroByte)
{
    struct Case
    {
        int i;
        std::string_view stored;
        DisplayText shown;
    };
    // The sv suffix keeps the bytes behind an embedded zero: "AB\0junk"sv is 7 long, a plain
    // literal would convert to 2. The Gate literal is split because a hex escape swallows
    // following hex digits, so "\x11" and "1" must stay apart.
    const Case cases[] = {
        {0, "Arena", "Arena"},
        {1, "AB\0junk"sv, "AB"},
        {2,
         "Gate\x11"
         "1\x0A"
         "B"sv,
         "Gate\\#1\\rB"},
        {3, "\xE4\xB8\xAD", utf8_to_display("中")},
        {4, "\xC3\xB8", "?"}, // a character code page 936 lacks
        {STADIUM_COUNT - 1, "Last", "Last"},
    };
    test::FixtureSave save;
    for (const Case& c : cases) {
        save.stadium_name(c.i, c.stored);
    }
    // A name of the whole field runs up to the next stadium's name, which must not join it.
    save.stadium_name(10, repeated('S', STADIUM_NAME_SIZE)).stadium_name(11, "Next");
    // Reading starts only after all names are written, so a write that spilled into another
    // stadium's field shows here.
    for (const Case& c : cases) {
        EXPECT_EQ(stadium_name(save.image(), c.i), c.shown) << c.i;
    }
    EXPECT_EQ(stadium_name(save.image(), 10), repeated('S', STADIUM_NAME_SIZE));
    EXPECT_EQ(stadium_name(save.image(), 11), "Next");
}

// One rename with its expected outcome; text is in display form, stored is in the save's own
// bytes.
struct RenameCase
{
    std::string what;
    int i;
    DisplayText text;
    std::string stored; // the field's bytes up to the zero bytes that fill it
    bool cut;
};

// The limit of 61 counts stored bytes, not display characters. With the three-byte character, 58 +
// 3 = 61 fits, but 59 + 3 = 62 does not, so the whole character goes and 59 bytes remain. The
// escape \# is two display characters but one stored byte, so 60 letters and the escape still fit.
std::vector<RenameCase> rename_cases()
{
    const DisplayText zhong = utf8_to_display("中"); // three bytes of UTF-8
    const DisplayText e_acute = utf8_to_display("é"); // two bytes of UTF-8
    return {
        {"a short name over a full field", 3, "Arena", "Arena", false},
        {"the first stadium", 0, "Home", "Home", false},
        {"the last stadium", STADIUM_COUNT - 1, "Away", "Away", false},
        {"escapes",
         4,
         "Gate\\#1\\r",
         "Gate\x11"
         "1\x0A",
         false},
        {"empty", 5, "", "", false},
        {"61 bytes, no terminator", 6, repeated('a', 61), repeated('a', 61), false},
        {"62 bytes", STADIUM_COUNT - 1, repeated('b', 62), repeated('b', 61), true},
        {"a three-byte character ending at byte 61", 7, repeated('c', 58) + zhong, repeated('c', 58) + "中", false},
        {"a three-byte character across the end", 8, repeated('d', 59) + zhong, repeated('d', 59), true},
        {"a three-byte character just behind the end", 9, repeated('e', 60) + zhong, repeated('e', 60), true},
        {"a two-byte character ending at byte 61", 10, repeated('f', 59) + e_acute, repeated('f', 59) + "é", false},
        {"a two-byte character across the end", 11, repeated('g', 60) + e_acute, repeated('g', 60), true},
        {"an escape ending at byte 61", 12, repeated('h', 60) + "\\#", repeated('h', 60) + "\x11", false},
    };
}

TEST(RenameStadium, StoresTheEncodingCutAfterTheLastWholeCharacter)
{
    // Every byte of the table and around it is set, so a byte left uncleared or written beyond the
    // field shows.
    constexpr std::size_t MARGIN = 8;
    const std::size_t first = stadium_name_offset(0) - MARGIN;
    const std::size_t end = stadium_name_offset(STADIUM_COUNT - 1) + STADIUM_NAME_SIZE + MARGIN;
    test::FixtureSave save;
    std::ranges::fill(save.image().bytes(first, end - first), Byte{'x'});
    const SaveImage pristine = save.image();

    for (const RenameCase& c : rename_cases()) {
        SCOPED_TRACE(c.what);
        // Read before the rename, because the edit overwrites the field this name comes from.
        const DisplayText old_name = stadium_name(save.image(), c.i);
        // The expected image is built from the literal bytes of the case, so the comparison does
        // not lean on the encoder under test. For "Arena", bytes 0 to 4 are letters and 5 to 60
        // are zero.
        SaveImage expected = save.image();
        const std::size_t offset = stadium_name_offset(c.i);
        for (std::size_t k = 0; k < STADIUM_NAME_SIZE; ++k) {
            expected.set_byte(offset + k, k < c.stored.size() ? static_cast<Byte>(c.stored[k]) : Byte{0});
        }

        Edit edit(save.image());
        const StadiumRename result = rename_stadium(edit, c.i, c.text);
        const ChangeSet changes = edit.finish();
        // Comparing whole images also covers the margins and the other stadiums' fields.
        EXPECT_EQ(save.image(), expected);
        EXPECT_EQ(result.cut, c.cut);
        EXPECT_EQ(result.stored_name, stadium_name(save.image(), c.i));
        EXPECT_EQ(result.stored_name, utf8_to_text(expected.bytes(offset, STADIUM_NAME_SIZE)));
        // A rename must record exactly one field change, with the shown names before and after it.
        const std::vector<test::FieldNote> notes{{{EntityKind::Stadium, c.i}, "name", old_name, result.stored_name}};
        EXPECT_EQ(test::field_notes(changes.fields()), notes);

        // Reverting must bring back every byte, and it gives the next case a full field of x to
        // overwrite.
        changes.revert(save.image());
        EXPECT_EQ(save.image(), pristine);
    }
}

TEST(RenameStadium, TheSameBytesRecordNothing)
{
    test::FixtureSave save;
    save.stadium_name(3, "Arena").stadium_name(6, repeated('a', STADIUM_NAME_SIZE));
    const SaveImage before = save.image();

    struct Case
    {
        int i;
        DisplayText text;
        bool cut;
    };
    // The cut flag tells about the text passed in, not about a change: 62 letters cut to 61 equal
    // the stored field, so cut is true while the change set stays empty.
    const Case cases[] = {
        {3, "Arena", false},
        {6, repeated('a', STADIUM_NAME_SIZE), false},
        {6, repeated('a', STADIUM_NAME_SIZE + 1), true}, // cut to the bytes the field holds
        {7, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Edit edit(save.image());
        const StadiumRename result = rename_stadium(edit, c.i, c.text);
        const ChangeSet changes = edit.finish();
        EXPECT_TRUE(changes.empty());
        EXPECT_TRUE(changes.fields().empty());
        EXPECT_EQ(result.cut, c.cut);
        EXPECT_EQ(result.stored_name, stadium_name(before, c.i));
    }
    EXPECT_EQ(save.image(), before);
}

// The shown name of a field with bytes behind its zero byte stores without them: a front end renames
// only a stadium whose text the user changed.
TEST(RenameStadium, StoringTheShownNameClearsBytesBehindTheName)
{
    test::FixtureSave save = test::adversarial_save();
    const DisplayText shown = stadium_name(save.image(), 0);
    // The rest of the test relies on this field showing as two characters, so it stops here if the
    // fixture differs.
    ASSERT_EQ(shown, "AB");

    Edit edit(save.image());
    const StadiumRename result = rename_stadium(edit, 0, shown);
    const ChangeSet changes = edit.finish();
    EXPECT_EQ(result.stored_name, "AB");
    // The shown name is the same before and after, yet a change is recorded, because the bytes
    // behind the name differ.
    EXPECT_FALSE(changes.empty());
    const auto field = save.image().bytes(stadium_name_offset(0), STADIUM_NAME_SIZE);
    // Skips the two letters; the other 59 bytes, terminator included, must be zero.
    EXPECT_TRUE(std::all_of(field.begin() + 2, field.end(), [](Byte b) { return b == 0; }));
}

} // namespace
} // namespace zud4
