// The families of scripted paragraph bodies. Each family lives in its own
// file under story/events/ and hands over its table, keys ascending; the
// event script merges them once (GameEventBodies in story/event_script.h).
#pragma once

#include <array>
#include <span>
#include <vector>

#include "story/events/event_body.h"

std::span<const EventBody> GateBodies();       // gates.cpp
std::span<const EventBody> ShopBodies();       // shops.cpp
std::span<const EventBody> CounterBodies();    // counters.cpp
std::span<const EventBody> AuctionBodies();    // auction.cpp
std::span<const EventBody> DoorBodies();       // doors.cpp
std::span<const EventBody> ComposerBodies();   // composer.cpp
std::span<const EventBody> CompanionBodies();  // companions.cpp
std::span<const EventBody> BattleBodies();     // battles.cpp
std::span<const EventBody> MoveBodies();       // moves.cpp
std::span<const EventBody> InnBodies();        // inns.cpp
std::span<const EventBody> DeadlineBodies();   // deadlines.cpp
std::span<const EventBody> GiftBodies();       // gifts.cpp

// A fight a scripted battle arms: its paragraph, monster type and the most
// monsters it brings (battles.cpp).
struct ScriptedFight {
    int paragraph, type, count;
    // Fought from the paragraph that arms it, whose page shows no choice; the
    // ambush of 1815 is armed on the way to 1855 instead.
    bool onItsOwnPage;
};
std::vector<ScriptedFight> ScriptedFights();

// The rune a paragraph of the spell composer adds to the spell, or 0 when the
// paragraph chooses none (composer.cpp).
int ComposerRuneAt(int paragraph);

// Every family, in the order the event script merges them; a new family joins
// here and nowhere else.
using EventBodyFamily = std::span<const EventBody> (*)();
inline constexpr auto kEventBodyFamilies =
    std::to_array<EventBodyFamily>({GateBodies, ShopBodies, CounterBodies, AuctionBodies, DoorBodies, ComposerBodies,
                                    CompanionBodies, BattleBodies, MoveBodies, InnBodies, DeadlineBodies, GiftBodies});
