/*
 * Writes the opening values of a game straight into the shared game and screen records; it runs at
 * start-up and again through StartNewGameHook. Options, calendar and map cell come first, then the
 * hero, the guest slot and the bag. The bag comes last, with its equipment index rebuilt once the
 * rows are filled.
 */
#include "app/new_game.h"

#include "app/shell.h"
#include "common/state.h"
#include "content/content.h"
#include "debug/debug_mode.h"
#include "party/members.h"
#include "ui/screen_ids.h"

namespace {

// Growth rates of slots 1 to 5: hit points, magic points, strength,
// intelligence, agility.
constexpr std::int16_t kGrowthRates[6][6] = {
    {0, 0, 0, 0, 0, 0},         {0, 170, 40, 110, 35, 70}, {0, 150, 10, 90, 7, 80},
    {0, 100, 180, 45, 100, 40}, {0, 140, 160, 75, 80, 65}, {0, 75, 80, 75, 80, 65},
};

// The table is indexed by slot then stat, the game state by stat then slot. Index 0 of both is
// filler: slot 1's strength rate is kGrowthRates[1][3], 110, and lands in GrowthRate[3][1].
void SetGrowthRates(int slot) {
    for (int stat = 1; stat <= 5; ++stat) game.GrowthRate[stat][slot] = kGrowthRates[slot][stat];
}

// Writes to column 1, the hero's, and sets item and count only; anything else a row needs must be
// set by the caller.
void PutInBag(int row, std::int16_t item, std::int16_t count) {
    game.Inventory[kInvItem][row][1] = item;
    game.Inventory[kInvCount][row][1] = count;
}

}  // namespace

void InitNewGameState() {
    screen.VersionNumber = 1.19f;
    game.NextLevelExponent = 2.3f;

    screen.DisplaySpeed = 2;
    ApplyDisplaySpeed();

    screen.AutoIllustration = 1;
    screen.AutoHelp = 1;
    game.WeatherDrifts = 1;
    screen.DebugMode = 0;
    EndDebugToggles();
    screen.tit = kTitle;
    screen.InfoTab = 0;
    screen.TextOriginX = 0;
    screen.TextOriginY = 0;
    screen.PanelOffsetY = 26;
    game.pr = 0;
    game.PartySize = 1;
    screen.SelectedMember = 1;
    screen.SavedFieldTwenty = 20;
    game.GameClock[kClockMonth] = 10;
    game.GameClock[kClockDay] = 25;
    game.GameClock[kClockHour] = 14;
    game.GameClock[kClockMinute] = 0;
    game.MapPosX = 25;
    game.MapPosY = 20;
    // The previous cell starts equal to the current one, so no move is on record yet.
    game.MapPrevX = 25;
    game.MapPrevY = 20;
    RestoreStartingShopPrices();

    // The hero.
    game.CombatantName[1] = "vize";
    // Slots 2 to 4 get their rates here although PartySize is 1, so they are in place before
    // anyone fills those slots.
    for (int slot = 1; slot <= 4; ++slot) SetGrowthRates(slot);
    game.MemberLevel[1] = 1;
    game.CombatantHP[1] = 18;
    game.CombatantMaxHP[1] = 18;
    game.CombatantMP[1] = 0;
    game.CombatantMaxMP[1] = 0;
    game.CombatantStr[1] = 6;
    game.CombatantBaseStr[1] = 6;
    game.CombatantInt[1] = 7;
    game.CombatantBaseInt[1] = 7;
    game.CombatantAgi[1] = 5;
    game.CombatantBaseAgi[1] = 5;
    game.MemberCharm[1] = 7;
    game.MemberBaseCharm[1] = 7;
    game.MemberSpareValue[1] = 6;
    game.MemberRow[1] = 0;
    game.CombatantFatigue[1] = 0;
    game.CombatantHunger[1] = 650;
    game.MemberSheet[kSheetKnowledge][1] = 5;
    game.MemberSheet[kSheetLuck][1] = 12;
    game.MemberSheet[kSheetHungerRate][1] = 3;
    game.MemberSheet[kSheetFatigueRate][1] = 2;

    // The guest slot (a guest joining through the story overwrites most of it).
    game.MemberLevel[5] = 1;
    game.CombatantMaxHP[5] = 18;
    game.CombatantMP[5] = 6;
    game.CombatantMaxMP[5] = 6;
    game.CombatantStr[5] = 5;
    game.CombatantInt[5] = 12;
    game.CombatantAgi[5] = 5;
    game.CombatantBaseAgi[5] = 5;
    game.MemberCharm[5] = 5;
    game.MemberBaseCharm[5] = 5;
    game.MemberSpareValue[5] = 4;
    game.CombatantFatigue[5] = 4;
    game.CombatantHunger[5] = 40;
    SetGrowthRates(5);

    // The starting bag: the map, 20 gold coins and three pieces worn.
    game.SetupMember = 1;
    ClearMemberInventory();
    PutInBag(0, 1, 1);
    PutInBag(1, 17, 20);
    PutInBag(2, 100, 1);
    // PutInBag leaves durability alone, so item 100 in row 2 gets its own from the content table.
    game.Inventory[kInvDurability][2][1] = content.ItemStat[kItemNewDurability][100];
    PutInBag(3, 200, 1);
    PutInBag(4, 360, 1);
    // Must follow the last PutInBag, or the index would miss rows added after it.
    RebuildEquipIndex();
}
