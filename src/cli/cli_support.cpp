#include "cli/cli_support.hpp"

#include "cli/change_summary.hpp"
#include "player/integer_text.hpp"
#include "player/name_supplement.hpp"
#include "player/text_codecs.hpp"
#include "roster/team_catalogue.hpp"
#include "save/file/save_file.hpp"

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

void add_output(CLI::App& verb, std::string& output)
{
    verb.add_option("-o,--output", output, "file to write the changed save to")->required();
}

void store_output(SaveImage& image, const std::string& output)
{
    if (const auto failure = store_save_image(output, image)) {
        refuse(failure->message("write"));
    }
}

void add_save_target(CLI::App& verb, SaveTarget& target)
{
    auto* output = verb.add_option("-o,--output", target.output, "file to write the changed save to");
    verb.add_flag("--dry-run", target.dry_run, "print what would change, one line per field, and write nothing")
        ->excludes(output);
    // Checked while parsing, so that a missing target is a usage error before any file is read.
    verb.parse_complete_callback([&target, output] {
        if (!target.dry_run && output->count() == 0) {
            throw CLI::RequiredError("-o,--output or --dry-run");
        }
    });
}

void write_changes(SaveImage& image, const ChangeSet& changes, const SaveTarget& target, const Io& io)
{
    if (!target.dry_run) {
        store_output(image, target.output);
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
