// Resting, sleeping and pooling the party's gold (the rest screen's actions
// that change the party).
#pragma once

#include "platform/surface.h"

// RestTicks ten-minute steps (3, 6 or 12) at once: slots 1 to 4 lose 12
// fatigue each step on top of the step itself; then the rested notice.
void RestParty();

// One hour of sleep, the paint of the sleep screen: the growing line of
// "Ｚ", then up to six ten-minute steps with extra healing and recovery. The
// party wakes ("おはよう！！", then the message pause) once rested; in the
// wild each step may end in an ambush through the battle hook (while no
// battle is installed the sleep goes on undisturbed).
void RunSleep(platform::Surface& dc);

// The gold coins of every member go to SelectedMember through the item
// protocol: summed without wrapping, nothing given for 0, at most 32767 in
// the receiver's row with the rest left in the members' bags, every row
// restored when the receiver cannot take the coins.
void PoolPartyGold();
