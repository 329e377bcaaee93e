/*
 * Runs the event that belongs to the current paragraph and supplies the tests and effects for
 * story events. RunParagraphEvent lets the area guard replace game.pr, looks the number up in the
 * active body table and calls the row's run function. Tests take their answer from
 * StoryAbstractOracle when one is installed, otherwise from game, and many also report to
 * StoryReadObserver. Many effects tell the oracle and then change game all the same. The item,
 * battle and companion helpers pass their arguments through shared fields of game, which must be
 * filled before the routine that reads them is called.
 */
#include "story/event_script.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/int16.h"
#include "common/random.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "party/counter.h"
#include "party/items.h"
#include "party/members.h"
#include "party/record.h"
#include "story/events/families.h"
#include "story/page.h"
#include "story/world_clock.h"
#include "story/world_route_map.h"
#include "ui/message_log.h"
#include "ui/music_record.h"
#include "ui/screen_ids.h"
#include "ui/shared_screens.h"

StoryOracle* StoryAbstractOracle = nullptr;

namespace {
// The oracle's answer when one is installed, else the game's.
bool Answer(StoryTest test, int first, int second, bool inPlay) {
    // The caller has already worked out inPlay, so any index used in it must be valid even when
    // the oracle's answer replaces it.
    return StoryAbstractOracle != nullptr ? StoryAbstractOracle->Test(test, first, second) : inPlay;
}
// Reports an effect without replacing it: the callers go on to change game whether or not an
// oracle listens.
void Tell(StoryEffect effect, int first, int second = 0) {
    if (StoryAbstractOracle != nullptr) StoryAbstractOracle->Effect(effect, first, second);
}
}  // namespace

namespace {

std::vector<EventBody> MergeFamilies() {
    std::vector<EventBody> rows;
    for (const EventBodyFamily family : kEventBodyFamilies) {
        const std::span<const EventBody> table = family();
        rows.insert(rows.end(), table.begin(), table.end());
    }
    // The sort is stable, so rows with the same key keep the order of their families; SelectBody
    // takes the first, which lets the earlier family win.
    std::stable_sort(rows.begin(), rows.end(), [](const EventBody& a, const EventBody& b) { return a.key < b.key; });
    return rows;
}

const std::vector<EventBody>& MergedBodies() {
    // Built on first use and not changed afterwards, so spans and row pointers into it stay valid.
    static const std::vector<EventBody> merged = MergeFamilies();
    return merged;
}

// The slot of a guest travelling with the party.
constexpr int kGuestSlot = 5;

// The paragraph that stands in for areas 33 and 34 in the daytime.
constexpr int kClosedAreaParagraph = 951;

// The guard before the selection: areas 33 and 34 stay closed until 17:00
// while flag 102 is 0.
void ApplyAreaGuard() {
    // Indexing with game.pr relies on the range check that RunParagraphEvent makes before calling
    // the guard.
    const int rec = content.gopr[game.pr];
    const int area = content.ParaAttr[kAttrArea][rec];
    if (area != 33 && area != 34) return;
    // Through the oracle, never the observer: the explorer learns the
    // bodies' reads, and the guard is no body.
    if (Answer(StoryTest::kFlag, 102, 0, game.StoryFlag[102] == 0) &&
        Answer(StoryTest::kHourAtMost, 16, 0, game.GameClock[kClockHour] < 17))
        game.pr = kClosedAreaParagraph;
}

std::span<const EventBody> ActiveBodies() {
    if (game.FixtureBodyCount > 0) return {game.FixtureBodies, game.FixtureBodyCount};
    return MergedBodies();
}

// The first row of the key (rows ascend); null when the key has none.
const EventBody* SelectBody(int paragraph) {
    for (const EventBody& row : ActiveBodies())
        if (row.key == paragraph) return &row;
    return nullptr;
}

}  // namespace

std::span<const EventBody> GameEventBodies() { return MergedBodies(); }

// Keeps only the pointer and length, so the caller's rows must outlive their use. An empty span
// has count 0, which makes ActiveBodies return to the merged table.
void UseEventBodies(std::span<const EventBody> bodies) {
    game.FixtureBodies = bodies.data();
    game.FixtureBodyCount = bodies.size();
}

