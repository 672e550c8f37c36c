// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every verb of the command line shares: how a verb is registered and run, how it fails, and how
// it opens and writes a save exactly as the window does.

#include "roster/roster_editing.hpp"
#include "save/change_set.hpp"
#include "save/expected.hpp"
#include "save/file/backup.hpp"
#include "save/file/file_io.hpp"
#include "save/layout.hpp"
#include "save/save_image.hpp"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <functional>
#include <istream>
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
    std::string supplement = "pd_data_license.bin";
    bool no_supplement = false;
};

// Adds the SAVE argument (call it before the verb's other arguments) and --supplement/--no-supplement.
void add_save_source(CLI::App& verb, SaveSource& source);

// Loads the save ("-": from standard input) as the window's open command does: a file that is not a
// save ends the verb with "非预期的文件格式！", one that is missing or cannot be read with a message that
// names it and says why; an accepted one gets its empty names filled from the supplement.
[[nodiscard]] SaveImage open_save(const SaveSource& source, const Io& io);

// Said on every option that names a file to write.
inline constexpr std::string_view TARGET_RULES = "; never one of the files the command reads; a symbolic link is "
                                                 "written through (its file is replaced and the link stays)";

// Adds the required -o OUT option of a verb that writes a new save.
void add_output(CLI::App& verb, std::string& output);

// Writes the image atomically to the output, or in stored form to standard output for "-"; a failure,
// or an output that is one of the inputs, ends the verb naming the file and the reason.
void store_output(SaveImage& image, const std::string& output, const Io& io, const InputFiles& inputs = {});

// The files a verb reads: its save, the supplement unless --no-supplement, and the verb's own files;
// standard input is none of them.
[[nodiscard]] InputFiles input_files(const SaveSource& source, const std::vector<std::string>& others = {});

// Where a verb that changes a save puts the result: -o OUT, over the save itself with --in-place, or
// with --dry-run nowhere.
struct SaveTarget
{
    std::string output;
    bool in_place = false;
    bool dry_run = false;
    // What is kept of the file the store replaces: with --in-place a simple SAVE.bak unless --backup
    // says otherwise, with -o nothing unless --backup is given.
    BackupControl backup = BackupControl::None;
};

// Adds -o OUT, --in-place, --dry-run and --backup[=CONTROL]; exactly one of the first three is required,
// and --in-place needs a save that is a file. --backup without CONTROL takes it from VERSION_CONTROL,
// and is "existing" when that is unset or empty, as cp(1) does. Call it after add_save_source.
void add_save_target(CLI::App& verb, SaveTarget& target);

// Stores the changed image to the target's output, which may be none of the verb's input files, after
// keeping the file it replaces as the target's backup control says (--in-place: the save itself); with
// --dry-run prints what changed, one line per field ("no changes" when nothing did), and writes nothing.
// `others` are the files the verb read besides the save and its supplement.
void write_changes(SaveImage& image,
                   const ChangeSet& changes,
                   const SaveTarget& target,
                   const SaveSource& source,
                   const Io& io,
                   const std::vector<std::string>& others = {});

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
