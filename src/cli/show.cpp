// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/verbs.hpp"

#include "player/player.hpp"

namespace zud4::cli {
namespace {

// Prints one player of a save as a JSON object. The PLAYER word is turned into a number first,
// then the save is opened and the player read from it, and attribute_object turns the raw
// attribute values into numbers, nulls and booleans. The save is only read.
struct ShowArguments
{
    SaveSource source;
    std::string player;
};

// The values as the player page shows them: numeric boxes as numbers, drop-down boxes as the selected
// item's index (null when none is selected), check boxes as true or false.
nlohmann::ordered_json attribute_object(const AttributeValues& values)
{
    // The ordered object keeps insertion order, so the keys come out in the order of attributes(),
    // whatever their spelling.
    auto object = nlohmann::ordered_json::object();
    for (const Attribute& attribute : attributes()) {
        const std::int32_t value = values[catalogue_position(attribute)];
        const std::string key(attribute.key);
        switch (attribute.kind) {
        case AttributeKind::Numeric:
            object[key] = value;
            break;
        case AttributeKind::Choice:
            // Any negative value means that no item is selected: -1 becomes null, while 0 is a
            // real choice, the first item.
            if (value < 0) {
                object[key] = nullptr;
            } else {
                object[key] = value;
            }
            break;
        case AttributeKind::Flag:
            object[key] = value != 0;
            break;
        }
    }
    return object;
}

void run_show(const ShowArguments& args, const Io& io)
{
    const PlayerNumber number = player_argument(args.player);
    // The opened image is a temporary that ends with this statement, so the Player must not refer
    // back into it.
    const Player player = read_player(open_save(args.source, io), number);
    print_json(io.out,
               nlohmann::ordered_json{
                   {"player", number},
                   {"name", terminal_text(player.name)},
                   {"shirt_name", terminal_text(player.shirt_name)},
                   {"attributes", attribute_object(player.values)},
               });
}

} // namespace

Verb add_show(CLI::App& tool, const std::string& name)
{
    auto* command = tool.add_subcommand(name, "print a player's name, shirt name and attributes as JSON");
    auto args = std::make_shared<ShowArguments>();
    add_save_source(*command, args->source);
    command->add_option("PLAYER", args->player, "player number, -185..-2 or 0..4921")->required();
    return {command, [args](const Io& io) { run_show(*args, io); }};
}

} // namespace zud4::cli
