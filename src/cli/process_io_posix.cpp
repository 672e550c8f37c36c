// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/process_io.hpp"

#include <iostream>

namespace zud4::cli {

// The arguments are the bytes the user typed, and the streams carry bytes unchanged already.
ProcessIo process_io(int argc, char** argv)
{
    return ProcessIo{std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout, std::cerr};
}

} // namespace zud4::cli
