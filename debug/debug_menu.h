// The debug menu (screen 38): the cheats that change the party, the world
// and the story position, the debug toggles, the digit rows of the jump and
// the grant, the rune rows that teach a spell or make every monster cast it,
// and the entries of the debug pages. Its actions run at once from the
// click; the paint only draws.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "debug/debug_pages.h"
#include "platform/surface.h"
#include "ui/screen_ids.h"

namespace debug_menu {

// The height of a row of the menu: an entry's click regions are rows of it.
constexpr int kRowHeight = 20;

// An entry's label at (x, y): `text`, or `whenSet` (in `setColour`) while
// the game value `flag` is not 0. No text: the entry draws no label.
struct Label {
    const char *text = nullptr;
    const std::int16_t *flag = nullptr;
    const char *whenSet = nullptr;
    platform::Color colour = debug_page::kWhite;
    platform::Color setColour = debug_page::kWhite;
};

// What a region's click does, declared beside its action. The menu's test
// clicks both ends of every row of every region and checks the declared
// effect there; an effect added here without its check in the test is a
// compile error that names it.
enum class Effect {
    kNone,  // no action
    kCurseAll,
    kToggleStatusAilment,
    kToggleWeatherDrift,
    kSetWeather,  // one cell per weather, clear first
    kStrengthen,
    kToggleEnemySeal,
    kOpenFlagCheck,
    kTeachSpell,        // the row's rune; one target, then all
    kPickMonsterSpell,  // the row's rune for every monster; one target, then all
    kAddMember,
    kAddExperience100,
    kAddExperience1000,
    kSetJumpDigit,  // the row's digit of the jump, 0 to 9 across
    kJump,
    kSetGrantDigit,  // the row's digit of the grant, 0 to 9 across
    kGrant,
    kNormalMode,
    kOpenItemTable,
    kOpenParagraphManager,
    kOpenMonsterList,
    kOpenMonsterListByArea,
    kHealAll,
    kGiveGold100,
    kGiveGold1000,
    kRaiseLuck,
    kRaiseMagic,
    kOpenLevelTable,
    kFullAndTired,
    kHungryAndRested,
    kRaiseAgility,
    kZeroAgility,
    kRaiseStrength,
    kRaiseIntelligence,
    kRaiseHitPoints,
    kRandomHitMarks,
    kRaiseKnowledge,
    kLowerKnowledge,
    kBackToTheStory,
    kQuitConfirmation,
};

// A click region of an entry: strictly between left and right, and strictly
// inside one of the entry's rows; the screen its click leaves the menu for
// (kDebugMenu: the menu stays, repainted) and what it does.
struct Hit {
    int left = 0, right = 0;
    void (*action)(int x, int y) = nullptr;
    ScreenId opens = kDebugMenu;
    Effect effect = Effect::kNone;
};

// One entry of the menu: its label, its click regions (rows of kRowHeight
// from y down, each row on its own), the action of each, and what else it
// draws. The entries draw in this order; no two regions overlap.
struct Entry {
    int x, y;
    Label label;
    std::array<Hit, 2> hits{};
    int rows = 1;
    void (*draw)(platform::Surface &dc) = nullptr;
};

// The menu's entries in the order they draw (tests and tools walk them).
std::span<const Entry> Entries();

}  // namespace debug_menu

// Draws the menu below the status line (which the screen's paint draws
// first) from the current state. Formats its numbers in TextScratch, changes
// no game state and leaves the text colour pale green.
void DrawDebugMenu(platform::Surface &dc);

// A left-button release on the menu at (ClickX, ClickY): every region's test
// runs in turn (they do not overlap); the one hit carries out its action and
// asks for a repaint. A click in no region changes nothing.
void HandleDebugMenuClick();

// Screen 38: the status line, then the menu.
void PaintDebugMenu(platform::Surface &dc);
