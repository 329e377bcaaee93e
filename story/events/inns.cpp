// Inns, meals and recovery: the paid meals (three dishes of a menu, the
// tavern's supper and the bar's wine, the last two with their conversations),
// the night at the inn, and three free recoveries on the way.
#include "common/state.h"
#include "party/upkeep.h"
#include "story/event_script.h"
#include "story/events/families.h"
#include "story/events/services.h"

namespace {

// A paid meal (args: price per member, hit points gained, satiety gained,
// the paragraph when the selected member cannot pay). True when eaten.
bool EatMeal(const EventBody& row, platform::Surface& dc) {
    TakeItem(dc, kGoldCoins, row.args[0] * game.PartySize);
    OpenMessagePause();
    if (!ItemCallSucceeded()) {
        RedirectTo(row.args[3]);
        return false;
    }
    AddToParty(PartyValue::HitPoints, row.args[1]);
    AddToParty(PartyValue::Hunger, row.args[2]);
    RecalcPartyStats();
    return true;
}

void PaidMeal(const EventBody& row, platform::Surface& dc) { EatMeal(row, dc); }

// Paragraph 133: the tavern's supper, then the talk at the table. The first
// four steps form a ladder; the counter steps after them run one by one.
void TavernSupper(const EventBody& row, platform::Surface& dc) {
    if (!EatMeal(row, dc)) return;
    if (FlagIs(79, 1)) {
        RedirectTo(871);
        return;
    }
    if (FlagIs(78, 1)) {
        SetFlag(92, 1);
        RedirectTo(868);
        return;
    }
    if (FlagIs(76, 1)) {
        SetFlag(77, 1);
        RedirectTo(861);
        return;
    }
    if (FlagIs(73, 1)) {
        SetFlag(74, 1);
        RedirectTo(859);
        return;
    }
    if (FlagIs(46, 2)) {
        SetFlag(46, 3);
        RedirectTo(125);
    }
    if (FlagIs(46, 1)) {
        SetFlag(46, 2);
        RedirectTo(123);
    }
    if (FlagIs(46, 0)) SetFlag(46, 1);
    if (FlagIs(23, 1) && FlagIs(25, 0)) RedirectTo(134);
    if (FlagIs(34, 1)) {
        RedirectTo(148);
        SetFlag(35, 1);
    }
}

// Paragraph 682: the bar's wine, then the barkeeper's talk.
void BarWine(const EventBody& row, platform::Surface& dc) {
    if (!EatMeal(row, dc)) return;
    if (FlagIs(70, 1) && FlagIs(109, 2)) {
        SetFlag(70, 2);
        RedirectTo(683);
    }
    if (FlagIs(109, 1)) {
        SetFlag(109, 2);
        RedirectTo(697);
    }
    if (FlagIs(109, 0)) SetFlag(109, 1);
}

// Paragraph 363: a night at the inn: rested, fed and full of magic (hit
// points are not restored), and the clock at ten the next morning.
void InnNight(const EventBody&, platform::Surface&) {
    SetForParty(PartyValue::Fatigue, 0);
    SetForParty(PartyValue::Hunger, 1000);
    SetPartyToMaximum(PartyValue::MagicPoints);
    SetClockToNextMorning();
}

// Paragraph 186: a spring.
void Spring(const EventBody&, platform::Surface&) {
    SetForParty(PartyValue::Fatigue, 0);
    RecalcPartyStats();
}

// Paragraph 881: an old altar.
void Altar(const EventBody&, platform::Surface&) {
    AddToParty(PartyValue::HitPoints, 8);
    AddToParty(PartyValue::MagicPoints, 4);
    RecalcPartyStats();
}

// Paragraph 885: a rest in an ally's room.
void AllysRoom(const EventBody&, platform::Surface&) {
    SetPartyToMaximum(PartyValue::HitPoints);
    SetPartyToMaximum(PartyValue::MagicPoints);
    AddToParty(PartyValue::Hunger, 100);
    SetForParty(PartyValue::Fatigue, 0);
    RecalcPartyStats();
}

constexpr EventBody kInnBodies[] = {
    {133, TavernSupper, {5, 5, 250, 362}, {123, 125, 134, 148, 362, 859, 861, 868, 871}},
    {186, Spring, {}, {}},
    {363, InnNight, {}, {}},
    {627, PaidMeal, {4, 3, 25, 630}, {630}},
    {628, PaidMeal, {6, 5, 50, 630}, {630}},
    {629, PaidMeal, {12, 8, 100, 630}, {630}},
    {682, BarWine, {7, 2, 55, 685}, {683, 685, 697}},
    {881, Altar, {}, {}},
    {885, AllysRoom, {}, {}},
};

}  // namespace

std::span<const EventBody> InnBodies() { return kInnBodies; }
