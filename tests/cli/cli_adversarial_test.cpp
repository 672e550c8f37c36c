// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_test_support.hpp"

#include "player/player.hpp"
#include "support/adversarial_save.hpp"

#include <algorithm>

namespace zud4::test {
namespace {

// The adversarial save in a fresh folder. Every command runs without the supplement, so that what
// opening adds cannot hide what a command changes.
class AdversarialFolder
{
public:
    // The temporary folder is a member, so it exists before this body writes into it. A test that
    // needs a changed save passes its own; the default builds a new adversarial save for each
    // folder.
    explicit AdversarialFolder(FixtureSave save = adversarial_save()) { save.write(file("save.sav")); }

    [[nodiscard]] std::filesystem::path file(std::string_view name) const { return dir_.file(name); }

    // Runs the command with its placeholders (expand_placeholders) replaced by paths in the folder.
    Outcome run(const std::vector<std::string>& args) const { return zud4(expand_placeholders(args, dir_)); }

private:
    TempDir dir_;
};

// Decodes a stored save without the supplement or any other opening step. A rejected file fails
// the test but still yields a blank image, because ASSERT cannot be used in a function that
// returns a value.
SaveImage plain_image(const std::filesystem::path& path)
{
    auto image = decode_save(read_bytes(path));
    EXPECT_TRUE(image.has_value()) << path;
    return image ? *image : SaveImage{};
}

// Where two images first differ, or "" when they are equal.
std::string difference(const SaveImage& before, const SaveImage& after)
{
    const auto [at, _] = std::ranges::mismatch(before.bytes(), after.bytes());
    // Only the first image's end is tested, so both images must have the same length; a longer
    // second image with an equal start would pass as equal.
    if (at == before.bytes().end()) {
        return "";
    }
    const auto offset = static_cast<std::size_t>(at - before.bytes().begin());
    return "byte " + std::to_string(offset) + ": " + std::to_string(before.byte(offset)) + " became "
        + std::to_string(after.byte(offset));
}

// One command of a path; its standard output goes to a file of the folder when `stdout_to` names one.
struct Step
{
    std::vector<std::string> args;
    // A bare file name, not a placeholder: the test passes it to file() itself. The step after it
    // refers to the same file as "{dump.json}".
    std::string stdout_to;
};

struct UneditedPath
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    std::string label;
    std::vector<Step> steps; // the last one writes out.sav
};

std::ostream& operator<<(std::ostream& os, const UneditedPath& path)
{
    return os << path.label;
}

// Command sequences that ask for no change. The placeholders stay unexpanded here, because each
// test makes its own folder and only that folder's run() can turn them into paths.
std::vector<UneditedPath> unedited_paths()
{
    std::vector<UneditedPath> paths{
        {"export_names_then_import_names",
         {{{"export-names", "{save.sav}", "{names.ini}", "--no-supplement"}, ""},
          {{"import-names", "{save.sav}", "{names.ini}", "--no-supplement", "-o", "{out.sav}"}, ""}}},
        {"import_names_of_a_missing_file",
         {{{"import-names", "{save.sav}", "{none.ini}", "--no-supplement", "-o", "{out.sav}"}, ""}}},
        {"dump_then_apply",
         {{{"dump", "{save.sav}", "--no-supplement"}, "dump.json"},
          {{"apply", "{save.sav}", "{dump.json}", "--no-supplement", "-o", "{out.sav}"}, ""}}},
    };
    // An edit without assignments still decodes, stores and encodes the save, so each adversarial
    // record gets a path of its own.
    for (const AdversarialPlayer& player : adversarial_players()) {
        const std::string n = std::to_string(player.player);
        paths.push_back({"edit_" + n + "_without_assignments",
                         {{{"edit", "{save.sav}", n, "--no-supplement", "-o", "{out.sav}"}, ""}}});
    }
    return paths;
}

class UneditedPathTable : public ::testing::TestWithParam<UneditedPath>
{
};

// Runs the steps in order in one folder, since a later step reads what an earlier one left there,
// then compares the first save with the last output.
TEST_P(UneditedPathTable, LeavesEveryByteOfTheSave)
{
    const AdversarialFolder folder;
    for (const Step& step : GetParam().steps) {
        const Outcome outcome = folder.run(step.args);
        ASSERT_EQ(outcome.code, 0) << outcome.err;
        // run() captures standard output in memory, so the test does here what a shell's
        // redirection would do.
        if (!step.stdout_to.empty()) {
            write_text(folder.file(step.stdout_to), outcome.out);
        }
    }
    // The decoded images are compared first because that failure names the byte and both its
    // values. The comparison of the files after it also covers the stored form.
    EXPECT_EQ(difference(plain_image(folder.file("save.sav")), plain_image(folder.file("out.sav"))), "");
    EXPECT_EQ(read_bytes(folder.file("out.sav")), read_bytes(folder.file("save.sav")));
}

INSTANTIATE_TEST_SUITE_P(Cli,
                         UneditedPathTable,
                         ::testing::ValuesIn(unedited_paths()),
                         [](const ::testing::TestParamInfo<UneditedPath>& param) { return param.param.label; });

using RecordMask = std::array<Byte, RECORD_SIZE>;

// The record bits that storing the field may change: the whole field of a name, the attribute's bits.
RecordMask field_mask(std::string_view field)
{
    // A set bit marks a place that may change; starting from zero, everything not filled in below
    // is forbidden.
    RecordMask mask{};
    if (field == "name") {
        std::fill_n(mask.begin() + NAME_FIELD_OFFSET, NAME_FIELD_SIZE, Byte{0xFF});
    } else if (field == "shirt_name") {
        std::fill_n(mask.begin() + SHIRT_NAME_OFFSET, SHIRT_NAME_SIZE, Byte{0xFF});
    } else {
        // The field must be "name", "shirt_name" or a catalogue key, since the lookup is
        // dereferenced at once. Setting the attribute's bits in an empty work buffer and storing
        // that as a record puts ones exactly where a real value would land.
        const Attribute& attribute = *find_attribute(field);
        WorkBuffer work{};
        put_bits(attribute.position, attribute.width, work, 0xFF);
        record_from_work(work, mask);
    }
    return mask;
}

// Gives the field in the form FieldEdit::shown uses: names as they are, an attribute as the
// decimal text of its shown value, so a height of 160 reads "160".
std::string field_text(const Player& player, std::string_view field)
{
    if (field == "name") {
        return player.name;
    }
    if (field == "shirt_name") {
        return player.shirt_name;
    }
    return std::to_string(player.values[catalogue_position(*find_attribute(field))]);
}

struct FieldEdit
{
    std::string field; // an attribute key, "name" or "shirt_name"
    std::vector<std::string> args; // after the player number
    std::string shown; // what the field shows afterwards
};

std::ostream& operator<<(std::ostream& os, const FieldEdit& edit)
{
    return os << edit.field;
}

class FieldEditTable : public ::testing::TestWithParam<FieldEdit>
{
};

// Edits the same field of each adversarial player, always starting from the untouched save.sav.
// The result may differ from the input only in the field's own bits and the checksums; out.sav is
// overwritten for each player.
TEST_P(FieldEditTable, ChangesThatFieldAndNothingElse)
{
    const FieldEdit& edit = GetParam();
    const AdversarialFolder folder;
    const SaveImage input = plain_image(folder.file("save.sav"));
    const RecordMask mask = field_mask(edit.field);
    for (const AdversarialPlayer& player : adversarial_players()) {
        SCOPED_TRACE(std::string(player.what));
        std::vector<std::string> args{"edit", "{save.sav}", std::to_string(player.player)};
        args.insert(args.end(), edit.args.begin(), edit.args.end());
        args.insert(args.end(), {"--no-supplement", "-o", "{out.sav}"});
        const Outcome outcome = folder.run(args);
        ASSERT_EQ(outcome.code, 0) << outcome.err;

        SaveImage output = plain_image(folder.file("out.sav"));
        // Had the field shown the new value already, the edit would change nothing and the checks
        // below would prove nothing.
        ASSERT_NE(field_text(read_player(input, player.player), edit.field), edit.shown) << "nothing to change";
        EXPECT_EQ(field_text(read_player(output, player.player), edit.field), edit.shown);
        const PlayerRecord before = read_record(input, player.player);
        const PlayerRecord after = read_record(output, player.player);
        for (std::size_t i = 0; i < RECORD_SIZE; ++i) {
            // XOR leaves the changed bits and ~mask drops the permitted ones. With mask 0x7F, 0x85
            // becoming 0x86 gives 0x03 & 0x80 = 0 and passes; 0x85 becoming 0x05 gives 0x80 and
            // fails.
            EXPECT_EQ((before[i] ^ after[i]) & ~mask[i], 0) << "record byte " << i;
        }
        // Outside the record nothing may differ but the checksums, which a store refreshes.
        std::ranges::copy(before, output.bytes(*record_offset(player.player), RECORD_SIZE).begin());
        for (const BlockRange& range : CHECKSUM_BLOCKS) {
            output.set_byte(range.checksum_offset(), input.byte(range.checksum_offset()));
        }
        // With the record and checksums put back, one comparison covers the rest of the save,
        // rosters and other players' records included.
        EXPECT_EQ(difference(input, output), "");
    }
}

// Each new value must differ from what every adversarial player shows for that field, or the test
// stops at its "nothing to change" check.
INSTANTIATE_TEST_SUITE_P(Cli,
                         FieldEditTable,
                         ::testing::Values(FieldEdit{"height", {"height=160"}, "160"},
                                           FieldEdit{"free_kick_style", {"free_kick_style=2"}, "2"},
                                           FieldEdit{"shirt_name", {"--shirt-name", "NEU"}, "NEU"},
                                           FieldEdit{"name", {"--name", "Neu"}, "Neu"}),
                         [](const ::testing::TestParamInfo<FieldEdit>& param) { return param.param.field; });

// The first slots of a club table: roster entries as stored (value = player + 1, 0 empty) and number
// bytes.
struct ClubSlots
{
    std::vector<std::uint16_t> entries;
    std::vector<int> numbers;
    friend bool operator==(const ClubSlots&, const ClubSlots&) = default;
};

// Prints a slot as entry and number byte, such as " [2 #4]". Both vectors must be equally long,
// because the entries' index is used for the numbers too.
std::ostream& operator<<(std::ostream& os, const ClubSlots& slots)
{
    for (std::size_t s = 0; s < slots.entries.size(); ++s) {
        os << " [" << slots.entries[s] << " #" << slots.numbers[s] << ']';
    }
    return os;
}

// Reads the raw entries instead of listing players, so a damaged value stays visible as stored.
ClubSlots first_slots(const SaveImage& image, CatalogueIndex club)
{
    ClubSlots slots;
    for (int s = 0; s < 3; ++s) {
        slots.entries.push_back(image.read_u16(club_slot_offset(club, s)));
        slots.numbers.push_back(image.byte(shirt_number_offset(club, s)));
    }
    return slots;
}

// The commands below write the two clubs as 64 and 65, so they and ADVERSARIAL_CLUB have to change
// together.
constexpr CatalogueIndex EMPTY_CLUB = ADVERSARIAL_CLUB + 1;
// As a stored entry this would mean player 5999. It must equal what the adversarial save holds in
// that slot, since the cases expect it to travel unchanged.
constexpr std::uint16_t DAMAGED = 6000;

struct DamagedEntryCase
{
    std::string label;
    std::vector<std::string> args;
    std::string out;
    ClubSlots club; // the adversarial club afterwards
    ClubSlots destination; // the empty club afterwards
    // False for a command that only reads; its club and destination are then not compared and may
    // stay empty.
    bool writes_out = true;
};

std::ostream& operator<<(std::ostream& os, const DamagedEntryCase& c)
{
    return os << c.label;
}

class DamagedEntryTable : public ::testing::TestWithParam<DamagedEntryCase>
{
};

// Line 1 of the adversarial club holds a damaged entry; the club's number bytes are 4, 9, 14 (shown
// numbers 5, 10, 15) and the empty club's are all 0.
TEST_P(DamagedEntryTable, ActsOnTheWholeEntry)
{
    const DamagedEntryCase& c = GetParam();
    const AdversarialFolder folder(adversarial_save().shirt_numbers(ADVERSARIAL_CLUB, {4, 9, 14}));
    const Outcome outcome = folder.run(c.args);
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_EQ(outcome.out, c.out);
    // Stops here when the file's presence is not as expected, before the slots are read from it.
    ASSERT_EQ(std::filesystem::exists(folder.file("out.sav")), c.writes_out);
    if (c.writes_out) {
        const SaveImage output = plain_image(folder.file("out.sav"));
        EXPECT_EQ(first_slots(output, ADVERSARIAL_CLUB), c.club);
        EXPECT_EQ(first_slots(output, EMPTY_CLUB), c.destination);
    }
}

const ClubSlots UNTOUCHED_DESTINATION{{0, 0, 0}, {0, 0, 0}};

INSTANTIATE_TEST_SUITE_P(
    Cli,
    DamagedEntryTable,
    ::testing::Values(
        // The empty club's zero bytes take number 1, so the transfer gives 2; the source's numbers stay by
        // slot and the slot left empty loses its number.
        DamagedEntryCase{"transfer",
                         {"transfer", "{save.sav}", "64", "1", "65", "--no-supplement", "-o", "{out.sav}"},
                         "2\n",
                         {{2, 4, 0}, {4, 9, 0xFF}},
                         {{DAMAGED, 0, 0}, {1, 0, 0}}},
        DamagedEntryCase{"move_up",
                         {"move-up", "{save.sav}", "64", "1", "--no-supplement", "-o", "{out.sav}"},
                         "",
                         {{DAMAGED, 2, 4}, {4, 9, 14}},
                         UNTOUCHED_DESTINATION},
        DamagedEntryCase{"move_down",
                         {"move-down", "{save.sav}", "64", "1", "--no-supplement", "-o", "{out.sav}"},
                         "",
                         {{2, 4, DAMAGED}, {4, 9, 14}},
                         UNTOUCHED_DESTINATION},
        DamagedEntryCase{"set_number",
                         {"set-number", "{save.sav}", "64", "1", "77", "--no-supplement", "-o", "{out.sav}"},
                         "",
                         {{2, DAMAGED, 4}, {4, 76, 14}},
                         UNTOUCHED_DESTINATION},
        DamagedEntryCase{"number", {"number", "{save.sav}", "64", "1"}, "10\n", {}, {}, false}),
    [](const ::testing::TestParamInfo<DamagedEntryCase>& param) { return param.param.label; });

} // namespace
} // namespace zud4::test
