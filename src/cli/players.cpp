// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/verbs.hpp"

#include "cli/listing_text.hpp"
#include "roster/team_catalogue.hpp"

namespace zud4::cli {
namespace {

// Adds a subcommand that lists the players of one catalogue entry, a club or a national team among
// others. A run checks the index, opens the save, fetches the list once and prints it either as
// tab-separated lines or as one JSON array. Line numbers count from 0 in both forms.
struct PlayersArguments
{
    SaveSource source;
    std::string team;
    bool json = false;
};

void run_players(const PlayersArguments& args, const Io& io)
{
    const CatalogueIndex team = parse_argument(args.team, "TEAM");
    // Checked before the save is opened, so a wrong index is reported without reading the file.
    if (team < 0 || team >= CATALOGUE_SIZE) {
        usage_error("TEAM: " + std::to_string(team) + " is not a catalogue entry (0..205)");
    }
    const SaveImage image = open_save(args.source, io);
    const auto lines = list_players(image, team);
    if (!args.json) {
        for (std::size_t line = 0; line < lines.size(); ++line) {
            io.out << line << '\t' << lines[line].player << '\t' << listing_text(lines[line].text) << '\n';
        }
        return;
    }
    // Created as an array because a default JSON value is null: an entry without players then
    // prints as [].
    auto entries = nlohmann::ordered_json::array();
    for (std::size_t line = 0; line < lines.size(); ++line) {
        entries.push_back({{"line", line}, {"player", lines[line].player}, {"name", terminal_text(lines[line].text)}});
    }
    print_json(io.out, entries);
}

} // namespace

Verb add_players(CLI::App& tool, const std::string& name)
{
    auto* command = tool.add_subcommand(name, "print the player list of a catalogue entry: line, player number, name");
    auto args = std::make_shared<PlayersArguments>();
    add_save_source(*command, args->source);
    command->add_option("TEAM", args->team, "catalogue index 0..205")->required();
    command->add_flag("--json", args->json, "print a JSON array of {line, player, name}");
    return {command, [args](const Io& io) { run_players(*args, io); }};
}

} // namespace zud4::cli
