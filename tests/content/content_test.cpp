// The content tables as loaded at start-up: the fixed values, the authored
// values' bounds, the flat positions and the loading steps.
#include "content/content.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/state.h"
#include "common/text.h"
#include "content/counts.h"
#include "content/data_reader.h"
#include "content/loaders.h"
#include "tools/contentcheck/fixed_content.h"

namespace {

// The tables hold CP932 bytes while the literals here are UTF-8, so table text is converted before
// it is compared with anything beyond plain ASCII.
std::string U(const std::string& cp932) { return Cp932ToUtf8(cp932); }

// Tests of the built-in content. They only read the shared tables, so one load serves the whole
// suite.
class Content : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Starts from blank tables so that a cell the loader does not fill reads as zero or empty,
        // whatever ran before.
        content = ContentTables();
        LoadGameContent();
    }
};

TEST_F(Content, BuiltInDataLoadsWithoutAnyProblem) {
    for (const std::string& p : ContentLoadProblems()) ADD_FAILURE() << p;
}

TEST_F(Content, WeatherCaptionsTacticsAndNames) {
    const char* weather[] = {"", "快晴", "晴れ", "曇り", "小雨", "大雨", "雷雨", ""};
    // The loop takes in the empty entries 0 and 7 on both sides of the captions, so a shifted or
    // additional caption fails too.
    for (int w = 0; w <= 7; ++w) EXPECT_EQ(U(content.WeatherName[w]), weather[w]) << w;
    EXPECT_EQ(content.SaveSlotLabel[0], "");
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(U(content.SaveSlotLabel[s]), "ＮＯ　ＤＡＴＡ");
    EXPECT_EQ(content.SaveSlotLabel[4], "");
    const char* tactics[] = {"",           "果敢に行け！", "肉弾攻撃",       "魔法で攻撃",
                             "魔法で支援", "命を大事に",   "アイテム使おう", ""};
    for (int t = 0; t <= 7; ++t) EXPECT_EQ(U(content.TacticName[t]), tactics[t]) << t;
    const int tactic[] = {0, 0, 1, 3, 4, 0, 0};
    // Slots 2, 3 and 4 start with orders 1, 3 and 4, and the other slots with 0.
    for (int s = 0; s <= 6; ++s) EXPECT_EQ(content.StartingMemberTactic[s], tactic[s]) << s;
    const char* types[] = {"", "剣", "槍", "斧", ""};
    for (int t = 0; t <= 4; ++t) EXPECT_EQ(U(content.WeaponTypeName[t]), types[t]);
    const char* slots[] = {"", "武器", "兜", "盾", "鎧", "靴", "装飾", ""};
    for (int s = 0; s <= 7; ++s) EXPECT_EQ(U(content.EquipSlotName[s]), slots[s]);
}

TEST_F(Content, RuneTables) {
    const auto& runes = fixed_content::kRunes;
    // Runes count from 1 and entry 0 is skipped, so the last rune's number is the size less one.
    const int lastRune = static_cast<int>(std::size(runes)) - 1;
    for (int n = 1; n <= lastRune; ++n) {
        SCOPED_TRACE(n);
        // RuneText is cut into blocks of 30 entries with the rune's number as the offset, so rune
        // 16 has its name at 76 and its code at 136.
        EXPECT_EQ(U(content.RuneText[60 + n]), runes[n].name);
        EXPECT_EQ(U(content.RuneText[120 + n]), runes[n].code);
        EXPECT_EQ(U(content.RuneText[150 + n]), runes[n].one);
        EXPECT_EQ(content.RuneInfo[n][2], runes[n].cost);
        EXPECT_EQ(content.RuneInfo[n][3], runes[n].aimed);
    }
    EXPECT_EQ(content.RuneText[60 + lastRune + 1], "");
    EXPECT_EQ(U(content.RuneText[31]), "個");
    EXPECT_EQ(U(content.RuneText[32]), "全");
    EXPECT_EQ(U(content.RuneText[91]), "ＥＳ");
    EXPECT_EQ(U(content.RuneText[92]), "ＡＬＬ");
    EXPECT_EQ(content.RuneText[33], "");
    // Column 1 is the factor of a target mode and column 2 the base cost of a rune. Both are
    // indexed by the same rows, so row 1 serves mode 1 and rune 1 alike.
    EXPECT_EQ(content.RuneInfo[1][1], 1);
    EXPECT_EQ(content.RuneInfo[2][1], 4);
    EXPECT_EQ(content.RuneInfo[3][1], 0);
    // The spell cost: target factor x base cost x level.
    auto cost = [](int mode, int rune, int level) {
        return content.RuneInfo[mode][1] * content.RuneInfo[rune][2] * level;
    };
    // Mode 2 has factor 4 and rune 1 has base cost 2, so level 3 costs 4 x 2 x 3 = 24. Rune 3 has
    // base cost 8, so level 4 costs 4 x 8 x 4 = 128.
    EXPECT_EQ(cost(2, 1, 3), 24);
    EXPECT_EQ(cost(1, 16, 1), 2);
    EXPECT_EQ(cost(2, 3, 4), 128);
}

