// The battle view: monster boxes, party panel, battlefield, actor arrow and,
// in debug mode, the turn order; and the strike marker drawn over it.
#pragma once

#include "platform/surface.h"

namespace battle {

// Draws the whole view from the battle records. Leaves TextOriginX 0,
// PanelOffsetY 26 and WorkValue 20; changes no battle state.
void DrawBattleScreen(platform::Surface& dc);

// The burst with DamagePoints over the row of WeaponTarget (monster column
// after a member's blow, party column after a monster's or a cursed
// return); nothing when DamagePoints is below 1.
void DrawTargetMarker(platform::Surface& dc);

// A damage in large white digits over a black shadow 2 pixels right and
// down, its top at y0 and its left edge at x0 + 200 (one digit) or x0 + 180
// (two or more), the row origin being (x0, y0). Leaves the body font
// selected and the text colour white.
void DrawDamageNumber(platform::Surface& dc, int x0, int y0, int damage);

// The colour of the battlefield's ground for a ground kind: the scene's
// nearest ground band.
platform::Color BattleGroundColor(int ground);

}  // namespace battle
