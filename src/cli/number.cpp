// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/verbs.hpp"

#include "roster/roster_editing.hpp"

namespace zud4::cli {
namespace {

// Adds a subcommand that prints the shirt number on one line of a club, either bare or as a JSON
// object. A run turns the club and line arguments into indexes, looks the number up in the opened
// save and picks the output form. The image is const, so the command only reads.
struct NumberArguments
{
    SaveSource source;
    ClubLine at;
    bool json = false;
};

void run_number(const NumberArguments& args, const Io& io)
{
    const CatalogueIndex club = club_argument(args.at.club, "CLUB");
    const SaveImage image = open_save(args.source, io);
    const int number = shirt_number(image, club, slot_of_line(image, club, args.at.line));
    if (!args.json) {
        io.out << number << '\n';
        return;
    }
    // An ordered_json keeps the keys in the order written here.
    const nlohmann::ordered_json shown{
        {"club", club}, {"line", parse_argument(args.at.line, "SLOT")}, {"number", number}};
    print_json(io.out, shown);
}

} // namespace

Verb add_number(CLI::App& tool, const std::string& name)
{
    auto* command = tool.add_subcommand(name, "print the shirt number of line SLOT of the club (256: no number)");
    auto args = std::make_shared<NumberArguments>();
    add_save_argument(*command, args->source);
    add_club_line(*command, args->at);
    command->add_flag("--json", args->json, "print a JSON object {club, line, number}");
    return {command, [args](const Io& io) { run_number(*args, io); }};
}

} // namespace zud4::cli
