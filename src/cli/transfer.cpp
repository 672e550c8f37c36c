// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/verbs.hpp"

#include "roster/roster_editing.hpp"

namespace zud4::cli {
namespace {

// Moves a player from one club to another and prints the shirt number given there. Both clubs are
// converted and compared before the save is opened; the move is then made on the image in memory,
// and a refused move ends the command before write_changes.
struct TransferArguments
{
    SaveSource source;
    std::string from;
    std::string line;
    std::string to;
    SaveTarget target;
};

void run_transfer(const TransferArguments& args, const Io& io)
{
    const CatalogueIndex from = club_argument(args.from, "FROM");
    const CatalogueIndex to = club_argument(args.to, "TO");
    if (from == to) {
        usage_error("FROM and TO are the same club");
    }
    SaveImage image = open_save(args.source, io);
    const int slot = slot_of_line(image, from, args.line);
    Edit edit(image);
    const auto number = transfer_player(edit, from, slot, to);
    if (!number) {
        // This call has to leave the function, as *number is read below without another check.
        refuse(refusal_text(number.error()));
    }
    write_changes(image, edit.finish(), args.target, args.source, io);
    // Printed last, so that a number on the output means write_changes has returned.
    io.out << *number << '\n';
}

} // namespace

Verb add_transfer(CLI::App& tool, const std::string& name)
{
    auto* command = tool.add_subcommand(
        name, "move the player on line SLOT of club FROM to club TO; prints the shirt number given");
    auto args = std::make_shared<TransferArguments>();
    add_save_source(*command, args->source);
    command->add_option("FROM", args->from, "source club 64..201")->required();
    command->add_option("SLOT", args->line, "line of the source club's player list")->required();
    command->add_option("TO", args->to, "destination club 64..201")->required();
    add_save_target(*command, args->target);
    return {command, [args](const Io& io) { run_transfer(*args, io); }};
}

} // namespace zud4::cli
