// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace zud4::test {
namespace {

struct Finished
{
    int code;
    std::string out; // stdout and stderr together
};

// Runs the real executable through the shell; the arguments are simple words.
Finished run_executable(const std::string& arguments)
{
    const std::string command = std::string("'") + ZUD4_EXECUTABLE + "' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {-1, "popen failed"};
    }
    std::string out;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        out.append(buffer, got);
    }
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(Zud4Executable, SampleCheckShow)
{
    TempDir dir;
    const std::string save = "'" + dir.file("sample.sav").string() + "'";
    const Finished sample = run_executable("sample " + save);
    ASSERT_EQ(sample.code, 0) << sample.out;

    const Finished check = run_executable("check " + save);
    EXPECT_EQ(check.code, 0) << check.out;
    EXPECT_EQ(std::count(check.out.begin(), check.out.end(), '\n'), 4) << check.out;
    EXPECT_NE(check.out.find("B3 stored"), std::string::npos) << check.out;

    const Finished show = run_executable("show --no-supplement " + save + " 0");
    ASSERT_EQ(show.code, 0) << show.out;
    const auto player = nlohmann::json::parse(show.out);
    EXPECT_EQ(player["player"], 0);
    EXPECT_EQ(player["attributes"].size(), 83u);

    const Finished usage = run_executable("show " + save + " -1");
    EXPECT_EQ(usage.code, 2);
    EXPECT_EQ(std::count(usage.out.begin(), usage.out.end(), '\n'), 1) << usage.out;
}

} // namespace
} // namespace zud4::test
