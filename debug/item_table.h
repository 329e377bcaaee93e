// The item table page (screen 34): one category of item numbers at a time
// (ListView 0 weapons, 1 helmets, 2 shields, 3 armour, 4 shoes, 5
// belongings), each row an item's name, power, weight and ItemStat columns
// 2 to 15. The weapons can be filtered by type (ListOption[1]) and any
// category ordered by power (ListOption[2] 1).
#pragma once

#include <vector>

#include "platform/surface.h"

// The item numbers of the current category in the order the page shows
// them: positions 0 to 2N of the category (N + 1 rows a page), a position
// the filter leaves out or past the item tables holding 0; ordered by
// ascending power over positions 0 to N (the rest in list order) when
// ListOption[2] is 1.
std::vector<int> ItemTableList();
// The rows of one page of the current category (N + 1).
int ItemTableRowsPerPage();
// Page p shows positions 36p to 36p + N, whatever the category.
constexpr int kItemTablePageStep = 36;

void DrawItemDebugTable(platform::Surface& dc);

// The header buttons: the pages, the categories and weapon filters, the two
// orders and "戻る" to the debug menu.
void HandleItemTableClick();
