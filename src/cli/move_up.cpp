/*
 * Adds a subcommand that opens a save, moves the player on one club line a place up and stores the
 * image at the output path. The move works on the image directly, and a refusal ends the command
 * before anything is stored.
 */
#include "cli/verbs.hpp"

#include "roster/roster_editing.hpp"

namespace zud4::cli {
namespace {

struct MoveArguments
{
    SaveSource source;
    ClubLine at;
    std::string output;
};

void run_move_up(const MoveArguments& args, const Io&)
{
    const CatalogueIndex club = club_argument(args.at.club, "CLUB");
    SaveImage image = open_save(args.source);
    if (const auto refusal = move_up(image, club, slot_of_line(image, club, args.at.line))) {
        refuse(refusal_message(*refusal));
    }
    store_output(image, args.output);
}

} // namespace

Verb add_move_up(CLI::App& tool)
{
    auto* command = tool.add_subcommand("move-up", "move the player on line SLOT of the club one line up");
    auto args = std::make_shared<MoveArguments>();
    add_save_source(*command, args->source);
    add_club_line(*command, args->at);
    add_output(*command, args->output);
    return {command, [args](const Io& io) { run_move_up(*args, io); }};
}

} // namespace zud4::cli
