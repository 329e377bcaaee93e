#include "story/paragraph_screen.h"

#include "common/int16.h"
#include "common/random.h"
#include "common/state.h"
#include "content/content.h"
#include "content/readers.h"
#include "party/panels.h"
#include "party/upkeep.h"
#include "story/choices.h"
#include "story/event_script.h"
#include "story/page.h"
#include "story/paragraph_battle_hooks.h"
#include "story/world_route_map.h"
#include "story/world_scene.h"
#include "story/world_time_step.h"
#include "ui/screen_table.h"

namespace {

// The entry of a paragraph: time, upkeep, the event at most twice, the roll.
void RunParagraphEntry(platform::Surface& dc) {
    AdvanceTenMinutes();
    RecalcPartyStats();
    RecomputeLoadAndAgility();
    if (game.EncounterCooldown > 0) --game.EncounterCooldown;

    const std::int16_t entered = game.pr;
    RunParagraphEvent(dc);
    game.ParaEventsDone = 1;
    // A redirect runs the new paragraph's event once; never a third time.
    if (game.pr != entered) RunParagraphEvent(dc);

    DrawSceneAndStatus(dc);
    game.ClickedChoice = 0;

    if (game.boss == 1) {
        // A fixed battle is pending. When the event also opened a message
        // pause, the pause keeps its step until its click: the page marks the
        // battle pending when it actually starts it on the last page.
        if (!(screen.tit == kTitle && screen.ScreenStep == kStepMessagePause)) screen.ScreenStep = kStepBattlePending;
        return;
    }

    game.EncounterType = game.EnemySeal != 0 ? std::int16_t{10} : StoreReal(GenerateRandomFraction() * 7 + 1);
    const int rec = content.gopr[game.pr];
    if (game.EncounterType < 3 && content.ParaAttr[kAttrKind][rec] == 2 && game.EncounterCooldown == 0 &&
        screen.tit == kParagraph && StartRandomEncounterHook != nullptr) {
        game.boss = 0;
        StartRandomEncounterHook(dc);
        game.WorkArg = 1;
        screen.ScreenStep = kStepBattlePending;
    }
}

// Log lines 0 and 1 under the page (the item message of a pause, the
// announcement of a fixed battle); both count as empty afterwards.
void DrawResultLines(platform::Surface& dc) {
    for (int i = 0; i <= 1; ++i) {
        if (screen.LogTag[i] >= 1)
            DrawStoryText(dc, screen.TextOriginX, screen.TextOriginY + 280 + 20 * i, screen.LogLine[i]);
        screen.LogTag[i] = 0;
    }
}

}  // namespace

void PaintParagraphScreen(platform::Surface& dc) {
    const bool armed = (game.ClickedChoice != 0 || game.ReenterParagraph != 0) && game.ParaEventsDone == 0;
    if (armed) RunParagraphEntry(dc);
    else DrawSceneAndStatus(dc);
    game.ReenterParagraph = 0;

    DrawParagraphText(dc);
    if ((screen.tit == kTitle && screen.ScreenStep == kStepMessagePause) ||
        (screen.ScreenStep == kStepBattlePending && game.PageState == -1 && game.boss == 1))
        DrawResultLines(dc);
    if (screen.tit == kParagraph) DrawChoiceList(dc);
}

void ShowLoadedParagraph() {
    game.ParaEventsDone = 1;
    game.prpage = 0;
    game.boss = 0;
}

// --- Clicks -----------------------------------------------------------------

namespace {

// The choice position under the click, 0 when none: five rows of the left
// column, four of the right, 20 pixels high from y 280.
int ChoicePositionAt(int x, int y) {
    for (int row = 0; row < 5; ++row) {
        if (!Inside(y, 280 + 20 * row, 300 + 20 * row)) continue;
        if (x < 480) return row + 1;
        if (Inside(x, 480, 920) && row < 4) return row + 6;
    }
    return 0;
}

void TakeChoice(int c, int rec) {
    ApplyChoiceMapStep(c);
    game.pr = content.ChoiceTarget[c][rec];
    game.ClickedChoice = static_cast<std::int16_t>(c);
    game.prpage = 0;
    game.ParaEventsDone = 0;
}

void Change() { screen.RepaintWanted = 1; }

}  // namespace

void HandleParagraphScreenClick() {
    const int x = screen.ClickX;
    const int y = screen.ClickY;

    if (game.PageState != -1) {
        game.prpage = Wrap16(game.prpage + game.PageState);
        game.ClickedChoice = 1;
        Change();
        return;
    }

    game.ClickedChoice = 0;
    const int c = ChoicePositionAt(x, y);
    const int rec = content.gopr[game.pr];
    // Only a choice that the list drew (it leads to a paragraph with a record) is taken.
    if (c != 0 && c <= game.ChoiceMenu[ChoiceCount] && ChoiceLeadsSomewhere(c, rec)) {
        TakeChoice(c, rec);
        Change();
    }

    if (PageOffersRestAndPickUp(content.gopr[game.pr]) && c != 0) {
        if (c == game.ChoiceMenu[PickUpChoice]) OpenScreen(kPickUp);
        if (c == game.ChoiceMenu[RestChoice] && OpenScreen(kRest)) game.RestMusicState = 1;
    }

    if (Inside(y, 280, 300) && x > 920 && screen.DebugMode == 1) OpenScreen(kDebugMenu);

    HandlePanelClick(x, y);
}
