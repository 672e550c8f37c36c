#include "cli/verbs.hpp"

#include "player/attribute_catalogue.hpp"
#include "player/text_codecs.hpp"

namespace zud4::cli {
namespace {

struct ShowArguments
{
    SaveSource source;
    std::string player;
};

// The values as the player page shows them: numeric boxes as numbers, drop-down boxes as the selected
// item's index (null when none is selected), check boxes as true or false.
nlohmann::ordered_json attribute_object(const AttributeValues& values)
{
    auto object = nlohmann::ordered_json::object();
    for (const Attribute& attribute : attributes()) {
        const auto i = static_cast<std::size_t>(attribute.index);
        switch (attribute.kind) {
        case AttributeKind::Numeric:
            object[std::string(attribute.key)] = parse_integer(values.numeric_texts[i]).value();
            break;
        case AttributeKind::Choice:
            if (values.choice_indexes[i] < 0) {
                object[std::string(attribute.key)] = nullptr;
            } else {
                object[std::string(attribute.key)] = values.choice_indexes[i];
            }
            break;
        case AttributeKind::Flag:
            object[std::string(attribute.key)] = values.flags[i];
            break;
        }
    }
    return object;
}

void run_show(const ShowArguments& args, const Io& io)
{
    const PlayerNumber player = player_argument(args.player);
    const SaveImage image = open_save(args.source);
    const PlayerRecord record = read_record(image, player);
    const auto name = std::span<const Byte>(record).subspan<NAME_FIELD_OFFSET, NAME_FIELD_SIZE>();
    const auto shirt_name = std::span<const Byte>(record).subspan<SHIRT_NAME_OFFSET, SHIRT_NAME_SIZE>();
    print_json(io.out,
               nlohmann::ordered_json{
                   {"player", player},
                   {"name", terminal_text(wide_name_to_text(name))},
                   {"shirt_name", terminal_text(shirt_name_to_text(shirt_name))},
                   {"attributes", attribute_object(show_attributes(work_from_record(record)))},
               });
}

} // namespace

Verb add_show(CLI::App& tool)
{
    auto* command = tool.add_subcommand("show", "print a player's name, shirt name and attributes as JSON");
    auto args = std::make_shared<ShowArguments>();
    add_save_source(*command, args->source);
    command->add_option("PLAYER", args->player, "player number, -185..-2 or 0..4921")->required();
    return {command, [args](const Io& io) { run_show(*args, io); }};
}

} // namespace zud4::cli
