// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/verbs.hpp"

#include "save/quoted_input.hpp"

#include "exchange/json_exchange.hpp"
#include "save/file/file_io.hpp"
#include "save/file/readable_file.hpp"
#include "save/file/utf8_path.hpp"

#include <optional>

namespace zud4::cli {
namespace {

// Applies a JSON patch to a save. The save is opened first, then the patch is parsed under limits
// on its size and number of values, applied to the image in memory, and the resulting changes are
// handed on for writing. Errors met on the way go to refuse, and the code after such a call relies
// on it not returning. The verb's options fill one shared set of arguments, which the returned
// callback reads when it runs.
struct ApplyArguments
{
    SaveSource source;
    std::string patch;
    SaveTarget target;
    bool wrap = false;
};

// No patch comes near these; they keep a wrong choice of file from filling the memory. A whole dump
// holds about 455,000 values, each one to three 32-bit words in the patch's tree.
constexpr std::size_t MAX_PATCH_SIZE = 256u << 20;
constexpr std::size_t MAX_PATCH_VALUES = 2'000'000;

// A file is parsed as it is read, a piece at a time, so its text is never in memory whole; standard
// input is read first.
Expected<JsonTree, JsonReadError> parse_patch(const std::string& path, const Io& io)
{
    if (is_standard_stream(path)) {
        const auto bytes = read_input(io, path, MAX_PATCH_SIZE);
        if (!bytes) {
            refuse(bytes.error().message("read"));
        }
        return JsonTree::read(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                              MAX_PATCH_VALUES);
    }
    auto file = FilePieces::open(utf8_path(path), MAX_PATCH_SIZE);
    if (!file) {
        refuse(file.error().message("read"));
    }
    // The callback can hand back only text, so a read error is kept here and an empty piece is
    // returned in its place.
    std::optional<FileError> failed;
    const JsonPieces pieces = [&]() -> std::string_view {
        const auto piece = file->next();
        if (!piece) {
            failed = piece.error();
            return {};
        }
        return {reinterpret_cast<const char*>(piece->data()), piece->size()};
    };
    auto tree = JsonTree::read(pieces, file->size(), MAX_PATCH_VALUES);
    // Checked before the tree is looked at: a file cut short by a read error may also fail to
    // parse, and the read error is the cause to report.
    if (failed) {
        refuse(failed->message("read"));
    }
    return tree;
}

JsonTree read_patch(const std::string& path, const Io& io)
{
    auto tree = parse_patch(path, io);
    if (!tree) {
        if (tree.error().kind == JsonReadError::Kind::TooManyValues) {
            refuse("'" + quoted_input(path) + "' holds more than " + std::to_string(MAX_PATCH_VALUES)
                   + " values, more than a patch may hold");
        }
        refuse("'" + quoted_input(path) + "' is not valid JSON: " + quoted_input(tree.error().message));
    }
    return std::move(*tree);
}

void run_apply(const ApplyArguments& args, const Io& io)
{
    SaveImage image = open_save(args.source, io);
    const JsonTree patch = read_patch(args.patch, io);
    std::vector<PatchError> warnings;
    // Warnings are collected rather than printed at once, so a patch that is refused shows only
    // its refusal.
    const PatchOptions options{args.wrap, [&warnings](const PatchError& warning) { warnings.push_back(warning); }};
    const auto applied = apply_patch(image, patch.root(), options);
    if (!applied) {
        const PatchError& failure = applied.error();
        // An empty path means the patch as a whole and is shown as "/".
        refuse((failure.path.empty() ? "/" : failure.path) + ": " + failure.message);
    }
    for (const PatchError& warning : warnings) {
        io.err << "zud4: warning: " << warning.path << ": " << warning.message << "\n";
    }
    write_changes(image, *applied, args.target, args.source, io, {args.patch});
}

} // namespace

Verb add_apply(CLI::App& tool, const std::string& name)
{
    auto* command = tool.add_subcommand(name, "apply a partial JSON object of the shape zud4 dump prints");
    // The options are bound to fields of this object and filled after this function has returned;
    // the callback's copy of the pointer keeps it alive until then.
    auto args = std::make_shared<ApplyArguments>();
    add_save_source(*command, args->source);
    command->add_option("JSON", args->patch, "the changes, as a JSON file (- for standard input)")->required();
    add_save_target(*command, args->target);
    command->add_flag("--wrap",
                      args->wrap,
                      "store a numeric attribute outside its storable range modulo the field's width instead "
                      "of refusing the patch");
    return {command, [args](const Io& io) { run_apply(*args, io); }};
}

} // namespace zud4::cli
