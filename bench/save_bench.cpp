// Saving and loading a record of a game with every table filled.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/new_game.h"
#include "common/state.h"
#include "content/content.h"
#include "save/record_writer.h"
#include "save/save_game.h"

namespace {

// A run directory of its own, and a game with non-trivial values.
struct SaveBenchSetUp {
    SaveBenchSetUp() {
        ResetGameState();
        LoadGameContent();
        InitNewGameState();
        StartNewGameHook = InitNewGameState;
        game.pr = 1;
        for (int m : {1, 2, 3, 4, 5, 10}) {
            game.CombatantName[m] = "member" + std::to_string(m);
            for (int row = 0; row < 18; ++row) {
                game.Inventory[1][row][m] = static_cast<std::int16_t>(100 + row);
                game.Inventory[2][row][m] = static_cast<std::int16_t>(row);
            }
        }
        for (int f = 1; f <= 250; ++f) game.StoryFlag[f] = static_cast<std::int16_t>(f % 3);
        for (int r = 1; r <= 2000; r += 7) game.FloorItem[1][r] = 17;
        dir = std::filesystem::temp_directory_path() / ("save_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::filesystem::current_path(dir);
        game.SaveFileName = RecordFileName(1);
    }
    std::filesystem::path dir;
};

SaveBenchSetUp& SetUp() {
    static SaveBenchSetUp setUp;
    return setUp;
}

void BM_ComposeRecord(benchmark::State& state) {
    SetUp();
    for (auto _ : state) benchmark::DoNotOptimize(ComposeSaveRecord(LiveSaveTargets()));
}
BENCHMARK(BM_ComposeRecord)->Unit(benchmark::kMillisecond);

// The whole save: composing, three files written and flushed, renamed.
void BM_SaveGame(benchmark::State& state) {
    SetUp();
    for (auto _ : state) {
        game.SaveFileName = RecordFileName(1);
        if (!SaveGame()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

// The whole load: reading, checking and committing.
void BM_LoadGame(benchmark::State& state) {
    SetUp();
    game.SaveFileName = RecordFileName(1);
    SaveGame();
    for (auto _ : state) {
        game.SaveFileName = RecordFileName(1);
        if (!LoadGame().Accepted()) state.SkipWithError("load refused");
    }
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);

}  // namespace
