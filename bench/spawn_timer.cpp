// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a command RUNS times and prints the mean CPU of a run (user + system, in milliseconds, to the
// microsecond as the system accounts it) and the largest peak resident size (in KiB). The command is
// started with posix_spawn, so what is counted is the command from its exec on, not a copy of a shell.
// Its standard output goes to /dev/null. Usage: spawn_timer RUNS COMMAND [ARGUMENT...]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

extern char** environ;

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: spawn_timer RUNS COMMAND [ARGUMENT...]\n");
        return 2;
    }
    const long runs = std::strtol(argv[1], nullptr, 10);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    double cpu_ms = 0;
    long peak_kib = 0;
    for (long run = 0; run < runs; ++run) {
        pid_t child = 0;
        if (posix_spawnp(&child, argv[2], &actions, nullptr, argv + 2, environ) != 0) {
            std::perror(argv[2]);
            return 2;
        }
        int status = 0;
        rusage usage{};
        if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "spawn_timer: %s failed\n", argv[2]);
            return 1;
        }
        cpu_ms += 1e3 * static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
            + 1e-3 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
        peak_kib = usage.ru_maxrss > peak_kib ? usage.ru_maxrss : peak_kib;
    }
    std::printf("%.2f %ld\n", cpu_ms / static_cast<double>(runs), peak_kib);
    return 0;
}