TEST_F(Content, RangeTable) {
    // Written as [c][d], while the table is indexed [d][c] with the kind last: attack[2][1] = 80
    // is RangeModPct[1][2][2].
    const int attack[5][4] = {
        {0, 100, 75, 50}, {0, 100, 85, 75}, {0, 80, 100, 90}, {0, 100, 80, 65}, {100, 100, 90, 80}};
    for (int c = 0; c <= 4; ++c)
        for (int d = 0; d <= 3; ++d) {
            EXPECT_EQ(content.RangeModPct[d][c][2], attack[c][d]) << c << " " << d;
            EXPECT_EQ(content.RangeModPct[d][c][1], (d == 0 && c != 4) ? 0 : 100) << c << " " << d;
            EXPECT_EQ(content.RangeModPct[d][c][0], 0);
        }
}

TEST_F(Content, TellingItemRows) {
    for (const fixed_content::TellingItem& r : fixed_content::TellingItems()) {
        SCOPED_TRACE(r.item);
        EXPECT_EQ(U(content.ItemText[r.item * 2]), r.name);
        EXPECT_EQ(content.ItemWeight[r.item], r.weight);
        EXPECT_EQ(content.ItemPower[r.item], r.power);
        EXPECT_EQ(content.ItemEquipSlot[r.item], r.slot);
        for (int c = 0; c <= 20; ++c) {
            auto it = r.columns.find(c);
            // A column missing from the expected row must be 0, so a value that lands in a wrong
            // column is caught.
            EXPECT_EQ(content.ItemStat[c][r.item], it == r.columns.end() ? 0 : it->second) << "column " << c;
        }
    }
}

TEST_F(Content, ItemNumberingAndEmptyNumbers) {
    int named = 0;
    for (int i = 0; i <= 400; ++i) {
        // The ranges hold 59 + 36 + 24 + 12 + 9 + 10 = 150 items, the count expected after the
        // loop. Numbers between the ranges must be blank in the item tables.
        const bool item = (i >= 1 && i <= 59) || (i >= 100 && i <= 135) || (i >= 200 && i <= 223) ||
                          (i >= 300 && i <= 311) || (i >= 330 && i <= 338) || (i >= 360 && i <= 369);
        SCOPED_TRACE(i);
        // Each item has two texts: the name at twice its number and the description one after it.
        EXPECT_EQ(content.ItemText[i * 2].empty(), !item);
        named += item ? 1 : 0;
        if (!item) {
            EXPECT_EQ(content.ItemWeight[i], 0);
            EXPECT_EQ(content.ItemPower[i], 0);
            EXPECT_EQ(content.ItemEquipSlot[i], 0);
            for (int c = 0; c <= 20; ++c) EXPECT_EQ(content.ItemStat[c][i], 0);
        }
        const bool described = i == 1 || (i >= 7 && i <= 59);
        EXPECT_EQ(content.ItemText[i * 2 + 1].empty(), !described);
        for (int c = 16; c <= 20; ++c) EXPECT_EQ(content.ItemStat[c][i], 0);
    }
    EXPECT_EQ(named, 150);
    EXPECT_EQ(U(content.ItemText[50 * 2]), "The Pan of flat spider");
    EXPECT_EQ(U(content.ItemText[36 * 2]), "絵画『窓際の貴婦人』");
    EXPECT_EQ(U(content.ItemText[369 * 2]), "ハイヒール");
    // Position 840 would be the name of item 420, beyond the last number, 400, that the loop
    // covers.
    EXPECT_EQ(content.ItemText[840], "");
}

