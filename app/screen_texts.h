// The texts of the prologue and how-to-play pages: authored in
// content/data/screens.txt, compiled into the program and read at start-up.
//
// The file is a tab-separated table with the columns
//   page   prologue1..prologue4 or help1..help3
//   x      the left edge, or "centre" for a prologue line centred by its bytes
//   y      the row
//   colour white or pink
//   text   the line (may be empty: a blank row)
// Lines starting with '#' are comments; empty lines are skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/surface.h"

struct ScreenTextLine {
    int x = 0;  // left edge; kCentredLine for a centred prologue line
    int y = 0;
    platform::Color color = 0;
    std::string text;  // CP932
};

constexpr int kCentredLine = -1;

struct ScreenTextPages {
    std::vector<ScreenTextLine> prologue[5];  // pages 1..4
    std::vector<ScreenTextLine> help[4];      // pages 1..3
};

extern ScreenTextPages ScreenTexts;

// Reads the built-in screen texts into ScreenTexts (the pages are emptied
// first). A faulty row is left out and described in ScreenTextProblems().
void LoadScreenTexts();
// Parses CP932 table text into ScreenTexts (LoadScreenTexts with other bytes).
void ParseScreenTexts(std::string_view cp932);
const std::vector<std::string>& ScreenTextProblems();
