// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every verb of the command line shares: how a verb is registered and run, how it fails, and how
// it opens and writes a save exactly as the window does.

#include "roster/field_value.hpp"
#include "roster/roster_editing.hpp"
#include "roster/team_catalogue.hpp"
#include "save/change_set.hpp"
#include "save/expected.hpp"
#include "save/file/backup.hpp"
#include "save/file/file_io.hpp"
#include "save/layout.hpp"
#include "save/save_image.hpp"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zud4::cli {

// Standard input of the command line being run: a verb reads "-" from here. It holds one file, so
// a second "-" among the inputs of one command line is a usage error.
class StandardInput
{
public:
    explicit StandardInput(std::istream& stream)
        : stream_(stream)
    {
    }
    // The whole input, refused beyond max_bytes.
    [[nodiscard]] Expected<FileBytes, FileError> read_all(std::size_t max_bytes);

private:
    std::istream& stream_;
    bool taken_ = false;
};

// The standard streams of the command line being run, passed down to every verb.
struct Io
{
    StandardInput& in;
    std::ostream& out;
    std::ostream& err;
    bool out_is_terminal = false; // a save is never written to one
};

inline constexpr int EXIT_REFUSED = 1; // rejected file, refusal, conversion error, failed write
inline constexpr int EXIT_USAGE = 2;

// A registered verb: its subcommand, what runs once the line has been parsed into it, and its exit code
// when memory runs out.
struct Verb
{
    CLI::App* command;
    std::function<void(const Io&)> run;
    int out_of_memory_exit = EXIT_REFUSED;
};

// Ends a verb with an exit code and the lines for stderr. Thrown only inside a verb's run and caught
// by run_zud4, which prints the message; nothing has been written when it is thrown.
class VerbError : public std::runtime_error
{
public:
    VerbError(int exit_code, const std::string& message)
        : std::runtime_error(message)
        , exit_code_(exit_code)
    {
    }
    [[nodiscard]] int exit_code() const { return exit_code_; }

private:
    int exit_code_;
};

[[noreturn]] void refuse(const std::string& message);
[[noreturn]] void usage_error(const std::string& message);
// A number as the number boxes take it; anything else is refused with the key and the reason.
[[nodiscard]] std::int32_t integer_value(std::string_view key, const std::string& text);
// A value typed for a field (UTF-8), read and checked by the field's rule; a refusal names `label` and
// says why, and a value the field holds otherwise than given adds a warning. A number outside what the
// field stores is refused unless `wrap`.
[[nodiscard]] StoredValue field_argument(
    const Field& field, std::string_view label, const std::string& text, bool wrap, std::vector<std::string>& warnings);
// The words of a refused value, with the hint that --wrap stores a number outside the field's range.
[[nodiscard]] std::string refused_value_text(const ValueError& error);

// "-" as a file: standard input where a command reads a file, standard output where it writes one.
inline constexpr std::string_view STANDARD_STREAM = "-";
[[nodiscard]] inline bool is_standard_stream(std::string_view path)
{
    return path == STANDARD_STREAM;
}

// The whole file, or for "-" the whole standard input, refused beyond max_bytes.
[[nodiscard]] Expected<FileBytes, FileError> read_input(const Io& io, const std::string& path, std::size_t max_bytes);

// A save that loads is a little over SAVE_SIZE at most; this only keeps a wrong file from filling memory.
inline constexpr std::size_t MAX_SAVE_FILE_SIZE = 2 * SAVE_SIZE;

// The save a verb reads, and how its empty names are filled.
struct SaveSource
{
    std::string path;
    std::string supplement; // empty: pd_data_license.bin as the side files are found
    bool no_supplement = false;
};

// Adds the SAVE argument (call it before the verb's other arguments) and --supplement/--no-supplement.
void add_save_source(CLI::App& verb, SaveSource& source);
// Adds the SAVE argument alone, for a verb that shows no player name: it reads no supplement.
void add_save_argument(CLI::App& verb, SaveSource& source);

// The supplement the verb reads: --supplement as given, else pd_data_license.bin beside the save, in
// the working folder or in the data folder; none with --no-supplement or when there is none.
[[nodiscard]] std::optional<std::filesystem::path> supplement_file(const SaveSource& source);

// What a file that is not a save ends a verb with: its name, "非预期的文件格式！" and, on a line of its
// own, why, the same for every verb.
[[nodiscard]] std::string rejected_file_message(const std::string& path, const std::string& reason);

// Loads the save ("-": from standard input) as the window's open command does: a file that is not a
// save ends the verb with rejected_file_message, one that is missing or cannot be read with a message
// that names it and says why; an accepted one gets its empty names filled from the supplement.
[[nodiscard]] SaveImage open_save(const SaveSource& source, const Io& io);