TEST_F(Content, ItemKinds) {
    // Items are gathered by trait and compared as whole sets, so both a lost and an additional
    // item fail, and the output shows the numbers.
    std::set<int> counted, accessories, charmWithoutSlot, notDiscarded, keepsakes, strength, intelligence;
    for (int i = 1; i <= 400; ++i) {
        // Unused numbers have 0 in column 4 and would otherwise land in the set of counted items.
        if (content.ItemText[i * 2].empty()) continue;
        if (content.ItemStat[4][i] == 0) counted.insert(i);
        if (content.ItemEquipSlot[i] == 6) accessories.insert(i);
        if (content.ItemStat[11][i] > 0 && content.ItemEquipSlot[i] == 0) charmWithoutSlot.insert(i);
        // Column 6 holds a single value, so an item is either kept from being discarded (1) or a
        // keepsake (2), not both.
        if (content.ItemStat[6][i] == 1) notDiscarded.insert(i);
        if (content.ItemStat[6][i] == 2) keepsakes.insert(i);
        if (content.ItemStat[14][i] != 0) strength.insert(i);
        if (content.ItemStat[15][i] != 0) intelligence.insert(i);
        // Only weapons carry a durability.
        if (i < 100 || i > 135) {
            EXPECT_EQ(content.ItemStat[5][i], 0) << i;
        }
        if (i >= 100) {
            EXPECT_GE(content.ItemPower[i], 1) << i;
            EXPECT_LE(content.ItemPower[i], 42) << i;
        }
    }
    EXPECT_EQ(counted, (std::set<int>{5, 17, 18, 44}));
    EXPECT_EQ(accessories, (std::set<int>{12, 14, 23, 24}));
    EXPECT_EQ(charmWithoutSlot, (std::set<int>{3, 4, 34}));
    EXPECT_EQ(notDiscarded, (std::set<int>{7, 8, 13, 15, 16, 19, 20, 21, 25}));
    EXPECT_EQ(keepsakes, (std::set<int>{14, 23, 24, 29}));
    EXPECT_EQ(strength, (std::set<int>{105, 109, 116, 214}));
    EXPECT_EQ(intelligence, (std::set<int>{215, 308, 368, 369}));
    // Weapons all go in slot 1, and column 7 stays within 1 to 3, the numbers that have a caption
    // in WeaponTypeName.
    for (int i = 100; i <= 135; ++i) {
        EXPECT_EQ(content.ItemEquipSlot[i], 1);
        EXPECT_GE(content.ItemStat[7][i], 1);
        EXPECT_LE(content.ItemStat[7][i], 3);
    }
}

