// Composing the battle's frames: the command menu and an action step, for a
// party of four against four monsters (budget 2 ms each), and the heaviest
// spell frames, earth and flame over every row (budget 6 ms each, revealed).
#include <benchmark/benchmark.h>

#include <string>

#include "app/application.h"
#include "app/shell.h"
#include "battle/battle_records.h"
#include "battle/battle_view.h"
#include "battle/setup.h"
#include "battle/spell_effect_view.h"
#include "common/random.h"
#include "common/state.h"
#include "common/text.h"
#include "platform/window.h"
#include "tests/support/battle_of_four.h"

namespace {

void BM_ComposeBattleCommandMenu(benchmark::State& state) {
    play::Game driver;
    if (!battle_of_four::Start(driver)) {
        state.SkipWithError("start-up failed");
        return;
    }
    for (auto _ : state) {
        screen.tit = 8;
        game.WorkArg = 1;
        InvalidateMainWindow();
        PaintFrame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ComposeBattleCommandMenu)->Unit(benchmark::kMillisecond);

// One action per frame; the turn starts again whenever it is over, so every
// frame resolves a member's blow or a monster's.
void BM_ComposeBattleActionStep(benchmark::State& state) {
    play::Game driver;
    if (!battle_of_four::Start(driver)) {
        state.SkipWithError("start-up failed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (screen.tit != 2) game.CurrentTurn = 0;
        for (int s = 1; s <= 8; ++s) game.CombatantHP[s] = game.CombatantMaxHP[s];
        screen.tit = 2;
        state.ResumeTiming();
        InvalidateMainWindow();
        PaintFrame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ComposeBattleActionStep)->Unit(benchmark::kMillisecond);

// The heaviest spell frame: the spell harmed all eight combatants, so the
// battle view is drawn with the spell's picture over every row (earth: about
// 59,000 ellipses; flame: 55,440 larger ones), and the frame is revealed in
// its 20 passes of 39 lines. The same seed every time: the same picture.
void BM_HeaviestSpellEffectFrame(benchmark::State& state) {
    play::Game driver;
    if (!battle_of_four::Start(driver)) {
        state.SkipWithError("start-up failed");
        return;
    }
    platform::HeadlessWindow* window = &driver.Window();
    platform::Surface& frame = *BackBufferDC;
    const int spell = static_cast<int>(state.range(0));
    for (auto _ : state) {
        battle_of_four::DrawSpellFrame(frame, spell);
        for (int pass = 0; pass < 20; ++pass) {
            for (int line = 0; line < 39; ++line) window->CopyLine(frame, pass + 20 * line);
            window->Present();
        }
        benchmark::DoNotOptimize(window->Image().Pixels());
    }
}
BENCHMARK(BM_HeaviestSpellEffectFrame)->Arg(2)->Arg(21)->Unit(benchmark::kMillisecond);

}  // namespace
