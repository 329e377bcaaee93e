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

// The colour of the battlefield's ground for a ground kind: the scene's
// nearest ground band.
platform::Color BattleGroundColor(int ground);

}  // namespace battle