// The loader reads every area's row of content/data/areas.txt (the table's
// one home) into the name and encounter tables, and nothing past the last.
TEST_F(Content, AllAreasWithTheirEncounterLists) {
    content_data::DataTable file("areas.txt", kAreaData);
    const int area = file.ColumnIndex("area"), name = file.ColumnIndex("name"), most = file.ColumnIndex("most");
    // Counts from 0 while the headers and the encounter table count from 1, hence the c - 1 below.
    int types[5];
    for (int c = 0; c < 5; ++c) types[c] = file.ColumnIndex("type" + std::to_string(c + 1));
    std::set<int> seen;
    for (const content_data::DataRow& row : file.Rows()) {
        const int a = file.Number(row, area, 0, 150);
        SCOPED_TRACE(a);
        seen.insert(a);
        EXPECT_EQ(U(content.AreaName[a]), U(file.Text(row, name)));
        EXPECT_EQ(content.AreaEncounter[0][a], 0);
        for (int c = 1; c <= 5; ++c) EXPECT_EQ(content.AreaEncounter[c][a], file.Number(row, types[c - 1], 0, 150));
        EXPECT_EQ(content.AreaEncounter[6][a], file.Number(row, most, 0, 4));
    }
    EXPECT_TRUE(file.Problems().empty());
    // The rows run 0..kLastArea without a gap; the rest stay empty.
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(fixed_content::kLastArea + 1));
    // Numbers start at 0, so kLastArea + 1 different ones with kLastArea as the highest leave no
    // gap. The size is asserted first because an empty set has no last element to read.
    EXPECT_EQ(*seen.rbegin(), fixed_content::kLastArea);
    for (int a = fixed_content::kLastArea + 1; a <= 150; ++a) {
        EXPECT_EQ(content.AreaName[a], "");
        EXPECT_EQ(content.AreaEncounter[1][a], 0);
    }
}

// Each type up to the fixed count reads its own name (the checker holds the
// names themselves) and no text the table does not carry; the row past the
// last type stays empty.
TEST_F(Content, MonsterNames) {
    constexpr int types = fixed_content::kMonsterTypes;
    // A type has ten texts, with the name first, and five location names, of which entry 0 stays
    // empty.
    for (int m = 0; m < types; ++m) {
        EXPECT_NE(content.MonsterText[m * 10], "") << m;
        for (int k = 7; k <= 9; ++k) EXPECT_EQ(content.MonsterText[m * 10 + k], "");
        EXPECT_EQ(content.HitLocName[m * 5], "");
    }
    EXPECT_EQ(content.MonsterText[types * 10], "");
    EXPECT_EQ(content.MonsterHP[types], 0);
}

