/*
 * Prepares and runs a spell in battle, for members and monsters alike, and takes the spell choice
 * in the command menu. Both turn paths fill the same shared fields of game (caster, sides, rune,
 * mode, level, modifiers) and then call on without passing them, so the fields must be set first.
 * In the menu, ChooseSpellEntry stores the command and the row, the popup click adds the member
 * aimed at, and RunSpellCommand reads row and target back when the turn is played.
 */
#include "battle/casting.h"

#include <string>

#include "battle/battle_records.h"
#include "battle/command_entry.h"
#include "battle/spell_effects.h"
#include "common/format.h"
#include "common/int16.h"
#include "common/random.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "content/readers.h"
#include "party/spell_casting.h"
#include "party/spells.h"
#include "ui/drawing.h"
#include "ui/message_log.h"
#include "ui/screen_ids.h"

namespace battle {

namespace {

// Both sides are slot ranges with inclusive ends, the caster's own first. A member's spell passes
// 1 to PartySize first, a monster's passes the monster slots first.
void SetSides(int own_first, int own_last, int side_first, int side_last) {
    game.OwnSideFirst = static_cast<std::int16_t>(own_first);
    game.OwnSideLast = static_cast<std::int16_t>(own_last);
    game.SideFirst = static_cast<std::int16_t>(side_first);
    game.SideLast = static_cast<std::int16_t>(side_last);
}

bool IsSpellEntry(int entry) { return entry >= 0 && entry < kSpellEntries; }

}  // namespace

// An entry outside 0 to kSpellEntries - 1 returns before any field is written.
void RunSpellCommand(platform::Surface& dc, int a) {
    const int entry = game.ActionRecord[kActRow][a];
    if (!IsSpellEntry(entry)) return;
    game.BattleActor = static_cast<std::int16_t>(a);
    game.ActorRow = static_cast<std::int16_t>(entry);
    game.MemberTarget = game.ActionRecord[kActSpellTarget][a];
    game.SpellTarget = game.WeaponTarget;
    game.SpellTargetMode = game.SpellBook[kSpellMode][entry][a];
    game.SpellLevel = game.SpellBook[kSpellLevel][entry][a];
    SetSides(1, game.PartySize, FirstMonsterSlot(), LastMonsterSlot());
    game.SpellId = game.SpellBook[kSpellRune][entry][a];
    // Charged before the check, so a spell that fails or lacks magic still tires the caster.
    game.CombatantFatigue[a] = Wrap16(game.CombatantFatigue[a] + game.SpellLevel);
    game.SpellMod1 = game.MemberSheet[kSheetMagicSkill][a];
    // The column depends on the rune, so SpellId must already hold this entry's rune.
    game.SpellMod2 = game.MemberSheet[MagicSkillColumn(game.SpellId)][a];
    CastSpellInBattle(dc);
}

void RunMonsterSpell(platform::Surface& dc, int a) {
    const int type = game.CombatantMonsterType[a];
    // Each spell takes three adjacent columns: rune, target mode, level. A fraction of 0.3 gives 0
    // and the first spell; 0.7 gives floor(1.4) = 1 and the columns three further on.
    const int column = kMonFirstSpell + 3 * FloorToInt(2 * GenerateRandomFraction());
    if (screen.DebugMode == 1) {
        game.LineBuffer = SJIS("ダイス") + FormatNumber(game.MonsterActionRoll) + SJIS("種類") + FormatNumber(column);
        AppendTagged(a);
    }
    game.BattleActor = static_cast<std::int16_t>(a);
    // A monster casts from its type's row, not from a spell book: no entry.
    game.ActorRow = 0;
    game.MemberTarget = static_cast<std::int16_t>(a);
    game.SpellTarget = game.WeaponTarget;
    game.SpellTargetMode = content.MonsterStat[column + 1][type];
    game.SpellLevel = content.MonsterStat[column + 2][type];
    SetSides(FirstMonsterSlot(), LastMonsterSlot(), 1, game.PartySize);
    game.SpellId = content.MonsterStat[column][type];
    game.SpellMod1 = 0;
    game.SpellMod2 = 0;
    // Comes after the table values, to replace them, and before the cost test below, so that the
    // forced rune decides which path is taken.
    if (game.DebugMonsterSpell[1] > 0) {
        game.SpellId = game.DebugMonsterSpell[1];
        game.SpellTargetMode = game.DebugMonsterSpell[2];
        game.SpellLevel = 1;
    }
    if (RuneInfoAt(game.SpellId, 2) == 0) ApplyBattleSpell(dc);
    else CastSpellInBattle(dc);
}

void CastSpellInBattle(platform::Surface& dc) {
    const int a = CurrentActor();
    const int b = game.BattleActor;
    game.LineBuffer = game.CombatantName[a] + SJIS("は、") + RuneTextAt(4, game.SpellId) +
                      RuneTextAt(3, game.SpellTargetMode) + SJIS("の魔法レベル") + FormatNumber(game.SpellLevel) +
                      SJIS("を唱えた！");
    AppendTagged(a);
    // Cleared before the roll, so a cast stopped for lack of magic leaves 0 here and not an
    // earlier value.
    game.DefencePoints = 0;
    const std::int16_t cost = CastCost();
    game.CheckValue = cost;
    // A monster casts without modifiers.
    const bool member = IsMember(a);
    const CastingRoll roll =
        RollCasting(kBattleCasting, b, cost, member ? game.SpellMod1 : 0, member ? game.SpellMod2 : 0);
    if (!roll.enoughMagic) {
        game.LineBuffer = SJIS("魔力が足りない！");
        AppendTagged(a);
        return;
    }
    game.DiceRoll = roll.die;
    game.DefencePoints = roll.value;
    game.LineBuffer = SJIS("　知性：") + FormatNumber(game.CombatantInt[b]) + SJIS("／消費魔力：") +
                      FormatNumber(cost) + SJIS("×１０");
    if (member) {
        game.LineBuffer += SJIS("＋魔法修正（１）：") + FormatNumber(game.SpellMod1) + SJIS("＋（２）：") +
                           FormatNumber(game.SpellMod2);
    }
    // The sign follows roll.success and is not compared again here, so the line agrees with the
    // outcome that decides the branch below.
    game.LineBuffer += SJIS("＝") + FormatNumber(roll.shown) + (roll.success ? SJIS("＞") : SJIS("＜")) +
                       FormatNumber(roll.die) + SJIS("（ダイス）");
    AppendTagged(kLogTagFormula);
    if (!roll.success) {
        game.LineBuffer = SJIS("魔法をうまく唱えられない！");
        AppendTagged(a);
        return;
    }
    // A monster's counters do not grow.
    if (member) RaiseCastingGrowth(kBattleCasting, a, game.SpellLevel, cost);
    ApplyBattleSpell(dc);
}

// Refuses the bag half, a click between rows, a member outside 1 to 5 and an entry with mode 0. At
// y = 450 the row is 2 (446 to 466). WorkValue2 keeps the row for the popup's click.
bool ChooseSpellEntry(int member, int x, int y) {
    const int r = ListRowAt(y);
    if (x >= kListDivider || r < 0 || member < 1 || member > 5) return false;
    if (game.SpellBook[kSpellMode][r][member] == 0) return false;
    OpenCommandPopup(member, kCmdSpell, r, kBattleSpellPopup);
    game.WorkValue2 = static_cast<std::int16_t>(r);
    return true;
}

void DrawBattleSpellPopup(platform::Surface& dc) {
    DrawPopupFrame(dc);
    DrawCastTargetPopup(dc);
}

// The popup is closed before the click is judged, so a click beside the rows leaves WorkArg alone
// and the same member chooses again.
void HandleBattleSpellPopupClick() {
    const int m = ClosePopupForClick();
    if (m == 0) return;
    const int target = CastRowAt(m, game.WorkValue2, screen.ClickX, screen.ClickY);
    if (target == 0) return;
    game.ActionRecord[kActSpellTarget][m] = static_cast<std::int16_t>(target);
    NextCommandMember();
}

}  // namespace battle
