// The judge of soft-locks and losses: from a state, a search toward the
// ending decides whether the story can still be finished, and the sweep that
// asks it from every milestone of the walkthroughs, around each, and from
// states drawn from random play that wanders all over the story (from the
// title and from the milestones), and that names what each act of a player
// shuts for good (a companion's joining, a milestone, a fixed battle, an item
// a gate asks for).
//
// The search is the one search (search.h), best first: a state is the nearer the fewer milestones of a
// walkthrough it still lacks (a milestone is a story flag holding a value,
// the walkthroughs' drafts name them in their `flag` lines, in the order the
// walkthrough sets them) and, among those, the shorter the way through the
// paragraph graph (choices, the bodies' declared redirects, the item hooks)
// along the draft's ways (its `go` and `until` lines) still ahead of it to where the
// walkthrough stood when it set the next one, or to an ending once all are
// set. Each state remembers how many of the ways of its stretch its own
// search passed; where the next is a wait (`until H`, `until deadline H`),
// waiting so is one of its actions (a rest until then, as a player rests). States are merged on the explorer's key
// (what the story reads, see tools/play/story_state.h) and played calm, as the explorer plays. Before a search and
// whenever an act changes what the story holds, the story's reachability check (tools/reach) is asked from the state: a
// state from which it proves every ending out of reach is dead without being played on. A state that gains a milestone
// no state before it had is gone on from at once, the nearest states waiting set aside and the others dropped: the
// search can then no longer call its state a soft-lock.
//
// Every verdict is the search's own: a state counts as known to reach an
// ending only when a search (this one or an earlier one) reached an ending
// from it.
//
//   reachable   an ending was reached, or a state from which an earlier
//               search reached one (the route says which)
//   soft-lock   every state that can follow was played (or proved dead by
//               the reachability check) and none is an ending
//   undecided   its bound of states ran out first (or states set aside
//               were dropped); never a soft-lock; the result says which
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tools/routes/route_play.h"

namespace explorer {

// A milestone of a walkthrough: a story flag holding a value (or more), and
// the paragraph where the walkthrough stood when it first held (-1: unknown).
// A way of a walkthrough: an act of its route (a choice, a rest, an item
// used... played at `paragraph`), or of its draft a paragraph gone to
// (`go N`) or a wait until an hour (`until H`, of the deadline's day with
// `until deadline H`).
struct Way {
    int paragraph = -1;  // -1: a wait
    int hour = 0;
    bool deadline = false;
    route::Step step{.kind = route::StepKind::kSeed};  // the route's act (kSeed: none)
    bool fills = false;  // the act put something in the walkthrough's bags (a gift, a purchase)
};

struct Milestone {
    int flag = 0;
    int value = 0;
    int paragraph = -1;
    std::vector<Way> ways{};   // the draft's ways since the milestone before, in order
    bool cleared = false;      // the walkthrough moves the flag below the value later
    bool handed = false;       // the act that raised it put something in the walkthrough's bags (the permit)
    std::vector<Way> waits{};  // the draft's waits since the milestone before (kept when the route's acts are the ways)
};

// The milestones of a draft or route file: its `flag F = V` lines, in order,
// each with the `go` lines before it; `waysAfter` receives the `go` lines
// after the last one (the way to the ending). A line that is not a step
// ends the reading, with `error` saying which.
std::vector<Milestone> MilestonesOf(std::string_view text, std::vector<Way>* waysAfter = nullptr,
                                    std::string* error = nullptr);

// The route's acts between its milestones: each milestone's `ways` become the
// acts of the route since the milestone before, `waysAfter` the acts after
// the last one. A run of rests at one place becomes one wait, until the hour
// the walkthrough's clock showed after it (`clockAfter[i]`: the hour after
// step i, and whether it was the deadline's day); without clocks the rests
// stay acts. Each act remembers whether it put something in a bag
// (`clockAfter[i].filled`).
struct ClockAfter {
    int hour = 0;
    bool deadlineDay = false;
    bool filled = false;  // the step left more of the party's bag rows taken than before it
};
void WaysFromRoute(const std::vector<route::Step>& steps, std::vector<Milestone>& order, std::vector<Way>& waysAfter,
                   const std::vector<ClockAfter>& clockAfter = {});

enum class Verdict { kReachable, kSoftLock, kUndecided };

// What searches did: the actions played, the states found, the states the
// reachability check proved dead, the checks asked and the time they took
// (a figure of the report only: no bound is in seconds).
struct SearchFigures {
    long actions = 0, states = 0, pruned = 0, looks = 0;
    double lookSeconds = 0;
};

struct GoalBounds {
    long states = 20000;  // states found in one search: the search's one bound of work
    bool prune = true;    // ask the reachability check whether an ending is still in reach
    int follow = -1;      // the walkthrough the search follows (-1: the one the judged state is nearest along)
};

struct GoalResult {
    Verdict verdict = Verdict::kUndecided;
    // Reachable: the actions from the judged state to an ending, or to a
    // state an earlier search had found to reach one (`known` says which).
    std::vector<route::Step> route;
    std::string known;
    std::set<int> region;  // soft-lock: every paragraph the party can still reach
    long states = 0;       // states found by this search
    std::string why;       // undecided: which bound ran out; soft-lock: how it was proved
    // Undecided: the milestones (flag, value) of the walkthrough the search
    // followed that the nearest state found had gained, in order.
    std::vector<std::pair<int, int>> nearestHas;
    int nearestGold = 0;  // undecided: the gold the nearest state found carried
    int followed = -1;    // the walkthrough the search followed (-1: none chosen)
};

class GoalJudge {
public:
    // `orders`: the milestones of each walkthrough, in its order.
    // `lastWays`: for each walkthrough, the draft's ways after its last milestone.
    GoalJudge(route::Player& player, std::vector<std::vector<Milestone>> orders, std::set<int> endings,
              std::vector<std::vector<Way>> lastWays = {});
    ~GoalJudge();

