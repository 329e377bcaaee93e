// The party upkeep that runs at the start of every paint: ranges, load limit,
// worn equipment, resistances, accessory bonuses, load, identification and
// agility, the selected member, the party wipe and the battle rows.
#pragma once

// Brings slots 1 to 10 back into their ranges and recomputes the load limit,
// the worn-equipment table, the resistances and the accessory bonuses; keeps
// SelectedMember within the party, sets tit 4 when the party is wiped out and
// corrects the battle rows of parties of three and four. Draws nothing.
void RecalcPartyStats();

// For slots 1 to 10: the weight carried, the unidentified marks that the
// holder's knowledge clears, and the agility left under the load.
void RecomputeLoadAndAgility();
