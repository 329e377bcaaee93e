// The auction: the reception that announces the next sale, the registration,
// the hall that opens a morning or an afternoon sale on that date, the price
// of each article and its purchase.
//
// The price of the article on offer lives in its own register
// (ServiceAuctionPrice), which only the price paragraphs and the fixed-price
// purchases write: healing or a spell used at the auction no longer changes
// what the page shows or what the purchase charges.
#include <cmath>

#include "common/int16.h"
#include "common/random.h"
#include "common/state.h"
#include "story/event_script.h"
#include "story/events/families.h"
#include "story/events/services.h"

namespace {

constexpr int kCannotPay = 669;
constexpr int kCannotCarry = 670;

// A price as the auction stores it: the whole part, stopping at 32767.
std::int16_t AuctionPrice(double value) { return Clamp16(static_cast<long long>(std::trunc(value))); }

// Paragraph 637: the next sale two days from today, at 15:00.
void AnnounceSale(const EventBody&, platform::Surface&) { SetDeadline(15); }

// Paragraph 638: the party is registered.
void Register(const EventBody&, platform::Surface&) { SetFlag(61, 1); }

// Paragraph 649: on the announced day a registered party finds the morning
// sale at 9 or 10 o'clock and the afternoon sale at 14 or 15 o'clock.
void OpenHall(const EventBody&, platform::Surface&) {
    const bool saleDay = FlagIs(61, 1) && DateIsDeadlineDate();
    if (saleDay && (HourIs(9) || HourIs(10))) RedirectTo(650);
    if (saleDay && (HourIs(14) || HourIs(15))) RedirectTo(651);
}

// A price paragraph (args: base, span): a price from base + 1 to base + span.
void DrawPrice(const EventBody& row, platform::Surface&) {
    const double r = GenerateRandomFraction();
    game.ServiceAuctionPrice = AuctionPrice(r * row.args[1] + row.args[0] + 1);
}

// Paragraph 656: a higher bid raises the price by 2 to 16.
void RaisePrice(const EventBody&, platform::Surface&) {
    const double r = GenerateRandomFraction();
    game.ServiceAuctionPrice = AuctionPrice(game.ServiceAuctionPrice + r * 15 + 2);
}

// A purchase (args: the article's item, its fixed price or 0 for the price
// drawn before, and a flag set once the article is stowed or 0). A price of
// 0 or below sells nothing and takes nothing.
void BuyArticle(const EventBody& row, platform::Surface& dc) {
    const int item = row.args[0];
    const int fixedPrice = row.args[1];
    const int flag = row.args[2];
    if (fixedPrice != 0) game.ServiceAuctionPrice = static_cast<std::int16_t>(fixedPrice);
    const std::int16_t price = game.ServiceAuctionPrice;
    if (price <= 0) {
        RedirectTo(kCannotPay);
        return;
    }
    TakeItem(dc, kGoldCoins, price);
    OpenMessagePause();
    if (!ItemCallSucceeded()) {
        RedirectTo(kCannotPay);
        return;
    }
    GiveItem(dc, item, 1);
    OpenMessagePause();
    if (!ItemCallSucceeded()) {
        RedirectTo(kCannotCarry);
        RefundGold(dc, price);
        return;
    }
    if (flag != 0) SetFlag(flag, 1);
}

// Paragraph 671.
void MarkVisit(const EventBody&, platform::Surface&) { SetFlag(64, 1); }

constexpr EventBody kAuctionBodies[] = {
    {637, AnnounceSale, {}, {}},
    {638, Register, {}, {}},
    {647, DrawPrice, {60, 35}, {}},
    {648, BuyArticle, {34, 0, 0}, {669, 670}},
    {649, OpenHall, {}, {650, 651}},
    {652, BuyArticle, {35, 80, 0}, {669, 670}},
    {653, DrawPrice, {110, 45}, {}},
    {654, BuyArticle, {14, 0, 0}, {669, 670}},
    {655, DrawPrice, {115, 15}, {}},
    {656, RaisePrice, {}, {}},
    {657, BuyArticle, {36, 0, 62}, {669, 670}},
    {658, BuyArticle, {37, 380, 0}, {669, 670}},
    {659, DrawPrice, {95, 35}, {}},
    {660, BuyArticle, {38, 0, 0}, {669, 670}},
    {661, DrawPrice, {180, 65}, {}},
    {662, BuyArticle, {115, 0, 0}, {669, 670}},
    {663, BuyArticle, {39, 20, 0}, {669, 670}},
    {664, DrawPrice, {420, 135}, {}},
    {665, BuyArticle, {213, 0, 0}, {669, 670}},
    {666, DrawPrice, {620, 235}, {}},
    {667, BuyArticle, {116, 0, 0}, {669, 670}},
    {671, MarkVisit, {}, {}},
};

}  // namespace

std::span<const EventBody> AuctionBodies() { return kAuctionBodies; }
