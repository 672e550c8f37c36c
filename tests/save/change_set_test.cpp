// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/change_log.hpp"
#include "save/change_set.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace zud4 {
namespace {

// Every byte differs from its neighbours, so a patch at the wrong offset or with the wrong old bytes shows.
const SaveImage& original()
{
    // Built once and shared by all tests, which copy it before editing. The step of 7 gives 3, 10,
    // 17 and so on; as 7 is odd, the pattern repeats only after 256 bytes, so any smaller shift
    // shows.
    static const SaveImage image = [] {
        SaveImage result;
        auto bytes = result.bytes();
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = static_cast<Byte>(i * 7 + 3);
        }
        return result;
    }();
    return image;
}

// A copy of the untouched bytes, used both as expected old bytes and as a write that changes
// nothing.
Bytes original_bytes(std::size_t offset, std::size_t count)
{
    const auto bytes = original().bytes(offset, count);
    return Bytes(bytes.begin(), bytes.end());
}

// The original bytes with `mask` xor-ed in: every byte differs from the original for a mask without a zero bit.
Bytes xored(std::size_t offset, std::size_t count, Byte mask)
{
    Bytes bytes = original_bytes(offset, count);
    for (Byte& b : bytes) {
        b = static_cast<Byte>(b ^ mask);
    }
    return bytes;
}

// Every bit inverted, so each byte of such a write is sure to be a change from the original.
Bytes flipped(std::size_t offset, std::size_t count)
{
    return xored(offset, count, 0xFF);
}

