// Stand-in rows for screens whose subsystem a test leaves out: the screen
// then counts as part of the game (clicks may open it) while its paint draws
// nothing.
#pragma once

#include "ui/screen_table.h"

inline void InstallStandInRow(ScreenId id, void (*click)() = nullptr, ScreenLayout layout = ScreenLayout::kStory) {
    const ScreenRow row{id, [](platform::Surface&) {}, click, layout};
    InstallScreenRows({&row, 1});
}
