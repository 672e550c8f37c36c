// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/change_summary.hpp"

#include "player/text_codecs.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <optional>
#include <ostream>

namespace zud4::cli {
namespace {

// Prints a change set as one line per changed field, with the entity, the field's caption and the
// values before and after. Text values are quoted as JSON strings, byte values are shown as they
// are, and numbers may carry a "(no item)" note. The number format exists twice, in side_text and
// append_side, and the two must stay alike.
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

// side_text() without a string of its own: most sides are numbers.
void append_side(std::string& line, const FieldChange& change, bool after)
{
    if (change.has_texts()) {
        line += side_text(change, after);
        return;
    }
    // A 32-bit value takes at most 11 characters, as in -2147483648.
    std::array<char, 16> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), change.value(after)).ptr;
    line.append(digits.data(), end);
    if (change.no_item(after)) {
        line += " (no item)";
    }
}

} // namespace

std::string side_text(const FieldChange& change, bool after)
{
    if (change.is_text()) {
        return quoted_text(change.text(after));
    }
    if (change.is_bytes()) {
        return change.text(after);
    }
    std::string text = std::to_string(change.value(after));
    return change.no_item(after) ? text + " (no item)" : text;
}

std::string quoted_text(const DisplayText& text)
{
    return nlohmann::json(display_to_utf8(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void write_change_summary(std::ostream& out, const ChangeSet& changes, Captions captions, std::string_view prefix)
{
    // Lines are gathered into blocks, each written at once: the standard streams pass every piece written
    // on to the C library's, a call that costs more than making the line.
    constexpr std::size_t BLOCK = 64 * 1024;
    std::string block;
    // A block is written only after the line that reaches the limit, so the extra room lets that
    // line usually fit without a reallocation.
    block.reserve(BLOCK + 256);
    std::optional<EntityRef> entity;
    std::string entity_line;
    for (const FieldChange& change : changes.fields()) {
        // The empty optional differs from every entity, so the first change always builds the
        // line's start; later changes in a row to the same entity reuse it.
        if (entity != change.entity) {
            entity = change.entity;
            entity_line = std::string(prefix) + entity_text(change.entity) + ' ';
        }
        block += entity_line;
        append_field_caption(block, change, captions);
        block += ": ";
        append_side(block, change, false);
        block += " -> ";
        append_side(block, change, true);
        block += '\n';
        if (block.size() >= BLOCK) {
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
            block.clear();
        }
    }
    if (changes.fields().empty()) {
        block += prefix;
        block += "no changes\n";
    }
    // Writes what the last full block left over, or the "no changes" line.
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
}

} // namespace zud4::cli
