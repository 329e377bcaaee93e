// Drawing routines shared by many screens: the clear, the popup frame, the
// starfield and pictures drawn at fixed places.
#pragma once

#include "platform/surface.h"

// Fills the surface with black; leaves PenBlack and BrushBlack selected.
void ClearScreen(platform::Surface& dc);

// The box of the item, spell and quantity popups at the text origin and the
// panel offset; leaves PenWhite and BrushPurple selected.
void DrawPopupFrame(platform::Surface& dc);

// 1001 stars at random places, brighter towards the left and right edges;
// leaves PenBlack selected.
void DrawStarfield(platform::Surface& dc);

// The grey of a star at column x: |512 - x| / 2, at most 255.
int StarShade(int x);

// Copies width x height pixels of the picture file game.PicturePath from its
// top-left corner to (x, y). A missing or unreadable file draws nothing.
// Returns false when the picture could not be loaded.
bool DrawPictureFile(platform::Surface& dc, int x, int y, int width, int height);
