// Gifts and payments: what the story gives and what it takes. Every call of
// the item protocol is followed by the message pause, so that the item
// routine's line stands under the page before the choices come back.
//
// The gifts, the gifts kept from being had twice and the fees are one
// function each with a row of constants per paragraph; the others are
// written out in the order of their statements.
#include "common/state.h"
#include "party/items.h"
#include "party/record.h"
#include "story/event_script.h"
#include "story/events/families.h"

namespace {

using Row = const EventBody&;
using Dc = platform::Surface&;

// The receiver: a member named by the row (when in the party), else the one
// selected at the time.
void SelectReceiver(int member) {
    if (member != 0) SelectStoryMember(member);
}

void GiveAndPause(Dc dc, int item, int count) {
    GiveItem(dc, item, count);
    OpenMessagePause();
}

void TakeAndPause(Dc dc, int item, int count) {
    TakeItem(dc, item, count);
    OpenMessagePause();
}

// A gift: args {item, count, member (0 the selected one), the flag set once
// the item is placed (0 none), the flag set whatever the outcome (0 none)}.
void Gift(Row row, Dc dc) {
    SelectReceiver(row.args[2]);
    GiveAndPause(dc, row.args[0], row.args[1]);
    if (row.args[4] != 0) SetFlag(row.args[4], 1);
    if (row.args[3] != 0 && ItemCallSucceeded()) SetFlag(row.args[3], 1);
}

// A gift kept from being had twice by its own flag: args {item, count, member,
// flag}. With the flag set nothing is given and the party goes on to the
// row's redirect, if it declares one. The flag is set once the item is
// placed, so a gift refused for a full bag is offered again.
void GiftOnce(Row row, Dc dc) {
    if (FlagIs(row.args[3], 1)) {
        if (row.redirects[0] != 0) RedirectTo(row.redirects[0]);
        return;
    }
    SelectReceiver(row.args[2]);
    GiveAndPause(dc, row.args[0], row.args[1]);
    if (ItemCallSucceeded()) SetFlag(row.args[3], 1);
}

// A fee in gold paid by the selected member alone: args {coins, 1 when the
// coins are per head of the party (the guest counts), the flag set when
// paid (0 none)}. Not paid: the row's redirect. A fee with a flag buys
// something once: with its flag set it has been paid, and nothing is taken
// again (the page says what was bought).
void Fee(Row row, Dc dc) {
    if (row.args[2] != 0 && FlagIs(row.args[2], 1)) return;
    const int coins = row.args[1] == 1 ? row.args[0] * game.PartySize : row.args[0];
    TakeAndPause(dc, kGoldCoins, coins);
    if (!ItemCallSucceeded()) {
        RedirectTo(row.redirects[0]);
        return;
    }
    if (row.args[2] != 0) SetFlag(row.args[2], 1);
}

// --- Bodies of their own shape ------------------------------------------------

// The hand mirror given to the mourning widow: no test of the taking.
// The mirror is handed over by whoever carries it: taken from the selected
// member alone, a companion's mirror stayed in his bag while the widow had
// it back, and her daughter later brings a second one.
void Gift47(Row, Dc dc) {
    constexpr int kMirror = 13;
    if (!IsSlot(screen.SelectedMember) || !MemberHoldsItem(screen.SelectedMember, kMirror))
        for (int m = 1; m <= game.PartySize && m <= kLastSlot; ++m)
            if (MemberHoldsItem(m, kMirror)) {
                screen.SelectedMember = static_cast<std::int16_t>(m);
                break;
            }
    TakeAndPause(dc, kMirror, 1);
    SetFlag(6, 1);
}

// The widow's mirror in the east well's mud, once the well's reward is taken.
void Gift114(Row, Dc dc) {
    if (FlagIs(5, 1) || FlagIs(4, 0)) {
        RedirectTo(122);
        return;
    }
    GiveAndPause(dc, 13, 1);
    if (ItemCallSucceeded()) SetFlag(5, 1);
}

// The brass key, once the story has asked for it.
void Gift118(Row, Dc dc) {
    if (!FlagIs(3, 1)) return;
    RedirectTo(119);
    GiveAndPause(dc, 8, 1);
    if (ItemCallSucceeded()) SetFlag(3, 2);
}

// The inn room paid per head; the innkeeper's wife's tale once.
void Fee361(Row, Dc dc) {
    TakeAndPause(dc, kGoldCoins, 5 * game.PartySize);
    if (!ItemCallSucceeded()) {
        RedirectTo(362);
        return;
    }
    if (FlagIs(52, 1) && FlagIs(53, 0)) {
        SetFlag(53, 1);
        RedirectTo(364);
    }
}

// The miners' hut: four blind fruits in all, then the way on.
void Gift432(Row, Dc dc) {
    if (!FlagBelow(59, 4)) {
        RedirectTo(508);
        return;
    }
    GiveAndPause(dc, 33, 1);
    if (ItemCallSucceeded()) StepFlag(59);
}

// The dynamite hut lies on a loop of the mine's tunnels: its three sticks
// are there while nobody in the party carries any.
void Gift505(Row, Dc dc) {
    if (PartyHoldsItem(22)) return;
    GiveAndPause(dc, 22, 3);
}

// Reme's gate: the town's music, and once, when the party carries the
// capital's permit, the gatekeeper stamps it and hands it back.
void Gift601(Row, Dc) {
    PickStoryMusic(3);
    if (!FlagIs(67, 0) || !FlagIs(57, 1)) return;
    SetFlag(67, 1);
    RedirectTo(673);
}

// The coach to Reme, boarded at the capital's station: the permit shown and
// the fare paid, or the ticket seller sends the party back to the station.
void Coach623(Row, Dc dc) {
    if (FlagIs(57, 0)) {
        RedirectTo(42);
        return;
    }
    TakeAndPause(dc, kGoldCoins, 10 * game.PartySize);
    if (!ItemCallSucceeded()) {
        RedirectTo(42);
        return;
    }
    SetFlag(60, 1);
}

// A fee paid in advance: the way back leads to the place it was paid for.
void Fee680(Row, Dc dc) {
    TakeAndPause(dc, kGoldCoins, 5);
    if (!ItemCallSucceeded()) {
        RedirectTo(681);
        return;
    }
    game.ReturnParagraph = 618;
}

constexpr EventBody kGiftBodies[] = {
    {47, Gift47, {}, {}},
    {88, Gift, {13, 1, 0, 0, 8}, {}},
    {99, Gift, {108, 1, 0, 4, 0}, {}},
    {113, GiftOnce, {kGoldCoins, 23, 0, 4}, {120}},
    {114, Gift114, {}, {122}},
    {118, Gift118, {}, {119}},
    {124, Gift, {330, 1}, {}},
    {128, Fee, {5, 0, 34}, {127}},
    // The jail key once: it is handed over at every supper otherwise.
    {149, GiftOnce, {19, 1, 0, 25}, {}},
    {167, GiftOnce, {15, 1, 0, 12}, {198}},
    {194, GiftOnce, {14, 1, 2, 10}, {193}},
    {207, GiftOnce, {16, 1, 0, 16}, {208}},
    {208, GiftOnce, {106, 1, 0, 17}, {}},
    {241, Gift, {20, 1}, {}},
    {253, GiftOnce, {104, 1, 0, 50}, {254}},
    {267, Gift, {kGoldCoins, 100}, {}},
    {268, Gift, {29, 1, 3, 57, 0}, {}},
    {361, Fee361, {}, {362, 364}},
    {432, Gift432, {}, {508}},
    {487, Gift, {21, 1, 0, 40, 0}, {}},
    {496, Gift, {25, 1, 0, 41, 0}, {}},
    {500, Gift, {26, 1, 0, 38, 0}, {}},
    {501, Gift, {27, 1, 0, 38, 0}, {}},
    {502, Gift, {28, 1, 0, 38, 0}, {}},
    {505, Gift505, {}, {}},
    {511, Gift, {46, 1, 0, 105, 0}, {}},
    {601, Gift601, {}, {673}},
    {622, Fee, {10, 1, 0}, {625}},
    {623, Coach623, {}, {42}},
    {677, Gift, {40, 1, 0, 0, 68}, {}},
    {680, Fee680, {}, {681}},
    {857, Gift, {29, 1, 0, 72, 0}, {}},
    // Bernard's reward once: the theatre street leads back through his house.
    {864, GiftOnce, {kGoldCoins, 150, 0, 78}, {}},
    {947, Gift, {42, 1, 0, 85, 0}, {}},
    {986, Gift, {56, 1, 0, 0, 110}, {}},
    {993, Gift, {41, 1}, {}},
    {1154, Gift, {117, 1, 0, 98, 0}, {}},
    {1661, Fee, {10, 1, 0}, {1662}},
    {2061, Fee, {10, 1, 0}, {2062}},
    {2261, Fee, {10, 1, 0}, {2262}},
};

}  // namespace

std::span<const EventBody> GiftBodies() { return kGiftBodies; }
