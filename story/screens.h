// The rows of the story's screens in the table of screens.
#pragma once

#include <span>

#include "ui/screen_table.h"

// kParagraph (the story page) and kMapReading.
std::span<const ScreenRow> StoryScreenRows();
