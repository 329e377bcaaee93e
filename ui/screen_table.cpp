/*
 * Keeps one table indexed by screen value: callers install rows, lookups return a pointer into the
 * table or null, and OpenScreen changes the screen only after such a lookup succeeds.
 */
#include "ui/screen_table.h"

#include <array>

#include "common/state.h"

namespace {

struct ScreenTable {
    std::array<ScreenRow, kScreenCount> rows{};
    // Needed because an empty row cannot be told by its screen field: zero-initialised, it reads
    // as kParagraph.
    std::array<bool, kScreenCount> present{};
};

ScreenTable& Rows() {
    static ScreenTable table;
    return table;
}

bool InRange(int tit) { return tit >= 0 && tit < kScreenCount; }

}  // namespace

void ClearScreenTable() { Rows() = ScreenTable{}; }

void InstallScreenRows(std::span<const ScreenRow> rows) {
    ScreenTable& table = Rows();
    for (const ScreenRow& row : rows) {
        // A skipped row raises no error and leaves an earlier row for that screen in place.
        if (!InRange(row.screen) || row.paint == nullptr) continue;
        table.rows[row.screen] = row;
        table.present[row.screen] = true;
    }
}

const ScreenRow* FindScreenRow(int tit) {
    if (!InRange(tit) || !Rows().present[tit]) return nullptr;
    return &Rows().rows[tit];
}

bool ScreenHasRow(int tit) { return FindScreenRow(tit) != nullptr; }

ScreenLayout LayoutOfScreen(int tit) {
    const ScreenRow* row = FindScreenRow(tit);
    return row ? row->layout : ScreenLayout::kFullPage;
}

bool OpenScreen(ScreenId target) {
    if (!ScreenHasRow(target)) return false;
    screen.tit = target;
    screen.RepaintWanted = 1;
    return true;
}
