// Music: open an MP3 file by name, play it with a finished notification,
// rewind, close. A missing or undecodable file is silence.
#pragma once

#include <memory>
#include <string>

namespace platform {

class Window;

class MusicDevice {
public:
    virtual ~MusicDevice() = default;
    // Opens a track; false (and silence) when it cannot be opened.
    virtual bool Open(const std::string& path) = 0;
    // Plays from the current position; at the end, `notify` receives a
    // music-finished event (nothing when no track is open).
    virtual void Play(Window* notify) = 0;
    // Plays from the current position and, at the end, on from the start
    // again inside the mixer, without a gap and without a notification.
    virtual void PlayLooped() = 0;
    virtual void Rewind() = 0;
    virtual void Close() = 0;
    // The path of the open track ("" when none).
    virtual const std::string& OpenPath() const = 0;
    // True for the silent device (also when it stands in for a missing audio device).
    virtual bool IsSilent() const = 0;
    // True between Play and the end of the track (or Rewind, Close).
    virtual bool IsPlaying() const = 0;
};

// SDL2_mixer back end; falls back to the silent device when the audio device
// cannot be opened. One at a time. The end of a track reaches the window
// through Window::PostMusicDone, called on the audio thread: the SDL window
// turns it into an SDL event (thread-safe); the headless window is meant for
// the silent device.
std::unique_ptr<MusicDevice> CreateMusicDevice();
// Silent device: keeps the calls' bookkeeping (Open always succeeds and
// records the path), plays nothing and never notifies.
std::unique_ptr<MusicDevice> CreateSilentMusicDevice();

}  // namespace platform
