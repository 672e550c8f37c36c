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

std::string value_text(const FieldChange& change, const DisplayText& value)
{
    return is_text_field(change) ? quoted_text(value) : value;
}

} // namespace

bool is_text_field(const FieldChange& change)
{
    return change.field == "name" || change.field == "shirt_name";
}

std::string quoted_text(const DisplayText& text)
{
    return nlohmann::json(display_to_utf8(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void write_change_summary(std::ostream& out, const ChangeSet& changes)
{
    for (const FieldChange& change : changes.fields()) {
        out << entity_text(change.entity) << ' ' << change.field << ": " << value_text(change, change.before) << " -> "
            << value_text(change, change.after) << '\n';
    }
    if (changes.fields().empty()) {
        out << "no changes\n";
    }
}

} // namespace zud4::cli
