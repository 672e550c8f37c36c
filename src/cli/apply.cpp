#include "cli/verbs.hpp"

#include "save/quoted_input.hpp"

#include "exchange/json_exchange.hpp"
#include "save/file/file_io.hpp"

#include <new>

namespace zud4::cli {
namespace {

struct ApplyArguments
{
    SaveSource source;
    std::string patch;
    SaveTarget target;
};

// No patch comes near this; it keeps a wrong choice of file from filling the memory.
constexpr std::size_t MAX_PATCH_SIZE = 256u << 20;

nlohmann::json read_patch(const std::string& path)
{
    const auto bytes = read_whole_file(path, MAX_PATCH_SIZE);
    if (!bytes) {
        refuse(bytes.error().message("read"));
    }
    try {
        return nlohmann::json::parse(bytes->begin(), bytes->end());
    } catch (const nlohmann::json::parse_error& e) {
        refuse("'" + quoted_input(path) + "' is not valid JSON: " + quoted_input(e.what()));
    } catch (const std::bad_alloc&) {
        refuse("cannot read '" + quoted_input(path) + "': there is not enough memory to hold it");
    }
}

void run_apply(const ApplyArguments& args, const Io& io)
{
    SaveImage image = open_save(args.source);
    const nlohmann::json patch = read_patch(args.patch);
    const auto applied = apply_patch(image, patch);
    if (!applied) {
        const PatchError& failure = applied.error();
        refuse((failure.path.empty() ? "/" : failure.path) + ": " + failure.message);
    }
    write_changes(image, *applied, args.target, args.source, io, {args.patch});
}

} // namespace

Verb add_apply(CLI::App& tool)
{
    auto* command = tool.add_subcommand("apply", "apply a partial JSON object of the shape zud4 dump prints");
    auto args = std::make_shared<ApplyArguments>();
    add_save_source(*command, args->source);
    command->add_option("JSON", args->patch, "the changes, as a JSON file")->required();
    add_save_target(*command, args->target);
    return {command, [args](const Io& io) { run_apply(*args, io); }};
}

} // namespace zud4::cli
