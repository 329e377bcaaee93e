// The SDL back ends, run with SDL's dummy video and audio drivers: the window
// is made, system events are translated, frames are presented, and the
// mixer's end of a track arrives as an event.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/music.h"
#include "platform/window.h"

namespace {

using platform::Event;
using platform::EventType;

// SDL's dummy drivers, unless the environment asks for others: no display
// and no sound card are needed.
class DummyDrivers : public ::testing::Environment {
public:
    // The last argument 0 keeps a value that is already set. Googletest runs this before the first
    // test, so the drivers are chosen before a test creates a window or a music device.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};
// Registration happens while static objects are initialised, ahead of the test run. Googletest
// owns the environment and deletes it, so this pointer must not be deleted.
const auto* const kDummyDrivers = ::testing::AddGlobalTestEnvironment(new DummyDrivers);

// Gives each test a new window and the means to put raw SDL events into the queue behind it. What
// comes out is read through the platform interface.
class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window_ = platform::CreateSdlWindow("ＴＨＥ　ＴＩＮ　ＱＵＩＬＬ　ＡＮＤ　ＡＭＢＥＲ　ＨＥＲＯＮ", &error);
        // A fatal failure during set-up makes googletest skip the test body, so the tests may use
        // window_ without checking it.
        ASSERT_NE(window_, nullptr) << error;
    }
    // The SDL window behind the platform window (the only one).
    static SDL_Window* Native() {
        // SDL numbers windows from 1 and returns null for an id with no window, so the first id
        // that answers is the window sought.
        for (Uint32 id = 1; id < 16; ++id)
            if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
        return nullptr;
    }
    // SDL_PushEvent returns 1 when the event was queued and 0 when a filter dropped it. The queue
    // holds a copy, so a temporary may be passed.
    static void Push(const SDL_Event& e) { ASSERT_EQ(SDL_PushEvent(const_cast<SDL_Event*>(&e)), 1); }
    // The scancode stays zero, so a translation must go by the key symbol. The modifiers travel in
    // the event itself; no key is really held down.
    static SDL_Event Key(SDL_Keycode sym, Uint8 repeat, Uint16 mod = KMOD_NONE) {
        SDL_Event e;
        SDL_zero(e);
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.repeat = repeat;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        return e;
    }
    static SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event e;
        SDL_zero(e);
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event WindowEvent(Uint8 what) {
        SDL_Event e;
        SDL_zero(e);
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    // A new window can leave events of its own in the queue. They have to go before a test pushes
    // its events, or the first poll might return one of them.
    void Drain() {
        Event e;
        while (window_->PollEvent(e)) {
        }
    }

    // Outlives the locals of a test body, so a music device made there is gone before the window
    // it reports to.
    std::unique_ptr<platform::Window> window_;
};

TEST_F(SdlWindowTest, BorderlessAtTheOriginWithTheCaption) {
    SDL_Window* w = Native();
    ASSERT_NE(w, nullptr);
    // Start values that differ from the expected ones show a query that wrote nothing.
    int x = -1, y = -1, width = 0, height = 0;
    SDL_GetWindowPosition(w, &x, &y);
    SDL_GetWindowSize(w, &width, &height);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 768);
    EXPECT_NE(SDL_GetWindowFlags(w) & SDL_WINDOW_BORDERLESS, 0u);
    EXPECT_STREQ(SDL_GetWindowTitle(w), "ＴＨＥ　ＴＩＮ　ＱＵＩＬＬ　ＡＮＤ　ＡＭＢＥＲ　ＨＥＲＯＮ");
}

// One system event and what should become of it. When delivered is false, the fields after it are
// fillers and are not compared.
struct Translation {
    const char* name;
    SDL_Event input;
    bool delivered;
    EventType type;
    int x, y, key;
};

