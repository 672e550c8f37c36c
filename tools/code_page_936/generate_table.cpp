// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the code page 936 table source (src/player/code_page_936_table.cpp) to the file named by its
// argument.
#include "table_source.hpp"

#include <exception>
#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: generate_code_page_936_table OUTPUT.cpp\n";
        return 2;
    }
    try {
        const std::string source = zud4::code_page_936_table_source();
        std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
        out << source;
        out.close();
        if (!out) {
            std::cerr << "generate_code_page_936_table: cannot write " << argv[1] << "\n";
            return 1;
        }
    } catch (const std::exception& error) {
        std::cerr << "generate_code_page_936_table: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
