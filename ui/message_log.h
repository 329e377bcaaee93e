// The message log: the game's common report channel.
//
// A routine builds one line in game.LineBuffer, sets screen.NextLogTag to say
// who speaks and calls AppendLogLine; nothing is drawn then. DrawMessageLog
// draws the whole log as the lower panel of the battle screen. The lines live
// in screen.LogLine / screen.LogTag; a line is empty while its tag is 0.
#pragma once

#include <cstdint>

#include "common/state.h"
#include "platform/surface.h"

// Tags of the log lines: 1 to 9 the slot that speaks or acts.
constexpr std::int16_t kLogTagEmpty = 0;
constexpr std::int16_t kLogTagHero = 1;
constexpr std::int16_t kLogTagFormula = 10;  // kept only while DebugMode is 1 (on)
constexpr std::int16_t kLogTagSystem = 11;   // items, spells, announcements, turn ends

// Appends game.LineBuffer with the tag screen.NextLogTag: fills the first
// empty line while line 18 is free, otherwise scrolls the log up by one line
// (through game.TextScratch) and writes line 18. A formula line (tag 10) is
// dropped unless DebugMode is 1 (on; armed is off here too). A text longer than the 120 bytes a log
// line holds goes on in the next line (cut between two characters, same tag). Draws nothing.
void AppendLogLine();

// Empties every line (all tags 0; the texts stay until overwritten).
void ClearMessageLog();

// The colour of a line with the given tag on the battle screen.
platform::Color LogTagColor(std::int16_t tag);

// Draws the log panel (0, 382)-(1023, 766) and every line whose tag is at
// least 1, shadowed, at the text origin. Leaves the colour of the last line
// drawn as the text colour.
void DrawMessageLog(platform::Surface& dc);
