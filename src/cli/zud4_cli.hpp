// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zud4::cli {

// Runs one command line of the zud4 tool (the arguments after the program name) with its output in the
// given streams, and returns the exit code: 0 done, 1 rejected, refused or not converted, 2 usage error.
// Never throws.
[[nodiscard]] int run_zud4(std::vector<std::string> args, std::ostream& out, std::ostream& err);

} // namespace zud4::cli
