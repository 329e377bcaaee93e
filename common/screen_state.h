// Screen state: what the window shows and the input in flight, the display
// settings, the drawing origins and the message log.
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

    // Settings (saved with the game).
    std::int16_t DisplaySpeed = 0;  // 1 fast, 2 normal, 3 slow
    std::int16_t DebugMode = 0;     // 0 off, 2 armed, 1 on

    // Drawing origins of the text and of the lower panel.
    std::int16_t TextOriginX = 0;
    std::int16_t TextOriginY = 0;

    // Message log: 19 lines, each with its tag (0 = empty).
    TextTable<18> LogLine{"LogLine"};
    Int16Table<18> LogTag{"LogTag"};
    std::int16_t NextLogTag = 0;  // tag of the next appended line
};
