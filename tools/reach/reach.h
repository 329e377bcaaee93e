// The story's reachability check: an over-approximation of everything a
// player can reach from a new game, computed in seconds.
//
// The check starts from a new game's state (its paragraph, flags, bag and
// party) and grows what is possible until nothing changes any more:
//   - a paragraph is entered by a choice of a paragraph shown, by a fixed
//     battle's victory (the paragraph is entered again) or by a counter
//     scene; it is shown when its entry ends on it: its body (and, after a
//     redirect, the next paragraph's body, as the page runs them) leaves the
//     party there; an item or spell used where a story hook waits shows the
//     hook's paragraph;
//   - the world gives what no body gives: the ten-minute step sets the fame
//     flag once fame and adventure points reach 80, which every won battle
//     brings nearer, so it is possible from the start;
//   - a flag's value, an item held, a party size and the value of a service
//     register (the shop, inn or slot picked, the door worked, the arena's
//     next match) are possible once an entered body gives them on some way
//     through it, or a hook, a shop of a shown paragraph or the loot of a
//     battle fought gives them (items are never taken away, flags never
//     forget a value they had).
// Each body is run "abstractly" (StoryAbstractOracle): every test is
// answered from the possible values, every way through the body whose
// answers can all be met is walked (random draws, hours and dates take every
// outcome), and what each way gives is recorded. The conditions are the
// bodies' own code; the check keeps no copy of them.
//
// The sets forget which flags held while an item was held; so, for the item
// hooks, a search over the grown story's ways with the flags certain at each
// step and whether the item was had on the way finds the hooks whose item is
// never held where they wait (the iron pot is had only past the frost cage
// that shuts the floor switch's cage), and the story is grown again without
// them.
//
// A value that only bodies of paragraphs without a record give (a gate the
// story's records can never open) is reported as a note with what only it
// leads to, not as a failure.
// It then fails on the ending, on every paragraph that is written (it has
// text or a choice) or that something leads to, and on every value a gate of
// an entered body or hook tests, that stays impossible even so; for each it
// names the chain that fails.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace reach {

struct Options {
    int ending = 2653;               // the paragraph that must be shown
    std::vector<int> describeFlags;  // flags whose givers and gates the report lists
};

struct Finding {
    std::string subject;  // "ending 2653", "paragraphs 220-268 (40)", "flag 51 = 1", "item 29", "party 4"
    std::string why;      // the chain that fails, for a reader
};

struct Report {
    std::vector<Finding> findings;
    // Not failures: gates whose value only a body of a paragraph the story
    // holds no record for gives (the gate stays shut however the story is
    // played), and the records only such a gate leads to.
    std::vector<Finding> notes;
    // For each flag of Options::describeFlags and each value given or tested:
    // "flag 57 = 1: given at 268; asked for at 217 (flag 57 = 1), 601 (...)".
    std::vector<std::string> flagLines;
    // The item hooks (item, paragraph) left out because no play stands at the
    // paragraph holding the item: following the story's ways with the flags
    // certain at each step and whether the item was had on the way, the
    // paragraph is never shown with the item held.
    std::vector<std::pair<int, int>> hooksNeverUsed;
    // Records the sets count as shown that no play shows: following the
    // values their ways in test exactly, each combination apart, never shows
    // them ("796", "shown only at 739 under flag 184 = 1").
    std::vector<Finding> shownBySetsAlone;
    int records = 0;     // paragraphs with a record
    int shown = 0;       // paragraphs that can be shown
    int entered = 0;     // paragraphs whose entry can run
    long bodyRuns = 0;   // abstract runs of a body, every way through it counted
    int rounds = 0;      // rounds until nothing changed
    int flagValues = 0;  // (flag, value) pairs possible
    int items = 0;       // items possible
    double seconds = 0;
};

// Checks the story in place: the content's paragraph tables and the bodies
// the event script selects from (the game's, or a test's fixture story).
// The game and screen state, the random generator and the shops' prices are
// as before afterwards.
Report Check(const Options& options = {});

// What can still be had from the state the game stands in (its page shown:
// the paragraph, flags, bags of every slot, party and registers), by the same
// over-approximation as the check from a new game: what it leaves out, no
// play from here can have. The page's body is not run again (it ran when the
// page was entered); its choices, hooks and counters are taken.
struct Outlook {
    bool ending = false;                  // Options::ending can be shown
    std::set<std::pair<int, int>> flags;  // (flag, value) possible, the present values included
    std::set<int> items;                  // items that can be held, those held now included
    std::set<int> party;                  // party sizes possible, the present one included
    std::set<int> shown, entered;         // paragraphs that can be shown, entered
    std::set<int> itemsAsked;             // items a gate of an entered body or a hook asks for
};

// The outlook from the shown state; the game, screen, dice and shops' stock
// are as before afterwards. It is asked thousands of times a run, so it leaves
// the item hooks as the sets find them (a hook counts wherever its paragraph
// can be shown and its item held) without the search over held items that
// Check runs: it may count a hook's paragraph reachable that no play shows,
// never the other way.
Outlook LookFromHere(const Options& options = {});

// The report for a reader: the figures, then one block per finding.
std::string FormatReport(const Report& report);

}  // namespace reach
