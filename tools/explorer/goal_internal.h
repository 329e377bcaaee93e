// What the judge's files share among themselves (the search, the sweep, the
// losses, the report and the never-shown list): not for other tools.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "story/page.h"
#include "tools/explorer/goal.h"
#include "tools/play/story_state.h"
#include "tools/routes/body_ways.h"

namespace explorer {

using namespace story_state;

using Clock = std::chrono::steady_clock;
// The paragraph graph's distance from a paragraph that knows no way to the place.
inline constexpr int kFar = 400;
// The smith's counter, where a piece from the bag is laid to be sold.
inline constexpr int kJunkCounter = 270;
double SecondsSince(Clock::time_point t);

// The bag rows the party's members have taken, all told.
int RowsTaken();

// The page's text of paragraph `p` (UTF-8), its lines joined.
std::string PageText(int p);
// Whether the record of paragraph `p` has a line of text.
bool HasText(int p);

// Every way of the paragraph graph, told to `way` with how it is taken:
// each choice that leads somewhere (kByAChoice), each body's redirect
// (kByTheBody), each item's story hook ("item N") and each counter's offer.
inline const std::string kByAChoice = "a choice", kByTheBody = "the body";
void ForEachWay(const std::function<void(int from, int to, const std::string& how)>& way);

// A test a way through a body met, and one way through a body's entry
// (tools/routes/body_ways.h).
using route::BodyWay;
using route::Gate;
// Every body's ways, learned once for the records and bodies loaded (again
// when they change); the game is left as it was.
const std::vector<BodyWay>& BodyWays();
// Whether the shown state meets the gate.
bool GateHolds(const Gate& gate);
// The gate as a reader says it ("flag 11 = 1", "a party of 4", "no room for item 51").
std::string GateText(const Gate& gate);
// The flag and item tests that hold paragraph `q` shut in the shown state:
// every way in fails one (each failing test named), or an item's use that
// leads there wants an item the party does not carry. The ways in are those
// through its entry that leave the party there or, for a page only the
// bodies' redirects lead to, the other bodies' ways that send the party
// there. None where a way stays open or nothing leads in.
std::vector<Gate> ShutGates(int q);
// The pages every way into which is a body's refusal of a price in gold
// that `gold` pays (the stall's 982 behind 979-981, the pass's 773): only a
// purse spent below the price enters them. No choice, item's use or
// counter's offer leads to them.
std::set<int> PagesOnlyAShortPurseEnters(int gold);
// What opens a way: a test to meet, a page whose entry (or an item's use
// there) meets it, and the tests that way through the page asks for itself.
struct Opener {
    int page = 0;
    Gate gate;
    std::vector<Gate> needs;
    int depth = 0;  // the ways from the page held shut to the record (Openers); not compared
    // The same test met at the same page (by whatever way through it).
    bool SamePlace(const Opener& o) const { return page == o.page && gate == o.gate; }
    bool operator==(const Opener& o) const { return SamePlace(o) && needs == o.needs; }
};
// The pages whose entry sets the flag's value, gives the item or sets the
// party's size the gate asks for (a companion's joining, parking or coming
// back), or where an item's use sets the flag; for room in the bags, the
// smith's counter (a piece laid there is sold), for a full bag the shops'
// entries (the goods bought there).
std::vector<Opener> OpenersOf(const Gate& gate);
// What opens a way into `p` the shown state finds shut: the pages the
// paragraph graph leads from to `p` in kGateDepth ways at most (and `p`
// itself) that ShutGates finds shut, and for each test failing there the
// pages whose entry sets that flag's value or gives that item, or where an
// item's use sets the flag; each with its depth, the record's own tests 0.
inline constexpr int kGateDepth = 8;
std::vector<Opener> Openers(int p);
// The pages on the way into `p` whose ways ask for the world's fame (the
// clock raises it once the members have earned enough, which a play that
// flees every battle never does) where the shown state lacks it: a page held
// shut by a test of it (Openers' pages and `p` itself), or one that opens a
// way into `p` only for a famous party. None where no way in asks for it.
std::set<int> FameAskedOnTheWayInto(int p);
// Why no state the bodies' ways can make shows `p` ("" where one may): every
// way that sends the party there asks for tests that no play can meet at
// once. Told from the ways alone, from a new game's values (every flag 0,
// the hero alone, nobody parked): either a flag value it asks for is set
// only by ways that leave the party where the paragraph graph leads nowhere
// back to the page that asks (the ending's), or no sequence of the bodies'
// ways (and the items' uses and the world's fame) comes to a state where
// the flags, the party's size and the parking slot it asks for hold at once.
std::string NoStateShows(int p);
// The tests every way through `q`'s entry that sends the party to `p` meets,
// in the order the first meets them.
std::vector<Gate> TestsOfEveryWay(int q, int p);

// Every written record no play showed, each with why; `kinds` receives how
// many of each kind.
// `entered`: the records a choice entered whose page no play painted (their
// bodies send the party on at once), each on a line of its own in
// `enteredLines`, not among those never shown; the ways through them count
// as shown.
std::vector<std::string> NeverShown(const std::set<int>& shown, const std::set<int>& entered, std::string* kinds,
                                    std::vector<std::string>* enteredLines = nullptr);

std::string FormatSoftLock(const FoundSoftLock& lock);
std::string FormatLoss(const FoundLoss& loss);

// ---------------------------------------------------------------------------
// The sweep's own parts (sweep.cpp, sweep_walks.cpp and losses.cpp).

// A gain of the story: what a player may still come to have.
enum GainKind { kGainParty = 0, kGainFlag = 1, kGainBattle = 2, kGainItem = 3 };
using Gain = std::pair<int, std::pair<int, int>>;  // kind, (a, b)
using Gains = std::set<Gain>;

inline Gain MakeGain(GainKind kind, int a, int b = 0) { return {static_cast<int>(kind), {a, b}}; }
// What a gain is called in the report: "flag 45 = 1", "item 29 (...)".
std::string GainName(const Gain& g);

struct MilestoneState {
    std::string name;             // "walkthrough.route flag 45 = 1"
    std::vector<route::Step> in;  // the walkthrough's steps from the title to here
    std::unique_ptr<Snapshot> snapshot;
    Gains had;  // the gains had on the way here
};

// An act of a walkthrough: a stretch of its draft under one heading (its
// comment lines; a heading over no `flag` line joins the next), the
// milestones it gains, and the state the walkthrough stood in before it.
struct Act {
    std::string name;
    std::vector<Milestone> goals;
    const MilestoneState* before = nullptr;
};
// The acts of a draft: its milestones (`milestones`, their paragraphs known)
// and the states at each (`states`, in order; nullptr where the story page
// did not wait), `start` the state before the first.
std::vector<Act> ActsOf(std::string_view draft, const std::vector<Milestone>& milestones,
                        const std::vector<const MilestoneState*>& states, const MilestoneState* start);

// A play looked at for losses: the states it stood at, each with the gains
// had on the way to it and the length of the route from the title to it.
struct Played {
    std::string from;
    std::vector<route::Step> route;  // from the title to its last state
    struct At {
        std::unique_ptr<Snapshot> snapshot;
        Gains had;
        std::size_t steps = 0;  // route[0 .. steps) leads here
    };
    std::vector<At> at;
    const Gains* firstOpen = nullptr;  // what the first state can still have, when known
};

// The paragraphs whose text the game paints while it lives: every page a
// play put on the screen, the ones an act passes on its way as well as the
// one it comes to rest on (a fixed battle's page, the arena's bouts fought
// between the waiting room and the victory's page). A page whose entry sends
// the party on at once is never painted, so it does not count; the pages a
// choice entered are kept apart (`Entered`), so that such a page is told as
// entered, not as never shown. The observer set before it is told on and set
// again at its end.
class PagesPainted {
public:
    PagesPainted() : before_(PageShownObserver), outer_(active_) {
        active_ = this;
        PageShownObserver = &PagesPainted::Painted;
    }
    ~PagesPainted() {
        PageShownObserver = before_;
        active_ = outer_;
    }
    PagesPainted(const PagesPainted&) = delete;
    PagesPainted& operator=(const PagesPainted&) = delete;