void RunParagraphEvent(platform::Surface& dc) {
    // pr comes from a choice's target, a redirect or a loaded record: a
    // number outside the paragraph table has no record and no body.
    if (!decltype(content.gopr)::InRange(0, game.pr)) return;
    // Must come before the selection: when the guard sets pr to 951, it is the body of 951 that
    // runs, not that of the closed area.
    ApplyAreaGuard();
    const EventBody* row = SelectBody(game.pr);
    if (row != nullptr && row->run != nullptr) row->run(*row, dc);
}

// --- Redirects --------------------------------------------------------------

void RedirectTo(int paragraph) {
    // Only the number changes here. The rest of the calling body still runs, and the body of the
    // new paragraph is not started by this call.
    Tell(StoryEffect::kRedirect, paragraph);
    game.pr = Wrap16(paragraph);
}

// --- Tests ------------------------------------------------------------------

StoryReadHook StoryReadObserver = nullptr;

namespace {
void Read(StoryRead what, int first, int second = 0) {
    if (StoryReadObserver != nullptr) StoryReadObserver(what, first, second);
}
}  // namespace

bool FlagIs(int flag, int value) {
    Read(StoryRead::kFlag, flag, value);
    return Answer(StoryTest::kFlag, flag, value, game.StoryFlag[flag] == value);
}
bool FlagBelow(int flag, int value) {
    Read(StoryRead::kFlagBelow, flag, value);
    return Answer(StoryTest::kFlagBelow, flag, value, game.StoryFlag[flag] < value);
}
bool PartySizeIs(int size) {
    Read(StoryRead::kPartySize, size);
    return Answer(StoryTest::kPartySize, size, 0, game.PartySize == size);
}
bool PartySizeBelow(int size) { return Answer(StoryTest::kPartySizeBelow, size, 0, game.PartySize < size); }
bool MemberNameIs(int slot, const std::string& name) {
    return Answer(StoryTest::kMemberName, slot, 0, game.CombatantName[slot] == name);
}

bool CounterDealStands() { return Answer(StoryTest::kCounterDeal, 0, 0, CounterItemInPlace()); }

// The oracle knows a register by its address, so pass the game's own variable; a copy or a
// temporary would have a different address.
std::int16_t ReadRegister(const std::int16_t& reg) {
    return StoryAbstractOracle != nullptr ? Wrap16(StoryAbstractOracle->Register(&reg)) : reg;
}
bool RegisterHolds(const std::int16_t& reg, int value) {
    return StoryAbstractOracle != nullptr ? StoryAbstractOracle->RegisterTest(&reg, value) : reg == value;
}
// An hour test splits the day where its answer changes: at `hour` or after it.
bool HourAtMost(int hour) {
    // HourAtMost(16) is true at hour 16 and false at 17, so the hour reported is 17.
    Read(StoryRead::kHour, hour + 1);
    return Answer(StoryTest::kHourAtMost, hour, 0, game.GameClock[kClockHour] <= hour);
}
bool HourAtLeast(int hour) {
    Read(StoryRead::kHour, hour);
    return Answer(StoryTest::kHourAtLeast, hour, 0, game.GameClock[kClockHour] >= hour);
}
bool HourIs(int hour) {
    Read(StoryRead::kHour, hour);
    // This answer changes twice: HourIs(10) turns true at 10 and false again at 11, so both hours
    // are reported.
    Read(StoryRead::kHour, hour + 1);
    return Answer(StoryTest::kHourIs, hour, 0, game.GameClock[kClockHour] == hour);
}

bool DateIsDeadlineDate() {
    Read(StoryRead::kDeadline, 0);
    return Answer(StoryTest::kDeadlineDate, 0, 0, SameDate(game.GameClock, game.Deadline));
}
bool DatePassedDeadline() {
    Read(StoryRead::kDeadline, 0);
    return Answer(StoryTest::kDeadlinePassed, 0, 0, DateIsLater(game.GameClock, game.Deadline));
}
bool DayIsEven() {
    Read(StoryRead::kDayParity, 0);
    // The division must be a real one: day 25 gives 12.5, which differs from its floor 12, while
    // day 24 gives exactly 12. Whole-number division would make every day look even.
    const double half = game.GameClock[kClockDay] / 2.0;
    return Answer(StoryTest::kDayEven, 0, 0, half == std::floor(half));
}

