// The casting roll and the runes' announcements: one of each for a spell
// cast in battle and one cast from the spell tab in the world.
//
// A caster needs at least the spell's cost in magic points; then one die,
// trunc(12 R), 0 to 11, is rolled against the casting value, made of ten
// times his intelligence over the cost and his two magic modifiers, and the
// spell goes off when the die is below the value. Where a cast in battle
// and one in the world differ, their CastingRules say how.
#pragma once

#include <cstdint>
#include <string>

struct CastingRules {
    // How the casting value is rounded. True: trunc(modifiers + 10 x
    // intelligence / cost), one truncation of the whole sum, shown as it is.
    // False: trunc(10 x intelligence / cost) + the modifiers, shown as the
    // floor of the whole sum. The two agree wherever the value is above 0,
    // so they only ever show a failure differently.
    bool truncateWholeSum;
    // A spell that costs nothing has no quotient. True: the modifiers alone
    // make its value. False: its value is 0, and it never goes off.
    bool freeSpellOnModifiers;
    // What a success adds to the caster's intelligence growth counter: the
    // spell's level (true) or 1 (false). The magic growth counter gains the
    // cost either way.
    bool intelligenceGrowthByLevel;
};

// In battle, for members and monsters alike (a monster casts without
// modifiers, and its counters do not grow).
inline constexpr CastingRules kBattleCasting{true, false, false};
// A member's spell cast from the spell tab.
inline constexpr CastingRules kWorldCasting{false, true, true};

struct CastingRoll {
    bool enoughMagic = false;  // false: the check ended there and no die was rolled
    std::int16_t die = 0;      // 0..11
    std::int16_t value = 0;    // the casting value the die is tested against
    std::int16_t shown = 0;    // the casting value as the formula line shows it
    bool success = false;      // the die below the value
};

// The casting check of `caster` (his magic points and his intelligence) for
// a spell of `cost`, with his magic modifiers (1) and (2): the magic points
// against the cost, and only when they reach it the die (one draw).
CastingRoll RollCasting(const CastingRules& rules, int caster, std::int16_t cost, int modifier1, int modifier2);

// The growth a successful cast gives `caster`: his intelligence counter by 1
// or by `level`, his magic counter by `cost`; both stop at their greatest
// value, never wrapping.
void RaiseCastingGrowth(const CastingRules& rules, int caster, int level, std::int16_t cost);

// Where a spell is cast, for the texts that differ between the two.
enum class CastingPlace { kBattle, kWorld };

// The line that announces rune `rune` cast where `place` says: `caster` and
// `target` are the names a line may hold (in battle the melting and the
// sleep spells name the slot they are aimed at). Empty for a rune that
// announces nothing there: the support runes (their result lines tell what
// they did), and the monster abilities 17 to 20, which in battle speak for
// themselves and in the world do nothing; the flame (21) announces itself
// in battle only.
std::string RuneAnnouncement(int rune, CastingPlace place, const std::string& caster, const std::string& target);

// The line of a support rune's effect on one slot named `name`, with the
// amount `amount` of a heal or a bonus: 4 heals, 5, 6 and 7 raise the
// defence, strength and agility, 11 cures, 12 wakes. Empty for any other rune.
std::string SupportRuneLine(int rune, CastingPlace place, const std::string& name, int amount);
// The world's line of a support rune cast on the whole party, with the
// amount of a heal or a bonus. Empty for any other rune.
std::string PartySupportRuneLine(int rune, int amount);
