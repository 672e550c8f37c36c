// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/player.hpp"

#include "player/text_codecs.hpp"

#include <algorithm>
#include <string>

namespace zud4 {
namespace {

// Moves a player between the save image and the shown form. Reading copies the record, decodes
// both names from it and takes the attribute values from a work buffer made of the same copy.
// Writing alters a private copy in the same two stages, names and then attributes, notes each
// field whose stored bits differ, and puts the whole record back through the Edit in one write.
std::span<Byte, NAME_FIELD_SIZE> name_part(PlayerRecord& record)
{
    return std::span<Byte, RECORD_SIZE>(record).subspan<NAME_FIELD_OFFSET, NAME_FIELD_SIZE>();
}

std::span<Byte, SHIRT_NAME_SIZE> shirt_name_part(PlayerRecord& record)
{
    return std::span<Byte, RECORD_SIZE>(record).subspan<SHIRT_NAME_OFFSET, SHIRT_NAME_SIZE>();
}

bool same_bytes(std::span<const Byte> a, std::span<const Byte> b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

} // namespace

Player read_player(const SaveImage& image, PlayerNumber n)
{
    PlayerRecord record = read_record(image, n);
    Player player;
    player.number = n;
    const auto name = name_part(record);
    std::copy(name.begin(), name.end(), player.name_field.begin());
    const auto shirt_name = shirt_name_part(record);
    std::copy(shirt_name.begin(), shirt_name.end(), player.shirt_name_field.begin());
    player.name = wide_name_to_text(player.name_field);
    player.shirt_name = shirt_name_to_text(player.shirt_name_field);
    player.values = show_attributes(work_from_record(record));
    return player;
}

// Decodes straight from the image without copying the record; the offset is dereferenced
// unchecked, so the player must have a record.
DisplayText player_name(const SaveImage& image, PlayerNumber n)
{
    return wide_name_to_text(
        image.bytes(*record_offset(n) + NAME_FIELD_OFFSET, NAME_FIELD_SIZE).first<NAME_FIELD_SIZE>());
}

void write_player(Edit& edit, PlayerNumber n, const PlayerUpdate& update)
{
    const EntityRef entity{EntityKind::Player, n};
    const PlayerRecord before = read_record(edit.image(), n);
    PlayerRecord record = before;

    if (update.name) {
        const auto field = name_part(record);
        // Decoded before the next line overwrites the field, since the note needs the old text.
        const DisplayText old_text = wide_name_to_text(field);
        text_to_wide_name(*update.name, field);
        const auto old_bytes = std::span(before).first<NAME_FIELD_SIZE>();
        // Bytes decide, not text, so storing a name that encodes to the same bytes leaves no note.
        if (!same_bytes(field, old_bytes)) {
            edit.note(name_change(entity, ChangedField::Name, old_text, wide_name_to_text(field), old_bytes, field));
        }
    }
    if (update.shirt_name) {
        const DisplayText old_text = shirt_name_to_text(shirt_name_part(record));
        text_to_shirt_name(*update.shirt_name, shirt_name_part(record));
        const auto old_bytes = std::span(before).subspan<SHIRT_NAME_OFFSET, SHIRT_NAME_SIZE>();
        if (!same_bytes(shirt_name_part(record), old_bytes)) {
            edit.note(name_change(entity,
                                  ChangedField::ShirtName,
                                  old_text,
                                  shirt_name_to_text(shirt_name_part(record)),
                                  old_bytes,
                                  shirt_name_part(record)));
        }
    }

    // Taken from the record that already holds the new names, and merged back into it below.
    WorkBuffer work = work_from_record(record);
    for (const Attribute& attribute : attributes()) {
        const auto& value = update.values[catalogue_position(attribute)];
        if (!value) {
            continue;
        }
        const Byte old_bits = get_bits(attribute.position, attribute.width, work);
        // Must be read before store_value changes the buffer.
        const ListedValue old_value = listed_value(attribute, work);
        store_value(attribute, *value, work);
        // Compares stored bits because values wrap: with bias 1 and width 3, 9 is stored as (9 -
        // 1) mod 8 = 0, so a field already holding 0 is unchanged.
        if (get_bits(attribute.position, attribute.width, work) != old_bits) {
            // Read back rather than taken from the update, so the note lists what was stored: 1 in
            // that example, not 9.
            const ListedValue new_value = listed_value(attribute, work);
            edit.note(number_change(entity,
                                    ChangedField::Attribute,
                                    catalogue_position(attribute),
                                    old_value.value,
                                    new_value.value,
                                    old_value.no_item,
                                    new_value.no_item));
        }
    }
    // Without this step the attribute changes would stay in the work buffer and never reach the
    // record.
    record_from_work(work, record);
    edit.write(*record_offset(n), record);
}

} // namespace zud4
