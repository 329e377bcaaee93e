// Rules of the shop stock.
#include "tools/contentcheck/fixed_content.h"
#include "tools/contentcheck/rule_support.h"

using namespace contentcheck;

// Writes the stock of each shop twice as text, from ShopLists and from the loaded content, naming
// only cells that are not zero: a 5 in slot 1, field 2 becomes " 1.2=5". A listed shop must give
// the same text on both sides, while an unlisted one must have no cell set at all.
CONTENTCHECK_RULE(shops_stock) {
    std::vector<int> strayShops;
    for (int shop = 0; shop <= 80; ++shop) {
        // Slot 0 and field 0 are compared too, so a value that strays into an index-0 cell shows
        // up as a difference.
        const bool sells = fixed_content::ShopLists().count(shop) != 0;
        std::string want, have;
        for (int slot = 0; slot <= 8; ++slot)
            for (int field = 0; field <= 3; ++field) {
                const int w = fixed_content::ShopCell(shop, slot, field);
                if (w != 0) want += " " + std::to_string(slot) + "." + std::to_string(field) + "=" + std::to_string(w);
                const int h = content.ShopStock[field][slot][shop];
                if (h != 0) have += " " + std::to_string(slot) + "." + std::to_string(field) + "=" + std::to_string(h);
            }
        if (sells)
            report.Check("shop " + std::to_string(shop) +
                             " stock (content/data/shops.txt against ShopLists in tools/contentcheck/fixed_content.h)",
                         want, have);
        else if (!have.empty()) strayShops.push_back(shop);
    }
    // Counts shops with an item in at least one slot. A list keyed outside 0..80 is passed over by
    // the loop above but still adds to the size expected here.
    int stocked = 0;
    for (int shop = 0; shop <= 80; ++shop) {
        bool any = false;
        for (int slot = 0; slot <= 8; ++slot) any = any || content.ShopStock[kShopItem][slot][shop] != 0;
        stocked += any ? 1 : 0;
    }
    report.Check("stocked shops (content/data/shops.txt against ShopLists in tools/contentcheck/fixed_content.h)",
                 static_cast<int>(fixed_content::ShopLists().size()), stocked);
    report.Check(
        "shops stocked in content/data/shops.txt without their list in ShopLists "
        "(tools/contentcheck/fixed_content.h)",
        "{}", Join(strayShops));
}

// Reads the stock without the fixed lists, so these rules hold for new goods as well. Index 0 is
// left to shops_stock.
CONTENTCHECK_RULE(shops_goods_exist_and_prices_rise) {
    std::vector<int> unknown, cheap, badCount;
    for (int shop = 1; shop <= 80; ++shop)
        for (int slot = 1; slot <= 8; ++slot) {
            const int item = content.ShopStock[kShopItem][slot][shop];
            // An empty slot ends here, so its price and pieces go unchecked.
            if (item == 0) continue;
            // Slots stop at 8, so the last digit is the slot: shop 12, slot 3 gives 123.
            const int key = shop * 10 + slot;
            if (!ItemExists(item)) unknown.push_back(key);
            if (content.ShopStock[kShopPrice][slot][shop] <= 9) cheap.push_back(key);  // 9 or less never rises
            const int count = content.ShopStock[kShopPieces][slot][shop];
            const bool bundle = item == 18 || item == 38 || item == 48;
            if (count != (bundle ? 8 : 1)) badCount.push_back(key);
        }
    report.Check("shop slots (shop x 10 + slot) selling no existing item", "{}", Join(unknown));
    report.Check("shop slots priced 9 or less (a price that never rises)", "{}", Join(cheap));
    report.Check("shop slots whose pieces are not 8 for arrows and longbows, else 1", "{}", Join(badCount));
    // 32767 is the largest signed 16-bit value.
    report.Check("price after one purchase at 29790 (stays at the limit)", 32767, RaisedShopPrice(29790));
}
