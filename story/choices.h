// The choice list under the paragraph page: "∇ 続く" while the text goes on,
// then the story choices of the paragraph in ten slots of two columns, the
// pick-up and rest entries where resting is allowed, and the debug entry.
#pragma once

#include "platform/surface.h"

// True when story choice c (1 to 10) of record rec leads somewhere: its
// target is above 0 and that paragraph has a record. The choice list draws
// exactly these choices and the paragraph screen's click takes only these.
bool ChoiceLeadsSomewhere(int c, int rec);

// Draws the list for the current paragraph and records in ChoiceMenu which
// slot holds the last story choice, the pick-up entry and the rest entry.
void DrawChoiceList(platform::Surface& dc);
