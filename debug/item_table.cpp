#include "debug/item_table.h"

#include <algorithm>

#include "common/format.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "content/readers.h"
#include "debug/debug_pages.h"
#include "ui/screen_ids.h"
#include "ui/screen_table.h"

using debug_page::kWhite;
using debug_page::Text;

namespace {

// A category: its first item number and its last row; its list holds the
// item numbers first .. first + 2 x lastRow.
struct Category {
    int first;
    int lastRow;
};
constexpr Category kCategories[] = {{100, 33}, {300, 29}, {330, 29}, {200, 33}, {360, 29}, {1, 35}};

Category CurrentCategory() {
    const int v = game.ListView;
    return (v >= 0 && v < static_cast<int>(std::size(kCategories))) ? kCategories[v] : kCategories[0];
}

constexpr platform::Color kFilterBlue = platform::Rgb(155, 155, 255);

// The header buttons in the order of their tests: the x range, then what a
// click sets (the category and the filter, or the order).
enum class Button { kCategory, kOrder, kBack };
struct HeaderButton {
    int left, right;
    const char* label;  // UTF-8
    Button kind;
    int value = 0;   // category, or order
    int filter = 0;  // weapon type kept (category buttons)
};
constexpr HeaderButton kButtons[] = {
    {320, 380, "武器", Button::kCategory, 0, 0},   {380, 420, "剣", Button::kCategory, 0, 1},
    {420, 460, "槍", Button::kCategory, 0, 2},     {460, 500, "斧", Button::kCategory, 0, 3},
    {500, 540, "兜", Button::kCategory, 1, 0},     {540, 580, "盾", Button::kCategory, 2, 0},
    {580, 620, "鎧", Button::kCategory, 3, 0},     {620, 660, "靴", Button::kCategory, 4, 0},
    {660, 720, "所持品", Button::kCategory, 5, 0}, {800, 880, "【リスト順】", Button::kOrder, 0},
    {880, 960, "【威力順】", Button::kOrder, 1},   {240, 300, "戻る", Button::kBack},
};

// The columns after the name: power, weight, then ItemStat 2 to 15 at
// x 220 + 50 x column.
constexpr int kPowerX = 220;
constexpr int kWeightX = 270;
constexpr int kFirstStat = 2;
constexpr int kLastStat = 15;
const char* const kStatLabels[] = {"回復", "金属", "加算", "耐久", "管理", "種類", "売値",
                                   "腹",   "対霊", "魅力", "耐毒", "耐火", "腕力", "知性"};

int StatX(int column) { return 220 + 50 * column; }

void DrawRow(platform::Surface& dc, int item, int y) {
    dc.TextOut(0, y, ItemName(item));
    const int i = ItemIndex(item);
    game.TextScratch = FormatNumber(content.ItemPower[i]);
    dc.TextOut(kPowerX, y, game.TextScratch);
    game.TextScratch = FormatNumber(content.ItemWeight[i]);
    dc.TextOut(kWeightX, y, game.TextScratch);
    for (int c = kFirstStat; c <= kLastStat; ++c) {
        game.TextScratch = FormatNumber(content.ItemStat[c][i]);
        dc.TextOut(StatX(c), y, game.TextScratch);
    }
}

}  // namespace

int ItemTableRowsPerPage() { return CurrentCategory().lastRow + 1; }

std::vector<int> ItemTableList() {
    const Category cat = CurrentCategory();
    const int filter = game.ListOption[1];
    std::vector<int> list(static_cast<std::size_t>(2 * cat.lastRow + 1), 0);
    for (int i = 0; i <= 2 * cat.lastRow; ++i) {
        const int item = cat.first + i;
        if (!IsItemNumber(item)) continue;  // past the item tables: the position stays empty
        if (filter >= 1 && filter <= 3 && content.ItemStat[kItemWeaponClass][item] != filter) continue;
        list[static_cast<std::size_t>(i)] = item;
    }
    // Weakest first, over the first page's positions 0 .. N only; equal
    // powers keep their list order (an empty position counts as power 0).
    if (game.ListOption[2] == 1)
        std::stable_sort(list.begin(), list.begin() + cat.lastRow + 1,
                         [](int a, int b) { return content.ItemPower[a] < content.ItemPower[b]; });
    return list;
}

void DrawItemDebugTable(platform::Surface& dc) {
    dc.SetTextColor(kWhite);
    debug_page::DrawListTitle(dc, SJIS("アイテム管理("));
    dc.TextOut(160, 0, SJIS("Δ"));
    dc.TextOut(200, 0, SJIS("▼"));
    for (const HeaderButton& b : kButtons) {
        const bool filterButton = b.kind == Button::kCategory && b.filter != 0;
        Text(dc, b.left, 0, filterButton ? kFilterBlue : kWhite, Utf8ToCp932(b.label));
    }
    dc.SetTextColor(kWhite);
    dc.TextOut(kPowerX, 20, SJIS("威力"));
    dc.TextOut(kWeightX, 20, SJIS("重量"));
    for (int c = kFirstStat; c <= kLastStat; ++c) dc.TextOut(StatX(c), 20, Utf8ToCp932(kStatLabels[c - kFirstStat]));

    // One page of the list: N + 1 rows; the page step is 36 in every
    // category, so a shorter page leaves positions N + 1 .. 35 unshown.
    const std::vector<int> list = ItemTableList();
    const int rows = ItemTableRowsPerPage();
    for (int r = 0; r < rows; ++r) {
        const long long position = static_cast<long long>(game.DebugListPage) * kItemTablePageStep + r;
        const bool inList = position >= 0 && position < static_cast<long long>(list.size());
        DrawRow(dc, inList ? list[static_cast<std::size_t>(position)] : 0, 40 + 20 * r);
    }
}

void HandleItemTableClick() {
    const int x = screen.ClickX;
    const int y = screen.ClickY;
    debug_page::TurnListPage(x, y);
    if (y >= 20) return;
    for (const HeaderButton& b : kButtons) {
        if (!Inside(x, b.left, b.right)) continue;
        switch (b.kind) {
            case Button::kCategory:
                game.ListView = static_cast<std::int16_t>(b.value);
                game.ListOption[1] = static_cast<std::int16_t>(b.filter);
                screen.RepaintWanted = 1;
                break;
            case Button::kOrder:
                game.ListOption[2] = static_cast<std::int16_t>(b.value);
                screen.RepaintWanted = 1;
                break;
            case Button::kBack: OpenScreen(kDebugMenu); break;
        }
    }
}
