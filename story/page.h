// The paragraph page: the current page of the current paragraph's text, with
// the lines that a few paragraphs compute and insert (a shop's goods, an
// offer, a notice's date, the counters' fees, the auction's price).
#pragma once

#include <string_view>

#include "platform/surface.h"

// The shadow colour of the text of the paragraph screen.
inline constexpr platform::Color kStoryShadowColor = platform::Rgb(105, 55, 180);

// Draws one text of the paragraph screen transparently: a shadow copy one
// pixel right and one pixel down, then the text in white at (x, y).
void DrawStoryText(platform::Surface& dc, int x, int y, std::string_view text);

// Draws the inserted lines of the current paragraph and the page of its text
// that begins at prpage, up to the next page break or the end of the text.
// Sets PageState (lines drawn + 1, or -1 once the text is finished). When it
// draws the last page while a fixed battle is armed (boss 1) it starts the
// battle and switches to the battle help (AutoHelp 1) or the pause screen.
void DrawParagraphText(platform::Surface& dc);

// Told every page of a paragraph's text as DrawParagraphText draws it (the
// paragraph pr, the page's first line prpage), after the paragraph's body has
// run: a tool that checks the story against the state it is read in (the
// continuity check) installs it. Null in the game.
using PageShownHook = void (*)(int paragraph, int page);
extern PageShownHook PageShownObserver;
