// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every change the program makes to a loaded image is made through an Edit, which records the bytes it
// replaces. What an edit changed in the end is its ChangeSet: the runs of bytes whose value differs,
// old and new, plus a note per field for the people reading a summary. A change that changes nothing
// records nothing.

#include "save/save_image.hpp"

#include <cassert>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zud4 {

enum class EntityKind : std::uint8_t {
    Player, // index: the player number
    Roster, // index: the catalogue index of the national squad, club or group table
    Stadium, // index: 0..29
};

// Four bytes on every platform, as every field note holds one and an import of every cell makes some
// 400,000 notes; every index (a player number from -185, a table, a stadium) fits in 16 bits.
struct EntityRef
{
    constexpr EntityRef() = default;
    constexpr EntityRef(EntityKind entity_kind, int entity_index)
        : kind(entity_kind)
        , index(static_cast<std::int16_t>(entity_index))
    {
        assert(entity_index >= INT16_MIN && entity_index <= INT16_MAX);
    }

    EntityKind kind = EntityKind::Player;
    std::int16_t index = 0;
    friend bool operator==(const EntityRef&, const EntityRef&) = default;
};

// Which field of an entity a note is about.
enum class ChangedField : std::uint8_t {
    Attribute, // a player's attribute; index: its place in the attribute catalogue
    Name, // a player's, club's or stadium's name
    ShirtName,
    NameBytes, // a name whose stored bytes change while its text reads the same (bytes behind its end)
    ShirtNameBytes,
    Slot, // a roster slot; index: the slot, values: player numbers (-1: empty)
    ShirtNumber, // a club's shirt number; index: the slot, values: shown numbers
};

// One field of an entity as it read before and after a change. Number fields keep their shown values;
// names keep their display texts, stored bytes their text in stored_bytes_text(). A choice whose stored
// value has no item is given by that stored value, with the side's no_item set, so that each front end
// says "no item" in its own words. Sixteen bytes: the few notes with texts keep them on the heap, in
// the place the numbers take in the others.
class FieldChange
{
public:
    FieldChange() = default;
    FieldChange(const FieldChange& other);
    FieldChange& operator=(const FieldChange& other);
    // Moves and destruction are inline: a bulk edit makes hundreds of thousands of notes.
    FieldChange(FieldChange&& other) noexcept { take(other); }
    FieldChange& operator=(FieldChange&& other) noexcept;
    ~FieldChange()
    {
        if (holds_texts_) {
            delete texts_;
        }
    }

    EntityRef entity{EntityKind::Player, 0};
    ChangedField field = ChangedField::Attribute;
    bool before_no_item : 1 = false;
    bool after_no_item : 1 = false;

private:
    bool holds_texts_ : 1 = false;

public:
    std::uint16_t index = 0;

    // Whether the field holds a text (a name) rather than a number or stored bytes.
    [[nodiscard]] bool is_text() const { return field == ChangedField::Name || field == ChangedField::ShirtName; }
    [[nodiscard]] bool is_bytes() const
    {
        return field == ChangedField::NameBytes || field == ChangedField::ShirtNameBytes;
    }
    // Whether the note holds texts (a name or its stored bytes) rather than numbers.
    [[nodiscard]] bool has_texts() const { return holds_texts_; }
    // A side's number; 0 for a note with texts.
    [[nodiscard]] std::int32_t value(bool after) const;
    // A side's text; empty for a note with numbers.
    [[nodiscard]] const DisplayText& text(bool after) const;
    [[nodiscard]] bool no_item(bool after) const { return after ? after_no_item : before_no_item; }

    friend bool operator==(const FieldChange& a, const FieldChange& b);

private:
    friend FieldChange number_change(EntityRef, ChangedField, std::size_t, std::int32_t, std::int32_t, bool, bool);
    friend FieldChange text_change(EntityRef, ChangedField, DisplayText, DisplayText);

    void copy_header(const FieldChange& other)
    {
        entity = other.entity;
        field = other.field;
        before_no_item = other.before_no_item;
        after_no_item = other.after_no_item;
        holds_texts_ = other.holds_texts_;
        index = other.index;
    }
    // Takes other's numbers or texts; other is left holding the numbers 0.
    void take(FieldChange& other) noexcept
    {
        copy_header(other);
        if (holds_texts_) {
            texts_ = other.texts_;
            other.holds_texts_ = false;
            other.values_ = {0, 0};
        } else {
            values_ = other.values_;
        }
    }

