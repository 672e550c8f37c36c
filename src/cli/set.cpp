// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/verbs.hpp"

#include "exchange/name_list.hpp"
#include "exchange/value_words.hpp"
#include "player/player.hpp"
#include "player/text_codecs.hpp"
#include "roster/player_filter.hpp"
#include "roster/team_catalogue.hpp"

#include <algorithm>
#include <map>
#include <set>

namespace zud4::cli {
namespace {

// Changes attributes of every player that a filter selects, all or nothing. The filter and the
// assignments are parsed first, so a mistyped argument fails before the save is opened. Each
// chosen player's update is then computed from the unchanged image, gathering warnings on the way.
// Only when every update has been accepted does an Edit apply them, after which the changes are
// written and a summary is reported.
struct SetArguments
{
    SaveSource source;
    std::string where;
    std::vector<std::string> assignments;
    SaveTarget target;
    std::string ini;
    bool wrap = false;
};

// Add and Subtract occur with numeric attributes only; assignment_of refuses them for other kinds.
enum class Mode { Absolute, Add, Subtract };

struct Assignment
{
    // Never null: assignment_of refuses an unknown key.
    const Attribute* attribute;
    Mode mode;
    std::int32_t value; // an absolute value as its field holds it once stored, or the amount to add or take
    // Empty for Add and Subtract. For an absolute value, update_of parses it anew for each player.
    std::string text; // an absolute value as given
};

// The switch has no default label, so a compiler can warn about a kind that is not handled.
// UnclosedQuote leaves it by break and gets the final return.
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
    // usage_error does not return, so the filter holds a value here.
    return std::move(*filter);
}

// KEY=VALUE, KEY+=N or KEY-=N; relative values only for numeric fields, whose range is checked per player.
Assignment assignment_of(const std::string& text)
{
    // Splits at the first '=', so a value may itself contain one. In "speed+=5" the '=' is at 6
    // and the '+' at 5, so key_end drops from 6 to 5 and the key is "speed".
    const auto equals = text.find('=');
    // Refusing a leading '=' also keeps the look at text[equals - 1] below inside the string.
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
    // An amount only has to be an integer here. Whether the result fits depends on each player's
    // current value, so update_of checks that.
    if (mode != Mode::Absolute) {
        return {attribute, mode, integer_value(key, value_text), {}};
    }
    // A text no field takes is refused before the save is read; the range is checked for each player.
    std::vector<std::string> told_for_each_player;
    // Messages collected by this early parse are dropped, because update_of words its own warnings
    // with the player's number.
    return {attribute,
            mode,
            field_argument(Field::of(*attribute), key, value_text, true, told_for_each_player).number,
            value_text};
}

// What each key's values become otherwise than given: how many players, and the first player's words.
using Warnings = std::map<std::string, std::pair<int, std::string>>;

// Computes in 64 bits so that a large amount does not overflow before the range check. The result
// may lie outside the field: 95 with += 10 gives 105, and the caller decides what happens to it.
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
// is refused; one the field stores otherwise than given, or outside its advice, is counted for a warning.
PlayerUpdate update_of(const Player& player, const std::vector<Assignment>& assignments, bool wrap, Warnings& warnings)
{
    PlayerUpdate update;
    for (const Assignment& assignment : assignments) {
        const Field field = Field::of(*assignment.attribute);
        // Starts from the value in the save, not from the result of an earlier assignment: for a
        // player with speed 70, two "speed+=5" each compute 75.
        const std::int64_t value = new_value(assignment, player);
        const std::string given = assignment.mode == Mode::Absolute ? assignment.text : std::to_string(value);
        // An absolute value is parsed from its text, while a relative one is already a number and
        // needs only the range check. Both follow the same rule for values out of range.
        const auto stored = assignment.mode == Mode::Absolute
            ? parse_field_value(field, utf8_to_display(given), wrap ? OutOfRange::Wrap : OutOfRange::Refuse)
            : check_field_number(field, value, wrap ? OutOfRange::Wrap : OutOfRange::Refuse);
        const std::string key(assignment.attribute->key);
        if (!stored) {
            // Reached while updates are still being computed, before run_set creates its Edit, so
            // the message holds even when earlier players were accepted.
            refuse("player " + std::to_string(player.number) + ": " + key + ": " + refused_value_text(stored.error())
                   + "; nothing was written");
        }
        if (const std::string words = stored_value_words(field, given, *stored); !words.empty()) {
            auto& [count, first] = warnings[key];
            // Tests the count before raising it, so only the first player's words are kept and
            // later players just add to the number. A new key starts at 0 with empty words.
            if (count++ == 0) {
                first = "player " + std::to_string(player.number) + ": " + words;
            }
        }
        update.set(*assignment.attribute, stored->number);
    }
    return update;
}

// Prints one line per key however many players are affected, in the sorted order of the map.
void print_warnings(const Warnings& warnings, const Io& io)
{
    for (const auto& [key, told] : warnings) {
        io.err << "zud4: warning: " << key << ": " << told.first << " players get a value other than given or "
               << "outside the advised range (first " << told.second << ")\n";
    }
}

void run_set(const SetArguments& args, const Io& io)
{
    const PlayerFilter filter = filter_of(args.where);
    // An --ini that would have no effect is refused rather than silently ignored.
    if (!args.ini.empty() && !filter.reads_national_names()) {
        usage_error("--ini: the filter names no national team (nation=NAME), so no national team names are read");
    }
    // The option is not marked as required where it is declared, so an empty list has to be caught
    // here.
    if (args.assignments.empty()) {
        usage_error("KEY=VALUE: at least one assignment is required");
    }
    std::vector<Assignment> assignments;
    for (const std::string& text : args.assignments) {
        assignments.push_back(assignment_of(text));
    }
    SaveImage image = open_save(args.source, io);
    const PlayerTeams teams(image);
    // National team names are looked up only when the filter needs them; any other filter gets an
    // empty set and no names are read.
    const auto texts = catalogue_texts(
        image, filter.reads_national_names() ? national_team_names(args.ini, args.source, io) : NationalTeamNames{});
    // The selection is complete before anything changes, so the filter sees the saved values only.
    // With "speed<50" and "speed+=10", a player at 45 is chosen once and ends at 55.
    const std::vector<PlayerNumber> chosen = filter.select(image, FilterTeams{teams, texts});

    Warnings warnings;
    // Holds every update until all are known to be accepted; writing inside the loop would leave
    // the image half changed when a later player is refused.
    std::vector<std::pair<PlayerNumber, PlayerUpdate>> updates;
    for (const PlayerNumber n : chosen) {
        updates.emplace_back(n, update_of(read_player(image, n), assignments, args.wrap, warnings));
    }
    // Printed before the write, so the warnings appear even if writing fails.
    print_warnings(warnings, io);
    // Matching nobody is not an error: the command goes on with an empty set of changes.
    if (chosen.empty()) {
        io.err << "zud4: warning: no player matches the filter\n";
    }
    Edit edit(image);
    for (const auto& [n, update] : updates) {
        write_player(edit, n, update);
    }
    const ChangeSet changes = edit.finish();
    write_changes(image, changes, args.target, args.source, io, {args.ini});

    // Changes are listed per field, so a player with three changed fields occurs three times; the
    // set counts that player once. Only players are edited here, so the index alone identifies
    // them.
    std::set<int> players;
    for (const FieldChange& change : changes.fields()) {
        players.insert(change.entity.index);
    }
    report(io,
           args.target,
           std::to_string(players.size()) + " players, " + std::to_string(changes.fields().size()) + " fields changed ("
               + std::to_string(chosen.size()) + " players match)");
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
    // Left optional for the parser; run_set reports an empty list in its own words.
    command->add_option("KEY=VALUE", args->assignments, "KEY=VALUE, KEY+=N or KEY-=N; keys as zud4 fields prints them");
    add_save_target(*command, args->target);
    add_ini_option(*command, args->ini);
    command->add_flag("--wrap",
                      args->wrap,
                      "store a number outside its field's storable range modulo the field's width "
                      "instead of refusing the command");
    return {command, [args](const Io& io) { run_set(*args, io); }};
}

} // namespace zud4::cli
