// The game's one window and its events: an SDL2 back end and a headless back
// end for tests. Both render every pixel the same way.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/surface.h"

namespace platform {

constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;

enum class EventType {
    kLeftButtonUp,  // x, y: client position
    kKeyDown,       // key: a key code below (auto-repeat included)
    kClose,         // close request
    kMusicDone,     // the playing track reached its end
};

enum Key : int {
    kKeyEscape = 27,
    kKeyReturn = 13,
    kKeySpace = 32,
    kKeyOther = 0,
    kKeyModifier = -1,  // Shift, Ctrl, Alt, the logo keys or a lock key pressed alone
    kKeySystem = -2,    // a key held with Alt, or F10: the system's, not the game's
};

struct Event {
    EventType type = EventType::kClose;
    int x = 0;
    int y = 0;
    int key = 0;
};

class Window {
public:
    virtual ~Window() = default;

    // Next event if one is waiting; false otherwise. Never blocks.
    virtual bool PollEvent(Event& event) = 0;
    // Blocks until the next event (the idle game uses no CPU). The headless
    // back end returns false when its queue is empty (a test has run out of input).
    virtual bool WaitEvent(Event& event) = 0;
    // Copies one full-width line of `frame` into the window image.
    virtual void CopyLine(const Surface& frame, int y) = 0;
    // Shows the window image (once per reveal pass).
    virtual void Present() = 0;
    // The window image as last revealed.
    virtual const Surface& Image() const = 0;
    // Delivers a notification that the playing track has finished (music back
    // end). The SDL window accepts it from any thread.
    virtual void PostMusicDone() = 0;
    // Closes the window; no events follow.
    virtual void Destroy() = 0;
    virtual bool IsDestroyed() const = 0;
};

// The real window: borderless, 1024 x 768 at the screen origin, with the
// caption given (UTF-8), arrow cursor. nullptr with `error` set on failure.
std::unique_ptr<Window> CreateSdlWindow(const std::string& caption_utf8, std::string* error);

// A window that tests drive: they push events and read the image. Making one
// switches the clock to virtual time (unless it is virtual already), so that
// the reveal's sleeps return at once.
class HeadlessWindow : public Window {
public:
    HeadlessWindow();
    void Push(const Event& event) { queue_.push_back({event, false}); }
    // The window system asks for the window to be drawn again (uncovered,
    // shown again): the back end re-presents the image, the game sees nothing.
    void PushExpose() { queue_.push_back({Event{}, true}); }
    void PushClick(int x, int y) { Push(Event{EventType::kLeftButtonUp, x, y, 0}); }
    void PushKey(int key) { Push(Event{EventType::kKeyDown, 0, 0, key}); }
    std::size_t Pending() const { return queue_.size(); }
    int PresentCount() const { return presents_; }

    bool PollEvent(Event& event) override;
    bool WaitEvent(Event& event) override;
    void CopyLine(const Surface& frame, int y) override;
    void Present() override { ++presents_; }
    const Surface& Image() const override { return image_; }
    void PostMusicDone() override { Push(Event{EventType::kMusicDone, 0, 0, 0}); }
    void Destroy() override { destroyed_ = true; }
    bool IsDestroyed() const override { return destroyed_; }

private:
    struct Queued {
        Event event;
        bool expose;
    };
    std::deque<Queued> queue_;
    Surface image_;
    int presents_ = 0;
    bool destroyed_ = false;
};

}  // namespace platform
