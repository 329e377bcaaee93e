// Rules of the item catalogue.
#include <tuple>

#include "tools/contentcheck/fixed_content.h"
#include "tools/contentcheck/rule_support.h"

using namespace contentcheck;

namespace {

// A table's value of every catalogue item, keyed by item number.
template <class Table>
std::map<int, int> PerItem(const Table& table) {
    // Numbers outside the catalogue are left out instead of entered as 0, so a gap in the
    // numbering cannot pass for the smallest weight or price.
    std::map<int, int> values;
    for (int i = 1; i <= 400; ++i)
        if (IsCatalogueNumber(i)) values[i] = table[i];
    return values;
}
// Column `c` of every catalogue item.
std::map<int, int> Column(int c) { return PerItem(content.ItemStat[c]); }

// The test is a plain function pointer, so a lambda passed here must capture nothing; the ones
// below read the global content tables. The set comes back in ascending order, which is why the
// targets written as text, such as "{12 14 23 24}", must list their numbers ascending with single
// spaces.
std::set<int> ItemsWhere(bool (*test)(int)) {
    std::set<int> items;
    for (int i = 1; i <= 400; ++i)
        if (IsCatalogueNumber(i) && test(i)) items.insert(i);
    return items;
}

}  // namespace

// One walk over 0..400 checks both directions: a catalogue number must have a name, and any other
// number must have nothing at all.
CONTENTCHECK_RULE(items_names_and_numbering) {
    int named = 0;
    std::vector<int> missing, stray, shortOrLong;
    for (int i = 0; i <= 400; ++i) {
        // ItemText holds two texts per item, the name at 2i and the description at 2i+1; item 23
        // has its name in slot 46 and its description in slot 47.
        const std::string& name = content.ItemText[i * 2];
        const bool hasName = !name.empty();
        named += hasName ? 1 : 0;
        if (IsCatalogueNumber(i) && !hasName) missing.push_back(i);
        if (!IsCatalogueNumber(i)) {
            // A number outside the catalogue is stray as soon as one of its texts, its weight,
            // power, slot or a stat column 0..20 is filled. Column 0 is included here, while the
            // telling rows start at column 1.
            bool any = hasName || !content.ItemText[i * 2 + 1].empty() || content.ItemWeight[i] != 0 ||
                       content.ItemPower[i] != 0 || content.ItemEquipSlot[i] != 0;
            for (int c = 0; c <= 20; ++c) any = any || content.ItemStat[c][i] != 0;
            if (any) stray.push_back(i);
        }
        // The length is in CP932 bytes, where a kanji or full-width kana takes two: "地図" has 4
        // bytes and just meets the lower limit.
        if (hasName && (Bytes(name) < 4 || Bytes(name) > 28)) shortOrLong.push_back(i);
    }
    // Names on stray numbers are counted too, so a misplaced name can leave this total right; the
    // lists of missing and stray numbers tell where it went.
    report.Check("named items", 150, named);
    report.Check("catalogue numbers without a name", "{}", Join(missing));
    report.Check("numbers outside the catalogue holding anything (0, 60..99, 136..199 and the like)", "{}",
                 Join(stray));
    report.Check("names outside 4..28 bytes", "{}", Join(shortOrLong));
    // The literal here is UTF-8 and the table is CP932. Sending the literal to CP932 and back puts
    // both sides through the same conversion before they are compared.
    report.Check("name of item 23", Utf8(Utf8ToCp932("琥珀の鷺の首飾り")), Utf8(content.ItemText[46]));
    report.Check("name of item 50", Utf8("The Pan of flat spider"), Utf8(content.ItemText[100]));
    // Slot 840 would be the name of item 420, just past the items 0..419 that the next rule walks.
    report.Check("ItemText slot 840", Utf8(""), Utf8(content.ItemText[840]));
}