    // Judges the shown state (the story page waiting for the player); the
    // game is left as it was.
    GoalResult Judge(const GoalBounds& bounds);

    const SearchFigures& Figures() const { return figures_; }  // of every search

    // Whether the reachability check finds an ending in reach from the shown
    // state (remembered by what the story holds there, unless it is asked
    // for more): `region` receives the paragraphs it can show, `flags` the
    // (flag, value) pairs it finds possible, `entered` the paragraphs whose
    // entry can run.
    bool EndingInReach(std::set<int>* region = nullptr, std::set<std::pair<int, int>>* flags = nullptr,
                       std::set<int>* entered = nullptr);
    // The paragraphs the searches stood at.
    const std::set<int>& Seen() const { return seen_; }
    // The paragraph graph's distance from each paragraph to `paragraph`
    // (during a search, through the paragraphs the judged state can still
    // enter or show only).
    // `avoiding`: a paragraph no way may run through (-1: none).
    const std::vector<int>& DistanceTo(int paragraph, int avoiding = -1);

private:
    struct Run;
    // Where a state stands on each walkthrough: its milestones reached, and
    // the ways of the stretch to the next one its search passed.
    struct Progress {
        int reached = 0;
        int way = 0;
        int skipped = 0;  // the route's acts of the stretch left out (each weighs twice)
    };
    GoalResult Search(const GoalBounds& bounds);
    const std::vector<int>& DistanceToEnding();
    const std::vector<Way>& Ways(std::size_t order, int reached) const;
    int Goal(std::size_t order, int reached, int at);  // to the next milestone's paragraph, or an ending
    int Togo(std::size_t order, int reached, int way, int at);
    const std::vector<int>& FollowCost(std::size_t order, int reached);
    int Reached(std::size_t order) const;
    // Marks the milestones of every walkthrough that no value in `possible`
    // (nor the shown state) holds: out of reach for the search under way.
    void PassOutOfReach(const std::set<std::pair<int, int>>& possible);
    // The progress of the shown state, after `parent`'s (nullptr: a state
    // judged, placed on the way it is nearest the goal along).
    // `via`: the action that led here from `parent` (a wait it ends is passed).
    std::vector<Progress> ProgressHere(const std::vector<Progress>* parent, const route::Step* via = nullptr);
    // The acts the walkthroughs' ways ask for next at the shown page (a
    // route's act there, or the draft's wait).
    std::vector<route::Step> ActsAhead(const std::vector<Progress>& progress) const;
    int DistanceOf(const std::vector<Progress>& progress);
    bool FillsAhead(std::size_t order, const Progress& progress) const;
    void Forget();

