// Loaders of the rule and vocabulary tables.
#include <string>

#include "content/content.h"
#include "content/data_reader.h"
#include "content/loaders.h"

using content_data::DataRow;
using content_data::DataTable;

namespace {

// Links a name in the file's "table" column to the table it fills. A further vocabulary table
// needs its line here as well as its own LoadVocabulary call; an unknown name gives nullptr, which
// the caller reports.
TextTable<10>* VocabularyTable(std::string_view table) {
    if (table == "WeatherName") return &content.WeatherName;
    if (table == "SaveSlotLabel") return &content.SaveSlotLabel;
    if (table == "TacticName") return &content.TacticName;
    if (table == "WeaponTypeName") return &content.WeaponTypeName;
    if (table == "EquipSlotName") return &content.EquipSlotName;
    return nullptr;
}

}  // namespace

// Fills one text table from a file shared by several, so LoadGameContent calls it once per table
// with the same bytes. When an index is repeated, the last row wins, because each row simply
// overwrites the slot.
void LoadVocabulary(std::string_view bytes, std::string_view table) {
    DataTable data("vocabulary.txt", bytes);
    const int cTable = data.ColumnIndex("table");
    const int cIndex = data.ColumnIndex("index");
    const int cText = data.ColumnIndex("text");
    TextTable<10>* target = VocabularyTable(table);
    if (target == nullptr) {
        ReportContentProblem("vocabulary.txt: no text table named " + std::string(table));
        return;
    }
    bool any = false;
    for (const DataRow& row : data.Rows()) {
        // Rows of other tables are passed over before their index is read, so a bad index is
        // recorded only by the call for its own table.
        if (data.Text(row, cTable) != table) continue;
        // Set before the index is checked: a table whose rows all have bad indexes gets those
        // problems, but not the message that it has no rows.
        any = true;
        // Slot 0 exists in the table but is refused here, as the entries are numbered from 1.
        const int index = data.Number(row, cIndex, 1, TextTable<10>::Bound(), -1);
        if (index < 0) continue;
        (*target)[index] = data.Text(row, cText);
    }
    if (!any) ReportContentProblem("vocabulary.txt: no rows of " + std::string(table));
    ReportTableProblems(data);
}

// Fills RuneText and RuneInfo from two files, one for the target modes and one for the runes,
// walking over the rows once for each table row it fills. A row numbered 26 to 29 gets its texts
// but no RuneInfo values, because RuneInfo ends at 25.
void LoadRuneTables(std::string_view targetBytes, std::string_view runeBytes) {
    DataTable targets("rune_targets.txt", targetBytes);
    DataTable runes("runes.txt", runeBytes);
    const int tMode = targets.ColumnIndex("mode");
    const int tWord = targets.ColumnIndex("word");
    const int tCode = targets.ColumnIndex("code");
    const int tFactor = targets.ColumnIndex("factor");
    const int rRune = runes.ColumnIndex("rune");
    const int rName = runes.ColumnIndex("name");
    const int rCode = runes.ColumnIndex("code");
    const int rChar = runes.ColumnIndex("char");
    const int rCost = runes.ColumnIndex("cost");
    const int rAimed = runes.ColumnIndex("aimed");

    // RuneText rows 1 to 5, each a run of slots row * 30 + n (n 1..29).
    auto textRow = [](DataTable& data, int keyColumn, int textColumn, int row) {
        for (const DataRow& r : data.Rows()) {
            // The limit of 29 keeps each run inside its own 30 slots: n = 30 in row 1 would give
            // slot 60, which belongs to row 2.
            const int n = data.Number(r, keyColumn, 1, 29, -1);
            if (n < 0) continue;
            // For example, rune 7 has its name in slot 67, its code in slot 127 and its
            // one-character name in slot 157.
            content.RuneText[row * 30 + n] = data.Text(r, textColumn);
        }
    };
    textRow(targets, tMode, tWord, 1);
    textRow(runes, rRune, rName, 2);
    textRow(targets, tMode, tCode, 3);
    textRow(runes, rRune, rCode, 4);
    textRow(runes, rRune, rChar, 5);

    // RuneInfo rows 1 to 3.
    for (const DataRow& r : targets.Rows()) {
        const int n = targets.Number(r, tMode, 1, 25, -1);
        if (n >= 0) content.RuneInfo[n][1] = targets.Number(r, tFactor, 0, 100);
    }
    for (const DataRow& r : runes.Rows()) {
        const int n = runes.Number(r, rRune, 1, 25, -1);
        if (n >= 0) content.RuneInfo[n][2] = runes.Number(r, rCost, 0, 100);
    }
    for (const DataRow& r : runes.Rows()) {
        const int n = runes.Number(r, rRune, 1, 25, -1);
        if (n >= 0) content.RuneInfo[n][3] = runes.Number(r, rAimed, 0, 1);
    }
    ReportTableProblems(targets);
    ReportTableProblems(runes);
}

// Each file row gives one kind and weapon class, with a column for each distance 0..3. A row of
// kind 2 and class 1 with 80 in d2 sets RangeModPct[2][1][2] to 80.
void LoadRangeTable(std::string_view bytes) {
    DataTable data("range.txt", bytes);
    const int cKind = data.ColumnIndex("kind");
    const int cClass = data.ColumnIndex("class");
    const int cDistance[4] = {data.ColumnIndex("d0"), data.ColumnIndex("d1"), data.ColumnIndex("d2"),
                              data.ColumnIndex("d3")};
    for (const DataRow& row : data.Rows()) {
        const int kind = data.Number(row, cKind, 0, 2, -1);
        const int weaponClass = data.Number(row, cClass, 0, 4, -1);
        // Zero is a valid kind and class, so a failed read is marked by -1. A faulty percentage,
        // by contrast, is stored as 0.
        if (kind < 0 || weaponClass < 0) continue;
        for (int d = 0; d <= 3; ++d)
            content.RangeModPct[d][weaponClass][kind] = data.Number(row, cDistance[d], 0, 1000);
    }
    ReportTableProblems(data);
}

// Fills only the starting orders in StartingMemberTactic. A slot without a row is not written, and
// the last row wins when a slot is repeated.
void LoadMemberTactics(std::string_view bytes) {
    DataTable data("member_tactics.txt", bytes);
    const int cSlot = data.ColumnIndex("slot");
    const int cOrder = data.ColumnIndex("order");
    for (const DataRow& row : data.Rows()) {
        // The upper limit comes from the table type, written out here as Int16Table<19>; it has to
        // change together with the declaration of StartingMemberTactic.
        const int slot = data.Number(row, cSlot, 0, Int16Table<19>::Bound(), -1);
        if (slot < 0) continue;
        content.StartingMemberTactic[slot] = data.Number(row, cOrder, 0, 6);
    }
    ReportTableProblems(data);
}
