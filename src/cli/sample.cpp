// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/verbs.hpp"

#include "cli/sample_save.hpp"

namespace zud4::cli {
namespace {

struct SampleArguments
{
    std::string output;
    std::uint32_t seed = DEFAULT_SAMPLE_SEED;
};

void run_sample(const SampleArguments& args, const Io&)
{
    SaveImage image = make_sample_save(args.seed);
    store_output(image, args.output);
}

} // namespace

Verb add_sample(CLI::App& tool)
{
    auto* command = tool.add_subcommand("sample", "write a synthetic save for trying the editor without the game");
    auto args = std::make_shared<SampleArguments>();
    command->add_option("OUT", args->output, "the file to write")->required();
    command->add_option("--seed", args->seed, "another seed gives another sample")->capture_default_str();
    return {command, [args](const Io& io) { run_sample(*args, io); }};
}

} // namespace zud4::cli
