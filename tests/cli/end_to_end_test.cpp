// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace zud4::test {
namespace {

// Runs the built program as a separate process and judges it by exit code and printed text, so
// redirections, pipes and process status behave as they do in a user's shell. run_executable puts
// the quoted program path in front, merges stderr into stdout and passes the line to run_shell,
// which returns a Finished. Tests that need their own redirection or pipeline build the line from
// EXECUTABLE and call run_shell directly. Each test first writes its input into its own TempDir,
// and the later commands depend on that file, so a failure there stops the test.
struct Finished
{
    // The exit code, or -1 when the pipe could not be opened or the shell did not exit normally.
    int code;
    std::string out; // stdout and stderr together
};

// The single quotes keep a path with spaces in one word, and the trailing space lets a verb be
// appended directly.
const std::string EXECUTABLE = std::string("'") + ZUD4_EXECUTABLE + "' ";

// Runs a shell command line and reads what it prints to its standard output.
Finished run_shell(const std::string& command)
{
    // popen captures stdout only; stderr goes to the test's own stderr unless the command line
    // redirects it.
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {-1, "popen failed"};
    }
    std::string out;
    char buffer[4096];
    // Appending by count keeps zero bytes and a short last block: 5000 bytes may come as 4096 and
    // then 904. fread returns 0 at the end of the output, which ends the loop.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        out.append(buffer, got);
    }
    // pclose waits for the shell and gives a wait status, not an exit code, so it has to be
    // unpacked. For a pipeline the code is that of its last command.
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// Runs the real executable through the shell; the arguments are simple words.
Finished run_executable(const std::string& arguments)
{
    return run_shell(EXECUTABLE + arguments + " 2>&1");
}

TEST(Zud4Executable, SampleCheckShow)
{
    TempDir dir;
    const std::string save = "'" + dir.file("sample.sav").string() + "'";
    const Finished sample = run_executable("sample " + save);
    ASSERT_EQ(sample.code, 0) << sample.out;

    const Finished check = run_executable("check " + save);
    EXPECT_EQ(check.code, 0) << check.out;
    // stderr is counted too, so an extra warning line would fail this as well.
    EXPECT_EQ(std::count(check.out.begin(), check.out.end(), '\n'), 4) << check.out;
    EXPECT_NE(check.out.find("B3 stored"), std::string::npos) << check.out;

    const Finished show = run_executable("show --no-supplement " + save + " 0");
    ASSERT_EQ(show.code, 0) << show.out;
    // The whole output must be JSON: parse throws on any stray text, including a message from
    // stderr.
    const auto player = nlohmann::json::parse(show.out);
    EXPECT_EQ(player["player"], 0);
    EXPECT_EQ(player["attributes"].size(), 83u);

    const Finished usage = run_executable("show " + save + " -1");
    EXPECT_EQ(usage.code, 2);
    EXPECT_EQ(std::count(usage.out.begin(), usage.out.end(), '\n'), 1) << usage.out;
}

TEST(Zud4Executable, OutputToAFullDeviceFails)
{
    TempDir dir;
    const std::string save = "'" + dir.file("sample.sav").string() + "'";
    ASSERT_EQ(run_executable("sample " + save).code, 0);

    // The shell applies redirections from left to right, so stderr is joined to the pipe before
    // stdout moves to /dev/full. In the other order both would go to the device and the message
    // would be lost.
    for (const std::string verb : {"dump --no-supplement ", "teams --no-supplement ", "check "}) {
        // Only stderr reaches the pipe: stdout goes to the full device.
        const Finished full = run_shell(EXECUTABLE + verb + save + " 2>&1 >/dev/full");
        EXPECT_EQ(full.code, 1) << verb << full.out;
        EXPECT_EQ(full.out, "zud4: cannot write to standard output: No space left on device\n") << verb;
    }
}

