// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/verbs.hpp"

#include "player/text_codecs.hpp"
#include "roster/stadium.hpp"

namespace zud4::cli {
namespace {

struct RenameStadiumArguments
{
    SaveSource source;
    std::string index;
    std::string text;
    SaveTarget target;
};

// Stores the name as the stadium page commits it; a name longer than the field is cut after its last
// whole character.
void run_rename_stadium(const RenameStadiumArguments& args, const Io& io)
{
    const int index = parse_argument(args.index, "INDEX");
    if (index < 0 || index >= STADIUM_COUNT) {
        usage_error("INDEX: " + std::to_string(index) + " is not a stadium (0..29)");
    }
    SaveImage image = open_save(args.source, io);
    Edit edit(image);
    rename_stadium(edit, index, utf8_to_display(args.text));
    write_changes(image, edit.finish(), args.target, args.source, io);
}

} // namespace

Verb add_rename_stadium(CLI::App& tool, const std::string& name)
{
    auto* command = tool.add_subcommand(name, "rename stadium INDEX (0..29)");
    auto args = std::make_shared<RenameStadiumArguments>();
    add_save_source(*command, args->source);
    command->add_option("INDEX", args->index, "stadium 0..29")->required();
    command->add_option("TEXT", args->text, "the new name; \\# and \\r stand for the two control bytes")->required();
    add_save_target(*command, args->target);
    return {command, [args](const Io& io) { run_rename_stadium(*args, io); }};
}

} // namespace zud4::cli
