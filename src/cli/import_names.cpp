// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/verbs.hpp"

#include "exchange/name_list.hpp"

namespace zud4::cli {
namespace {

struct ImportNamesArguments
{
    SaveSource source;
    std::string ini;
    SaveTarget target;
};

void run_import_names(const ImportNamesArguments& args, const Io& io)
{
    SaveImage image = open_save(args.source);
    const auto imported = import_name_list(image, args.ini);
    if (!imported) {
        refuse(imported.error().message("read"));
    }
    write_changes(image, *imported, args.target, args.source, io, {args.ini});
    if (!args.target.dry_run) {
        io.out << "Success!\n";
    }
}

} // namespace

Verb add_import_names(CLI::App& tool)
{
    auto* command
        = tool.add_subcommand("import-names", "read the names and shirt names of the regular players from INI");
    auto args = std::make_shared<ImportNamesArguments>();
    add_save_source(*command, args->source);
    command->add_option("INI", args->ini, "the name list file, used as given")->required();
    add_save_target(*command, args->target);
    return {command, [args](const Io& io) { run_import_names(*args, io); }};
}

} // namespace zud4::cli
