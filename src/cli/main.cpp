// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/process_io.hpp"
#include "cli/zud4_cli.hpp"
#include "save/file/file_io.hpp"

// Passes the process's UTF-8 arguments and byte streams to the command runner and returns its
// result as the exit code.
int main(int argc, char** argv)
{
    zud4::cli::ProcessIo process = zud4::cli::process_io(argc, argv);
    return zud4::cli::run_zud4(
        std::move(process.arguments), process.in, process.out, process.err, zud4::standard_output_is_terminal());
}
