// Inside the platform layer only: the SDL event that carries the end of a
// track from the music back end to the SDL window.
#pragma once

#include <cstdint>

namespace platform {

// Registered with SDL once; the same value for every caller.
std::uint32_t MusicDoneEventType();

}  // namespace platform
