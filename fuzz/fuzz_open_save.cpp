// Opens a save from arbitrary bytes, then does what the window does with it: lists every catalogue
// entry, shows every player and stores each one again, and writes the file. (Of the two player groups,
// which list every record, only the records the input changed are shown; the fixture's named players
// stand in its rosters and are shown on every run.)
//
// The input is used twice: as the stored file itself, which almost always fails the length or the
// B3 check, and as patches to a plain image whose checksums are then fixed up, so that the keystream
// and the checksum do not hide the code behind them from the fuzzer.

#include "fuzz/fuzz_fixture.hpp"

#include "player/attribute_catalogue.hpp"
#include "player/player_record.hpp"
#include "player/text_codecs.hpp"
#include "roster/team_catalogue.hpp"
#include "save/checksums.hpp"
#include "save/roster_slots.hpp"
#include "save/save_codec.hpp"

#include <algorithm>
#include <vector>

namespace {

using namespace zud4;
using fuzz::require;

bool same_values(const AttributeValues& a, const AttributeValues& b)
{
    return a.numeric_texts == b.numeric_texts && a.choice_indexes == b.choice_indexes && a.flags == b.flags;
}

bool differs_from_base(const SaveImage& image, PlayerNumber n)
{
    const auto offset = *record_offset(n);
    const auto mine = image.bytes(offset, RECORD_SIZE);
    const auto base = fuzz::base_image().bytes(offset, RECORD_SIZE);
    return !std::equal(mine.begin(), mine.end(), base.begin());
}

// Shows the player as the player page does and commits the controls back into the record.
void show_and_store(SaveImage& image, PlayerNumber n)
{
    PlayerRecord record = read_record(image, n);
    const WorkBuffer work = work_from_record(record);
    const AttributeValues shown = show_attributes(work);
    const auto name_field = std::span<Byte, NAME_FIELD_SIZE>(record.data() + NAME_FIELD_OFFSET, NAME_FIELD_SIZE);
    const auto shirt_field = std::span<Byte, SHIRT_NAME_SIZE>(record.data() + SHIRT_NAME_OFFSET, SHIRT_NAME_SIZE);
    const DisplayText name = wide_name_to_text(name_field);
    const DisplayText shirt_name = shirt_name_to_text(shirt_field);
    require(name.find('\0') == DisplayText::npos && shirt_name.find('\0') == DisplayText::npos,
            "display text holds no zero byte");

    WorkBuffer collected = work;
    require(!collect_attributes(shown, collected), "the texts show_attributes gives are integers");
    require(same_values(show_attributes(collected), shown), "a committed player shows the same values again");
    record_from_work(collected, record);
    text_to_wide_name(name, name_field);
    text_to_shirt_name(shirt_name, shirt_field);
    require(wide_name_to_text(name_field) == name, "a committed name shows the same text again");
    write_record(image, n, record);
}

void open_and_edit(SaveImage& image)
{
    NationalTeamNames national_names;
    national_names.fill("error");
    require(catalogue_texts(image, national_names).size() == CATALOGUE_SIZE, "206 catalogue entries");

    std::vector<bool> shown(REGULAR_PLAYER_COUNT + CUSTOM_PLAYER_COUNT);
    for (CatalogueIndex t = 0; t < CATALOGUE_SIZE; ++t) {
        for (const ListLine& line : list_players(image, t)) {
            require(line.player == player_number_at(image, t, line.slot), "a line stands for its own slot");
            if (!has_record(line.player)) {
                continue;
            }
            const auto seen = static_cast<std::size_t>(line.player - FIRST_CUSTOM_PLAYER);
            if (!shown[seen] && (t < ALL_PLAYERS || differs_from_base(image, line.player))) {
                shown[seen] = true;
                show_and_store(image, line.player);
            }
        }
    }

    const SaveImage before_store = image;
    const Bytes stored = encode_save(image);
    auto reopened = decode_save(stored);
    require(reopened.has_value(), "a stored image opens again");
    require(*reopened == image, "a stored image opens byte for byte");
    SaveImage expected = before_store;
    recompute_checksums(expected);
    require(image == expected, "storing changes nothing in the image but its checksum bytes");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const Byte> input(data, size);

    auto opened = decode_save(input);
    require(!opened || size >= SAVE_SIZE, "a short file is rejected");
    if (opened) {
        open_and_edit(*opened);
    }

    static SaveImage image;
    image = fuzz::base_image();
    fuzz::apply_patches(input, image);
    recompute_checksums(image);
    auto accepted = decode_save(encode_save(image));
    require(accepted.has_value(), "an image with a correct B3 sum is accepted");
    require(*accepted == image, "the cipher round trip keeps every byte");
    open_and_edit(*accepted);
    return 0;
}
