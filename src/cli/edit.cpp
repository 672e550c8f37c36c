// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/verbs.hpp"

#include "player/player.hpp"
#include "player/text_codecs.hpp"

namespace zud4::cli {
namespace {

// Changes named fields of one player in a save. The parser fills these arguments, update_of turns
// them into a PlayerUpdate, and run_edit applies that through an Edit on the opened image and
// hands the finished changes to write_changes. An argument that is refused on the way ends the run
// before anything is written.
struct EditArguments
{
    SaveSource source;
    std::string player;
    SaveTarget target;
    std::string name;
    std::string shirt_name;
    std::vector<std::string> assignments;
    bool wrap = false;
    // The two option pointers tell an empty name that was given from a name that was not, since
    // the string is empty in both cases. add_edit must set them before update_of runs, which uses
    // them without a null check.
    CLI::Option* name_given = nullptr;
    CLI::Option* shirt_name_given = nullptr;
};

// Only what the line names: every field it does not name keeps its bits and bytes, whatever they hold.
PlayerUpdate update_of(const EditArguments& args, std::vector<std::string>& warnings)
{
    PlayerUpdate update;
    for (const std::string& assignment : args.assignments) {
        // The first equals sign splits, so "KEY=a=b" sets KEY to "a=b", and "KEY=" passes an empty
        // text.
        const auto equals = assignment.find('=');
        if (equals == std::string::npos) {
            usage_error("'" + quoted_input(assignment) + "' is not KEY=TEXT");
        }
        const std::string key = assignment.substr(0, equals);
        const Attribute* attribute = find_attribute(key);
        if (attribute == nullptr) {
            // usage_error must not return here, because the null pointer is dereferenced below.
            usage_error("'" + quoted_input(key) + "' is not an attribute (see zud4 fields)");
        }
        update.set(
            *attribute,
            field_argument(Field::of(*attribute), key, assignment.substr(equals + 1), args.wrap, warnings).number);
    }
    // The text itself is stored, as the name boxes store theirs; the rule only says how it reads back.
    if (args.name_given->count() > 0) {
        // Called for the warnings it may add; the result is dropped and the name is converted
        // separately.
        static_cast<void>(field_argument(Field{FieldKind::Name}, "--name", args.name, false, warnings));
        update.name = utf8_to_display(args.name);
    }
    if (args.shirt_name_given->count() > 0) {
        static_cast<void>(
            field_argument(Field{FieldKind::ShirtName}, "--shirt-name", args.shirt_name, false, warnings));
        update.shirt_name = utf8_to_display(args.shirt_name);
    }
    return update;
}

void run_edit(const EditArguments& args, const Io& io)
{
    // Comes before open_save, so a player number that is refused costs no reading of the save.
    const PlayerNumber player = player_argument(args.player);
    SaveImage image = open_save(args.source, io);
    std::vector<std::string> warnings;
    const PlayerUpdate update = update_of(args, warnings);
    // Printed once the whole command line has been converted, and before the changes are written.
    for (const std::string& warning : warnings) {
        io.err << "zud4: warning: " << warning << "\n";
    }
    Edit edit(image);
    write_player(edit, player, update);
    write_changes(image, edit.finish(), args.target, args.source, io);
}

} // namespace

Verb add_edit(CLI::App& tool, const std::string& name)
{
    auto* command
        = tool.add_subcommand(name,
                              "change the named fields of a player, each stored as the player page stores its control; "
                              "every other field keeps its bytes");
    auto args = std::make_shared<EditArguments>();
    add_save_source(*command, args->source);
    command->add_option("PLAYER", args->player, "player number, -185..-2 or 0..4921")->required();
    command->add_option("KEY=TEXT",
                        args->assignments,
                        "attribute values, keys as zud4 fields prints them; a choice takes an item's index or text, "
                        "or nothing (KEY=) for no item");
    add_save_target(*command, args->target);
    args->name_given = command->add_option("--name", args->name, "the player's name");
    args->shirt_name_given = command->add_option("--shirt-name", args->shirt_name, "the player's shirt name");
    command->add_flag("--wrap",
                      args->wrap,
                      "store a number outside its field's storable range modulo the field's width "
                      "instead of refusing it");
    return {command, [args](const Io& io) { run_edit(*args, io); }};
}

} // namespace zud4::cli
