// The counter services: selling one item or the bottom bag rows in bulk,
// repairing, appraising and lifting curses, the fixed-price trades told
// elsewhere in the story, and two further events.
//
// A counter deal acts on the item that was placed on the counter (the
// member, row and item recorded when it was placed) and only while that row
// still holds it; otherwise the deal's failure paragraph follows and nothing
// changes. The member who placed the item pays and receives.
#include "common/int16.h"
#include "common/random.h"
#include "common/state.h"
#include "content/content.h"
#include "content/readers.h"
#include "party/counter.h"
#include "party/record.h"
#include "story/event_script.h"
#include "story/events/families.h"
#include "story/events/services.h"

namespace {

constexpr int kSaleRefused = 273;
constexpr int kNotEnoughGold = 55;
constexpr int kBlessedWithoutPay = 294;

std::int16_t& CounterRowField(int field) { return game.Inventory[field][game.CounterRow][game.CounterMember]; }

// Pays a counter fee from the bag of the member who placed the item, with
// the message pause that shows the payment.
bool PayCounterFee(platform::Surface& dc, int fee) {
    const CounterPayer payer;
    TakeItem(dc, kGoldCoins, fee);
    OpenMessagePause();
    return ItemCallSucceeded();
}

// Paragraph 271: a counted item is not bought one by one.
void OfferSale(const EventBody&, platform::Surface&) {
    if (IsCountedItem(ReadRegister(game.CounterItem))) RedirectTo(kSaleRefused);
}

// Paragraph 272: the row is emptied and its sale price paid out.
void SellOnCounter(const EventBody&, platform::Surface& dc) {
    if (!CounterDealStands()) {
        RedirectTo(kSaleRefused);
        return;
    }
    const std::int16_t price = ItemStatOf(kItemSalePrice, game.CounterItem);
    const CounterPayer payer;
    ClearInventoryRow(game.CounterMember, game.CounterRow);
    ClearCounter();
    GiveItem(dc, kGoldCoins, price);  // an item worth nothing still gets its receipt
    OpenMessagePause();
}

// Paragraph 283: the fee paid, the item's durability is full again.
void Repair(const EventBody&, platform::Surface& dc) {
    if (!CounterDealStands()) {
        RedirectTo(kNotEnoughGold);
        return;
    }
    if (!PayCounterFee(dc, CounterRepairFee())) {
        RedirectTo(kNotEnoughGold);
        return;
    }
    CounterRowField(kInvDurability) = ItemStatOf(kItemNewDurability, game.CounterItem);
}

// Paragraph 286: the appraisal fee, drawn anew on every entry.
void QuoteAppraisal(const EventBody&, platform::Surface&) {
    const double price = ItemStatOf(kItemSalePrice, game.CounterItem);
    game.QuotedFee = StoreReal(price * 0.5 * (0.7 + 0.3 * GenerateRandomFraction()) + 5);
}

// Paragraph 287: the fee paid, the item is known.
void Appraise(const EventBody&, platform::Surface& dc) {
    if (!CounterDealStands()) {
        RedirectTo(kNotEnoughGold);
        return;
    }
    if (!PayCounterFee(dc, game.QuotedFee)) {
        RedirectTo(kNotEnoughGold);
        return;
    }
    CounterRowField(kInvUnidentified) = 0;
}

// Paragraph 291: the priest asks ten gold coins.
void QuoteBlessing(const EventBody&, platform::Surface&) { game.QuotedFee = 10; }

// Paragraph 292: the curse is lifted whether the gift could be paid or not.
void LiftCurse(const EventBody&, platform::Surface& dc) {
    if (!CounterDealStands()) {
        RedirectTo(kBlessedWithoutPay);
        return;
    }
    if (!PayCounterFee(dc, game.QuotedFee)) RedirectTo(kBlessedWithoutPay);
    CounterRowField(kInvCursed) = 0;
}

// Paragraph 300: the junk sale of the selected member (story/events/services.h).
void SellJunk(const EventBody&, platform::Surface& dc) {
    const int member = screen.SelectedMember;
    if (!IsSlot(member)) return;
    const std::int16_t total = JunkSaleTotal(member);
    for (int row = kJunkFirstRow; row <= kJunkLastRow; ++row)
        if (JunkRowSells(member, row)) ClearInventoryRow(member, row);
    // The receipt is made also for a sum of 0.
    GiveItem(dc, kGoldCoins, total);
    OpenMessagePause();
}

// Paragraph 279: the lantern taken from the shop.
void TakeLantern(const EventBody&, platform::Surface& dc) {
    GiveItem(dc, 11, 1);
    OpenMessagePause();
    if (ItemCallSucceeded()) SetFlag(104, 1);
}

// Paragraph 297: the passage gate.
void PassageGate(const EventBody&, platform::Surface&) {
    if (FlagIs(11, 1)) RedirectTo(340);
    if (FlagIs(10, 1) && FlagIs(11, 0)) {
        SetFlag(11, 1);
        RedirectTo(195);
    }
}

// A fixed-price trade. args: price, item, count, the paragraph when the gold
// does not suffice, the paragraph when the goods find no room, and a flag set
// on success (0 none). The price comes back with a log line when the goods do
// not fit.
void Trade(const EventBody& row, platform::Surface& dc) {
    const auto [price, item, count, notEnough, noRoom, flag] = row.args;
    TakeItem(dc, kGoldCoins, price);
    OpenMessagePause();
    if (!ItemCallSucceeded()) {
        RedirectTo(notEnough);
        return;
    }
    GiveItem(dc, item, count);
    OpenMessagePause();
    if (ItemCallSucceeded()) {
        if (flag != 0) SetFlag(flag, 1);
        return;
    }
    RedirectTo(noRoom);
    RefundGold(dc, price, 0);
}

constexpr EventBody kCounterBodies[] = {
    {271, OfferSale, {}, {273}},
    {272, SellOnCounter, {}, {273}},
    {279, TakeLantern, {}, {}},
    {283, Repair, {}, {55}},
    {286, QuoteAppraisal, {}, {}},
    {287, Appraise, {}, {55}},
    {291, QuoteBlessing, {}, {}},
    {292, LiftCurse, {}, {294}},
    {297, PassageGate, {}, {195, 340}},
    {300, SellJunk, {}, {}},
    {771, Trade, {200, 51, 1, 773, 772, 163}, {772, 773}},
    {979, Trade, {50, 43, 1, 982, 983, 0}, {982, 983}},
    {980, Trade, {40, 44, 8, 982, 983, 0}, {982, 983}},
    {981, Trade, {150, 45, 1, 982, 983, 0}, {982, 983}},
};

}  // namespace

std::span<const EventBody> CounterBodies() { return kCounterBodies; }
