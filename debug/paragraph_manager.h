// The paragraph manager page (screen 33): the paragraph numbers, 629 a page
// in 17 columns of 37, each with (by ListView) how many choices lead to it
// (0), the area of its record (1), its record index (2), or nothing (3);
// and in the header the page-length check of the whole story text.
#pragma once

#include <vector>

#include "platform/surface.h"

// The result of the page-length check: the records walked, and the last
// record (by index) with a page of more than 13 lines, or -1 when none.
struct PageLengthCheck {
    int records = 0;
    int overflowRecord = -1;
};

// Walks every text line slot in order: a record starts at its first line
// (records without lines are passed with the record after them; the end
// mark after the last record is none), an empty line ends a page, and the
// fourteenth line of a page marks its record.
PageLengthCheck CheckPageLengths();

// For every paragraph number 0..4000, how many choices of all records lead
// to it; a choice whose target lies outside that range is left out.
std::vector<int> ChoiceReferenceCounts();

void DrawParagraphManager(platform::Surface& dc);

// The header clicks: "Δ", "▼", "切り替え" (views 0 to 3 and round) and
// "戻る" to the debug menu.
void HandleParagraphManagerClick();
