/*
 * Draws the shared header of the debug lists and turns clicks on it into changes of
 * game.DebugListPage and game.ListView. The click functions alter that state and set
 * RepaintWanted; they draw nothing themselves. Button positions and click ranges are written
 * separately, so moving a button means changing both.
 */
#include "debug/debug_pages.h"

#include "common/format.h"
#include "common/state.h"
#include "common/text.h"
#include "ui/screen_ids.h"
#include "ui/screen_table.h"

namespace debug_page {

namespace {
constexpr int kHeaderBottom = 20;
bool InHeader(int y) { return y < kHeaderBottom; }
}  // namespace

void Text(platform::Surface& dc, int x, int y, platform::Color colour, const std::string& text) {
    dc.SetTextColor(colour);
    dc.TextOut(x, y, text);
}

void DrawListTitle(platform::Surface& dc, const std::string& title) {
    // Adds just the closing bracket, so the title must end with the opening one: "x(" on page 3
    // gives "x(3)".
    game.TextScratch = title + FormatNumber(game.DebugListPage) + ")";
    dc.TextOut(0, 0, game.TextScratch);
}

void DrawListButtons(platform::Surface& dc) {
    dc.TextOut(160, 0, SJIS("Δ"));
    dc.TextOut(200, 0, SJIS("▼"));
    dc.TextOut(240, 0, SJIS("切り替え"));
    dc.TextOut(320, 0, SJIS("戻る"));
}

bool TurnListPage(int x, int y) {
    if (!InHeader(y)) return false;
    if (Inside(x, 160, 200) && game.DebugListPage > 0) {
        --game.DebugListPage;
        screen.RepaintWanted = 1;
        return true;
    }
    if (Inside(x, 200, 240) && game.DebugListPage < kLastListPage) {
        ++game.DebugListPage;
        screen.RepaintWanted = 1;
        return true;
    }
    return false;
}

void HandleListHeaderClick(int views) {
    const int x = screen.ClickX;
    const int y = screen.ClickY;
    TurnListPage(x, y);
    if (!InHeader(y)) return;
    if (Inside(x, 240, 300)) {
        // With 3 views, 0 steps to 1, 1 to 2, and 2 back to 0 because 2 + 1 >= 3.
        game.ListView = static_cast<std::int16_t>(game.ListView + 1 >= views ? 0 : game.ListView + 1);
        screen.RepaintWanted = 1;
    }
    if (Inside(x, 320, 360)) OpenScreen(kDebugMenu);
}

}  // namespace debug_page