    struct Texts
    {
        DisplayText before;
        DisplayText after;
    };
    struct Values
    {
        std::int32_t before;
        std::int32_t after;
    };
    union {
        Values values_{0, 0};
        Texts* texts_;
    };
};
static_assert(sizeof(FieldChange) <= 16);

// The note of a number field: an attribute (index: its catalogue place), a slot or a shirt number.
[[nodiscard]] FieldChange number_change(EntityRef entity,
                                        ChangedField field,
                                        std::size_t index,
                                        std::int32_t before,
                                        std::int32_t after,
                                        bool before_no_item = false,
                                        bool after_no_item = false);
// The note of a name or of its stored bytes.
[[nodiscard]] FieldChange text_change(EntityRef entity, ChangedField field, DisplayText before, DisplayText after);
// One side as text: a name's text, stored bytes' hex, a number in decimal.
[[nodiscard]] DisplayText side_value(const FieldChange& change, bool after);

// Bytes as two upper-case hex digits each, separated by blanks: "41 00 6C 00".
[[nodiscard]] std::string stored_bytes_text(std::span<const Byte> bytes);
// The note of a name field (Name or ShirtName) whose bytes changed: its texts when they differ, else its
// stored bytes under the matching bytes field.
[[nodiscard]] FieldChange name_change(EntityRef entity,
                                      ChangedField field,
                                      DisplayText before,
                                      DisplayText after,
                                      std::span<const Byte> before_bytes,
                                      std::span<const Byte> after_bytes);

// A run of bytes that a change set replaces; before and after differ in the first and the last byte, and
// no more than ChangeSet::JOINED_GAP equal bytes stand between two that differ.
struct BytePatch
{
    std::size_t offset;
    Bytes before;
    Bytes after;
    friend bool operator==(const BytePatch&, const BytePatch&) = default;
};

class ChangeSet
{
public:
    static constexpr std::size_t JOINED_GAP = 8;

    [[nodiscard]] bool empty() const { return patches_.empty(); }
    // Sorted by offset and disjoint.
    [[nodiscard]] const std::vector<BytePatch>& patches() const { return patches_; }
    [[nodiscard]] const std::vector<FieldChange>& fields() const { return fields_; }
    [[nodiscard]] std::size_t byte_count() const;

    // Put the new bytes in place again (redo), or the old ones back (undo), on the image the set was
    // made on or on one in the state the set left it in.
    void apply(SaveImage& image) const;
    void revert(SaveImage& image) const;

private:
    friend class Edit;
    std::vector<BytePatch> patches_;
    std::vector<FieldChange> fields_;
};

// Writes into an image and remembers what each write replaced. An Edit that is destroyed without
// finish() puts every byte back, so a command refused half-way leaves the image as it was.
class Edit
{
public:
    explicit Edit(SaveImage& image);
    ~Edit();
    Edit(const Edit&) = delete;
    Edit& operator=(const Edit&) = delete;

    [[nodiscard]] const SaveImage& image() const { return image_; }

    void write(std::size_t offset, std::span<const Byte> bytes);
    void write_byte(std::size_t offset, Byte value);
    void write_u16(std::size_t offset, std::uint16_t value); // little-endian, as the roster tables hold it
    // A field as it reads before and after the writes that changed it.
    void note(FieldChange change);
    // Room for this many notes, for a bulk edit that knows how many it may make at most: the notes made
    // are then never moved as their list grows (pages reserved and never written cost no memory).
    void expect_notes(std::size_t count);

    // What the writes changed, net; the image keeps the changes and the edit is spent.
    [[nodiscard]] ChangeSet finish();
    // Every byte back as it was before the first write; the edit is spent.
    void rollback();

private:
    // What one write replaced: its bytes are the next `size` of `replaced_`, in the order of the writes.
    struct Write
    {
        std::size_t offset;
        std::size_t size;
    };

    SaveImage& image_;
    std::vector<Write> log_;
    Bytes replaced_;
    std::vector<FieldChange> fields_;
};

} // namespace zud4
