// Millisecond ticks and sleep: the real clock, or a virtual one for tests
// (sleep advances virtual time and returns at once).
#pragma once

#include <cstdint>

namespace platform {

std::uint32_t TickCount();
void SleepMs(std::uint32_t milliseconds);

// Switches to the virtual clock, starting at `start` ms.
void UseVirtualClock(std::uint32_t start = 0);
void UseRealClock();
bool ClockIsVirtual();

}  // namespace platform