// WorkValue is also where GiveItem and TakeItem put the item number, so ask straight after the
// item call, before anything else writes the field.
bool ItemCallSucceeded() { return Answer(StoryTest::kItemCallSucceeded, 0, 0, game.WorkValue == 1000); }

// --- Flags and the message pause --------------------------------------------

void SetFlag(int flag, int value) {
    Tell(StoryEffect::kSetFlag, flag, value);
    game.StoryFlag[flag] = Wrap16(value);
}
void StepFlag(int flag) {
    Tell(StoryEffect::kStepFlag, flag);
    game.StoryFlag[flag] = Wrap16(game.StoryFlag[flag] + 1);
}

// Sets the screen and its step but does not wait: control returns at once and the caller's next
// statements still run.
void OpenMessagePause() {
    screen.tit = kMessagePause;
    screen.ScreenStep = kStepMessagePause;
}

// --- Items ------------------------------------------------------------------

void GiveItem(platform::Surface& dc, int item, int count) {
    Tell(StoryEffect::kGive, item, count);
    game.WorkValue = Wrap16(item);
    game.WorkValue2 = Wrap16(count);
    // Set on each call, because TakeItem or RefundGold may have left another value in this shared
    // field.
    game.ItemQuiet = 0;
    ObtainItem();
}

void TakeItem(platform::Surface& dc, int item, int count, int quiet) {
    // Taking an item counts as a read as well as an effect, so both the observer and the oracle
    // hear of it.
    Read(StoryRead::kTake, item, count);
    Tell(StoryEffect::kTake, item, count);
    game.WorkValue = Wrap16(item);
    game.WorkValue2 = Wrap16(count);
    game.ItemQuiet = Wrap16(quiet);
    RemoveInventoryItem();
}

void RefundGold(platform::Surface& dc, int price, int quiet) {
    Tell(StoryEffect::kGive, 17, price);
    // The refund goes through the item path as item 17 with the price as its count: a price of 300
    // gives WorkValue 17 and WorkValue2 300.
    game.WorkValue = 17;
    game.WorkValue2 = Wrap16(price);
    game.ItemQuiet = Wrap16(quiet);
    ObtainItem();
}

// --- Battle, music, clock ---------------------------------------------------

void ArmScriptedBattle(int monsterType, int monsterCount) {
    // Only stores the settings of the battle; no fight starts inside this call.
    Tell(StoryEffect::kBattle, monsterType, monsterCount);
    game.EncounterType = Wrap16(monsterType);
    game.MonsterCount = Wrap16(monsterCount);
    game.boss = 1;
    game.WorkArg = 1;
}

// The second argument is the width of the range, not its end: the real value runs from 1 to just
// below 4 before StoreReal converts it.
std::int16_t DrawMonsterCount() { return DrawRandomValue(1, 3); }

void PickStoryMusic(int k) {
    // Entry 0 only fills the place so that k can index directly; the check below turns away 0 and
    // anything above 3, leaving the recorded track as it was.
    static constexpr Track kTracks[] = {Track::kCastle, Track::kCastle, Track::kWell, Track::kRemu};
    if (k < 1 || k > 3) return;
    RecordTrack(kTracks[k], Wrap16(k));
}

void SetDeadline(int hour) {
    game.Deadline[kClockMonth] = game.GameClock[kClockMonth];
    // The sum can pass the end of the month (30 gives 32), so NormalizeDeadline has to run after
    // all four fields are set.
    game.Deadline[kClockDay] = Wrap16(game.GameClock[kClockDay] + 2);
    game.Deadline[kClockHour] = Wrap16(hour);
    game.Deadline[kClockMinute] = 0;
    NormalizeDeadline();
}

void SetClockToNextMorning() {
    // The day advances whatever the hour: 02:00 and 23:00 on the 24th both become 10:00 on the
    // 25th.
    game.GameClock[kClockDay] = Wrap16(game.GameClock[kClockDay] + 1);
    game.GameClock[kClockHour] = 10;
    game.GameClock[kClockMinute] = 0;
    NormalizeClock();
}

