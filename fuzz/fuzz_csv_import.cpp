// SPDX-License-Identifier: GPL-3.0-or-later
// Imports a comma-separated file of arbitrary bytes into the base image, in memory: a refused file
// changes nothing; an imported one is undone by its change set, and importing the same file again
// changes nothing more.

#include "fuzz/fuzz_fixture.hpp"

#include "exchange/player_csv.hpp"

#include <string_view>

namespace {

using namespace zud4;
using fuzz::require;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    SaveImage image = fuzz::base_image();
    const auto imported = import_players_csv(image, bytes);
    if (!imported) {
        require(image == fuzz::base_image(), "a refused file changes nothing");
        return 0;
    }
    const SaveImage after = image;
    const auto again = import_players_csv(image, bytes);
    require(again.has_value() && again->changes.empty() && image == after,
            "importing the same file again changes nothing more");
    imported->changes.revert(image);
    require(image == fuzz::base_image(), "the change set undoes the import");
    return 0;
}