TEST_F(Content, TellingMonsterRows) {
    // Type 0: the party's own hit locations.
    const char* human[5] = {"", "頭部", "手", "胴体", "足"};
    for (int l = 1; l <= 4; ++l) EXPECT_EQ(U(content.HitLocName[l]), human[l]);
    EXPECT_EQ(content.HitLocShock[1][0], 1);
    EXPECT_EQ(content.HitLocDamageMod[1][0], 12);
    EXPECT_EQ(content.HitLocAttackLoss[2][0], 1);
    EXPECT_EQ(content.HitLocAgilityLoss[4][0], 1);
    for (int l = 2; l <= 4; ++l) EXPECT_EQ(content.HitLocDamageMod[l][0], 10);
    EXPECT_EQ(content.MonsterStat[2][0], 6);
    EXPECT_EQ(content.MonsterStat[5][0], 0);
    EXPECT_EQ(content.MonsterStat[7][0], 1);
    EXPECT_EQ(content.MonsterStat[8][0], 1);

    // 1 ゴブリン.
    EXPECT_EQ(content.MonsterGroupMax[1], 2);
    EXPECT_EQ(content.MonsterHP[1], 6);
    EXPECT_EQ(content.MonsterStrength[1], 4);
    EXPECT_EQ(content.MonsterAgility[1], 3);
    EXPECT_EQ(content.MonsterExp[1], 4);
    EXPECT_EQ(content.MonsterGold[1], 2);
    EXPECT_EQ(content.MonsterStat[20][1], 110);
    EXPECT_EQ(content.MonsterStat[23][1], 201);
    EXPECT_EQ(content.MonsterStat[25][1], 55);
    EXPECT_EQ(content.MonsterStat[11][1], 1);
    EXPECT_EQ(content.MonsterStat[12][1], 0);
    EXPECT_EQ(content.MonsterStat[2][1], 6);
    EXPECT_EQ(content.HitLocShock[1][1], 1);
    EXPECT_EQ(content.HitLocDamageMod[1][1], 14);
    EXPECT_EQ(content.HitLocShock[2][1], 2);
    EXPECT_EQ(content.HitLocAttackLoss[2][1], 2);
    EXPECT_EQ(content.HitLocAgilityLoss[4][1], 2);
    // Types 0 and 1 have spells but never cast.
    EXPECT_EQ(content.MonsterStat[13][0], 0);
    EXPECT_EQ(content.MonsterStat[13][1], 0);
    EXPECT_NE(content.MonsterStat[14][0], 0);
    EXPECT_NE(content.MonsterStat[14][1], 0);

    // 6 盗賊 and 68 マスターシーフ.
    for (int m : {6, 68}) {
        EXPECT_EQ(content.MonsterStat[25][m], 18) << m;
        EXPECT_EQ(content.MonsterStat[11][m], 6) << m;
        EXPECT_EQ(content.MonsterStat[12][m], 9) << m;
    }
    EXPECT_EQ(content.MonsterStat[13][68], 5);
    // Columns 14 and 17 each start a group of three, and the value may stand first in either
    // group.
    EXPECT_TRUE(content.MonsterStat[14][68] == 18 || content.MonsterStat[17][68] == 18);

    // No body: 7, 34 and 51 only; characters 10..14 leave no loot.
    for (int m = 0; m <= kLastMonster; ++m) {
        EXPECT_EQ(content.MonsterStat[8][m], (m == 7 || m == 34 || m == 51) ? 0 : 1) << m;
        EXPECT_EQ(content.MonsterStat[9][m], (m >= 10 && m <= 14) ? 0 : 5) << m;
        EXPECT_EQ(content.MonsterStat[10][m], 0) << m;
    }

    EXPECT_EQ(U(content.HitLocName[52 * 5 + 1]), "目玉");
    EXPECT_EQ(content.HitLocDamageMod[1][52], 20);

    EXPECT_EQ(content.MonsterHP[60], 464);
    EXPECT_EQ(content.MonsterMagic[60], 265);
    EXPECT_EQ(content.MonsterStat[13][60], 7);
    // Two groups of three neighbouring columns, 14 to 16 and 17 to 19, are compared one value at a
    // time, so a swap of the groups fails.
    const int dragonSpells[2][3] = {
        {content.MonsterStat[14][60], content.MonsterStat[15][60], content.MonsterStat[16][60]},
        {content.MonsterStat[17][60], content.MonsterStat[18][60], content.MonsterStat[19][60]}};
    EXPECT_EQ(dragonSpells[0][0], 21);
    EXPECT_EQ(dragonSpells[0][1], 1);
    EXPECT_EQ(dragonSpells[0][2], 4);
    EXPECT_EQ(dragonSpells[1][0], 21);
    EXPECT_EQ(dragonSpells[1][1], 2);
    EXPECT_EQ(dragonSpells[1][2], 2);

    // Columns 21 to 24 repeat one value for each of these types, except that type 49 has 0 in
    // column 23.
    for (int c = 21; c <= 24; ++c) {
        EXPECT_EQ(content.MonsterStat[c][22], 219);
        EXPECT_EQ(content.MonsterStat[c][35], 220);
        EXPECT_EQ(content.MonsterStat[c][49], c == 23 ? 0 : 220);
    }
    EXPECT_EQ(content.MonsterMagic[22], 10);
    for (int m : {56, 61, 62, 63, 64, 65, 66, 67}) EXPECT_EQ(content.MonsterMagic[m], 65) << m;
    EXPECT_EQ(content.MonsterMagic[55], 0);
}

TEST_F(Content, AllShopsWithGoodsAndPrices) {
    // All 81 x 9 x 4 = 2916 cells are compared, the unstocked ones too. The table takes field,
    // slot, shop, while the expected list takes shop, slot, field.
    for (int shop = 0; shop <= 80; ++shop) {
        for (int slot = 0; slot <= 8; ++slot)
            for (int field = 0; field <= 3; ++field)
                EXPECT_EQ(content.ShopStock[field][slot][shop], fixed_content::ShopCell(shop, slot, field))
                    << shop << "/" << slot << "/" << field;
    }
}

