// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/name_supplement.hpp"

#include "support/fixture_save.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace zud4 {
namespace {

using namespace std::literals;
using test::FixtureSave;
using test::TempDir;

// Builds supplement images entry by entry; the bytes the fill must not copy are set to 0xEE so a
// copy of the wrong range shows.
class SupplementBuilder
{
public:
    // Runs after bytes_ has been set to zeros at full size. Bytes before SUPPLEMENT_ENTRIES_OFFSET
    // therefore stay zero, and just those from there on are marked.
    SupplementBuilder() { std::fill(bytes_.begin() + SUPPLEMENT_ENTRIES_OFFSET, bytes_.end(), Byte{0xEE}); }

    // Writes one key and its two text fields, and returns the builder so that calls can be
    // chained. Nothing is checked: k must lie inside the table, and the texts must fit
    // NAME_FIELD_SIZE bytes (two per unit) and SHIRT_NAME_SIZE, or they run into the bytes that
    // follow.
    SupplementBuilder& entry(int k, std::uint16_t key, std::u16string_view name, std::string_view shirt_name)
    {
        const std::size_t key_offset = SUPPLEMENT_KEYS_OFFSET + 2 * static_cast<std::size_t>(k);
        // Keys are stored low byte first: 4922 is 0x133A and becomes 3A 13.
        bytes_[key_offset] = static_cast<Byte>(key & 0xFF);
        bytes_[key_offset + 1] = static_cast<Byte>(key >> 8);
        const std::size_t entry = SUPPLEMENT_ENTRIES_OFFSET + SUPPLEMENT_ENTRY_SIZE * static_cast<std::size_t>(k);
        // Clears the 0xEE marks from the whole field, so a name shorter than the field is followed
        // by zeros.
        std::fill_n(bytes_.begin() + static_cast<std::ptrdiff_t>(entry), NAME_FIELD_SIZE, Byte{0});
        for (std::size_t i = 0; i < name.size(); ++i) {
            bytes_[entry + 2 * i] = static_cast<Byte>(name[i] & 0xFF);
            bytes_[entry + 2 * i + 1] = static_cast<Byte>(name[i] >> 8);
        }
        const std::size_t shirt = entry + SUPPLEMENT_SHIRT_NAME_OFFSET;
        std::fill_n(bytes_.begin() + static_cast<std::ptrdiff_t>(shirt), SHIRT_NAME_SIZE, Byte{0});
        // No terminator is written; the zeros from the line above serve for shorter names.
        std::copy(shirt_name.begin(), shirt_name.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(shirt));
        return *this;
    }