    bool Has(int paragraph) const {
        return paragraph >= 0 && static_cast<std::size_t>(paragraph) < painted_.size() &&
               painted_[static_cast<std::size_t>(paragraph)];
    }
    void AddTo(std::set<int>& shown) const {
        for (std::size_t p = 0; p < painted_.size(); ++p)
            if (painted_[p]) shown.insert(static_cast<int>(p));
    }
    // The paragraph a choice played (its target) was entered: its body runs
    // whether or not its page is painted.
    static void Entered(const route::Step& act) {
        int target = 0;
        if (act.kind == route::StepKind::kChoice) target = act.value;
        else if (act.kind == route::StepKind::kChoiceSlot) target = std::atoi(act.label.c_str());
        if (active_ != nullptr && target > 0) active_->entered_.insert(target);
    }
    const std::set<int>& EnteredByChoice() const { return entered_; }

private:
    static void Painted(int paragraph, int page) {
        PagesPainted* self = active_;
        if (self == nullptr) return;
        if (paragraph >= 0) {
            const auto at = static_cast<std::size_t>(paragraph);
            if (at >= self->painted_.size()) self->painted_.resize(at + 1, false);
            self->painted_[at] = true;
        }
        if (self->before_ != nullptr) self->before_(paragraph, page);
    }

