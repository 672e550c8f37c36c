// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/verbs.hpp"

#include "exchange/player_csv.hpp"
#include "save/file/utf8_path.hpp"

#include <span>

namespace zud4::cli {
namespace {

// Writes the players of a save as CSV. The whole text is built in memory first, then goes either
// to the output stream, when the target is "-", or to a file by an atomic write. The paths of the
// inputs go along with that write, and a failure there ends the verb with a refusal.
struct ExportCsvArguments
{
    SaveSource source;
    std::string csv;
};

void run_export_csv(const ExportCsvArguments& args, const Io& io)
{
    const SaveImage image = open_save(args.source, io);
    const std::string text = export_players_csv(image);
    if (is_standard_stream(args.csv)) {
        io.out << text;
        return;
    }
    // A view of the same characters as bytes, without a copy, so `text` must live until the write
    // is done.
    const auto bytes = std::as_bytes(std::span(text));
    if (const auto failure = write_file_atomically(utf8_path(args.csv),
                                                   std::span(reinterpret_cast<const Byte*>(bytes.data()), bytes.size()),
                                                   input_files(args.source))) {
        refuse(failure->message("write"));
    }
}

} // namespace

Verb add_export_csv(CLI::App& tool, const std::string& name)
{
    auto* command = tool.add_subcommand(
        name, "write every regular and custom player, names and attributes, to a CSV file for a spreadsheet");
    auto args = std::make_shared<ExportCsvArguments>();
    add_save_source(*command, args->source);
    command
        ->add_option("CSV",
                     args->csv,
                     "the file to write, UTF-8 with a byte-order mark (-: standard output)" + std::string(TARGET_RULES))
        ->required();
    return {command, [args](const Io& io) { run_export_csv(*args, io); }};
}

} // namespace zud4::cli
