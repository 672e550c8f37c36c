// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fixture_save.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zud4::test {
namespace {

// Runs the real executable, with the preload library when asked; returns the raw wait status.
int run_zud4(const std::vector<std::string>& arguments, bool kill_at_rename)
{
    // A separate process is needed because SIGKILL cannot be caught: raised in this one, it would
    // end the test run.
    const pid_t child = fork();
    if (child == 0) {
        if (kill_at_rename) {
            // Set after fork, so only the child's environment changes and the later run without
            // the kill is unaffected.
            setenv("LD_PRELOAD", ZUD4_KILL_AT_RENAME, 1);
            // The sanitizer runtime wants to be first among the preloaded libraries.
            setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
        }
        std::vector<char*> argv{const_cast<char*>(ZUD4_EXECUTABLE)};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        execv(ZUD4_EXECUTABLE, argv.data());
        // Reached only if execv fails. _exit skips the exit handlers and buffered output copied
        // from the test process, and 127 fails the status checks of both runs.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

// The prefix ties the search to temporary files of out.sav, the only target used here.
std::vector<std::filesystem::path> temporaries(const TempDir& dir)
{
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        if (entry.path().filename().string().starts_with(".out.sav.zud4-tmp-")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

TEST(KilledWrite, LeavesTheOldTargetAndTheNextWriteRemovesItsTemporaryFile)
{
    const TempDir dir;
    FixtureSave save;
    save.player_name(5, u"Five");
    save.write(dir.file("in.sav"));
    write_text(dir.file("out.sav"), "the file that was there");
    const std::vector<std::string> edit{
        "edit", dir.file("in.sav").string(), "5", "height=180", "-o", dir.file("out.sav").string()};

    const int killed = run_zud4(edit, true);
    // The raw status tells death by signal from an ordinary exit, so a command that merely failed
    // does not pass.
    ASSERT_TRUE(WIFSIGNALED(killed) && WTERMSIG(killed) == SIGKILL) << "status " << killed;
    const std::string old_text = "the file that was there";
    EXPECT_EQ(read_bytes(dir.file("out.sav")), Bytes(old_text.begin(), old_text.end()));
    const auto left = temporaries(dir);
    ASSERT_EQ(left.size(), 1u) << "the killed write's complete temporary file";
    // Full size shows that the kill came after the data was written, not halfway.
    EXPECT_EQ(std::filesystem::file_size(left.front()), SAVE_SIZE);

    // The same command and target, now with the real rename.
    const int written = run_zud4(edit, false);
    ASSERT_TRUE(WIFEXITED(written) && WEXITSTATUS(written) == 0) << "status " << written;
    EXPECT_EQ(std::filesystem::file_size(dir.file("out.sav")), SAVE_SIZE);
    EXPECT_TRUE(temporaries(dir).empty()) << "the next write to the target removes what the killed one left";
}

} // namespace
} // namespace zud4::test
