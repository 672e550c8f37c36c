// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The lines of a name list export for single players. The export writes all 9,844 keys and importing
// it reads them all again, a tenth of a second under the sanitizers; a target that imports the export
// of what one input reached builds only those players' keys, as the export writes them into a new
// file, and checks once that they match the whole export.

#include "save/save_image.hpp"

#include <span>
#include <string>

namespace zud4::fuzz {

// A new name list file holding the keys of the given regular players.
[[nodiscard]] std::string name_list_entries(const SaveImage& image, std::span<const PlayerNumber> players);

} // namespace zud4::fuzz
