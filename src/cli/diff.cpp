// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/change_summary.hpp"
#include "cli/verbs.hpp"

#include "exchange/json_writer.hpp"
#include "exchange/save_diff.hpp"
#include "player/field_key.hpp"
#include "player/text_codecs.hpp"
#include "roster/team_catalogue.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace zud4::cli {
namespace {

// The exit codes of diff(1): the saves are equal, they differ, or they could not be compared.
constexpr int EXIT_DIFFERENT = 1;
constexpr int EXIT_TROUBLE = 2;
// How many bytes of a run a text line shows.
constexpr std::size_t SHOWN_BYTES = 16;

struct DiffArguments
{
    // Either path may be "-" for standard input.
    std::string first;
    std::string second;
    bool json = false;
    bool keys = false;
};

// The saves as they are on disk: names that the supplement would fill are not differences of the files.
SaveImage open_unfilled(const std::string& path, const Io& io)
{
    // Whatever exit code open_save chose is replaced by 2, because 1 would claim that the two
    // saves were compared and found different. Only the message is kept.
    try {
        return open_save(SaveSource{path, {}, true}, io);
    } catch (const VerbError& e) {
        throw VerbError(EXIT_TROUBLE, e.what());
    }
}

// The result is the JSON value of "entity", so its spelling is part of the output format;
// entity_text derives the words of the text listing from it.
std::string entity_kind(const EntityRef& entity)
{
    switch (entity.kind) {
    case EntityKind::Player:
        return "player";
    case EntityKind::Stadium:
        return "stadium";
    case EntityKind::Roster:
        // A roster is named by its index below: the first NATIONAL_TEAM_COUNT are national teams,
        // and the rest are split by is_club.
        break;
    }
    if (entity.index < NATIONAL_TEAM_COUNT) {
        return "national_team";
    }
    return is_club(entity.index) ? "club" : "team";
}

// Begins a text line, for example "national team 5", followed by the quoted subject when there is
// one.
std::string entity_text(const FieldDifference& difference)
{
    const EntityRef& entity = difference.change.entity;
    std::string kind = entity_kind(entity);
    std::replace(kind.begin(), kind.end(), '_', ' ');
    std::string text = kind + " " + std::to_string(entity.index);
    if (!difference.subject.empty()) {
        text += " " + quoted_text(difference.subject);
    }
    return text;
}

// Shows the start of a run for reading, not for copying back: 0A FF gives "0A FF", and a run of 20
// bytes gives its first 16 and an ellipsis.
std::string hex_bytes(const Bytes& bytes)
{
    std::string text;
    for (std::size_t i = 0; i < bytes.size() && i < SHOWN_BYTES; ++i) {
        // Holds the longest piece: a space, two digits and the terminating zero.
        char hex[4];
        std::snprintf(hex, sizeof hex, i == 0 ? "%02X" : " %02X", bytes[i]);
        text += hex;
    }
    return bytes.size() > SHOWN_BYTES ? text + " …" : text;
}

// A run at offset 0x1A2B that changes 00 01 to 00 02 gives "bytes 0x001A2B (2): 00 01 -> 00 02".
// The number in brackets is the full length of the run, even where hex_bytes shortens it.
std::string run_text(const BytePatch& run)
{
    char offset[16];
    std::snprintf(offset, sizeof offset, "0x%06zX", run.offset);
    return "bytes " + std::string(offset) + " (" + std::to_string(run.before.size()) + "): " + hex_bytes(run.before)
        + " -> " + hex_bytes(run.after);
}

// Prints one line for each field difference, then one for each byte run outside the fields. Equal
// saves print nothing.
void print_text(const SaveDiff& diff, Captions captions, const Io& io)
{
    // An entity's rows follow one another; its text is made once for all of them.
    std::optional<EntityRef> entity;
    std::string entity_line;
    for (std::size_t i = 0; i < diff.field_count(); ++i) {
        const FieldDifference difference = diff.field(i);
        const FieldChange& change = difference.change;
        // The empty optional compares unequal to any entity, so the first row always makes its
        // text.
        if (entity != change.entity) {
            entity = change.entity;
            entity_line = entity_text(difference);
        }
        std::string line = entity_line + " " + field_caption(change, captions) + ": ";
        line += side_text(change, false);
        line += " -> ";
        line += side_text(change, true);
        line += '\n';
        io.out << line;
    }
    for (const BytePatch& run : diff.unknown_bytes()) {
        io.out << run_text(run) << '\n';
    }
}

// Texts become JSON strings, converted from the display encoding because JSON needs UTF-8;
// everything else becomes a number. `after` picks the side, so both sides of a field have the same
// JSON type.
void write_json_value(JsonWriter& json, const FieldChange& change, bool after)
{
    if (change.has_texts()) {
        json.string(display_to_utf8(change.text(after)));
    } else {
        json.value(std::int64_t{change.value(after)});
    }
}

// The whole run without spaces or shortening, unlike hex_bytes, so that a program can restore the
// bytes: 0A FF gives "0aff".
std::string hex_string(const Bytes& bytes)
{
    std::string text;
    for (const Byte b : bytes) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", b);
        text += hex;
    }
    return text;
}