TEST_F(SdlWindowTest, TranslatesSystemEventsIntoTheGamesEvents) {
    Drain();
    // Letters arrive as upper-case codes with or without Shift: SDLK_q is 0x71 and the game gets
    // 'Q', 0x51. Alt turns a letter or Return into kKeySystem, but leaves Esc as Esc.
    const Translation cases[] = {
        {"left-button release with its position", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 700, 512), true,
         EventType::kLeftButtonUp, 700, 512, 0},
        {"left-button press is not an event", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1), false,
         EventType::kClose, 0, 0, 0},
        {"right-button release is not an event", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 1), false,
         EventType::kClose, 0, 0, 0},
        {"Esc", Key(SDLK_ESCAPE, 0), true, EventType::kKeyDown, 0, 0, platform::kKeyEscape},
        {"auto-repeated Esc", Key(SDLK_ESCAPE, 1), true, EventType::kKeyDown, 0, 0, platform::kKeyEscape},
        {"Return", Key(SDLK_RETURN, 0), true, EventType::kKeyDown, 0, 0, platform::kKeyReturn},
        {"Space", Key(SDLK_SPACE, 0), true, EventType::kKeyDown, 0, 0, platform::kKeySpace},
        {"a letter as its virtual-key code", Key(SDLK_q, 0), true, EventType::kKeyDown, 0, 0, 'Q'},
        {"a key without a code of its own", Key(SDLK_F5, 0), true, EventType::kKeyDown, 0, 0, platform::kKeyOther},
        {"a letter with Shift is a letter", Key(SDLK_q, 0, KMOD_LSHIFT), true, EventType::kKeyDown, 0, 0, 'Q'},
        {"Shift alone", Key(SDLK_LSHIFT, 0, KMOD_LSHIFT), true, EventType::kKeyDown, 0, 0, platform::kKeyModifier},
        {"Ctrl alone", Key(SDLK_RCTRL, 0, KMOD_RCTRL), true, EventType::kKeyDown, 0, 0, platform::kKeyModifier},
        {"Alt alone", Key(SDLK_LALT, 0, KMOD_LALT), true, EventType::kKeyDown, 0, 0, platform::kKeyModifier},
        {"the logo key alone", Key(SDLK_LGUI, 0), true, EventType::kKeyDown, 0, 0, platform::kKeyModifier},
        {"Caps Lock", Key(SDLK_CAPSLOCK, 0), true, EventType::kKeyDown, 0, 0, platform::kKeyModifier},
        {"Alt with a letter", Key(SDLK_f, 0, KMOD_LALT), true, EventType::kKeyDown, 0, 0, platform::kKeySystem},
        {"Alt with Return", Key(SDLK_RETURN, 0, KMOD_RALT), true, EventType::kKeyDown, 0, 0, platform::kKeySystem},
        {"F10", Key(SDLK_F10, 0), true, EventType::kKeyDown, 0, 0, platform::kKeySystem},
        {"Esc held with Alt still quits", Key(SDLK_ESCAPE, 0, KMOD_LALT), true, EventType::kKeyDown, 0, 0,
         platform::kKeyEscape},
        {"an uncovered window is no repaint", WindowEvent(SDL_WINDOWEVENT_EXPOSED), false, EventType::kClose, 0, 0, 0},
    };
    // One event in, one poll out. The drain at the end of each round keeps a surplus event of one
    // case from being taken for the result of the next.
    for (const Translation& c : cases) {
        Push(c.input);
        Event e;
        const bool got = window_->PollEvent(e);
        EXPECT_EQ(got, c.delivered) << c.name;
        // Without a delivered event there is nothing in e to compare; a wrong delivery has already
        // been reported above.
        if (got && c.delivered) {
            EXPECT_EQ(e.type, c.type) << c.name;
            EXPECT_EQ(e.x, c.x) << c.name;
            EXPECT_EQ(e.y, c.y) << c.name;
            EXPECT_EQ(e.key, c.key) << c.name;
        }
        Drain();
    }
}

