// Loaders of the areas with their encounter lists and of the monster types
// with their hit locations.
#include <map>
#include <string>

#include "common/state.h"
#include "content/content.h"
#include "content/counts.h"
#include "content/data_reader.h"
#include "content/loaders.h"

using content_data::DataRow;
using content_data::DataTable;

namespace {

// The area tables have room up to 150, so a row above 44 is turned away by this limit and not by
// their size.
constexpr int kLastArea = 44;

// Rows of a table by their key (the first row of a key wins; a repeated key
// is a problem).
std::map<int, const DataRow*> RowsByKey(DataTable& data, int keyColumn, int lo, int hi) {
    // The pointers lead into data.Rows(), which does not change after construction, so they hold
    // as long as the DataTable lives. Calling Problem meanwhile is harmless to them, since it only
    // adds to the separate problem list.
    std::map<int, const DataRow*> rows;
    for (const DataRow& row : data.Rows()) {
        const int key = data.Number(row, keyColumn, lo, hi, -1);
        if (key < 0) continue;
        // emplace leaves an existing entry alone and reports false, which is how the first row of
        // a key wins.
        if (!rows.emplace(key, &row).second) data.Problem(row, "repeats number " + std::to_string(key));
    }
    return rows;
}

}  // namespace

// Gathers the rows by area first, then stores them in ascending area order, whatever their order
// in the file. An area without a row is passed over without a message, unlike a monster type, and
// its table entries are not written.
void LoadAreaRecords(std::string_view bytes) {
    DataTable data("areas.txt", bytes);
    const int cArea = data.ColumnIndex("area");
    const int cName = data.ColumnIndex("name");
    int cType[6] = {};
    for (int c = 1; c <= 5; ++c) cType[c] = data.ColumnIndex("type" + std::to_string(c));
    const int cMost = data.ColumnIndex("most");

    std::map<int, const DataRow*> rows = RowsByKey(data, cArea, 0, kLastArea);
    for (const auto& [area, row] : rows) {
        game.WorkValue = static_cast<std::int16_t>(area);
        content.AreaName[area] = data.Text(*row, cName);
        // A faulty type becomes 0 and does not stop the other columns of the area from loading.
        for (int c = 1; c <= 5; ++c) content.AreaEncounter[c][area] = data.Number(*row, cType[c], 0, 150);
        content.AreaEncounter[kAreaMostMonsters][area] = data.Number(*row, cMost, 0, 4);
    }
    ReportTableProblems(data);
}

