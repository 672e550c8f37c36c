// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/attribute_catalogue.hpp"
#include "player/integer_text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

namespace zud4 {
namespace {

// Checks the catalogue of player attributes against the packed bit block it describes. The first
// tests fix the catalogue's structure: the order of the kinds, the keys, the texts, the widths,
// and a layout in which fields and listed gaps together fill the block. The later ones take a
// random block from a fixed seed, store values through collect_attributes or store_value, and read
// them back with show_attributes, shown_value or raw get_bits. Comparing whole buffers then shows
// that no neighbouring bit moved.
constexpr int WORK_BITS = static_cast<int>(ATTRIBUTE_BLOCK_SIZE) * 8;

// The bits of the block that no attribute owns, as the record layout lists them.
std::bitset<WORK_BITS> uncovered_bits()
{
    // Both ends are inclusive. The first gap ends at 111 and the last starts at 572, so fields may
    // lie only in 112 to 571, the bounds the overlap test also checks.
    const std::pair<int, int> ranges[] = {{0, 111},
                                          {117, 124},
                                          {128, 178},
                                          {183, 183},
                                          {245, 255},
                                          {262, 269},
                                          {288, 297},
                                          {302, 338},
                                          {350, 351},
                                          {361, 361},
                                          {449, 451},
                                          {480, 483},
                                          {512, 515},
                                          {572, 607}};
    std::bitset<WORK_BITS> bits;
    for (const auto& [first, last] : ranges) {
        for (int p = first; p <= last; ++p) {
            // bitset::set throws when the position is outside the block, so a range that is too
            // long fails loudly.
            bits.set(static_cast<std::size_t>(p));
        }
    }
    return bits;
}

// Bit 0 is the highest bit of byte 0. Position 117, for example, is in byte 14 (117 / 8) and is
// reached by a shift of 2 (7 - 5). Reading without get_bits gives the tests an independent view of
// the layout.
bool bit_at(const WorkBuffer& work, int p)
{
    return ((work[static_cast<std::size_t>(p / 8)] >> (7 - p % 8)) & 1) != 0;
}

WorkBuffer random_work(unsigned seed)
{
    std::mt19937 rng(seed);
    // Draws int and narrows afterwards, because the standard does not allow
    // uniform_int_distribution on character-sized types.
    std::uniform_int_distribution<int> byte(0, 255);
    WorkBuffer work;
    std::ranges::generate(work, [&] { return static_cast<Byte>(byte(rng)); });
    return work;
}

// Throws for an unknown key, so a typing error in a case table fails the test with the key as its
// message instead of dereferencing null.
const Attribute& attribute(std::string_view key)
{
    const Attribute* found = find_attribute(key);
    if (found == nullptr) {
        throw std::invalid_argument(std::string(key));
    }
    return *found;
}

// The index counts within one kind and starts again at 0 for the next, so it differs from
// catalogue_position, which counts over the whole catalogue.
std::size_t slot(const Attribute& a)
{
    return static_cast<std::size_t>(a.index);
}

// Also serves as the mask of a field's bits: width 7 gives 127 and width 8 gives 255.
unsigned max_value(const Attribute& a)
{
    return (1u << a.width) - 1u;
}

TEST(AttributeCatalogue, KindsInOrderWithTheirIndexes)
{
    const std::pair<std::span<const Attribute>, AttributeKind> kinds[] = {
        {numeric_fields(), AttributeKind::Numeric},
        {choice_fields(), AttributeKind::Choice},
        {flag_fields(), AttributeKind::Flag},
    };
    EXPECT_EQ(numeric_fields().size(), 52u);
    EXPECT_EQ(choice_fields().size(), 6u);
    EXPECT_EQ(flag_fields().size(), 25u);
    // Walks through the catalogue's storage: each kind must start where the one before ended, and
    // the last must end at the catalogue's end. Together with the sizes this fixes 83 attributes
    // without a hole between kinds.
    const Attribute* next = attributes().data();
    for (const auto& [fields, kind] : kinds) {
        EXPECT_EQ(fields.data(), next) << "kinds must follow each other in catalogue order";
        next = fields.data() + fields.size();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            EXPECT_EQ(fields[i].kind, kind) << fields[i].key;
            EXPECT_EQ(fields[i].index, static_cast<int>(i)) << fields[i].key;
        }
    }
    EXPECT_EQ(next, attributes().data() + attributes().size());
}

TEST(AttributeCatalogue, KeysAreUniqueAndFindable)
{
    std::set<std::string_view> keys;
    for (const Attribute& a : attributes()) {
        // insert reports false for a key already in the set, which is how a duplicate shows up.
        EXPECT_TRUE(keys.insert(a.key).second) << a.key;
        EXPECT_TRUE(std::ranges::all_of(a.key, [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        })) << a.key;
        EXPECT_FALSE(a.caption.empty()) << a.key;
        // Compares addresses: the lookup must return the catalogue's own entry, not an equal one
        // elsewhere.
        EXPECT_EQ(find_attribute(a.key), &a);
    }
    EXPECT_EQ(find_attribute("no_such_attribute"), nullptr);
    EXPECT_EQ(find_attribute(""), nullptr);
}

// The window shows these instead of the Chinese ones; the player table finds a pasted header's columns
// by caption, so the English captions must tell the columns apart as the Chinese ones do.
TEST(AttributeCatalogue, EveryCaptionAndItemHasAnEnglishText)
{
    // front and back are undefined on an empty text, so each use below comes after an ASSERT that
    // the text is not empty.
    const auto blank_at_an_end = [](std::string_view text) { return text.front() == ' ' || text.back() == ' '; };
    std::set<std::string_view> captions;
    for (const Attribute& a : attributes()) {
        ASSERT_FALSE(a.english_caption.empty()) << a.key;
        EXPECT_FALSE(blank_at_an_end(a.english_caption)) << a.key;
        EXPECT_TRUE(captions.insert(a.english_caption).second) << a.english_caption;
        // An item is stored by its index, so both languages need lists of the same length for each
        // index to have a text in either.
        ASSERT_EQ(a.english_items.size(), a.items.size()) << a.key;
        for (const std::string_view item : a.english_items) {
            ASSERT_FALSE(item.empty()) << a.key;
            EXPECT_FALSE(blank_at_an_end(item)) << a.key;
        }
    }
}

TEST(AttributeCatalogue, ShapeOfEachKind)
{
    for (const Attribute& a : numeric_fields()) {
        EXPECT_GE(a.width, 2) << a.key;
        // Eight bits is the ceiling because put_bits takes the value as a single Byte.
        EXPECT_LE(a.width, 8) << a.key;
        EXPECT_GE(a.bias, 0) << a.key;
        EXPECT_LE(a.bias, 255) << a.key;
        EXPECT_FALSE(a.hint.empty()) << a.key;
        EXPECT_TRUE(a.items.empty()) << a.key;
        // The page follows from the position within the kind: numeric fields 0 to 29 are
        // technical, the other 22 are appearance. Inserting a field in the middle therefore shifts
        // this boundary.
        EXPECT_EQ(a.page, a.index < 30 ? AttributePage::Technical : AttributePage::Appearance) << a.key;
    }
    for (const Attribute& a : choice_fields()) {
        EXPECT_GE(a.width, 1) << a.key;
        EXPECT_LE(a.width, 4) << a.key;
        EXPECT_EQ(a.bias, 0) << a.key;
        EXPECT_FALSE(a.items.empty()) << a.key;
        // Each item index must fit the field, but a field may have room to spare: pupil_colour has
        // 12 items in 4 bits, which leaves the stored values 12 to 15 without an item.
        EXPECT_LE(a.items.size(), max_value(a) + 1) << a.key;
        const bool technical = a.index < 3;
        EXPECT_EQ(a.page, technical ? AttributePage::Technical : AttributePage::Appearance) << a.key;
    }
    for (const Attribute& a : flag_fields()) {
        EXPECT_EQ(a.width, 1) << a.key;
        EXPECT_EQ(a.bias, 0) << a.key;
        EXPECT_TRUE(a.items.empty()) << a.key;
        EXPECT_EQ(a.page, a.index < 23 ? AttributePage::Technical : AttributePage::Appearance) << a.key;
    }
}

TEST(AttributeCatalogue, FieldsShareNoBitAndLeaveExactlyTheListedGaps)
{
    std::bitset<WORK_BITS> covered;
    for (const Attribute& a : attributes()) {
        EXPECT_GE(a.position, 112) << a.key;
        EXPECT_LE(a.position + a.width - 1, 571) << a.key;
        for (int p = a.position; p < a.position + a.width; ++p) {
            // Tested before the bit is set, so the message names the later of two overlapping
            // fields.
            EXPECT_FALSE(covered.test(static_cast<std::size_t>(p))) << a.key << " overlaps at bit " << p;
            covered.set(static_cast<std::size_t>(p));
        }
    }
    const std::bitset<WORK_BITS> gaps = ~covered;
    for (int p = 0; p < WORK_BITS; ++p) {
        // Compared in both directions: a field that strays into a listed gap fails, and so does a
        // bit that neither a field nor the list accounts for.
        EXPECT_EQ(gaps.test(static_cast<std::size_t>(p)), uncovered_bits().test(static_cast<std::size_t>(p)))
            << "bit " << p;
    }
}

TEST(AttributeCatalogue, EveryFieldTakesEveryByteModuloItsWidth)
{
    const WorkBuffer original = random_work(1);
    for (const Attribute& a : attributes()) {
        for (unsigned value = 0; value <= 255; ++value) {
            WorkBuffer work = original;
            // Values wider than the field are passed on purpose; put_bits must keep the low bits
            // only, so 200 in a 7-bit field reads back as 72.
            put_bits(a.position, a.width, work, static_cast<Byte>(value));
            ASSERT_EQ(get_bits(a.position, a.width, work), value & max_value(a)) << a.key << " value " << value;
        }
    }
}

TEST(AttributeCatalogue, WritingEveryFieldKeepsTheUncoveredBits)
{
    const WorkBuffer original = random_work(2);
    WorkBuffer work = original;
    const WorkBuffer values = random_work(3);
    for (const Attribute& a : attributes()) {
        // The bytes are not cut to the field's width first, so a missing mask in put_bits would
        // spill into neighbouring bits. The modulo keeps the slot inside the buffer, and it does
        // not matter that kinds reuse the same bytes.
        put_bits(a.position, a.width, work, values[slot(a) % values.size()]);
    }
    const auto gaps = uncovered_bits();
    for (int p = 0; p < WORK_BITS; ++p) {
        if (gaps.test(static_cast<std::size_t>(p))) {
            EXPECT_EQ(bit_at(work, p), bit_at(original, p)) << "bit " << p;
        }
    }
}

TEST(AttributeCatalogue, UniformBlocksReadAsUniformFields)
{
    WorkBuffer ones;
    ones.fill(0xFF);
    const WorkBuffer zeros{};
    for (const Attribute& a : attributes()) {
        // A field of all ones must read as exactly its maximum, which shows that the result is
        // aligned to the low end and carries nothing from its neighbours.
        EXPECT_EQ(get_bits(a.position, a.width, ones), max_value(a)) << a.key;
        EXPECT_EQ(get_bits(a.position, a.width, zeros), 0u) << a.key;
    }
}

// Every shown value as an update, as a commit of a page whose controls all count as changed.
AttributeUpdate every_value(const AttributeValues& values)
{
    AttributeUpdate update;
    // Each copied value becomes a present entry. That includes the -1 of a choice without an item,
    // which is stored and is not the same as a field left out.
    std::ranges::copy(values, update.begin());
    return update;
}

// One value set, every other field left out.
AttributeUpdate only(const Attribute& a, std::int32_t value)
{
    AttributeUpdate update;
    // A fresh update has no entry set, and collect_attributes leaves the fields without an entry
    // alone.
    update[catalogue_position(a)] = value;
    return update;
}

TEST(AttributeValuesPass, PositionsFollowTheCatalogue)
{
    for (std::size_t i = 0; i < attributes().size(); ++i) {
        // AttributeUpdate and AttributeValues are indexed by this position, so a mismatch would
        // store a value into the wrong field.
        EXPECT_EQ(catalogue_position(attributes()[i]), i) << attributes()[i].key;
    }
}

TEST(AttributeValuesPass, AnEmptyUpdateKeepsEveryBit)
{
    for (const unsigned seed : {4u, 5u, 6u, 7u}) {
        const WorkBuffer original = random_work(seed);
        WorkBuffer work = original;
        collect_attributes(AttributeUpdate{}, work);
        EXPECT_EQ(work, original) << "seed " << seed;
    }
}

// Showing every field and storing every shown value gives the same buffer back, except for a choice
// whose stored value has no item: it comes back as all ones.
TEST(AttributeValuesPass, ShowThenCollectKeepsTheBuffer)
{
    for (const unsigned seed : {4u, 5u, 6u, 7u}) {
        const WorkBuffer original = random_work(seed);
        WorkBuffer expected = original;
        for (const Attribute& a : choice_fields()) {
            // Such a choice is shown as -1, and -1 cut to the field's width is all ones: a stored
            // 12 in the 4 bits of pupil_colour comes back as 15.
            if (get_bits(a.position, a.width, original) >= a.items.size()) {
                put_bits(a.position, a.width, expected, static_cast<Byte>(max_value(a)));
            }
        }
        WorkBuffer work = original;
        collect_attributes(every_value(show_attributes(original)), work);
        EXPECT_EQ(work, expected) << "seed " << seed;
    }
}

struct NumericCase
{
    std::string_view key;
    std::int32_t typed; // the integer the box's text converts to
    // The raw bits of the field, before the bias is added; shown is this value plus the bias.
    unsigned stored;
    std::int32_t shown;
};

TEST(AttributeValuesPass, NumericValuesAreStoredModuloTheirWidth)
{
    // Storing subtracts the bias and keeps the low bits. Height has 6 bits and a bias of 148: 212
    // gives 64, stored as 0 and shown as 148, while 147 gives -1, stored as 63 and shown as 211.
    // The INT32_MIN and INT32_MAX rows require the same wrapping where a plain 32-bit subtraction
    // of the bias would overflow at the low end.
    const NumericCase cases[] = {
        {"goalkeeping", 100, 100, 100},
        {"goalkeeping", 127, 127, 127},
        {"goalkeeping", 128, 0, 0},
        {"goalkeeping", 200, 72, 72},
        {"goalkeeping", -1, 127, 127},
        {"goalkeeping", 42, 42, 42}, // " 42"
        {"attack", 99, 99, 99},
        {"height", 148, 0, 148},
        {"height", 211, 63, 211},
        {"height", 212, 0, 148},
        {"height", 147, 63, 211},
        {"height", INT32_MIN, 44, 192},
        {"height", INT32_MAX, 43, 191},
        {"age", 14, 31, 46},
        {"age", 15, 0, 15},
        {"boot_style", 0, 15, 16},
        {"face_type", 0, 0, 0},
        {"face_type", 255, 255, 255},
        {"face_type", 256, 0, 0},
        {"face_type", 0xA2, 162, 162}, // "$A2"
        {"weak_foot_accuracy", 8, 7, 8},
        {"weak_foot_accuracy", 1, 0, 1},
    };
    const WorkBuffer original = random_work(8);
    for (const NumericCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.typed);
        const Attribute& a = attribute(c.key);
        WorkBuffer work = original;
        collect_attributes(only(a, c.typed), work);
        EXPECT_EQ(get_bits(a.position, a.width, work), c.stored);
        EXPECT_EQ(show_attributes(work)[catalogue_position(a)], c.shown);
        EXPECT_EQ(shown_value(a, work), c.shown);

        // The single-field path starts from the same block as the collect pass, so comparing the
        // whole buffers covers the neighbouring bits as well.
        WorkBuffer stored = original;
        store_value(a, c.typed, stored);
        EXPECT_EQ(stored, work) << "store_value and the collect pass store alike";

        // Puts the field's old bits back; whatever still differs from the original must then lie
        // outside the field.
        put_bits(a.position, a.width, work, get_bits(a.position, a.width, original));
        EXPECT_EQ(work, original) << "another field changed";
    }
}

