// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "save/save_image.hpp"

#include <optional>

// Which player and stadium the pages show; the commits go into these.
struct EditorState
{
    zud4::CatalogueIndex current_team = 0;
    int current_slot = 0;
    std::optional<zud4::PlayerNumber> current_player;
    int current_stadium = 0;
};
