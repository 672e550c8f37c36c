// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_support.hpp"

#include "cli/change_summary.hpp"
#include "exchange/name_list.hpp"
#include "exchange/side_files.hpp"
#include "exchange/value_words.hpp"
#include "player/integer_text.hpp"
#include "player/name_supplement.hpp"
#include "player/text_codecs.hpp"
#include "roster/team_catalogue.hpp"
#include "save/file/save_file.hpp"
#include "save/file/utf8_path.hpp"
#include "save/quoted_input.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <memory>

namespace zud4::cli {
namespace {

// Puts "-" where a file error has its path, so callers of read_input handle standard input and
// named files in the same way.
FileError standard_input_error(std::string reason)
{
    return FileError{std::string(STANDARD_STREAM), std::move(reason)};
}

// Gets an image from either source or ends the verb. Names are not filled here; open_save does
// that afterwards.
SaveImage load_save(const std::string& path, const Io& io)
{
    if (is_standard_stream(path)) {
        const auto stored = read_input(io, path, MAX_SAVE_FILE_SIZE);
        if (!stored) {
            refuse(stored.error().message("read"));
        }
        auto decoded = decode_save(*stored);
        if (!decoded) {
            refuse(rejected_file_message(path, decoded.error().detail));
        }
        // Dereferencing gives an lvalue, so without the move the whole image would be copied.
        return std::move(*decoded);
    }
    auto loaded = load_save_file(utf8_path(path));
    if (!loaded) {
        // The window's message is for a file that is not a save; a file that is not there, or that cannot
        // be read, is said as such, since the user has a different thing to fix.
        const LoadFailure& failure = loaded.error();
        refuse(failure.kind == LoadError::CannotRead ? FileError{utf8_path(path), failure.detail}.message("read")
                                                     : rejected_file_message(path, failure.detail));
    }
    return std::move(*loaded);
}

std::filesystem::path save_path(const SaveSource& source)
{
    // Standard input has no folder: its side files are looked for in the working and data folders.
    return is_standard_stream(source.path) ? std::filesystem::path() : utf8_path(source.path);
}

// CLI11's ExistingFile with the same messages, for a name in UTF-8 on every platform.
const CLI::Validator EXISTING_FILE(
    [](std::string& name) -> std::string {
        // With an error code, a failing status call does not throw out of the parser. The code
        // itself is not looked at; the returned status decides.
        std::error_code error;
        const auto status = std::filesystem::status(utf8_path(name), error);
        if (!std::filesystem::exists(status)) {
            return "File does not exist: " + name;
        }
        if (std::filesystem::is_directory(status)) {
            return "File is actually a directory: " + name;
        }
        // CLI11 takes an empty string from a validator as success and any other text as the error.
        return {};
    },
    "FILE");

} // namespace

// Reads in pieces of 64 KiB until the stream ends. An input of exactly max_bytes is accepted; one
// byte more gives an error, and the bytes gathered so far are dropped.
Expected<FileBytes, FileError> StandardInput::read_all(std::size_t max_bytes)
{
    if (taken_) {
        usage_error("only one input may be '-': standard input holds one file");
    }
    // Set before the first read and never reset, so a second call is a usage error even when the
    // first one failed.
    taken_ = true;
    FileBytes bytes;
    std::array<char, 1u << 16> chunk{};
    while (stream_) {
        stream_.read(chunk.data(), chunk.size());
        // The last read usually asks for more than is left and puts the stream in a failed state.
        // gcount still tells how many bytes arrived, so they are kept before the loop tests the
        // stream again.
        const auto got = static_cast<std::size_t>(stream_.gcount());
        // The subtraction cannot wrap, because bytes never grows past max_bytes. With a limit of
        // 100000 and 65536 bytes held, 34464 more are allowed and 34465 are refused.
        if (got > max_bytes - bytes.size()) {
            return Unexpected{standard_input_error("standard input holds more than " + std::to_string(max_bytes)
                                                   + " bytes, more than this input may have")};
        }
        const auto* first = reinterpret_cast<const Byte*>(chunk.data());
        bytes.insert(bytes.end(), first, first + got);
    }
    // Reaching the end sets only the eof and fail bits, which is the normal way out of the loop.
    // The bad bit alone means a real read error.
    if (stream_.bad()) {
        return Unexpected{standard_input_error("standard input could not be read")};
    }
    return bytes;
}

Expected<FileBytes, FileError> read_input(const Io& io, const std::string& path, std::size_t max_bytes)
{
    // Both sources give the same result type. Going through io.in matters for "-", since its flag
    // is what notices a second use of standard input.
    return is_standard_stream(path) ? io.in.read_all(max_bytes) : read_whole_file(utf8_path(path), max_bytes);
}

void refuse(const std::string& message)
{
    throw VerbError(EXIT_REFUSED, message);
}

void usage_error(const std::string& message)
{
    throw VerbError(EXIT_USAGE, message);
}

// For a verb that reads the save without a supplement: with no_supplement set, open_save fills no
// names and input_files lists no supplement. CLI11 keeps a reference to source.path, so the source
// must outlive parsing.
void add_save_argument(CLI::App& verb, SaveSource& source)
{
    verb.add_option("SAVE", source.path, "the save file (-: standard input)")->required();
    source.no_supplement = true;
}

void add_save_source(CLI::App& verb, SaveSource& source)
{
    add_save_argument(verb, source);
    // Must follow add_save_argument, which has just set it to true; otherwise filling would be off
    // even without the flag.
    source.no_supplement = false;
    auto* supplement = verb.add_option("--supplement",
                                       source.supplement,
                                       "name supplement file (default pd_data_license.bin beside the save, in the "
                                       "working folder or in the data folder)")
                           ->check(EXISTING_FILE);
    verb.add_flag("--no-supplement", source.no_supplement, "leave empty names empty")->excludes(supplement);
}

std::optional<std::filesystem::path> supplement_file(const SaveSource& source)
{
    if (source.no_supplement) {
        return std::nullopt;
    }
    if (!source.supplement.empty()) {
        return utf8_path(source.supplement);
    }
    return find_side_file(save_path(source), SUPPLEMENT_FILE);
}

// Gives two lines, each starting with the name: first the fixed message, then the detailed reason.
// For "-" both start with "standard input".
std::string rejected_file_message(const std::string& path, const std::string& reason)
{
    const std::string name = is_standard_stream(path) ? "standard input" : quoted_input(path);
    return name + ": " + REJECTED_FILE_MESSAGE + "\n" + name + ": " + reason;
}

// The save is loaded before the supplement is looked at, so a bad save is the failure reported
// first. Names are filled in the returned image only; nothing is written to disk here.
SaveImage open_save(const SaveSource& source, const Io& io)
{
    SaveImage image = load_save(source.path, io);
    if (const auto supplement = supplement_file(source)) {
        fill_empty_names_on_opening(image, read_name_supplement(*supplement));
    }
    return image;
}

// A file that is not found ends in a warning on the error stream and not in a refusal, so the verb
// can still do its work. A path given with --ini is used as it is, with no search after it.
NationalTeamNames national_team_names(const std::string& ini, const SaveSource& source, const Io& io)
{
    if (!ini.empty()) {
        std::error_code error;
        // exists() returns false both for a missing file and for a failed query. The second test
        // keeps the warning from claiming that a file is missing when that could not be found out.
        if (!std::filesystem::exists(utf8_path(ini), error) && !error) {
            io.err << "zud4: warning: " << quoted_input(ini) << ": does not exist; national teams read \"error\"\n";
        }
        return read_national_team_names(utf8_path(ini));
    }
    const auto found = find_side_file(save_path(source), NATIONAL_NAMES_FILE);
    if (!found) {
        io.err << "zud4: warning: no " << NATIONAL_NAMES_FILE
               << " beside the save, in the working folder or in the data folder; national teams read \"error\" "
                  "(--ini names one)\n";
        return read_national_team_names({});
    }
    return read_national_team_names(*found);
}

void add_ini_option(CLI::App& verb, std::string& ini)
{
    verb.add_option("--ini",
                    ini,
                    "national team names (default zud4.ini beside the save, in the working folder or in the data "
                    "folder)");
}

void add_output(CLI::App& verb, std::string& output)
{
    verb.add_option(
            "-o,--output", output, "file to write the changed save to (-: standard output)" + std::string(TARGET_RULES))
        ->required();
}

void store_output(SaveImage& image, const std::string& output, const Io& io, const InputFiles& inputs)
{
    if (is_standard_stream(output)) {
        // The stored form is binary, which a terminal would garble, so this is refused before the
        // image is encoded.
        if (io.out_is_terminal) {
            refuse("-o -: standard output is a terminal; redirect it to a file or a pipe");
        }
        // A failed write shows in the stream's state, which the command line checks once it is done.
        const Bytes stored = encode_save(image);
        io.out.write(reinterpret_cast<const char*>(stored.data()), static_cast<std::streamsize>(stored.size()));
        return;
    }
    // A returned value is a failure; an empty one means that the file was stored.
    if (const auto failure = store_save_image(utf8_path(output), image, inputs)) {
        refuse(failure->message("write"));
    }
}

// Builds the list of files that a store must not overwrite. The supplement is found through
// supplement_file, as in open_save, so both use the same choice.
InputFiles input_files(const SaveSource& source, const std::vector<std::string>& others)
{
    InputFiles files;
    if (!is_standard_stream(source.path)) {
        files.push_back(utf8_path(source.path));
    }
    if (const auto supplement = supplement_file(source)) {
        files.push_back(*supplement);
    }
    for (const std::string& other : others) {
        // An empty string stands for an optional file that was not given, and "-" names no file
        // that could be overwritten.
        if (!other.empty() && !is_standard_stream(other)) {
            files.push_back(utf8_path(other));
        }
    }
    return files;
}

namespace {

constexpr std::string_view BACKUP_CONTROLS = "none, off, simple, never, numbered, t, existing, nil";

// The kind --backup names; `given` is its CONTROL, or "true" or empty when it has none.
BackupControl backup_control(const std::string& given)
{
    // CLI11 stores "true" for a bare --backup, so that word cannot serve as a CONTROL of its own;
    // like an empty value it leads to the environment variable.
    if (!given.empty() && given != "true") {
        if (const auto control = parse_backup_control(given)) {
            return *control;
        }
        // Thrown as a CLI11 error and not through usage_error, because this runs inside the
        // parser's completion callback.
        throw CLI::ValidationError(
            "--backup", "invalid CONTROL '" + quoted_input(given) + "'; valid are " + std::string(BACKUP_CONTROLS));
    }
    const char* variable = std::getenv("VERSION_CONTROL");
    if (variable == nullptr || *variable == '\0') {
        return BackupControl::Existing;
    }
    if (const auto control = parse_backup_control(variable)) {
        return *control;
    }
    // Names the variable and not the option's value, since the wrong word came from the
    // environment and the user typed none.
    throw CLI::ValidationError("--backup",
                               "invalid VERSION_CONTROL '" + quoted_input(variable) + "'; valid are "
                                   + std::string(BACKUP_CONTROLS));
}

} // namespace

// Registers the options and a callback that checks them together and settles target.backup. The
// callback refers to the target, so that object must still exist when the line is parsed.
void add_save_target(CLI::App& verb, SaveTarget& target)
{
    auto* output
        = verb.add_option("-o,--output",
                          target.output,
                          "file to write the changed save to (-: standard output)" + std::string(TARGET_RULES));
    verb.add_flag("--in-place",
                  target.in_place,
                  "replace the save itself, atomically, after keeping it as a backup (SAVE.bak)")
        ->excludes(output);
    auto* dry_run = verb.add_flag("--dry-run",
                                  target.dry_run,
                                  "print what would change, one line per field, and write nothing (also with -o "
                                  "or --in-place)");
    verb.add_flag("--keys", target.keys, "with --dry-run: name fields by their keys instead of their captions")
        ->needs(dry_run);
    // A flag, so that its CONTROL is only ever taken with '=' and never swallows the next argument; alone
    // it holds CLI11's "true".
    auto control = std::make_shared<std::string>();
    auto* backup = verb.add_flag("--backup",
                                 *control,
                                 "keep the file the save replaces: CONTROL none (off), simple (never): NAME.bak, "
                                 "numbered (t): NAME.bak.~N~, existing (nil): numbered if there are numbered "
                                 "backups, else simple; without CONTROL from VERSION_CONTROL, else existing "
                                 "(default: simple with --in-place, none with -o)")
                       ->option_text("[=CONTROL]");
    // get_option throws when there is no SAVE yet, so the save argument must be added before this
    // call.
    const CLI::Option* save = verb.get_option("SAVE");
    // Checked while parsing, so that a missing target is a usage error before any file is read.
    verb.parse_complete_callback([&target, output, save, backup, control] {
        // --dry-run is enough alone and may also stand beside -o or --in-place; only those two
        // exclude each other.
        if (!target.dry_run && !target.in_place && output->count() == 0) {
            throw CLI::RequiredError("-o,--output, --in-place or --dry-run");
        }
        // The count is tested first, so that front() is not called on an empty list when SAVE was
        // left out.
        if (target.in_place && save->count() == 1 && is_standard_stream(save->results().front())) {
            throw CLI::ValidationError("--in-place",
                                       "the save is read from standard input, so there is no file to replace");
        }
        if (backup->count() > 0 && output->count() > 0 && is_standard_stream(target.output)) {
            throw CLI::ValidationError("--backup", "standard output replaces no file, so there is none to keep");
        }
        // An explicit --backup wins over both defaults. For example, --in-place alone gives
        // Simple, -o alone gives None, and -o with --backup=numbered gives the numbered kind.
        target.backup = backup->count() > 0 ? backup_control(*control)
            : target.in_place               ? BackupControl::Simple
                                            : BackupControl::None;
    });
}

namespace {

void store_with_backup(SaveImage& image,
                       const std::filesystem::path& path,
                       BackupControl backup,
                       const InputFiles& inputs)
{
    if (const auto failure = store_save_with_backup(path, image, backup, inputs)) {
        // The step tells whether reading the old file for its backup failed or the write did, so
        // the message names the action that went wrong.
        refuse(failure->error.message(failure->step == StoreStep::ReadReplaced ? "back up" : "write"));
    }
}

} // namespace

// Picks one destination, in the order dry run, save itself, standard output, named file. A store
// that fails ends the verb through refuse.
void write_changes(SaveImage& image,
                   const ChangeSet& changes,
                   const SaveTarget& target,
                   const SaveSource& source,
                   const Io& io,
                   const std::vector<std::string>& others)
{
    // Tested first, so that a dry run writes no save even when -o or --in-place is given too.
    if (target.dry_run) {
        print_summary(io.out, changes, target);
        return;
    }
    if (target.in_place) {
        // The save is the file to replace, so it is no longer an input the write must not hit.
        const std::filesystem::path save = utf8_path(source.path);
        InputFiles others_than_save;
        // input_files makes the save's entry from the same string as `save`, so the two paths
        // compare equal and it is left out. The supplement and the other inputs stay protected.
        std::ranges::copy_if(input_files(source, others),
                             std::back_inserter(others_than_save),
                             [&](const std::filesystem::path& input) { return input != save; });
        store_with_backup(image, save, target.backup, others_than_save);
        return;
    }
    // There is no file to replace here, so neither a backup nor the list of inputs is needed.
    if (is_standard_stream(target.output)) {
        store_output(image, target.output, io);
        return;
    }
    store_with_backup(image, utf8_path(target.output), target.backup, input_files(source, others));
}

void print_summary(std::ostream& out, const ChangeSet& changes, const SaveTarget& target)
{
    write_change_summary(out, changes, target.keys ? Captions::Keys : locale_captions());
}

void report(const Io& io, const SaveTarget& target, const std::string& line)
{
    // With "-o -" the save's own bytes go to standard output, and a line of text among them would
    // spoil the file. A dry run sends no such bytes, so its line can go there.
    if (is_standard_stream(target.output) && !target.dry_run) {
        io.err << "zud4: " << line << '\n';
    } else {
        io.out << line << '\n';
    }
}

// Reads numbers as integer_value does but fails with exit code 2, for an argument that is wrong in
// itself; integer_value refuses with exit code 1.
std::int32_t parse_argument(const std::string& text, std::string_view what)
{
    const auto value = parse_integer(text);
    if (!value) {
        usage_error(std::string(what) + ": " + value.error().message());
    }
    return *value;
}

PlayerNumber player_argument(const std::string& text)
{
    const PlayerNumber player = parse_argument(text, "PLAYER");
    // The two ranges leave a gap: -1 is a valid integer but has no record, so parsing alone is not
    // enough.
    if (!has_record(player)) {
        usage_error("PLAYER: " + std::to_string(player) + " has no record (players are -185..-2 and 0..4921)");
    }
    return player;
}

// `what` goes into both messages, so a verb that takes two clubs can say which one is wrong.
CatalogueIndex club_argument(const std::string& text, std::string_view what)
{
    const CatalogueIndex club = parse_argument(text, what);
    if (!is_club(club)) {
        usage_error(std::string(what) + ": " + std::to_string(club) + " is not a club (clubs are 64..201)");
    }
    return club;
}

int slot_of_line(const SaveImage& image, CatalogueIndex club, const std::string& line)
{
    const int index = parse_argument(line, "SLOT");
    const auto lines = list_players(image, club);
    // The sign is tested before the cast to an unsigned type. A club with an empty list refuses
    // every line.
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size()) {
        usage_error("SLOT: club " + std::to_string(club) + " has no player on line " + std::to_string(index));
    }
    return lines[static_cast<std::size_t>(index)].slot;
}

