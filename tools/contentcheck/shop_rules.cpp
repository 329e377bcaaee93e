// Rules of the shop stock.
#include "tools/contentcheck/rule_support.h"

using namespace contentcheck;

CONTENTCHECK_RULE(shops_stock) {
    struct Good {
        int item, count, price;
    };
    const std::map<char, std::vector<Good>> goods = {
        {'A', {{9, 1, 10}, {11, 1, 25}, {38, 8, 120}, {300, 1, 25}, {301, 1, 50}, {363, 1, 50}, {362, 1, 100}}},
        {'W', {{101, 1, 10}, {102, 1, 45}, {110, 1, 70}, {103, 1, 100}, {112, 1, 40}, {113, 1, 95}, {107, 1, 30}}},
        {'R', {{201, 1, 30}, {202, 1, 50}, {206, 1, 80}, {203, 1, 100}, {209, 1, 160}, {331, 1, 72}, {332, 1, 120}}},
        {'P', {{30, 1, 10}, {31, 1, 25}, {32, 1, 60}, {18, 8, 30}, {360, 1, 18}, {361, 1, 44}, {330, 1, 45}}},
        {'B', {{9, 1, 10}, {47, 1, 25}, {38, 8, 120}, {300, 1, 25}, {30, 1, 10}, {31, 1, 25}, {32, 1, 60}}},
        {'F', {{301, 1, 50}, {363, 1, 50}, {362, 1, 100}, {48, 8, 130}, {360, 1, 18}, {361, 1, 44}, {330, 1, 45}}},
        {'C', {{9, 1, 10}, {11, 1, 25}, {38, 8, 120}, {300, 1, 25}, {301, 1, 50}, {52, 1, 50}, {53, 1, 100}}},
    };
    const std::map<int, char> shops = {{1, 'A'},  {2, 'W'},  {3, 'R'},  {4, 'P'},  {10, 'W'}, {11, 'R'},
                                       {12, 'B'}, {13, 'F'}, {14, 'R'}, {15, 'P'}, {16, 'P'}, {20, 'C'},
                                       {30, 'W'}, {31, 'A'}, {32, 'P'}, {33, 'R'}, {34, 'P'}, {35, 'P'}};
    std::vector<int> strayShops;
    for (int shop = 0; shop <= 80; ++shop) {
        auto it = shops.find(shop);
        std::string want, have;
        for (int slot = 0; slot <= 8; ++slot)
            for (int field = 0; field <= 3; ++field) {
                int w = 0;
                if (it != shops.end() && slot >= 1 && slot <= 7 && field >= 1) {
                    const Good& g = goods.at(it->second)[static_cast<std::size_t>(slot - 1)];
                    w = field == 1 ? g.item : field == 2 ? g.count : g.price;
                }
                if (w != 0) want += " " + std::to_string(slot) + "." + std::to_string(field) + "=" + std::to_string(w);
                const int h = content.ShopStock[field][slot][shop];
                if (h != 0) have += " " + std::to_string(slot) + "." + std::to_string(field) + "=" + std::to_string(h);
            }
        if (it != shops.end())
            report.Check("shop " + std::to_string(shop) + " stock", want, have);
        else if (!have.empty())
            strayShops.push_back(shop);
    }
    int stocked = 0;
    for (int shop = 0; shop <= 80; ++shop) {
        bool any = false;
        for (int slot = 0; slot <= 8; ++slot) any = any || content.ShopStock[1][slot][shop] != 0;
        stocked += any ? 1 : 0;
    }
    report.Check("stocked shops", 18, stocked);
    report.Check("shop numbers that must stay empty but hold stock", "{}", Join(strayShops));
}

CONTENTCHECK_RULE(shops_goods_exist_and_prices_rise) {
    std::vector<int> unknown, cheap, badCount;
    for (int shop = 1; shop <= 80; ++shop)
        for (int slot = 1; slot <= 8; ++slot) {
            const int item = content.ShopStock[1][slot][shop];
            if (item == 0) continue;
            const int key = shop * 10 + slot;
            if (!ItemExists(item)) unknown.push_back(key);
            if (content.ShopStock[3][slot][shop] <= 9) cheap.push_back(key);  // 9 or less never rises
            const int count = content.ShopStock[2][slot][shop];
            const bool bundle = item == 18 || item == 38 || item == 48;
            if (count != (bundle ? 8 : 1)) badCount.push_back(key);
        }
    report.Check("shop slots (shop x 10 + slot) selling no existing item", "{}", Join(unknown));
    report.Check("shop slots priced 9 or less (a price that never rises)", "{}", Join(cheap));
    report.Check("shop slots whose pieces are not 8 for arrows and longbows, else 1", "{}", Join(badCount));
    report.Check("price after one purchase at 29790 (stays at the limit)", 32767, RaisedShopPrice(29790));
}
