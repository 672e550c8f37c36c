// SPDX-License-Identifier: GPL-3.0-or-later
// Writers to one target at the same time: none fails because of another, the target is always one
// writer's whole file, and the clean-up of what killed writes left never takes a live writer's file.

#include "save/file/file_io.hpp"
#include "save/layout.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace zud4 {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

constexpr int WRITERS = 3;
constexpr int ROUNDS = 150;

// A whole file of one writer: every byte its mark.
bool whole_file_of_a_writer(const std::string& bytes)
{
    return bytes.size() == SAVE_SIZE && bytes.front() >= 'A' && bytes.front() < 'A' + WRITERS
        && std::all_of(bytes.begin(), bytes.end(), [&](char c) { return c == bytes.front(); });
}

TEST(ConcurrentWriters, NeverFailBecauseOfEachOtherAndLeaveAWholeFile)
{
    TempDir dir;
    const fs::path target = dir.file("out.sav");
    std::atomic<int> failures{0};
    std::atomic<bool> writing{true};
    std::vector<std::string> messages(WRITERS);

    std::atomic<int> torn{0};
    std::atomic<int> reads{0};
    std::thread reader([&] {
        while (writing) {
            std::ifstream in(target, std::ios::binary);
            if (!in) {
                continue; // before the first rename
            }
            const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            ++reads;
            torn += whole_file_of_a_writer(bytes) ? 0 : 1;
        }
    });
    std::vector<std::thread> writers;
    for (int w = 0; w < WRITERS; ++w) {
        writers.emplace_back([&, w] {
            const Bytes bytes(SAVE_SIZE, static_cast<Byte>('A' + w));
            for (int round = 0; round < ROUNDS; ++round) {
                if (const auto failure = write_file_atomically(target, bytes)) {
                    ++failures;
                    messages[w] = failure->message("write");
                }
            }
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    writing = false;
    reader.join();

    EXPECT_EQ(failures, 0) << messages[0] << messages[1] << messages[2];
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    std::ifstream in(target, std::ios::binary);
    EXPECT_TRUE(whole_file_of_a_writer({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
        << "temporary files were left behind";
}

// A temporary file of the target, held open under the lock a live writer takes, or left free as a
// killed writer's is; fresh, or an hour old.
struct StaleCase
{
    const char* name;
    const char* file_name;
    bool locked;
    bool hour_old;
    bool removed;
};

const StaleCase STALE[] = {
    {"LiveWriterFresh", ".out.sav.zud4-tmp-Live01", true, false, false},
    {"LiveWriterHourOld", ".out.sav.zud4-tmp-Live02", true, true, false},
    {"KilledWriterFresh", ".out.sav.zud4-tmp-Dead01", false, false, true},
    {"KilledWriterHourOld", ".out.sav.zud4-tmp-Dead02", false, true, true},
    {"AnotherTargets", ".other.sav.zud4-tmp-Dead03", false, true, false},
    {"OnlyLooksAlike", ".out.sav.zud4-tmp-Dead0404", false, true, false},
};

class StaleTemporary : public testing::TestWithParam<StaleCase>
{
};

TEST_P(StaleTemporary, RemovedOnlyWhenNoLiveWriterOwnsIt)
{
    const StaleCase& c = GetParam();
    TempDir dir;
    const fs::path temporary = dir.file(c.file_name);
    test::write_text(temporary, "part of a save");
    if (c.hour_old) {
        fs::last_write_time(temporary, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    const int held = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    if (c.locked) {
        ASSERT_EQ(::flock(held, LOCK_EX), 0);
    }

    ASSERT_FALSE(write_file_atomically(dir.file("out.sav"), Bytes(10, Byte{1})).has_value());
    EXPECT_EQ(fs::exists(temporary), !c.removed);
    ::close(held);
}

INSTANTIATE_TEST_SUITE_P(Temporaries, StaleTemporary, testing::ValuesIn(STALE), [](const auto& param_info) {
    return std::string(param_info.param.name);
});

} // namespace
} // namespace zud4
