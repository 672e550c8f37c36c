// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/verbs.hpp"

#include "cli/listing_text.hpp"
#include "roster/stadium.hpp"

namespace zud4::cli {
namespace {

// Lists the stadium names of a save, one a line or as a JSON array. Both forms walk the indexes
// from 0, so the first line is stadium 0. They differ in escaping: lines go through listing_text,
// JSON names through terminal_text.
struct StadiumsArguments
{
    SaveSource source;
    bool json = false;
};

void run_stadiums(const StadiumsArguments& args, const Io& io)
{
    const SaveImage image = open_save(args.source, io);
    if (!args.json) {
        for (int k = 0; k < STADIUM_COUNT; ++k) {
            io.out << listing_text(stadium_name(image, k)) << '\n';
        }
        return;
    }
    auto entries = nlohmann::ordered_json::array();
    for (int k = 0; k < STADIUM_COUNT; ++k) {
        // Each inner pair starts with a string, which makes the JSON library build an object here
        // and not a nested array.
        entries.push_back({{"index", k}, {"name", terminal_text(stadium_name(image, k))}});
    }
    print_json(io.out, entries);
}

} // namespace

Verb add_stadiums(CLI::App& tool, const std::string& name)
{
    auto* command = tool.add_subcommand(name, "print the 30 stadium names, escapes visible");
    auto args = std::make_shared<StadiumsArguments>();
    add_save_argument(*command, args->source);
    command->add_flag("--json", args->json, "print a JSON array of {index, name}");
    return {command, [args](const Io& io) { run_stadiums(*args, io); }};
}

} // namespace zud4::cli
