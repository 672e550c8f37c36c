// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/verbs.hpp"

#include "roster/roster_editing.hpp"

namespace zud4::cli {
namespace {

// Adds two subcommands that move a player one line up or down in a club's list. Both share one
// argument struct and one run function and differ only in the roster operation handed over as a
// pointer. A run opens the save, applies the operation through an Edit and writes the finished
// changes to the target.
struct MoveArguments
{
    SaveSource source;
    ClubLine at;
    SaveTarget target;
};

void run_move(const MoveArguments& args, MoveOperation operation, const Io& io)
{
    const CatalogueIndex club = club_argument(args.at.club, "CLUB");
    SaveImage image = open_save(args.source, io);
    const int slot = slot_of_line(image, club, args.at.line);
    Edit edit(image);
    // A refused move ends the command here, before anything is written.
    if (const auto refusal = operation(edit, club, slot)) {
        refuse(refusal_text(*refusal));
    }
    write_changes(image, edit.finish(), args.target, args.source, io);
}

Verb add_move(CLI::App& tool, const std::string& name, const char* description, MoveOperation operation)
{
    auto* command = tool.add_subcommand(name, description);
    // Shared with the returned callback, which reads the arguments after this function has
    // returned.
    auto args = std::make_shared<MoveArguments>();
    add_save_source(*command, args->source);
    add_club_line(*command, args->at);
    add_save_target(*command, args->target);
    return {command, [args, operation](const Io& io) { run_move(*args, operation, io); }};
}

} // namespace

Verb add_move_up(CLI::App& tool, const std::string& name)
{
    return add_move(tool, name, "move the player on line SLOT of the club one line up", &move_up);
}

Verb add_move_down(CLI::App& tool, const std::string& name)
{
    return add_move(tool, name, "move the player on line SLOT of the club one line down", &move_down);
}

} // namespace zud4::cli
