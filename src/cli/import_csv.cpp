// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/verbs.hpp"

#include "cli/change_summary.hpp"
#include "exchange/player_csv.hpp"
#include "save/quoted_input.hpp"

namespace zud4::cli {
namespace {

// Brings the cells of a CSV file into a save. The save is opened first, then the file is read up
// to a size limit and imported into the image, which yields either one error or a set of changes
// with notices. An error ends the run before write_changes, so a refused file stores nothing.
// After a real write a summary of the changes follows.
struct ImportCsvArguments
{
    SaveSource source;
    std::string csv;
    SaveTarget target;
    bool wrap = false;
};

// The start of a message about a cell: row 3 and column X give "row 3, column X: ". Row 0 means
// that the note belongs to no row, and without a column as well the result is empty.
std::string place(const CsvNote& note)
{
    std::string text = note.row == 0 ? "" : "row " + std::to_string(note.row);
    if (!note.column.empty()) {
        text += ", column " + note.column;
    }
    return text.empty() ? "" : text + ": ";
}

void run_import_csv(const ImportCsvArguments& args, const Io& io)
{
    SaveImage image = open_save(args.source, io);
    const auto bytes = read_input(io, args.csv, MAX_PLAYER_CSV_SIZE);
    if (!bytes) {
        refuse(bytes.error().message("read"));
    }
    const auto imported = import_players_csv(
        image, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), {args.wrap});
    if (!imported) {
        refuse("'" + quoted_input(args.csv) + "': " + place(imported.error()) + csv_note_words(imported.error()));
    }
    // Notices do not stop the import; they are printed before the changes are written.
    for (const CsvNote& notice : imported->notices) {
        io.err << "zud4: warning: " << place(notice) << csv_note_words(notice) << "\n";
    }
    write_changes(image, imported->changes, args.target, args.source, io, {args.csv});
    // A dry run ends here, without the summary that follows a real write.
    if (args.target.dry_run) {
        return;
    }
    // Standard output may be the save itself: the summary then goes to standard error, as every report.
    const bool save_on_standard_output = is_standard_stream(args.target.output);
    // The prefix marks the lines as the tool's own among other messages on standard error; on
    // standard output they stand bare.
    write_change_summary(save_on_standard_output ? io.err : io.out,
                         imported->changes,
                         locale_captions(),
                         save_on_standard_output ? "zud4: " : "");
}

} // namespace

Verb add_import_csv(CLI::App& tool, const std::string& name)
{
    auto* command = tool.add_subcommand(
        name, "store the cells of a CSV file that differ from the save (the columns zud4 export-csv writes)");
    auto args = std::make_shared<ImportCsvArguments>();
    add_save_source(*command, args->source);
    command
        ->add_option("CSV",
                     args->csv,
                     "the players, UTF-8 or code page 936, fields separated by commas, semicolons or tabs as "
                     "in the header; columns may be missing or in any order, rows any subset (-: standard input)")
        ->required();
    add_save_target(*command, args->target);
    command->add_flag("--wrap",
                      args->wrap,
                      "store a numeric attribute outside its storable range modulo the field's width instead "
                      "of refusing the file");
    return {command, [args](const Io& io) { run_import_csv(*args, io); }};
}

} // namespace zud4::cli
