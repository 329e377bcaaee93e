// Screen state: what the window shows and the input in flight.
#pragma once

#include <cstdint>
#include <string>

#include "common/table.h"

struct ScreenState {
    std::int16_t tit = 0;             // current screen 0..39
    std::int16_t ScreenStep = 0;      // sub-state of the screen
    std::int16_t InfoTab = 0;         // tab of the info panel 0..5
    std::int16_t SelectedMember = 0;  // slot chosen in the party panel
    std::int16_t ClickX = 0;          // last left-button release
    std::int16_t ClickY = 0;
};
