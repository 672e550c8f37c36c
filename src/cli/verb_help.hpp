// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/cli_support.hpp"

#include <vector>

namespace zud4::cli {

// What --help adds to the verbs' own texts: argument names instead of "TEXT", an example under every
// verb, and under the verb list the index ranges and the exit codes.
void add_help_texts(CLI::App& tool, const std::vector<Verb>& verbs);

} // namespace zud4::cli
