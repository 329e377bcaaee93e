/*
 * Ties the battle's screens to their painters and click handlers through one table of rows.
 * Painting also plays the game: the action screen performs the next action while it is painted,
 * and the turn end advances ten minutes. The painters then pick the following screen through
 * `screen.tit` and `screen.ScreenStep`, so a second paint of the same screen moves the battle on
 * again.
 */
#include "battle/battle_screens.h"

#include "battle/action_step.h"
#include "battle/battle_items.h"
#include "battle/battle_records.h"
#include "battle/battle_view.h"
#include "battle/casting.h"
#include "battle/command_entry.h"
#include "battle/command_menu.h"
#include "battle/loot.h"
#include "battle/spell_effect_view.h"
#include "battle/victory.h"
#include "common/text.h"
#include "party/panels.h"
#include "party/upkeep.h"
#include "story/world_status_line.h"
#include "story/world_time_step.h"
#include "ui/message_log.h"
#include "ui/screen_ids.h"
#include "ui/shared_screens.h"

namespace battle {

void PaintBattleAction(platform::Surface& dc) {
    // Cleared before the action, because DrawTargetMarker reads it afterwards to choose the column
    // of the burst.
    game.CursedReturnFlag = 0;
    RunNextBattleAction(dc);
    DrawBattleScreen(dc);
    DrawTargetMarker(dc);
    if (game.FirstBlowTarget >= 1) {
        // DrawTargetMarker takes its input from WeaponTarget and DamagePoints, so the first blow
        // is copied over them for a second burst. The values of the later blow are lost here,
        // which is why its burst is drawn first.
        game.WeaponTarget = game.FirstBlowTarget;
        game.DamagePoints = game.FirstBlowDamage;
        DrawTargetMarker(dc);
    }
    DrawSpellEffect(dc);
}

void PaintBattleTurnEnd(platform::Surface& dc) {
    game.LineBuffer = SJIS("ターン終了");
    AppendTagged(kLogTagSystem);
    AdvanceTenMinutes();
    DrawBattleScreen(dc);
    RecalcPartyStats();
    // Built only after DrawBattleScreen, which uses LineBuffer for the weapon names of the
    // monsters.
    game.LineBuffer = SJIS(
        "－－－－－－－－－－－－－－－－－－－－－－－－－　Ｂ　ｒ　ｅ　ａ　ｋ　－－－－－－－－－－－－－－－－－－－－－－－－");
    AppendTagged(kLogTagSystem);
    DrawMessageLog(dc);
    // The pause before the next turn is the default; the victory test below overrides tit and
    // ScreenStep.
    screen.tit = kMessagePause;
    screen.ScreenStep = kStepBattlePending;
    game.WorkArg = 1;
    screen.ResultRow = 0;
    game.CurrentTurn = 0;
    // The battle is won once every monster is out (killed, or one the
    // ten-minute step's poison took).
    if (game.KillCount >= game.MonsterCount || !AnyMonsterStands()) {
        screen.tit = kVictory;
        screen.ScreenStep = kStepTitleDue;
    }
}

void PaintVictory(platform::Surface& dc) {
    DrawStatusLine(dc);
    ResolveVictory(dc);
    RecalcPartyStats();
    RecomputeLoadAndAgility();
    DrawInfoPanel(dc);
}

void PaintBattleCommandMenu(platform::Surface& dc) { DrawBattleCommandMenu(dc); }

void PaintBattleHelp(platform::Surface& dc) {
    DrawBattleCommandMenu(dc);
    DrawBattleHelp(dc);
    // Changed after the drawing, since the battle drawing code chooses its highlights by tit.
    screen.tit = kMessagePause;
}

void HandlePopupScreenClick() {
    if (screen.tit == kBattleItemPopup) HandleBattleItemPopupClick();
    else HandleBattleSpellPopupClick();
    // Runs after either popup, whatever the click chose, as both can settle the last member's
    // command.
    EndCommandEntryWhenComplete();
}

void HandleBattleVictoryClick() {
    HandleVictoryClick();
    // The loot screen always opens choosing its entries.
    if (screen.tit == kLoot) game.LootStep = 0;
}

}  // namespace battle

namespace {

// The command menu and both popups share one painter; only their click handlers differ.
constexpr ScreenRow kBattleRows[] = {
    {kBattleAction, battle::PaintBattleAction, ClickRepaint, ScreenLayout::kBattle},
    {kVictory, battle::PaintVictory, battle::HandleBattleVictoryClick, ScreenLayout::kStory},
    {kBattleCommandMenu, battle::PaintBattleCommandMenu, battle::HandleBattleCommandClick, ScreenLayout::kBattle},
    {kBattleItemPopup, battle::PaintBattleCommandMenu, battle::HandlePopupScreenClick, ScreenLayout::kBattle},
    {kBattleSpellPopup, battle::PaintBattleCommandMenu, battle::HandlePopupScreenClick, ScreenLayout::kBattle},
    {kBattleHelp, battle::PaintBattleHelp, ClickRepaint, ScreenLayout::kBattle},
    // The turn end shows the battle view under the log, with the story's
    // party panel box.
    {kBattleTurnEnd, battle::PaintBattleTurnEnd, ClickRepaint, ScreenLayout::kStory},
    {kLoot, battle::PaintLoot, battle::HandleLootScreenClick, ScreenLayout::kFullPage},
};

}  // namespace

std::span<const ScreenRow> BattleScreenRows() { return kBattleRows; }
