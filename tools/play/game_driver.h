// The one way the tools and the tests drive the whole game headless: start
// and stop it (its seed, calm or real, an observer of what the bodies read),
// enter a paragraph as a choice does, click and press keys, let it settle,
// take and restore the whole state, and read the gold the party carries.
//
//   play::Game game;
//   if (!game.Start({.seed = 7, .calm = true}, &error)) ...
//   play::EnterAsChoice(2);
//   game.Settle();
//   game.ClickAndSettle(100, 300);
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/application.h"
#include "platform/window.h"
#include "story/event_script.h"
#include "tools/snapshot/game_snapshot.h"

namespace play {

struct Options {
    // The dice's seed once the start-up has drawn what it draws; none: as
    // the start-up leaves them.
    std::optional<std::uint32_t> seed = std::nullopt;
    // The virtual clock's first reading (milliseconds).
    std::uint32_t clockStart = 0;
    // No random battle is met and a fixed battle is won at once, the party
    // made whole after it.
    bool calm = false;
    // Told what the story's bodies read (StoryReadObserver) while running.
    StoryReadHook observer = nullptr;
    // Runs the main loop once after the start-up, so the title page stands.
    bool showTitle = true;
    // The window the start-up makes, for a test that watches or slows it (a
    // headless window of its own kind); none: the plain headless window.
    std::function<std::unique_ptr<platform::HeadlessWindow>()> makeWindow = nullptr;
    // The music device the start-up makes in the pause after the title's
    // first pass; none: the silent device.
    std::function<std::unique_ptr<platform::MusicDevice>()> makeMusic = nullptr;
};

// The default options, but the title page is left for the caller to settle.
inline Options Untitled() { return {.showTitle = false}; }

// The headless game: one at a time, as the game's state is global. Stop (or
// the destructor) ends the application and puts the real clock and the
// observer back.
class Game {
public:
    Game() = default;
    ~Game() { Stop(); }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // False, with `error` saying why, when the start-up fails.
    bool Start(const Options& options = {}, std::string* error = nullptr);
    void Stop();
    platform::HeadlessWindow& Window() const { return *window_; }

    // Runs the main loop until no input is left: every frame asked for is
    // painted and revealed.
    LoopEnd Settle();
    // Queue a left-button release or a key press; Settle hands them over.
    void Click(int x, int y) { window_->PushClick(x, y); }
    void Key(int key) { window_->PushKey(key); }
    LoopEnd ClickAndSettle(int x, int y);

private:
    bool started_ = false;
    platform::HeadlessWindow* window_ = nullptr;
};

// --- The story position --------------------------------------------------

// The paragraph screen arms the entry of `paragraph` from its first page, as
// a click on a choice does: its body runs at the next paint (Settle).
void EnterAsChoice(int paragraph);
// The paragraph screen shows `paragraph` from its first page as after its
// entry has run (its body does not run again).
void ShowPage(int paragraph);

// --- Calm play -----------------------------------------------------------

// From now on no random battle is met and every fixed battle is won at once
// (the application's start-up installs the real hooks again).
void BeCalm();
// Every member at full hit points and magic, fed and rested.
void MakePartyWhole();

// --- The whole state -----------------------------------------------------

using Snapshot = GameSnapshot;
inline Snapshot Take() {
    Snapshot s;
    TakeSnapshot(s);
    return s;
}
inline void Restore(const Snapshot& s) { RestoreSnapshot(s); }

// The gold coins in the bags of the party's members (the guest's included).
int GoldCarried();
// The gold coins member m carries.
int GoldOf(int m);

}  // namespace play