CONTENTCHECK_RULE(items_descriptions) {
    std::vector<int> wrongEmpty, wrongFilled;
    int described = 0, longOnes = 0, longest = 0;
    for (int i = 0; i <= 419; ++i) {
        const std::string& d = content.ItemText[i * 2 + 1];
        // Item 1 and items 7..59 make 1 + 53 = 54, the number of described items checked below;
        // changing this condition means changing that target as well.
        const bool want = i == 1 || (i >= 7 && i <= 59);
        if (want && d.empty()) wrongEmpty.push_back(i);
        if (!want && !d.empty()) wrongFilled.push_back(i);
        if (!d.empty()) {
            ++described;
            // The upper limit 92 is also the target for the longest description, so a longer text
            // fails that check and drops out of this count.
            if (Bytes(d) >= 60 && Bytes(d) <= 92) ++longOnes;
            longest = std::max(longest, Bytes(d));
        }
    }
    report.Check("described items", 54, described);
    report.Check("items 1, 7..59 without a description", "{}", Join(wrongEmpty));
    report.Check("items with a description that must have none (2..6, 100 up)", "{}", Join(wrongFilled));
    report.Check("descriptions of 60 to 92 bytes", 22, longOnes);
    report.Check("longest description in bytes", 92, longest);
}

// Checks the three tables over catalogue numbers, first by range and then by exact figures. The
// extremes are pinned separately because a range alone says nothing about whether its ends are
// reached: weights of 2..90 lie within 1..105 but miss both extremes.
CONTENTCHECK_RULE(items_weight_power_slot) {
    const std::map<int, int> weight = PerItem(content.ItemWeight), power = PerItem(content.ItemPower),
                             slot = PerItem(content.ItemEquipSlot);
    CheckRange(report, "weight", weight, 1, 105);
    report.Check("lightest weight", 1, Smallest(weight));
    report.Check("heaviest weight", 105, Largest(weight));
    std::vector<int> badPower;
    // The item number decides which limit applies: from 100 up the power must be 1..42, below 100
    // it must be 0. Item 103 with power 5 passes, and so does item 9 with power 0.
    for (const auto& [i, p] : power)
        if ((i >= 100 && (p < 1 || p > 42)) || (i < 100 && p != 0)) badPower.push_back(i);
    report.Check("items with power outside 1..42 (100 up) or not 0 (1..59)", "{}", Join(badPower));
    report.Check("highest power", 42, Largest(power));
    report.Check("power of item 118", 42, content.ItemPower[118]);
    std::vector<int> badSlot;
    int withSlot = 0;
    for (const auto& [i, s] : slot) {
        // The default is 6 for the four accessories and 0 otherwise. A catalogue range that has a
        // slot of its own then overrides it, while a range with slot 0 leaves the default
        // standing.
        int want = i == 12 || i == 14 || i == 23 || i == 24 ? 6 : 0;  // the accessories
        for (const auto& [first, last, rangeSlot] : kCatalogueRanges)
            if (i >= first && i <= last && rangeSlot != 0) want = rangeSlot;
        if (s != want) badSlot.push_back(i);
        withSlot += s != 0 ? 1 : 0;
    }
    // The total includes the accessories as well as everything whose number range gives a slot.
    report.Check("items with an equipment slot", 95, withSlot);
    report.Check("items in another slot than their number range gives", "{}", Join(badSlot));
    report.Check("accessories", "{12 14 23 24}", Join(ItemsWhere([](int i) { return content.ItemEquipSlot[i] == 6; })));
}

