// The paragraph event script: on entering a paragraph, the paragraph entry of
// the paint runs the scripted body that belongs to the paragraph's number.
//
// RunParagraphEvent first applies the guard (areas 33 and 34 stay closed in
// the daytime until story flag 102 is set), then selects the body by the
// paragraph number: the keys are compared in ascending order and the body of
// the first equal key runs; a number without a key runs nothing.
//
// Bodies are built from the primitives below, each of which has exactly one
// implementation here. The bodies live by family in story/events/ (story
// gates, shops, counters, ...), one file each; every family hands over its
// table of EventBody rows and the script merges them once.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/surface.h"
#include "story/events/event_body.h"

// Runs the event of paragraph pr once: the guard, then the selected body.
void RunParagraphEvent(platform::Surface& dc);

// The game's table of bodies: every family's rows merged, keys ascending.
std::span<const EventBody> GameEventBodies();
// The table the script selects from: the game's own unless a test has put
// its own fixture story in place. An empty span restores the game's table.
void UseEventBodies(std::span<const EventBody> bodies);

// ---------------------------------------------------------------------------
// Primitives of the bodies. Flag n is StoryFlag[n]; gold coins are item 17.

// Redirect: pr := paragraph. The body goes on; the new paragraph's body runs
// in the entry's second run.
void RedirectTo(int paragraph);

// Tests.
bool FlagIs(int flag, int value);
bool FlagBelow(int flag, int value);
bool PartySizeIs(int size);
bool HourAtMost(int hour);
bool HourAtLeast(int hour);
bool HourIs(int hour);
// The date of GameClock against Deadline: the same month and day; month x 31
// + day greater than the deadline's.
bool DateIsDeadlineDate();
bool DatePassedDeadline();
// The day of the month is even (the day halved equals its floor).
bool DayIsEven();
// After an item call: WorkValue is 1000 (the item was given or taken).
bool ItemCallSucceeded();
// PartySize is below `size`.
bool PartySizeBelow(int size);
// The member in the slot bears the name (CP932).
bool MemberNameIs(int slot, const std::string& name);
// The item placed on the counter still lies in the bag row it came from
// (CounterItemInPlace), so the counter's deal can be made.
bool CounterDealStands();

// Registers the bodies keep outside the story flags (the shop, inn and slot
// picked, the door worked, the arena's next match, the dial code, the choice
// taken, the item on the counter), read through these two so that the story's reachability check can
// answer them: the register's value, and whether it holds `value`.
std::int16_t ReadRegister(const std::int16_t& reg);
bool RegisterHolds(const std::int16_t& reg, int value);

// Flag set and flag step.
void SetFlag(int flag, int value);
void StepFlag(int flag);

// Message pause: tit := 1, ScreenStep := 6. The entry rolls no random
// encounter, the page shows log lines 0 and 1 instead of the choices, and the
// next click returns to the page with its choices.
void OpenMessagePause();

// Give: the item protocol's ObtainItem for SelectedMember, not quiet.
void GiveItem(platform::Surface& dc, int item, int count);
// Take: RemoveInventoryItem for SelectedMember (quiet 1 in one body).
void TakeItem(platform::Surface& dc, int item, int count, int quiet = 0);
// Refund after a paid give failed: the price in gold coins comes back.
void RefundGold(platform::Surface& dc, int price, int quiet = 1);

// Arms a fixed battle: EncounterType, MonsterCount (1 to 4), boss := 1,
// WorkArg := 1. The page starts it after the paragraph's last page.
void ArmScriptedBattle(int monsterType, int monsterCount);
// A count of monsters drawn at random: the truncation of 1 + 3 x fraction.
std::int16_t DrawMonsterCount();

// Music pick: MusicNumber := k and the music record's track name: 1
// "./music/castle.mp3", 2 "./music/well.mp3", 3 "./music/remu.mp3".
void PickStoryMusic(int k);

// Deadline := (month of GameClock, its day + 2, hour, minute 0), carried.
void SetDeadline(int hour);
// GameClock: the next day, 10:00, carried.
void SetClockToNextMorning();

// Party loop over slots 1 to PartySize: add to or set one value of every member.
enum class PartyValue { HitPoints, Hunger, MagicPoints, Fatigue, AdventurePoints };
void AddToParty(PartyValue value, int amount);
void SetForParty(PartyValue value, int amount);

// Damage to the party: every member from slot 1 to PartySize loses the hit
// points, never going below 0 (the panel of the same frame shows 0, and the
// next paint's check finds a wiped-out party).
void DamageParty(int hitPoints);

// True when a member from slot 1 to PartySize holds the item in the bag.
bool PartyHoldsItem(int item);
// True when a row of the bag of the member in `slot` holds the item (a plain
// read of the bag: no story test is told).
bool MemberHoldsItem(int slot, int item);

// SelectedMember := member when the member is in the party, else the hero:
// a gift meant for a companion who is not there goes to the hero.
void SelectStoryMember(int member);

// --- What the bodies read ---------------------------------------------------

