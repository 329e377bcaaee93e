#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/sdl_events.h"
#include "platform/window.h"

namespace platform {

std::uint32_t MusicDoneEventType() {
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}

namespace {

// SDL key to the game's key code: the Windows virtual-key numbers for the
// keys that have one here (Esc, Return, Space, letters and digits); a
// modifier or lock key alone, a key held with Alt and F10 are reported as
// such (kKeyModifier, kKeySystem) so that they turn no page. Esc stays Esc.
int KeyFromSdl(const SDL_Keysym& key) {
    const SDL_Keycode sym = key.sym;
    switch (sym) {
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
        case SDLK_LCTRL:
        case SDLK_RCTRL:
        case SDLK_LALT:
        case SDLK_RALT:
        case SDLK_LGUI:
        case SDLK_RGUI:
        case SDLK_MODE:
        case SDLK_CAPSLOCK:
        case SDLK_NUMLOCKCLEAR:
        case SDLK_SCROLLLOCK: return kKeyModifier;
        default: break;
    }
    if (sym != SDLK_ESCAPE && (sym == SDLK_F10 || (key.mod & KMOD_ALT) != 0)) return kKeySystem;
    switch (sym) {
        case SDLK_ESCAPE: return kKeyEscape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return kKeyReturn;
        case SDLK_SPACE: return kKeySpace;
        default: break;
    }
    if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + (sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9) return '0' + (sym - SDLK_0);
    return kKeyOther;
}

class SdlWindow final : public Window {
public:
    // The window starts black (its background, painted by the window
    // system) and so does its image: nothing is to be presented yet.
    SdlWindow(SDL_Window* window, SDL_Cursor* cursor)
        : window_(window), cursor_(cursor), image_(kWindowWidth, kWindowHeight), dirty_(kWindowHeight, 0) {}
    ~SdlWindow() override {
        Destroy();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool PollEvent(Event& event) override {
        SDL_Event e;
        while (!destroyed_ && SDL_PollEvent(&e) != 0)
            if (Translate(e, event)) return true;
        return false;
    }

    bool WaitEvent(Event& event) override {
        SDL_Event e;
        while (!destroyed_) {
            if (SDL_WaitEvent(&e) == 0) return false;
            if (Translate(e, event)) return true;
        }
        return false;
    }

    void CopyLine(const Surface& frame, int y) override {
        if (y < 0 || y >= image_.Height() || y >= frame.Height()) return;
        const int n = std::min(frame.Width(), image_.Width());
        if (n <= 0) return;
        std::memcpy(image_.Pixels() + static_cast<std::size_t>(y) * image_.Width(),
                    frame.Pixels() + static_cast<std::size_t>(y) * frame.Width(), static_cast<std::size_t>(n) * 4);
        dirty_[static_cast<std::size_t>(y)] = 1;
    }

    // Shows the lines copied since the last present.
    void Present() override {
        if (window_ == nullptr) return;
        SDL_Surface* target = SDL_GetWindowSurface(window_);
        if (target == nullptr) return;
        const bool lock = SDL_MUSTLOCK(target);
        if (lock && SDL_LockSurface(target) != 0) return;
        const int w = std::min(target->w, image_.Width());
        const int h = std::min(target->h, image_.Height());
        const bool same_format =
            target->format->format == SDL_PIXELFORMAT_XRGB8888 || target->format->format == SDL_PIXELFORMAT_ARGB8888;
        std::vector<SDL_Rect> rects;
        for (int y = 0; y < h; ++y) {
            if (dirty_[static_cast<std::size_t>(y)] == 0) continue;
            dirty_[static_cast<std::size_t>(y)] = 0;
            const std::uint32_t* src = image_.Pixels() + static_cast<std::size_t>(y) * image_.Width();
            auto* dst = static_cast<std::uint8_t*>(target->pixels) + static_cast<std::ptrdiff_t>(y) * target->pitch;
            if (same_format) std::memcpy(dst, src, static_cast<std::size_t>(w) * 4);
            else
                SDL_ConvertPixels(w, 1, SDL_PIXELFORMAT_XRGB8888, src, image_.Width() * 4, target->format->format, dst,
                                  target->pitch);
            if (!rects.empty() && rects.back().y + rects.back().h == y) ++rects.back().h;
            else rects.push_back(SDL_Rect{0, y, w, 1});
        }
        if (lock) SDL_UnlockSurface(target);
        if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
        ++presents_;
    }

    const Surface& Image() const override { return image_; }

    // Safe from any thread (the music back end calls it from the audio thread).
    void PostMusicDone() override {
        SDL_Event e;
        SDL_zero(e);
        e.type = MusicDoneEventType();
        e.user.data1 = this;
        SDL_PushEvent(&e);
    }

    void Destroy() override {
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        window_ = nullptr;
        if (cursor_ != nullptr) SDL_FreeCursor(cursor_);
        cursor_ = nullptr;
        destroyed_ = true;
    }

    bool IsDestroyed() const override { return destroyed_; }

private:
    // True when `e` is one of the game's events; handles the window-system
    // events that are not (an uncovered window shows the image again).
    bool Translate(const SDL_Event& e, Event& out) {
        if (e.type == MusicDoneEventType()) {
            out = Event{EventType::kMusicDone, 0, 0, 0};
            return true;
        }
        switch (e.type) {
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT) return false;
                out = Event{EventType::kLeftButtonUp, e.button.x, e.button.y, 0};
                return true;
            case SDL_KEYDOWN: out = Event{EventType::kKeyDown, 0, 0, KeyFromSdl(e.key.keysym)}; return true;
            case SDL_QUIT:
                // Closing the one window sends both a window close and a quit.
                if (close_sent_) {
                    close_sent_ = false;
                    return false;
                }
                out = Event{EventType::kClose, 0, 0, 0};
                return true;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    close_sent_ = true;
                    out = Event{EventType::kClose, 0, 0, 0};
                    return true;
                }
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    std::fill(dirty_.begin(), dirty_.end(), 1);
                    Present();
                }
                return false;
            default: return false;
        }
    }