TEST_F(SdlWindowTest, OneCloseRequestPerCloseAndMusicDoneFromAnotherThread) {
    Drain();
    // SDL sends a quit after the close of its last window, so one click can queue both events. The
    // pair must come out as a single kClose.
    Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    SDL_Event quit;
    SDL_zero(quit);
    quit.type = SDL_QUIT;
    Push(quit);
    Event e;
    ASSERT_TRUE(window_->PollEvent(e));
    EXPECT_EQ(e.type, EventType::kClose);
    // The quit that belonged to the close has been swallowed.
    EXPECT_FALSE(window_->PollEvent(e));
    // A quit on its own (a signal, the session ending) is a close request too.
    Push(quit);
    ASSERT_TRUE(window_->PollEvent(e));
    EXPECT_EQ(e.type, EventType::kClose);

    // The idle wait blocks until the audio thread reports the end of a track
    // (the clock is read before the thread starts: a busy machine may run the
    // thread's whole sleep before this thread runs again).
    const auto before = std::chrono::steady_clock::now();
    // Stands in for the audio thread: the notice is posted from here while the main thread is
    // blocked in WaitEvent.
    std::thread audio([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        window_->PostMusicDone();
    });
    ASSERT_TRUE(window_->WaitEvent(e));
    // Had the wait returned before the notice was posted, less than the thread's sleep would have
    // passed.
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(50));
    audio.join();
    EXPECT_EQ(e.type, EventType::kMusicDone);
}

TEST_F(SdlWindowTest, PresentShowsTheRevealedLinesAndAnExposeShowsThemAgain) {
    // The frame is one colour throughout, so a line in the window shows that colour if it was
    // copied, and black if it was not.
    platform::Surface frame(platform::kWindowWidth, platform::kWindowHeight);
    frame.Clear(0x00A0B0C0);
    window_->CopyLine(frame, 0);
    window_->CopyLine(frame, 20);
    window_->Present();
    // This surface belongs to SDL and must not be freed. It is the window's own pixel memory, so
    // reads through it see what Present has drawn.
    SDL_Surface* shown = SDL_GetWindowSurface(Native());
    ASSERT_NE(shown, nullptr);
    // The window's pixel format depends on the video driver, so one pixel is converted to a known
    // format. Its address is y rows of pitch bytes plus x pixels.
    auto pixel = [&](int x, int y) {
        Uint32 v = 0;
        SDL_ConvertPixels(
            1, 1, shown->format->format,
            static_cast<const Uint8*>(shown->pixels) + y * shown->pitch + x * shown->format->BytesPerPixel,
            shown->pitch, SDL_PIXELFORMAT_XRGB8888, &v, 4);
        // The top byte of XRGB8888 carries no colour and is masked off.
        return v & 0xFFFFFFu;
    };
    EXPECT_EQ(pixel(5, 0), 0xA0B0C0u);
    // Column 1023 is the last one: a line is copied over its full width.
    EXPECT_EQ(pixel(1023, 20), 0xA0B0C0u);
    EXPECT_EQ(pixel(5, 1), 0u);
    EXPECT_EQ(window_->Image().PixelAt(5, 20), 0xA0B0C0u);
    EXPECT_EQ(window_->Image().PixelAt(5, 21), 0u);
    // Something else drew over the window; the expose shows the image again.
    SDL_FillRect(shown, nullptr, SDL_MapRGB(shown->format, 9, 9, 9));
    Push(WindowEvent(SDL_WINDOWEVENT_EXPOSED));
    Event e;
    // The expose is dealt with inside the poll, which repaints and still reports no event.
    EXPECT_FALSE(window_->PollEvent(e));
    EXPECT_EQ(pixel(5, 0), 0xA0B0C0u);
    // Black again instead of the grey just filled in: the repaint covers lines that were never
    // revealed as well.
    EXPECT_EQ(pixel(5, 1), 0u);
}

TEST_F(SdlWindowTest, RevealsTheSamePixelsAsTheHeadlessWindow) {
    platform::Surface frame(platform::kWindowWidth, platform::kWindowHeight);
    frame.SelectPen(platform::CreatePen(0xFFFF00));
    frame.SelectBrush(platform::CreateHatchBrush(platform::Rgb(65, 40, 65)));
    frame.SetBackgroundMode(platform::BackgroundMode::kTransparent);
    frame.Ellipse(100, 100, 900, 700);
    platform::HeadlessWindow headless;
    // The same steps go through the common interface to both windows. The cast gives the two list
    // entries one type.
    for (platform::Window* w : {static_cast<platform::Window*>(&headless), window_.get()})
        for (int pass = 0; pass < 20; ++pass) {
            for (int line = 0; line < 39; ++line) w->CopyLine(frame, pass + 20 * line);
            w->Present();
        }
    const platform::Surface& a = headless.Image();
    const platform::Surface& b = window_->Image();
    ASSERT_EQ(std::memcmp(a.Pixels(), b.Pixels(), sizeof(std::uint32_t) * 1024 * 768), 0);
    ASSERT_EQ(std::memcmp(a.Pixels(), frame.Pixels(), sizeof(std::uint32_t) * 1024 * 768), 0);
}