// The values the tests and the takes above compare, as a tool that explores
// the story learns them (which flags at which value, which items, which party
// sizes, which hours, prices in gold). Null in the game.
enum class StoryRead { kFlag, kFlagBelow, kPartySize, kHour, kDeadline, kDayParity, kItem, kTake };
using StoryReadHook = void (*)(StoryRead what, int first, int second);
extern StoryReadHook StoryReadObserver;

// --- The story's reachability check ---------------------------------------

// The check (tools/reach) runs every body "abstractly": with an oracle
// installed, every test above asks the oracle instead of the game, every
// random draw and register read is the oracle's pick, and every effect is
// told to it, so that the check can walk each way through a body. The game
// state is still written as in play (the check runs on a scratch copy); only
// the event text line is not drawn. Null in the game.
enum class StoryTest {
    kFlag,               // FlagIs(first, second)
    kFlagBelow,          // FlagBelow(first, second)
    kPartySize,          // PartySizeIs(first), PartySizeForCompanions(first)
    kPartySizeBelow,     // PartySizeBelow(first)
    kHourAtMost,         // HourAtMost(first)
    kHourAtLeast,        // HourAtLeast(first)
    kHourIs,             // HourIs(first)
    kDeadlineDate,       // DateIsDeadlineDate()
    kDeadlinePassed,     // DatePassedDeadline()
    kDayEven,            // DayIsEven()
    kItemCallSucceeded,  // ItemCallSucceeded()
    kHoldsItem,          // PartyHoldsItem(first)
    kCompanionParked,    // CompanionIsParked()
    kMemberName,         // MemberNameIs(first, ...)
    kCounterDeal,        // CounterDealStands()
};
enum class StoryEffect {
    kSetFlag,    // (flag, value)
    kStepFlag,   // (flag)
    kGive,       // (item, count): GiveItem and RefundGold
    kTake,       // (item, count)
    kRedirect,   // (paragraph)
    kBattle,     // (monster type, count)
    kPartySize,  // (size): CompanionJoins and CompanionLeaves
};
class StoryOracle {
public:
    virtual ~StoryOracle() = default;
    virtual bool Test(StoryTest test, int first, int second) = 0;
    // A random draw: one of low..high.
    virtual int Draw(int low, int high) = 0;
    // A register read through ReadRegister: the value the body goes on with;
    // through RegisterHolds: the answer.
    virtual int Register(const std::int16_t* reg) = 0;
    virtual bool RegisterTest(const std::int16_t* reg, int value) = 0;
    virtual void Effect(StoryEffect effect, int first, int second) = 0;
};
extern StoryOracle* StoryAbstractOracle;

// --- Companions joining and leaving ---------------------------------------

// The values of a member that a body can write. Strength, agility,
// intelligence and charm are written to the base and the current value alike
// (the next paint derives the current one from the base).
enum class MemberStat {
    MaxHitPoints,
    HitPoints,
    MaxMagicPoints,
    MagicPoints,
    Strength,
    Agility,
    Intelligence,
    Charm,
    Fatigue,
    Hunger,
    Level,
    SpareValue
};
void SetMemberStat(int slot, MemberStat stat, int value);
// The member's name (CP932) and its saved length.
void SetMemberName(int slot, const std::string& name);
// A spell-book entry: its name (CP932), target mode and rune, at level 1.
void WriteSpellBookEntry(int slot, int entry, const std::string& name, int mode, int rune);

// The guard of every companion body: true when PartySize is the size the
// story expects there. Any other size (a random battle won there, a load, an
// unexpected route) would pull a stale or monster-filled slot into the party
// or silently drop a member, so the body then changes nothing of the party
// and this writes one log line saying so.
bool PartySizeForCompanions(int expected);
// Joining: PartySize := size, then the slot's set-up routine.
void CompanionJoins(int partySize, void (*setUp)());
// Leaving: PartySize := size and the leaving slot's hit points := 0.
void CompanionLeaves(int partySize, int slot);
// Leaving for a while: the member's record and name are copied into the
// parking slot 10, which then holds one parked member.
void ParkCompanion(platform::Surface& dc, int slot);
// True while slot 10 holds a parked member who has not come back.
bool CompanionIsParked();
// Coming back: the parked record and name are copied from slot 10 into the
// slot, and slot 10 holds nobody afterwards.
void BringBackCompanion(platform::Surface& dc, int slot);
// The guest slot 5 emptied before a guest is written into it, so that the
// guest carries nothing of the monster or guest that stood there before.
void ClearGuestSlot();

// Random draw: the truncation of a + b x fraction.
std::int16_t DrawRandomValue(double a, double b);

// Draws LineBuffer at (TextOriginX, TextOriginY + 80), shadowed, before the
// scene and the page are drawn on the same frame.
void DrawEventTextLine(platform::Surface& dc);

// Price rise: the price of a shop slot := the truncation of price x 1.1
// (never beyond 32767).
void RaiseShopPrice(int shop, int slot);