    SDL_Window* window_;
    SDL_Cursor* cursor_;
    Surface image_;
    std::vector<std::uint8_t> dirty_;
    int presents_ = 0;
    bool destroyed_ = false;
    bool close_sent_ = false;
};

// Under X11 the window system paints the window black wherever nothing has
// been presented yet (as a Windows class background does), so the game need
// not present a black frame before its first one. Must run before the window
// is shown.
void PaintBackgroundBlack(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    ::Display* display = info.info.x11.display;
    XSetWindowBackground(display, info.info.x11.window, BlackPixel(display, DefaultScreen(display)));
#else
    (void)window;
#endif
}

}  // namespace

std::unique_ptr<Window> CreateSdlWindow(const std::string& caption_utf8, std::string* error) {
    // The game reads no composed text (its keys are Esc and any key on the
    // title page): an empty compose table spares X11's input method reading
    // the locale's table of thousands of key sequences at every start, about
    // a sixth of the time to the first frame. A table the player names is kept.
    ::setenv("XCOMPOSEFILE", "/dev/null", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error != nullptr) *error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    MusicDoneEventType();
    // A click that brings the window to the front still counts as a click.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The game blits a software image: a framebuffer through a GL renderer
    // would only recreate the window (a flicker), cost start-up time and
    // memory, and slow every revealed pass.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow(caption_utf8.c_str(), 0, 0, kWindowWidth, kWindowHeight,
                                          SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        if (error != nullptr) *error = std::string("cannot create the window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    PaintBackgroundBlack(window);
    SDL_ShowWindow(window);
    SDL_Cursor* cursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    if (cursor != nullptr) SDL_SetCursor(cursor);
    return std::make_unique<SdlWindow>(window, cursor);
}

}  // namespace platform
