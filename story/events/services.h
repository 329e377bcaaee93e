// What the town's services share: the shop, inn, slot and price registers
// read through checked helpers, the repair fee that the page quotes and the
// deal charges, the payer of a counter deal, and the party loop that fills a
// value to its maximum.
//
// The service registers (ServiceShop, ServiceInn, ServiceShopSlot,
// ServiceAuctionPrice, ServiceReturnParagraph) are written only by the
// bodies that own them and kept in the save record. A value that names no
// stocked shop, no slot or no inn reads as "none", so nothing indexes a
// table with it and nothing is charged for it.
#pragma once

#include <cstdint>

#include "party/items.h"
#include "story/event_script.h"

// The slots every stocked shop lists (slot 8 is never stocked).
constexpr int kShopSlots = 7;

// Place kinds carried by a shop or inn entry row (args[0]); args[1] holds the
// shop or inn number.
constexpr std::int16_t kPlaceShop = 1;
constexpr std::int16_t kPlaceInn = 2;

// The service pages: the pages every shop shares (the goods 50, the pick 51,
// the purchase 52, the way out 53), the counters (the sale 270, the repair
// 281, the appraisal 285, the blessing 290, entered from the temple 27) and
// the inns' room 361 and way back 365. Their ways out lead back to the place
// the party entered them from (the shop entry or inn lobby the registers
// name), whatever the choices of their records say, so a way through the
// story's choices does not pass through them. A new shared page is a row of
// kServicePages (story/events/shops.cpp, beside the places table).
bool IsServicePage(int paragraph);

// True for a shop number whose stock the content fills (a shop with at least
// one item in slots 1 to 7).
bool IsStockedShop(int shop);

// The shop the party is in (ServiceShop), or 0 when the register names no
// stocked shop.
int CurrentShop();

// The slot picked in the current shop (ServiceShopSlot), or 0 when there is
// no current shop or the slot is not one of its stocked slots 1 to 7.
int PickedShopSlot();

// The entry paragraph of a shop (where leaving through paragraph 53 lands),
// or 0 for a number no shop entry records.
int ShopEntryParagraph(int shop);

// The lobby paragraph of an inn (1 to 5); a number no lobby records falls
// back to the first inn's lobby.
int InnLobbyParagraph(int inn);

// The paragraph whose area a page's heading names. The pages every shop
// shares (the goods, the offer, the purchase, the way out, not enough gold, a
// full bag and the repair counter) name the shop the party is in, the pages
// every inn shares (the room, not enough gold, the night, the way back) the
// inn; Dalles' outer gate, a record the tables keep among Reme's, names
// Dalles. Every other page names its own. The heading only reads the
// registers: the story never depends on it.
int HeadingParagraph(int pr);

// The fee for repairing the item on the counter: its power x (its full
// durability - the durability its row has left), kept in 16 bits. 0 while
// nothing lies on the counter or its row no longer holds it.
std::int16_t CounterRepairFee();

// The junk sale (paragraphs 299 and 300): bag rows 14 to 17 of a member. A
// row sells for its item's price once, whatever its count, when the item may
// be discarded; an empty row sells for nothing and a kept item stays.
constexpr int kJunkFirstRow = 14;
constexpr int kJunkLastRow = 17;
bool JunkRowSells(int member, int row);
// What the member's junk rows fetch together, kept in 16 bits: the total the
// page quotes and the sale pays. 0 for a value that names no slot.
std::int16_t JunkSaleTotal(int member);

// For the length of a counter deal the member who placed the item is the one
// who pays and receives (the item protocol acts on SelectedMember); the
// member selected before is restored afterwards.
class CounterPayer {
public:
    CounterPayer();
    ~CounterPayer();
    CounterPayer(const CounterPayer&) = delete;
    CounterPayer& operator=(const CounterPayer&) = delete;

private:
    std::int16_t selected_;
};

// Party loop: hit points or magic points of every member 1..PartySize set to
// that member's maximum (other values have no maximum and are left alone).
void SetPartyToMaximum(PartyValue value);
