// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_support.hpp"

#include "cli/change_summary.hpp"
#include "player/integer_text.hpp"
#include "player/name_supplement.hpp"
#include "player/text_codecs.hpp"
#include "roster/team_catalogue.hpp"
#include "save/file/save_file.hpp"

#include <algorithm>
#include <iterator>

namespace zud4::cli {

void refuse(const std::string& message)
{
    throw VerbError(EXIT_REFUSED, message);
}

void usage_error(const std::string& message)
{
    throw VerbError(EXIT_USAGE, message);
}

void add_save_source(CLI::App& verb, SaveSource& source)
{
    verb.add_option("SAVE", source.path, "the save file")->required();
    auto* supplement = verb.add_option("--supplement",
                                       source.supplement,
                                       "name supplement file (default pd_data_license.bin in the current folder)")
                           ->check(CLI::ExistingFile);
    verb.add_flag("--no-supplement", source.no_supplement, "leave empty names empty")->excludes(supplement);
}

SaveImage open_save(const SaveSource& source)
{
    SaveImage image;
    if (load_save_image(source.path, image)) {
        refuse(REJECTED_FILE_MESSAGE);
    }
    if (!source.no_supplement) {
        // Part of opening: the filled names are what the user finds in the file, not an edit of theirs.
        Edit opening(image);
        fill_empty_names(opening, read_name_supplement(source.supplement));
        (void)opening.finish();
    }
    return image;
}

// A save that loaded is a little over SAVE_SIZE at most; this only keeps a wrong file from filling memory.
constexpr std::size_t MAX_BACKUP_SIZE = 2 * SAVE_SIZE;

void add_output(CLI::App& verb, std::string& output)
{
    verb.add_option("-o,--output", output, "file to write the changed save to" + std::string(TARGET_RULES))->required();
}

void store_output(SaveImage& image, const std::string& output, const InputFiles& inputs)
{
    if (const auto failure = store_save_image(output, image, inputs)) {
        refuse(failure->message("write"));
    }
}

InputFiles input_files(const SaveSource& source, const std::vector<std::string>& others)
{
    InputFiles files{source.path};
    if (!source.no_supplement) {
        files.emplace_back(source.supplement);
    }
    files.insert(files.end(), others.begin(), others.end());
    return files;
}

void add_save_target(CLI::App& verb, SaveTarget& target)
{
    auto* output = verb.add_option(
        "-o,--output", target.output, "file to write the changed save to" + std::string(TARGET_RULES));
    auto* in_place = verb.add_flag("--in-place",
                                   target.in_place,
                                   "replace the save itself, atomically, after copying it to SAVE.bak")
                         ->excludes(output);
    verb.add_flag("--dry-run", target.dry_run, "print what would change, one line per field, and write nothing")
        ->excludes(output)
        ->excludes(in_place);
    // Checked while parsing, so that a missing target is a usage error before any file is read.
    verb.parse_complete_callback([&target, output] {
        if (!target.dry_run && !target.in_place && output->count() == 0) {
            throw CLI::RequiredError("-o,--output, --in-place or --dry-run");
        }
    });
}

namespace {

// The save's bytes go to SAVE.bak before the save is replaced, so a failed backup stops before
// anything is replaced and a failed store still leaves the original in place.
void store_in_place(SaveImage& image, const SaveSource& source, const InputFiles& inputs)
{
    const std::filesystem::path save = source.path;
    std::filesystem::path backup = save;
    backup += ".bak";
    const auto original = read_whole_file(save, MAX_BACKUP_SIZE);
    if (!original) {
        refuse(original.error().message("back up"));
    }
    if (const auto failure = write_file_atomically(backup, *original, inputs)) {
        refuse(failure->message("write"));
    }
    InputFiles others;
    std::copy_if(inputs.begin(), inputs.end(), std::back_inserter(others), [&](const std::filesystem::path& input) {
        return input != save;
    });
    store_output(image, source.path, others);
}

} // namespace

void write_changes(SaveImage& image,
                   const ChangeSet& changes,
                   const SaveTarget& target,
                   const SaveSource& source,
                   const Io& io,
                   const std::vector<std::string>& others)
{
    if (target.in_place) {
        store_in_place(image, source, input_files(source, others));
        return;
    }
    if (!target.dry_run) {
        store_output(image, target.output, input_files(source, others));
        return;
    }
    const auto lines = change_summary(changes);
    for (const std::string& line : lines) {
        io.out << line << '\n';
    }
    if (lines.empty()) {
        io.out << "no changes\n";
    }
}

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
    if (!has_record(player)) {
        usage_error("PLAYER: " + std::to_string(player) + " has no record (players are -185..-2 and 0..4921)");
    }
    return player;
}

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
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size()) {
        usage_error("SLOT: club " + std::to_string(club) + " has no player on line " + std::to_string(index));
    }
    return lines[static_cast<std::size_t>(index)].slot;
}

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

void print_json(std::ostream& out, const nlohmann::ordered_json& value)
{
    out << value.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

} // namespace zud4::cli
