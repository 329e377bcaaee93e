// Start-up to the first composed frame, filling the content tables, and
// composing the game's main frames (the paragraph frame's budget: 0.5 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/application.h"
#include "app/shell.h"
#include "common/state.h"
#include "content/content.h"
#include "tools/play/game_driver.h"
#include "ui/screen_ids.h"

namespace {

// The whole start-up (content, new game, fonts, window) and the title frame.
void BM_StartUpToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        play::Game driver;
        if (!driver.Start(play::Untitled())) {
            state.SkipWithError("start-up failed");
            break;
        }
        PaintFrame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);

// Filling every content table from the built-in data, as start-up does.
void BM_LoadGameContent(benchmark::State& state) {
    for (auto _ : state) {
        LoadGameContent();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LoadGameContent)->Unit(benchmark::kMillisecond);

// Composing one frame of a screen, from the state a new game has.
void ComposeScreen(benchmark::State& state, int tit) {
    play::Game driver;
    if (!driver.Start(play::Untitled())) {
        state.SkipWithError("start-up failed");
        return;
    }
    for (auto _ : state) {
        screen.tit = static_cast<std::int16_t>(tit);
        screen.ScreenStep = kStepTitleDue;
        game.ParaEventsDone = 1;  // compose the paragraph without entering it again
        InvalidateMainWindow();
        PaintFrame();
        benchmark::ClobberMemory();
    }
}
void BM_ComposeTitleFrame(benchmark::State& state) { ComposeScreen(state, kTitle); }
void BM_ComposeParagraphFrame(benchmark::State& state) { ComposeScreen(state, kParagraph); }
BENCHMARK(BM_ComposeTitleFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeParagraphFrame)->Unit(benchmark::kMillisecond);

}  // namespace
