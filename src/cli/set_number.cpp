// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/verbs.hpp"

#include "player/integer_text.hpp"
#include "roster/roster_editing.hpp"

namespace zud4::cli {
namespace {

struct SetNumberArguments
{
    SaveSource source;
    ClubLine at;
    std::string number;
    SaveTarget target;
};

void run_set_number(const SetNumberArguments& args, const Io& io)
{
    const CatalogueIndex club = club_argument(args.at.club, "CLUB");
    SaveImage image = open_save(args.source);
    const int slot = slot_of_line(image, club, args.at.line);
    const auto number = parse_integer(args.number);
    if (!number) {
        refuse(number.error().message());
    }
    Edit edit(image);
    set_shirt_number(edit, club, slot, *number);
    write_changes(image, edit.finish(), args.target, args.source, io);
}

} // namespace

Verb add_set_number(CLI::App& tool)
{
    auto* command = tool.add_subcommand("set-number", "set the shirt number of line SLOT of the club");
    auto args = std::make_shared<SetNumberArguments>();
    add_save_source(*command, args->source);
    add_club_line(*command, args->at);
    command->add_option("NUMBER", args->number, "the shirt number; its low 8 bits are kept, less one")->required();
    add_save_target(*command, args->target);
    return {command, [args](const Io& io) { run_set_number(*args, io); }};
}

} // namespace zud4::cli
