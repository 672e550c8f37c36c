// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/verb_help.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

namespace zud4::cli {
namespace {

// Completes the help of verbs that are already registered. add_help_texts visits the verbs it is
// given, lets name_the_values replace the uninformative value names, and looks up an example by
// the subcommand's name; it then sets the tool's own footer. A verb without an entry in the table
// simply gets no example.
const std::map<std::string, std::string, std::less<>>& examples()
{
    static const std::map<std::string, std::string, std::less<>> table{
        {"check", "zud4 check my.sav"},
        {"teams", "zud4 teams my.sav --ini zud4.ini"},
        {"players", "zud4 players my.sav 64"},
        {"fields", "zud4 fields"},
        {"show", "zud4 show my.sav 12"},
        {"edit", "zud4 edit my.sav 12 height=185 agility=90 --name \"Li Wei\" -o new.sav"},
        {"stadiums", "zud4 stadiums my.sav"},
        {"rename-stadium", "zud4 rename-stadium my.sav 3 \"New Ground\" -o new.sav"},
        {"transfer", "zud4 transfer my.sav 64 0 65 -o new.sav"},
        {"move-up", "zud4 move-up my.sav 64 3 --in-place"},
        {"move-down", "zud4 move-down my.sav 64 3 --dry-run"},
        {"number", "zud4 number my.sav 64 0"},
        {"set-number", "zud4 set-number my.sav 64 0 10 -o new.sav"},
        {"export-names", "zud4 export-names my.sav names.ini"},
        {"import-names", "zud4 import-names my.sav names.ini -o new.sav"},
        {"export-csv", "zud4 export-csv my.sav players.csv"},
        {"import-csv", "zud4 import-csv my.sav players.csv -o new.sav"},
        {"dump", "zud4 dump my.sav > all.json"},
        {"apply", "zud4 apply my.sav patch.json -o new.sav"},
        {"sample", "zud4 sample sample.sav"},
        {"diff", "zud4 diff old.sav new.sav --json"},
        {"set", "zud4 set my.sav --where 'club=64 and speed>=90' speed+=2 age-=1 -o new.sav"},
    };
    return table;
}

// "TEXT" says nothing: a positional argument shows its own name, an option the name of its value.
void name_the_values(CLI::App& verb)
{
    for (CLI::Option* option : verb.get_options()) {
        // The prefix is compared, not the whole name, because a validator's text may follow it, as
        // in "TEXT:FILE". Options with another type name keep theirs.
        if (!option->get_type_name().starts_with("TEXT")) {
            continue;
        }
        // CLI11 adds what a validator checks (":FILE") to whatever name is set here.
        std::string name;
        // For a positional argument the name stays empty, so the help shows the argument's own
        // name alone.
        if (option->nonpositional()) {
            // The first long name serves as the value's name: --ini becomes "--ini INI". An option
            // with short names only gets "VALUE".
            name = option->get_lnames().empty() ? "VALUE" : option->get_lnames().front();
            // The character is taken as unsigned because std::toupper is undefined for negative
            // values other than EOF.
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) {
                return static_cast<char>(std::toupper(c));
            });
        }
        option->type_name(name);
    }
}

} // namespace

void add_help_texts(CLI::App& tool, const std::vector<Verb>& verbs)
{
    for (const Verb& verb : verbs) {
        name_the_values(*verb.command);
        // The key must equal the name the subcommand was registered under; a renamed verb loses
        // its example without any error.
        if (const auto example = examples().find(verb.command->get_name()); example != examples().end()) {
            verb.command->footer("Example: " + example->second);
        }
    }
    tool.footer("Catalogue indexes: 0..63 national teams, 64..201 clubs, 202 initial members, 203 free agents, "
                "204 all players, 205 custom players. Players: 0..4921 regular, -185..-2 custom.\n"
                "Exit codes: 0 done, 1 refused (bad data, a file that cannot be read or written), 2 usage error.");
}

} // namespace zud4::cli
