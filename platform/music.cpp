#include "platform/music.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/stat.h>

#include <atomic>

#include "platform/sdl_events.h"
#include "platform/window.h"

namespace platform {
namespace {

// Sample frames the mixer fills at each wake of the audio thread (186 ms).
constexpr int kMixerFrames = 8192;

// No track of the game is longer; a longer file is refused unread.
constexpr long long kMaxTrackBytes = 32LL * 1024 * 1024;

// Whether the path names a regular file short enough to be a track: a named
// pipe or a device in a track's place would block the decoder's open.
bool IsTrackFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxTrackBytes;
}

class SilentMusicDevice final : public MusicDevice {
public:
    bool Open(const std::string& path) override {
        Close();
        path_ = path;
        return true;
    }
    void Play(Window*) override { playing_ = !path_.empty(); }
    void PlayLooped() override { playing_ = !path_.empty(); }
    void Rewind() override { playing_ = false; }
    void Close() override {
        path_.clear();
        playing_ = false;
    }
    const std::string& OpenPath() const override { return path_; }
    bool IsSilent() const override { return true; }
    bool IsPlaying() const override { return playing_; }

private:
    std::string path_;
    bool playing_ = false;
};

// A play that ends sooner than this after it started is taken for a track
// that cannot be decoded: it sends no notification, so that a game that
// replays at every notification does not spin.
constexpr Uint32 kShortestPlayMs = 50;

// SDL2_mixer plays one music track at a time; the finished hook (called on
// the audio thread, or inside Mix_HaltMusic) reads these.
std::atomic<bool> g_halting{false};
std::atomic<Window*> g_notify{nullptr};
std::atomic<Uint32> g_started{0};
std::atomic<bool> g_at_end{false};
std::atomic<bool> g_dead{false};
// The audio device the mixer opened; 0 when unknown.
std::atomic<SDL_AudioDeviceID> g_device{0};

// While no track plays the device is paused: its thread then mixes nothing.
// (Safe on the audio thread too: the device's lock is taken again there.)
void PauseDevice(bool pause) {
    if (const SDL_AudioDeviceID id = g_device.load(); id != 0) SDL_PauseAudioDevice(id, pause ? 1 : 0);
}

// The device SDL_mixer has just opened: the game opens no other.
SDL_AudioDeviceID OpenedDevice() {
    for (SDL_AudioDeviceID id = 1; id < 64; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return id;
    return 0;
}

void OnMusicFinished() {
    if (g_halting.load()) return;
    PauseDevice(true);
    g_at_end.store(true);
    if (SDL_GetTicks() - g_started.load() < kShortestPlayMs) {
        g_dead.store(true);
        return;
    }
    if (Window* w = g_notify.load(); w != nullptr) w->PostMusicDone();
}

class MixerMusicDevice final : public MusicDevice {
public:
    MixerMusicDevice() {
        Mix_HookMusicFinished(&OnMusicFinished);
        g_device.store(OpenedDevice());
        PauseDevice(true);
    }
    ~MixerMusicDevice() override {
        Close();
        Mix_HookMusicFinished(nullptr);
        g_device.store(0);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open(const std::string& path) override {
        Close();
        if (!IsTrackFile(path)) return false;
        music_ = Mix_LoadMUS(path.c_str());
        if (music_ == nullptr) return false;
        path_ = path;
        g_at_end.store(false);
        g_dead.store(false);
        return true;
    }

    void Play(Window* notify) override {
        if (music_ == nullptr || g_dead.load()) return;
        g_notify.store(notify);
        if (Mix_PlayingMusic() != 0) return;  // goes on playing; the end goes to `notify`
        if (g_at_end.load()) {
            // Already at the end of the track: playing finishes at once.
            if (notify != nullptr) notify->PostMusicDone();
            return;
        }
        g_started.store(SDL_GetTicks());
        PauseDevice(false);
        if (Mix_PlayMusic(music_, 1) != 0) {
            g_dead.store(true);
            PauseDevice(true);
        }
    }

    void PlayLooped() override {
        if (music_ == nullptr || g_dead.load()) return;
        g_notify.store(nullptr);
        if (Mix_PlayingMusic() != 0) return;
        g_at_end.store(false);
        g_started.store(SDL_GetTicks());
        PauseDevice(false);
        if (Mix_PlayMusic(music_, -1) != 0) {
            g_dead.store(true);
            PauseDevice(true);
        }
    }

    void Rewind() override {
        Halt();
        g_at_end.store(false);
    }

    void Close() override {
        if (music_ == nullptr) return;
        Halt();
        Mix_FreeMusic(music_);
        music_ = nullptr;
        path_.clear();
        g_notify.store(nullptr);
    }

    const std::string& OpenPath() const override { return path_; }
    bool IsSilent() const override { return false; }
    bool IsPlaying() const override { return music_ != nullptr && Mix_PlayingMusic() != 0; }

private:
    // Stops playback without a notification.
    void Halt() {
        g_halting.store(true);
        Mix_HaltMusic();
        g_halting.store(false);
        PauseDevice(true);
    }

    Mix_Music* music_ = nullptr;
    std::string path_;
};

}  // namespace

std::unique_ptr<MusicDevice> CreateSilentMusicDevice() { return std::make_unique<SilentMusicDevice>(); }

std::unique_ptr<MusicDevice> CreateMusicDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return CreateSilentMusicDevice();
    MusicDoneEventType();
    Mix_Init(MIX_INIT_MP3);
    // The game plays only music: a large buffer lets the audio thread wake
    // about five times a second instead of twenty, and a track's start may
    // come a fifth of a second late without anyone hearing it.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, kMixerFrames) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return CreateSilentMusicDevice();
    }
    return std::make_unique<MixerMusicDevice>();
}

}  // namespace platform
