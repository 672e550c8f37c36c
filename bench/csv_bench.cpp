// SPDX-License-Identifier: GPL-3.0-or-later
// The player table as CSV on a full save: export of all 5,106 players, the import of that export (every
// cell compared, nothing stored), of one column changed for every player, and of a file in which every
// cell differs (every field of every player stored). The goal is under 100 ms.
#include "exchange/player_csv.hpp"
#include "player/player.hpp"
#include "player/text_codecs.hpp"

#include <benchmark/benchmark.h>

namespace zud4 {
namespace {

// Every player named, in Chinese and Latin letters, with every attribute set to a value that depends
// on the player, so each row has its real length; `shift` gives another set of values.
SaveImage full_image(int shift)
{
    SaveImage image;
    Edit edit(image);
    const auto fill = [&](PlayerNumber n) {
        PlayerUpdate update;
        update.name = utf8_to_display("球员 Player " + std::to_string(n + shift));
        update.shirt_name = "SHIRT " + std::to_string(n + shift);
        for (const Attribute& attribute : attributes()) {
            const int seed = n * 7 + static_cast<int>(catalogue_position(attribute)) + shift;
            const int span = attribute.kind == AttributeKind::Choice ? static_cast<int>(attribute.items.size())
                                                                     : 1 << attribute.width;
            update.set(attribute, attribute.bias + ((seed % span) + span) % span);
        }
        write_player(edit, n, update);
    };
    for (PlayerNumber n = 0; n < REGULAR_PLAYER_COUNT; ++n) {
        fill(n);
    }
    for (PlayerNumber n = FIRST_CUSTOM_PLAYER; n <= LAST_CUSTOM_PLAYER; ++n) {
        fill(n);
    }
    (void)edit.finish();
    return image;
}

const SaveImage& full()
{
    static const SaveImage image = full_image(0);
    return image;
}

void BM_ExportPlayersCsv(benchmark::State& state)
{
    const SaveImage& image = full();
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string text = export_players_csv(image);
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_ExportPlayersCsv)->Unit(benchmark::kMillisecond);

void BM_ImportPlayersCsvUnchanged(benchmark::State& state)
{
    const std::string text = export_players_csv(full());
    SaveImage image = full();
    for (auto _ : state) {
        const auto imported = import_players_csv(image, text);
        if (!imported || !imported->changes.empty()) {
            state.SkipWithError("the import failed or changed the image");
            break;
        }
        benchmark::DoNotOptimize(image.bytes().data());
    }
}
BENCHMARK(BM_ImportPlayersCsvUnchanged)->Unit(benchmark::kMillisecond);

// Imports the text into a fresh copy of the full save each time; `fields` is how many fields it changes.
void import_changes(benchmark::State& state, const std::string& text, std::size_t fields)
{
    SaveImage image;
    for (auto _ : state) {
        state.PauseTiming();
        image = full();
        state.ResumeTiming();
        const auto imported = import_players_csv(image, text);
        if (!imported || imported->changes.fields().size() != fields) {
            state.SkipWithError("the import failed or stored other fields");
            break;
        }
        benchmark::DoNotOptimize(image.bytes().data());
    }
    state.counters["fields"] = static_cast<double>(fields);
}

// A whole column edited, as when a modder raises one skill of everyone: one field of every player.
void BM_ImportPlayersCsvOneColumnChanged(benchmark::State& state)
{
    std::string text = "number,stamina\n";
    const Attribute& stamina = *find_attribute("stamina");
    const auto value = [&](PlayerNumber n) {
        const std::int32_t shown = read_player(full(), n).values[catalogue_position(stamina)];
        return std::to_string(n) + "," + std::to_string(shown == 50 ? 51 : 50) + "\n";
    };
    for (PlayerNumber n = FIRST_CUSTOM_PLAYER; n < REGULAR_PLAYER_COUNT; ++n) {
        if (has_record(n)) {
            text += value(n);
        }
    }
    import_changes(state, text, REGULAR_PLAYER_COUNT + CUSTOM_PLAYER_COUNT);
}
BENCHMARK(BM_ImportPlayersCsvOneColumnChanged)->Unit(benchmark::kMillisecond);

void BM_ImportPlayersCsvEveryCellChanged(benchmark::State& state)
{
    // Names, shirt names and every attribute: what a different save exports.
    import_changes(state,
                   export_players_csv(full_image(1)),
                   (2 + ATTRIBUTE_COUNT) * static_cast<std::size_t>(REGULAR_PLAYER_COUNT + CUSTOM_PLAYER_COUNT));
}
BENCHMARK(BM_ImportPlayersCsvEveryCellChanged)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zud4

BENCHMARK_MAIN();
