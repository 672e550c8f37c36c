// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fixture_save.hpp"

#include "save/save_codec.hpp"
#include "support/temp_dir.hpp"

#include <algorithm>
#include <stdexcept>

namespace zud4::test {
namespace {

// Builds test saves by writing straight into a plain in-memory image, which is encoded only when
// the bytes or a file are asked for. Each setter finds its offset through the layout functions and
// returns the fixture, so calls can be chained and a later one overwrites an earlier one. Setters
// for a player go through a check that throws for a number without a record.
std::size_t checked_record(PlayerNumber n)
{
    const auto offset = record_offset(n);
    if (!offset) {
        throw std::invalid_argument("player without a record: " + std::to_string(n));
    }
    return *offset;
}

// Stores the low byte first: 0x133A becomes 3A 13.
void put_u16(SaveImage& image, std::size_t offset, std::uint16_t value)
{
    image.set_byte(offset, static_cast<Byte>(value & 0xFF));
    image.set_byte(offset + 1, static_cast<Byte>(value >> 8));
}

} // namespace

FixtureSave& FixtureSave::player_name(PlayerNumber n, std::u16string_view name)
{
    const std::size_t offset = checked_record(n);
    auto field = image_.bytes(offset, 32);
    // Clearing all 32 bytes first keeps the tail of a longer earlier name from showing behind a
    // shorter one. A name of 16 units fills the field and leaves no zero unit.
    std::fill(field.begin(), field.end(), Byte{0});
    for (std::size_t i = 0; i < name.size() && i < 16; ++i) {
        field[2 * i] = static_cast<Byte>(name[i] & 0xFF);
        field[2 * i + 1] = static_cast<Byte>(name[i] >> 8);
    }
    return *this;
}

FixtureSave& FixtureSave::shirt_name(PlayerNumber n, std::string_view bytes)
{
    auto field = image_.bytes(checked_record(n) + 32, 16);
    std::fill(field.begin(), field.end(), Byte{0});
    std::copy_n(bytes.begin(), std::min<std::size_t>(bytes.size(), 16), field.begin());
    return *this;
}

FixtureSave& FixtureSave::attribute_bytes(PlayerNumber n, Byte fill)
{
    // The attribute block takes the rest of the 124-byte record after 32 bytes of name and 16 of
    // shirt name.
    auto block = image_.bytes(checked_record(n) + 48, 76);
    std::fill(block.begin(), block.end(), fill);
    return *this;
}

FixtureSave& FixtureSave::name_units(PlayerNumber n, std::initializer_list<std::uint16_t> units)
{
    const std::size_t offset = checked_record(n);
    std::size_t i = 0;
    for (std::uint16_t unit : units) {
        // Writes just the units given and leaves the rest of the field alone. There is no cap at
        // 16, so a longer list would run into the shirt name.
        put_u16(image_, offset + 2 * i++, unit);
    }
    return *this;
}

FixtureSave& FixtureSave::field_bits(PlayerNumber n, int position, int width, unsigned value)
{
    // Bit position p of the attribute block is bit 7 - p % 8 of record byte 123 - p / 8; a field's first
    // bit is its most significant.
    const std::size_t offset = checked_record(n);
    // Value 6 in 3 bits at position 352 lands in record byte 123 - 44 = 79: bits 7 and 6 are set,
    // bit 5 is cleared. Neighbouring bits keep their values.
    for (int k = 0; k < width; ++k) {
        const int p = position + k;
        const std::size_t at = offset + 123 - static_cast<std::size_t>(p / 8);
        const auto mask = static_cast<Byte>(1u << (7 - p % 8));
        const bool set = ((value >> (width - 1 - k)) & 1u) != 0;
        image_.set_byte(at, static_cast<Byte>(set ? image_.byte(at) | mask : image_.byte(at) & ~mask));
    }
    return *this;
}

FixtureSave& FixtureSave::national_squad(CatalogueIndex t, std::initializer_list<PlayerNumber> players)
{
    int s = 0;
    for (PlayerNumber n : players) {
        // Slots after the last listed player keep what they held, unlike in club_roster.
        put_u16(image_, national_slot_offset(t, s++), static_cast<std::uint16_t>(n + 1));
    }
    return *this;
}

FixtureSave& FixtureSave::club_roster(CatalogueIndex t, std::initializer_list<PlayerNumber> players)
{
    const int slots = slot_count(t);
    auto it = players.begin();
    for (int s = 0; s < slots; ++s) {
        // Each slot of the club is written: first the players as number plus one, then zeros for
        // empty slots. Players beyond the slot count are dropped.
        put_u16(image_, club_slot_offset(t, s), it != players.end() ? static_cast<std::uint16_t>(*it++ + 1) : 0);
    }
    return *this;
}

FixtureSave& FixtureSave::roster_value(CatalogueIndex t, int slot, std::uint16_t value)
{
    // The value is stored raw, without the plus one, so that damaged entries can be made. The slot
    // must exist, because the offset is dereferenced unchecked.
    put_u16(image_, *roster_slot_offset(t, slot), value);
    return *this;
}

FixtureSave& FixtureSave::shirt_numbers(CatalogueIndex t, std::initializer_list<Byte> bytes)
{
    int s = 0;
    for (Byte b : bytes) {
        image_.set_byte(shirt_number_offset(t, s++), b);
    }
    return *this;
}

FixtureSave& FixtureSave::club_name(int club, std::string_view utf8_bytes)
{
    auto field = image_.bytes(team_name_offset(club), TEAM_NAME_SIZE);
    std::fill(field.begin(), field.end(), Byte{0});
    // Copies bytes, not characters, so a long name may be cut inside a UTF-8 sequence.
    std::copy_n(utf8_bytes.begin(), std::min(utf8_bytes.size(), TEAM_NAME_SIZE), field.begin());
    return *this;
}

FixtureSave& FixtureSave::stadium_name(int index, std::string_view utf8_bytes)
{
    auto field = image_.bytes(stadium_name_offset(index), STADIUM_NAME_SIZE);
    std::fill(field.begin(), field.end(), Byte{0});
    std::copy_n(utf8_bytes.begin(), std::min(utf8_bytes.size(), STADIUM_NAME_SIZE), field.begin());
    return *this;
}

Bytes FixtureSave::stored()
{
    return encode_save(image_);
}

void FixtureSave::write(const std::filesystem::path& path)
{
    write_bytes(path, stored());
}

} // namespace zud4::test
