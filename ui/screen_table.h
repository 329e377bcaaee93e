// The table of screens: for each screen its paint, its click case and the
// layout its panels take. Each subsystem hands the rows of its own screens
// over through one function returning std::span<const ScreenRow>, and the
// start-up installs them; the dispatcher then runs the row of screen.tit.
#pragma once

#include <cstdint>
#include <span>

#include "platform/surface.h"
#include "ui/screen_ids.h"

// How a screen lays out the panels that several screens share.
enum class ScreenLayout : std::uint8_t {
    kFullPage,  // a page of its own (title, prologue, game over, menus)
    kStory,     // the story layout: scene, page, info panel, party panel
    kBattle,    // the battle layout: the narrower party panel beside the command menu
};

struct ScreenRow {
    ScreenId screen;
    // Draws the screen and performs its step, after the dispatcher's common
    // start of the paint. Never null in a row.
    void (*paint)(platform::Surface& dc);
    // The click case: reads screen.ClickX / ClickY and the state, sets
    // RepaintWanted when the next frame must change. Null: a click on this
    // screen changes nothing.
    void (*click)();
    ScreenLayout layout;
};

// Empties the table (start-up and tests).
void ClearScreenTable();
// Installs rows; a later row for the same screen replaces an earlier one.
void InstallScreenRows(std::span<const ScreenRow> rows);
// The row of a screen value, or null when the screen has none (values
// outside 0..kScreenCount-1 included).
const ScreenRow* FindScreenRow(int tit);
bool ScreenHasRow(int tit);
// The layout of a screen value; kFullPage when it has no row.
ScreenLayout LayoutOfScreen(int tit);

// The hit test of every click case: true when a click coordinate lies
// strictly between two edges (an edge itself belongs to neither side).
inline bool Inside(int v, int low, int high) { return low < v && v < high; }

// Moves to a screen from a click: only when the screen has a row (a screen
// whose subsystem is not in the game yet is never opened). Sets tit and
// RepaintWanted and returns true; otherwise changes nothing.
bool OpenScreen(ScreenId screen);