TEST_F(Content, FlatPositionsOfTheTables) {
    // Each table's flat position rule, checked on cells that hold content.
    EXPECT_EQ(content.ItemStat.Flat(8 + 215 * 21), 145);
    EXPECT_EQ(content.AreaEncounter.Flat(2 + 8 * 7), 29);
    EXPECT_EQ(content.AreaEncounter.Flat(6 + 7 * 7), 4);
    EXPECT_EQ(content.MonsterStat.Flat(20 + 1 * 41), 110);
    EXPECT_EQ(content.HitLocDamageMod.Flat(1 + 52 * 5), 20);
    EXPECT_EQ(content.HitLocShock.Flat(2 + 1 * 5), 2);
    // Four fields times nine slots make 36 cells a shop, so this is field 2 of slot 3 in shop 1.
    EXPECT_EQ(content.ShopStock.Flat(2 + 3 * 4 + 1 * 36), 8);
    EXPECT_EQ(content.ShopStock.Flat(3 + 4 * 4 + 13 * 36), 130);
    EXPECT_EQ(content.RangeModPct.Flat(1 + 2 * 4 + 2 * 20), 80);
    EXPECT_EQ(content.RuneInfo.Flat(3 + 2 * 26), 8);
    EXPECT_EQ(content.RuneInfo.Flat(2 + 1 * 26), 4);
    EXPECT_EQ(U(content.ItemText[23 * 2]), "琥珀の鷺の首飾り");
    EXPECT_EQ(U(content.RuneText[2 * 30 + 16]), "眠り");
}

// A raise adds a tenth and drops the fraction. 25 becomes 27.5, so 27, then 29.7, so 29, then
// 31.9, so 31. 9 becomes 9.9 and stays at 9, while 10 still moves to 11.
TEST(ShopPrice, RisesByATenthTruncatedAndStopsAt32767) {
    struct Case {
        int from;
        std::vector<int> next;
    };
    // 29789 x 1.1 = 32767.9 is cut to the limit, while 29790 x 1.1 = 32769 is over it and is held
    // at 32767.
    const std::vector<Case> cases = {
        {10, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22}},
        {25, {27, 29, 31}},
        {45, {49, 53, 58}},
        {120, {132, 145, 159}},
        {29789, {32767, 32767}},
        {29790, {32767}},
        {32767, {32767}},
        {9, {9}},
    };
    for (const Case& c : cases) {
        std::int16_t price = static_cast<std::int16_t>(c.from);
        for (int want : c.next) {
            price = RaisedShopPrice(price);
            EXPECT_EQ(price, want) << "from " << c.from;
        }
    }
    // A slot bought a hundred times never wraps below zero.
    std::int16_t price = 10;
    for (int i = 0; i < 100; ++i) {
        price = RaisedShopPrice(price);
        // A wrap past 32767 would show as a negative price, and the assertion stops at the
        // purchase where it happens.
        ASSERT_GT(price, 0);
    }
    EXPECT_EQ(price, 32767);
}

// The loaders on data of a test's own: ascending order, the two passes of the
// item catalogue, and faults reported without stopping.
class Loaders : public ::testing::Test {
protected:
    // Blank tables make each stored cell the work of the test's own data.
    void SetUp() override { content = ContentTables(); }
    void TearDown() override {
        // Other suites read the same global tables, so the full content is put back.
        content = ContentTables();
        LoadGameContent();
    }
    static std::vector<std::string> NewProblems(std::size_t before) {
        // The problem list carries over from earlier loads, so a test notes its size first and
        // looks only at the entries past it. The size noted must not exceed the present one.
        const auto& all = ContentLoadProblems();
        return std::vector<std::string>(all.begin() + static_cast<long>(before), all.end());
    }
};

// A data row needs the same 21 fields: the item number, four properties, c1 to c15 and a
// description, which may be empty.
const char kItemHeader[] =
    "item\tname\tweight\tpower\tslot\tc1\tc2\tc3\tc4\tc5\tc6\tc7\tc8\tc9\tc10\tc11\tc12\tc13\tc14\tc15\tdescription\n";

