// What the debug pages share: their colours, drawing one text in a colour,
// and the header row of the list pages (monsters, paragraphs, items) with
// its page buttons.
#pragma once

#include <string>

#include "platform/surface.h"

namespace debug_page {

inline constexpr platform::Color kWhite = platform::Rgb(255, 255, 255);
inline constexpr platform::Color kLightCyan = platform::Rgb(155, 255, 255);
inline constexpr platform::Color kRed = platform::Rgb(255, 55, 55);
inline constexpr platform::Color kPaleGreen = platform::Rgb(185, 255, 205);
inline constexpr platform::Color kLightBlue = platform::Rgb(155, 155, 255);

// The last page of the debug lists.
inline constexpr int kLastListPage = 10;

// Draws `text` at (x, y) in `colour`, once, without a shadow; the colour
// stays selected.
void Text(platform::Surface& dc, int x, int y, platform::Color colour, const std::string& text);

// The title of a list page at (0, 0): `title` + "(" + the page + ")", in
// the current colour.
void DrawListTitle(platform::Surface& dc, const std::string& title);

// The buttons "Δ" (160), "▼" (200), "切り替え" (240) and "戻る" (320) of the
// monster lists and the paragraph manager, in the current colour.
void DrawListButtons(platform::Surface& dc);

// The page buttons of every list page, in the header row (y < 20): "Δ"
// (160 < x < 200) turns back while the page is above 0, "▼" (200 < x < 240)
// on while it is below 10. True when the page changed (and a repaint is
// wanted).
bool TurnListPage(int x, int y);

// The header clicks of the monster lists and the paragraph manager: the
// page buttons, "切り替え" (240 < x < 300) steps ListView through 0 ..
// views - 1 and round, "戻る" (320 < x < 360) returns to the debug menu.
void HandleListHeaderClick(int views);

}  // namespace debug_page