// --- The party --------------------------------------------------------------

namespace {

// Returns a reference so that AddToParty and SetForParty write straight into the game's field.
// Adventure points leave the switch and are served by the final return.
std::int16_t& PartyValueOf(PartyValue value, int slot) {
    switch (value) {
        case PartyValue::HitPoints: return game.CombatantHP[slot];
        case PartyValue::Hunger: return game.CombatantHunger[slot];
        case PartyValue::MagicPoints: return game.CombatantMP[slot];
        case PartyValue::Fatigue: return game.CombatantFatigue[slot];
        case PartyValue::AdventurePoints: break;
    }
    return game.MemberSheet[kSheetAdventurePoints][slot];
}

}  // namespace

void AddToParty(PartyValue value, int amount) {
    for (int slot = 1; slot <= game.PartySize; ++slot) {
        std::int16_t& v = PartyValueOf(value, slot);
        // No limit is applied: a sum may fall below zero or pass a member's maximum. DamageParty
        // is the one that stops at 0.
        v = Wrap16(v + amount);
    }
}

void SetForParty(PartyValue value, int amount) {
    for (int slot = 1; slot <= game.PartySize; ++slot) PartyValueOf(value, slot) = Wrap16(amount);
}

void DamageParty(int hitPoints) {
    for (int slot = 1; slot <= game.PartySize; ++slot) {
        std::int16_t& hp = game.CombatantHP[slot];
        // Hit points of 5 with damage of 8 give 0, not -3.
        hp = Wrap16(std::max(0, hp - hitPoints));
    }
}

bool PartyHoldsItem(int item) {
    Read(StoryRead::kItem, item);
    // With an oracle the bags are not searched at all; its answer stands for the whole party.
    if (StoryAbstractOracle != nullptr) return StoryAbstractOracle->Test(StoryTest::kHoldsItem, item, 0);
    for (int slot = 1; slot <= game.PartySize && slot <= kLastSlot; ++slot)
        if (MemberHoldsItem(slot, item)) return true;
    return false;
}

bool MemberHoldsItem(int slot, int item) {
    for (int row = 0; row < kBagRows; ++row)
        if (game.Inventory[kInvItem][row][slot] == item) return true;
    return false;
}

// A number beyond the party falls back to the first member: with two members, asking for 3 selects
// 1.
void SelectStoryMember(int member) { screen.SelectedMember = Wrap16(member <= game.PartySize ? member : 1); }

// --- Companions -------------------------------------------------------------

void SetMemberStat(int slot, MemberStat stat, int value) {
    const std::int16_t v = Wrap16(value);
    switch (stat) {
        // Maximum and current values are separate stats, so setting one leaves the other alone;
        // strength, agility, intelligence and charm write base and current together.
        case MemberStat::MaxHitPoints: game.CombatantMaxHP[slot] = v; break;
        case MemberStat::HitPoints: game.CombatantHP[slot] = v; break;
        case MemberStat::MaxMagicPoints: game.CombatantMaxMP[slot] = v; break;
        case MemberStat::MagicPoints: game.CombatantMP[slot] = v; break;
        case MemberStat::Strength: game.CombatantBaseStr[slot] = game.CombatantStr[slot] = v; break;
        case MemberStat::Agility: game.CombatantBaseAgi[slot] = game.CombatantAgi[slot] = v; break;
        case MemberStat::Intelligence: game.CombatantBaseInt[slot] = game.CombatantInt[slot] = v; break;
        case MemberStat::Charm: game.MemberBaseCharm[slot] = game.MemberCharm[slot] = v; break;
        case MemberStat::Fatigue: game.CombatantFatigue[slot] = v; break;
        case MemberStat::Hunger: game.CombatantHunger[slot] = v; break;
        case MemberStat::Level: game.MemberLevel[slot] = v; break;
        case MemberStat::SpareValue: game.MemberSpareValue[slot] = v; break;
    }
}

void SetMemberName(int slot, const std::string& name) {
    game.CombatantName[slot] = name;
    // The length counts bytes, not characters, so a name of four two-byte characters stores 8.
    // Changing names through this function keeps the two fields in step.
    game.MemberNameLen[slot] = Wrap16(static_cast<int>(name.size()));
}

