// The two monster list pages: by number (screen 32, 36 monsters a page, the
// name coloured by how often the areas' encounter lists name the monster)
// and by area (screen 31, six areas a page with the five monsters of each).
// ListView picks the view: 0 stats, 1 equipment, 2 rewards.
#pragma once

#include "platform/surface.h"

void DrawMonsterList(platform::Surface& dc);
void DrawMonsterListByArea(platform::Surface& dc);

// The header clicks of both pages: "Δ", "▼", "切り替え" (views 0, 1, 2 and
// round) and "戻る" to the debug menu.
void HandleMonsterListClick();

// How many times the encounter lists of areas 1 to 40 name monster m (each
// of the five columns counts; areas 0 and 41 up are not counted). 0 for a
// number outside the monster tables.
int MonsterAppearanceCount(int m);