Bytes joined(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

struct Write
{
    std::size_t offset;
    Bytes bytes;
};

// The order counts: a later write lands on top of what the earlier ones left.
void perform(Edit& edit, const std::vector<Write>& writes)
{
    for (const Write& w : writes) {
        edit.write(w.offset, w.bytes);
    }
}

// The net change between two images: the maximal runs of bytes that differ.
std::vector<BytePatch> difference(const SaveImage& before, const SaveImage& after)
{
    // Worked out from the two images alone, without an Edit, so that it can serve as an
    // independent answer for the random writes.
    std::vector<BytePatch> patches;
    std::size_t i = 0;
    while (i < SAVE_SIZE) {
        if (before.byte(i) == after.byte(i)) {
            ++i;
            continue;
        }
        // A run takes in up to JOINED_GAP equal bytes between two that differ.
        std::size_t end = i + 1;
        // `end` is just past the last differing byte, so k - end is the number of equal bytes
        // since then. With a gap of 8, differences at 1100 and 1109 join: end is 1101 and k - end
        // reaches 8. At 1200 and 1210 it would have to reach 9, so the loop stops and two patches
        // result.
        for (std::size_t k = end; k < SAVE_SIZE && k - end <= ChangeSet::JOINED_GAP; ++k) {
            if (before.byte(k) != after.byte(k)) {
                end = k + 1;
            }
        }
        const auto old_bytes = before.bytes(i, end - i);
        const auto new_bytes = after.bytes(i, end - i);
        // Because `end` moves only past a differing byte, a patch never begins or ends with an
        // equal byte; equal ones occur only inside it.
        patches.push_back({i, Bytes(old_bytes.begin(), old_bytes.end()), Bytes(new_bytes.begin(), new_bytes.end())});
        i = end;
    }
    return patches;
}

// Only the new bytes are listed; the old ones are taken from the original image at the same
// offset.
struct ExpectedPatch
{
    std::size_t offset;
    Bytes after;
};

// Writes made in order on a fresh copy of the original, and the patches that must remain, sorted
// by offset.
struct NetCase
{
    std::string what;
    std::vector<Write> writes;
    std::vector<ExpectedPatch> patches;
};

// The rows are shared by the tests of finishing, of undo and redo, and of rollback. In the
// bridging row, 1000 to 1001 and 1004 to 1005 are flipped, then 1001 to 1004 are written over. One
// patch from 1000 to 1005 remains, in which 1001 and 1004 hold their latest values and not the
// flipped ones.
std::vector<NetCase> net_cases()
{
    return {
        {"no write", {}, {}},
        {"a write of equal bytes", {{100, original_bytes(100, 4)}}, {}},
        {"a byte written and written back", {{200, flipped(200, 1)}, {200, original_bytes(200, 1)}}, {}},
        {"overlapping writes", {{300, flipped(300, 4)}, {302, flipped(302, 4)}}, {{300, flipped(300, 6)}}},
        {"adjacent writes", {{400, flipped(400, 2)}, {402, flipped(402, 2)}}, {{400, flipped(400, 4)}}},
        {"writes in descending order",
         {{600, flipped(600, 1)}, {500, flipped(500, 1)}},
         {{500, flipped(500, 1)}, {600, flipped(600, 1)}}},
        {"equal bytes inside one write, within the joined gap",
         {{700, joined({flipped(700, 1), original_bytes(701, 8), flipped(709, 1)})}},
         {{700, joined({flipped(700, 1), original_bytes(701, 8), flipped(709, 1)})}}},
        {"equal bytes inside one write, beyond the joined gap",
         {{700, joined({flipped(700, 1), original_bytes(701, 9), flipped(710, 1)})}},
         {{700, flipped(700, 1)}, {710, flipped(710, 1)}}},
        {"a run written back in its middle",
         {{800, flipped(800, 5)}, {802, original_bytes(802, 1)}},
         {{800, joined({flipped(800, 2), original_bytes(802, 1), flipped(803, 2)})}}},
        {"a second write over the first",
         {{900, xored(900, 2, 0x0F)}, {900, xored(900, 2, 0xF0)}},
         {{900, xored(900, 2, 0xF0)}}},
        {"a write bridging two earlier ones",
         {{1000, flipped(1000, 2)}, {1004, flipped(1004, 2)}, {1001, xored(1001, 4, 0x0F)}},
         {{1000, joined({flipped(1000, 1), xored(1001, 4, 0x0F), flipped(1005, 1)})}}},
        {"writes eight bytes apart",
         {{1100, flipped(1100, 1)}, {1109, flipped(1109, 1)}},
         {{1100, joined({flipped(1100, 1), original_bytes(1101, 8), flipped(1109, 1)})}}},
        {"writes nine bytes apart",
         {{1200, flipped(1200, 1)}, {1210, flipped(1210, 1)}},
         {{1200, flipped(1200, 1)}, {1210, flipped(1210, 1)}}},
        {"the first and the last byte of the image",
         {{SAVE_SIZE - 1, flipped(SAVE_SIZE - 1, 1)}, {0, flipped(0, 1)}},
         {{0, flipped(0, 1)}, {SAVE_SIZE - 1, flipped(SAVE_SIZE - 1, 1)}}},
    };
}

TEST(ChangeSet, HoldsTheNetChangeAsSortedDisjointRuns)
{
    for (const NetCase& c : net_cases()) {
        SCOPED_TRACE(c.what);
        SaveImage image = original();
        Edit edit(image);
        perform(edit, c.writes);
        // Finishing hands over the net change and leaves the writes in the image.
        const ChangeSet set = edit.finish();

        std::vector<BytePatch> expected;
        SaveImage after = original();
        std::size_t bytes = 0;
        for (const ExpectedPatch& p : c.patches) {
            // The old bytes must be those from before the edit, not from between two writes: in
            // the row at 900 that is the original, never the result of the 0x0F mask.
            expected.push_back({p.offset, original_bytes(p.offset, p.after.size()), p.after});
            std::ranges::copy(p.after, after.bytes(p.offset, p.after.size()).begin());
            // Equal bytes taken into a patch count as well: two changed bytes with eight equal
            // ones between them make 10.
            bytes += p.after.size();
        }
        EXPECT_EQ(set.patches(), expected);
        EXPECT_EQ(set.empty(), expected.empty());
        EXPECT_EQ(set.byte_count(), bytes);
        EXPECT_TRUE(image == after) << "the image keeps the writes";
    }
}

TEST(ChangeSet, AppliesAndRevertsOnAnotherImage)
{
    for (const NetCase& c : net_cases()) {
        SCOPED_TRACE(c.what);
        SaveImage image = original();
        Edit edit(image);
        perform(edit, c.writes);
        const ChangeSet set = edit.finish();

        SaveImage copy = original();
        set.apply(copy);
        EXPECT_TRUE(copy == image) << "redo";
        // Patches hold the values to put in place, so applying a set twice must give the same
        // image as applying it once.
        set.apply(copy);
        EXPECT_TRUE(copy == image) << "redo on the state the set left";
        set.revert(copy);
        EXPECT_TRUE(copy == original()) << "undo";
        // The image that was edited directly and a copy that got the set by apply() must both come
        // back to the original.
        set.revert(image);
        EXPECT_TRUE(image == original()) << "undo on the edited image";
    }
}

TEST(Edit, PutsEveryByteBackWhenNotFinished)
{
    for (const NetCase& c : net_cases()) {
        SCOPED_TRACE(c.what);
        SaveImage image = original();
        {
            Edit edit(image);
            perform(edit, c.writes);
        }
        EXPECT_TRUE(image == original()) << "destroyed without finish()";

        // Starts on the same image, so this half also relies on the destructor having restored it.
        Edit edit(image);
        perform(edit, c.writes);
        edit.rollback();
        EXPECT_TRUE(image == original()) << "rollback()";
        EXPECT_TRUE(edit.finish().empty()) << "a rolled back edit has nothing left to finish";
        // Checked again because finish() after a rollback must not bring the writes back.
        EXPECT_TRUE(image == original());
    }
}

TEST(Edit, ShowsItsWritesAtOnce)
{
    SaveImage image = original();
    Edit edit(image);
    edit.write_byte(10, 0xAB);
    // Stored low byte first: 0x34 at offset 40 and 0x12 at 41. Read back the same way, the bytes
    // 0x01, 0x02 at offset 80 make 0x0201.
    edit.write_u16(40, 0x1234);
    edit.write(80, Bytes{0x01, 0x02});
    EXPECT_EQ(edit.image().byte(10), 0xAB);
    EXPECT_EQ(edit.image().byte(40), 0x34);
    EXPECT_EQ(edit.image().byte(41), 0x12);
    EXPECT_EQ(edit.image().read_u16(80), 0x0201);
    // The edit works on the caller's image itself and not on a copy, so its writes can be seen
    // there before finish().
    EXPECT_EQ(&edit.image(), &image);

    const ChangeSet set = edit.finish();
    // The three writes lie further apart than the joined gap, and each written byte differs from
    // the original (byte 10 was 0x49), so each write stays a patch of its own and at full length.
    const std::vector<BytePatch> expected{
        {10, original_bytes(10, 1), {0xAB}},
        {40, original_bytes(40, 2), {0x34, 0x12}},
        {80, original_bytes(80, 2), {0x01, 0x02}},
    };
    EXPECT_EQ(set.patches(), expected);
}

// Many writes of random length, half of their bytes the ones already there, over a small window so that
// they overlap, touch and undo each other in every way.
TEST(Edit, RandomWritesGiveTheDifferenceOfTheImages)
{
    // Writes start at 5000 to 5063 and are at most 8 bytes long, so 40 of them fall on no more
    // than 71 bytes and must overlap often.
    constexpr std::size_t WINDOW = 64;
    constexpr std::size_t BASE = 5000;
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        // A fixed seed makes a failure repeatable with the same standard library. The
        // distributions may give other numbers in another one, which does no harm since the
        // expected patches are computed from the images.
        std::mt19937 rng(seed);
        std::uniform_int_distribution<std::size_t> at(0, WINDOW - 1);
        std::uniform_int_distribution<std::size_t> length(1, 8);
        std::uniform_int_distribution<int> byte(0, 255);
        std::bernoulli_distribution keep(0.5);

        std::vector<Write> writes;
        for (int k = 0; k < 40; ++k) {
            const std::size_t offset = BASE + at(rng);
            Bytes bytes = original_bytes(offset, length(rng));
            for (Byte& b : bytes) {
                // About half the bytes keep their original value, so a write can also take back
                // what an earlier one changed.
                if (!keep(rng)) {
                    b = static_cast<Byte>(byte(rng));
                }
            }
            writes.push_back({offset, bytes});
        }

        SaveImage image = original();
        Edit edit(image);
        perform(edit, writes);
        const ChangeSet set = edit.finish();
        // The set built up write by write must equal a plain comparison of the image before and
        // after.
        EXPECT_EQ(set.patches(), difference(original(), image));

        SaveImage copy = original();
        set.apply(copy);
        EXPECT_TRUE(copy == image);

        SaveImage rolled_back = original();
        {
            // The same writes once more, dropped without finish(): overlapping writes must be
            // undone to the original, not to a value in between.
            Edit abandoned(rolled_back);
            perform(abandoned, writes);
        }
        EXPECT_TRUE(rolled_back == original());
    }
}

