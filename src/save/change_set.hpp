// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every change the program makes to a loaded image is made through an Edit, which records the bytes it
// replaces. What an edit changed in the end is its ChangeSet: the runs of bytes whose value differs,
// old and new, plus a note per field for the people reading a summary. A change that changes nothing
// records nothing.

#include "save/save_image.hpp"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zud4 {

enum class EntityKind {
    Player, // index: the player number
    Roster, // index: the catalogue index of the national squad, club or group table
    Stadium, // index: 0..29
};

struct EntityRef
{
    EntityKind kind;
    int index;
    friend bool operator==(const EntityRef&, const EntityRef&) = default;
};

// One field of an entity as it read before and after a change: an attribute key with shown values in
// decimal, "name" or "shirt_name" with display text, "slot 3" with player numbers (-1: empty),
// "shirt_number 3" with shown numbers. A choice whose stored value has no item is given by that
// stored value, with the side's no_item set, so that each front end says "no item" in its own words.
struct FieldChange
{
    EntityRef entity;
    std::string field;
    DisplayText before;
    DisplayText after;
    bool before_no_item = false;
    bool after_no_item = false;
    friend bool operator==(const FieldChange&, const FieldChange&) = default;
};

// The field of a name whose stored bytes change while its text reads the same (bytes behind the name's
// end): "name_bytes" for "name", "shirt_name_bytes" for "shirt_name", its sides in stored_bytes_text().
inline constexpr std::string_view NAME_BYTES_FIELD = "name_bytes";
inline constexpr std::string_view SHIRT_NAME_BYTES_FIELD = "shirt_name_bytes";
// Bytes as two upper-case hex digits each, separated by blanks: "41 00 6C 00".
[[nodiscard]] std::string stored_bytes_text(std::span<const Byte> bytes);
// The note of a name field (`field` "name" or "shirt_name") whose bytes changed: its texts when they
// differ, else its stored bytes under the field's bytes name.
[[nodiscard]] FieldChange name_change(EntityRef entity,
                                      std::string_view field,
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
    struct Write
    {
        std::size_t offset;
        Bytes before;
    };

    SaveImage& image_;
    std::vector<Write> log_;
    std::vector<FieldChange> fields_;
};

} // namespace zud4
