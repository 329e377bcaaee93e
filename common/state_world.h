// The world around the story: calendar, clock, the map position.
// (The current weather is a content table: content.WeatherNow.)
#pragma once

#include <cstdint>

#include "common/table.h"

struct WorldState {
};
