// The story explorer: plays the headless game from a new game along every way
// the story can go and reports what a player can reach and where he gets stuck.
//
// A state is the whole game cloned at a story page that waits for the player
// (the game, the screen, the dice and the content tables that change in
// play). At each state the explorer tries every action a player has there:
// each choice, the pick-up entry, resting two hours and sleeping where the
// page offers the rest entry, the companions' gold handed to the hero where
// one carries some, and each item whose story hook the page accepts.
// Every action is played by the real clicks (the route player's), through the
// paragraph bodies, pauses and fixed battles, to the next page that waits.
//
// The game is played calm (the route player's `calm`): fixed battles are
// taken as won (the monsters fall as they are set up, and the first turn's
// end is a victory), random battles as fled (none is met: fleeing leaves the
// story where it was), and after every action the party is made whole again
// (hit points, magic, hunger and fatigue), as a player resting and eating
// would; so the explorer studies the story's gates, not the party's
// strength, and every route it writes begins with `calm` and plays so.
//
// States are merged on what the story reads: the paragraph, every story flag
// a body reads (a count above kFlagCap counted as kFlagCap; before the search
// every body is run on random copies of the start to learn what it reads), the party's size and its
// members, the items carried (gold apart), the gold in the bands the bodies'
// prices split it into (the party's, and the purse's: the most one member
// carries, who pays a price), the hour in the bands the bodies' hour tests split
// the day into, the days left before the deadline and whether the
// day is even (the last two only once a body has read them). The bands are
// learned while the story is played: every test and take of a body is seen
// (StoryReadObserver).
//
// The search is the one search of the explorer and its judge
// (tools/explorer/search.h) with every state ranked alike: breadth first, so
// the first way found to a state is a shortest one. It bounds itself: at most `maxStates` states are expanded in
// all, and at one paragraph at most `perParagraph` different states are kept
// and beyond them only a state whose facts (flags' values, items, members,
// gold bands) no state kept there holds all of, so that the state that
// carries the story on is not crowded out of a busy square by the many ways
// of having walked there; a state beyond the bounds is counted as cut, never
// expanded. A state is a
// soft-lock only when everything it can reach was expanded and none of it is
// an ending; a state that may reach a cut state is left undecided.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/routes/route_play.h"

namespace explorer {

struct Options {
    long maxStates = 40000;  // states expanded in all
    int perParagraph = 4;    // different states kept at one paragraph before only uncovered ones are
    // The story set by hand after the new game (a place deep in the story
    // that the search from a new game does not reach within its bounds):
    // flags set, items put into the hero's bag, and the party entering
    // paragraph `enter` (its body runs) when it is not -1. The routes written
    // then begin with a comment that names the set-up: the route player
    // cannot play it.
    std::vector<std::pair<int, int>> setFlags;   // (flag, value)
    std::vector<std::pair<int, int>> giveItems;  // (item, count)
    int enter = -1;
    // Prepares a game of its own instead of the new game (a test's fixture story):
    // called with the title shown; it leaves the story page to be settled.
    std::function<bool(route::Player& player, std::string* error)> setUp;
    // The paragraphs of the castle town, where every way home leads (the
    // one-way regions are the ones that cannot come back here).
    std::set<int> home = {2};
    // The endings: the paragraphs where the story ends.
    std::set<int> endings = {2650, 2651, 2652, 2653};
    bool progress = false;  // a line to stderr every 1000 states
};

enum class LockKind { kLoop, kGold, kCompanion, kItem, kGate };
const char* LockKindName(LockKind kind);

// A state from which no ending can be reached any more, entered from a state
// from which one still could (or from the start).
// The locked states are grouped by kind and by the first paragraph of the
// region they are locked into (`anchor`, the finding's stable name).
struct SoftLock {
    int anchor = 0;         // the first paragraph of the region
    int paragraph = 0;      // where the shortest way in ends
    std::set<int> entered;  // every paragraph where a locked state was entered
    LockKind kind = LockKind::kGate;
    std::string reason;              // which ways stay shut, and the state's gold, party and items
    std::set<int> region;            // every paragraph the locked party can still reach
    std::vector<route::Step> route;  // from the title into the locked state
    int entries = 0;                 // the locked states found of this region and kind
};

// Paragraphs the party can enter but from which no way back to the castle
// town was found (whatever it had done before). Decided: every state that
// may follow was expanded, so there is none; otherwise none was found within
// the bounds.
struct OneWayRegion {
    std::set<int> paragraphs;
    bool decided = false;
    std::set<std::pair<int, int>> entered;  // (from, into) the ways into it
};

struct Report {
    long states = 0;          // different states found
    long expanded = 0;        // states whose every action was played
    long actions = 0;         // actions played
    long cutByParagraph = 0;  // states not kept: their paragraph held perParagraph states
    long keptUncovered = 0;   // kept beyond perParagraph: not covered by a state kept there
    long superseded = 0;      // not expanded: a state kept later at their paragraph holds all their facts
    long cutByTotal = 0;      // states found but not expanded: maxStates reached
    long gameOvers = 0;       // actions that ended the game (the party dead)
    long stuck = 0;           // actions after which the game did not come back to a page
    std::vector<std::string> stuckExamples, gameOverExamples;
    double seconds = 0;
    int paragraphsSeen = 0;
    std::set<int> neverShown;                         // paragraphs with a record that no state found stands in
    int longestRoute = 0;                             // actions on the longest shortest way found
    std::map<int, std::vector<route::Step>> endings;  // reached endings, with a shortest route
    std::vector<SoftLock> softLocks;
    std::vector<OneWayRegion> oneWay;
    // What a gate asks for that no state found gives: "item 29", "flag 182 = 1", "party 4".
    std::vector<std::string> neverGiven;
    // The bands learned: gold prices and hours the bodies split at.
    std::set<int> goldBands, hourBands;
    int flagsRead = 0;
    bool deadlineRead = false, dayParityRead = false;
    Options options;
};

// Plays the game from the start along every way (see above). False with
// `error` when the game cannot be started or the start does not play.
bool Explore(const Options& options, Report& report, std::string* error);

// The report for a reader: the figures, the bounds, what was left out, the
// endings, the soft-locks, the one-way regions and what is never given.
std::string FormatReport(const Report& report);

// One stable line per finding, for the list of known findings:
//   soft-lock 624 gold          (the first paragraph of the region, the kind)
//   one-way 671                 (a decided region, by its first paragraph)
//   unreachable ending 2650
//   never given item 29
std::vector<std::string> FindingLines(const Report& report);

// A route file for the route player (its text).
std::string FormatRoute(const std::vector<route::Step>& steps, const std::string& comment);

// The set-up of the options (flags, items, the paragraph entered) in words,
// "" when there is none.
std::string DescribeSetUp(const Options& options);

}  // namespace explorer