// Holds the stat columns one by one, then the exact items behind the rarer values, then rules that
// join columns with slot and power. A new item with one of these rarer values needs its number
// added to the matching list.
CONTENTCHECK_RULE(items_columns) {
    CheckValueSet(report, "column 1 (missile power)", Column(1), {0, 1, 6, 10, 15, 30});
    CheckRange(report, "column 2 (healing)", Column(2), 0, 16);
    CheckValueSet(report, "column 3 (metal)", Column(3), {0, 1});
    report.Check("metal items", 14,
                 static_cast<long long>(ItemsWhere([](int i) { return content.ItemStat[kItemMetal][i] == 1; }).size()));
    CheckValueSet(report, "column 4 (single)", Column(4), {0, 1});
    // These items are found by a 0 in column 4, so an item whose column 4 is left unset turns up
    // here. The telling rows of 17 and 18 list no column 4 for the same reason.
    report.Check("counted items (column 4 = 0)", "{5 17 18 44}",
                 Join(ItemsWhere([](int i) { return content.ItemStat[kItemOnePerRow][i] == 0; })));
    CheckRange(report, "column 5 (durability)", Column(5), 0, 99);
    CheckValueSet(report, "column 6 (keeping)", Column(6), {0, 1, 2});
    CheckRange(report, "column 7 (weapon type)", Column(7), 0, 3);
    CheckRange(report, "column 8 (sale price)", Column(8), 1, 202);
    // A highest price of 150 would lie within 1..202, yet it fails here.
    report.Check("highest sale price", 202, Largest(Column(8)));
    report.Check("lowest sale price", 1, Smallest(Column(8)));
    CheckRange(report, "column 9 (food)", Column(9), 0, 100);
    CheckValueSet(report, "column 10 (strikes spirits)", Column(10), {0, 5, 20});
    CheckRange(report, "column 11 (charm)", Column(11), 0, 4);
    CheckRange(report, "column 12 (poison resistance)", Column(12), 0, 6);
    CheckRange(report, "column 13 (fire resistance)", Column(13), 0, 10);
    CheckRange(report, "column 14 (strength)", Column(14), 0, 8);
    CheckRange(report, "column 15 (intelligence)", Column(15), 0, 8);
    report.Check(
        "charm bonus without an equipment slot", "{3 4 34}",
        Join(ItemsWhere([](int i) { return content.ItemStat[kItemCharm][i] > 0 && content.ItemEquipSlot[i] == 0; })));
    report.Check("items with a strength bonus (column 14)", "{105 109 116 214}",
                 Join(ItemsWhere([](int i) { return content.ItemStat[kItemStrength][i] != 0; })));
    report.Check("items with an intelligence bonus (column 15)", "{215 308 368 369}",
                 Join(ItemsWhere([](int i) { return content.ItemStat[kItemIntelligence][i] != 0; })));
    report.Check("items that may be handed over but not discarded (column 6 = 1)", "{7 8 13 15 16 19 20 21 25}",
                 Join(ItemsWhere([](int i) { return content.ItemStat[kItemKeeping][i] == 1; })));
    report.Check("keepsakes (column 6 = 2)", "{14 23 24 29}",
                 Join(ItemsWhere([](int i) { return content.ItemStat[kItemKeeping][i] == 2; })));
    // A charm value without food is allowed, as for items 3, 4 and 34 above; what fails is food on
    // an item that also has power or charm.
    report.Check("food value together with power or charm", "{}", Join(ItemsWhere([](int i) {
                     return content.ItemStat[kItemFood][i] != 0 &&
                            (content.ItemPower[i] != 0 || content.ItemStat[kItemCharm][i] != 0);
                 })));
    const std::set<int> metal = ItemsWhere([](int i) { return content.ItemStat[kItemMetal][i] == 1; });
    int metalWeapons = 0, metalArmour = 0;
    std::vector<int> metalUnworn;
    for (int i : metal) {
        // Slot 1 counts as a weapon and slots 2..5 as armour. Slot 0 or the accessory slot 6 puts
        // a metal item among the offenders.
        const int slot = content.ItemEquipSlot[i];
        metalWeapons += slot == 1 ? 1 : 0;
        metalArmour += (slot >= 2 && slot <= 5) ? 1 : 0;
        if (slot < 1 || slot > 5) metalUnworn.push_back(i);
    }
    // Require is used because the target is a condition, not one value: 9 weapons and 5 armour
    // pass, 14 weapons and no armour fail, though both make the 14 metal items counted above.
    report.Require("metal items are weapons and armour, both kinds present",
                   metalUnworn.empty() && metalWeapons > 0 && metalArmour > 0, "weapons > 0, armour > 0, others {}",
                   "weapons " + std::to_string(metalWeapons) + ", armour " + std::to_string(metalArmour) + ", others " +
                       Join(metalUnworn));
}