// A value in the storable range reads back as typed; one just past either end reads back as another.
TEST(AttributeValuesPass, TheStorableRangeIsWhatReadsBackUnchanged)
{
    const WorkBuffer original = random_work(9);
    for (const Attribute& a : numeric_fields()) {
        SCOPED_TRACE(std::string(a.key));
        const ValueRange range = storable_range(a);
        // Tests both ends and their outer neighbours. For height the range is 148..211, and 212
        // wraps round to read back as 148.
        for (const std::int32_t value : {range.low - 1, range.low, range.high, range.high + 1}) {
            WorkBuffer work = original;
            store_value(a, value, work);
            // Holds in both directions: a value inside the range must survive, and one outside
            // must not.
            EXPECT_EQ(shown_value(a, work) == value, range.holds(value)) << value;
        }
    }
}

TEST(AttributeCatalogue, AdvisedRangesComeFromTheHints)
{
    const std::pair<std::string_view, ValueRange> cases[] = {
        {"height", {148, 205}},
        {"face_type", {1, 162}},
        {"boot_style", {0, 8}},
        {"weight", {40, 123}},
        {"goalkeeping", {0, 99}},
    };
    for (const auto& [key, expected] : cases) {
        const auto advised = advised_range(attribute(key));
        // Stops here without a value, since the next line dereferences the optional.
        ASSERT_TRUE(advised.has_value()) << key;
        EXPECT_EQ(advised->text(), expected.text()) << key;
    }
    for (const Attribute& a : numeric_fields()) {
        EXPECT_TRUE(advised_range(a).has_value()) << a.key;
    }
    EXPECT_FALSE(advised_range(attribute("preferred_foot")).has_value());
    // The storable range follows from width and bias and can be wider than the advised one: height
    // is advised up to 205 but can hold 211.
    EXPECT_EQ(storable_range(attribute("height")).text(), "148..211");
}