    static inline PagesPainted* active_ = nullptr;
    PageShownHook before_;
    PagesPainted* outer_;
    std::vector<bool> painted_;
    std::set<int> entered_;
};

// The sweep under way: its options, its report and its judge, the gains of
// the story it looks after, and every step of its checks.
class Sweeper {
public:
    Sweeper(route::Player& player, const SweepOptions& options, SweepReport& report,
            std::vector<std::vector<Milestone>> orders)
        : player_(player), options_(options), report_(report), orders_(std::move(orders)) {}

    void Use(GoalJudge& judge) { judge_ = &judge; }
    // The pages painted so far, which the random walks steer away from.
    void Watch(const PagesPainted& painted) { painted_ = &painted; }
    SweepReport& Report() { return report_; }

    // The work from here on is charged to `what` (in the report's `work`),
    // until the next charge; returns what it was charged to before.
    std::string Charge(std::string what);
    // The work of a scope charged to `what`, then to what it was before.
    class Doing {
    public:
        Doing(Sweeper& sweeper, std::string what) : sweeper_(sweeper), was_(sweeper.Charge(std::move(what))) {}
        ~Doing() { sweeper_.Charge(was_); }
        Doing(const Doing&) = delete;
        Doing& operator=(const Doing&) = delete;

    private:
        Sweeper& sweeper_;
        std::string was_;
    };

    bool Mine(std::size_t n) const {
        return static_cast<int>(n % static_cast<std::size_t>(options_.parts)) == options_.part;
    }
    // The random walks are dealt round by round, each round one part on, so
    // that with an even number of parts each holds as many walks from the
    // title as from the milestones (every other walk), not all of one kind.
    bool MineWalk(std::size_t n) const { return Mine(n + n / static_cast<std::size_t>(options_.parts)); }

    // The gains of the story, from the title's state: every party size
    // (companions' joinings), every milestone, every fixed battle and every
    // item a gate asks for that the reachability check finds possible.
    void LearnGains();

    // The gains held in the shown state, added to `had`; `wonFrom`: the
    // fixed battles won since (the player's list from there).
    void HadNow(Gains& had, std::size_t wonFrom) const;

    // The gains the reachability check finds possible from the shown state.
    // Not remembered across plays: the outlook reads more of the state than
    // any key short of the whole state (the calendar, every slot's bag, the
    // registers), and two states alike in what a key holds gave different
    // answers.
    Gains PossibleHere();

    Gains Open(const Played::At& at);