// The numbers 100..135 decide what a weapon is, and each property is tested both ways: weapons
// must have a type and a durability, all other catalogue items must have neither. An item with a
// weapon type but a number outside that range is therefore reported.
CONTENTCHECK_RULE(items_weapons) {
    std::vector<int> badType, badDurability, notWeapon, durableNonWeapon;
    for (int i = 1; i <= 400; ++i) {
        if (!IsCatalogueNumber(i)) continue;
        const bool weapon = i >= 100 && i <= 135;
        const int type = content.ItemStat[kItemWeaponClass][i];
        if (weapon && (type < 1 || type > 3)) badType.push_back(i);
        if (!weapon && type != 0) notWeapon.push_back(i);
        // Durability 0 is an error for a weapon but required of every other item, so the range
        // 0..99 in items_columns cannot tell the two cases apart.
        if (weapon && content.ItemStat[kItemNewDurability][i] < 1) badDurability.push_back(i);
        if (!weapon && content.ItemStat[kItemNewDurability][i] != 0) durableNonWeapon.push_back(i);
    }
    report.Check("weapons without type 1..3", "{}", Join(badType));
    report.Check("other items with a weapon type", "{}", Join(notWeapon));
    report.Check("weapons with no durability", "{}", Join(badDurability));
    report.Check("other items with a durability", "{}", Join(durableNonWeapon));
    report.Check("durability of item 118", 1, content.ItemStat[kItemNewDurability][118]);
    report.Check("durability of item 100", 99, content.ItemStat[kItemNewDurability][100]);
    report.Check("weapons that strike spirits include 121", 20, content.ItemStat[kItemAntiSpirit][121]);
}

CONTENTCHECK_RULE(items_used_eaten_kept) {
    // The salve and the foods: their recovery (column 2) and food value
    // (column 9) are fixed rows; the items used up on use; the keepsakes.
    for (const auto& [item, healing, food] :
         {std::tuple{9, 9, 10}, {30, 4, 30}, {31, 8, 60}, {32, 16, 100}, {33, 4, 20}, {55, 6, 22}}) {
        const std::string row = "item " + std::to_string(item);
        report.Check("recovery (column 2) of " + row, healing, content.ItemStat[kItemHealing][item]);
        report.Check("food value (column 9) of " + row, food, content.ItemStat[kItemFood][item]);
    }
    // The first entry spells out std::pair so that the list's element type can be deduced; the
    // bare braces after it are converted to that type. At least one entry has to keep it.
    for (const auto& [item, power] : {std::pair{17, 1}, {22, 30}, {51, 10}, {56, 10}})
        report.Check("column 1 of item " + std::to_string(item), power, content.ItemStat[kItemMissilePower][item]);
    std::vector<int> usedUp;
    // An item is listed when its missile power, healing or food value is not 0, so the target "{}"
    // means that items 1, 2 and 3 have 0 in all three columns.
    for (int i : {1, 2, 3})
        if (content.ItemStat[kItemMissilePower][i] != 0 || content.ItemStat[kItemHealing][i] != 0 ||
            content.ItemStat[kItemFood][i] != 0)
            usedUp.push_back(i);
    report.Check("items 1, 2, 3 used up on use", "{}", Join(usedUp));
    // The test admits just these four numbers, so the keepsakes 14 and 29 stay out of the result.
    // Items 100 and 200 would show up if their keeping became 2.
    report.Check("keepsakes among the companions' first items", "{23 24}", Join(ItemsWhere([](int i) {
                     return (i == 23 || i == 24 || i == 100 || i == 200) && content.ItemStat[kItemKeeping][i] == 2;
                 })));
    // Any keeping value other than 0 is listed, so both 1 (not to be discarded) and 2 (keepsake)
    // fail.
    report.Check(
        "the hero's first items may be given away (1, 17, 100, 200, 360 keeping 0)", "{}", Join(ItemsWhere([](int i) {
            return (i == 1 || i == 17 || i == 100 || i == 200 || i == 360) && content.ItemStat[kItemKeeping][i] != 0;
        })));
}

