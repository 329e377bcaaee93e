// Drawing routines shared by many screens: the clear, the popup frame, the
// starfield and pictures drawn at fixed places.
#pragma once

#include <string>
#include <string_view>

#include "platform/surface.h"

// A text in `color` over a copy in `shadow` offset by (dx, dy) (one pixel
// right and down unless given); leaves `color` as the text colour.
void DrawShadowedString(platform::Surface& dc, int x, int y, std::string_view text, platform::Color shadow,
                        platform::Color color = platform::Rgb(255, 255, 255), int dx = 1, int dy = 1);

// The text as it fits in `width` pixels in the selected font: whole when it
// fits, else cut between two characters and ended with "…".
std::string FitToWidth(const platform::Surface& dc, std::string_view text, int width);

// A line from (x1, y1) to (x2, y2) with the selected pen, the end point not drawn.
void DrawLine(platform::Surface& dc, int x1, int y1, int x2, int y2);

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