// Written as it is made: a tree of 300,000 differences would take hundreds of megabytes, and nlohmann's
// tree allocates while it is destroyed, which ends the program when memory runs out.
void print_json_diff(const SaveDiff& diff, const Io& io)
{
    // The locale alone decides here: --keys is excluded with --json, and each row carries the
    // field's key beside its caption anyway.
    const Captions captions = locale_captions();
    JsonWriter json(io.out);
    json.begin_object();
    json.key("equal");
    json.value(diff.empty());
    json.key("fields");
    json.begin_array();
    for (std::size_t i = 0; i < diff.field_count(); ++i) {
        const FieldDifference difference = diff.field(i);
        const FieldChange& change = difference.change;
        json.begin_object();
        json.key("entity");
        json.string(entity_kind(change.entity));
        json.key("index");
        json.value(std::int64_t{change.entity.index});
        json.key("subject");
        json.string(display_to_utf8(difference.subject));
        json.key("field");
        json.string(field_key(change));
        json.key("caption");
        json.string(field_caption(change, captions));
        json.key("before");
        write_json_value(json, change, false);
        json.key("after");
        write_json_value(json, change, true);
        // A choice's value is its stored value, an item's index only where it has an item.
        const Attribute* attribute = change.entity.kind == EntityKind::Player ? changed_attribute(change) : nullptr;
        // Rows of every other kind go without these two keys, so a reader must not expect them in
        // each object.
        if (attribute != nullptr && attribute->kind == AttributeKind::Choice) {
            json.key("before_no_item");
            json.value(change.before_no_item);
            json.key("after_no_item");
            json.value(change.after_no_item);
        }
        json.end_object();
    }
    json.end_array();
    json.key("unknown_bytes");
    json.begin_array();
    for (const BytePatch& run : diff.unknown_bytes()) {
        json.begin_object();
        json.key("offset");
        json.value(static_cast<std::int64_t>(run.offset));
        json.key("size");
        // The number of bytes, which is half the length of the hex string in "before".
        json.value(static_cast<std::int64_t>(run.before.size()));
        json.key("before");
        json.string(hex_string(run.before));
        json.key("after");
        json.string(hex_string(run.after));
        json.end_object();
    }
    json.end_array();
    json.end_object();
    json.finish();
}

// Opens both saves, compares them and prints the listing, as JSON or as text. The result leaves as
// an exit code: a normal return means equal, and a VerbError carries 1 for different or 2 for
// trouble. The first save is opened before the second, so when both are unreadable the first is
// the one reported.
void run_diff(const DiffArguments& args, const Io& io)
{
    const SaveImage first = open_unfilled(args.first, io);
    const SaveImage second = open_unfilled(args.second, io);
    const SaveDiff diff = compare_saves(first, second);
    if (args.json) {
        print_json_diff(diff, io);
    } else {
        print_text(diff, args.keys ? Captions::Keys : locale_captions(), io);
    }
    // Exit 1 says "different", so a listing that did not arrive must say trouble before that.
    io.out.flush();
    // A stream stays in its failed state, so this one check after the flush also catches a write
    // that failed anywhere in the listing.
    if (!io.out) {
        // Taken before the message is built, since the string operations may change errno. Zero
        // means no known reason, and the message then ends without one.
        const int error = errno;
        throw VerbError(EXIT_TROUBLE,
                        "cannot write to standard output"
                            + (error != 0 ? ": " + std::string(std::strerror(error)) : ""));
    }
    // A difference is reported by an exception too, since that is how the exit code gets out; it
    // comes last, when the listing has been written.
    if (!diff.empty()) {
        throw VerbError(EXIT_DIFFERENT,
                        "the saves differ: " + std::to_string(diff.field_count()) + " fields, "
                            + std::to_string(diff.unknown_bytes().size()) + " byte runs outside any field");
    }
}

} // namespace

Verb add_diff(CLI::App& tool, const std::string& name)
{
    auto* command = tool.add_subcommand(
        name,
        "print every difference between two saves, one per line: player fields by caption (English under "
        "an English locale, else Chinese), roster slots and "
        "shirt numbers, club and stadium names, and byte runs that belong to no field (the checksum bytes are "
        "left out: they follow from the blocks). Exit 0 equal, 1 different, 2 trouble, as diff(1)");
    // The options keep references to these members and fill them during parsing, after this
    // function has returned. The lambda's copy of the pointer keeps them alive until the verb
    // runs.
    auto args = std::make_shared<DiffArguments>();
    command->add_option("SAVE_A", args->first, "the first save (-: standard input)")->required();
    command->add_option("SAVE_B", args->second, "the second save (-: standard input)")->required();
    command->add_flag("--json",
                      args->json,
                      "print {equal, fields: [{entity, index, subject, field, caption, before, after, and for a "
                      "choice before_no_item, after_no_item}], "
                      "unknown_bytes: [{offset, size, before, after}]}; captions as for the text");
    command->add_flag("--keys", args->keys, "name player fields by their keys instead of their captions")
        ->excludes("--json");
    // Gives this verb the trouble code of diff(1) as its third member; the other verbs here leave
    // that member at its default.
    return {command, [args](const Io& io) { run_diff(*args, io); }, EXIT_TROUBLE};
}

} // namespace zud4::cli