    [[nodiscard]] NameSupplement supplement() const
    {
        // std::copy does not grow its target, so result.bytes must already have room for
        // SUPPLEMENT_SIZE bytes.
        NameSupplement result;
        std::copy(bytes_.begin(), bytes_.end(), result.bytes.begin());
        return result;
    }
    [[nodiscard]] const Bytes& bytes() const { return bytes_; }

private:
    Bytes bytes_ = Bytes(SUPPLEMENT_SIZE, Byte{0});
};

// Every record gets a name and attribute bytes, so any write outside the filled fields shows in a
// comparison of whole images.
FixtureSave named_save()
{
    FixtureSave save;
    for (PlayerNumber n = 0; n < REGULAR_PLAYER_COUNT; ++n) {
        // The nonempty name makes the fill pass over these players until a test empties one. The
        // attribute byte wraps at 256, so player 256 gets 0 again.
        save.player_name(n, u"P").shirt_name(n, "SHIRT").attribute_bytes(n, static_cast<Byte>(n));
    }
    for (PlayerNumber n = FIRST_CUSTOM_PLAYER; n <= LAST_CUSTOM_PLAYER; ++n) {
        save.attribute_bytes(n, 0x55);
    }
    return save;
}

// Fills as opening a save does, in an edit of its own; returns what the fill changed.
ChangeSet fill(SaveImage& image, const NameSupplement& supplement)
{
    // The edit has to be finished to yield its ChangeSet; tests call empty() on that to see
    // whether the fill wrote anything.
    Edit edit(image);
    fill_empty_names(edit, supplement);
    return edit.finish();
}

// A key is the player number plus one, so key 11 names player 10 and key 4922 names player 4921.
TEST(FillEmptyNames, CopiesNameAndShirtNameOfTheFirstMatchingEntry)
{
    const SupplementBuilder supplement = SupplementBuilder()
                                             .entry(0, 11, u"Tenth", "TEN")
                                             .entry(3, 1, u"\u9996\u4F4D", "FIRST")
                                             .entry(7, 11, u"Later", "LATER") // same key: entry 0 wins
                                             .entry(9, 4922, u"Last", "LAST")
                                             .entry(198, 30, u"Thirty", "THIRTY");
    FixtureSave save = named_save();
    save.player_name(10, u"").shirt_name(10, "OLD").player_name(0, u"").player_name(4921, u"");
    save.player_name(29, u"Kept"); // named players keep their name even when a key names them

    // Starts from a fresh named_save, not from the filled image, so the whole-image comparison
    // also catches stray writes. Player 29 keeps the shirt name SHIRT although key 30 offers
    // THIRTY.
    FixtureSave expected = named_save();
    expected.player_name(10, u"Tenth").shirt_name(10, "TEN");
    expected.player_name(0, u"\u9996\u4F4D").shirt_name(0, "FIRST");
    expected.player_name(4921, u"Last").shirt_name(4921, "LAST");
    expected.player_name(29, u"Kept");

    (void)fill(save.image(), supplement.supplement());
    EXPECT_EQ(save.image(), expected.image());
}

TEST(FillEmptyNames, FirstUnitZeroCountsAsEmpty)
{
    const SupplementBuilder supplement = SupplementBuilder().entry(0, 6, u"Filled", "FILLED");
    FixtureSave save = named_save();
    // The sv suffix keeps the zero and the units after it; a plain literal read as a string would
    // end at the zero.
    save.player_name(5, u"\0Rest"sv);

    FixtureSave expected = named_save();
    expected.player_name(5, u"Filled").shirt_name(5, "FILLED");

    (void)fill(save.image(), supplement.supplement());
    EXPECT_EQ(save.image(), expected.image());
}

TEST(FillEmptyNames, EntryWithoutNameStillOverwritesShirtName)
{
    const SupplementBuilder supplement = SupplementBuilder().entry(0, 6, u"", "NEW");
    FixtureSave save = named_save();
    // Both old texts leave something behind if a field is not replaced whole: Rest after the zero,
    // and the tail of OLDSHIRTNAME after NEW.
    save.player_name(5, u"\0Rest"sv).shirt_name(5, "OLDSHIRTNAME");

    FixtureSave expected = named_save();
    expected.player_name(5, u"").shirt_name(5, "NEW");

    (void)fill(save.image(), supplement.supplement());
    EXPECT_EQ(save.image(), expected.image());
}

TEST(FillEmptyNames, KeysOutsideTheRegularPlayersMatchNobody)
{
    // 0xFFFF is -1 + 1 for a signed comparison and would hit custom player -2; 4923 is one past
    // the last regular player.
    const SupplementBuilder supplement = SupplementBuilder()
                                             .entry(0, 0, u"Zero", "ZERO")
                                             .entry(1, 4923, u"Past", "PAST")
                                             .entry(2, 0xFFFF, u"Minus", "MINUS")
                                             .entry(3, 0xFFFE, u"Minus", "MINUS");
    FixtureSave save = named_save();
    // A copy, taken before the fill changes the image in place.
    const SaveImage before = save.image();

    EXPECT_TRUE(fill(save.image(), supplement.supplement()).empty());
    EXPECT_EQ(save.image(), before);
}

TEST(FillEmptyNames, AllZeroSupplementChangesNothing)
{
    // Players are left unnamed here, so it is the zero keys, not existing names, that must keep
    // the fill from writing.
    FixtureSave save;
    const SaveImage before = save.image();
    EXPECT_TRUE(fill(save.image(), NameSupplement{}).empty());
    EXPECT_EQ(save.image(), before);
}

TEST(FillEmptyNames, SecondFillChangesNothing)
{
    const SupplementBuilder supplement = SupplementBuilder().entry(0, 1, u"Once", "ONCE");
    FixtureSave save;
    // The first fill must change something, or the empty second one would prove nothing. After it
    // player 0 is named Once, so key 1 no longer finds an empty name.
    EXPECT_FALSE(fill(save.image(), supplement.supplement()).empty());
    const SaveImage once = save.image();
    EXPECT_TRUE(fill(save.image(), supplement.supplement()).empty());
    EXPECT_EQ(save.image(), once);
}

TEST(ReadNameSupplement, ReadsAtMostTheSupplementSize)
{
    TempDir dir;
    const SupplementBuilder built = SupplementBuilder().entry(0, 1, u"Name", "SHIRT").entry(198, 2, u"End", "END");

    Bytes exact = built.bytes();
    test::write_bytes(dir.file("exact.bin"), exact);
    EXPECT_EQ(read_name_supplement(dir.file("exact.bin")).bytes, built.supplement().bytes);

    Bytes longer = exact;
    // The 100 extra bytes have a value of their own, and the result must equal the one from the
    // exact file.
    longer.insert(longer.end(), 100, Byte{0x77});
    test::write_bytes(dir.file("longer.bin"), longer);
    EXPECT_EQ(read_name_supplement(dir.file("longer.bin")).bytes, built.supplement().bytes);

    // A short file is no error: its 1000 bytes are kept and the rest must match a default
    // NameSupplement.
    const Bytes shorter(exact.begin(), exact.begin() + 1000);
    test::write_bytes(dir.file("short.bin"), shorter);
    NameSupplement expected;
    std::copy(shorter.begin(), shorter.end(), expected.bytes.begin());
    EXPECT_EQ(read_name_supplement(dir.file("short.bin")).bytes, expected.bytes);
}

TEST(ReadNameSupplement, MissingOrUnreadableFileGivesZeros)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("folder.bin"));
    test::write_bytes(dir.file("empty.bin"), {});
    // Covers a path that does not exist, a directory in place of a file, and a file with no bytes.
    // Each must return a default supplement instead of throwing.
    for (const char* name : {"missing.bin", "folder.bin", "empty.bin"}) {
        EXPECT_EQ(read_name_supplement(dir.file(name)).bytes, NameSupplement{}.bytes) << name;
    }
}

} // namespace
} // namespace zud4
