// Paragraph state: the current paragraph, its page, the entry triggers and the story flags.
#pragma once

#include <cstdint>

#include "common/table.h"

struct StoryState {
    std::int16_t pr = 0;      // current paragraph
    std::int16_t prpage = 0;  // page offset
    std::int16_t boss = 0;    // pending fixed battle
    Int16Table<501> StoryFlag{"StoryFlag"};
};
