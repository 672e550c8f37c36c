// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/cli_support.hpp"

#include <string>
#include <vector>

namespace zud4::cli {

// A bash completion script for zud4, made from the registered verbs and their options, so that it
// cannot fall behind them: verbs first, then a verb's options, and file names for everything else.
[[nodiscard]] std::string bash_completion(const CLI::App& tool, const std::vector<Verb>& verbs);

} // namespace zud4::cli
