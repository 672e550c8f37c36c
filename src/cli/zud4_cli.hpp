// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace zud4::cli {

// Runs one command line of the zud4 tool (the arguments after the program name) with "-" reading `in`
// and its output in the given streams, and returns the exit code: 0 done, 1 rejected, refused, not
// converted or output that could not be written, 2 usage error. Never throws.
[[nodiscard]] int run_zud4(std::vector<std::string> args, std::istream& in, std::ostream& out, std::ostream& err);

// The same, saying whether `out` is a terminal, which a save is never written to.
[[nodiscard]] int
run_zud4(std::vector<std::string> args, std::istream& in, std::ostream& out, std::ostream& err, bool out_is_terminal);

// The same with std::cin as standard input.
[[nodiscard]] int run_zud4(std::vector<std::string> args, std::ostream& out, std::ostream& err);

} // namespace zud4::cli
