/*
 * Handles the party's spells outside battle, from learning to casting. LearnSpell fills a free
 * entry of the selected member's book; the popup exchanges, forgets or picks entries, with
 * SelectedMember and WorkValue2 naming the entry throughout. A picked cast moves on to the casting
 * screen, whose paint rolls the die, and only a success reaches ApplySpellOutsideBattle, which
 * changes the members and charges the cost. Result texts travel through game.LineBuffer, so each
 * must be drawn or logged before the next one replaces it. A target mode of 0 marks a book entry
 * as free.
 */
#include "party/spells.h"

#include <iterator>
#include <string>

#include "common/format.h"
#include "common/int16.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "content/counts.h"
#include "party/item_hooks.h"
#include "party/panels.h"
#include "party/record.h"
#include "party/result_line.h"
#include "party/spell_casting.h"
#include "party/story_view.h"
#include "party/upkeep.h"
#include "ui/drawing.h"
#include "ui/message_log.h"
#include "ui/screen_ids.h"
#include "ui/screen_table.h"

namespace {

// What a rune does to the party: the support runes' effects (the other
// runes only announce themselves outside battle).
enum class RuneKind { kNone, kHeal, kBonus, kCure, kWake };

struct RuneEffect {
    RuneKind kind;
    // Read for kBonus only; the 0 in the other rows is filler.
    int field;  // BattleMod field of a bonus
};

const RuneEffect& EffectOf(int rune) {
    static const RuneEffect kEffects[] = {
        {RuneKind::kNone, 0},
        {RuneKind::kNone, 0},
        {RuneKind::kNone, 0},
        {RuneKind::kNone, 0},
        {RuneKind::kHeal, 0},  // 4 life
        {RuneKind::kBonus, kModDefence},
        {RuneKind::kBonus, kModStrength},
        {RuneKind::kBonus, kModAgility},
        {RuneKind::kNone, 0},
        {RuneKind::kNone, 0},
        {RuneKind::kNone, 0},
        {RuneKind::kCure, 0},  // 11
        {RuneKind::kWake, 0},  // 12
        {RuneKind::kNone, 0},
        {RuneKind::kNone, 0},
        {RuneKind::kNone, 0},
        {RuneKind::kNone, 0},
        {RuneKind::kNone, 0},
        {RuneKind::kNone, 0},
        {RuneKind::kNone, 0},
        {RuneKind::kNone, 0},
        {RuneKind::kNone, 0},
    };
    // Sized by its rows, so a rune whose row was forgotten does not compile.
    static_assert(std::size(kEffects) == kLastRune + 1,
                  "party/spells.cpp: kEffects needs one row per rune 0..kLastRune; add the new rune's row");
    // Row 0 also answers for a rune outside 1..kLastRune, so such a rune does nothing instead of
    // indexing past the table.
    return (rune >= 1 && rune <= kLastRune) ? kEffects[rune] : kEffects[0];
}

// The last slot a whole-party spell cast outside battle reaches. The heal and
// the three bonuses (runes 4 to 7) act on the four member slots 1..4 whatever
// the party's size: the guest in slot 5 is never healed or strengthened by
// them, and the empty member slots take the change unseen. The cure and the
// wake reach exactly the party, the guest included (slots 1..PartySize).
int WholePartyEnd(const RuneEffect& effect) {
    if (effect.kind == RuneKind::kHeal || effect.kind == RuneKind::kBonus) return 4;
    // The clamp keeps the caller's loop within slots 1..5: a PartySize of 7 gives 5, and a
    // negative one gives 0, which runs no step.
    return game.PartySize < 0 ? 0 : game.PartySize > 5 ? 5 : game.PartySize;
}

// The one effect of a rune on one slot.
void ActOn(const RuneEffect& effect, int slot, int amount) {
    switch (effect.kind) {
        case RuneKind::kHeal: {
            // The cap is applied after the sum: 20 hit points healed by 18 with a maximum of 30
            // make 38, stored as 30.
            const int hp = Wrap16(static_cast<long long>(game.CombatantHP[slot]) + amount);
            game.CombatantHP[slot] =
                static_cast<std::int16_t>(hp > game.CombatantMaxHP[slot] ? game.CombatantMaxHP[slot] : hp);
            break;
        }
        case RuneKind::kBonus:
            // Adds to the modifier already there, so casts pile up: two bonuses of 9 leave 18.
            game.BattleMod[effect.field][slot] =
                Wrap16(static_cast<long long>(game.BattleMod[effect.field][slot]) + amount);
            break;
        // Sleep is left set here; that mark belongs to the wake case below.
        case RuneKind::kCure:
            game.CombatantCond[kCondSilence][slot] = 0;
            game.CombatantCond[kCondStone][slot] = 0;
            game.CombatantCond[kCondPoison][slot] = 0;
            break;
        case RuneKind::kWake: game.CombatantCond[kCondSleep][slot] = 0; break;
        default: break;
    }
}

// Index kSpellEntries itself is refused: it exists in the tables, but as the scratch entry of
// ExchangeSpellEntries, not as a spell.
bool IsEntry(int entry) { return entry >= 0 && entry < kSpellEntries; }

}  // namespace