    // The acts of a play after which a gain that could be had before can no
    // longer be: a gain the first state can still have and the last cannot is
    // traced to the first act after which it can no longer be had, the act
    // whose state before can still have it and whose state after cannot. In
    // a play of up to kAskEveryAct states the question is asked of the state
    // before and after every act in turn; in a longer one the first state
    // that can no longer have it is found by halving (what a state can still
    // have only narrows along a play: a later state's outlook starts from
    // values an earlier one's found possible), and the act is the one
    // between it and the state before.
    static constexpr std::size_t kAskEveryAct = 64;
    void LossesAlong(const Played& play);

    // Judges the shown state, reached from `from` by `path`; a search left
    // undecided with a purse short of the real runs' at this point of the
    // story is asked again with that purse.
    Verdict Check(const std::string& from, const std::vector<route::Step>& prefix, const std::vector<route::Step>& path,
                  const std::string& what);
    // A search left undecided that followed one walkthrough is made again
    // following each other one; `r` becomes the first that decides.
    void FollowTheOtherWalkthroughs(GoalResult& r, const GoalBounds& bounds);

    // The bounds of a milestone's search: the walkthroughs' own states are
    // few, and a longer search from each decides some that the random
    // states' bounds leave undecided (`--milestone-states`).
    GoalBounds MilestoneBounds() const;

    // The real runs played (each from the title, its battles fought): the
    // gold they carry after each of their `flag` lines. The game is started
    // afresh afterwards and what the bodies were seen to read is forgotten.
    bool LearnRealPurses(std::string* error);

    // The real runs' purse at the shown state's point of the story: for each
    // run, the most it carries on its way to the milestone the state lacks
    // next, before the act that gains it (`RealRunPurseAt`); the least of the
    // runs (0: no run given).
    // With `alsoHas`, the milestones a search came to count as held: the
    // purse is the one the runs bring to the milestone it stalled at.
    int RealPurseHere(const std::vector<std::pair<int, int>>& alsoHas = {}) const;

    // An undecided search asked again with the real runs' purse where the
    // state carries less: reachable then, it counts as decided (and is
    // counted apart); otherwise the reason says what the second search found.
    void JudgeWithRealPurse(GoalResult& r, const std::string& what, const GoalBounds& bounds);

    void MilestoneChecks(std::vector<MilestoneState>& milestones);

    // The states around one milestone, breadth first, each met once, so many
    // steps deep (options_.aroundDepth); each state judged and its play
    // looked at for losses.
    void AroundMilestone(const MilestoneState& milestone);

    // One action played calm (around a milestone, or a walk's); false where it
    // does not play or come to rest. `had` gains what its fixed battles raised.
    bool PlayCalm(const route::Step& a, Gains& had) {
        ++report_.walkActions;
        return PlayedAside(a, &had);
    }

    // The state `path` leads to from the milestone (shown, `there`): judged,
    // and the first act looked at for losses (the milestone's state against
    // the one after it).
    void JudgeAround(const MilestoneState& milestone, const std::vector<route::Step>& path, const Gains& had,
                     const Snapshot& there);

    // The actions a player has at the shown page: every action of the
    // explorer's, with `buying` at a shop's list the goods he can buy, and at
    // a counter scene that deals with what lies on the counter (the repair,
    // the appraisal, the lifting of a curse) each item carried, laid on it.
    // With `sale` (the searches aside that make for a place), at the smith's
    // sale too each item carried that no gate asks for: the walks themselves
    // (a curious player's: buying, no sale) sell nothing there, where a
    // gate's item might go.
    std::vector<route::Step> ActionsAndDeals(bool buying, bool sale) const;

    // Random play that wanders: walks of 1 to mostRandomActions actions from
    // the title (every other walk) or at least leastFromMilestone from a
    // milestone, a curious player's: mostly toward pages the walk has not
    // stood at yet, taking optional doors, paying fees, buying and selling,
    // resting and travelling. The state a walk ends in is judged, and the
    // walk looked at for losses.
    void RandomChecks(std::vector<MilestoneState>& milestones, const MilestoneState& title);

