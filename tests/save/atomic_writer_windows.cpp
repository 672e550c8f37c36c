// SPDX-License-Identifier: GPL-3.0-or-later
// Writes SIZE bytes to PATH through the atomic writer, for a test that kills it while it writes.
#include "save/file/file_io.hpp"

#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        return 2;
    }
    const zud4::Bytes bytes(std::stoull(argv[2]), zud4::Byte{0x5A});
    return zud4::write_file_atomically(argv[1], bytes).has_value() ? 1 : 0;
}
