// The item protocol: every part of the game gives items to a member through
// ObtainItem and takes them through RemoveInventoryItem.
//
// The caller sets WorkValue (the item), WorkValue2
// (the count), ItemQuiet (1 = write nothing to the message log),
// ObtainUnidentified (1 = a new single item arrives unidentified) and
// SelectedMember (the member), calls the routine and tests WorkValue == 1000
// for success; on failure WorkValue still holds the item number. Both leave
// the last line they composed in LineBuffer and set InfoTab to 0.
#pragma once

#include <cstdint>

// Gold coins, the item every price, fee, gift of money and reward is counted in.
constexpr int kGoldCoins = 17;

// WorkValue after a successful call.
constexpr std::int16_t kItemDone = 1000;

// Gives the item to SelectedMember: a counted item joins the row that holds
// it, a single item takes an empty row of its own with its durability (and,
// on the loot screen, a chance of a curse). With a full bag one of the
// receiver's rows is first handed to the last member with room. Empties the
// message log first and, unless quiet, logs every line with tag 11.
void ObtainItem();

// Takes WorkValue2 pieces of the item from the first row of SelectedMember
// that holds at least that many; a row that reaches 0 is emptied. A count of
// 0 succeeds without a change or a loss line; a negative count fails. Unless
// quiet, empties the log and logs the line (empty on failure) with tag 11.
void RemoveInventoryItem();

// Moves every loot entry marked on the loot screen into the bag of
// SelectedMember through ObtainItem (not quiet; unidentified as the entry
// says). An entry that was placed loses its item and its mark; one that did
// not fit stays marked. Then the loot screen goes back to choosing items.
void TakeSelectedLoot();
