// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/verbs.hpp"

#include "cli/listing_text.hpp"
#include "exchange/name_list.hpp"
#include "roster/team_catalogue.hpp"

namespace zud4::cli {
namespace {

struct TeamsArguments
{
    SaveSource source;
    std::string ini = "zud4.ini";
};

void run_teams(const TeamsArguments& args, const Io& io)
{
    const SaveImage image = open_save(args.source);
    for (const DisplayText& text : catalogue_texts(image, read_national_team_names(args.ini))) {
        io.out << listing_text(text) << '\n';
    }
}

} // namespace

Verb add_teams(CLI::App& tool)
{
    auto* command = tool.add_subcommand("teams", "print the 206 catalogue entries, line i = entry i");
    auto args = std::make_shared<TeamsArguments>();
    add_save_source(*command, args->source);
    command->add_option("--ini", args->ini, "national team names (default zud4.ini in the current folder)");
    return {command, [args](const Io& io) { run_teams(*args, io); }};
}

} // namespace zud4::cli
