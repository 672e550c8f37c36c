// SPDX-License-Identifier: GPL-3.0-or-later
// Opens a save from arbitrary bytes, then does what the window does with what the input reached: lists
// the catalogue and every roster table the input wrote, shows each player the input wrote or put into
// one of those tables and commits the page back unchanged, and stores the file and opens it again.
//
// An input of a whole file's size is the stored file itself, opened as the program opens one; the seeds
// hold whole stored saves, so a mutation reaches the plain bytes at its own offsets, and a file the open
// accepts must store back as it was. A shorter input must be rejected as a file, and is read as patches
// to a plain image whose checksums the store fixes up, so that the keystream and the checksum do not
// hide the code behind them from the fuzzer. The image is stored and read back once per input, into
// buffers kept between inputs as the window keeps its own: a fresh 1.2 MB buffer costs more under
// AddressSanitizer than everything else an input does.

#include "fuzz/fuzz_fixture.hpp"
#include "fuzz/touched.hpp"

#include "player/player.hpp"
#include "roster/team_catalogue.hpp"
#include "save/roster_slots.hpp"
#include "save/save_codec.hpp"

#include <algorithm>
#include <vector>

namespace {

using namespace zud4;
using fuzz::require;

// The players behind the lines of the tables, each line checked against its slot.
std::vector<PlayerNumber> list_tables(const SaveImage& image, std::span<const CatalogueIndex> tables)
{
    std::vector<PlayerNumber> players;
    for (const CatalogueIndex t : tables) {
        for (const ListLine& line : list_players(image, t)) {
            require(line.player == player_number_at(image, t, line.slot), "a line stands for its own slot");
            if (has_record(line.player)) {
                players.push_back(line.player);
            }
        }
    }
    return players;
}

bool within_record(const ChangeSet& set, PlayerNumber n)
{
    const std::size_t first = *record_offset(n);
    return std::ranges::all_of(set.patches(), [&](const BytePatch& patch) {
        return patch.offset >= first && patch.offset + patch.after.size() <= first + RECORD_SIZE;
    });
}

// Shows the player as the player page does and commits every control as it shows.
void show_and_commit(SaveImage& image, PlayerNumber n)
{
    const Player shown = read_player(image, n);
    require(shown.name.find('\0') == DisplayText::npos && shown.shirt_name.find('\0') == DisplayText::npos,
            "display text holds no zero byte");

    PlayerUpdate update;
    update.name = shown.name;
    update.shirt_name = shown.shirt_name;
    std::ranges::copy(shown.values, update.values.begin());
    Edit edit(image);
    write_player(edit, n, update);
    require(within_record(edit.finish(), n), "a commit changes the player's own record only");

    const Player again = read_player(image, n);
    require(again.values == shown.values, "a committed player shows the same values again");
    require(again.name == shown.name, "a committed name shows the same text again");
    require(again.shirt_name == shown.shirt_name, "a committed shirt name shows the same text again");
}

// Stores the image and opens the stored bytes again, as saving and reopening the file does.
void store_and_reopen(SaveImage& image)
{
    static SaveImage before;
    static Bytes stored;
    static SaveImage reopened;
    before = image;
    encode_save(image, stored);
    for (const BlockRange& block : CHECKSUM_BLOCKS) {
        before.set_byte(block.checksum_offset(), image.byte(block.checksum_offset()));
    }
    require(image == before, "storing changes nothing in the image but its checksum bytes");

    std::ranges::copy(stored, reopened.bytes().begin());
    require(!decipher_and_check(reopened), "a stored image opens again");
    require(reopened == image, "a stored image opens byte for byte");
}

// A whole stored file, opened and stored again without an edit, is the same file but for the checksum
// bytes a store recomputes (the one the open checks matched already) and anything behind its end.
void check_stored_again(SaveImage& image, std::span<const Byte> input)
{
    static Bytes stored;
    encode_save(image, stored);
    for (const BlockRange& block : CHECKSUM_BLOCKS) {
        stored[block.checksum_offset()] = input[block.checksum_offset()];
    }
    require(std::ranges::equal(stored, input.first(SAVE_SIZE)), "an opened file is stored again as it was");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const Byte> input(data, size);
    if (size < SAVE_SIZE) {
        const auto decoded = decode_save(input);
        require(!decoded && decoded.error().kind == LoadError::TooShort, "a short file is rejected");
    }
    static SaveImage image;
    const auto written = fuzz::image_from_input(input, image);
    if (!written) {
        return 0;
    }
    if (size >= SAVE_SIZE) {
        check_stored_again(image, input);
    }
    const fuzz::Touched touched = fuzz::touched_entities(*written);

    NationalTeamNames national_names;
    national_names.fill("error");
    require(catalogue_texts(image, national_names).size() == CATALOGUE_SIZE, "206 catalogue entries");

    std::vector<PlayerNumber> players = list_tables(image, touched.tables);
    players.insert(players.end(), touched.players.begin(), touched.players.end());
    std::ranges::sort(players);
    players.erase(std::unique(players.begin(), players.end()), players.end());
    for (const PlayerNumber n : players) {
        show_and_commit(image, n);
    }
    store_and_reopen(image);
    return 0;
}