struct ChoiceCase
{
    std::string_view key;
    unsigned stored;
    int shown; // item index, -1 for none
    // The raw bits after the shown value has been stored again; they differ from stored when the
    // value has no item and is not already all ones.
    unsigned stored_back;
};

TEST(AttributeValuesPass, ChoicesShowTheItemOrNothing)
{
    // Covers the values around the end of the item lists. free_kick_style 6 shows nothing and
    // comes back as 7, all ones in 3 bits; sleeves 3 also shows nothing but comes back unchanged,
    // because 3 is already all ones in 2 bits.
    const ChoiceCase cases[] = {
        {"pupil_colour", 4, 4, 4},
        {"pupil_colour", 5, 5, 5},
        {"pupil_colour", 11, 11, 11},
        {"pupil_colour", 12, -1, 15},
        {"pupil_colour", 14, -1, 15},
        {"injury_tolerance", 2, 2, 2},
        {"injury_tolerance", 3, -1, 3},
        {"free_kick_style", 5, 5, 5},
        {"free_kick_style", 6, -1, 7},
        {"preferred_foot", 1, 1, 1},
        {"wristband", 3, 3, 3},
        {"sleeves", 3, -1, 3},
    };
    const WorkBuffer original = random_work(9);
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.stored);
        const Attribute& a = attribute(c.key);
        WorkBuffer work = original;
        put_bits(a.position, a.width, work, static_cast<Byte>(c.stored));
        // Kept because the collect pass below overwrites work, while store_value has to start from
        // the same block.
        const WorkBuffer shown_from = work;
        const AttributeValues values = show_attributes(work);
        EXPECT_EQ(values[catalogue_position(a)], c.shown);
        EXPECT_EQ(shown_value(a, work), c.shown);

        WorkBuffer untouched = work;
        collect_attributes(every_value(values), work);
        EXPECT_EQ(get_bits(a.position, a.width, work), c.stored_back) << "the shown value stored back";

        // An update that names only another field must keep even a value without an item, so a
        // stored 14 stays 14 here although storing the shown -1 would make it 15.
        collect_attributes(only(attribute("goalkeeping"), 1), untouched);
        EXPECT_EQ(get_bits(a.position, a.width, untouched), c.stored) << "left out of the update";

        WorkBuffer stored = shown_from;
        store_value(a, c.shown, stored);
        EXPECT_EQ(get_bits(a.position, a.width, stored), c.stored_back) << "store_value";
    }
}

