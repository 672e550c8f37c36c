// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A change set's field notes as the listings name them (field keys, values as text), so that tables of
// expected notes read like the summaries a user sees.

#include "player/field_key.hpp"
#include "save/change_set.hpp"

#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace zud4::test {

struct FieldNote
{
    EntityRef entity;
    std::string field;
    DisplayText before;
    DisplayText after;
    bool before_no_item = false;
    bool after_no_item = false;
    friend bool operator==(const FieldNote&, const FieldNote&) = default;
    friend std::ostream& operator<<(std::ostream& out, const FieldNote& note)
    {
        return out << static_cast<int>(note.entity.kind) << " " << note.entity.index << " " << note.field << ": "
                   << note.before << (note.before_no_item ? " (no item)" : "") << " -> " << note.after
                   << (note.after_no_item ? " (no item)" : "");
    }
};

inline std::vector<FieldNote> field_notes(std::span<const FieldChange> changes)
{
    std::vector<FieldNote> notes;
    for (const FieldChange& change : changes) {
        notes.push_back({change.entity,
                         field_key(change),
                         side_value(change, false),
                         side_value(change, true),
                         change.before_no_item,
                         change.after_no_item});
    }
    return notes;
}

} // namespace zud4::test
