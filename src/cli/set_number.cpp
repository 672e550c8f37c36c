// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/verbs.hpp"

#include "roster/roster_editing.hpp"

namespace zud4::cli {
namespace {

// Changes the shirt number of one player line of a club. add_set_number ties the command's words
// to a shared SetNumberArguments, which parsing fills; the function it returns passes them to
// run_set_number afterwards. That opens the save, makes the change through an Edit on the image in
// memory, and hands the finished edit to write_changes.
struct SetNumberArguments
{
    SaveSource source;
    ClubLine at;
    std::string number;
    SaveTarget target;
    bool wrap = false;
};

void run_set_number(const SetNumberArguments& args, const Io& io)
{
    const CatalogueIndex club = club_argument(args.at.club, "CLUB");
    SaveImage image = open_save(args.source, io);
    // The line is looked up in the opened save, so this has to follow open_save.
    const int slot = slot_of_line(image, club, args.at.line);
    std::vector<std::string> warnings;
    const StoredValue number
        = field_argument(Field{FieldKind::ShirtNumber}, "NUMBER", args.number, args.wrap, warnings);
    for (const std::string& warning : warnings) {
        io.err << "zud4: warning: " << warning << "\n";
    }
    Edit edit(image);
    set_shirt_number(edit, club, slot, number.number);
    write_changes(image, edit.finish(), args.target, args.source, io);
}

} // namespace

Verb add_set_number(CLI::App& tool, const std::string& name)
{
    auto* command = tool.add_subcommand(name, "set the shirt number of line SLOT of the club");
    // Shared ownership keeps the options' targets alive after this function returns: parsing
    // writes to them and the returned function reads them later.
    auto args = std::make_shared<SetNumberArguments>();
    add_save_source(*command, args->source);
    add_club_line(*command, args->at);
    command->add_option("NUMBER", args->number, "the shirt number, 1..256 (256: no number); 1..99 advised")->required();
    add_save_target(*command, args->target);
    command->add_flag("--wrap",
                      args->wrap,
                      "store a number outside 1..256 by its low 8 bits less one instead of "
                      "refusing it");
    return {command, [args](const Io& io) { run_set_number(*args, io); }};
}

} // namespace zud4::cli
