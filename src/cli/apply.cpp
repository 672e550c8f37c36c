#include "cli/verbs.hpp"

#include "exchange/json_exchange.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace zud4::cli {
namespace {

struct ApplyArguments
{
    SaveSource source;
    std::string patch;
    SaveTarget target;
};

nlohmann::json read_patch(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        refuse("cannot read '" + path + "': " + std::strerror(errno));
    }
    try {
        return nlohmann::json::parse(file);
    } catch (const nlohmann::json::parse_error& e) {
        refuse("'" + path + "' is not valid JSON: " + e.what());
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
    write_changes(image, *applied, args.target, io);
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
