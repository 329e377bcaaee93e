// The story uses of items and spells: where a member uses a particular item
// (or casts a particular spell) in a particular paragraph, the story moves on. One row per hook; the item-use
// screen reads the rows of its item in order and applies the first whose
// paragraph matches (a row's new paragraph is named by no later row of the
// same item, so at most one applies). The content checker reads the same
// rows for the paragraphs they lead from and to.
//
// Plain data without code, so that the tools can read it too.
#pragma once

#include <cstdint>

struct ItemStoryHook {
    std::int16_t item;        // the item used
    std::int16_t at;          // the paragraph it is used in
    std::int16_t to;          // the paragraph that follows
    std::int16_t flag;        // the story flag set, 0 = none
    std::int16_t flag_value;  // the value it gets
    bool moves;               // true: the party makes the map step (dx, dy)
    std::int16_t dx;
    std::int16_t dy;
};

inline constexpr ItemStoryHook kItemStoryHooks[] = {
    {8, 105, 116, 3, 3, false, 0, 0},    // the brass key opens a sluice gate
    {11, 111, 121, 0, 0, false, 0, 0},   // the lantern lights a narrow hole
    {15, 197, 199, 13, 1, false, 0, 0},  // oil frees a rusted dial
    {16, 184, 209, 0, 0, false, 0, 0},   // the whistle calls for a rope from above
    {19, 225, 238, 0, 0, true, 0, 0},    // the jail keys open a dungeon door
    {19, 228, 235, 28, 1, true, 0, 1},   // a cell is opened and entered
    {19, 229, 234, 27, 1, true, 0, 1},   {19, 230, 233, 26, 1, true, 0, 1},  {19, 231, 236, 29, 1, true, 0, 1},
    {20, 239, 232, 0, 0, true, 1, 0},     // the dragon key opens the door to the east
    {21, 457, 488, 0, 0, false, 0, 0},    // the coral fruit for a starving creature
    {22, 419, 489, 42, 1, false, 0, 0},   // dynamite blasts a wall open
    {25, 258, 255, 49, 1, false, 0, 0},   // the mithril ore brought to the smith
    {26, 459, 503, 48, 1, false, 0, 0},   // key 13 fits the locked door
    {27, 459, 504, 38, 0, false, 0, 0},   // key 22 does not
    {28, 459, 504, 38, 0, false, 0, 0},   // key 27 does not
    {29, 38, 553, 0, 0, false, 0, 0},     // the pass shown at a town gate
    {29, 674, 675, 0, 0, false, 0, 0},    // and at another gate
    {40, 851, 852, 0, 0, false, 0, 0},    // a rope let down from the tower roof
    {41, 1133, 1135, 0, 0, false, 0, 0},  // the spirit mirror unmasks an enemy
    {41, 1134, 1135, 0, 0, false, 0, 0}, {42, 916, 950, 84, 1, false, 0, 0},  // the theatre keys open a locked door
    {42, 924, 958, 0, 0, false, 0, 0},                                        // a cage's lock does not open
    {42, 925, 959, 0, 0, false, 0, 0},                                        // cages opened
    {42, 926, 960, 0, 0, false, 0, 0},   {42, 927, 961, 0, 0, false, 0, 0},  {42, 928, 962, 0, 0, false, 0, 0},
    {51, 1651, 1653, 0, 0, false, 0, 0},  // the pass of Dalles opens a guarded door
    {56, 928, 987, 111, 1, false, 0, 0},  // the iron pot presses down a floor switch
};

// The counter scenes of the shops: any item used there is placed on the
// counter and the offer paragraph follows with a paragraph entry.
struct CounterScene {
    std::int16_t at;  // the counter paragraph
    std::int16_t to;  // the offer paragraph
    bool points;      // true: the member points at the item instead of placing it
};

inline constexpr CounterScene kCounterScenes[] = {
    {270, 271, false},  // selling, at the dwarf's shop
    {281, 282, false},  // repair, at the same shop
    {285, 286, false},  // appraisal, at the hobbit's shop
    {290, 291, true},   // lifting a curse, at the temple
};

// The story's one use of a spell outside battle: in the theatre's flooded
// passage the melting spell cast by the third or the fourth member opens the
// way. Only pr changes; no paragraph entry is armed.
struct SpellStoryHook {
    std::int16_t at;      // the paragraph
    std::int16_t rune;    // the rune cast
    std::int16_t caster;  // the member who casts it
    std::int16_t to;      // the paragraph that follows
};

inline constexpr SpellStoryHook kSpellStoryHooks[] = {{873, 14, 3, 877}, {873, 14, 4, 890}};
