// The headless back end: events in, frames out, virtual time.
#include "platform/window.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/clock.h"
#include "platform/music.h"

namespace {

using platform::Event;
using platform::EventType;
using platform::HeadlessWindow;

// Drives HeadlessWindow and the silent music device without a display or sound. Events pushed by a
// test wait in the window's queue until PollEvent or WaitEvent takes them, and both return false
// once it is empty. CopyLine moves single rows of a frame into the window's image, and Present
// counts the frames shown. Creating a window also switches the platform clock to virtual time, so
// sleeps advance the tick count without real waiting.
TEST(HeadlessWindow, DeliversPushedEventsInOrderThenRunsOut) {
    HeadlessWindow w;
    w.PushClick(120, 340);
    w.PushKey(platform::kKeyEscape);
    w.PostMusicDone();
    w.Push(Event{EventType::kClose, 0, 0, 0});
    Event e;
    ASSERT_TRUE(w.PollEvent(e));
    EXPECT_EQ(e.type, EventType::kLeftButtonUp);
    EXPECT_EQ(e.x, 120);
    EXPECT_EQ(e.y, 340);
    ASSERT_TRUE(w.WaitEvent(e));
    EXPECT_EQ(e.type, EventType::kKeyDown);
    EXPECT_EQ(e.key, platform::kKeyEscape);
    ASSERT_TRUE(w.PollEvent(e));
    EXPECT_EQ(e.type, EventType::kMusicDone);
    ASSERT_TRUE(w.PollEvent(e));
    EXPECT_EQ(e.type, EventType::kClose);
    EXPECT_FALSE(w.PollEvent(e));
    EXPECT_FALSE(w.WaitEvent(e));  // a test that ran out of input does not hang
}

TEST(HeadlessWindow, NoEventsFollowDestruction) {
    HeadlessWindow w;
    w.PushKey(platform::kKeySpace);
    // The key is still queued at this point, so both calls below must refuse even an event that
    // arrived before destruction.
    w.Destroy();
    EXPECT_TRUE(w.IsDestroyed());
    Event e;
    EXPECT_FALSE(w.PollEvent(e));
    EXPECT_FALSE(w.WaitEvent(e));
}

TEST(HeadlessWindow, TwentyInterleavedPassesRevealTheWholeFrame) {
    HeadlessWindow w;
    platform::Surface frame(platform::kWindowWidth, platform::kWindowHeight);
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); x += 97)
            frame.SetPixel(x, y, static_cast<platform::Color>(y * 1024 + x + 1));
    std::vector<int> copies(platform::kWindowHeight, 0);
    for (int pass = 0; pass < 20; ++pass) {
        for (int line = 0; line < 39; ++line) {
            // Each pass takes every twentieth row from its own start: pass 0 copies 0, 20, 40 and
            // pass 1 copies 1, 21, 41. With 39 lines the last pass reaches 19 + 760 = 779.
            const int y = pass + 20 * line;
            w.CopyLine(frame, y);  // y 768..779 lie below the window: nothing happens
            if (y < platform::kWindowHeight) ++copies[static_cast<std::size_t>(y)];
        }
        if (pass == 0) {
            EXPECT_EQ(w.Image().PixelAt(0, 20), frame.PixelAt(0, 20));
            EXPECT_EQ(w.Image().PixelAt(0, 21), 0u);  // not yet revealed
        }
        w.Present();
    }
    EXPECT_EQ(w.PresentCount(), 20);
    for (int c : copies) ASSERT_EQ(c, 1);
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x) ASSERT_EQ(w.Image().PixelAt(x, y), frame.PixelAt(x, y));
    // A row above the frame must be ignored just like the ones below it.
    w.CopyLine(frame, -1);
}

TEST(HeadlessWindow, RunsOnVirtualTime) {
    // Starting from the real clock shows that it is the window's constructor that makes time
    // virtual.
    platform::UseRealClock();
    HeadlessWindow w;
    EXPECT_TRUE(platform::ClockIsVirtual());
    const auto real_start = std::chrono::steady_clock::now();
    const std::uint32_t start = platform::TickCount();
    for (int pass = 0; pass < 20; ++pass) platform::SleepMs(30);
    // Twenty sleeps of 30 ms add exactly 600 ticks; the unsigned difference stays right even if
    // the counter wraps.
    EXPECT_EQ(platform::TickCount() - start, 600u);
    EXPECT_LT(std::chrono::steady_clock::now() - real_start, std::chrono::milliseconds(100));
    // A second window keeps the virtual time where it is.
    HeadlessWindow again;
    EXPECT_EQ(platform::TickCount() - start, 600u);
}

TEST(SilentMusic, KeepsTheBookkeepingAndNeverNotifies) {
    auto music = platform::CreateSilentMusicDevice();
    HeadlessWindow w;
    EXPECT_TRUE(music->IsSilent());
    EXPECT_EQ(music->OpenPath(), "");
    music->Play(&w);  // nothing open: nothing happens
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_TRUE(music->Open("./music/atlantis.mp3"));
    EXPECT_EQ(music->OpenPath(), "./music/atlantis.mp3");
    music->Play(&w);
    EXPECT_TRUE(music->IsPlaying());
    music->Rewind();
    // Rewind also stops playback, while the path stays open until Close.
    EXPECT_FALSE(music->IsPlaying());
    music->Close();
    EXPECT_EQ(music->OpenPath(), "");
    // Play was handed this window as its target, so an empty queue shows that no kMusicDone was
    // posted.
    EXPECT_EQ(w.Pending(), 0u);
}

}  // namespace
