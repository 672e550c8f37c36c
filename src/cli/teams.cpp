// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/verbs.hpp"

#include "cli/listing_text.hpp"
#include "exchange/name_list.hpp"
#include "roster/team_catalogue.hpp"
#include "save/file/utf8_path.hpp"

namespace zud4::cli {
namespace {

// Lists the catalogue entries of a save, as lines or as a JSON array. The texts come from two
// inputs, the save and an ini file with the national team names, which catalogue_texts joins into
// one sequence. Both output forms print that sequence whole and in order, so a position in the
// output is the catalogue index.
struct TeamsArguments
{
    SaveSource source;
    // Used when --ini is not given; a relative path, so it depends on the folder the tool is run
    // from.
    std::string ini = "zud4.ini";
    bool json = false;
};

void run_teams(const TeamsArguments& args, const Io& io)
{
    const SaveImage image = open_save(args.source, io);
    const auto texts = catalogue_texts(image, read_national_team_names(utf8_path(args.ini)));
    if (!args.json) {
        for (const DisplayText& text : texts) {
            io.out << listing_text(text) << '\n';
        }
        return;
    }
    auto entries = nlohmann::ordered_json::array();
    for (std::size_t index = 0; index < texts.size(); ++index) {
        entries.push_back({{"index", index}, {"name", terminal_text(texts[index])}});
    }
    print_json(io.out, entries);
}

} // namespace

Verb add_teams(CLI::App& tool, const std::string& name)
{
    auto* command = tool.add_subcommand(name, "print the 206 catalogue entries, line i = entry i");
    auto args = std::make_shared<TeamsArguments>();
    add_save_source(*command, args->source);
    command->add_option("--ini", args->ini, "national team names (default zud4.ini in the current folder)");
    command->add_flag("--json", args->json, "print a JSON array of {index, name}");
    return {command, [args](const Io& io) { run_teams(*args, io); }};
}

} // namespace zud4::cli
