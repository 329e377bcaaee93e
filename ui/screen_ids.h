// The names of the screens: every value that screen.tit takes, and the named
// states of screen.ScreenStep. Code compares and assigns tit only through
// these names.
#pragma once

#include <cstdint>

enum ScreenId : std::int16_t {
    kParagraph = 0,  // the story page with its scene, panels and choices
    kTitle = 1,      // the title page
    // A pause over the frame drawn last, until a click; ScreenStep says what
    // the click opens (kStepMessagePause or kStepFinished: the page again,
    // kStepBattlePending: the battle command menu). It shares the title's row.
    kMessagePause = kTitle,
    kBattleAction = 2,  // one combatant's action
    kVictory = 3,       // the victory, then the loot
    kGameOver = 4,
    kRest = 5,       // the rest screen
    kFlagCheck = 6,  // the debug flag page
    kItemUse = 7,    // using an item outside battle
    kBattleCommandMenu = 8,
    kSpellCast = 9,  // casting a spell outside battle
    kItemPopup = 10,
    kSpellPopup = 11,
    kBattleItemPopup = 12,
    kBattleSpellPopup = 13,
    kMapReading = 14,
    kSaveConfirmation = 15,  // its paint moves on to kSave at once
    kLoadConfirmation = 16,  // its paint moves on to kLoad at once
    kSave = 17,
    kLoad = 18,
    kDiscard = 19,
    kQuantitySelector = 20,
    kItemExamination = 21,
    kHandOverMessage = 22,
    kHandOverRefused = 23,
    kBattleHelp = 24,
    kLevelTable = 25,
    kQuitConfirmation = 26,
    kSleep = 27,
    kRecordMenu = 28,  // the title's list of the three records
    kBattleTurnEnd = 29,
    kPrologue = 30,
    kMonsterListByArea = 31,  // debug pages 31 to 34
    kMonsterList = 32,
    kParagraphManager = 33,
    kItemTable = 34,
    kLoot = 35,
    kCursedItem = 36,
    kHowToPlay = 37,
    kDebugMenu = 38,
    kPickUp = 39,
    kScreenCount = 40,  // not a screen: the number of screen values
};

// Named values of screen.ScreenStep. Values 1 to 4 are the page numbers of the
// title, prologue and how-to-play sequences.
enum ScreenStepValue : std::int16_t {
    kStepTitleDue = 0,         // the title page (or the first page of a sequence) comes next
    kStepFinished = 5,         // a finished sequence: the next click or key returns to the story
    kStepMessagePause = 6,     // a message pause on kTitle: only a click ends it
    kStepBattlePending = 100,  // a battle is set up: the next click opens the command menu
};
