// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the system hands the command line, made the same on every platform: the arguments in UTF-8 and
// standard streams that carry bytes as they are (a line ends in LF, UTF-8 stays UTF-8). One file per
// platform implements it.

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace zud4::cli {

struct ProcessIo
{
    std::vector<std::string> arguments; // after the program's name
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// Called once, by main.
[[nodiscard]] ProcessIo process_io(int argc, char** argv);

} // namespace zud4::cli
