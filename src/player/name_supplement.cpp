// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/name_supplement.hpp"

#include "save/file/file_io.hpp"

#include <algorithm>
#include <optional>

namespace zud4 {
namespace {

std::uint16_t key_of(const NameSupplement& supplement, int k)
{
    const std::size_t offset = SUPPLEMENT_KEYS_OFFSET + 2 * static_cast<std::size_t>(k);
    return static_cast<std::uint16_t>(supplement.bytes[offset] | (supplement.bytes[offset + 1] << 8));
}

// Entry for each regular player (key - 1), the first entry that names the player winning.
// Key 0 and keys above the last regular player name nobody.
std::array<std::optional<int>, REGULAR_PLAYER_COUNT> entry_per_player(const NameSupplement& supplement)
{
    std::array<std::optional<int>, REGULAR_PLAYER_COUNT> entries{};
    for (int k = 0; k < SUPPLEMENT_ENTRY_COUNT; ++k) {
        const std::uint16_t key = key_of(supplement, k);
        if (key == 0 || key > REGULAR_PLAYER_COUNT) {
            continue;
        }
        auto& entry = entries[key - 1u];
        if (!entry) {
            entry = k;
        }
    }
    return entries;
}

} // namespace

NameSupplement read_name_supplement(const std::filesystem::path& path)
{
    NameSupplement supplement;
    // The file layer never waits for a FIFO and reads only a regular file. A short file fills only its
    // own bytes and a read error stops where it happened; a missing file or one that is not a regular
    // file fills nothing. The rest stays zero, and none of this is said: the supplement is optional.
    (void)read_file_into(path, supplement.bytes);
    return supplement;
}

void fill_empty_names(Edit& edit, const NameSupplement& supplement)
{
    const SaveImage& image = edit.image();
    const auto entries = entry_per_player(supplement);
    for (PlayerNumber n = 0; n < REGULAR_PLAYER_COUNT; ++n) {
        const auto& entry = entries[static_cast<std::size_t>(n)];
        const std::size_t record = *record_offset(n);
        if (!entry || image.read_u16(record + NAME_FIELD_OFFSET) != 0) {
            continue;
        }
        const auto source
            = std::span<const Byte>(supplement.bytes)
                  .subspan(SUPPLEMENT_ENTRIES_OFFSET + SUPPLEMENT_ENTRY_SIZE * static_cast<std::size_t>(*entry),
                           SUPPLEMENT_ENTRY_SIZE);
        edit.write(record + NAME_FIELD_OFFSET, source.first(NAME_FIELD_SIZE));
        edit.write(record + SHIRT_NAME_OFFSET, source.subspan(SUPPLEMENT_SHIRT_NAME_OFFSET, SHIRT_NAME_SIZE));
    }
}

void fill_empty_names_on_opening(SaveImage& image, const NameSupplement& supplement)
{
    Edit opening(image);
    fill_empty_names(opening, supplement);
    (void)opening.finish();
}

} // namespace zud4