int MagicSkillColumn(int rune) {
    if (rune < 4 || rune == 13) return kSheetAttackMagic;
    return rune == 4 ? kSheetHealingMagic : kSheetOtherMagic;
}

void ApplySupportRune(int rune, int slot, int amount) { ActOn(EffectOf(rune), slot, amount); }

bool SpellAimedAtMember(int member, int entry) {
    // The range tests must stay in front, since the table reads after them use both values as
    // indices.
    return IsSlot(member) && IsEntry(entry) && game.SpellBook[kSpellMode][entry][member] == 1 &&
           RuneInfoAt(game.SpellBook[kSpellRune][entry][member], 3) != 0;
}

void LearnSpell() {
    const int member = screen.SelectedMember;
    const int mode = game.ShopPick;
    const int rune = game.ComposeRune;
    // Cut before the test for an empty name below, so that the test sees the name as it would be
    // stored.
    const std::string name = CutCp932(game.ComposedSpellName, kSpellNameBytes);

    int entry = -1;
    const bool learnable =
        member >= 1 && IsSlot(member) && (mode == 1 || mode == 2) && rune >= 1 && rune <= kLastRune && !name.empty();
    if (learnable) {
        // Takes the lowest entry whose mode is 0. If none is free, entry stays -1, which is how
        // the branches below tell a full book from a spell that cannot be learnt.
        for (int e = 0; e < kSpellEntries && entry < 0; ++e)
            if (game.SpellBook[kSpellMode][e][member] == 0) entry = e;
    }
    if (entry >= 0) {
        game.SpellName[member * 20 + entry] = name;
        // Writing a mode of 1 or 2 is what makes the entry count as taken.
        game.SpellBook[kSpellMode][entry][member] = static_cast<std::int16_t>(mode);
        game.SpellBook[kSpellRune][entry][member] = static_cast<std::int16_t>(rune);
        game.SpellBook[kSpellLevel][entry][member] = 1;
        game.LineBuffer = game.CombatantName[member] + SJIS("は ") + name + SJIS(" の魔法を習得した！");
        game.WorkValue = 100;
    } else if (learnable) {
        game.LineBuffer = SJIS("これ以上魔法を覚えることができない！");
    } else {
        // No target mode, no rune or no name: nothing that could be cast, so nothing is learnt.
        game.LineBuffer = SJIS("その魔法を覚えることはできなかった。");
    }
    // Any value of ItemQuiet but 0 skips the log, and the line then waits in LineBuffer.
    if (game.ItemQuiet == 0) {
        ClearMessageLog();
        screen.NextLogTag = kLogTagSystem;
        AppendLogLine();
    }
    screen.InfoTab = 1;
}

void ApplySpellOutsideBattle(int caster, int entry, int target) {
    if (caster < 1 || !IsSlot(caster) || !IsEntry(entry)) return;
    const int mode = game.SpellBook[kSpellMode][entry][caster];
    const int rune = game.SpellBook[kSpellRune][entry][caster];
    const int level = game.SpellBook[kSpellLevel][entry][caster];
    const RuneEffect& effect = EffectOf(rune);

    if (effect.kind == RuneKind::kNone) {
        // Nobody to act on outside battle: the announcement alone, if any.
        const std::string line = RuneAnnouncement(rune, CastingPlace::kWorld, game.CombatantName[caster], "");
        // A rune without an announcement leaves LineBuffer untouched, so a caller that wants to
        // notice this must clear the buffer first, as CastSpellOutsideBattle does.
        if (!line.empty()) game.LineBuffer = line;
    } else {
        // At level 3 a heal is worth 6 x 3 = 18 and a bonus 3 x 3 = 9. The 3 for the cure and the
        // wake is neither printed nor used by ActOn.
        const int amount = effect.kind == RuneKind::kHeal ? 6 * level : effect.kind == RuneKind::kBonus ? 3 * level : 3;
        game.WorkArg = Wrap16(amount);
        if (mode == 1 && IsPartyMember(target)) {
            game.LineBuffer = SupportRuneLine(rune, CastingPlace::kWorld, game.CombatantName[target], game.WorkArg);
            ActOn(effect, target, game.WorkArg);
        } else if (mode == 2) {
            game.LineBuffer = PartySupportRuneLine(rune, game.WorkArg);
            // Goes by WholePartyEnd and not by PartySize, because heals and bonuses stop at slot 4
            // while the cure and the wake can reach slot 5.
            for (int m = 1; m <= WholePartyEnd(effect); ++m) ActOn(effect, m, game.WorkArg);
        }
        if (effect.kind == RuneKind::kHeal) RecalcPartyStats();
    }
    // The charge follows every branch above, even one that changed nobody. Nothing here tests that
    // the points suffice: the caller must have done so, as CastSpellOutsideBattle does through
    // RollCasting. A failed roll never gets here and so costs no magic points.
    game.CombatantMP[caster] = Wrap16(static_cast<long long>(game.CombatantMP[caster]) - SpellCost(caster, entry));
}

