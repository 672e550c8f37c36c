#include "support/fixture_save.hpp"

#include "save/save_codec.hpp"
#include "support/temp_dir.hpp"

#include <algorithm>
#include <stdexcept>

namespace zud4::test {
namespace {

std::size_t checked_record(PlayerNumber n)
{
    const auto offset = record_offset(n);
    if (!offset) {
        throw std::invalid_argument("player without a record: " + std::to_string(n));
    }
    return *offset;
}

} // namespace

FixtureSave& FixtureSave::player_name(PlayerNumber n, std::u16string_view name)
{
    const std::size_t offset = checked_record(n);
    auto field = image_.bytes(offset, 32);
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
    auto block = image_.bytes(checked_record(n) + 48, 76);
    std::fill(block.begin(), block.end(), fill);
    return *this;
}

FixtureSave& FixtureSave::national_squad(CatalogueIndex t, std::initializer_list<PlayerNumber> players)
{
    int s = 0;
    for (PlayerNumber n : players) {
        image_.write_u16(national_slot_offset(t, s++), static_cast<std::uint16_t>(n + 1));
    }
    return *this;
}

FixtureSave& FixtureSave::club_roster(CatalogueIndex t, std::initializer_list<PlayerNumber> players)
{
    const int slots = slot_count(t);
    auto it = players.begin();
    for (int s = 0; s < slots; ++s) {
        image_.write_u16(club_slot_offset(t, s), it != players.end() ? static_cast<std::uint16_t>(*it++ + 1) : 0);
    }
    return *this;
}

FixtureSave& FixtureSave::roster_value(CatalogueIndex t, int slot, std::uint16_t value)
{
    image_.write_u16(*roster_slot_offset(t, slot), value);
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
