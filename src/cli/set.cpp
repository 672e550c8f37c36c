// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/verbs.hpp"

#include "exchange/name_list.hpp"
#include "player/integer_text.hpp"
#include "player/player.hpp"
#include "roster/player_filter.hpp"
#include "roster/team_catalogue.hpp"
#include "save/file/utf8_path.hpp"

#include <algorithm>
#include <map>
#include <set>

namespace zud4::cli {
namespace {

struct SetArguments
{
    SaveSource source;
    std::string where;
    std::vector<std::string> assignments;
    SaveTarget target;
    std::string ini = "zud4.ini";
    bool wrap = false;
};

enum class Mode { Absolute, Add, Subtract };

struct Assignment
{
    const Attribute* attribute;
    Mode mode;
    std::int32_t value;
};

std::string filter_reason(const FilterError& error)
{
    const std::string word = "'" + quoted_input(error.word) + "'";
    switch (error.kind) {
    case FilterErrorKind::UnexpectedEnd:
        return "the filter ends where a field, an operator, a value or ')' belongs";
    case FilterErrorKind::UnexpectedWord:
        return word + " does not belong here";
    case FilterErrorKind::UnknownField:
        return word + " is not a field (club, nation, number, name, shirt_name, an attribute key or caption)";
    case FilterErrorKind::MissingOperator:
        return "an operator (= != < <= > >= ~) belongs before " + word;
    case FilterErrorKind::BadNumber:
        return word + " is not a number or a range low..high";
    case FilterErrorKind::BadOperator:
        return word + " does not apply to this field or value";
    case FilterErrorKind::NotATeam:
        return word + " is not a club (64..201) or national team (0..63) index";
    case FilterErrorKind::NotAnItem:
        return word + " is not an item of the choice field";
    case FilterErrorKind::UnclosedParenthesis:
        return "this '(' is never closed";
    case FilterErrorKind::EmptyTeam:
        return "an empty value names no team";
    case FilterErrorKind::TooDeep:
        return word + " is nested more than " + std::to_string(MAX_FILTER_DEPTH) + " levels deep";
    case FilterErrorKind::TooLong:
        return "the filter is longer than " + std::to_string(MAX_FILTER_LENGTH) + " characters";
    case FilterErrorKind::UnclosedQuote:
        break;
    }
    return "this quote is never closed";
}

PlayerFilter filter_of(const std::string& text)
{
    auto filter = parse_player_filter(text);
    if (!filter) {
        usage_error("--where: column " + std::to_string(filter.error().column) + ": " + filter_reason(filter.error()));
    }
    return std::move(*filter);
}

// KEY=VALUE, KEY+=N or KEY-=N; relative values only for numeric fields, whose range is checked per player.
Assignment assignment_of(const std::string& text)
{
    const auto equals = text.find('=');
    if (equals == std::string::npos || equals == 0) {
        usage_error("'" + quoted_input(text) + "' is not KEY=VALUE, KEY+=N or KEY-=N");
    }
    Mode mode = Mode::Absolute;
    std::size_t key_end = equals;
    if (text[equals - 1] == '+' || text[equals - 1] == '-') {
        mode = text[equals - 1] == '+' ? Mode::Add : Mode::Subtract;
        --key_end;
    }
    const std::string key = text.substr(0, key_end);
    const Attribute* attribute = find_attribute(key);
    if (attribute == nullptr) {
        usage_error("'" + quoted_input(key) + "' is not an attribute (see zud4 fields)");
    }
    if (mode != Mode::Absolute && attribute->kind != AttributeKind::Numeric) {
        usage_error(key + " is not a number field, so it takes KEY=VALUE only");
    }
    const std::string value_text = text.substr(equals + 1);
    const std::int32_t value = integer_value(key, value_text);
    if (attribute->kind == AttributeKind::Choice) {
        const auto items = static_cast<std::int32_t>(attribute->items.size());
        if (value < -1 || value >= items) {
            refuse("'" + quoted_input(value_text) + "' is not an item of " + key + " (0.." + std::to_string(items - 1)
                   + ", or -1 for none)");
        }
    }
    if (attribute->kind == AttributeKind::Flag && value != 0 && value != 1) {
        refuse("'" + quoted_input(value_text) + "' is not a valid value of " + key + " (0 or 1)");
    }
    return {attribute, mode, value};
}

struct Warnings
{
    std::map<std::string, std::pair<int, std::string>> outside_advice; // key: players, the first one
};

std::int64_t new_value(const Assignment& assignment, const Player& player)
{
    const std::int64_t current = player.values[catalogue_position(*assignment.attribute)];
    switch (assignment.mode) {
    case Mode::Add:
        return current + assignment.value;
    case Mode::Subtract:
        return current - assignment.value;
    case Mode::Absolute:
        break;
    }
    return assignment.value;
}

// A value the field cannot store would read back as another number, so without --wrap the whole command
// is refused; one the hint does not advise is stored and counted for a warning.
PlayerUpdate update_of(const Player& player, const std::vector<Assignment>& assignments, bool wrap, Warnings& warnings)
{
    PlayerUpdate update;
    for (const Assignment& assignment : assignments) {
        const Attribute& attribute = *assignment.attribute;
        const std::int64_t value = new_value(assignment, player);
        if (attribute.kind == AttributeKind::Numeric) {
            const ValueRange storable = storable_range(attribute);
            const std::string key(attribute.key);
            if (!storable.holds(value) && !wrap) {
                refuse("player " + std::to_string(player.number) + ": " + key + "=" + std::to_string(value)
                       + " is outside the storable range " + storable.text() + " (--wrap stores it modulo 2^"
                       + std::to_string(attribute.width) + " as the player page does); nothing was written");
            }
            const auto advised = advised_range(attribute);
            if (storable.holds(value) && advised && !advised->holds(value)) {
                auto& [count, first] = warnings.outside_advice[key];
                if (count++ == 0) {
                    first = "player " + std::to_string(player.number) + ": " + std::to_string(value);
                }
            }
        }
        // Within int32: a wrapped value is stored modulo 2^width, so only its low bits matter.
        update.set(attribute, static_cast<std::int32_t>(value & 0xFFFF'FFFF));
    }
    return update;
}

void print_warnings(const Warnings& warnings, const Io& io)
{
    for (const auto& [key, outside] : warnings.outside_advice) {
        const auto advised = advised_range(*find_attribute(key));
        io.err << "zud4: warning: " << key << ": " << outside.first << " players get a value outside the advised range "
               << advised->text() << " (first " << outside.second << ")\n";
    }
}

void run_set(const SetArguments& args, const Io& io)
{
    const PlayerFilter filter = filter_of(args.where);
    if (args.assignments.empty()) {
        usage_error("KEY=VALUE: at least one assignment is required");
    }
    std::vector<Assignment> assignments;
    for (const std::string& text : args.assignments) {
        assignments.push_back(assignment_of(text));
    }
    SaveImage image = open_save(args.source, io);
    const PlayerTeams teams(image);
    const auto texts = catalogue_texts(image, read_national_team_names(utf8_path(args.ini)));
    const std::vector<PlayerNumber> chosen = filter.select(image, FilterTeams{teams, texts});

    Warnings warnings;
    std::vector<std::pair<PlayerNumber, PlayerUpdate>> updates;
    for (const PlayerNumber n : chosen) {
        updates.emplace_back(n, update_of(read_player(image, n), assignments, args.wrap, warnings));
    }
    print_warnings(warnings, io);
    if (chosen.empty()) {
        io.err << "zud4: warning: no player matches the filter\n";
    }
    Edit edit(image);
    for (const auto& [n, update] : updates) {
        write_player(edit, n, update);
    }
    const ChangeSet changes = edit.finish();
    write_changes(image, changes, args.target, args.source, io, {args.ini});

    std::set<int> players;
    for (const FieldChange& change : changes.fields()) {
        players.insert(change.entity.index);
    }
    // The save itself may be going to standard output.
    std::ostream& summary = is_standard_stream(args.target.output) ? io.err : io.out;
    summary << players.size() << " players, " << changes.fields().size() << " fields changed (" << chosen.size()
            << " players match)\n";
}

} // namespace

Verb add_set(CLI::App& tool, const std::string& name)
{
    auto* command = tool.add_subcommand(
        name,
        "change attributes of every player that a filter selects, in one change: KEY=VALUE stores the value, "
        "KEY+=N and KEY-=N add to or take from a number field. A value outside a field's storable range "
        "refuses the whole command, unless --wrap");
    auto args = std::make_shared<SetArguments>();
    add_save_source(*command, args->source);
    command
        ->add_option(
            "--where",
            args->where,
            "the players to change. Tests FIELD OP VALUE joined by and, or, not and ( ), \"and\" binding "
            "before \"or\": FIELD is club, nation, number, name, shirt_name, an attribute key or its caption; OP is = "
            "!= < <= > >= or ~ (contains, for names and team names); VALUE is a number, low..high (with = "
            "and !=), a team's catalogue index or name, a choice's item, or \"quoted text\". E.g. "
            "'club=北国俱乐部 and speed>=90', 'number=100..200', 'name~王', '速度<50 or not nation=3'. "
            "Empty selects every player")
        ->required();
    command->add_option("KEY=VALUE", args->assignments, "KEY=VALUE, KEY+=N or KEY-=N; keys as zud4 fields prints them");
    add_save_target(*command, args->target);
    command->add_option(
        "--ini", args->ini, "national team names for nation=NAME (default zud4.ini in the current folder)");
    command->add_flag("--wrap",
                      args->wrap,
                      "store a number outside its field's storable range modulo the field's width, as the player "
                      "page does, instead of refusing the command");
    return {command, [args](const Io& io) { run_set(*args, io); }};
}

} // namespace zud4::cli
