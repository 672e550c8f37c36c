// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/verbs.hpp"

#include "cli/sample_save.hpp"
#include "exchange/name_list.hpp"
#include "save/file/file_io.hpp"
#include "save/file/utf8_path.hpp"
#include "save/quoted_input.hpp"

#include <filesystem>
#include <system_error>

namespace zud4::cli {
namespace {

struct SampleArguments
{
    std::string output;
    std::uint32_t seed = DEFAULT_SAMPLE_SEED;
    bool force = false;
};

void run_sample(const SampleArguments& args, const Io& io)
{
    // A name such as my.sav may well be the user's real save.
    std::error_code unknown; // what cannot be looked at is left to the write to report
    const auto type = std::filesystem::symlink_status(args.output, unknown).type();
    if (!args.force && !is_standard_stream(args.output) && type != std::filesystem::file_type::not_found
        && type != std::filesystem::file_type::none) {
        refuse("'" + quoted_input(args.output) + "' exists; --force replaces it with a sample");
    }
    SaveImage image = make_sample_save(args.seed);
    store_output(image, args.output, io);
    if (is_standard_stream(args.output)) {
        return;
    }
    // The editor reads national team names from a zud4.ini beside the save; one already there is the
    // user's and stays as it is.
    const std::filesystem::path names = utf8_path(args.output).parent_path() / "zud4.ini";
    std::error_code error;
    if (std::filesystem::symlink_status(names, error).type() != std::filesystem::file_type::not_found) {
        return;
    }
    const std::string text = sample_national_team_names();
    if (const auto failure = write_file_atomically(
            names, std::span(reinterpret_cast<const Byte*>(text.data()), text.size()), {utf8_path(args.output)})) {
        refuse(failure->message("write"));
    }
}

} // namespace

Verb add_sample(CLI::App& tool, const std::string& name)
{
    auto* command = tool.add_subcommand(name, "write a synthetic save for trying the editor without the game");
    auto args = std::make_shared<SampleArguments>();
    command->add_option("OUT", args->output, "the file to write")->required();
    command->add_option("--seed", args->seed, "another seed gives another sample")->capture_default_str();
    command->add_flag("--force", args->force, "replace OUT if it exists");
    return {command, [args](const Io& io) { run_sample(*args, io); }};
}

} // namespace zud4::cli