// Writes the fixed row and the loaded row as text and compares them whole. Item 100 gives "W3 P1
// S1 4=1 5=99 7=2 8=2" on both sides, so a difference shows the full row next to its target.
CONTENTCHECK_RULE(items_telling_rows) {
    for (const fixed_content::TellingItem& r : fixed_content::TellingItems()) {
        const std::string at = "item " + std::to_string(r.item) + " ";
        report.Check(at + "name", Utf8(Utf8ToCp932(r.name)), Utf8(content.ItemText[r.item * 2]));
        std::string want =
            "W" + std::to_string(r.weight) + " P" + std::to_string(r.power) + " S" + std::to_string(r.slot);
        std::string have = "W" + std::to_string(content.ItemWeight[r.item]) + " P" +
                           std::to_string(content.ItemPower[r.item]) + " S" +
                           std::to_string(content.ItemEquipSlot[r.item]);
        // Both texts grow in the same column order, which keeps them comparable. A filled column
        // the row does not list lengthens just the current text, and a listed column that is 0 in
        // the table lengthens just the target; both fail. For that reason a telling row must not
        // list a column with value 0.
        for (int c = 1; c <= 20; ++c) {
            auto it = r.columns.find(c);
            if (it != r.columns.end()) want += " " + std::to_string(c) + "=" + std::to_string(it->second);
            if (content.ItemStat[c][r.item] != 0)
                have += " " + std::to_string(c) + "=" + std::to_string(content.ItemStat[c][r.item]);
        }
        report.Check(at + "values", want, have);
    }
}

CONTENTCHECK_RULE(items_debug_item_table) {
    // The item table page: category F..F+2N, page p shows positions 36p..36p+N.
    struct Category {
        // The first item number and the last row index of a page; twice that index is also the
        // last position the category may show.
        int first, last;
    };
    const Category categories[6] = {{100, 33}, {300, 29}, {330, 29}, {200, 33}, {360, 29}, {1, 35}};
    std::set<int> shown;
    for (const Category& c : categories)
        for (int page = 0; page <= 10; ++page)
            for (int r = 0; r <= c.last; ++r) {
                // Pages start 36 positions apart even when they show fewer rows. Category {100,
                // 33} shows 100..133 on page 0 and starts page 1 at 136, so 134 and 135 fall into
                // the gap and are the expected hidden items.
                const int pos = 36 * page + r;
                // The largest limit is 2 * 35 = 70, so pages 2 to 10, which start at position 72
                // or later, add nothing.
                if (pos > 2 * c.last) continue;
                const int item = c.first + pos;
                // The bound is tested first because category 360 reaches position 58, which would
                // be item 418, past the last number 400.
                if (item <= 400 && ItemExists(item)) shown.insert(item);
            }
    // One appearance in any category is enough; the categories from 300 and 330 overlap, for
    // example at item 336.
    std::set<int> hidden;
    for (int i = 1; i <= 400; ++i)
        if (ItemExists(i) && !shown.count(i)) hidden.insert(i);
    report.Check("items that the item table page shows on no page", "{134 135}", Join(hidden));
}

// The list is written by hand and is not derived from GiftRows or the stock lists, so an item the
// story newly hands out has to be added here to be covered.
CONTENTCHECK_RULE(items_the_story_hands_out_exist) {
    // Items given, taken, sold at the auction, used by the story's hooks and
    // carried by the party at the start.
    const std::vector<int> story = {1,  8,  11, 13,  14,  15,  16,  17,  19,  20,  21,  22,  23,  24, 25, 26,
                                    27, 28, 29, 33,  34,  35,  36,  37,  38,  39,  40,  41,  42,  43, 44, 45,
                                    46, 51, 56, 100, 104, 106, 108, 115, 116, 117, 200, 213, 330, 360};
    std::vector<int> missing;
    // This tests existence alone; the values of these items are left to the rules above.
    for (int i : story)
        if (!ItemExists(i)) missing.push_back(i);
    report.Check("items the story names that do not exist", "{}", Join(missing));
}
