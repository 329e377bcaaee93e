// Loader of the item catalogue.
#include <string>

#include "common/state.h"
#include "content/content.h"
#include "content/data_reader.h"
#include "content/loaders.h"

using content_data::DataRow;
using content_data::DataTable;

namespace {

// The item numbers that can hold an item: general items and equipment.
bool IsItemNumber(int item) { return (item >= 1 && item <= 59) || (item >= 100 && item <= 369); }

}  // namespace

// Stores the items numbered first to last out of bytes that hold the whole catalogue;
// LoadGameContent passes the same bytes for 1..59 and again for 100..369. A row with a bad,
// repeated or descending number is left out, while a bad value in an otherwise good row becomes 0
// and the rest of that row is still stored.
void LoadItemRecords(std::string_view bytes, int first, int last) {
    DataTable data("items.txt", bytes);
    const int cItem = data.ColumnIndex("item");
    const int cName = data.ColumnIndex("name");
    const int cWeight = data.ColumnIndex("weight");
    const int cPower = data.ColumnIndex("power");
    const int cSlot = data.ColumnIndex("slot");
    const int cDescription = data.ColumnIndex("description");
    // Entry 0 is not used, so that cStat[c] lines up with column c of ItemStat.
    int cStat[16] = {};
    for (int c = 1; c <= 15; ++c) cStat[c] = data.ColumnIndex("c" + std::to_string(c));

    int previous = -1;
    for (const DataRow& row : data.Rows()) {
        // The fallback -1 lies outside 0..400 and so marks a number that could not be read, which
        // Number has already recorded.
        const int item = data.Number(row, cItem, 0, 400, -1);
        if (item < 0) continue;
        if (!IsItemNumber(item)) {
            data.Problem(row, "item " + std::to_string(item) + " is not an item number (1..59, 100..369)");
            continue;
        }
        // Tested before the order check, so that rows belonging to the other call do not move
        // previous.
        if (item < first || item > last) continue;
        // Catches repeats as well: after items 5 and 8, another 8 or a 7 is skipped, so the first
        // row of an item wins.
        if (item <= previous) {
            data.Problem(row, "item " + std::to_string(item) + " does not follow item " + std::to_string(previous));
            continue;
        }
        previous = item;

        game.WorkValue = static_cast<std::int16_t>(item);
        content.ItemText[item * 2] = data.Text(row, cName);
        const std::int16_t weight = data.Number(row, cWeight, 0, 32767);
        const std::int16_t power = data.Number(row, cPower, -32768, 32767);
        const std::int16_t slot = data.Number(row, cSlot, 0, 6);
        const std::string description = data.Text(row, cDescription);
        if (item <= 59) {
            content.ItemWeight[item] = weight;
            content.ItemEquipSlot[item] = slot;
            for (int c = 1; c <= 15; ++c) content.ItemStat[c][item] = data.Number(row, cStat[c], -32768, 32767);
            content.ItemText[item * 2 + 1] = description;
            // The value is reported but not stored; ItemPower is written only for items from 100
            // up.
            if (power != 0) data.Problem(row, "a general item has no power");
        } else {
            content.ItemEquipSlot[item] = slot;
            content.ItemPower[item] = power;
            content.ItemWeight[item] = weight;
            for (int c = 1; c <= 15; ++c) content.ItemStat[c][item] = data.Number(row, cStat[c], -32768, 32767);
            if (!description.empty()) data.Problem(row, "an item from 100 up has no description");
        }
    }
    ReportTableProblems(data);
}
