// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/verbs.hpp"

#include "exchange/json_exchange.hpp"

namespace zud4::cli {
namespace {

// Opens the save named on the command line and writes its database as JSON straight to the output;
// add_dump shares the source between the parser and the later run.
void run_dump(const SaveSource& source, const Io& io)
{
    write_database(open_save(source, io), io.out);
}

} // namespace

Verb add_dump(CLI::App& tool, const std::string& name)
{
    auto* command = tool.add_subcommand(name, "print the whole editable database as JSON");
    auto source = std::make_shared<SaveSource>();
    add_save_source(*command, *source);
    return {command, [source](const Io& io) { run_dump(*source, io); }};
}

} // namespace zud4::cli
