// Cipher, load and store of a whole save. The cipher pass is compared with a plain copy of the same
// number of bytes in the same run.
#include "ratio_reporter.hpp"
#include "save/file/save_file.hpp"
#include "save/save_cipher.hpp"

#include <benchmark/benchmark.h>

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

} // namespace
} // namespace zud4

int main(int argc, char** argv)
{
    return zud4::bench::run_with_ratios(argc, argv, {{"BM_CipherPass", "BM_MemcpyBaseline", "at most 1.5"}});
}
