// The full-page screens outside the story: the title page and its menu
// (screen 1), the record menu (28), the prologue pages (30, and 1 when keys
// leaf on), the how-to-play pages (37) and the game-over screen (4).
#pragma once

#include <span>

#include "platform/surface.h"
#include "ui/screen_table.h"

// The rows of these screens in the table of screens: kTitle (with the message
// pauses), kGameOver, kRecordMenu, kPrologue, kHowToPlay.
std::span<const ScreenRow> AppScreenRows();

// The page named by ScreenStep: 0 the title page (with the start menu on
// screen 1, the record menu otherwise), 1..4 the prologue pages; moves
// ScreenStep on by one. Any other ScreenStep draws nothing.
void DrawTitleOrPrologue(platform::Surface& dc);
// The how-to-play page named by ScreenStep (1..3), after moving it on by one.
void DrawHowToPlayPage(platform::Surface& dc);
// The game-over lines, by PartySize.
void DrawGameOver(platform::Surface& dc);

// Click cases (ClickY set; each sets RepaintWanted when it acts).
void HandleTitleScreenClick();  // screen 1
void HandleRecordMenuClick();   // screen 28
void HandlePrologueClick();     // screen 30
void HandleHowToPlayClick();    // screen 37
void HandleGameOverClick();     // screen 4
