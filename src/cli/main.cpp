// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/zud4_cli.hpp"

#include <iostream>

int main(int argc, char** argv)
{
    return zud4::cli::run_zud4(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