namespace {

void ApplySpellStoryHook(int caster, int rune) {
    for (const SpellStoryHook& hook : kSpellStoryHooks) {
        if (game.pr == hook.at && rune == hook.rune && caster == hook.caster) {
            game.pr = static_cast<std::int16_t>(hook.to);
            // Stops at the first match. game.pr has just changed, and without the return a later
            // row whose `at` equals the new value could fire in the same cast.
            return;
        }
    }
}

void NextResultLine(platform::Surface& dc, const std::string& text) {
    // Advances before drawing, so ResultRow names the last line drawn, not the next free one.
    ++screen.ResultRow;
    DrawResultLine(dc, text);
}

}  // namespace

void CastSpellOutsideBattle(platform::Surface& dc) {
    const int caster = screen.SelectedMember;
    const int entry = game.WorkValue2;
    // Row 1 puts the announcement 20 below TextOriginY. After it the formula falls on row 2 and
    // the result on row 3; without enough magic there is no formula, and the refusal takes row 2.
    screen.ResultRow = 1;
    partyStoryView.draw_status_line(dc);
    if (caster < 1 || !IsSlot(caster) || !IsEntry(entry)) return;

    game.LineBuffer = game.CombatantName[caster] + SJIS("は ") + game.CastMessageName + SJIS(" の魔法を唱えた。");
    DrawResultLine(dc, game.LineBuffer);
    // Cleared once drawn, so that a spell with no result text leaves it empty and the announcement
    // is not printed a second time.
    game.LineBuffer.clear();

    const int rune = game.SpellBook[kSpellRune][entry][caster];
    const int level = game.SpellBook[kSpellLevel][entry][caster];
    const std::int16_t cost = SpellCost(caster, entry);
    game.CheckValue = cost;

    const int modifier1 = game.MemberSheet[kSheetMagicSkill][caster];
    const int modifier2 = game.MemberSheet[MagicSkillColumn(rune)][caster];
    // With intelligence 8, cost 20 and modifiers 1 and 2, the value is 80 / 20 + 3 = 7, so a die
    // of 0 to 6 succeeds and 7 to 11 fails.
    const CastingRoll roll = RollCasting(kWorldCasting, caster, cost, modifier1, modifier2);
    if (!roll.enoughMagic) {
        game.LineBuffer = SJIS("魔力が足りない！");
    } else {
        // The formula line is built apart from ComposedSpellName, which may hold
        // a spell the composer is still putting together.
        game.LineBuffer2 = SJIS("知性") + FormatNumber(game.CombatantInt[caster]) + SJIS("／消費魔力") +
                           FormatNumber(cost) + SJIS("×１０＋魔法修正（１）") + FormatNumber(modifier1) +
                           SJIS("＋（２）") + FormatNumber(modifier2) + SJIS("＝") + FormatNumber(roll.shown) +
                           (roll.success ? SJIS("＞") : SJIS("＜")) + FormatNumber(roll.die) + SJIS("：ダイス");
        if (roll.success) {
            RaiseCastingGrowth(kWorldCasting, caster, level, cost);
            // Fills LineBuffer with the result text, which is why the formula had to go into
            // LineBuffer2.
            ApplySpellOutsideBattle(caster, entry, game.CastTarget);
            ApplySpellStoryHook(caster, rune);
        } else {
            game.LineBuffer = SJIS("魔法をうまく唱えられない！");
        }
        // The formula is drawn only now, after the effect has been applied, yet it still stands
        // above the result line.
        NextResultLine(dc, game.LineBuffer2);
    }
    if (!game.LineBuffer.empty()) NextResultLine(dc, game.LineBuffer);
    else ++screen.ResultRow;
    // Comes last so that the panel is painted after the changes to magic points, hit points and
    // growth counters.
    DrawInfoPanel(dc);
}

// --- The spell popup and the casting screen ---------------------------------

