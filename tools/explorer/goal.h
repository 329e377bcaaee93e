// The judge of soft-locks: from a state, a search toward the ending decides
// whether the story can still be finished, and the sweep that asks it from
// every milestone of the walkthroughs, around each, and from states drawn
// from random play all over the story.
//
// The search is best first: a state is the nearer the fewer milestones of a
// walkthrough it still lacks (a milestone is a story flag holding a value,
// the walkthroughs' drafts name them in their `flag` lines, in the order the
// walkthrough sets them) and, among those, the shorter the way through the
// paragraph graph (choices, the bodies' declared redirects, the item hooks)
// to where the walkthrough stood when it set the next one, or to an ending
// once all are set. States are merged on the explorer's key (what the story
// reads, see story_state.h) and played calm, as the explorer plays.
//
//   reachable   an ending was reached, or a state from which an earlier
//               search reached one (the route says which)
//   soft-lock   every state that can follow was played and none is an
//               ending: the search ran out of states, not of bounds
//   undecided   the bounds (states, seconds) ran out first; never a soft-lock
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tools/routes/route_play.h"

namespace explorer {

// A milestone of a walkthrough: a story flag holding a value (or more), and
// the paragraph where the walkthrough stood when it first held (-1: unknown).
struct Milestone {
    int flag = 0;
    int value = 0;
    int paragraph = -1;
};

// The milestones of a draft or route file: its `flag F = V` lines, in order.
std::vector<Milestone> MilestonesOf(std::string_view text);

enum class Verdict { kReachable, kSoftLock, kUndecided };
const char* VerdictName(Verdict verdict);

struct GoalBounds {
    long states = 20000;  // states found in one search
    double seconds = 30;  // wall time of one search
};

struct GoalResult {
    Verdict verdict = Verdict::kUndecided;
    // Reachable: the actions from the judged state to an ending, or to a
    // state an earlier search had found to reach one (`known` says which).
    std::vector<route::Step> route;
    std::string known;
    std::set<int> region;  // soft-lock: every paragraph the party can still reach
    long states = 0;       // states found by this search
};

class GoalJudge {
public:
    // `orders`: the milestones of each walkthrough, in its order.
    GoalJudge(route::Player& player, std::vector<std::vector<Milestone>> orders, std::set<int> endings,
              int flagCap = 6);
    ~GoalJudge();

    // Judges the shown state (the story page waiting for the player); the
    // game is left as it was.
    GoalResult Judge(const GoalBounds& bounds);

    // Known to reach an ending: the states `trust` marks (it calls `mark`
    // for each, with the shown state), made again whenever the learned bands
    // change the keys.
    void Trust(std::function<void(const std::function<void(const std::string& how)>& mark)> trust);

    long Actions() const { return actions_; }  // actions played by every search
    long States() const { return states_; }    // states found by every search
    // The heuristic's distance of the shown state (milestones lacking, then
    // paragraphs to go), for a reader.
    int Distance();

private:
    struct Node;
    GoalResult Search(const GoalBounds& bounds);
    const std::vector<int>& DistanceTo(int paragraph);
    const std::vector<int>& DistanceToEnding();
    void Forget();

    route::Player& player_;
    std::vector<std::vector<Milestone>> orders_;
    std::set<int> endings_;
    int flagCap_;
    std::vector<std::vector<int>> into_;  // paragraph -> the paragraphs with a way into it
    std::unordered_map<int, std::vector<int>> distance_;
    std::vector<int> toEnding_;
    // What earlier searches decided, by key (valid while the learned bands stay).
    std::unordered_map<std::string, std::string> alive_;  // key -> how it is known
    std::unordered_map<std::string, std::set<int>> dead_;
    int version_ = -1;
    std::function<void(const std::function<void(const std::string& how)>& mark)> trust_;
    long actions_ = 0, states_ = 0;
};

// Where the sweep looks, and its bounds.
struct SweepOptions {
    // The walkthroughs: each a route file's text, and the text whose `flag`
    // lines give its milestones in order (its draft; "" takes the route's own).
    struct Walkthrough {
        std::string name;
        std::string route;
        std::string draft;
    };
    std::vector<Walkthrough> walkthroughs;
    int aroundDepth = 2;         // every action at a milestone, so many steps deep
    int randomStates = 1000;     // states drawn from random play
    int mostRandomActions = 40;  // a drawn state is 1..this many random actions from a milestone
    std::uint32_t seed = 1;      // the draw's own dice
    GoalBounds bounds;
    bool aroundMilestones = true;
    // Every state along the walkthroughs is known to reach the last page
    // (the route test plays them there): a search that comes to one of them
    // stops. Without it every search must find an ending by itself.
    bool trustWalkthroughs = true;
    std::string softLockFile;  // each soft-lock is appended here as soon as it is found ("" none)
    bool progress = false;
};

struct FoundSoftLock {
    std::string from;                // where the state was drawn from
    std::vector<route::Step> route;  // from the title into the locked state
    int shutIndex = -1;              // route[shutIndex] is the act that shut the way (-1: not found)
    std::string lost;                // what the act took: flags, items, members, gold
    std::set<int> region;            // every paragraph the locked party can still reach
};

struct SweepReport {
    int milestones = 0, milestonesReachable = 0;
    int around = 0, aroundReachable = 0;
    int random = 0, randomReachable = 0;
    int undecided = 0;
    std::vector<std::string> undecidedExamples;
    std::vector<FoundSoftLock> softLocks;
    long actions = 0, states = 0;  // played and found by the searches
    long walkActions = 0;          // played to reach the states judged
    double seconds = 0;
    std::vector<int> milestonesPerWalkthrough;
    bool trusted = false;
    std::set<int> waysBack;  // the services' ways back, left out of the paragraph graph's distances
};

// Plays each walkthrough, judges every milestone state, the states around
// each and the random ones. False with `error` when a walkthrough does not
// play.
bool Sweep(const SweepOptions& options, SweepReport& report, std::string* error);

std::string FormatSweep(const SweepReport& report);

}  // namespace explorer
