// The ways through a paragraph's entry: the entry run again and again with
// every test it asks answered either way, each way's tests, effects and the
// page it leaves the party on. The story explorer's judge reads the bodies
// so (what holds a record shut, what opens it); the draft player reads the
// clock's tests so (when a way refused by the hour or the day opens). The
// reachability check walks the bodies with the same walker (WayWalker), its
// oracle answering the tests from the values possible so far.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "platform/surface.h"
#include "story/event_script.h"

namespace route {

// A test a way through a body met: the test, its values and its answer. A
// flag's (kFlag, kFlagBelow: the flag, the value), an item held
// (kHoldsItem: the item), room in the bags for an item handed over
// (kItemCallSucceeded after a gift: the item), the party's size (kPartySize,
// kPartySizeBelow: the size) or a companion waiting in the parking slot
// (kCompanionParked); where the clock's tests are asked for, also the hour's
// (kHourAtMost, kHourAtLeast, kHourIs: the hour) and the day's parity
// (kDayEven).
struct Gate {
    StoryTest test = StoryTest::kFlag;
    int a = 0, b = 0;
    bool answer = true;
    auto operator<=>(const Gate&) const = default;
};
// One way through the entry of a paragraph (every test answered either way):
// the tests it met, the flags it set (value -1: stepped), the items it gave,
// where it left the party, the party's size it set (0: none) and whether it
// parked a companion (1) or brought one back (-1).
struct BodyWay {
    int entered = 0;
    int lands = 0;
    std::vector<Gate> gates;
    std::vector<std::pair<int, int>> flags;
    std::set<int> items;
    int party = 0;
    int parks = 0;
};

// Walks every way through an entry depth first: each run answers its
// decisions (a test's answer, a draw's outcome) as the run before did up to
// the last decision with an answer left, that one its next answer and every
// later one its first.
class WayWalker : public StoryOracle {
protected:
    // Past `mostDecisions` deep, every decision takes its first answer.
    explicit WayWalker(std::size_t mostDecisions = SIZE_MAX) : mostDecisions_(mostDecisions) {}
    // Runs `way` (one run of the entry, this oracle answering its
    // decisions) once for every way, `mostWays` times at the most.
    void WalkEvery(const std::function<void()>& way, std::size_t mostWays = SIZE_MAX);
    // The answer to the next decision of `count` possible answers.
    int Decide(int count);
    // Sets the game up for a run of `paragraph`'s entry (no boss, the first
    // member picked, an auction's price of 1, the copy of a member unmarked).
    static void StartRun(int paragraph);
    // After a run: 1 where it parked a companion (the copy's target was the
    // parking slot), -1 where it brought one back (its source), 0 neither.
    static int Parks();

private:
    std::size_t mostDecisions_;
    std::vector<std::pair<int, int>> script_;  // (answer taken, answers possible)
    std::size_t pos_ = 0;
};

// Every way through the entry `enter` runs for `paragraph` (game.pr is set to
// it before each run), each test answered either way and each random draw
// each of its outcomes (a wide draw its ends); with `clock`, the clock's tests
// are gates too. The story's read observer is held off meanwhile; the game
// is left as the runs wrote it (the caller restores it).
std::vector<BodyWay> WaysThrough(int paragraph, const std::function<void(platform::Surface&)>& enter, bool clock,
                                 platform::Surface& dc);

// What the clock decides of a paragraph's entry (the basements' guard and the
// paragraph's body, as the game runs them when the party comes in): the hours
// at which an hour test's answer changes (24: midnight), and whether the
// day's parity is read. The game is left as it was.
struct ClockTests {
    std::set<int> hours;
    bool parity = false;
    bool empty() const { return hours.empty() && !parity; }
};
ClockTests ClockTestsOf(int paragraph);

}  // namespace route
