// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One function per verb: each adds its subcommand, of the given name, to the tool and returns how to run it.

#include "cli/cli_support.hpp"

namespace zud4::cli {

// Declares the functions that VERB_TABLE in zud4_cli.cpp holds as pointers, which is why they
// share one signature. The table supplies the name, and the run function in the returned Verb is
// called only if parsing selected that subcommand. Dropping the result would leave a subcommand
// that parses but cannot be run, hence the nodiscard. A new verb needs a declaration here, a line
// in that table and, for an example in its help, an entry in verb_help.cpp.
[[nodiscard]] Verb add_check(CLI::App& tool, const std::string& name);
[[nodiscard]] Verb add_teams(CLI::App& tool, const std::string& name);
[[nodiscard]] Verb add_players(CLI::App& tool, const std::string& name);
[[nodiscard]] Verb add_fields(CLI::App& tool, const std::string& name);
[[nodiscard]] Verb add_show(CLI::App& tool, const std::string& name);
[[nodiscard]] Verb add_edit(CLI::App& tool, const std::string& name);
[[nodiscard]] Verb add_stadiums(CLI::App& tool, const std::string& name);
[[nodiscard]] Verb add_rename_stadium(CLI::App& tool, const std::string& name);
[[nodiscard]] Verb add_transfer(CLI::App& tool, const std::string& name);
[[nodiscard]] Verb add_move_up(CLI::App& tool, const std::string& name);
[[nodiscard]] Verb add_move_down(CLI::App& tool, const std::string& name);
[[nodiscard]] Verb add_number(CLI::App& tool, const std::string& name);
[[nodiscard]] Verb add_set_number(CLI::App& tool, const std::string& name);
[[nodiscard]] Verb add_export_names(CLI::App& tool, const std::string& name);
[[nodiscard]] Verb add_import_names(CLI::App& tool, const std::string& name);
[[nodiscard]] Verb add_export_csv(CLI::App& tool, const std::string& name);
[[nodiscard]] Verb add_import_csv(CLI::App& tool, const std::string& name);
[[nodiscard]] Verb add_dump(CLI::App& tool, const std::string& name);
[[nodiscard]] Verb add_apply(CLI::App& tool, const std::string& name);
[[nodiscard]] Verb add_sample(CLI::App& tool, const std::string& name);
[[nodiscard]] Verb add_diff(CLI::App& tool, const std::string& name);
[[nodiscard]] Verb add_set(CLI::App& tool, const std::string& name);

} // namespace zud4::cli
