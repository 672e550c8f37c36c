// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/change_summary.hpp"

#include "player/text_codecs.hpp"

#include <nlohmann/json.hpp>

#include <ostream>

namespace zud4::cli {
namespace {

std::string entity_text(const EntityRef& entity)
{
    switch (entity.kind) {
    case EntityKind::Player:
        return "player " + std::to_string(entity.index);
    case EntityKind::Roster:
        return "roster " + std::to_string(entity.index);
    case EntityKind::Stadium:
        break;
    }
    return "stadium " + std::to_string(entity.index);
}

} // namespace

std::string side_text(const FieldChange& change, bool after)
{
    const DisplayText& value = after ? change.after : change.before;
    if (is_text_field(change)) {
        return quoted_text(value);
    }
    return (after ? change.after_no_item : change.before_no_item) ? value + " (no item)" : value;
}

bool is_text_field(const FieldChange& change)
{
    return change.field == "name" || change.field == "shirt_name";
}

std::string quoted_text(const DisplayText& text)
{
    return nlohmann::json(display_to_utf8(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void write_change_summary(std::ostream& out, const ChangeSet& changes, Captions captions, std::string_view prefix)
{
    for (const FieldChange& change : changes.fields()) {
        out << prefix << entity_text(change.entity) << ' ' << field_caption(change, captions) << ": "
            << side_text(change, false) << " -> " << side_text(change, true) << '\n';
    }
    if (changes.fields().empty()) {
        out << prefix << "no changes\n";
    }
}

} // namespace zud4::cli