TEST_F(Loaders, ItemsLoadInTwoPassesWithDescriptionsOnlyBelow100) {
    const std::string bytes = std::string(kItemHeader) +
                              "101\tclub\t6\t2\t1\t0\t0\t0\t1\t60\t0\t3\t5\t0\t0\t0\t0\t0\t0\t0\t\n"
                              "7\tkey\t1\t0\t0\t0\t0\t0\t1\t0\t1\t0\t4\t0\t0\t0\t0\t0\t0\t0\tA key.\n";
    const std::size_t before = ContentLoadProblems().size();
    // Item 101 comes first in the file but lies outside 1 to 59, so this pass leaves it out
    // without reporting a problem.
    LoadItemRecords(bytes, 1, 59);
    EXPECT_EQ(content.ItemText[14], "key");
    EXPECT_EQ(content.ItemText[15], "A key.");
    EXPECT_EQ(content.ItemText[202], "");  // the second pass has not run yet
    EXPECT_EQ(game.WorkValue, 7);
    LoadItemRecords(bytes, 100, 369);
    EXPECT_EQ(content.ItemText[202], "club");
    EXPECT_EQ(content.ItemPower[101], 2);
    EXPECT_EQ(content.ItemStat[5][101], 60);
    EXPECT_EQ(game.WorkValue, 101);
    EXPECT_TRUE(NewProblems(before).empty());
}

TEST_F(Loaders, EachStepOfTheBuiltInLoadEndsOnItsLastRecord) {
    // WorkValue holds the number of the record being filled: after each step
    // it names that step's last record.
    LoadItemRecords(kItemData, 1, 59);
    EXPECT_EQ(game.WorkValue, 59);
    EXPECT_EQ(content.ItemText[100 * 2], "");
    LoadItemRecords(kItemData, 100, 369);
    EXPECT_EQ(game.WorkValue, 369);
    LoadAreaRecords(kAreaData);
    EXPECT_EQ(game.WorkValue, 44);
    LoadMonsterRecords(kMonsterData, kMonsterTextData, kHitLocationData);
    EXPECT_EQ(game.WorkValue, fixed_content::kMonsterTypes - 1);
    LoadShopStock(kShopData);
    EXPECT_EQ(game.WorkValue, fixed_content::ShopLists().rbegin()->first);  // the last stocked shop
}

TEST_F(Loaders, RunTimeTablesAreSetAgainByTheLoad) {
    // The tables the game changes in play hold their loaded values after a load.
    LoadGameContent();
    // Price and label are overwritten by hand after a first load, so their checks below can pass
    // only if the second load writes them again.
    content.ShopStock[3][1][1] = 500;
    content.SaveSlotLabel[1] = "x";
    LoadGameContent();
    EXPECT_EQ(content.StartingMemberTactic[2], 1);
    EXPECT_EQ(content.ShopStock[3][1][1], 10);
    EXPECT_EQ(U(content.SaveSlotLabel[1]), "ＮＯ　ＤＡＴＡ");
}

