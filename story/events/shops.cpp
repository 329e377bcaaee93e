// The shops: the shop entries and inn lobbies that record the place the
// party is in, the pick of a slot, the purchase with its price rise, and the
// way out back to the shop's entry.
//
// The shop, the inn and the picked slot live in their own registers
// (ServiceShop, ServiceInn, ServiceShopSlot), which only these bodies write;
// healing, food, spells and battles that use the shared WorkArg can no longer
// move the party into another shop or inn.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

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

// The shop entries and inn lobbies: the paragraph, the kind of place and its
// number. A new shop is a row here (and its stock): the way out through
// paragraph 53 learns of it from this table.
struct Place {
    int paragraph;
    std::int16_t kind;
    int number;
};
constexpr Place kPlaces[] = {
    {24, kPlaceShop, 1},    {25, kPlaceShop, 2},    {35, kPlaceInn, 1},     {126, kPlaceShop, 4},
    {343, kPlaceShop, 3},   {620, kPlaceInn, 2},    {1630, kPlaceInn, 4},   {1631, kPlaceShop, 35},
    {1633, kPlaceShop, 34}, {1635, kPlaceShop, 33}, {1636, kPlaceShop, 32}, {1641, kPlaceShop, 31},
    {1642, kPlaceShop, 30}, {2015, kPlaceShop, 13}, {2017, kPlaceShop, 12}, {2021, kPlaceShop, 11},
    {2023, kPlaceShop, 10}, {2027, kPlaceShop, 14}, {2029, kPlaceShop, 15}, {2032, kPlaceInn, 5},
    {2044, kPlaceShop, 16}, {2241, kPlaceInn, 3},   {2244, kPlaceShop, 20},
};

// The service pages (see IsServicePage): the shops' shared pages, the
// counters and the inns' room and way back.
constexpr int kServicePages[] = {50, 51, 52, 53, 270, 281, 285, 290, 361, 365};

constexpr EventBody kShopSteps[] = {
    {51, PickShopSlot, {}, {}},
    {52, Purchase, {}, {55, 60}},
    {53, LeaveShop, {}, {}},  // its redirects: every shop entry, filled in below
};

constexpr int CountShops() {
    int shops = 0;
    for (const Place& p : kPlaces) shops += p.kind == kPlaceShop ? 1 : 0;
    return shops;
}
static_assert(CountShops() <= kEventBodyRedirects,
              "the way out through paragraph 53 lists every shop entry: raise kEventBodyRedirects");

// The family's table: the places and the shop's steps, keys ascending.
constexpr auto MakeShopBodies() {
    std::array<EventBody, std::size(kPlaces) + std::size(kShopSteps)> rows{};
    std::size_t n = 0;
    for (const Place& p : kPlaces) {
        EventBody& row = rows[n++];
        row.key = static_cast<std::int16_t>(p.paragraph);
        row.run = EnterPlace;
        row.args[0] = p.kind;
        row.args[1] = static_cast<std::int16_t>(p.number);
    }
    for (const EventBody& step : kShopSteps) {
        EventBody& row = rows[n++];
        row = step;
        if (row.run != LeaveShop) continue;
        std::size_t k = 0;
        for (const Place& p : kPlaces)
            if (p.kind == kPlaceShop) row.redirects[k++] = static_cast<std::int16_t>(p.paragraph);
        std::sort(row.redirects.begin(), row.redirects.begin() + static_cast<std::ptrdiff_t>(k));
    }
    std::sort(rows.begin(), rows.end(), [](const EventBody& a, const EventBody& b) { return a.key < b.key; });
    return rows;
}
constexpr auto kShopBodies = MakeShopBodies();

}  // namespace

std::span<const EventBody> ShopBodies() { return kShopBodies; }

bool IsServicePage(int paragraph) {
    return std::find(std::begin(kServicePages), std::end(kServicePages), paragraph) != std::end(kServicePages);
}
