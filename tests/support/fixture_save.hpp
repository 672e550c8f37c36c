// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "save/save_image.hpp"

#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace zud4::test {

// Builds synthetic saves for tests: a plain image with a few records set, stored or encoded on
// demand. Names are given as the bytes the file holds, so fixtures do not depend on the codecs.
class FixtureSave
{
public:
    FixtureSave() = default;

    SaveImage& image() { return image_; }
    [[nodiscard]] const SaveImage& image() const { return image_; }

    FixtureSave& player_name(PlayerNumber n, std::u16string_view name);
    FixtureSave& shirt_name(PlayerNumber n, std::string_view bytes);
    // The name field's first units as given, raw; the units behind them stay.
    FixtureSave& name_units(PlayerNumber n, std::initializer_list<std::uint16_t> units);
    FixtureSave& attribute_bytes(PlayerNumber n, Byte fill); // all 76 bytes of the attribute block
    // One field of the attribute block (bit position and width as the attribute catalogue gives them).
    FixtureSave& field_bits(PlayerNumber n, int position, int width, unsigned value);
    FixtureSave& national_squad(CatalogueIndex t, std::initializer_list<PlayerNumber> players);
    // Writes the roster as given, packed, every slot behind it empty (0).
    FixtureSave& club_roster(CatalogueIndex t, std::initializer_list<PlayerNumber> players);
    FixtureSave& roster_value(CatalogueIndex t, int slot, std::uint16_t value);
    FixtureSave& shirt_numbers(CatalogueIndex t, std::initializer_list<Byte> bytes);
    FixtureSave& club_name(int club, std::string_view utf8_bytes);
    FixtureSave& stadium_name(int index, std::string_view utf8_bytes);

    // The stored (enciphered) form with correct checksums.
    [[nodiscard]] Bytes stored();
    void write(const std::filesystem::path& path);

private:
    SaveImage image_;
};

} // namespace zud4::test
