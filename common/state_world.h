// The world around the story: calendar, clock, the weather switch, the route
// map and the work values of the scene drawing.
#pragma once

#include <cstdint>

#include "common/table.h"

// A date and time of day without a year: fields 1 month (1..12), 2 day of the
// month, 3 hour (0..23), 4 minute (0..59, in practice a multiple of 10).
using ClockValue = Int16Table<4>;
enum ClockField : int { kClockMonth = 1, kClockDay = 2, kClockHour = 3, kClockMinute = 4 };

struct WorldState {
    ClockValue GameClock{"GameClock"};  // the current date and time
    ClockValue Deadline{"Deadline"};    // the one pending appointment

    std::int16_t WeatherNow = 1;     // the current weather 1..6 (clear .. thunderstorm)
    std::int16_t WeatherDrifts = 0;  // 1: the weather drifts in the ten-minute step

    // The route map: the party's cell and the cell before the last move.
    std::int16_t MapPosX = 0;
    std::int16_t MapPosY = 0;
    std::int16_t MapPrevX = 0;
    std::int16_t MapPrevY = 0;
    std::int16_t MapResetPending = 0;  // 1: start a new map at the next paint
    std::int16_t MapViewToggle = 0;    // click count of the map view screen, 0 or 1

    // Work values of the sky drawing (recomputed whenever the sky is drawn).
    std::int16_t SkyShade = 0;  // blue level of the sky, 0..120
    std::int16_t MoonX = 0;     // top-left corner of the moon's 50 x 50 box
    std::int16_t MoonY = 0;
    std::int16_t MoonDay = 0;  // day of the month used for the moon's phase

    // The info tab to return to after the picture tab (not reset by a new game).
    std::int16_t SavedInfoTab = 0;

    bool operator==(const WorldState&) const = default;
};