TEST(Zud4Executable, DashPipesSavesAndListings)
{
    TempDir dir;
    const std::string save = "'" + dir.file("sample.sav").string() + "'";
    ASSERT_EQ(run_executable("sample " + save).code, 0);

    // The exit code seen is that of check, not of cat.
    const Finished checked = run_shell("cat " + save + " | " + EXECUTABLE + "check -");
    EXPECT_EQ(checked.code, 0);
    EXPECT_EQ(std::count(checked.out.begin(), checked.out.end(), '\n'), 4) << checked.out;

    // The first "-" reads the save from standard input and "-o -" writes the result to standard
    // output, where the second process picks it up. Only the exit code of stadiums is seen here.
    const Finished piped = run_shell(EXECUTABLE + "rename-stadium --no-supplement - 0 Piped -o - < " + save + " | "
                                     + EXECUTABLE + "stadiums --no-supplement --json -");
    ASSERT_EQ(piped.code, 0) << piped.out;
    const auto stadiums = nlohmann::json::parse(piped.out);
    ASSERT_EQ(stadiums.size(), 30u);
    EXPECT_EQ(stadiums[0]["name"], "Piped");
    // Taking "-" for a file name would have left such a file in the working directory, which the
    // child shares with the test.
    EXPECT_FALSE(std::filesystem::exists("-"));
}

// diff(1)'s exit codes as a shell sees them, also when the listing cannot be written.
TEST(Zud4Executable, DiffExitsZeroOneOrTwo)
{
    TempDir dir;
    const std::string first = "'" + dir.file("a.sav").string() + "'";
    const std::string second = "'" + dir.file("b.sav").string() + "'";
    ASSERT_EQ(run_executable("sample " + first).code, 0);
    // The comparisons below rely on this giving player 7 a speed other than the sample's.
    ASSERT_EQ(run_executable("set --no-supplement " + first + " --where number=7 speed=1 -o " + second).code, 0);

    const Finished equal = run_executable("diff " + first + " " + first);
    EXPECT_EQ(equal.code, 0) << equal.out;
    EXPECT_EQ(equal.out, "");
    const Finished different = run_executable("diff " + first + " " + second);
    EXPECT_EQ(different.code, 1) << different.out;
    // The space after the 7 keeps a line for player 70 from matching.
    EXPECT_NE(different.out.find("player 7 "), std::string::npos) << different.out;
    EXPECT_NE(different.out.find(" 速度: "), std::string::npos) << different.out;
    const Finished missing = run_executable("diff " + first + " '" + dir.file("none.sav").string() + "'");
    EXPECT_EQ(missing.code, 2) << missing.out;
    // The saves differ, which alone would give 1; the failed write must win and give 2. Other
    // verbs report the same failure with 1.
    const Finished full = run_shell(EXECUTABLE + "diff " + first + " " + second + " 2>&1 >/dev/full");
    EXPECT_EQ(full.code, 2) << full.out;
    EXPECT_EQ(full.out, "zud4: cannot write to standard output: No space left on device\n");
}

// The completion script as bash runs it: verbs, then the options of the verb on the line.
TEST(Zud4Executable, BashCompletionOffersVerbsAndTheirOptions)
{
    TempDir dir;
    const std::string script = "'" + dir.file("zud4.bash").string() + "'";
    ASSERT_EQ(run_shell(EXECUTABLE + "--bash-completion > " + script).code, 0);
    struct Case
    {
        std::string words;
        // Index in words of the word being completed, counting the program as 0: in "zud4 edit
        // my.sav --dr" it is 3.
        int current;
        std::string offered;
    };
    const Case cases[] = {
        {"zud4 tra", 1, "transfer\n"},
        {"zud4 move-", 1, "move-up move-down\n"},
        {"zud4 edit my.sav --dr", 3, "--dry-run\n"},
        {"zud4 apply my.sav --no-supplement p.json --w", 5, "--wrap\n"},
        {"zud4 sample --", 2, "--help --seed --force\n"},
    };
    for (const Case& c : cases) {
        // bash is started by name because popen uses sh, which need not have arrays or source.
        // "[*]" joins the offers with spaces into one line, and echo adds the newline that each
        // expected text ends with.
        const Finished completed = run_shell("bash -c 'source " + script + "; COMP_WORDS=(" + c.words + "); COMP_CWORD="
                                             + std::to_string(c.current) + "; _zud4; echo \"${COMPREPLY[*]}\"'");
        EXPECT_EQ(completed.code, 0) << c.words;
        EXPECT_EQ(completed.out, c.offered) << c.words;
    }
}

} // namespace
} // namespace zud4::test
