#include "app/shell.h"

#include <memory>
#include <string>
#include <utility>

#include "app/dispatch.h"
#include "app/music_rule.h"
#include "common/random.h"
#include "common/state.h"
#include "platform/clock.h"
#include "story/world_route_map.h"
#include "story/world_scene.h"
#include "ui/resources.h"
#include "ui/screen_ids.h"

platform::Window* MainWindow = nullptr;
platform::Surface* BackBufferDC = nullptr;
platform::MusicDevice* MusicDevice = nullptr;

namespace {

std::unique_ptr<platform::Surface> g_back_buffer;

constexpr int kRevealBands = 39;   // lines per pass
constexpr int kRevealPasses = 20;  // passes per frame (and lines per band)

// The tick at which the pause after the current pass ends: each pass's pause
// ends a display delay after the one before, however long composing, copying
// and presenting took, so that a reveal keeps its pacing from the paint that
// starts it. Set when a paint starts a reveal.
std::uint32_t g_pass_due = 0;

// The work waiting for the next revealed pass (AfterNextPass).
std::function<void()> g_after_pass;

}  // namespace

void CreateMainWindow(platform::Window* window, platform::MusicDevice* music) {
    MainWindow = window;
    MusicDevice = music;
    screen.QuitPosted = 0;
    g_back_buffer = std::make_unique<platform::Surface>(platform::kWindowWidth, platform::kWindowHeight);
    BackBufferDC = g_back_buffer.get();
    CreateMapCanvas();

    StartOpeningTrack({MusicDevice, MainWindow});

    // The first showing of the window paints it.
    screen.PaintPending = 1;
}

void AfterNextPass(std::function<void()> work) { g_after_pass = std::move(work); }

void AttachMusicDevice(platform::MusicDevice* music) {
    MusicDevice = music;
    StartPlayingTrack({MusicDevice, MainWindow});
}

void InvalidateMainWindow() { screen.PaintPending = 1; }

bool PaintPending() { return screen.PaintPending == 1; }

void PaintFrame() {
    screen.PaintPending = 0;
    // A paint while a reveal runs goes on with that reveal and its beat.
    if (screen.RevealActive == 0) g_pass_due = platform::TickCount();
    platform::Surface& dc = *BackBufferDC;
    dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
    dc.SetTextColor(platform::Rgb(255, 255, 255));
    dc.SelectFont(FontBody);
    DispatchScreen(dc);
    DrawParagraphPicture(dc);
    UpdateMapCanvas(dc);
    screen.RevealActive = 1;
    UpdateMusic({MusicDevice, MainWindow});
}

void HandleWindowMessage(const platform::Event& event) {
    switch (event.type) {
        case platform::EventType::kMusicDone: HandleMusicDone({MusicDevice, MainWindow}); break;
        case platform::EventType::kLeftButtonUp:
            // The click is lost while the frame it would answer is still to
            // be painted or revealed: a second click of a fast double click
            // must not act on the frame of the first one (it would take a
            // choice of a page not shown yet, or skip the new page's entry).
            if (screen.RevealActive == 1 || screen.PaintPending == 1) break;
            screen.ClickX = static_cast<std::int16_t>(event.x);
            screen.ClickY = static_cast<std::int16_t>(event.y);
            screen.RepaintWanted = 0;
            HandleScreenClick();
            if (screen.QuitRequested == 1) QuitGame();
            if (screen.RepaintWanted == 1 && screen.QuitPosted == 0) InvalidateMainWindow();
            screen.RepaintWanted = 0;
            break;
        case platform::EventType::kKeyDown: {
            // On screen 1 an ordinary key leafs on (a modifier alone or a
            // system key does not), but never over a message pause or a
            // pending battle, whose message the player has not read yet.
            const bool ordinary = event.key != platform::kKeyModifier && event.key != platform::kKeySystem;
            if (ordinary && screen.tit == kTitle && screen.ScreenStep >= kStepTitleDue &&
                screen.ScreenStep <= kStepFinished) {
                InvalidateMainWindow();
                if (screen.ScreenStep == kStepFinished) screen.tit = kParagraph;
            }
            if (event.key == platform::kKeyEscape) QuitGame();
            break;
        }
        case platform::EventType::kClose: DestroyMainWindow(); break;
    }
}

void DestroyMainWindow() {
    if (screen.QuitPosted == 1) return;
    if (MusicDevice) MusicDevice->Close();
    if (MainWindow) MainWindow->Destroy();
    screen.QuitPosted = 1;
    screen.PaintPending = 0;
}

bool QuitPosted() { return screen.QuitPosted == 1; }

void QuitGame() {
    // The fixed pens and brushes are plain values: nothing to release.
    DestroyMainWindow();
}

void RevealNextLine() {
    const int y = screen.RevealPass + kRevealPasses * screen.RevealLine;
    if (y < platform::kWindowHeight) MainWindow->CopyLine(*BackBufferDC, y);
    ++screen.RevealLine;
    if (screen.RevealLine == kRevealBands) {
        screen.RevealLine = 0;
        ++screen.RevealPass;
        MainWindow->Present();
        g_pass_due += static_cast<std::uint32_t>(screen.RevealDelay > 0 ? screen.RevealDelay : 0);
        // The waiting work takes its time out of the pause.
        if (g_after_pass) std::exchange(g_after_pass, nullptr)();
        const auto wait = static_cast<std::int32_t>(g_pass_due - platform::TickCount());
        platform::SleepMs(static_cast<std::uint32_t>(wait > 0 ? wait : 0));
    }
    if (screen.RevealPass == kRevealPasses) {
        screen.RevealLine = 0;
        screen.RevealPass = 0;
        screen.RevealActive = 0;
    }
}

const std::string& PlayingTrack() { return screen.PlayingTrack; }

void ReleaseMainWindow() {
    g_after_pass = nullptr;
    MainWindow = nullptr;
    MusicDevice = nullptr;
    BackBufferDC = nullptr;
    g_back_buffer.reset();
    screen.PaintPending = 0;
    screen.PlayingTrack.clear();
}