    // A random walk under way: its play (for the losses), its acts since it
    // set out, the pages it stood at and the gains it had.
    struct Walk {
        Played play;
        std::vector<route::Step> path;
        std::set<int> visited;
        Gains had;
        std::set<std::pair<int, int>> tried = {};  // the choices taken (from, to)
        // The pages its acts from the `from`th on stood at, and the page shown.
        void Stood(std::size_t from) {
            for (std::size_t k = from; k < path.size(); ++k) visited.insert(path[k].at);
            visited.insert(game.pr);
        }
    };

    // Walk `n` set out from `from` (shown): one walk from a milestone in
    // three short of gold, as a player who spent his purse on what the
    // walkthrough did not buy; the walks from the same state share what it
    // can still have.
    void SetOut(int n, Draw& draw, const MilestoneState& from, bool fromTitle, Played& play);

    // A walk from a milestone seeks the unseen: up to
    // options_.seeks times while it has acts left, it makes for the nearest
    // written record this part has not painted (NearestUnseen) by a search
    // of its own play of options_.seekStates states (where it is not
    // found, the walk seeks the next); a record not found is sought again
    // from other states, kSeeksPerRecord times at most.
    static constexpr int kSeeksPerRecord = 2;
    void SeekTheUnseen(int n, int steps, Walk& walk);

    // The written record not painted yet that the reachability check finds
    // can still be shown from the shown state, nearest by the paragraph
    // graph: first among the records of `share` (their number modulo the
    // parts; walk n of part K seeks share K + n / parts, so that runs side by
    // side seek different regions at a time and each comes to every share);
    // 0 when none is left. `besides`: records the walk sought already.
    int NearestUnseen(int share, const std::set<int>& besides);

    // The walk goes on to `steps` acts, a curious player's: mostly toward
    // pages no play has shown yet (a choice the walk has not taken from here
    // to a page never painted), else toward pages it has not stood at; it
    // stops at an ending, or after eight acts in a row that do not play.
    void Wander(Draw& draw, int steps, Walk& walk);

    // Plays one act of a walk: false (the game as before) where it does not
    // play or does not come to rest.
    bool PlayAct(const route::Step& a, Walk& walk);

    // The walk plays the acts WayTo finds to `place` (or to a state where
    // `done` holds): true once it stands there.
    bool PlayWayTo(int place, long states, long* budget, const std::function<bool()>& done, Walk& walk);

    // The acts of the walkthroughs in other orders, each act of this part's
    // share (dealt by its number over the walkthroughs): taken earlier, at
    // every act before it whose state lets it be taken without one of the
    // acts between (its first milestone found), then that act after it (a
    // pair open at once, swapped); taken at its latest, the acts after it
    // taken without it while it can still be taken (its first milestone
    // found from there) and none of them gains a milestone of it; each of
    // the two with the companion parked before it and after it
    // (`options_.park`). Every play is looked at for losses.
    void Orders(const std::vector<std::vector<Act>>& walkthroughs);
    // The act's milestones played in turn, each by a search for the place
    // where the walkthrough gained it (`options_.orderStates` states);
    // false where one is not found, or where the play gained a milestone of
    // an act of `without` not held before (the act needs that one first).
    // `firstOnly`: its first milestone only.
    bool TakeAct(const Act& act, Walk& walk, const std::vector<const Act*>& without, bool firstOnly);
    // A walk set out from `from` to be looked at for losses, called `what`.
    Walk SetOutFrom(const MilestoneState& from, const std::string& what);
    // An order of kind `kind` counted (nullptr: none) and its play looked at for losses.
    void Traced(const char* kind, Walk& walk);
    // From `from`: the companion parked (each stop of `options_.park` made
    // for in turn) and then `act` taken, and `act` taken and then the
    // companion parked.
    void WithAndWithoutParking(const MilestoneState& from, const Act& act, const std::string& what);

    // A stop: a search of the walk's own play for the place
    // (best first by the paragraph graph's distance to it, then by acts),
    // whose acts the walk then plays, and the choice that leaves it. False
    // (the walk where it stood) when the place is not found in the bounds or
    // the choice does not play.
    bool MakeFor(const SweepOptions::Stop& stop, Walk& walk);