TEST(AttributeValuesPass, EqualPupilColoursKeepEvenAndOddApart)
{
    const Attribute& pupil = attribute("pupil_colour");
    ASSERT_EQ(pupil.items.size(), 12u);
    // Items 4 and 5 have the same text, so the choice has to travel as an index; a search by text
    // would find 4 for both and lose the odd value.
    EXPECT_EQ(pupil.items[4], "棕色");
    EXPECT_EQ(pupil.items[5], "棕色");

    WorkBuffer work{};
    for (const int picked : {4, 5}) {
        collect_attributes(only(pupil, picked), work);
        EXPECT_EQ(get_bits(pupil.position, pupil.width, work), static_cast<unsigned>(picked));
    }
}

TEST(AttributeValuesPass, FlagsFollowTheirBoxes)
{
    const WorkBuffer original = random_work(10);
    const AttributeValues shown = show_attributes(original);
    for (const Attribute& a : flag_fields()) {
        SCOPED_TRACE(a.key);
        // Read with bit_at and not get_bits, so the expected value does not depend on the code
        // under test.
        const std::int32_t bit = bit_at(original, a.position) ? 1 : 0;
        EXPECT_EQ(shown[catalogue_position(a)], bit);
        WorkBuffer work = original;
        // Stores the opposite of the current bit, so the test sees a change whether the random
        // block had the flag set or clear.
        collect_attributes(only(a, 1 - bit), work);
        EXPECT_NE(bit_at(work, a.position), bit_at(original, a.position));
        put_bits(a.position, 1, work, static_cast<Byte>(bit));
        EXPECT_EQ(work, original);

        // Any value but 0 ticks the box, whatever its low bit.
        for (const std::int32_t value : {2, -1, INT32_MIN}) {
            // Starts from a cleared block, so a set bit can only come from the store. 2 and
            // INT32_MIN have a low bit of 0 and would leave the flag clear if it were cut to its
            // width as numeric values are.
            WorkBuffer ticked{};
            store_value(a, value, ticked);
            EXPECT_TRUE(bit_at(ticked, a.position)) << value;
        }
    }
}

// The collect pass takes integers: a box whose text is no integer is reported where the text is read,
// before anything is stored.
TEST(AttributeValuesPass, TextsThatAreNoIntegerAreRejectedAsTyped)
{
    // Covers trailing characters, empty text, a fraction, a trailing blank, a number above the
    // signed 32-bit maximum of 2147483647, and a hexadecimal prefix without digits.
    for (const std::string_view typed : {"42a", "", "x", "1.5", "42 ", "3000000000", "0x"}) {
        const auto value = parse_integer(typed);
        // An ASSERT, because error() may be read only when there is no value.
        ASSERT_FALSE(value.has_value()) << '"' << typed << '"';
        // The error keeps the text exactly as typed, trailing blank included, so the message can
        // quote it back.
        EXPECT_EQ(value.error().text, typed);
        EXPECT_EQ(value.error().message(), "'" + std::string(typed) + "' is not a valid integer value");
    }
}

} // namespace
} // namespace zud4