// Joins three files by monster type. All rows are gathered into maps first, so each file may list
// its types in any order. A type is stored only when it has both a text row and a number row; the
// hit locations are looked up one by one, and a missing one costs only itself.
void LoadMonsterRecords(std::string_view numberBytes, std::string_view textBytes, std::string_view hitBytes) {
    DataTable numbers("monsters.txt", numberBytes);
    DataTable texts("monster_texts.txt", textBytes);
    DataTable hits("hit_locations.txt", hitBytes);

    // The position in this list is the k of MonsterText[type * 10 + k], so the "counter" text of
    // type 12 lands in slot 122. Reordering the names would move the texts to other slots.
    static const char* const kTextColumns[7] = {"name",   "description", "counter", "weapon",
                                                "armour", "attack",      "speech"};
    int cText[7] = {};
    for (int k = 0; k < 7; ++k) cText[k] = texts.ColumnIndex(kTextColumns[k]);
    const int hType = hits.ColumnIndex("type");
    const int hLoc = hits.ColumnIndex("location");
    const int hName = hits.ColumnIndex("name");
    const int hShock = hits.ColumnIndex("shock");
    const int hDamage = hits.ColumnIndex("damage");
    const int hAttack = hits.ColumnIndex("attack");
    const int hAgility = hits.ColumnIndex("agility");
    const int nGroup = numbers.ColumnIndex("group");
    const int nHP = numbers.ColumnIndex("hp");
    const int nStrength = numbers.ColumnIndex("strength");
    const int nAgility = numbers.ColumnIndex("agility");
    const int nMagic = numbers.ColumnIndex("magic");
    const int nExp = numbers.ColumnIndex("exp");
    const int nGold = numbers.ColumnIndex("gold");
    int nStat[26] = {};
    // Column 10 is not looked up, so nStat[10] stays 0. That is a valid position, and reading
    // through it would pick up the row's first field, which is why the loop over columns 1..19
    // further down leaves out 10 too.
    for (int c = 1; c <= 25; ++c)
        if (c != 10) nStat[c] = numbers.ColumnIndex("c" + std::to_string(c));

    std::map<int, const DataRow*> numberRows = RowsByKey(numbers, numbers.ColumnIndex("type"), 0, kLastMonster);
    std::map<int, const DataRow*> textRows = RowsByKey(texts, texts.ColumnIndex("type"), 0, kLastMonster);
    std::map<int, const DataRow*> hitRows;  // type * 5 + location
    for (const DataRow& row : hits.Rows()) {
        const int type = hits.Number(row, hType, 0, kLastMonster, -1);
        const int loc = hits.Number(row, hLoc, 1, 4, -1);
        if (type < 0 || loc < 0) continue;
        // Locations run from 1 to 4, so the keys of neighbouring types cannot meet: type 2 ends at
        // 14 and type 3 starts at 16. HitLocName uses the same formula for its slots.
        if (!hitRows.emplace(type * 5 + loc, &row).second)
            hits.Problem(row, "repeats location " + std::to_string(loc) + " of type " + std::to_string(type));
    }

    // Runs over the type numbers and not over the rows found, so that a type missing from a file
    // is noticed and reported.
    for (int type = 0; type <= kLastMonster; ++type) {
        auto text = textRows.find(type);
        auto number = numberRows.find(type);
        // When both rows are missing, the message names only the texts; the numbers are reported
        // once the text row exists. The skipped type gets no hit locations either.
        if (text == textRows.end() || number == numberRows.end()) {
            ReportContentProblem("monster type " + std::to_string(type) + " lacks its " +
                                 (text == textRows.end() ? "texts: add its row to content/data/monster_texts.txt"
                                                         : "numbers: add its row to content/data/monsters.txt"));
            continue;
        }
        game.WorkValue = static_cast<std::int16_t>(type);
        // 1. The seven texts.
        for (int k = 0; k < 7; ++k) content.MonsterText[type * 10 + k] = texts.Text(*text->second, cText[k]);
        // 2. The four hit locations.
        for (int loc = 1; loc <= 4; ++loc) {
            auto hit = hitRows.find(type * 5 + loc);
            // Only this location is left out; the others and the type's own values still load.
            if (hit == hitRows.end()) {
                ReportContentProblem("monster type " + std::to_string(type) + " lacks hit location " +
                                     std::to_string(loc) + ": add its row to content/data/hit_locations.txt");
                continue;
            }
            const DataRow& h = *hit->second;
            content.HitLocName[type * 5 + loc] = hits.Text(h, hName);
            content.HitLocShock[loc][type] = hits.Number(h, hShock, 0, 2);
            content.HitLocDamageMod[loc][type] = hits.Number(h, hDamage, 0, 100);
            content.HitLocAttackLoss[loc][type] = hits.Number(h, hAttack, 0, 100);
            content.HitLocAgilityLoss[loc][type] = hits.Number(h, hAgility, 0, 100);
        }
        // 3. Equipment and possession, then the possession's count.
        const DataRow& n = *number->second;
        // These columns hold item numbers, hence the limit of 400 instead of the full 16-bit
        // range.
        for (int c = 20; c <= 25; ++c) content.MonsterStat[c][type] = numbers.Number(n, nStat[c], 0, 400);
        // Read here with a lower limit of 0; the loop over columns 1..19 leaves out 11 so that its
        // wider range, which admits negative values, does not apply to the count.
        content.MonsterStat[kMonPossessionCount][type] = numbers.Number(n, nStat[11], 0, 32767);
        // 4. Base values.
        content.MonsterGroupMax[type] = numbers.Number(n, nGroup, 0, 4);
        content.MonsterHP[type] = numbers.Number(n, nHP, 0, 32767);
        content.MonsterStrength[type] = numbers.Number(n, nStrength, 0, 32767);
        content.MonsterAgility[type] = numbers.Number(n, nAgility, 0, 32767);
        content.MonsterMagic[type] = numbers.Number(n, nMagic, 0, 32767);
        // 5. Attributes and spells.
        for (int c = 1; c <= 19; ++c)
            if (c != 10 && c != 11) content.MonsterStat[c][type] = numbers.Number(n, nStat[c], -32768, 32767);
        // 6. Rewards.
        content.MonsterExp[type] = numbers.Number(n, nExp, 0, 32767);
        content.MonsterGold[type] = numbers.Number(n, nGold, 0, 32767);
    }
    // The reports come last because Number keeps adding to the problem lists while the fields are
    // read.
    ReportTableProblems(numbers);
    ReportTableProblems(texts);
    ReportTableProblems(hits);
}

// Loads the stock of the shops, the first row winning when a shop and slot are repeated. Slots
// without a row are not written. LoadGameContent copies the result into StartingShopStock, so this
// must run before that copy.
void LoadShopStock(std::string_view bytes) {
    DataTable data("shops.txt", bytes);
    const int cShop = data.ColumnIndex("shop");
    const int cSlot = data.ColumnIndex("slot");
    const int cItem = data.ColumnIndex("item");
    const int cCount = data.ColumnIndex("count");
    const int cPrice = data.ColumnIndex("price");
    std::map<int, const DataRow*> rows;  // shop * 9 + slot, so ascending shop, then slot
    for (const DataRow& row : data.Rows()) {
        const int shop = data.Number(row, cShop, 1, 80, -1);
        const int slot = data.Number(row, cSlot, 1, 8, -1);
        // Either number failing drops the row, since without both there is no slot to store it in.
        if (shop < 0 || slot < 0) continue;
        if (!rows.emplace(shop * 9 + slot, &row).second)
            data.Problem(row, "repeats slot " + std::to_string(slot) + " of shop " + std::to_string(shop));
    }
    for (const auto& [key, row] : rows) {
        // Slots run from 1 to 8, so a factor of 9 splits back exactly: shop 3, slot 8 has key 35,
        // and 35 / 9 is 3 while 35 % 9 is 8.
        const int shop = key / 9;
        const int slot = key % 9;
        game.WorkValue = static_cast<std::int16_t>(shop);
        content.ShopStock[kShopItem][slot][shop] = data.Number(*row, cItem, 0, 400);
        content.ShopStock[kShopPieces][slot][shop] = data.Number(*row, cCount, 0, 32767);
        content.ShopStock[kShopPrice][slot][shop] = data.Number(*row, cPrice, 0, 32767);
    }
    ReportTableProblems(data);
}
