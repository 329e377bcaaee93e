// Spells outside battle: learning a spell into a member's book, the effect
// of a spell cast from the spell tab, the cast itself with its roll and its
// formula line, and the spell popup (screen 11) with the casting screen (9).
//
// A spell-book entry holds a target mode (1 one member, 2 the whole party,
// 0 a free entry), a rune 1..21 and a level 1..4; its cost is the target
// factor x the rune's base cost x the level (SpellCost).
#pragma once

#include <cstddef>

#include "platform/surface.h"

// The most a spell name holds, in bytes.
constexpr std::size_t kSpellNameBytes = 39;

// Writes the spell described by ComposedSpellName (its name), ShopPick (its
// target mode, 1 or 2) and ComposeRune (its rune, 1..21) into the first free
// entry 0..17 of SelectedMember's book at level 1. The name is kept to the 39
// bytes a spell name holds, cut between characters. LineBuffer gets
// name + "は " + spell + " の魔法を習得した！" (and WorkValue 100), or
// "これ以上魔法を覚えることができない！" when the book is full, or a refusal
// when mode or rune name no spell or the name is empty; nothing changes then.
// Unless ItemQuiet is 1 the log is emptied and the line appended as a system
// line. InfoTab := 1 (the spell tab) in every case.
void LearnSpell();

// The effect of entry `entry` of `caster`'s book on `target` (a member, for
// a one-member spell of the member-targeted runes) or on the party: heals
// and bonuses, cures and the wake spell on members 1..PartySize, the other
// runes their announcement in the world only (RuneAnnouncement). Leaves the result line in LineBuffer (runes 17
// to 21 leave it as it was), the amount in WorkArg, and charges the cost to
// the caster's magic points. Draws and logs nothing.
void ApplySpellOutsideBattle(int caster, int entry, int target);

// The MemberSheet column of a caster's magic skill with a rune: attack magic
// for runes below 4 and 13, healing magic for 4, other magic for the rest.
int MagicSkillColumn(int rune);

// What a support rune does to one slot, in battle as outside it: 4 heals
// `amount` up to the maximum, 5, 6 and 7 raise the defence, strength and
// agility modifiers by `amount`, 11 cures silence, the stone mark and poison,
// 12 wakes. Any other rune changes nothing.
void ApplySupportRune(int rune, int slot, int amount);

// True when entry `entry` of `member`'s book is cast on a member the player
// picks: a one-target spell of a rune that may be aimed at a member.
bool SpellAimedAtMember(int member, int entry);

// The cast of entry WorkValue2 of SelectedMember on CastTarget, in the paint
// of screen 9: the status line, the announcement with CastMessageName, the
// casting roll under the world's rules (party/spell_casting.h) with its
// formula line, the growth counters, the effect and its line, the one story
// use of a spell, and the info panel.
void CastSpellOutsideBattle(platform::Surface& dc);

// The entries of the spell popup for entry WorkValue2 of SelectedMember:
// "∇消去" (not in battle, ScreenStep 100) and "∇唱える" or one
// "∇" + name + "に唱える" line for each member of the party, in white.
// Display only.
void DrawCastTargetPopup(platform::Surface& dc);

// The cast row of the spell popup under (x, y) for entry `entry` of
// `member`'s book: for a spell aimed at a member, the member k of row k (k
// within the party); for any other spell, `member` himself on row 1; 0 when
// the click hits no cast row.
int CastRowAt(int member, int entry, int x, int y);

// Screen 11: the scene, the page, the popup frame and its entries.
void PaintSpellPopup(platform::Surface& dc);
// Screen 11's click: a list row exchanges the entries, the cast column picks
// a cast (screen 9), "∇消去" forgets; every click closes the popup.
void HandleSpellPopupClick();

// Screen 9: ten minutes, the upkeep, the scene and the cast.
void PaintSpellCast(platform::Surface& dc);
