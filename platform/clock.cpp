/*
 * Supplies millisecond time and waiting, either from SDL or from a counter that only SleepMs and
 * UseVirtualClock move, so that callers use the same functions with both.
 */
#include "platform/clock.h"

#include <SDL.h>

namespace platform {
namespace {
bool g_virtual = false;
std::uint32_t g_virtual_now = 0;
}  // namespace

std::uint32_t TickCount() { return g_virtual ? g_virtual_now : SDL_GetTicks(); }

void SleepMs(std::uint32_t milliseconds) {
    if (g_virtual) g_virtual_now += milliseconds;
    else SDL_Delay(milliseconds);
}

void UseVirtualClock(std::uint32_t start) {
    g_virtual = true;
    g_virtual_now = start;
}

void UseRealClock() { g_virtual = false; }

bool ClockIsVirtual() { return g_virtual; }

}  // namespace platform