// National team names for a verb that shows or selects national teams by name: --ini as given, else
// zud4.ini found as the side files are. Without one, the names read "error" and a warning says so.
[[nodiscard]] NationalTeamNames national_team_names(const std::string& ini, const SaveSource& source, const Io& io);
// Adds --ini FILE for national_team_names.
void add_ini_option(CLI::App& verb, std::string& ini);

// Said on every option that names a file to write.
inline constexpr std::string_view TARGET_RULES = "; never one of the files the command reads; a symbolic link is "
                                                 "written through (its file is replaced and the link stays)";

// Adds the required -o OUT option of a verb that writes a new save.
void add_output(CLI::App& verb, std::string& output);

// Writes the image atomically to the output, or in stored form to standard output for "-"; a failure,
// an output that is one of the inputs, or "-" on a terminal ends the verb naming the file and the reason.
void store_output(SaveImage& image, const std::string& output, const Io& io, const InputFiles& inputs = {});

// The files a verb reads: its save, the supplement unless --no-supplement, and the verb's own files;
// standard input is none of them.
[[nodiscard]] InputFiles input_files(const SaveSource& source, const std::vector<std::string>& others = {});

// Where a verb that changes a save puts the result: -o OUT, or over the save itself with --in-place;
// with --dry-run nowhere, whichever of them is given.
struct SaveTarget
{
    std::string output;
    bool in_place = false;
    bool dry_run = false;
    bool keys = false; // the --dry-run listing names fields by key
    // What is kept of the file the store replaces: with --in-place a simple SAVE.bak unless --backup
    // says otherwise, with -o nothing unless --backup is given.
    BackupControl backup = BackupControl::None;
};

// Adds -o OUT, --in-place, --dry-run, --keys and --backup[=CONTROL]; -o and --in-place exclude each
// other, one of the three is required, and --in-place needs a save that is a file. --backup without
// CONTROL takes it from VERSION_CONTROL, and is "existing" when that is unset or empty, as cp(1) does.
// Call it after add_save_source.
void add_save_target(CLI::App& verb, SaveTarget& target);

// Stores the changed image to the target's output, which may be none of the verb's input files, after
// keeping the file it replaces as the target's backup control says (--in-place: the save itself); with
// --dry-run, whichever target is given, prints what changed, one line per field ("no changes" when
// nothing did), and writes nothing. The listing's captions follow the locale (see listing_captions.hpp).
// `others` are the files the verb read besides the save and its supplement.
void write_changes(SaveImage& image,
                   const ChangeSet& changes,
                   const SaveTarget& target,
                   const SaveSource& source,
                   const Io& io,
                   const std::vector<std::string>& others = {});

// Prints a line a verb that changes a save reports: on standard output, or on standard error as a
// message when the save itself goes to standard output.
void report(const Io& io, const SaveTarget& target, const std::string& line);

// The --dry-run listing, one line per changed field, "no changes" when nothing changed; captions by
// the target's --keys, else by the locale.
void print_summary(std::ostream& out, const ChangeSet& changes, const SaveTarget& target);

// A numeric argument that names something (player, team, club, line, index), read by the same
// integer conversion as every box; anything else is a usage error naming the argument.
[[nodiscard]] std::int32_t parse_argument(const std::string& text, std::string_view what);

// A player number that has a record, else a usage error.
[[nodiscard]] PlayerNumber player_argument(const std::string& text);

// A club catalogue index, 64..201, else a usage error.
[[nodiscard]] CatalogueIndex club_argument(const std::string& text, std::string_view what);

// The roster slot behind line `line` of the club's player list (as `players` prints it), so a command
// never acts on another player. Every line of a club's list is an occupied slot, one holding a damaged
// entry too, whose whole entry the commands then act on; a line outside the list is a usage error.
[[nodiscard]] int slot_of_line(const SaveImage& image, CatalogueIndex club, const std::string& line);

// CLUB and SLOT of the verbs that act on one line of a club's player list.
struct ClubLine
{
    std::string club;
    std::string line;
};
void add_club_line(CLI::App& verb, ClubLine& arguments);

// What a refused roster command prints: the window's texts for a full club and the two ends of a
// roster, plain words for the refusals the arguments' checks normally stop first.
[[nodiscard]] std::string refusal_text(RosterRefusal refusal);

// Display text (code page 936) as UTF-8 for the terminal.
[[nodiscard]] std::string terminal_text(std::string_view display);

// JSON for stdout; text that is not UTF-8 is printed with U+FFFD rather than failing.
void print_json(std::ostream& out, const nlohmann::json& value);
void print_json(std::ostream& out, const nlohmann::ordered_json& value); // keys in insertion order

} // namespace zud4::cli