// Both values stay text at parsing; club_argument and slot_of_line turn such text into numbers and
// check it.
void add_club_line(CLI::App& verb, ClubLine& arguments)
{
    verb.add_option("CLUB", arguments.club, "club catalogue index 64..201")->required();
    verb.add_option("SLOT", arguments.line, "line of the club's player list, as zud4 players prints it")->required();
}

std::string refusal_text(RosterRefusal refusal)
{
    switch (refusal) {
    case RosterRefusal::ClubFull:
        return "球队人数已达最大值";
    case RosterRefusal::AtTop:
        return "到达顶端";
    case RosterRefusal::AtBottom:
        return "到达底端";
    case RosterRefusal::NotAClub:
        return "the catalogue index is not a club (clubs are 64..201)";
    case RosterRefusal::NoSuchPlayer:
        return "there is no player in that slot";
    case RosterRefusal::SameClub:
        // Leaves the switch for the return below it, which also gives the function a result for a
        // value outside the enumerators. Without a default label, compilers can warn when a new
        // refusal is not handled.
        break;
    }
    return "the source and the destination are the same club";
}

std::string terminal_text(std::string_view display)
{
    return display_to_utf8(display);
}

void print_json(std::ostream& out, const nlohmann::json& value)
{
    out << value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

// A separate overload, since converting to the plain json type would sort the keys by name.
void print_json(std::ostream& out, const nlohmann::ordered_json& value)
{
    out << value.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

std::int32_t integer_value(std::string_view key, const std::string& text)
{
    const auto value = parse_integer(text);
    if (!value) {
        refuse(std::string(key) + ": " + value.error().message());
    }
    return *value;
}

std::string refused_value_text(const ValueError& error)
{
    std::string text = value_error_words(error);
    // The hint is added only for a value out of range, the one error that wrapping can get past.
    if (error.kind == ValueErrorKind::OutOfRange) {
        text += " (--wrap stores it modulo the field's width)";
    }
    return text;
}

// Converts the text to the display encoding, parses it for the field and returns the stored value.
// A value that cannot be stored ends the verb with the label in front; one stored with a remark
// still succeeds.
StoredValue field_argument(
    const Field& field, std::string_view label, const std::string& text, bool wrap, std::vector<std::string>& warnings)
{
    const auto stored = parse_field_value(field, utf8_to_display(text), wrap ? OutOfRange::Wrap : OutOfRange::Refuse);
    if (!stored) {
        refuse(std::string(label) + ": " + refused_value_text(stored.error()));
    }
    // Compares what was typed with what is stored; empty words mean there is nothing to tell.
    // Remarks are appended, so one list can gather those of several fields.
    if (const std::string words = stored_value_words(field, text, *stored); !words.empty()) {
        warnings.push_back(std::string(label) + ": " + words);
    }
    return *stored;
}

} // namespace zud4::cli
