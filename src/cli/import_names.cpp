#include "cli/verbs.hpp"

#include "exchange/name_list.hpp"

namespace zud4::cli {
namespace {

struct ImportNamesArguments
{
    SaveSource source;
    std::string ini;
    std::string output;
};

void run_import_names(const ImportNamesArguments& args, const Io& io)
{
    SaveImage image = open_save(args.source);
    if (const auto imported = import_name_list(image, args.ini); !imported) {
        refuse(imported.error().message("read"));
    }
    store_output(image, args.output);
    io.out << "Success!\n";
}

} // namespace

Verb add_import_names(CLI::App& tool)
{
    auto* command
        = tool.add_subcommand("import-names", "read the names and shirt names of the regular players from INI");
    auto args = std::make_shared<ImportNamesArguments>();
    add_save_source(*command, args->source);
    command->add_option("INI", args->ini, "the name list file, used as given")->required();
    add_output(*command, args->output);
    return {command, [args](const Io& io) { run_import_names(*args, io); }};
}

} // namespace zud4::cli
