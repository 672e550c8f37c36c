// SPDX-License-Identifier: GPL-3.0-or-later
// The name list file: export and import of all 9,844 keys, against a baseline that goes through the
// file for every key, as an INI access working key by key on the file does (read the whole file,
// change one line, write the whole file; read the whole file for every key read). The baseline is
// timed over a bounded number of keys on a full-size file and its time is scaled to all 9,844 keys,
// so each pair below compares whole exports or whole imports. An import is timed twice: of the file
// as exported, which leaves every field as it is, and into an image without names, where every key
// is stored. Also the list "所有球员".
#include "exchange/ini_document.hpp"
#include "exchange/name_list.hpp"
#include "player/player.hpp"
#include "player/text_codecs.hpp"
#include "ratio_reporter.hpp"
#include "roster/team_catalogue.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace zud4 {
namespace {

constexpr int KEY_COUNT = 2 * REGULAR_PLAYER_COUNT;
constexpr int BASELINE_KEYS = 32; // per iteration of a baseline

// Every regular player named, in Chinese and Latin letters, so the file has its real size.
const SaveImage& named_image()
{
    static const SaveImage image = [] {
        SaveImage named;
        Edit edit(named);
        for (PlayerNumber n = 0; n < REGULAR_PLAYER_COUNT; ++n) {
            PlayerUpdate update;
            update.name = utf8_to_display("球员 Player " + std::to_string(n));
            update.shirt_name = "SHIRT " + std::to_string(n);
            write_player(edit, n, update);
        }
        (void)edit.finish();
        return named;
    }();
    return image;
}

class BenchFolder
{
public:
    BenchFolder()
        : path_(std::filesystem::temp_directory_path() / ("zud4-exchange-bench-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(path_);
    }
    ~BenchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    [[nodiscard]] std::filesystem::path file(const char* name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

const BenchFolder& folder()
{
    static const BenchFolder bench_folder;
    return bench_folder;
}

// A complete name list file, as an export leaves it.
std::filesystem::path full_file()
{
    static const std::filesystem::path path = [] {
        auto p = folder().file("full.ini");
        if (export_name_list(named_image(), p)) {
            std::abort();
        }
        return p;
    }();
    return path;
}

std::string read_whole(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_whole(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Key k of the export order: "Name i" for even k, "BACK Name i" for odd k.
std::string key_of(int k)
{
    return (k % 2 == 0 ? "Name " : "BACK Name ") + std::to_string(k / 2);
}

// Keys spread over the whole file, so the baseline does not only touch its first lines.
int spread_key(int i)
{
    return static_cast<int>((static_cast<long>(i) * 7919) % KEY_COUNT);
}

using Clock = std::chrono::steady_clock;

void BM_ExportNameList(benchmark::State& state)
{
    const auto path = folder().file("export.ini");
    std::filesystem::copy_file(full_file(), path, std::filesystem::copy_options::overwrite_existing);
    for (auto _ : state) {
        if (export_name_list(named_image(), path)) {
            state.SkipWithError("export failed");
            break;
        }
    }
    state.counters["keys"] = KEY_COUNT;
}
BENCHMARK(BM_ExportNameList)->Unit(benchmark::kMillisecond);

void BM_ExportBaselinePerKey(benchmark::State& state)
{
    const auto path = folder().file("baseline-export.ini");
    std::filesystem::copy_file(full_file(), path, std::filesystem::copy_options::overwrite_existing);
    const std::string value = utf8_to_display("球员 Player");
    int next = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < BASELINE_KEYS; ++i) {
            IniDocument document = IniDocument::parse(read_whole(path));
            document.write(utf8_to_display(NAME_LIST_SECTION), key_of(spread_key(next++)), value);
            write_whole(path, document.serialize());
        }
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        state.SetIterationTime(elapsed.count() * KEY_COUNT / BASELINE_KEYS);
    }
}
BENCHMARK(BM_ExportBaselinePerKey)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);

void BM_ImportNameList(benchmark::State& state)
{
    const auto path = full_file();
    SaveImage image = named_image();
    for (auto _ : state) {
        const auto changes = import_name_list(image, path);
        if (!changes || !changes->empty()) {
            state.SkipWithError("the import failed or changed the image");
            break;
        }
        benchmark::DoNotOptimize(image.bytes().data());
    }
    state.counters["keys"] = KEY_COUNT;
}
BENCHMARK(BM_ImportNameList)->Unit(benchmark::kMillisecond);

void BM_ImportNameListEveryKeyChanged(benchmark::State& state)
{
    const auto path = full_file();
    const SaveImage blank;
    SaveImage image;
    for (auto _ : state) {
        state.PauseTiming();
        image = blank;
        state.ResumeTiming();
        const auto changes = import_name_list(image, path);
        if (!changes || changes->fields().size() != static_cast<std::size_t>(KEY_COUNT)) {
            state.SkipWithError("the import failed or left keys out");
            break;
        }
        benchmark::DoNotOptimize(image.bytes().data());
    }
    state.counters["keys"] = KEY_COUNT;
}
BENCHMARK(BM_ImportNameListEveryKeyChanged)->Unit(benchmark::kMillisecond);

void BM_ImportBaselinePerKey(benchmark::State& state)
{
    const auto path = full_file();
    int next = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < BASELINE_KEYS; ++i) {
            const IniDocument document = IniDocument::parse(read_whole(path));
            auto text = document.read(utf8_to_display(NAME_LIST_SECTION), key_of(spread_key(next++)), "");
            benchmark::DoNotOptimize(text);
        }
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        state.SetIterationTime(elapsed.count() * KEY_COUNT / BASELINE_KEYS);
    }
}
BENCHMARK(BM_ImportBaselinePerKey)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);

void BM_ListAllPlayers(benchmark::State& state)
{
    const SaveImage& image = named_image();
    for (auto _ : state) {
        auto lines = list_players(image, ALL_PLAYERS);
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_ListAllPlayers)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zud4

int main(int argc, char** argv)
{
    return zud4::bench::run_with_ratios(
        argc,
        argv,
        {{"BM_ExportBaselinePerKey/iterations:4/manual_time", "BM_ExportNameList", "at least 100"},
         {"BM_ImportBaselinePerKey/iterations:4/manual_time", "BM_ImportNameList", "at least 100"},
         {"BM_ImportBaselinePerKey/iterations:4/manual_time", "BM_ImportNameListEveryKeyChanged", "at least 100"}});
}