void WriteSpellBookEntry(int slot, int entry, const std::string& name, int mode, int rune) {
    // Names lie in one flat array with 20 places per slot, so slot 2, entry 3 is index 43, whereas
    // SpellBook is indexed by field, entry and slot.
    game.SpellName[slot * 20 + entry] = name;
    game.SpellNameLen[slot * 20 + entry] = Wrap16(static_cast<int>(name.size()));
    game.SpellBook[kSpellMode][entry][slot] = Wrap16(mode);
    game.SpellBook[kSpellRune][entry][slot] = Wrap16(rune);
    game.SpellBook[kSpellLevel][entry][slot] = 1;
}

// A mismatch logs a line and returns false with the party unchanged, so call it before altering
// the party.
bool PartySizeForCompanions(int expected) {
    if (Answer(StoryTest::kPartySize, expected, 0, game.PartySize == expected)) return true;
    game.LineBuffer = SJIS("（一行の人数が合わないため、仲間の出入りはなかった）");
    screen.NextLogTag = kLogTagSystem;
    AppendLogLine();
    return false;
}

void CompanionJoins(int partySize, void (*setUp)()) {
    Tell(StoryEffect::kPartySize, partySize);
    // The new size is in place before setUp runs, so setUp already sees the enlarged party. setUp
    // must not be null.
    game.PartySize = Wrap16(partySize);
    setUp();
}

void CompanionLeaves(int partySize, int slot) {
    Tell(StoryEffect::kPartySize, partySize);
    game.PartySize = Wrap16(partySize);
    // Only the hit points of the slot are cleared; its name stays and no other member is moved up.
    game.CombatantHP[slot] = 0;
}

void ParkCompanion(platform::Surface&, int slot) {
    game.ParkSlotFrom = Wrap16(slot);
    game.ParkSlotTo = kParkingSlot;
    CopyMemberRecord();
    // The name is set separately after the record copy, and a name in the parking slot is what
    // CompanionIsParked looks for.
    SetMemberName(kParkingSlot, game.CombatantName[slot]);
}

bool CompanionIsParked() {
    return Answer(StoryTest::kCompanionParked, 0, 0, !game.CombatantName[kParkingSlot].empty());
}

void BringBackCompanion(platform::Surface&, int slot) {
    game.ParkSlotFrom = kParkingSlot;
    game.ParkSlotTo = Wrap16(slot);
    CopyMemberRecord();
    SetMemberName(slot, game.CombatantName[kParkingSlot]);
    // Comes last, since the line above still needs the parked name; emptying it makes
    // CompanionIsParked answer false again.
    SetMemberName(kParkingSlot, std::string());
}

void ClearGuestSlot() { ClearMemberRecord(kGuestSlot); }

// --- Map, random values, text, prices, spells -------------------------------

std::int16_t DrawRandomValue(double a, double b) {
    // Drawn even when an oracle will decide, so the random sequence advances by one step either
    // way.
    const std::int16_t drawn = StoreReal(a + b * GenerateRandomFraction());
    if (StoryAbstractOracle == nullptr) return drawn;
    // Every value the fraction (0 to just below 1) can give.
    const int first = StoreReal(a);
    // nextafter steps from a + b towards a, since the fraction never reaches 1: for a = 1 and b =
    // 3 this is the largest real value below 4. A negative b works too, as min and max put the
    // ends in order.
    const int last = StoreReal(std::nextafter(a + b, a));
    return Wrap16(StoryAbstractOracle->Draw(std::min(first, last), std::max(first, last)));
}

void DrawEventTextLine(platform::Surface& dc) {
    // Nothing is painted under an oracle; otherwise LineBuffer must hold the text before the call.
    if (StoryAbstractOracle != nullptr) return;
    DrawStoryText(dc, screen.TextOriginX, screen.TextOriginY + 80, game.LineBuffer);
}

void RaiseShopPrice(int shop, int slot) {
    // A reference into the shop stock, so the raise stays in content and a second call raises the
    // already raised price.
    std::int16_t& price = content.ShopStock[kShopPrice][slot][shop];
    price = RaisedShopPrice(price);
}
