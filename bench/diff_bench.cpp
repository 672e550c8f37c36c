// SPDX-License-Identifier: GPL-3.0-or-later
// Comparing two full saves, and selecting players with a filter over all 5,106 records, as the command
// line and the grid's filter box do. Two generated saves of different seeds differ in nearly every
// field of every record, roster slot and name: the worst case, some 300,000 differences. A save
// against itself with one field changed, or with one field of every player changed, are the usual
// cases. The command line's diff of the worst case is timed whole, files read and deciphered and
// 14 MB of text printed included.
#include "cli/sample_save.hpp"
#include "cli/zud4_cli.hpp"
#include "exchange/save_diff.hpp"
#include "player/player.hpp"
#include "roster/player_filter.hpp"
#include "roster/team_catalogue.hpp"
#include "save/file/save_file.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace zud4 {
namespace {

const SaveImage& first_save()
{
    static const SaveImage image = make_sample_save(1);
    return image;
}

const SaveImage& second_save()
{
    static const SaveImage image = make_sample_save(2);
    return image;
}

const SaveImage& one_field_changed()
{
    static const SaveImage image = [] {
        SaveImage changed = first_save();
        Edit edit(changed);
        PlayerUpdate update;
        update.set(*find_attribute("speed"), 1);
        write_player(edit, 2000, update);
        (void)edit.finish();
        return changed;
    }();
    return image;
}

// Every player's speed one higher, as `zud4 set SAVE --where "" speed+=1` leaves a save.
const SaveImage& every_player_changed()
{
    static const SaveImage image = [] {
        SaveImage changed = first_save();
        Edit edit(changed);
        const Attribute& speed = *find_attribute("speed");
        for (PlayerNumber n = FIRST_CUSTOM_PLAYER; n < REGULAR_PLAYER_COUNT; ++n) {
            if (has_record(n)) {
                PlayerUpdate update;
                update.set(speed, (read_player(changed, n).values[catalogue_position(speed)] + 1) % 100);
                write_player(edit, n, update);
            }
        }
        (void)edit.finish();
        return changed;
    }();
    return image;
}

void BM_DiffOfTwoDifferentSaves(benchmark::State& state)
{
    (void)first_save(); // both made before the clock runs
    (void)second_save();
    for (auto _ : state) {
        const SaveDiff diff = compare_saves(first_save(), second_save());
        benchmark::DoNotOptimize(diff.field_count());
        state.counters["differences"] = static_cast<double>(diff.field_count() + diff.unknown_bytes().size());
    }
}
BENCHMARK(BM_DiffOfTwoDifferentSaves)->Unit(benchmark::kMillisecond);

void BM_DiffOfOneChangedField(benchmark::State& state)
{
    (void)one_field_changed();
    for (auto _ : state) {
        const SaveDiff diff = compare_saves(first_save(), one_field_changed());
        benchmark::DoNotOptimize(diff.field_count());
    }
}
BENCHMARK(BM_DiffOfOneChangedField)->Unit(benchmark::kMillisecond);

void BM_DiffOfEveryPlayerChanged(benchmark::State& state)
{
    (void)every_player_changed();
    for (auto _ : state) {
        const SaveDiff diff = compare_saves(first_save(), every_player_changed());
        benchmark::DoNotOptimize(diff.field_count());
        state.counters["differences"] = static_cast<double>(diff.field_count() + diff.unknown_bytes().size());
    }
}
BENCHMARK(BM_DiffOfEveryPlayerChanged)->Unit(benchmark::kMillisecond);

// zud4 diff A B, in process: both files read and deciphered, compared and printed.
void BM_DiffCommand(benchmark::State& state)
{
    const auto folder = std::filesystem::temp_directory_path() / ("zud4-diff-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    SaveImage a = first_save();
    SaveImage b = second_save();
    const auto first = folder / "a.sav";
    const auto second = folder / "b.sav";
    if (store_save_image(first, a) || store_save_image(second, b)) {
        state.SkipWithError("cannot write the saves");
        return;
    }
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        const int code = cli::run_zud4({"diff", first.string(), second.string()}, out, err);
        benchmark::DoNotOptimize(code);
        state.counters["output_bytes"] = static_cast<double>(out.str().size());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DiffCommand)->Unit(benchmark::kMillisecond);

// The filter box's work per keystroke: parse, then test every player. Teams and texts are read once
// per image, as the grid holds them.
void run_filter(benchmark::State& state, const char* text)
{
    const SaveImage& image = first_save();
    const PlayerTeams teams(image);
    const auto texts = catalogue_texts(image, NationalTeamNames{});
    for (auto _ : state) {
        const auto filter = parse_player_filter(text);
        const auto chosen = filter->select(image, FilterTeams{teams, texts});
        benchmark::DoNotOptimize(chosen.data());
        state.counters["chosen"] = static_cast<double>(chosen.size());
    }
}

void BM_FilterOnAttributesAndClub(benchmark::State& state)
{
    run_filter(state, "(club=64 or club=65 or nation=3) and speed>=60 and not age>30");
}
BENCHMARK(BM_FilterOnAttributesAndClub)->Unit(benchmark::kMillisecond);

void BM_FilterOnNames(benchmark::State& state)
{
    run_filter(state, "name~王 or shirt_name~A or club~俱乐部");
}
BENCHMARK(BM_FilterOnNames)->Unit(benchmark::kMillisecond);

// Teams and texts read anew, as a command line run does once.
void BM_FilterWithTeams(benchmark::State& state)
{
    const SaveImage& image = first_save();
    for (auto _ : state) {
        const PlayerTeams teams(image);
        const auto texts = catalogue_texts(image, NationalTeamNames{});
        const auto chosen = parse_player_filter("speed>=90")->select(image, FilterTeams{teams, texts});
        benchmark::DoNotOptimize(chosen.data());
    }
}
BENCHMARK(BM_FilterWithTeams)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zud4

BENCHMARK_MAIN();
