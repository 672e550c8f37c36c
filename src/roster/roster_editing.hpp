#pragma once

// Transfers, reordering and shirt numbers of the 138 club rosters (catalogue indexes 64..201). Every
// operation acts on the image at once; a refusal changes nothing.

#include "save/expected.hpp"
#include "save/save_image.hpp"

#include <optional>

namespace zud4 {

enum class RosterRefusal {
    ClubFull, // "球队人数已达最大值"
    AtTop, // "到达顶端"
    AtBottom, // "到达底端"
};

// The message the user sees, UTF-8.
[[nodiscard]] const char* refusal_message(RosterRefusal refusal);

// Occupied slots of the club.
[[nodiscard]] int player_count(const SaveImage& image, CatalogueIndex club);

// Moves the player of the source slot to the end of the destination roster and gives the player the
// lowest free shirt number there; returns that number (255 when none of 1..32 is free).
[[nodiscard]] Expected<int, RosterRefusal>
transfer_player(SaveImage& image, CatalogueIndex source, int slot, CatalogueIndex destination);
[[nodiscard]] std::optional<RosterRefusal> move_up(SaveImage& image, CatalogueIndex club, int slot);
[[nodiscard]] std::optional<RosterRefusal> move_down(SaveImage& image, CatalogueIndex club, int slot);

// Shown number of the slot: its byte + 1, so 256 for a slot without number.
[[nodiscard]] int shirt_number(const SaveImage& image, CatalogueIndex club, int slot);
// Stores number - 1 as a byte (its low 8 bits); no check against the club's other numbers.
void set_shirt_number(SaveImage& image, CatalogueIndex club, int slot, std::int32_t number);
// Lowest number 1..32 that no number byte of the club holds, 255 when all are taken.
[[nodiscard]] int free_shirt_number(const SaveImage& image, CatalogueIndex club);

} // namespace zud4
