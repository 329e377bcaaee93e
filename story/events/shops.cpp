// The shops: the shop entries and inn lobbies that record the place the
// party is in, the pick of a slot, the purchase with its price rise, and the
// way out back to the shop's entry.
//
// The shop, the inn and the picked slot live in their own registers
// (ServiceShop, ServiceInn, ServiceShopSlot), which only these bodies write;
// healing, food, spells and battles that use the shared WorkArg can no longer
// move the party into another shop or inn.
#include "common/state.h"
#include "content/content.h"
#include "story/event_script.h"
#include "story/events/families.h"
#include "story/events/services.h"

namespace {

// A shop entry or an inn lobby (args: the place kind, its number).
void EnterPlace(const EventBody& row, platform::Surface&) {
    if (row.args[0] == kPlaceShop) game.ServiceShop = row.args[1];
    if (row.args[0] == kPlaceInn) game.ServiceInn = row.args[1];
}

// Paragraph 51: the slot picked is the number of the choice that led here.
void PickShopSlot(const EventBody&, platform::Surface&) { game.ServiceShopSlot = ReadRegister(game.ClickedChoice); }

constexpr int kNotEnoughGold = 55;
constexpr int kBagFull = 60;

// Paragraph 52: pay, deliver, raise the price; a failed delivery gives the
// price paid back quietly. A slot that names no stocked good, or a price of
// 0 or below, sells nothing and charges nothing.
void Purchase(const EventBody&, platform::Surface& dc) {
    const int shop = CurrentShop();
    const int slot = PickedShopSlot();
    const std::int16_t price = slot == 0 ? std::int16_t{0} : content.ShopStock[kShopPrice][slot][shop];
    if (slot == 0 || price <= 0) {
        RedirectTo(kNotEnoughGold);
        return;
    }
    TakeItem(dc, kGoldCoins, price);
    if (!ItemCallSucceeded()) {
        RedirectTo(kNotEnoughGold);
        return;
    }
    GiveItem(dc, content.ShopStock[kShopItem][slot][shop], content.ShopStock[kShopPieces][slot][shop]);
    OpenMessagePause();
    RaiseShopPrice(shop, slot);
    if (!ItemCallSucceeded()) {
        RedirectTo(kBagFull);
        RefundGold(dc, price);
    }
}

// The entry of the first shop, where a way out that names no shop lands.
constexpr int kFirstShopEntry = 24;

// Paragraph 53: back to the entry paragraph of the shop the party is in.
void LeaveShop(const EventBody&, platform::Surface&) {
    const int entry = ShopEntryParagraph(CurrentShop());
    RedirectTo(entry != 0 ? entry : kFirstShopEntry);
}

constexpr EventBody kShopBodies[] = {
    {24, EnterPlace, {kPlaceShop, 1}, {}},
    {25, EnterPlace, {kPlaceShop, 2}, {}},
    {35, EnterPlace, {kPlaceInn, 1}, {}},
    {51, PickShopSlot, {}, {}},
    {52, Purchase, {}, {55, 60}},
    {53,
     LeaveShop,
     {},
     {24, 25, 126, 343, 1631, 1633, 1635, 1636, 1641, 1642, 2015, 2017, 2021, 2023, 2027, 2029, 2044, 2244}},
    {126, EnterPlace, {kPlaceShop, 4}, {}},
    {343, EnterPlace, {kPlaceShop, 3}, {}},
    {620, EnterPlace, {kPlaceInn, 2}, {}},
    {1630, EnterPlace, {kPlaceInn, 4}, {}},
    {1631, EnterPlace, {kPlaceShop, 35}, {}},
    {1633, EnterPlace, {kPlaceShop, 34}, {}},
    {1635, EnterPlace, {kPlaceShop, 33}, {}},
    {1636, EnterPlace, {kPlaceShop, 32}, {}},
    {1641, EnterPlace, {kPlaceShop, 31}, {}},
    {1642, EnterPlace, {kPlaceShop, 30}, {}},
    {2015, EnterPlace, {kPlaceShop, 13}, {}},
    {2017, EnterPlace, {kPlaceShop, 12}, {}},
    {2021, EnterPlace, {kPlaceShop, 11}, {}},
    {2023, EnterPlace, {kPlaceShop, 10}, {}},
    {2027, EnterPlace, {kPlaceShop, 14}, {}},
    {2029, EnterPlace, {kPlaceShop, 15}, {}},
    {2032, EnterPlace, {kPlaceInn, 5}, {}},
    {2044, EnterPlace, {kPlaceShop, 16}, {}},
    {2241, EnterPlace, {kPlaceInn, 3}, {}},
    {2244, EnterPlace, {kPlaceShop, 20}, {}},
};

}  // namespace

std::span<const EventBody> ShopBodies() { return kShopBodies; }