    route::Player& player_;
    std::vector<std::vector<Milestone>> orders_;
    std::set<int> endings_;
    std::vector<std::vector<Way>> lastWays_;
    std::unordered_map<std::string, bool> inReach_;                // what the story holds -> an ending in reach
    std::vector<std::vector<int>> into_;                           // paragraph -> the paragraphs with a way into it
    std::unordered_map<std::int64_t, std::vector<int>> distance_;  // by (paragraph, avoiding)
    std::vector<int> toEnding_;
    // A search's own graph: the paragraphs the reachability check finds the
    // judged state can still enter or show (a redirect only a party of
    // another size takes leads nowhere), and the distances through them.
    const std::set<int>* within_ = nullptr;
    std::set<int> withinRegion_;
    std::unordered_map<std::int64_t, std::vector<int>> distanceWithin_;
    std::vector<int> toEndingWithin_;
    std::map<std::pair<std::size_t, int>, std::vector<int>> follow_;  // FollowCost, by stretch (in the graph in use)
    // What earlier searches decided, by key (valid while the learned bands stay).
    std::unordered_map<std::string, std::string> alive_;  // key -> how it is known
    std::unordered_map<std::string, std::set<int>> dead_;
    int version_ = -1;
    std::set<int> seen_;
    std::vector<std::vector<bool>> outOfReach_;  // per walkthrough, its milestones out of reach of this search
    int chosen_ = -1;  // the walkthrough a search follows (-1: the nearest of all, state by state)
    SearchFigures figures_;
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
    // Plays looked at for losses only (a route from the title, its `flag`
    // lines checks; no milestones are taken from them): each act that shuts
    // a gain is named (`--play ROUTE`).
    std::vector<Walkthrough> plays;
    // Run on the story the game has loaded, each time a play given starts
    // from the title (a test's change to a page's text).
    std::function<void()> playsStory;
    // Routes a player plays with real battles (`--real-run ROUTE`): the most
    // gold they carry on their way to the milestone a state lacks next,
    // before the act that gains it, is the purse of that point of the story
    // (`RealRunPurseAt`). A state a search leaves undecided that carries less
    // is judged again with that purse (a player fights and sells his way to
    // it where the calm play flees), and the report counts those it decides.
    std::vector<Walkthrough> realRuns;
    bool walkthroughLosses = true;  // the walkthroughs looked at for losses too
    int lossWalks = INT_MAX;        // the random walks looked at for losses: the first so many
    int aroundDepth = 1;            // every action at a milestone, so many steps deep (0: none)
    int randomStates = 2000;        // random walks, each ending in a state judged
    int mostRandomActions = 300;    // a walk is 1..this many actions
    int leastFromMilestone = 5;     // a walk from a milestone is at least this many actions
    // A place made for by a search of a play's own (best first by the
    // paragraph graph's distance to it, at most `orderStates` states) and
    // left by the choice to `to` (-1: the play goes on from the place).
    struct Stop {
        int at = 0, to = -1;
    };
    // The acts of the walkthroughs (their drafts' headings) played in other
    // orders, earlier, later and pairs swapped, each play looked at for
    // losses (`--orders`); the stops that park a companion, played before
    // and after each act moved (`--park 194,195:210`).
    bool orders = false;
    std::vector<Stop> park;
    long orderStates = 3000;
    // The walks from a milestone seek the written records
    // their part has not painted yet, so many at most each (0: none), each
    // by a search as a stop is found, of so many states at most (what the
    // walks leave is the second stage's to seek, by wider searches).
    int seeks = 4;
    long seekStates = 2000;
    // After the walks, the written records no play painted (of this run or
    // those read with `shownIn`) are sought again from the milestones, by
    // wider searches, each part its share, finding so many states in all at
    // most (0: not).
    long seekAgainStates = 0;
    std::set<int> endings = {2650, 2651, 2652, 2653};
    GoalBounds bounds;
    // The states bound of a milestone state's search, when more than the
    // bounds'.
    long milestoneStates = 0;
    bool losses = true;  // name what each act shuts for good
    // The judge's searches make for every flag a fixed battle on a
    // walkthrough's way raises and the walkthrough keeps, in its order, not
    // only for the drafts' milestones (`--draft-milestones-only` turns it off).
    bool milestonesOnTheWay = true;
    // Only a share of the work, for runs side by side: the milestones,
    // states around them and walks whose number modulo `parts` is `part`.
    int part = 0, parts = 1;
    std::string softLockFile;  // each soft-lock is appended here as soon as it is found ("" none)
    std::string lossFile;      // each unannounced loss is appended here as soon as it is found ("" none)
    bool progress = false;
    bool listNeverShown = false;  // list every written record no play showed, with why
    // The paragraphs runs side by side showed: each part writes its own
    // (`shownOut`), and the never-shown list counts those read (`shownIn`).
    std::string shownOut;
    std::vector<std::string> shownIn;
};

struct FoundSoftLock {
    std::string from;                // where the state was drawn from
    std::vector<route::Step> route;  // from the title into the locked state
    std::set<int> region;            // every paragraph the locked party can still reach
};

// Something a player can lose for good: an act after which a gain of the
// story (a companion's joining, a milestone, a fixed battle, an item a gate
// asks for) can no longer be had that could before it.
struct FoundLoss {
    std::string from;                // where the play was drawn from
    std::vector<route::Step> route;  // from the title; the last step is the act
    std::string gain;        // what it shut: "a party of 3", "flag 45 = 1", "the fixed battle at 310", "item 29"
    std::string took;        // what the act took: flags, items, members, gold
    bool announced = false;  // the act's label or its page says what it costs
    std::string said;        // the words that say so
    int count = 1;           // the plays that found it
};

struct SweepReport {
    int milestones = 0, milestonesReachable = 0;
    int around = 0, aroundReachable = 0;
    int random = 0, randomReachable = 0, randomFromTitle = 0;
    int undecided = 0;
    // Decided only with the real runs' purse (counted among the reachable).
    int milestonesByPurse = 0, aroundByPurse = 0, randomByPurse = 0;
    int undecidedShort = 0;  // undecided, asked again with the real runs' purse in vain
    // Decided only by following another walkthrough than the one the state
    // is nearest along (and of those, with the real runs' purse given).
    int byOtherWalkthrough = 0, byOtherWalkthroughWithPurse = 0;
    int sought = 0, soughtFound = 0;    // records the walks made for, and found
    std::map<std::string, int> orders;  // the orders played, by kind
    std::set<int> soughtNotFound;       // records sought, never found nor painted
    // The records sought again from the milestones after the walks: each
    // with where it was found or not; those the states ran out before.
    std::vector<std::string> seekAgainLines;
    int foundAgain = 0;
    long seekAgainStates = 0;  // the states their searches found
    std::set<int> seekAgainUntried;
    int byEarlier = 0;                        // reachable through a state an earlier search led to an ending
    std::vector<std::string> undecidedLines;  // every undecided state, with why
    std::vector<FoundSoftLock> softLocks;
    std::vector<FoundLoss> losses;  // each act and what it shut, once
    int gains = 0;                  // the gains of the story looked after
    SearchFigures searched;         // by the judge's searches
    long walkActions = 0;           // played to reach the states judged
    // The work, by what it was for: the states the searches found and the
    // actions played (the searches' and the walks' own).
    std::map<std::string, std::pair<long, long>> work;
    long lossLooks = 0;      // the reachability check's outlooks asked for the losses
    double lossSeconds = 0;  // the time they took
    double seconds = 0;
    std::vector<int> milestonesPerWalkthrough;
    std::set<int> waysBack;               // the services' ways back, left out of the paragraph graph's distances
    std::set<int> shown;                  // the paragraphs any play showed (stood at, or the game painted)
    std::vector<std::string> neverShown;  // written records no play showed, each with why
    std::string neverShownKinds;          // how many of each kind: next to a shown page, behind one, neither
    std::set<int> entered;                // the paragraphs a choice entered
    // The written records a choice entered whose body sent the party on
    // before their page was painted, each with the choices that entered it.
    std::vector<std::string> enteredNotPainted;
    int part = 0, parts = 1;
};

// Plays each walkthrough, judges every milestone state, the states around
// each and the random ones, and names the losses. False with `error` when a
// walkthrough does not play.
bool Sweep(const SweepOptions& options, SweepReport& report, std::string* error);

std::string FormatSweep(const SweepReport& report);

// Where an act's label or the page before or after it names what is lost: a
// note in brackets that holds one of `words` (the gain's words: a companion's
// name, an item's, a foe's, the words the story's facts use for a
// milestone), or one that says that whatever is left undone is lost (a point
// of no return names every gain): "the label: （…）" and the like, "" when
// none does. Words of parting alone name nothing.
std::string NamesWhatIsLost(const std::string& label, const std::string& pageBefore, const std::string& pageAfter,
                            const std::set<std::string>& words);

// Whether a note names the act `act` (its label and the page it leads to):
// the note holds two ideographs in a row of the act's words outside its own
// notes, other than the gain's `words` (「墓守」 of 「墓守に頼む」).
bool NamesTheAct(const std::string& note, const std::string& act, const std::set<std::string>& words);
// Where the label or the page before or after an act that parked a companion
// warns of a later act that shuts his return: a note that names what is lost
// (as NamesWhatIsLost, `words`) and names the later act (NamesTheAct).
std::string NamesWhatIsLostAt(const std::string& label, const std::string& pageBefore, const std::string& pageAfter,
                              const std::set<std::string>& words, const std::string& act);

// The unannounced losses, one stable line each: "loss <act> shuts <gain>".
std::vector<std::string> LossLines(const SweepReport& report);

// A real run's purse along its way: the gold it carries after each of its
// steps, and each of its `flag` lines with the step it stands at and the
// step after which the run first held the flag.
struct RealRunPurse {
    struct Mark {
        int flag = 0, value = 0;
        std::size_t line = 0;    // the `flag` line's step
        std::size_t gained = 0;  // the step after which the flag first held (at most `line`)
    };
    std::vector<int> gold;  // after each step
    std::vector<Mark> marks;
};

// The gold the run brings to the point of the story of a state that holds
// the flags `holds` says it does: the most it carries on its way from its
// last `flag` line before the first one the state lacks up to the act that
// gains that one (what a player who fights and earns on that stretch has in
// hand when he comes to the milestone he lacks, before paying for it), and
// at least what it carries after the last of its `flag` lines the state
// holds. A state that holds every one: the most it carries from its last
// `flag` line on. 0 for a run of no steps.
int RealRunPurseAt(const RealRunPurse& run, const std::function<bool(int flag, int value)>& holds);

// The purse an undecided state that carries `carried` is judged again with:
// at least what the real runs bring to its own next milestone (`here`) and to
// the one its search's nearest state lacked (`atStall`: where it stalled, at
// a sale or a fare), and where that state came there with less than that
// (`goldAtStall`: the search paid on its way, fares, meals, a painting), as
// much more as it came short: a player comes to the stall with what the runs
// bring there, whatever he paid on his way. 0 where no run is given.
int PurseToJudgeAgainWith(int carried, int here, int atStall, int goldAtStall);

}  // namespace explorer