// Whether notes are kept depends on the net change when the edit finishes, not on whether
// something was written.
TEST(Edit, KeepsNotesOnlyWhenBytesChanged)
{
    const FieldChange note = number_change({EntityKind::Player, 3}, ChangedField::Attribute, 4, 20, 21);
    const FieldChange other = text_change({EntityKind::Stadium, 29}, ChangedField::Name, "A", "B");

    struct Case
    {
        std::string what;
        std::vector<Write> writes;
        bool kept;
    };
    const Case cases[] = {
        {"no write", {}, false},
        {"a write of equal bytes", {{40, original_bytes(40, 3)}}, false},
        {"a byte written and written back", {{50, flipped(50, 1)}, {50, original_bytes(50, 1)}}, false},
        {"a changed byte", {{60, flipped(60, 1)}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveImage image = original();
        Edit edit(image);
        // One note comes before the writes and one after them, so neither may be judged by the
        // state of the image at the moment it is made. Kept notes stay in the order they were
        // given.
        edit.note(note);
        perform(edit, c.writes);
        edit.note(other);
        const ChangeSet set = edit.finish();
        const std::vector<FieldChange> expected
            = c.kept ? std::vector<FieldChange>{note, other} : std::vector<FieldChange>{};
        EXPECT_EQ(set.fields(), expected);
    }
}

ChangeSet flip_byte(SaveImage& image, std::size_t offset)
{
    Edit edit(image);
    // The complement always differs from the byte, so the returned set is never empty; the image
    // keeps the change.
    edit.write_byte(offset, static_cast<Byte>(~image.byte(offset)));
    return edit.finish();
}

// A note keeps a name's texts on the heap in the place where other notes keep numbers: every copy, move
// and assignment between the two kinds must leave each note whole and the moved-from one harmless.
TEST(FieldChange, CopiesMovesAndAssignmentsKeepNumbersAndTexts)
{
    const FieldChange number = number_change({EntityKind::Player, -185}, ChangedField::Attribute, 7, -1, 300, true);
    const FieldChange text = text_change({EntityKind::Stadium, 29}, ChangedField::Name, "Old ground", "New ground");
    const FieldChange slot = number_change({EntityKind::Roster, 4921}, ChangedField::Slot, 119, 65534, -1);
    // All nine pairs, each value onto itself included, so a text replaces numbers, numbers replace
    // a text, and each kind replaces its own.
    for (const FieldChange* from : {&number, &text, &slot}) {
        for (const FieldChange* onto : {&number, &text, &slot}) {
            SCOPED_TRACE(side_value(*from, true) + " onto " + side_value(*onto, true));
            FieldChange copied = *onto;
            copied = *from;
            EXPECT_EQ(copied, *from);
            FieldChange moved = *onto;
            // A copy is moved from, so that `*from` stays whole for the comparisons and for the
            // later rounds.
            FieldChange source = *from;
            moved = std::move(source);
            EXPECT_EQ(moved, *from);
            // Move construction leaves `moved` as the moved-from note that the assignment below
            // fills again.
            FieldChange built(std::move(moved));
            EXPECT_EQ(built, *from);
            moved = *onto; // a moved-from note takes a new value
            EXPECT_EQ(moved, *onto);
        }
    }
    // Without a pair that must differ, a comparison that always says equal would pass everything
    // above.
    EXPECT_NE(number, slot);
    EXPECT_NE(text, text_change({EntityKind::Stadium, 29}, ChangedField::Name, "Old ground", "New"));
}

TEST(FieldChange, SidesReadAsText)
{
    struct Case
    {
        FieldChange change;
        DisplayText before;
        DisplayText after;
    };
    // The lowest int is written as a subtraction because 2147483648 alone does not fit in an int.
    // In the last row both texts are "A" and only the stored bytes differ, so the sides must show
    // the bytes in hex.
    const Case cases[] = {
        {number_change({EntityKind::Player, 3}, ChangedField::Attribute, 0, -2147483647 - 1, 2147483647),
         "-2147483648",
         "2147483647"},
        {number_change({EntityKind::Roster, 64}, ChangedField::Slot, 3, -1, 65534), "-1", "65534"},
        {text_change({EntityKind::Player, 5}, ChangedField::Name, "", "Alpha"), "", "Alpha"},
        {name_change({EntityKind::Player, 5}, ChangedField::ShirtName, "A", "A", Bytes{0x41, 0x00}, Bytes{0x41, 0x7F}),
         "41 00",
         "41 7F"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(side_value(c.change, false), c.before);
        EXPECT_EQ(side_value(c.change, true), c.after);
    }
    // Asked for as ShirtName, the change must come out as ShirtNameBytes, since the texts are
    // equal and only the bytes tell the sides apart.
    EXPECT_EQ(cases[3].change.field, ChangedField::ShirtNameBytes);
}

TEST(ChangeLog, ModifiedExactlyWhenSetsFollowTheLastSave)
{
    SaveImage image;
    ChangeLog log;
    EXPECT_FALSE(log.modified());

    // An edit that changed nothing yields an empty set, which must neither enter the log nor mark
    // it as modified.
    log.record(ChangeSet{});
    EXPECT_FALSE(log.modified()) << "an empty set is no change";
    EXPECT_TRUE(log.sets().empty());

    const ChangeSet first = flip_byte(image, 1);
    log.record(first);
    EXPECT_TRUE(log.modified());
    ASSERT_EQ(log.sets().size(), 1u);
    EXPECT_EQ(log.sets()[0].patches(), first.patches());

    // Saving moves the mark but keeps the sets: after the next change the log holds two of them.
    log.mark_saved();
    EXPECT_FALSE(log.modified());
    log.record(ChangeSet{});
    EXPECT_FALSE(log.modified()) << "an empty set after a save";

    log.record(flip_byte(image, 2));
    EXPECT_TRUE(log.modified());
    EXPECT_EQ(log.sets().size(), 2u);

    // Resets a log with unsaved changes, which must drop the sets along with the modified state.
    log.reset();
    EXPECT_FALSE(log.modified()) << "a file just opened";
    EXPECT_TRUE(log.sets().empty());

    log.record(flip_byte(image, 3));
    EXPECT_TRUE(log.modified()) << "a change after opening";
    // This time the reset follows a save, so the mark of that save must not make the emptied log
    // look modified.
    log.mark_saved();
    log.reset();
    EXPECT_FALSE(log.modified());
}

} // namespace
} // namespace zud4
