// The content store: every content table, filled once at start-up by
// LoadGameContent and read directly by index afterwards.
#pragma once

#include <cstdint>
#include <string>

#include "common/table.h"
#include "content/paragraphs.h"

struct ContentTables : ParagraphTables {
    // Rule and vocabulary tables.
    std::int16_t WeatherNow = 0;  // current weather 1..6 (changes during play)
    TextTable<10> WeatherName{"WeatherName"};
    TextTable<10> SaveSlotLabel{"SaveSlotLabel"};
};

extern ContentTables content;

// Fills every content table in the fixed load order. Called once at start-up.
void LoadGameContent();
