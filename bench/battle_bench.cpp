// Composing the battle's frames: the command menu and an action step, for a
// party of four against four monsters (budget 2 ms each).
#include <benchmark/benchmark.h>

#include <string>

#include "app/application.h"
#include "app/shell.h"
#include "battle/battle_records.h"
#include "battle/setup.h"
#include "common/random.h"
#include "common/state.h"
#include "common/text.h"
#include "platform/clock.h"

namespace {

bool StartBattleOfFourAgainstFour() {
    ResetGameState();
    platform::UseVirtualClock(0);
    std::string error;
    if (!StartApplication(HeadlessDevices(nullptr), &error)) return false;
    SetRandomSeed(7);
    game.PartySize = 4;
    for (int s = 1; s <= 4; ++s) {
        game.CombatantName[s] = Utf8ToCp932("仲間") + std::to_string(s);
        game.CombatantHP[s] = game.CombatantMaxHP[s] = 500;
        game.CombatantBaseStr[s] = 12;
        game.CombatantBaseAgi[s] = 10;
        game.MemberRow[s] = s > 2 ? 1 : 0;
        game.ActionRecord[battle::kActCommand][s] = battle::kCmdNormalBlow;
    }
    game.MonsterCount = 4;
    for (int k = 1; k <= 4; ++k) {
        game.CombatantMonsterType[4 + k] = static_cast<std::int16_t>(k);
        game.CombatantName[4 + k] = content.MonsterText[k * 10] + std::to_string(k);
    }
    game.boss = 1;
    battle::InitBattle(*BackBufferDC);
    for (int s = 5; s <= 8; ++s) game.CombatantHP[s] = game.CombatantMaxHP[s] = 30000;
    screen.DebugMode = 1;
    return true;
}

void BM_ComposeBattleCommandMenu(benchmark::State& state) {
    if (!StartBattleOfFourAgainstFour()) {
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
    EndApplication();
}
BENCHMARK(BM_ComposeBattleCommandMenu)->Unit(benchmark::kMillisecond);

// One action per frame; the turn starts again whenever it is over, so every
// frame resolves a member's blow or a monster's.
void BM_ComposeBattleActionStep(benchmark::State& state) {
    if (!StartBattleOfFourAgainstFour()) {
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
    EndApplication();
}
BENCHMARK(BM_ComposeBattleActionStep)->Unit(benchmark::kMillisecond);

}  // namespace
