// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchange/save_diff.hpp"

#include "player/player.hpp"
#include "player/text_codecs.hpp"
#include "roster/stadium.hpp"
#include "roster/team_catalogue.hpp"

#include <algorithm>
#include <optional>

namespace zud4 {

// Compares two save images and records what differs as rows of fields, plus runs of differing
// bytes that no field accounts for. Players, rosters and stadiums are compared first; each
// reported field marks its bytes as explained, and the closing walk over the whole image collects
// the differing bytes that are neither marked nor a block's checksum. Rows stay small: names are
// indexes into one shared list of texts, and the field lookup at the end turns a row into a full
// change on request.
bool is_checksum_byte(std::size_t offset)
{
    return std::any_of(CHECKSUM_BLOCKS.begin(), CHECKSUM_BLOCKS.end(), [offset](const BlockRange& block) {
        return block.checksum_offset() == offset;
    });
}

// Serves one comparison: the result is moved out at the end of run(). Both images are held by
// reference and must outlive the builder.
class SaveDiffBuilder
{
public:
    SaveDiffBuilder(const SaveImage& before, const SaveImage& after)
        : before_(before)
        , after_(after)
        , explained_(SAVE_SIZE, 0)
    {
    }

    SaveDiff run()
    {
        for (PlayerNumber n = FIRST_CUSTOM_PLAYER; n <= LAST_CUSTOM_PLAYER; ++n) {
            compare_player(n);
        }
        for (PlayerNumber n = 0; n < REGULAR_PLAYER_COUNT; ++n) {
            compare_player(n);
        }
        for (CatalogueIndex t = 0; t < ALL_PLAYERS; ++t) {
            compare_roster(t);
        }
        for (int i = 0; i < STADIUM_COUNT; ++i) {
            compare_stadium(i);
        }
        // Must come last, since it reads the marks that the comparisons above leave; run earlier,
        // it would list bytes of known fields as unknown.
        collect_unknown_bytes();
        return std::move(diff_);
    }

private:
    [[nodiscard]] bool same(std::size_t offset, std::size_t count) const
    {
        const auto a = before_.bytes(offset, count);
        const auto b = after_.bytes(offset, count);
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

    // Marking equal bytes along with differing ones does no harm, because the closing walk skips
    // equal bytes before it looks at the marks.
    void explain(std::size_t offset, std::size_t count)
    {
        std::fill_n(explained_.begin() + static_cast<std::ptrdiff_t>(offset), count, Byte{1});
    }

    using Field = SaveDiff::Field;

    std::int32_t text_index(DisplayText text)
    {
        diff_.texts_.push_back(std::move(text));
        return static_cast<std::int32_t>(diff_.texts_.size() - 1);
    }

    // The entity's name, kept once for all its rows.
    void name_subject(const DisplayText& subject) { subject_ = static_cast<std::uint32_t>(text_index(subject)); }

    // Stamps the row with the current subject, so name_subject() must have run for this entity
    // first. The number goes into the 8-bit attribute position or the 16-bit slot, depending on
    // the field, and the other one stays 0.
    void report(EntityRef entity, Field field, int number, std::int32_t before, std::int32_t after)
    {
        const bool attribute = field == Field::Attribute;
        diff_.rows_.push_back({entity,
                               field,
                               static_cast<std::uint8_t>(attribute ? number : 0),
                               static_cast<std::uint16_t>(attribute ? 0 : number),
                               before,
                               after,
                               subject_});
    }

    void report_text(EntityRef entity, Field field, const DisplayText& before, const DisplayText& after)
    {
        // Taken in a statement of its own, so the earlier text is always stored just ahead of the
        // later one; as two arguments of one call their order would be unspecified.
        const std::int32_t first = text_index(before);
        report(entity, field, 0, first, text_index(after));
    }

    // A name field whose bytes differ: the text when it reads otherwise, else the stored bytes of the
    // field, which then differ only behind the name's end.
    void compare_name(EntityRef entity,
                      Field field,
                      std::size_t offset,
                      std::size_t size,
                      const DisplayText& before,
                      const DisplayText& after)
    {
        if (same(offset, size)) {
            return;
        }
        if (before != after) {
            report_text(entity, field, before, after);
        } else {
            report_text(entity,
                        field == Field::Name ? Field::NameBytes : Field::ShirtNameBytes,
                        stored_bytes_text(before_.bytes(offset, size)),
                        stored_bytes_text(after_.bytes(offset, size)));
        }
        // The whole field counts as explained, including bytes behind the name's end, since one of
        // the two reports above covers them.
        explain(offset, size);
    }

    static std::span<const Byte, SHIRT_NAME_SIZE> shirt_name_field(const SaveImage& image, std::size_t record)
    {
        return image.bytes(record + SHIRT_NAME_OFFSET, SHIRT_NAME_SIZE).first<SHIRT_NAME_SIZE>();
    }

    // Callers pass the name from the later save first, so an entity whose name was emptied is
    // still listed under its earlier name.
    static const DisplayText& either(const DisplayText& second, const DisplayText& first)
    {
        return second.empty() ? first : second;
    }

    void compare_player(PlayerNumber n)
    {
        // Dereferenced without a check: n must be a player that has a record, as the ranges in
        // run() provide.
        const std::size_t offset = *record_offset(n);
        if (same(offset, RECORD_SIZE)) {
            return;
        }
        const EntityRef entity{EntityKind::Player, n};
        // Names are decoded only where needed: a full comparison meets thousands of changed records.
        const DisplayText name_b = player_name(after_, n);
        const bool names_differ = !same(offset + NAME_FIELD_OFFSET, NAME_FIELD_SIZE);
        // With equal name bytes the later text serves for both sides and saves a decode, unless it
        // is empty.
        const DisplayText name_a = names_differ || name_b.empty() ? player_name(before_, n) : name_b;
        name_subject(either(name_b, name_a));
        compare_name(entity, Field::Name, offset + NAME_FIELD_OFFSET, NAME_FIELD_SIZE, name_a, name_b);
        compare_name(entity,
                     Field::ShirtName,
                     offset + SHIRT_NAME_OFFSET,
                     SHIRT_NAME_SIZE,
                     shirt_name_to_text(shirt_name_field(before_, offset)),
                     shirt_name_to_text(shirt_name_field(after_, offset)));
        const WorkBuffer work_a = work_from_record(read_record(before_, n));
        const WorkBuffer work_b = work_from_record(read_record(after_, n));
        WorkBuffer residue{};
        // XOR leaves a 1 for each bit that differs. Reported attributes then clear their bits in
        // the residue, so what remains set belongs to no attribute.
        std::transform(work_a.begin(), work_a.end(), work_b.begin(), residue.begin(), [](Byte x, Byte y) {
            return static_cast<Byte>(x ^ y);
        });
        // Attributes are tested against this untouched copy, so clearing the bits of one cannot
        // hide a change in another that shares them.
        const WorkBuffer changed = residue;
        for (const Attribute& attribute : attributes()) {
            if (get_bits(attribute.position, attribute.width, changed) == 0) {
                continue;
            }
            report(entity,
                   Field::Attribute,
                   static_cast<int>(catalogue_position(attribute)),
                   listed_value(attribute, work_a).value,
                   listed_value(attribute, work_b).value);
            put_bits(attribute.position, attribute.width, residue, 0);
        }
        // A byte of the block is explained when every bit of it that differs belongs to a reported attribute.
        for (std::size_t i = 0; i < ATTRIBUTE_BLOCK_SIZE; ++i) {
            // With bytes 2C and 25 the difference is 09, bits 0 and 3. If attributes cover both,
            // the residue is 0 and the byte is explained; if only bit 0 is covered, 08 remains and
            // the byte also appears among the unknown ones.
            if (changed[i] != 0 && residue[i] == 0) {
                // The work buffer runs backwards from the record's end: index 0 is the record's
                // last byte, index 1 the one before it.
                explain(offset + RECORD_SIZE - 1 - i, 1);
            }
        }
    }

    [[nodiscard]] bool same_roster(CatalogueIndex t) const
    {
        // Two bytes per slot, compared as one stretch from slot 0.
        const auto slots = static_cast<std::size_t>(2 * slot_count(t));
        if (!same(*roster_slot_offset(t, 0), slots)) {
            return false;
        }
        // Only clubs have shirt numbers and a stored name here; the test comes first so that no
        // club offset is computed for another team.
        return !is_club(t)
            || (same(shirt_number_offset(t, 0), CLUB_CAPACITY)
                && same(team_name_offset(t - FIRST_CLUB), TEAM_NAME_SIZE));
    }

    void compare_roster(CatalogueIndex t)
    {
        const EntityRef entity{EntityKind::Roster, t};
        if (same_roster(t)) {
            return;
        }
        // Resets the subject, or the rows of a team that is no club would carry the name of the
        // entity reported before it.
        name_subject({});
        if (is_club(t)) {
            const int club = t - FIRST_CLUB;
            const DisplayText a = club_name(before_, club);
            const DisplayText b = club_name(after_, club);
            name_subject(either(b, a));
            compare_name(entity, Field::Name, team_name_offset(club), TEAM_NAME_SIZE, a, b);
        }
        for (int s = 0; s < slot_count(t); ++s) {
            const std::size_t offset = *roster_slot_offset(t, s);
            const std::uint16_t a = before_.read_u16(offset);
            const std::uint16_t b = after_.read_u16(offset);
            if (a != b) {
                // Slots store the player number plus one: a stored 1 is player 0, and a stored 0
                // becomes -1, which is no player's number.
                report(entity, Field::Slot, s, static_cast<PlayerNumber>(a) - 1, static_cast<PlayerNumber>(b) - 1);
                explain(offset, 2);
            }
        }
        if (!is_club(t)) {
            return;
        }
        for (int s = 0; s < CLUB_CAPACITY; ++s) {
            const std::size_t offset = shirt_number_offset(t, s);
            if (!same(offset, 1)) {
                // Shirt numbers are stored one lower than shown, so a byte of 9 is reported as 10.
                report(entity, Field::ShirtNumber, s, before_.byte(offset) + 1, after_.byte(offset) + 1);
                explain(offset, 1);
            }
        }
    }

    void compare_stadium(int i)
    {
        if (same(stadium_name_offset(i), STADIUM_NAME_SIZE)) {
            return;
        }
        const DisplayText a = stadium_name(before_, i);
        const DisplayText b = stadium_name(after_, i);
        name_subject(either(b, a));
        compare_name({EntityKind::Stadium, i}, Field::Name, stadium_name_offset(i), STADIUM_NAME_SIZE, a, b);
    }

    // Both ends are inclusive, hence the added one in the lengths.
    void add_run(std::size_t first, std::size_t last)
    {
        const auto a = before_.bytes(first, last - first + 1);
        const auto b = after_.bytes(first, last - first + 1);
        diff_.unknown_bytes_.push_back({first, Bytes(a.begin(), a.end()), Bytes(b.begin(), b.end())});
    }

    // Runs as a change set joins them: differing bytes with at most JOINED_GAP equal bytes between. A
    // differing byte that a field or a checksum accounts for ends a run, so no run shows it.
    void collect_unknown_bytes()
    {
        const auto a = before_.bytes();
        const auto b = after_.bytes();
        std::optional<std::size_t> first;
        std::size_t last = 0;
        bool blocked = false;
        for (std::size_t i = 0; i < SAVE_SIZE; ++i) {
            if (a[i] == b[i]) {
                continue;
            }
            if (explained_[i] != 0 || is_checksum_byte(i)) {
                // Stays set until the next run starts. With unexplained differences at 10 and 12
                // and an explained one at 11, two runs of one byte result, however small the gap.
                blocked = true;
                continue;
            }
            // The subtraction counts the equal bytes between: last 10 and i 13 give 2.
            if (first && !blocked && i - last - 1 <= ChangeSet::JOINED_GAP) {
                last = i;
                continue;
            }
            if (first) {
                add_run(*first, last);
            }
            first = i;
            last = i;
            blocked = false;
        }
        // The loop stores a run only when the next one begins, so the final run is still open
        // here.
        if (first) {
            add_run(*first, last);
        }
    }

    const SaveImage& before_;
    const SaveImage& after_;
    // One entry per byte of the save; nonzero once a reported field accounts for it.
    std::vector<Byte> explained_;
    SaveDiff diff_;
    std::uint32_t subject_ = 0;
};

SaveDiff compare_saves(const SaveImage& before, const SaveImage& after)
{
    return SaveDiffBuilder(before, after).run();
}

// The index is not checked, so i must be below the number of rows.
FieldDifference SaveDiff::field(std::size_t i) const
{
    const Row& row = rows_[i];
    const auto text = [this](std::int32_t index) { return texts_[static_cast<std::size_t>(index)]; };
    // Only these three kinds hold plain numbers in before and after; for the others both are
    // indexes into the texts.
    if (row.field != Field::Attribute && row.field != Field::Slot && row.field != Field::ShirtNumber) {
        return {text_change(row.entity, row.field, text(row.before), text(row.after)), texts_[row.subject]};
    }
    FieldChange change = number_change(
        row.entity, row.field, row.field == Field::Attribute ? row.attribute : row.slot, row.before, row.after);
    if (row.field == Field::Attribute) {
        // A listed choice value is the stored value, which is an item's index when it has an item.
        const Attribute& attribute = attributes()[row.attribute];
        const bool choice = attribute.kind == AttributeKind::Choice;
        // With four items, values 0 to 3 have one and a stored 4 has none.
        change.before_no_item = choice && row.before >= std::ssize(attribute.items);
        change.after_no_item = choice && row.after >= std::ssize(attribute.items);
    }
    return {std::move(change), texts_[row.subject]};
}

} // namespace zud4
