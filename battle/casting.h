// Casting in battle: a member's spell command from his spell book, a
// monster's spell from its type's two spell columns, the casting check both
// go through, and the spell target popup of the command menu (screen 13).
#pragma once

#include "platform/surface.h"

namespace battle {

// Command 9 of member `a`'s turn: the spell work values from his action
// record and spell-book entry (the party his own side, the monsters the
// opposing side, SpellTarget his target monster), fatigue by the level, his
// two magic modifiers, then CastSpellInBattle.
void RunSpellCommand(platform::Surface& dc, int a);

// The spell branch of monster `a`'s turn, after its spell die succeeded:
// one of its type's two spells at even odds (or the rune forced from the
// debug menu, at level 1), aimed at WeaponTarget, the monsters its own side.
// An ability of base cost 0 goes straight to ApplyBattleSpell; any other
// rune through CastSpellInBattle.
void RunMonsterSpell(platform::Surface& dc, int a);

// The casting check of members and monsters: the announcement, then the
// casting roll under the battle's rules (party/spell_casting.h): the cost
// (CheckValue) against the caster's magic points, the die (DiceRoll) against
// the casting value (DefencePoints) with its formula line, and on success
// the caster's growth counters and ApplyBattleSpell, which charges the cost.
void CastSpellInBattle(platform::Surface& dc);

// A click in the spell half of the command menu's lower area: a learnt
// spell of `member` opens the spell target popup (screen 13) for it. True
// when it did.
bool ChooseSpellEntry(int member, int x, int y);

// Screen 13's popup over the command menu: the frame and the cast rows.
void DrawBattleSpellPopup(platform::Surface& dc);
// Screen 13's click: a cast row stores the member the spell is cast on and
// goes on to the next member; anything else returns to the same member's
// menu. The screen's click case then ends the command entry after the last
// member.
void HandleBattleSpellPopupClick();

}  // namespace battle
