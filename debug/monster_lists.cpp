/*
 * Draws two pages over the same monster tables, one walking the monster numbers and one walking
 * the encounter lists of the areas. Both take their columns from the view that ListView selects:
 * CurrentView hands one column table to DrawLabels for the headings and to DrawCells for the
 * values, so the two stay aligned. DebugListPage picks the slice of numbers, and a number outside
 * the tables leaves its place blank. Cell texts pass through the shared TextScratch.
 */
#include "debug/monster_lists.h"

#include <string>

#include "common/format.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "content/readers.h"
#include "debug/debug_pages.h"

using debug_page::kLightCyan;
using debug_page::kRed;
using debug_page::kWhite;
using debug_page::Text;

namespace {

// Must equal the number of views CurrentView knows, since the header click handler is given it as
// the count to go round.
constexpr int kViews = 3;
constexpr int kRowsPerPage = 36;
constexpr int kAreasPerPage = 6;
constexpr int kBlockHeight = 120;
constexpr int kEncounterColumns = 5;
constexpr int kLastCountedArea = 40;

constexpr platform::Color kAreaCyan = platform::Rgb(55, 255, 255);
constexpr platform::Color kLabelRed = platform::Rgb(255, 155, 155);

using MonsterTable = decltype(content.MonsterHP);

bool IsMonsterNumber(int m) { return MonsterTable::InRange(0, m); }
bool IsAreaNumber(int a) { return decltype(content.AreaName)::InRange(0, a); }

// What a cell shows.
enum class Cell {
    kNumber,      // a MonsterStat column, or one of the monster's own tables
    kSpellRune,   // a spell's rune, by its one-character name
    kSpellValue,  // a spell's target mode or level
    kEquipment,   // an item's name, "+" and its power; nothing for 0
    kBelonging,   // an item's name alone
    kAppearance,  // screen 32: the monster's appearance count; screen 31: its number
};

// kNone marks a column whose value comes from no table: the appearance cell prints the number its
// caller passes in.
enum Source { kStat, kHP, kStrength, kAgility, kExp, kGold, kNone };

// One column of a view: where it stands, its heading, how its cell is formatted and where the
// value is read. The headings and the cells both follow from this one entry.
struct Column {
    int x;
    const char* label;  // UTF-8
    Cell cell;
    Source source;
    int stat = 0;  // the MonsterStat column for kStat
};

constexpr Column kStatsView[] = {
    {180, "体", Cell::kNumber, kHP},
    {210, "腕", Cell::kNumber, kStrength},
    {240, "敏", Cell::kNumber, kAgility},
    {270, "重", Cell::kNumber, kStat, 1},
    {300, "大", Cell::kNumber, kStat, 2},
    {330, "知", Cell::kNumber, kStat, 3},
    {360, "好", Cell::kNumber, kStat, 4},
    {390, "飛", Cell::kNumber, kStat, 5},
    {420, "温", Cell::kNumber, kStat, 6},
    {450, "目", Cell::kNumber, kStat, 7},
    {480, "実", Cell::kNumber, kStat, 8},
    {510, "易", Cell::kNumber, kStat, 11},
    {540, "易", Cell::kNumber, kStat, 12},
    {570, "特", Cell::kNumber, kStat, 13},
    {600, "Ｅ", Cell::kSpellRune, kStat, 14},
    {630, "Ｄ", Cell::kSpellValue, kStat, 15},
    {660, "Ｌ", Cell::kSpellValue, kStat, 16},
    {690, "Ｅ", Cell::kSpellRune, kStat, 17},
    {720, "Ｄ", Cell::kSpellValue, kStat, 18},
    {750, "Ｌ", Cell::kSpellValue, kStat, 19},
    {800, "武器", Cell::kEquipment, kStat, 20},
};
constexpr Column kEquipmentView[] = {
    {180, "兜", Cell::kEquipment, kStat, 21},     {340, "盾", Cell::kEquipment, kStat, 22},
    {500, "鎧", Cell::kEquipment, kStat, 23},     {660, "靴", Cell::kEquipment, kStat, 24},
    {840, "所持品", Cell::kBelonging, kStat, 25},
};
constexpr Column kRewardsView[] = {
    {180, "登場回数", Cell::kAppearance, kNone},
    {340, "経験値", Cell::kNumber, kExp},
    {500, "金貨", Cell::kNumber, kGold},
};

struct View {
    const Column* columns = nullptr;
    int count = 0;
};

// An unlisted ListView gives an empty view, so the loops over its columns draw neither headings
// nor cells.
View CurrentView() {
    switch (game.ListView) {
        case 0: return {kStatsView, static_cast<int>(std::size(kStatsView))};
        case 1: return {kEquipmentView, static_cast<int>(std::size(kEquipmentView))};
        case 2: return {kRewardsView, static_cast<int>(std::size(kRewardsView))};
        default: return {};
    }
}

// Reads one value for monster m; stat matters for kStat alone. Nothing is checked here, so m must
// already have passed IsMonsterNumber.
int SourceValue(Source source, int stat, int m) {
    switch (source) {
        case kStat: return content.MonsterStat[stat][m];
        case kHP: return content.MonsterHP[m];
        case kStrength: return content.MonsterStrength[m];
        case kAgility: return content.MonsterAgility[m];
        case kExp: return content.MonsterExp[m];
        case kGold: return content.MonsterGold[m];
        case kNone: break;
    }
    return 0;
}

void DrawLabels(platform::Surface& dc, int y, bool byArea) {
    const View view = CurrentView();
    for (int i = 0; i < view.count; ++i) {
        const Column& c = view.columns[i];
        // On the area page this column holds the monster's number instead of its appearance count,
        // so its heading changes from 登場回数 to 番号.
        const bool numberLabel = byArea && c.cell == Cell::kAppearance;
        dc.TextOut(c.x, y, numberLabel ? SJIS("番号") : Utf8ToCp932(c.label));
    }
}

// The cells of monster m (a number of the monster tables) on row y; `shown`
// is what the rewards view's first cell holds.
void DrawCells(platform::Surface& dc, int m, int y, int shown) {
    const View view = CurrentView();
    // One flag governs all six spell columns: a monster whose casting stat is 0 or less shows a
    // dash in them, whatever the columns store.
    const bool casts = content.MonsterStat[kMonCasting][m] > 0;
    for (int i = 0; i < view.count; ++i) {
        const Column& c = view.columns[i];
        const int value = SourceValue(c.source, c.stat, m);
        switch (c.cell) {
            case Cell::kNumber: game.TextScratch = FormatNumber(value); break;
            case Cell::kSpellRune: game.TextScratch = casts ? RuneTextAt(5, value) : SJIS("－"); break;
            case Cell::kSpellValue: game.TextScratch = casts ? FormatNumber(value) : SJIS("－"); break;
            // An item of power 12 reads as its name followed by +12. The continue below goes on to
            // the next column, so TextOut is skipped and the text left in TextScratch by the
            // previous cell is not drawn again.
            case Cell::kEquipment:
                // An item number outside the item tables is skipped like an empty one.
                if (value <= 0 || !IsItemNumber(value)) continue;
                game.TextScratch = ItemName(value) + "+" + FormatNumber(content.ItemPower[value]);
                break;
            case Cell::kBelonging: game.TextScratch = ItemName(value); break;
            case Cell::kAppearance: game.TextScratch = FormatNumber(shown); break;
        }
        dc.TextOut(c.x, y, game.TextScratch);
    }
}

void DrawHeader(platform::Surface& dc) {
    debug_page::DrawListTitle(dc, SJIS("モンスター一覧("));
    debug_page::DrawListButtons(dc);
}

}  // namespace

