// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/verbs.hpp"

#include "exchange/name_list.hpp"
#include "save/file/utf8_path.hpp"
#include "save/quoted_input.hpp"

#include <filesystem>
#include <system_error>

namespace zud4::cli {
namespace {

// Brings the names of an INI list into a save. import_names yields a set of changes, which is
// empty, with a warning, when the file does not exist or holds no name list. run_import_names
// passes even an empty set to write_changes and then reports success, unless it is a dry run. Only
// a file that cannot be read is refused.
struct ImportNamesArguments
{
    SaveSource source;
    std::string ini;
    SaveTarget target;
};

// Not errors: every player keeps their names, and the import reports success as the window does; the
// warning tells a wrong file from a list that matches the save.
ChangeSet import_names(SaveImage& image, const std::string& ini, const Io& io)
{
    std::error_code error;
    // An error from exists() means that the question could not be answered, not that the file is
    // missing; such a path goes on to read_input, whose failure is reported as one.
    if (!is_standard_stream(ini) && !std::filesystem::exists(utf8_path(ini), error) && !error) {
        io.err << "zud4: warning: " << quoted_input(ini) << ": does not exist; no name changes\n";
        return {};
    }
    const auto bytes = read_input(io, ini, MAX_INI_SIZE);
    if (!bytes) {
        refuse(bytes.error().message("read"));
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // Asked before the import because an empty set of changes alone could also mean that the names
    // already match.
    if (!holds_name_list(text)) {
        io.err << "zud4: warning: " << (is_standard_stream(ini) ? "standard input" : quoted_input(ini))
               << ": holds no name list (no \"Name N\" or \"BACK Name N\" key in section [" << NAME_LIST_SECTION
               << "]); no name changes\n";
        return {};
    }
    return import_name_list_text(image, text);
}

void run_import_names(const ImportNamesArguments& args, const Io& io)
{
    SaveImage image = open_save(args.source, io);
    const ChangeSet imported = import_names(image, args.ini, io);
    write_changes(image, imported, args.target, args.source, io, {args.ini});
    if (!args.target.dry_run) {
        report(io, args.target, "Success!");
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