    // The acts from the shown state to a state standing at `place`, found by
    // the one search (search.h) ranked by the paragraph graph's distance (at most
    // options_.orderStates states); none when it is not found. The game is
    // left as it was.
    // `states` bounds it, and `budget` (if given): each state found spends
    // one of it. `done` (if given) stands for standing at `place`: the
    // search makes for `place` until a state meets it.
    std::optional<std::vector<route::Step>> WayTo(int place, long states, long* budget = nullptr,
                                                  const std::function<bool()>& done = nullptr);

    // After the walks: each written record of this part's share (dealt by
    // its number as the walks are) that no play painted, of this run or of the runs
    // before it (`shownBefore`, their `--shown-out` files), is sought again
    // from the milestones whose state can still show it (the reachability
    // check's outlook), nearest by the paragraph graph first and, as near,
    // the later first: a search kSeekAgainWider times an order's, from
    // kMilestonesSeekingAgain of them at most, until one finds it; the acts
    // found are played and looked at for losses. The records nearest their
    // nearest milestone go first. Bounded in all by
    // options_.seekAgainStates (the states its searches find); each record's
    // outcome is reported.
    static constexpr long kSeekAgainWider = 4;
    static constexpr std::size_t kMilestonesSeekingAgain = 4;
    // From each, the record itself first, else by way of what opens a way
    // into it that the milestone's state finds shut (OpenTheWay).
    void SeekAgain(const std::vector<MilestoneState>& milestones, const std::set<int>& shownBefore);
    // Where a record is sought from: the states, nearest first, the
    // distance of the nearest and the first words of its line.
    struct Sought {
        int record, nearest;
        std::vector<const MilestoneState*> from;
        std::string line;
    };
    // What each milestone's state can still show (the reachability check's
    // outlook; none for a state met before) and where it stands.
    struct Outlooks {
        std::vector<std::set<int>> regions;
        std::vector<int> at;
    };
    // Record `p`'s starts: the milestones whose state can still show it,
    // nearest first (the later first where as near). A record whose way in
    // asks for the world's fame, which the milestones' states lack, is
    // sought first from the real runs' states once famous (FamousStates,
    // kept in `famous`); where none is, its line says so.
    Sought StartsOf(int p, const std::vector<MilestoneState>& milestones, const Outlooks& outlooks,
                    std::deque<MilestoneState>& famous);
    // Record `p` sought from the states `from` in turn (the milestones', the
    // real runs'); `line` says from which it was found or not.
    // `budget`: the states its searches may still find, spent as they find them.
    bool SeekFrom(int p, const std::vector<const MilestoneState*>& from, long& budget, std::string& line);
    // For a record whose way in asks for the world's fame at the pages
    // `asks`: the real runs' states once famous nearest by the graph to one
    // of those pages and on to `p`, whose state the reachability check finds
    // can still show it (kMilestonesSeekingAgain at most), added to `from`
    // (kept in `kept`). Returns the distance of the nearest (kFar: none).
    int FamousStates(int p, const std::set<int>& asks, std::deque<MilestoneState>& kept,
                     std::vector<const MilestoneState*>& from);
    // The walk makes for `place` (until `done` holds, if given), by a search
    // as a stop is found; where it is not found, by way of what
    // opens a way into it that the shown state finds shut (Openers): for
    // each of the kOpenersTried nearest by the graph (from here to the page
    // that opens and on to `place`), the walk first makes for a state that
    // meets the test at that page, itself so, `depth` openings deep, then
    // for `place` again. `opened` receives the pages the walk opened ways at.
    static constexpr std::size_t kOpenersTried = 2;
    static constexpr int kOpeningDepth = 2;
    // `needs`: the tests to meet first (nullptr: those ShutGates finds
    // holding `place` shut).
    bool OpenTheWay(int place, const std::function<bool()>& done, const std::vector<Gate>* needs, int depth, Walk& walk,
                    long& budget, std::vector<int>& opened);
    // The openers OpenTheWay tries in turn (`needs` as there): the nearest
    // pages that meet a test of the place's own way in (`own` of them, each
    // given one try's share of the states), then the kOpenersTried nearest
    // of all by the graph.
    std::vector<Opener> OpenersToTry(int place, const std::vector<Gate>* needs, std::size_t& own);
    // The paragraph graph's distance from page `from` to `to` (kFar: no way known).
    int Far(int from, int to);