// Scans the 200 encounter cells of areas 1 to 40 on each call; a monster listed twice in one area
// adds 2.
int MonsterAppearanceCount(int m) {
    if (!IsMonsterNumber(m)) return 0;
    int count = 0;
    for (int a = 1; a <= kLastCountedArea; ++a)
        for (int c = 1; c <= kEncounterColumns; ++c)
            if (content.AreaEncounter[c][a] == m) ++count;
    return count;
}

void DrawMonsterList(platform::Surface& dc) {
    DrawHeader(dc);
    DrawLabels(dc, 20, false);
    for (int row = 0; row < kRowsPerPage; ++row) {
        // Page 2, row 5 shows monster 2 * 36 + 5 = 77.
        const int m = game.DebugListPage * kRowsPerPage + row;
        if (!IsMonsterNumber(m)) continue;  // past the monster tables: an empty row
        const int y = 40 + 20 * row;
        const int count = MonsterAppearanceCount(m);
        // The text table holds ten entries per monster with the name first, so monster 7's name is
        // entry 70. Red marks a monster that no counted encounter list names.
        Text(dc, 0, y, count != 0 ? kLightCyan : kRed, content.MonsterText[m * 10]);
        // Back to white so that the name's colour does not carry over to the cells.
        dc.SetTextColor(kWhite);
        DrawCells(dc, m, y, count);
    }
    dc.SetTextColor(kWhite);
}

void DrawMonsterListByArea(platform::Surface& dc) {
    DrawHeader(dc);
    for (int block = 0; block < kAreasPerPage; ++block) {
        // Page 1 holds areas 6 to 11. Page 0 begins with area 0, which MonsterAppearanceCount
        // leaves out, so a monster listed there alone still counts 0.
        const int a = game.DebugListPage * kAreasPerPage + block;
        if (!IsAreaNumber(a)) continue;
        // Blocks start at y 20, 140 and so on to 620; one heading line and five monster lines of
        // 20 pixels fill the 120 exactly.
        const int top = 20 + kBlockHeight * block;
        Text(dc, 0, top, kAreaCyan, content.AreaName[a]);
        dc.SetTextColor(kLabelRed);
        DrawLabels(dc, top, true);
        dc.SetTextColor(kWhite);
        for (int r = 1; r <= kEncounterColumns; ++r) {
            const int m = content.AreaEncounter[r][a];
            // A number outside the tables leaves its line blank and the others in place, since y
            // depends on the column r and not on how many monsters were drawn.
            if (!IsMonsterNumber(m)) continue;
            const int y = top + 20 * r;
            dc.TextOut(20, y, content.MonsterText[m * 10]);
            // Passing m as the shown value makes the appearance cell print the monster's number on
            // this page.
            DrawCells(dc, m, y, m);
        }
    }
}

void HandleMonsterListClick() { debug_page::HandleListHeaderClick(kViews); }
