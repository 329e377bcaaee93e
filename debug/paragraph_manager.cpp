/*
 * Draws a page of paragraph numbers with one value beside each, and in the header a check of the
 * story text's page lengths. Each repaint works out both the check and the choice counts anew from
 * the content tables, so nothing is kept between paints. DrawCell then turns a cell into its
 * number, record and value according to ListView.
 */
#include "debug/paragraph_manager.h"

#include <algorithm>
#include <vector>

#include "common/format.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "debug/debug_pages.h"

using debug_page::kLightBlue;
using debug_page::kRed;
using debug_page::kWhite;
using debug_page::Text;

namespace {

constexpr int kViews = 4;
constexpr int kCellsPerPage = 629;
constexpr int kRowsPerColumn = 37;
constexpr int kColumnWidth = 60;
constexpr int kValueOffset = 40;
constexpr int kLongestPage = 13;  // lines a page may hold
constexpr int kLastCountedNumber = 4000;
constexpr int kChoices = 8;

using LineTable = decltype(content.ParaLineText);
using FirstLineTable = decltype(content.ParaFirstLine);
using ChoiceTable = decltype(content.ChoiceTarget);

}  // namespace

std::vector<int> ChoiceReferenceCounts() {
    // One entry more than 4000, so that paragraph 4000 itself has an index.
    std::vector<int> counts(kLastCountedNumber + 1, 0);
    for (int record = 0; record <= ChoiceTable::Bound(1); ++record)
        for (int c = 1; c <= kChoices; ++c) {
            const int target = content.ChoiceTarget[c][record];
            if (target >= 0 && target <= kLastCountedNumber) ++counts[static_cast<std::size_t>(target)];
        }
    return counts;
}

namespace {

void DrawCell(platform::Surface& dc, int cell, const std::vector<int>& counts) {
    // Cells count from 1, so page 0 starts at number 1 and ends at 629, and page 1 starts at 630.
    const int number = kCellsPerPage * game.DebugListPage + cell;
    if (!decltype(content.gopr)::InRange(0, number)) return;
    // Filled downwards first: cell 37 ends column 0 at y 740, and cell 38 starts column 1 at x 60,
    // y 20.
    const int x = kColumnWidth * ((cell - 1) / kRowsPerColumn);
    const int y = 20 + 20 * ((cell - 1) % kRowsPerColumn);
    const int record = content.gopr[number];
    int value = 0;
    switch (game.ListView) {
        case 0:
            // In this view a number whose record is 0 is drawn in red without a count; views 1 and
            // 2 treat it like the others.
            if (record == 0) {
                game.TextScratch = FormatNumber(number);
                Text(dc, x, y, kRed, game.TextScratch);
                return;
            }
            value = number <= kLastCountedNumber ? counts[static_cast<std::size_t>(number)] : 0;
            break;
        case 1: value = content.ParaAttr[kAttrArea][record]; break;
        case 2: value = record; break;
        // Returning before the number is drawn leaves the whole cell blank.
        default: return;
    }
    game.TextScratch = FormatNumber(number);
    Text(dc, x, y, kLightBlue, game.TextScratch);
    game.TextScratch = FormatNumber(value);
    Text(dc, x + kValueOffset, y, kWhite, game.TextScratch);
}

}  // namespace

PageLengthCheck CheckPageLengths() {
    int n = 0;  // the place of the line within its page, from 0
    int k = 0;  // the record cursor: k - 1 holds the line walked
    int m = 0;  // 1 + the record of the last overflow, 0 when none
    // The entry after the last record is the end mark, not a record.
    const int records = std::min<int>(content.ParaRecordCount, FirstLineTable::Bound());
    // The cursor moves only when a first line equals the slot, so first lines must ascend from 1
    // or higher for the records to be passed.
    for (int slot = 1; slot <= LineTable::Bound(); ++slot) {
        ++n;
        if (k < records && content.ParaFirstLine[k] == slot) {
            // Records sharing this first line are passed together, so k - 1 ends on the last of
            // them.
            ++k;
            while (k < records && content.ParaFirstLine[k] == slot) ++k;
            n = 0;
        }
        // The -1 makes the next line place 0 of a new page.
        if (content.ParaLineText[slot].empty()) n = -1;
        // Places run from 0, so place 13 is the fourteenth line, and testing for equality marks a
        // long page once. m holds k, one above the record's index; the return takes the 1 off,
        // which also turns an untouched 0 into -1.
        if (n == kLongestPage) m = k;
    }
    return {k, m - 1};
}

void DrawParagraphManager(platform::Surface& dc) {
    dc.SetTextColor(kWhite);
    debug_page::DrawListTitle(dc, SJIS("パラグラフ管理("));
    debug_page::DrawListButtons(dc);

    const PageLengthCheck check = CheckPageLengths();
    game.TextScratch = "Chkpr=" + FormatNumber(check.records);
    dc.TextOut(580, 0, game.TextScratch);
    game.TextScratch = check.overflowRecord < 0 ? std::string("Ok!") : "OverPrNo=" + FormatNumber(check.overflowRecord);
    dc.TextOut(680, 0, game.TextScratch);

    const std::vector<int> counts = ChoiceReferenceCounts();
    for (int cell = 1; cell <= kCellsPerPage; ++cell) DrawCell(dc, cell, counts);
    dc.SetTextColor(kWhite);
}

void HandleParagraphManagerClick() { debug_page::HandleListHeaderClick(kViews); }