TEST_F(Loaders, FaultyRowsAreReportedAndLeftOut) {
    const std::string bytes = std::string(kItemHeader) +
                              "60\tnot an item\t1\t0\t0\t0\t0\t0\t1\t0\t0\t0\t1\t0\t0\t0\t0\t0\t0\t0\t\n"
                              "102\tsword\tx\t3\t1\t0\t0\t1\t1\t50\t0\t1\t20\t0\t0\t0\t0\t0\t0\t0\t\n"
                              "103\tshort row\t14\n"
                              "104\tdescribed\t1\t1\t1\t0\t0\t0\t1\t1\t0\t1\t1\t0\t0\t0\t0\t0\t0\t0\twrong\n"
                              "9\tpowered\t1\t5\t0\t0\t0\t0\t1\t0\t0\t0\t1\t0\t0\t0\t0\t0\t0\t0\t\n";
    const std::size_t before = ContentLoadProblems().size();
    LoadItemRecords(bytes, 1, 59);
    LoadItemRecords(bytes, 100, 369);
    const std::vector<std::string> problems = NewProblems(before);
    // Looks for a part of a message, so the rest of the wording can change freely.
    auto mentions = [&](const std::string& part) {
        for (const std::string& p : problems)
            if (p.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(mentions("items.txt:2: item 60")) << ::testing::PrintToString(problems);
    EXPECT_TRUE(mentions("items.txt:3: column \"weight\""));
    EXPECT_TRUE(mentions("items.txt:4: has 3 fields"));
    EXPECT_TRUE(mentions("items.txt:5: an item from 100 up has no description"));
    EXPECT_TRUE(mentions("items.txt:6: a general item has no power"));
    EXPECT_EQ(content.ItemText[120], "");   // item 60 is never stored
    EXPECT_EQ(content.ItemWeight[102], 0);  // the faulty field falls back to 0
    EXPECT_EQ(content.ItemText[209], "");   // a description from 100 up is not stored
    EXPECT_EQ(content.ItemPower[9], 0);     // a general item keeps power 0
    // Each fault is reported once although the file is read twice.
    std::set<std::string> unique(problems.begin(), problems.end());
    EXPECT_EQ(unique.size(), problems.size());
}

TEST_F(Loaders, RecordsLoadInAscendingOrderWhateverTheFileOrder) {
    // Shop 35 stands first in the file. Loading in file order would leave WorkValue at 1, not 35.
    const std::string shops = "shop\tslot\titem\tcount\tprice\n35\t1\t9\t1\t10\n1\t2\t11\t1\t25\n1\t1\t9\t1\t10\n";
    LoadShopStock(shops);
    EXPECT_EQ(game.WorkValue, 35);
    EXPECT_EQ(content.ShopStock[1][2][1], 11);
    const std::string areas =
        "area\tname\ttype1\ttype2\ttype3\ttype4\ttype5\tmost\n"
        "2\tB\t1\t2\t3\t4\t5\t2\n0\tA\t5\t4\t3\t2\t1\t1\n";
    LoadAreaRecords(areas);
    EXPECT_EQ(game.WorkValue, 2);
    EXPECT_EQ(content.AreaName[0], "A");
    EXPECT_EQ(content.AreaEncounter[6][2], 2);
}

TEST_F(Loaders, IndicesOutsideTheTablesAreRefusedNotStored) {
    const std::size_t before = ContentLoadProblems().size();
    // Shop 81, slot 9 and item 401 each lie one past the highest number, which is 80, 8 and 400,
    // so these rows give three problems. The three calls below add one each.
    LoadShopStock("shop\tslot\titem\tcount\tprice\n81\t1\t9\t1\t10\n1\t9\t9\t1\t10\n1\t1\t401\t1\t10\n");
    LoadAreaRecords("area\tname\ttype1\ttype2\ttype3\ttype4\ttype5\tmost\n151\tX\t1\t2\t3\t4\t5\t1\n");
    LoadMemberTactics("slot\torder\n20\t1\n");
    LoadVocabulary("table\tindex\ttext\nWeatherName\t11\tx\n", "WeatherName");
    EXPECT_EQ(NewProblems(before).size(), 6u) << ::testing::PrintToString(NewProblems(before));
    // The third shop row points at a valid cell and only its item is out of range, so this cell
    // shows that nothing was stored.
    EXPECT_EQ(content.ShopStock[1][1][1], 0);
}

TEST_F(Loaders, AMonsterWithoutItsRowsIsReported) {
    const std::size_t before = ContentLoadProblems().size();
    // Type 0 has a name but neither numbers nor hit locations, since those two tables hold only
    // their headers.
    LoadMonsterRecords("type\tgroup\n", "type\tname\n0\tX\n", "type\tlocation\n");
    const std::vector<std::string> problems = NewProblems(before);
    EXPECT_FALSE(problems.empty());
    EXPECT_EQ(content.MonsterText[0], "");  // a type without numbers is left out whole
}

}  // namespace
