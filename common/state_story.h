// Paragraph state: the current paragraph, its page, the entry triggers, the
// story flags, the registers that the paragraph events hand on to the page
// and to later events, and the items lying in the paragraphs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/table.h"

struct EventBody;  // a row of the event script's table (story/events/event_body.h)

// The three elements of ChoiceMenu, written by the choice list each time it
// is drawn and read by the clicks of the paragraph screen.
enum ChoiceMenuField : int {
    ChoiceCount = 1,   // the last slot holding a story choice, 0 when none
    PickUpChoice = 2,  // the slot of the pick-up entry, 100 when not offered
    RestChoice = 3,    // the slot of the rest entry, 100 when not offered
};

struct StoryState {
    // A test's own table of paragraph bodies, used by the event script in
    // place of the game's while FixtureBodyCount is above 0.
    const EventBody* FixtureBodies = nullptr;
    std::size_t FixtureBodyCount = 0;

    std::int16_t pr = 0;         // current paragraph
    std::int16_t prpage = 0;     // offset of the current page's first line in the paragraph's text
    std::int16_t PageState = 0;  // lines drawn + 1 while pages remain; -1 once the last page is drawn
    std::int16_t boss = 0;       // 1 = a fixed battle is armed for the current paragraph

    // Entry triggers of the paragraph screen.
    std::int16_t ClickedChoice = 0;     // slot 1..9 just taken, 1 after a page turn, 100 after a load
    std::int16_t ReenterParagraph = 0;  // 1 = run the current paragraph's entry again (after a battle)
    std::int16_t ParaEventsDone = 0;    // 1 once the current paragraph's entry has run

    // Random encounters.
    std::int16_t EncounterCooldown = 0;  // paragraph entries left without a random battle
    std::int16_t EnemySeal = 0;          // debug toggle: 1 = no random battles

    Int16Table<3> ChoiceMenu{"ChoiceMenu"};  // [ChoiceCount], [PickUpChoice], [RestChoice]

    Int16Table<501> StoryFlag{"StoryFlag"};  // flags from 1; most hold 0 or 1, some a stage or a count

    // Registers of the paragraph events (not saved).
    std::int16_t ReturnParagraph = 0;  // the story's one return point
    std::int16_t ShopPick = 0;         // shop slot picked, composer direction, door-lock code
    std::int16_t QuotedFee = 0;        // fee quoted at a counter, in gold coins
    std::int16_t ComposeRune = 0;      // rune of the spell being composed

    // Registers of the town's services, written only by their paragraph
    // events and kept across a save: the shop and the inn the party is in,
    // the shop slot picked, the auction's price and the paragraph a door or
    // counter leads back to. 0 = none (each reader falls back on its default).
    std::int16_t ServiceShop = 0;
    std::int16_t ServiceInn = 0;
    std::int16_t ServiceShopSlot = 0;
    std::int16_t ServiceAuctionPrice = 0;
    std::int16_t ServiceReturnParagraph = 0;

    // The rest screen: 1 = it names its track at its next paint (set by the
    // rest entry), 0 once named, 100 once left.
    std::int16_t RestMusicState = 0;
    // The notice its next paint shows once: 0 none, 1 damaged record,
    // 2 rested, 3 a save that could not be written.
    std::int16_t RestScreenNotice = 0;
    // Ten-minute steps of a rest (3, 6, 12); hours slept so far in a sleep.
    std::int16_t RestTicks = 0;

    // The one item lying in each paragraph record: [1] item number (0 = none), [2] count. Saved.
    Int16Table<2, 2000> FloorItem{"FloorItem"};

    bool operator==(const StoryState&) const = default;
};
