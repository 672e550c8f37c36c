// SPDX-License-Identifier: GPL-3.0-or-later
// Cipher, load and store of a whole save, and an edit of every player record. The cipher pass is
// compared with a plain copy of the same number of bytes in the same run.
#include "ratio_reporter.hpp"
#include "save/change_set.hpp"
#include "save/file/save_file.hpp"
#include "save/save_cipher.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <filesystem>

namespace zud4 {
namespace {

void BM_MemcpyBaseline(benchmark::State& state)
{
    SaveImage source;
    SaveImage target;
    for (auto _ : state) {
        std::memcpy(target.bytes().data(), source.bytes().data(), SAVE_SIZE);
        benchmark::DoNotOptimize(target.bytes().data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * SAVE_SIZE));
}
BENCHMARK(BM_MemcpyBaseline)->Unit(benchmark::kMicrosecond);

void BM_CipherPass(benchmark::State& state)
{
    SaveImage image;
    apply_save_cipher(image.bytes()); // build the keystream outside the timing
    for (auto _ : state) {
        apply_save_cipher(image.bytes());
        benchmark::DoNotOptimize(image.bytes().data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * SAVE_SIZE));
}
BENCHMARK(BM_CipherPass)->Unit(benchmark::kMicrosecond);

std::filesystem::path bench_file()
{
    static const std::filesystem::path path = [] {
        auto p = std::filesystem::temp_directory_path() / "zud4-bench.sav";
        SaveImage image;
        if (store_save_image(p, image)) {
            std::abort();
        }
        return p;
    }();
    return path;
}

void BM_LoadCachedFile(benchmark::State& state)
{
    const auto path = bench_file();
    SaveImage image;
    for (auto _ : state) {
        if (load_save_image(path, image)) {
            state.SkipWithError("load failed");
            break;
        }
    }
}
BENCHMARK(BM_LoadCachedFile)->Unit(benchmark::kMicrosecond);

void BM_StoreFile(benchmark::State& state)
{
    const auto path = std::filesystem::temp_directory_path() / "zud4-bench-out.sav";
    SaveImage image;
    for (auto _ : state) {
        if (store_save_image(path, image)) {
            state.SkipWithError("store failed");
            break;
        }
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_StoreFile)->Unit(benchmark::kMicrosecond);

// Every regular record rewritten in one edit, as an import of a name list into a save without names
// does it: every other byte changes, like a Latin name stored in UTF-16 over zeros, so the change set
// holds many short runs. Timed from the first write to the finished change set; undoing it is not.
void BM_EditEveryRecord(benchmark::State& state)
{
    SaveImage image;
    std::array<Byte, RECORD_SIZE> record{};
    for (std::size_t i = 0; i < record.size(); i += 2) {
        record[i] = static_cast<Byte>('A' + i % 26);
    }
    std::size_t patches = 0;
    for (auto _ : state) {
        Edit edit(image);
        for (PlayerNumber n = 0; n < REGULAR_PLAYER_COUNT; ++n) {
            edit.write(*record_offset(n), record);
        }
        const ChangeSet changes = edit.finish();
        state.PauseTiming();
        patches = changes.patches().size();
        changes.revert(image);
        state.ResumeTiming();
    }
    state.counters["patches"] = static_cast<double>(patches);
}
BENCHMARK(BM_EditEveryRecord)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zud4

int main(int argc, char** argv)
{
    return zud4::bench::run_with_ratios(argc, argv, {{"BM_CipherPass", "BM_MemcpyBaseline", "at most 1.5"}});
}
