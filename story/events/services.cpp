/*
 * Turns the saved shop, inn and counter registers into checked numbers for the pages and deals.
 * Shop and inn numbers are traced back to their entry paragraphs through the rows of ShopBodies,
 * so headings and ways out follow that one table. Repair fees and junk totals are computed afresh
 * from the inventory at each call.
 */
#include "story/events/services.h"

#include "common/int16.h"
#include "common/state.h"
#include "content/content.h"
#include "content/readers.h"
#include "party/counter.h"
#include "party/record.h"
#include "story/event_script.h"
#include "story/events/families.h"

namespace {

// The paragraph of the shop or inn entry row that records `number`, or 0.
int EntryParagraphOf(std::int16_t kind, int number) {
    // The purchase step rows in this table have args of 0, so they match neither place kind.
    for (const EventBody& row : ShopBodies())
        if (row.args[0] == kind && row.args[1] == number) return row.key;
    return 0;
}

constexpr int kFirstInn = 1;

// Dalles' outer gate (kept among Reme's records) and the caravan street
// inside it.
constexpr int kDallesOuterGate = 693;
constexpr int kDallesCaravanStreet = 1600;

}  // namespace

bool IsStockedShop(int shop) {
    // The range test must come first, since the loop indexes the stock with this number.
    if (!decltype(content.ShopStock)::InRange(2, shop) || shop < 1) return false;
    for (int slot = 1; slot <= kShopSlots; ++slot)
        if (content.ShopStock[kShopItem][slot][shop] != 0) return true;
    return false;
}

int CurrentShop() {
    const int shop = ReadRegister(game.ServiceShop);
    return IsStockedShop(shop) ? shop : 0;
}

int PickedShopSlot() {
    const int shop = CurrentShop();
    const int slot = ReadRegister(game.ServiceShopSlot);
    // The tests run left to right, so the stock is read only with a valid shop and slot.
    if (shop == 0 || slot < 1 || slot > kShopSlots || content.ShopStock[kShopItem][slot][shop] == 0) return 0;
    return slot;
}

int ShopEntryParagraph(int shop) { return shop == 0 ? 0 : EntryParagraphOf(kPlaceShop, shop); }

int InnLobbyParagraph(int inn) {
    const int lobby = inn == 0 ? 0 : EntryParagraphOf(kPlaceInn, inn);
    // Inn 3 gives 2241; inn 0 or an unknown number gives 35.
    return lobby != 0 ? lobby : EntryParagraphOf(kPlaceInn, kFirstInn);
}

int HeadingParagraph(int pr) {
    switch (pr) {
        case 50:
        case 51:
        case 52:
        case 53:
        case 55:
        case 60:
        case 281:
        case 282:
        case 283: {
            // With stocked shop 12, page 52 is headed by paragraph 2017; without a stocked shop it
            // keeps its own number.
            const int entry = IsStockedShop(game.ServiceShop) ? ShopEntryParagraph(game.ServiceShop) : 0;
            return entry != 0 ? entry : pr;
        }
        case 361:
        case 362:
        case 363:
        case 364:
        case 365: return InnLobbyParagraph(game.ServiceInn);
        case kDallesOuterGate: return kDallesCaravanStreet;
        default: return pr;
    }
}

std::int16_t CounterRepairFee() {
    if (!CounterItemInPlace()) return 0;
    const int item = game.CounterItem;
    if (!IsItemNumber(item)) return 0;
    const int left = game.Inventory[kInvDurability][game.CounterRow][game.CounterMember];
    // Power 3, full durability 20 and 12 left give 3 x 8 = 24.
    return Wrap16(static_cast<long long>(content.ItemPower[item]) *
                  (content.ItemStat[kItemNewDurability][item] - left));
}

bool JunkRowSells(int member, int row) {
    return IsSlot(member) && MayBeDiscarded(game.Inventory[kInvItem][row][member]);
}

std::int16_t JunkSaleTotal(int member) {
    long long sum = 0;
    // JunkRowSells rejects a bad member before the inventory is indexed here.
    for (int row = kJunkFirstRow; row <= kJunkLastRow; ++row)
        if (JunkRowSells(member, row)) sum += content.ItemStat[kItemSalePrice][game.Inventory[kInvItem][row][member]];
    return Clamp16(sum);
}

CounterPayer::CounterPayer() : selected_(screen.SelectedMember) {
    // Needs a named local: a temporary would restore the selection before the deal runs.
    if (CounterItemInPlace()) screen.SelectedMember = game.CounterMember;
}

CounterPayer::~CounterPayer() { screen.SelectedMember = selected_; }

void SetPartyToMaximum(PartyValue value) {
    for (int slot = 1; slot <= game.PartySize && IsSlot(slot); ++slot) {
        if (value == PartyValue::HitPoints) game.CombatantHP[slot] = game.CombatantMaxHP[slot];
        if (value == PartyValue::MagicPoints) game.CombatantMP[slot] = game.CombatantMaxMP[slot];
    }
}