TEST_F(SdlWindowTest, DestroyedWindowDeliversNothing) {
    // Queued while the window still exists, so the check is that a pending event is dropped too.
    Push(Key(SDLK_ESCAPE, 0));
    window_->Destroy();
    EXPECT_TRUE(window_->IsDestroyed());
    Event e;
    EXPECT_FALSE(window_->PollEvent(e));
    // The wait must return at once; with no event to come, blocking would hang the test.
    EXPECT_FALSE(window_->WaitEvent(e));
}

// ---- music ----

class MixerTest : public SdlWindowTest {
protected:
    void SetUp() override {
        // The window has to exist first, because Play is given it as the receiver of the notice.
        SdlWindowTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("platform_music_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // A short track of silence: 16-bit mono PCM in a RIFF file.
    std::string WriteTrack(const std::string& name, int milliseconds) {
        const int rate = 22050;
        // Multiplying before dividing keeps the fraction: 300 ms give 22050 * 300 / 1000 = 6615
        // samples. The product is an int, so this suits tracks well under 97 seconds.
        const int samples = rate * milliseconds / 1000;
        std::string b = "RIFF";
        auto put32 = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
        };
        auto put16 = [&](std::uint16_t v) {
            b += static_cast<char>(v & 0xFF);
            b += static_cast<char>(v >> 8);
        };
        // The RIFF length leaves out its own first 8 bytes: 36 bytes of headers plus two per
        // sample, 13266 for 300 ms.
        put32(36 + samples * 2);
        b += "WAVEfmt ";
        // Format chunk: 16 bytes long, PCM, one channel, the rate, bytes per second, bytes per
        // sample frame, bits per sample. The rate, the 2 and the 16 must agree with one another
        // and with the data.
        put32(16);
        put16(1);
        put16(1);
        put32(rate);
        put32(rate * 2);
        put16(2);
        put16(16);
        b += "data";
        put32(samples * 2);
        // Zero is the resting level of signed 16-bit samples, hence silence.
        b.append(static_cast<std::size_t>(samples) * 2, '\0');
        return Write(name, b);
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        std::string path = (dir_ / name).string();
        // The string's length decides how much is written, so zero bytes inside it are kept. The
        // temporary stream closes the file before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Waits up to `seconds` for the window's next event.
    bool NextEvent(Event& e, double seconds) {
        // Polls against a deadline instead of calling WaitEvent, which would block for good in the
        // tests that expect no event.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (window_->PollEvent(e)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    std::filesystem::path dir_;
};

TEST_F(MixerTest, PlaysToTheEndAndNotifiesThenReplaysAfterARewind) {
    auto music = platform::CreateMusicDevice();
    // The silent device would make the checks below meaningless, so the test stops here if the
    // mixer could not be opened.
    ASSERT_FALSE(music->IsSilent());
    const std::string track = WriteTrack("atlantis.wav", 300);
    ASSERT_TRUE(music->Open(track));
    EXPECT_EQ(music->OpenPath(), track);
    music->Play(window_.get());
    EXPECT_TRUE(music->IsPlaying());
    Event e;
    // The track lasts 300 ms; the wide limit allows for a busy machine and costs nothing when the
    // notice arrives.
    ASSERT_TRUE(NextEvent(e, 5.0));
    EXPECT_EQ(e.type, EventType::kMusicDone);
    // What the game does at every notification: rewind, play again.
    music->Rewind();
    music->Play(window_.get());
    ASSERT_TRUE(NextEvent(e, 5.0));
    EXPECT_EQ(e.type, EventType::kMusicDone);
    // Rewinding or closing a playing track sends no notification.
    music->Rewind();
    // Both ways of stopping a running track are tried, first by a rewind and then by closing.
    // Neither may look like the track's natural end.
    music->Play(window_.get());
    music->Rewind();
    music->Play(window_.get());
    music->Close();
    EXPECT_EQ(music->OpenPath(), "");
    // Twice the length of the track, so a notice that was merely late would still be caught.
    EXPECT_FALSE(NextEvent(e, 0.6));
}

TEST_F(MixerTest, ALoopedTrackPlaysOnPastItsEndWithoutANotice) {
    auto music = platform::CreateMusicDevice();
    ASSERT_FALSE(music->IsSilent());
    ASSERT_TRUE(music->Open(WriteTrack("castle.wav", 200)));
    // Takes no window, unlike Play: a looped track has nobody to tell.
    music->PlayLooped();
    Event e;
    EXPECT_FALSE(NextEvent(e, 0.7));  // three and a half rounds
    EXPECT_TRUE(music->IsPlaying());
    music->Close();
    EXPECT_FALSE(NextEvent(e, 0.2));
}

TEST_F(MixerTest, TheAudioDeviceRunsOnlyWhileATrackPlays) {
    auto music = platform::CreateMusicDevice();
    ASSERT_FALSE(music->IsSilent());
    // SDL reports an id that is not open as stopped, so the first other status belongs to the
    // music device.
    auto device_status = [] {
        for (SDL_AudioDeviceID id = 1; id < 64; ++id)
            if (const SDL_AudioStatus s = SDL_GetAudioDeviceStatus(id); s != SDL_AUDIO_STOPPED) return s;
        return SDL_AUDIO_STOPPED;
    };
    // Opened but paused: creating the music device does not start it.
    EXPECT_EQ(device_status(), SDL_AUDIO_PAUSED);
    ASSERT_TRUE(music->Open(WriteTrack("rest.wav", 200)));
    music->Play(window_.get());
    EXPECT_EQ(device_status(), SDL_AUDIO_PLAYING);
    Event e;
    ASSERT_TRUE(NextEvent(e, 5.0));  // the track's end
    // The device must already be paused when the notice of the end is read, with no further call
    // from the game.
    EXPECT_EQ(device_status(), SDL_AUDIO_PAUSED);
    music->Rewind();
    music->PlayLooped();
    EXPECT_EQ(device_status(), SDL_AUDIO_PLAYING);
    music->Rewind();
    EXPECT_EQ(device_status(), SDL_AUDIO_PAUSED);
    music->PlayLooped();
    music->Close();
    // Closing the track ends the loop and pauses the device, but leaves the device open; otherwise
    // the status would be stopped.
    EXPECT_EQ(device_status(), SDL_AUDIO_PAUSED);
}

TEST_F(MixerTest, MissingOrUndecodableTracksAreSilence) {
    auto music = platform::CreateMusicDevice();
    EXPECT_FALSE(music->Open((dir_ / "missing.mp3").string()));
    EXPECT_EQ(music->OpenPath(), "");
    // Play and Rewind after a failed Open must be harmless, as the game may call them without
    // checking. That no notice came is checked at the end for all these calls together.
    music->Play(window_.get());
    music->Rewind();
    // 4000 equal bytes without the 0xFF that begins an MP3 frame, so the decoder finds nothing to
    // play.
    EXPECT_FALSE(music->Open(Write("noise.mp3", std::string(4000, '\x5A'))));
    music->Play(window_.get());
    EXPECT_FALSE(music->Open(Write("empty.mp3", "")));
    music->Play(window_.get());
    // What is not a regular file is refused at once: a named pipe would block
    // the decoder's open for ever.
    const std::string fifo = (dir_ / "fifo.mp3").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = (dir_ / "link.mp3").string();
    std::filesystem::create_symlink(fifo, link);
    for (const std::string& path : {fifo, link, dir_.string(), std::string("/dev/zero")}) {
        EXPECT_FALSE(music->Open(path)) << path;
        EXPECT_EQ(music->OpenPath(), "") << path;
    }
    Event e;
    // None of the Play calls above had a track, so none may have posted an end.
    EXPECT_FALSE(NextEvent(e, 0.3));
    music->Close();
}

TEST(MusicFallback, NoAudioDeviceGivesTheSilentDevice) {
    // The 1 replaces the driver chosen by DummyDrivers with a name SDL does not know, so opening
    // audio fails. No fixture is used, as no window is needed.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto music = platform::CreateMusicDevice();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsSilent());
    // The silent device accepts a track, so a caller needs no special case for a machine without
    // sound.
    EXPECT_TRUE(music->Open("./music/title.mp3"));
}

}  // namespace
