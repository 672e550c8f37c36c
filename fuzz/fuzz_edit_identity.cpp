// SPDX-License-Identifier: GPL-3.0-or-later
// Nothing changes that the user did not change: on any image (a fixture image patched by the input, or
// the input itself opened as a whole stored file),
// storing what a front end shows, unedited, leaves every byte as it was, whatever the stored bytes
// hold. For each player the input wrote: an empty commit, and a commit of every control as it shows
// where the control can show the stored bits; for each roster table and shirt-number row it wrote:
// every slot written back as it reads; a JSON dump of all of these entities applied as a patch; and the
// name list keys of its regular players, as the export writes them, imported again. Each must give an
// empty change set and leave the image byte for byte as it was.

#include "fuzz/fuzz_fixture.hpp"
#include "fuzz/name_list_entries.hpp"
#include "fuzz/touched.hpp"

#include "exchange/json_exchange.hpp"
#include "exchange/name_list.hpp"
#include "player/player.hpp"
#include "player/text_codecs.hpp"
#include "roster/roster_editing.hpp"
#include "save/roster_slots.hpp"

#include <algorithm>
#include <iterator>
#include <limits>
#include <numeric>
#include <sstream>
#include <vector>

namespace {

using namespace zud4;
using fuzz::require;

ChangeSet commit(SaveImage& image, PlayerNumber n, const PlayerUpdate& update)
{
    Edit edit(image);
    write_player(edit, n, update);
    return edit.finish();
}

// A choice whose stored value has no item shows -1, which stores all ones; every other value a
// control shows stores the bits it came from.
bool shows_stored_bits(const Attribute& attribute, std::int32_t shown, const WorkBuffer& work)
{
    const auto all_ones = static_cast<Byte>((1u << attribute.width) - 1u);
    return shown != -1 || attribute.kind != AttributeKind::Choice
        || get_bits(attribute.position, attribute.width, work) == all_ones;
}

// The name fields whose bytes are exactly what their shown text stores.
void add_names_that_store_back(const Player& shown, PlayerUpdate& update)
{
    std::array<Byte, NAME_FIELD_SIZE> name{};
    text_to_wide_name(shown.name, name);
    if (name == shown.name_field) {
        update.name = shown.name;
    }
    std::array<Byte, SHIRT_NAME_SIZE> shirt_name{};
    text_to_shirt_name(shown.shirt_name, shirt_name);
    if (shirt_name == shown.shirt_name_field) {
        update.shirt_name = shown.shirt_name;
    }
}

void check_player(SaveImage& image, PlayerNumber n)
{
    require(commit(image, n, PlayerUpdate{}).empty(), "an empty commit changes nothing");

    const Player shown = read_player(image, n);
    const WorkBuffer work = work_from_record(read_record(image, n));
    PlayerUpdate update;
    for (const Attribute& attribute : attributes()) {
        const std::int32_t value = shown.values[catalogue_position(attribute)];
        if (shows_stored_bits(attribute, value, work)) {
            update.set(attribute, value);
        }
    }
    add_names_that_store_back(shown, update);
    require(commit(image, n, update).empty(), "committing the controls as they show changes nothing");
}

void check_tables(SaveImage& image, const fuzz::Touched& touched)
{
    Edit edit(image);
    for (const CatalogueIndex t : touched.tables) {
        for (int s = 0; s < slot_count(t); ++s) {
            set_player_number_at(edit, t, s, player_number_at(image, t, s));
        }
    }
    for (const CatalogueIndex t : touched.shirt_numbers) {
        for (int s = 0; s < CLUB_CAPACITY; ++s) {
            set_shirt_number(edit, t, s, shirt_number(image, t, s));
        }
    }
    require(edit.finish().empty(), "writing every roster slot and shirt number as it reads changes nothing");
}

void check_dump(SaveImage& image, const fuzz::Touched& touched)
{
    std::ostringstream dump;
    write_dump(image, touched, dump);
    const auto patch = JsonTree::read(dump.str(), std::numeric_limits<std::size_t>::max());
    require(patch.has_value(), "a dump is JSON");
    const auto applied = apply_patch(image, patch->root());
    require(applied.has_value(), "a dump is accepted as a patch");
    require(applied->empty(), "applying an unchanged dump changes nothing");
}

// The keys of the touched regular players as the export writes them: every other key of the export is
// the fixture image's, whose import LLVMFuzzerInitialize checks once.
void check_name_list(SaveImage& image, std::span<const PlayerNumber> players)
{
    std::vector<PlayerNumber> regular;
    std::ranges::copy_if(players, std::back_inserter(regular), [](PlayerNumber n) { return n >= 0; });
    if (regular.empty()) {
        return;
    }
    require(import_name_list_text(image, fuzz::name_list_entries(image, regular)).empty(),
            "importing an unedited name list export changes nothing");
}

void check_whole_name_list(SaveImage& image)
{
    require(import_name_list_text(image, name_list_text(image, "")).empty(),
            "importing an unedited name list export changes nothing");
}

// The name list of every player, written the way the target writes a few.
void check_entries(const SaveImage& image)
{
    std::vector<PlayerNumber> regular(REGULAR_PLAYER_COUNT);
    std::iota(regular.begin(), regular.end(), 0);
    require(fuzz::name_list_entries(image, regular) == name_list_text(image, ""),
            "name_list_entries builds what the export writes");
}

} // namespace

// Once: the whole export of the fixture image, which holds every key an input does not reach, imports
// as nothing; so does the whole export of the fixture image with the adversarial records in it, of
// which the whole dump and the whole export are what the target builds for single entities.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static SaveImage image;
    image = fuzz::base_image();
    check_whole_name_list(image);
    (void)fuzz::apply_patches(fuzz::adversarial_patches(), image);
    check_whole_name_list(image);
    check_entries(image);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static SaveImage image;
    static SaveImage before;
    const auto written = fuzz::image_from_input(std::span<const Byte>(data, size), image);
    if (!written) {
        return 0;
    }
    const fuzz::Touched touched = fuzz::touched_entities(*written);
    before = image;

    for (const PlayerNumber n : touched.players) {
        check_player(image, n);
    }
    check_tables(image, touched);
    check_dump(image, touched);
    check_name_list(image, touched.players);
    require(image == before, "the image is byte for byte as the input left it");
    return 0;
}
