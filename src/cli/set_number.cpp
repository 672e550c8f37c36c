// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/verbs.hpp"

#include "player/integer_text.hpp"
#include "roster/roster_editing.hpp"

namespace zud4::cli {
namespace {

struct SetNumberArguments
{
    SaveSource source;
    ClubLine at;
    std::string number;
    SaveTarget target;
    bool wrap = false;
};

// A slot stores its number less one in a byte, 256 meaning none; the window's arrows stop at 1..99.
constexpr std::int32_t FIRST_SHIRT_NUMBER = 1;
constexpr std::int32_t NO_SHIRT_NUMBER = 256;
constexpr std::int32_t LAST_ADVISED_SHIRT_NUMBER = 99;

void run_set_number(const SetNumberArguments& args, const Io& io)
{
    const CatalogueIndex club = club_argument(args.at.club, "CLUB");
    SaveImage image = open_save(args.source, io);
    const int slot = slot_of_line(image, club, args.at.line);
    const auto number = parse_integer(args.number);
    if (!number) {
        refuse("NUMBER: " + number.error().message());
    }
    const std::string value = std::to_string(*number);
    if (*number < FIRST_SHIRT_NUMBER || *number > NO_SHIRT_NUMBER) {
        if (!args.wrap) {
            refuse("NUMBER " + value + " is outside the storable range " + std::to_string(FIRST_SHIRT_NUMBER) + ".."
                   + std::to_string(NO_SHIRT_NUMBER) + " (" + std::to_string(NO_SHIRT_NUMBER)
                   + ": no number; --wrap keeps the low 8 bits of the number less one as the window does)");
        }
    } else if (*number > LAST_ADVISED_SHIRT_NUMBER) {
        io.err << "zud4: warning: NUMBER " << value << " is outside the advised range " << FIRST_SHIRT_NUMBER << ".."
               << LAST_ADVISED_SHIRT_NUMBER << "\n";
    }
    Edit edit(image);
    set_shirt_number(edit, club, slot, *number);
    write_changes(image, edit.finish(), args.target, args.source, io);
}

} // namespace

Verb add_set_number(CLI::App& tool, const std::string& name)
{
    auto* command = tool.add_subcommand(name, "set the shirt number of line SLOT of the club");
    auto args = std::make_shared<SetNumberArguments>();
    add_save_source(*command, args->source);
    add_club_line(*command, args->at);
    command->add_option("NUMBER", args->number, "the shirt number, 1..256 (256: no number); 1..99 advised")->required();
    add_save_target(*command, args->target);
    command->add_flag("--wrap",
                      args->wrap,
                      "store a number outside 1..256 by its low 8 bits less one, as the window does, instead of "
                      "refusing it");
    return {command, [args](const Io& io) { run_set_number(*args, io); }};
}

} // namespace zud4::cli
