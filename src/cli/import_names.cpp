// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/verbs.hpp"

#include "exchange/name_list.hpp"
#include "save/file/utf8_path.hpp"
#include "save/quoted_input.hpp"

#include <filesystem>
#include <system_error>

namespace zud4::cli {
namespace {

struct ImportNamesArguments
{
    SaveSource source;
    std::string ini;
    SaveTarget target;
};

Expected<ChangeSet, FileError> import_names(SaveImage& image, const std::string& ini, const Io& io)
{
    if (!is_standard_stream(ini)) {
        return import_name_list(image, utf8_path(ini));
    }
    const auto text = read_input(io, ini, MAX_INI_SIZE);
    if (!text) {
        return Unexpected{text.error()};
    }
    return import_name_list_text(image, std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
}

void run_import_names(const ImportNamesArguments& args, const Io& io)
{
    SaveImage image = open_save(args.source, io);
    std::error_code error;
    if (!is_standard_stream(args.ini) && !std::filesystem::exists(utf8_path(args.ini), error) && !error) {
        // Not an error: every player keeps their names, as with a file that holds none of the keys.
        io.err << "zud4: warning: '" << quoted_input(args.ini) << "' does not exist; no name changes\n";
    }
    const auto imported = import_names(image, args.ini, io);
    if (!imported) {
        refuse(imported.error().message("read"));
    }
    write_changes(image, *imported, args.target, args.source, io, {args.ini});
    if (!args.target.dry_run) {
        // Standard output may be the save itself.
        (is_standard_stream(args.target.output) ? io.err : io.out) << "Success!\n";
    }
}

} // namespace

Verb add_import_names(CLI::App& tool, const std::string& name)
{
    auto* command = tool.add_subcommand(name, "read the names and shirt names of the regular players from INI");
    auto args = std::make_shared<ImportNamesArguments>();
    add_save_source(*command, args->source);
    command->add_option("INI", args->ini, "the name list file, used as given (-: standard input)")->required();
    add_save_target(*command, args->target);
    return {command, [args](const Io& io) { run_import_names(*args, io); }};
}

} // namespace zud4::cli
