#include "cli/verbs.hpp"

#include "player/attribute_catalogue.hpp"
#include "player/text_codecs.hpp"

namespace zud4::cli {
namespace {

struct EditArguments
{
    SaveSource source;
    std::string player;
    std::string output;
    std::string name;
    std::string shirt_name;
    std::vector<std::string> assignments;
    CLI::Option* name_given = nullptr;
    CLI::Option* shirt_name_given = nullptr;
};

// A drop-down box selects an item or none (-1); it cannot hold any other index.
int choice_index(const Attribute& attribute, const std::string& text)
{
    const auto value = parse_integer(text);
    if (!value) {
        refuse(value.error().message());
    }
    const auto items = static_cast<std::int32_t>(attribute.items.size());
    if (*value < -1 || *value >= items) {
        refuse("'" + text + "' is not an item of " + std::string(attribute.key) + " (0.." + std::to_string(items - 1)
               + ", or -1 for none)");
    }
    return *value;
}

bool flag_state(const Attribute& attribute, const std::string& text)
{
    if (text == "0" || text == "1") {
        return text == "1";
    }
    refuse("'" + text + "' is not a valid value of " + std::string(attribute.key) + " (0 or 1)");
}

// Puts the typed values into the boxes the player page would show for the player. Numeric texts stay
// texts: they are converted when the values are collected, as the window does.
void assign(AttributeValues& values, const std::vector<std::string>& assignments)
{
    for (const std::string& assignment : assignments) {
        const auto equals = assignment.find('=');
        if (equals == std::string::npos) {
            usage_error("'" + assignment + "' is not KEY=TEXT");
        }
        const std::string key = assignment.substr(0, equals);
        const std::string text = assignment.substr(equals + 1);
        const Attribute* attribute = find_attribute(key);
        if (attribute == nullptr) {
            usage_error("'" + key + "' is not an attribute (see zud4 fields)");
        }
        const auto i = static_cast<std::size_t>(attribute->index);
        switch (attribute->kind) {
        case AttributeKind::Numeric:
            values.numeric_texts[i] = text;
            break;
        case AttributeKind::Choice:
            values.choice_indexes[i] = choice_index(*attribute, text);
            break;
        case AttributeKind::Flag:
            values.flags[i] = flag_state(*attribute, text);
            break;
        }
    }
}

// Stores the player as the player page commits it: every box from what it shows, with the typed
// values in place of the shown ones.
void run_edit(const EditArguments& args, const Io&)
{
    const PlayerNumber player = player_argument(args.player);
    SaveImage image = open_save(args.source);
    PlayerRecord record = read_record(image, player);
    auto name = std::span<Byte, RECORD_SIZE>(record).subspan<NAME_FIELD_OFFSET, NAME_FIELD_SIZE>();
    auto shirt_name = std::span<Byte, RECORD_SIZE>(record).subspan<SHIRT_NAME_OFFSET, SHIRT_NAME_SIZE>();
    WorkBuffer work = work_from_record(record);

    AttributeValues values = show_attributes(work);
    assign(values, args.assignments);
    const DisplayText name_text = args.name_given->count() > 0 ? utf8_to_display(args.name) : wide_name_to_text(name);
    const DisplayText shirt_text
        = args.shirt_name_given->count() > 0 ? utf8_to_display(args.shirt_name) : shirt_name_to_text(shirt_name);

    if (const auto failure = collect_attributes(values, work)) {
        refuse(failure->message());
    }
    text_to_wide_name(name_text, name);
    text_to_shirt_name(shirt_text, shirt_name);
    record_from_work(work, record);
    write_record(image, player, record);
    store_output(image, args.output);
}

} // namespace

Verb add_edit(CLI::App& tool)
{
    auto* command
        = tool.add_subcommand("edit", "change a player's names and attributes, stored as the player page commits them");
    auto args = std::make_shared<EditArguments>();
    add_save_source(*command, args->source);
    command->add_option("PLAYER", args->player, "player number, -185..-2 or 0..4921")->required();
    command->add_option("KEY=TEXT", args->assignments, "attribute values, keys as zud4 fields prints them");
    add_output(*command, args->output);
    args->name_given = command->add_option("--name", args->name, "the player's name");
    args->shirt_name_given = command->add_option("--shirt-name", args->shirt_name, "the player's shirt name");
    return {command, [args](const Io& io) { run_edit(*args, io); }};
}

} // namespace zud4::cli
