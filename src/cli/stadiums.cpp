// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/verbs.hpp"

#include "cli/listing_text.hpp"
#include "roster/stadium.hpp"

namespace zud4::cli {
namespace {

void run_stadiums(const SaveSource& source, const Io& io)
{
    const SaveImage image = open_save(source);
    for (int k = 0; k < STADIUM_COUNT; ++k) {
        io.out << listing_text(stadium_name(image, k)) << '\n';
    }
}

} // namespace

Verb add_stadiums(CLI::App& tool)
{
    auto* command = tool.add_subcommand("stadiums", "print the 30 stadium names, escapes visible");
    auto source = std::make_shared<SaveSource>();
    add_save_source(*command, *source);
    return {command, [source](const Io& io) { run_stadiums(*source, io); }};
}

} // namespace zud4::cli
