// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded with LD_PRELOAD into the real zud4 by killed_write_test.cpp: the process is killed at the
// moment a write has its temporary file complete and is about to rename it over the target, which is
// where a power cut or kill -9 leaves the most behind.
#include <csignal>

extern "C" int rename(const char*, const char*)
{
    std::raise(SIGKILL);
    return -1;
}
