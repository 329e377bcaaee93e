/*
 * Runs the whole game without a display for one caller at a time, since the state it resets, moves
 * about and reads is global. Start resets that state, switches to the virtual clock, brings up the
 * application and only then applies seed, calm play and observer. After that, callers queue input
 * or arm a paragraph, and nothing happens until Settle runs the main loop.
 */
#include "tools/play/game_driver.h"

#include <utility>

#include "app/shell.h"
#include "battle/setup.h"
#include "common/random.h"
#include "common/state.h"
#include "party/items.h"
#include "platform/clock.h"
#include "platform/surface.h"
#include "story/paragraph_battle_hooks.h"
#include "ui/screen_ids.h"

namespace play {

namespace {

// A fixed battle of calm play: the monsters are set up and fall at once, so
// the first turn's end finds none standing.
void StartBattleWonAtOnce(platform::Surface& dc) {
    battle::StartBossBattle(dc);
    // Clears the slots after the party and stops short of the parking slot; with a party of 3,
    // slot 4 is the first emptied.
    for (int s = game.PartySize + 1; s < kParkingSlot; ++s) {
        game.CombatantHP[s] = 0;
        game.MonsterAlive[s] = 0;
    }
    MakePartyWhole();
}

// The headless devices, or those the options make instead; the window's
// address is left in *window.
ApplicationDevices Devices(const Options& options, platform::HeadlessWindow** window) {
    ApplicationDevices devices = HeadlessDevices(window);
    if (options.makeWindow) {
        devices.make_window = [make = options.makeWindow, window](std::string* error) {
            std::unique_ptr<platform::HeadlessWindow> w = make();
            if (w == nullptr && error != nullptr) *error = "no window was made";
            *window = w.get();
            // Ownership passes to the application here, so the address left in *window is only
            // borrowed and Stop must null it.
            return std::unique_ptr<platform::Window>(std::move(w));
        };
    }
    if (options.makeMusic) devices.make_music = options.makeMusic;
    return devices;
}

// The paragraph screen at the first page of `paragraph`; `entered`: its body has run.
void FirstPage(int paragraph, bool entered) {
    screen.tit = kParagraph;
    if (!entered) screen.ScreenStep = 0;
    game.pr = static_cast<std::int16_t>(paragraph);
    game.prpage = 0;
    game.ParaEventsDone = entered ? 1 : 0;
    // An unentered paragraph gets ParaEventsDone 0 with ClickedChoice 1, which arms its body; an
    // entered one gets 1 and 0, so the body is not run twice.
    game.ClickedChoice = entered ? 0 : 1;
    InvalidateMainWindow();
}

}  // namespace

bool Game::Start(const Options& options, std::string* error) {
    Stop();
    ResetGameState();
    platform::UseVirtualClock(options.clockStart);
    std::string why;
    if (!StartApplication(Devices(options, &window_), &why)) {
        // started_ is still false here, so a later Stop would return early and leave the virtual
        // clock in place.
        platform::UseRealClock();
        if (error != nullptr) *error = "start-up failed: " + why;
        return false;
    }
    started_ = true;
    if (options.seed) SetRandomSeed(*options.seed);
    if (options.calm) BeCalm();  // after the start-up, which installs the real hooks
    StoryReadObserver = options.observer;
    if (options.showTitle) RunMainLoop();
    return true;
}

void Game::Stop() {
    // Makes repeated calls harmless: Start calls this first, and the destructor calls it again
    // after an explicit Stop.
    if (!started_) return;
    StoryReadObserver = nullptr;
    EndApplication();
    platform::UseRealClock();
    started_ = false;
    window_ = nullptr;
}

LoopEnd Game::Settle() { return RunMainLoop(); }

LoopEnd Game::ClickAndSettle(int x, int y) {
    Click(x, y);
    return Settle();
}

void EnterAsChoice(int paragraph) { FirstPage(paragraph, false); }
void ShowPage(int paragraph) { FirstPage(paragraph, true); }

void BeCalm() {
    StartRandomEncounterHook = nullptr;
    StartBossBattleHook = &StartBattleWonAtOnce;
}

void MakePartyWhole() {
    for (int m = 1; m <= game.PartySize && m <= kLastSlot; ++m) {
        // A slot whose maximum is zero or less keeps its hit points as they are.
        if (game.CombatantMaxHP[m] > 0) game.CombatantHP[m] = game.CombatantMaxHP[m];
        game.CombatantMP[m] = game.CombatantMaxMP[m];
        game.CombatantHunger[m] = 1000;
        game.CombatantFatigue[m] = 0;
    }
}

int GoldOf(int m) {
    int gold = 0;
    // Coins may lie in several rows, so all are summed: rows of 30 and 12 give 42.
    for (int r = 0; r < kBagRows; ++r)
        if (game.Inventory[kInvItem][r][m] == kGoldCoins) gold += game.Inventory[kInvCount][r][m];
    return gold;
}

int GoldCarried() {
    int gold = 0;
    for (int m = 1; m <= game.PartySize && m <= kLastSlot; ++m) gold += GoldOf(m);
    return gold;
}

}  // namespace play
