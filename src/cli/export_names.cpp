// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/verbs.hpp"

#include "exchange/name_list.hpp"
#include "save/file/utf8_path.hpp"

namespace zud4::cli {
namespace {

// Writes the regular players' names to an INI name list. With "-" a new list goes to the output
// stream and no file is touched. Otherwise the target is checked against the inputs first and only
// then merged into, and a failure of either step ends the verb with a refusal.
struct ExportNamesArguments
{
    SaveSource source;
    std::string ini;
};

void run_export_names(const ExportNamesArguments& args, const Io& io)
{
    const SaveImage image = open_save(args.source, io);
    if (is_standard_stream(args.ini)) {
        io.out << name_list_text(image, "");
        return;
    }
    // The export merges into the file it finds, which must be none of the inputs.
    const std::filesystem::path ini = utf8_path(args.ini);
    // Must come before the export: export_name_list is given only the image and the path, so it
    // cannot tell that the path is one of the inputs.
    if (const auto refused = check_write_target(ini, input_files(args.source))) {
        refuse(refused->message("write"));
    }
    if (const auto failure = export_name_list(image, ini)) {
        refuse(failure->message("write"));
    }
}

} // namespace

Verb add_export_names(CLI::App& tool, const std::string& name)
{
    auto* command = tool.add_subcommand(name, "write the names and shirt names of the regular players to INI");
    auto args = std::make_shared<ExportNamesArguments>();
    add_save_source(*command, args->source);
    command
        ->add_option("INI",
                     args->ini,
                     "the name list file, used as given (-: standard output, a new list)" + std::string(TARGET_RULES))
        ->required();
    return {command, [args](const Io& io) { run_export_names(*args, io); }};
}

} // namespace zud4::cli
