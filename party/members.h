// Companions joining, leaving and coming back, and the bag set-up that every
// start of a member uses.
#pragma once

// Fill slot 2, 3 or 4 with its companion's starting record, bag and worn
// equipment. The slot's growth rates and battle order stay; everything else
// of the slot starts afresh. None of them changes PartySize: the caller does.
void SetUpSecondMember();
void SetUpThirdMember();
void SetUpFourthMember();

// Clears everything of a slot that a new occupant must not inherit from a
// monster of the last battle or an earlier occupant: name, values, sheet,
// conditions, battle modifiers, spell book, bag and worn rows. The slot's
// growth rates and battle order stay.
void ClearMemberRecord(int slot);

// Empties every row of the bag of slot SetupMember and wears nothing.
void ClearMemberInventory();

// Wears every equippable item in the bag of slot SetupMember: EquipRow and
// the row's worn slot. A later row of the same equipment slot takes the slot
// off the earlier one; a weapon worn out to durability 0 is not put on.
void RebuildEquipIndex();

// Copies the record of slot ParkSlotFrom over slot ParkSlotTo (parking a
// companion in slot 10 and bringing it back). The name, battle row, growth
// rates, conditions, battle modifiers and load stay with the slot.
void CopyMemberRecord();
