#include "cli/verbs.hpp"

#include "player/text_codecs.hpp"

#include <algorithm>

namespace zud4::cli {
namespace {

struct RenameStadiumArguments
{
    SaveSource source;
    std::string index;
    std::string text;
    std::string output;
};

// The longest prefix of at most `limit` bytes that ends at a whole UTF-8 character, so that a cut name
// still reads back as the characters it keeps.
std::size_t whole_character_length(std::string_view utf8, std::size_t limit)
{
    if (utf8.size() <= limit) {
        return utf8.size();
    }
    std::size_t length = limit;
    while (length > 0 && (static_cast<Byte>(utf8[length]) & 0xC0) == 0x80) {
        --length;
    }
    return length;
}

// Stores the name as the stadium page commits it: the whole field cleared, then the encoding copied in.
void run_rename_stadium(const RenameStadiumArguments& args, const Io&)
{
    const int index = parse_argument(args.index, "INDEX");
    if (index < 0 || index >= STADIUM_COUNT) {
        usage_error("INDEX: " + std::to_string(index) + " is not a stadium (0..29)");
    }
    SaveImage image = open_save(args.source);
    const std::string encoded = text_to_utf8(utf8_to_display(args.text));
    const std::size_t length = whole_character_length(encoded, STADIUM_NAME_SIZE);
    auto field = image.bytes(stadium_name_offset(index), STADIUM_NAME_SIZE);
    std::fill(field.begin(), field.end(), Byte{0});
    std::transform(encoded.begin(), encoded.begin() + static_cast<std::ptrdiff_t>(length), field.begin(), [](char c) {
        return static_cast<Byte>(c);
    });
    store_output(image, args.output);
}

} // namespace

Verb add_rename_stadium(CLI::App& tool)
{
    auto* command = tool.add_subcommand("rename-stadium", "rename stadium INDEX (0..29)");
    auto args = std::make_shared<RenameStadiumArguments>();
    add_save_source(*command, args->source);
    command->add_option("INDEX", args->index, "stadium 0..29")->required();
    command->add_option("TEXT", args->text, "the new name; \\# and \\r stand for the two control bytes")->required();
    add_output(*command, args->output);
    return {command, [args](const Io& io) { run_rename_stadium(*args, io); }};
}

} // namespace zud4::cli