    // One act of a search aside (its fixed battles won and forgotten), the
    // party made whole; false where it does not play or come to rest. `had`
    // (if given) gains what its fixed battles raised.
    bool PlayedAside(const route::Step& a, Gains* had = nullptr);

    // The words that name a gain, for the shown state (the one before the
    // act): a party's size by the companions who stood at that place or an
    // earlier one in any play (a party of four is lost with the second
    // member it grows from) and by the companion waiting in the parking slot
    // (a party grows past him only once he is back); an item by its name; a fixed battle by
    // its foe's; a milestone by the words of the story's facts that it
    // decides (a fact that holds with the flag at the value and not at the
    // value it has now, or the other way round), a companion's joining also
    // by the companions of the places before his.
    std::set<std::string> GainWords(const Gain& gain) const;

private:
    void Progress(const char* what, int count);

    // The gain lost between the play's states `lo` and `hi`: the act named,
    // whether its label or page says what it costs, counted once per act.
    void LossFound(const Played& play, std::size_t lo, std::size_t hi, const Gain& gain);
    // With a companion waiting in the parking slot: the words of the last act
    // of the play before `act` that parked one (a choice into a page whose
    // entry parks) where a note there names what is lost and names the act
    // (`actText`, its label and the page it leads to); "" where none does.
    std::string SaidWhereParked(const Played& play, std::size_t act, const std::set<std::string>& words,
                                const std::string& actText) const;
    // Where the act also shut a milestone its words named, and the state
    // after it, given that milestone, could have `gain` again: the milestone
    // it follows from; "" otherwise.
    std::string FollowsFromANamedLoss(const std::string& act, const Played::At& after, const Gain& gain);

    // The act already found to shut this gain: counted again, its route kept
    // the shortest.
    bool CountedBefore(const Played& play, std::size_t act, const Gain& gain);

    // A new loss: in the report, and an unannounced one in the losses' file.
    void Record(const FoundLoss& loss);

    // A soft-lock found: in the report, and in the soft-locks' file.
    void SoftLockFound(const std::string& from, const std::vector<route::Step>& prefix,
                       const std::vector<route::Step>& path, const std::set<int>& region, const std::string& what);

    route::Player& player_;
    GoalJudge* judge_ = nullptr;
    const PagesPainted* painted_ = nullptr;
    const SweepOptions& options_;
    SweepReport& report_;
    std::vector<std::vector<Milestone>> orders_;
    Gains universe_;
    // The milestones whose loss an act's words named, by the act: a gain the
    // same act shuts that such a milestone opens again follows from it.
    std::map<std::string, std::vector<Gain>> namedMilestoneLosses_;
    std::vector<RealRunPurse> realPurses_;  // per real run, the gold along its way
    // The real runs' steps, and the states they stood at once famous: the
    // first at each page, with the count of the run's steps that lead there.
    struct FamousState {
        std::size_t run = 0, steps = 0;
        std::unique_ptr<Snapshot> snapshot;
    };
    std::vector<std::vector<route::Step>> realSteps_;
    std::vector<FamousState> famous_;
    mutable std::map<int, std::set<std::string>> companions_;  // a place in the party -> who stood at it
    std::map<int, int> notFound_;                              // a record sought -> the searches that did not find it
    // A search aside that fills the bags (a test asks for no room): it buys
    // the shops' goods too, the states with the most rows taken first.
    bool fillsBags_ = false;
    std::map<std::string, Gains> startOpen_;  // a walk's starting state (the title, a milestone) -> what it can have
    std::string charged_ = "the walkthroughs' own plays";  // what the work is charged to now
    std::pair<long, long> chargedFrom_;                    // the states and actions at that charge
};

}  // namespace explorer