namespace {

// The popup's entry and member as the tables may read them.
bool PopupEntry(int& member, int& entry) {
    // Both outputs are written even when the answer is false, so callers must test the result
    // before using them as indices.
    member = screen.SelectedMember;
    entry = game.WorkValue2;
    return member >= 1 && IsSlot(member) && IsEntry(entry);
}

void ExchangeSpellEntries(int member, int a, int b) {
    // Entry kSpellEntries serves as the scratch place for the name and the three fields.
    // Exchanging with a free entry simply moves the spell there, and a == b changes nothing.
    std::string& scratch_name = game.SpellName[member * 20 + kSpellEntries];
    scratch_name = game.SpellName[member * 20 + a];
    game.SpellName[member * 20 + a] = game.SpellName[member * 20 + b];
    game.SpellName[member * 20 + b] = scratch_name;
    for (int f = kSpellMode; f <= kSpellLevel; ++f) {
        game.SpellBook[f][kSpellEntries][member] = game.SpellBook[f][a][member];
        game.SpellBook[f][a][member] = game.SpellBook[f][b][member];
        game.SpellBook[f][b][member] = game.SpellBook[f][kSpellEntries][member];
    }
}

}  // namespace

void DrawCastTargetPopup(platform::Surface& dc) {
    dc.SetTextColor(platform::Rgb(255, 255, 255));
    const int x = screen.TextOriginX;
    const int p = screen.PanelOffsetY;
    if (screen.ScreenStep != kStepBattlePending) dc.TextOut(x + 850, p + 240, SJIS("∇消去"));
    int member = 0;
    int entry = 0;
    if (!PopupEntry(member, entry)) return;
    if (SpellAimedAtMember(member, entry)) {
        for (int m = 1; m <= 4; ++m) {
            // Row 1 is offered whatever PartySize says. With a party of 3, rows stand at p + 240,
            // 260 and 280; a guest in slot 5 gets none. CastRowAt repeats these positions and this
            // condition, so change both together.
            if (m > 1 && m > game.PartySize) break;
            dc.TextOut(x + 680, p + 240 + 20 * (m - 1), SJIS("∇") + game.CombatantName[m] + SJIS("に唱える"));
        }
    } else {
        dc.TextOut(x + 680, p + 240, SJIS("∇唱える"));
    }
}

int CastRowAt(int member, int entry, int x, int y) {
    if (!Inside(x, 680, 850)) return 0;
    const int p = screen.PanelOffsetY;
    // Returns the caster only to signal a hit; he must be 1 or higher, or the answer would look
    // like a miss.
    if (!SpellAimedAtMember(member, entry)) return Inside(y, p + 240, p + 260) ? member : 0;
    for (int m = 1; m <= 4; ++m)
        if (Inside(y, p + 240 + 20 * (m - 1), p + 260 + 20 * (m - 1)) && (m == 1 || m <= game.PartySize)) return m;
    return 0;
}

void PaintSpellPopup(platform::Surface& dc) {
    DrawPageUnderPopup(dc);
    DrawCastTargetPopup(dc);
}

void HandleSpellPopupClick() {
    // Set before any test, so that every early return below closes the popup; only a picked cast
    // replaces the screen afterwards.
    screen.tit = kParagraph;
    screen.RepaintWanted = 1;
    const int x = screen.ClickX;
    const int y = screen.ClickY;
    const int p = screen.PanelOffsetY;
    int member = 0;
    int entry = 0;
    if (!PopupEntry(member, entry)) return;

    for (int k = 0; k < kSpellEntries; ++k) {
        // Only y is tested, so a list row answers across the whole width. The cast rows end at p +
        // 320, above the list, and do not collide with it.
        if (Inside(y, p + 360 + 20 * k, p + 380 + 20 * k)) {
            ExchangeSpellEntries(member, entry, k);
            return;
        }
    }
    if (Inside(x, 680, 850)) {
        const int target = CastRowAt(member, entry, x, y);
        if (target != 0) {
            // A spell that is not aimed at a member leaves the earlier CastTarget in place; its
            // cast does not depend on it.
            if (SpellAimedAtMember(member, entry)) game.CastTarget = static_cast<std::int16_t>(target);
            screen.tit = kSpellCast;
        }
        return;
    }
    // Clearing the mode is enough to forget the spell: name, rune and level remain until
    // LearnSpell overwrites them.
    if (Inside(x, 850, 980) && Inside(y, p + 240, p + 260)) game.SpellBook[kSpellMode][entry][member] = 0;
}

// Painting is what performs the cast: each call costs another ten minutes and rolls again, so it
// must run once per cast and not as a plain redraw.
void PaintSpellCast(platform::Surface& dc) {
    BeginTimedResultScreen(dc);
    CastSpellOutsideBattle(dc);
}
