// The sweep: the walkthroughs played (their milestones, the states along
// them), the judge asked from every milestone, around each and from random
// walks that wander over the story, and the losses traced along every play.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>

#include "app/application.h"
#include "battle/setup.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "content/readers.h"
#include "party/item_hooks.h"
#include "story/choices.h"
#include "story/events/families.h"
#include "story/events/services.h"
#include "story/page.h"
#include "story/paragraph_battle_hooks.h"
#include "tools/continuity/facts.h"
#include "tools/explorer/goal.h"
#include "tools/explorer/goal_internal.h"
#include "tools/explorer/story_state.h"
#include "tools/reach/reach.h"
#include "tools/routes/draft_play.h"

namespace explorer {

namespace {

// A gain of the story: what a player may still come to have.
enum GainKind { kGainParty = 0, kGainFlag = 1, kGainBattle = 2, kGainItem = 3 };
using Gain = std::pair<int, std::pair<int, int>>;  // kind, (a, b)
using Gains = std::set<Gain>;

Gain MakeGain(GainKind kind, int a, int b = 0) { return {static_cast<int>(kind), {a, b}}; }

std::string GainName(const Gain& g) {
    const int a = g.second.first, b = g.second.second;
    switch (g.first) {
        case kGainParty: return "a party of " + std::to_string(a) + " (a companion's joining)";
        case kGainFlag: return "flag " + std::to_string(a) + " = " + std::to_string(b);
        case kGainBattle: return "the fixed battle at " + std::to_string(a);
        default: return "item " + std::to_string(a) + " (" + Cp932ToUtf8(ItemName(a)) + ")";
    }
}

struct MilestoneState {
    std::string name;             // "walkthrough.route flag 45 = 1"
    std::vector<route::Step> in;  // the walkthrough's steps from the title to here
    std::unique_ptr<Snapshot> snapshot;
    Gains had;  // the gains had on the way here
};

// The sweep's own dice (the game's are the state's).
struct Draw {
    std::uint64_t s;
    int Below(int n) {
        s ^= s >> 12;
        s ^= s << 25;
        s ^= s >> 27;
        return static_cast<int>((s * 0x2545F4914F6CDD1DULL >> 33) % static_cast<std::uint64_t>(std::max(1, n)));
    }
};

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
// the party on at once is never painted, so it does not count. The observer
// set before it is told on and set again at its end.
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
};

class Sweeper {
public:
    Sweeper(route::Player& player, const SweepOptions& options, SweepReport& report,
            std::vector<std::vector<Milestone>> orders)
        : player_(player), options_(options), report_(report), orders_(std::move(orders)) {}

    void Use(GoalJudge& judge) { judge_ = &judge; }
    // The pages painted so far, which the random walks steer away from.
    void Watch(const PagesPainted& painted) { painted_ = &painted; }
    SweepReport& Report() { return report_; }

    bool Mine(std::size_t n) const {
        return static_cast<int>(n % static_cast<std::size_t>(options_.parts)) == options_.part;
    }

    // The gains of the story, from the title's state: every party size
    // (companions' joinings), every milestone, every fixed battle and every
    // item a gate asks for that the reachability check finds possible.
    void LearnGains() {
        reach::Options ro;
        const reach::Outlook title = reach::LookFromHere(ro);
        for (int size : title.party)
            if (size > 1) universe_.insert(MakeGain(kGainParty, size));
        for (const std::vector<Milestone>& order : orders_)
            for (const Milestone& m : order) universe_.insert(MakeGain(kGainFlag, m.flag, m.value));
        for (const ScriptedFight& f : ScriptedFights())
            if (title.entered.count(f.paragraph) || title.shown.count(f.paragraph))
                universe_.insert(MakeGain(kGainBattle, f.paragraph));
        for (int item : title.itemsAsked)
            if (title.items.count(item) && item != kGoldCoins) universe_.insert(MakeGain(kGainItem, item));
        report_.gains = static_cast<int>(universe_.size());
    }

    // The gains held in the shown state, added to `had`; `wonFrom`: the
    // fixed battles won since (the player's list from there).
    void HadNow(Gains& had, std::size_t wonFrom) const {
        for (const Gain& g : universe_) {
            const int a = g.second.first, b = g.second.second;
            switch (g.first) {
                case kGainParty:
                    if (game.PartySize >= a) {
                        had.insert(g);
                        if (a <= kLastSlot && !game.CombatantName[a].empty())
                            companions_[a].insert(Cp932ToUtf8(game.CombatantName[a]));
                    }
                    break;
                case kGainFlag:
                    if (game.StoryFlag[a] == b) had.insert(g);
                    break;
                case kGainItem: break;
                default: break;
            }
        }
        for (int item : ItemsCarried())
            if (universe_.count(MakeGain(kGainItem, item))) had.insert(MakeGain(kGainItem, item));
        const std::vector<int>& won = player_.FixedBattlesWon();
        for (std::size_t k = wonFrom; k < won.size(); ++k)
            if (universe_.count(MakeGain(kGainBattle, won[k]))) had.insert(MakeGain(kGainBattle, won[k]));
    }

    // The gains the reachability check finds possible from the shown state.
    // Not remembered across plays: the outlook reads more of the state than
    // any key short of the whole state (the calendar, every slot's bag, the
    // registers), and two states alike in what a key holds gave different
    // answers.
    Gains PossibleHere() {
        const auto began = Clock::now();
        ++report_.lossLooks;
        reach::Options ro;
        const reach::Outlook o = reach::LookFromHere(ro);
        Gains out;
        for (const Gain& g : universe_) {
            const int a = g.second.first, b = g.second.second;
            bool can = false;
            switch (g.first) {
                case kGainParty: can = o.party.count(a) > 0 || (o.party.size() && *o.party.rbegin() >= a); break;
                case kGainFlag: can = o.flags.count({a, b}) > 0; break;
                case kGainBattle: can = o.entered.count(a) > 0 || o.shown.count(a) > 0; break;
                default: can = o.items.count(a) > 0; break;
            }
            if (can) out.insert(g);
        }
        report_.lossSeconds += SecondsSince(began);
        return out;
    }

    Gains Open(const Played::At& at) {
        Restore(*at.snapshot);
        Gains open = at.had;
        const Gains possible = PossibleHere();
        open.insert(possible.begin(), possible.end());
        return open;
    }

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
    void LossesAlong(const Played& play) {
        if (!options_.losses || play.at.size() < 2) return;
        const std::unique_ptr<Snapshot> here = Take();
        const std::size_t n = play.at.size();
        std::vector<std::optional<Gains>> opens(n);
        auto open = [&](std::size_t i) -> const Gains& {
            if (!opens[i]) opens[i] = i == 0 && play.firstOpen != nullptr ? *play.firstOpen : Open(play.at[i]);
            return *opens[i];
        };
        std::vector<Gain> lost;
        for (const Gain& g : open(0))
            if (!open(n - 1).count(g)) lost.push_back(g);
        if (n <= kAskEveryAct) {
            for (std::size_t i = 1; i < n && !lost.empty(); ++i)
                for (auto g = lost.begin(); g != lost.end();) {
                    if (!open(i - 1).count(*g) || open(i).count(*g)) {
                        ++g;
                        continue;
                    }
                    LossFound(play, i - 1, i, *g);
                    g = lost.erase(g);
                }
        } else {
            for (const Gain& g : lost) {
                std::size_t lo = 0, hi = n - 1;
                while (hi - lo > 1) {
                    const std::size_t mid = lo + (hi - lo) / 2;
                    (open(mid).count(g) ? lo : hi) = mid;
                }
                LossFound(play, lo, hi, g);
            }
        }
        Restore(*here);
    }

    // Judges the shown state, reached from `from` by `path`; a search left
    // undecided with a purse short of the real runs' at this point of the
    // story is asked again with that purse.
    Verdict Check(const std::string& from, const std::vector<route::Step>& prefix, const std::vector<route::Step>& path,
                  const std::string& what) {
        const GoalBounds bounds = what == "milestone" ? MilestoneBounds() : options_.bounds;
        GoalResult r = judge_->Judge(bounds);
        if (r.verdict == Verdict::kUndecided) JudgeWithRealPurse(r, what, bounds);
        if (r.verdict == Verdict::kReachable && !r.known.empty()) ++report_.byEarlier;
        if (r.verdict == Verdict::kUndecided) {
            ++report_.undecided;
            std::string line = what + " state at " + std::to_string(game.pr) + " from " + from;
            if (!path.empty()) line += " after " + std::to_string(path.size()) + " actions";
            line += ": " + r.why;
            if (path.size() <= 6)
                for (const route::Step& s : path) line += " | " + route::FormatStep(s);
            if (std::getenv("EXPLORER_NEAREST") != nullptr) {
                // The way into the judged state, for a route file that plays there.
                line += "\n    the judged state from the title:";
                for (const std::vector<route::Step>* steps : {&prefix, &path})
                    for (const route::Step& s : *steps) line += "\n      " + route::FormatStep(s);
            }
            report_.undecidedLines.push_back(line);
        }
        if (r.verdict == Verdict::kSoftLock) SoftLockFound(from, prefix, path, r.region, what);
        return r.verdict;
    }

    // The bounds of a milestone's search: the walkthroughs' own states are
    // few, and a longer search from each decides some that the random
    // states' bounds leave undecided (`--milestone-seconds`): its states
    // bound grows with its seconds.
    GoalBounds MilestoneBounds() const {
        if (options_.milestoneSeconds <= options_.bounds.seconds) return options_.bounds;
        GoalBounds longer = options_.bounds;
        longer.seconds = options_.milestoneSeconds;
        longer.states = static_cast<long>(static_cast<double>(options_.bounds.states) * options_.milestoneSeconds /
                                          std::max(options_.bounds.seconds, 1e-3));
        return longer;
    }

    // The real runs played (each from the title, its battles fought): the
    // gold they carry after each of their `flag` lines. The game is started
    // afresh afterwards and what the bodies were seen to read is forgotten.
    bool LearnRealPurses(std::string* error) {
        if (options_.realRuns.empty()) return true;
        const auto stock = content.ShopStock;     // the runs' purchases raise the prices
        const auto observer = StoryReadObserver;  // a game stopped forgets the observer
        player_.Stop();
        for (const SweepOptions::Walkthrough& run : options_.realRuns) {
            std::vector<route::Step> steps;
            if (!route::ParseRoute(run.route, steps, error)) {
                *error = run.name + ": " + *error;
                return false;
            }
            route::Player real;  // a player of its own: a real run's policy stays with its player
            StoryReadObserver = observer;
            if (!real.Start(error)) return false;
            RealRunPurse& purse = realPurses_.emplace_back();
            for (std::size_t i = 0; i < steps.size(); ++i)
                if (steps[i].kind == route::StepKind::kFlag)
                    purse.marks.push_back({steps[i].value, steps[i].expect, i, steps.size()});
            for (std::size_t i = 0; i < steps.size(); ++i) {
                if (!real.Play(steps[i], error)) {
                    *error = run.name + ": " + *error;
                    return false;
                }
                purse.gold.push_back(GoldCarried());
                for (RealRunPurse::Mark& mark : purse.marks)
                    if (mark.gained == steps.size() && game.StoryFlag[mark.flag] >= mark.value) mark.gained = i;
            }
            real.Stop();
        }
        learned = Learned{};
        content.ShopStock = stock;
        StoryReadObserver = observer;
        return player_.Start(error);
    }

    // The real runs' purse at the shown state's point of the story: for each
    // run, the most it carries on its way to the milestone the state lacks
    // next, before the act that gains it (`RealRunPurseAt`); the least of the
    // runs (0: no run given).
    // With `alsoHas`, the milestones a search came to count as held: the
    // purse is the one the runs bring to the milestone it stalled at.
    int RealPurseHere(const std::vector<std::pair<int, int>>& alsoHas = {}) const {
        int purse = -1;
        const auto holds = [&alsoHas](int flag, int value) {
            return game.StoryFlag[flag] >= value ||
                   std::find(alsoHas.begin(), alsoHas.end(), std::make_pair(flag, value)) != alsoHas.end();
        };
        for (const RealRunPurse& run : realPurses_) {
            const int here = RealRunPurseAt(run, holds);
            purse = purse < 0 ? here : std::min(purse, here);
        }
        return std::max(purse, 0);
    }

    // An undecided search asked again with the real runs' purse where the
    // state carries less: reachable then, it counts as decided (and is
    // counted apart); otherwise the reason says what the second search found.
    void JudgeWithRealPurse(GoalResult& r, const std::string& what, const GoalBounds& bounds) {
        // The purse the runs bring to the milestone the search's nearest
        // state lacked (where it stalled: a sale, a fare), at least the one
        // they bring to the state's own next milestone: the search never
        // earns, a player fights and sells on his way there.
        // Where the search paid on its way so that it came there short, the
        // purse is the more by as much.
        const int carried = GoldCarried();
        const int purse = PurseToJudgeAgainWith(carried, RealPurseHere(), RealPurseHere(r.nearestHas), r.nearestGold);
        if (purse <= carried) {
            if (!realPurses_.empty()) r.why += " (its purse of " + std::to_string(carried) + " gold not short)";
            return;
        }
        const std::unique_ptr<Snapshot> here = Take();
        GiveGoldUpTo(purse);
        const GoalResult again = judge_->Judge(bounds);
        Restore(*here);
        if (again.verdict != Verdict::kReachable) {
            ++report_.undecidedShort;
            r.why += "; with the real runs' purse of " + std::to_string(purse) + " gold (it carries " +
                     std::to_string(carried) +
                     "): " + (again.verdict == Verdict::kSoftLock ? "a soft-lock (" + again.why + ")" : again.why);
            return;
        }
        r = again;
        ++(what == "milestone" ? report_.milestonesByPurse
           : what == "around"  ? report_.aroundByPurse
                               : report_.randomByPurse);
    }

    // The walkthroughs looked at for losses, stretch by stretch.
    void WalkthroughLosses(std::vector<Played>& plays) {
        for (const Played& play : plays) LossesAlong(play);
    }

    void MilestoneChecks(std::vector<MilestoneState>& milestones) {
        for (std::size_t k = milestones.size(); k-- > 0;) {
            if (!Mine(k)) continue;
            Restore(*milestones[k].snapshot);
            ++report_.milestones;
            if (Check(milestones[k].name, milestones[k].in, {}, "milestone") == Verdict::kReachable)
                ++report_.milestonesReachable;
            Progress("milestone", report_.milestones);
        }
    }

    // Every action at each milestone, options_.aroundDepth steps deep; each
    // state judged and its play looked at for losses.
    void AroundChecks(std::vector<MilestoneState>& milestones) {
        for (std::size_t k = milestones.size(); k-- > 0;)
            if (Mine(k)) AroundMilestone(milestones[k]);
    }

    // The states around one milestone, breadth first, each met once.
    void AroundMilestone(const MilestoneState& milestone) {
        struct Open {
            std::unique_ptr<Snapshot> snapshot;
            std::vector<route::Step> path;
        };
        std::deque<Open> todo;
        std::set<std::string> seen;
        Restore(*milestone.snapshot);
        seen.insert(StoryKey(6));
        todo.push_back({Take(), {}});
        while (!todo.empty()) {
            Open open = std::move(todo.front());
            todo.pop_front();
            Restore(*open.snapshot);
            for (const route::Step& a : ActionsHere()) {
                Restore(*open.snapshot);
                Gains had = milestone.had;
                if (!PlayCalm(a, had) || !seen.insert(StoryKey(6)).second) continue;
                std::vector<route::Step> path = open.path;
                path.push_back(a);
                const std::unique_ptr<Snapshot> there = Take();
                JudgeAround(milestone, path, had, *there);
                Restore(*there);
                Progress("around", report_.around);
                if (static_cast<int>(path.size()) < options_.aroundDepth) todo.push_back({Take(), std::move(path)});
            }
        }
    }

    // One action played calm (around a milestone, or a walk's); false where it
    // does not play or come to rest. `had` gains what its fixed battles raised.
    bool PlayCalm(const route::Step& a, Gains& had) {
        std::string error;
        ++report_.walkActions;
        const std::size_t won = player_.FixedBattlesWon().size();
        if (!player_.Play(a, &error) || !player_.AtRest()) {
            player_.ForgetBattlesAfter(won);
            return false;
        }
        route::Player::MakePartyWhole();
        HadNow(had, won);
        player_.ForgetBattlesAfter(won);
        return true;
    }

    // The state `path` leads to from the milestone (shown, `there`): judged,
    // and the first act looked at for losses (the milestone's state against
    // the one after it).
    void JudgeAround(const MilestoneState& milestone, const std::vector<route::Step>& path, const Gains& had,
                     const Snapshot& there) {
        report_.shown.insert(game.pr);
        ++report_.around;
        if (Check(milestone.name, milestone.in, path, "around") == Verdict::kReachable) ++report_.aroundReachable;
        if (!options_.losses || path.size() != 1) return;
        Played play;
        play.from = "around " + milestone.name;
        play.route = milestone.in;
        play.route.push_back(path.front());
        Restore(*milestone.snapshot);
        play.at.push_back({Take(), milestone.had, milestone.in.size()});
        Restore(there);
        play.at.push_back({Take(), had, play.route.size()});
        LossesAlong(play);
    }

    // The actions a curious player has at the shown page: every action of
    // the explorer's, and at a shop's list the goods he can buy.
    static std::vector<route::Step> WanderingActions() {
        std::vector<route::Step> actions = ActionsHere();
        if (const int shop = CurrentShop(); shop != 0)
            for (int slot = 1; slot <= kShopSlots; ++slot)
                if (content.ShopStock[kShopItem][slot][shop] != 0) {
                    route::Step s;
                    s.kind = route::StepKind::kBuy;
                    s.at = game.pr;
                    s.value = slot;
                    actions.push_back(s);
                }
        return actions;
    }

    // Random play that wanders: walks of 1 to mostRandomActions actions from
    // the title (every other walk) or at least leastFromMilestone from a
    // milestone, a curious player's: mostly toward pages the walk has not
    // stood at yet, taking optional doors, paying fees, buying and selling,
    // resting and travelling. The state a walk ends in is judged, and the
    // walk looked at for losses.
    void RandomChecks(std::vector<MilestoneState>& milestones, const MilestoneState& title) {
        for (int n = 0; n < options_.randomStates; ++n) {
            if (!Mine(static_cast<std::size_t>(n))) continue;
            Draw draw{0x9E3779B97F4A7C15ULL ^ (static_cast<std::uint64_t>(options_.seed) << 17) ^
                      (static_cast<std::uint64_t>(n + 1) * 0xD1B54A32D192ED03ULL)};
            for (int warm = 0; warm < 4; ++warm) draw.Below(2);
            const bool fromTitle = milestones.empty() || n % 2 == 0;
            const MilestoneState& from =
                fromTitle ? title
                          : milestones[static_cast<std::size_t>(draw.Below(static_cast<int>(milestones.size())))];
            Restore(*from.snapshot);
            const int most = std::max(1, options_.mostRandomActions);
            const int least = fromTitle ? 1 : std::min(most, std::max(1, options_.leastFromMilestone));
            const int steps = least + draw.Below(most - least + 1);
            Walk walk{{}, {}, {}, from.had};
            SetOut(n, draw, from, fromTitle, walk.play);
            walk.visited.insert(game.pr);
            // One walk from a milestone in two, when detours are given, sets
            // out on one of them.
            if (!fromTitle && !options_.detours.empty() && draw.Below(2) == 0) GoOnDetour(draw, walk);
            Wander(draw, steps, walk);
            const std::unique_ptr<Snapshot> end = Take();
            ++report_.random;
            if (fromTitle) ++report_.randomFromTitle;
            if (Check(walk.play.from, from.in, walk.path, "random") == Verdict::kReachable) ++report_.randomReachable;
            Restore(*end);
            if (n < options_.lossWalks) LossesAlong(walk.play);
            Progress("random", report_.random);
        }
    }

    // A random walk under way: its play (for the losses), its acts since it
    // set out, the pages it stood at and the gains it had.
    struct Walk {
        Played play;
        std::vector<route::Step> path;
        std::set<int> visited;
        Gains had;
        std::set<std::pair<int, int>> tried = {};  // the choices taken (from, to)
    };

    // Walk `n` set out from `from` (shown): one walk from a milestone in
    // three short of gold, as a player who spent his purse on what the
    // walkthrough did not buy; the walks from the same state share what it
    // can still have.
    void SetOut(int n, Draw& draw, const MilestoneState& from, bool fromTitle, Played& play) {
        play.from = "random walk " + std::to_string(n) + " from " + from.name;
        const bool spent = !fromTitle && draw.Below(3) == 0 && GoldCarried() > 0;
        if (spent) {
            SpendGoldDownTo(draw.Below(GoldCarried()));
            play.from += ", its purse spent down to " + std::to_string(GoldCarried()) + " gold";
        }
        play.route = from.in;
        play.at.push_back({Take(), from.had, play.route.size()});
        if (options_.losses && n < options_.lossWalks && !spent) {
            auto known = startOpen_.find(from.name);
            if (known == startOpen_.end()) known = startOpen_.emplace(from.name, Open(play.at.back())).first;
            play.firstOpen = &known->second;
            Restore(*play.at.back().snapshot);
        }
    }

    // One of the detours, drawn, each stop in turn until one is not found.
    void GoOnDetour(Draw& draw, Walk& walk) {
        const auto& detour =
            options_.detours[static_cast<std::size_t>(draw.Below(static_cast<int>(options_.detours.size())))];
        const std::size_t before = walk.path.size();
        for (const SweepOptions::Stop& stop : detour)
            if (!Detour(stop, walk.play, walk.path, walk.had)) break;
        for (std::size_t k = before; k < walk.path.size(); ++k) walk.visited.insert(walk.path[k].at);
        walk.visited.insert(game.pr);
        walk.play.from += ", on a detour by " + std::to_string(walk.path.size() - before) + " acts";
    }

    // The walk goes on to `steps` acts, a curious player's: mostly toward
    // pages no play has shown yet (a choice the walk has not taken from here
    // to a page never painted), else toward pages it has not stood at; it
    // stops at an ending, or after eight acts in a row that do not play.
    void Wander(Draw& draw, int steps, Walk& walk) {
        int failures = 0;
        while (static_cast<int>(walk.path.size()) < steps && failures < 8) {
            std::vector<route::Step> actions = WanderingActions();
            if (actions.empty()) break;
            std::vector<route::Step> fresh, unseen;
            for (const route::Step& a : actions) {
                if (a.kind != route::StepKind::kChoice) continue;
                if (!walk.visited.count(a.value)) fresh.push_back(a);
                if (painted_ != nullptr && !painted_->Has(a.value) && !walk.tried.count({game.pr, a.value}))
                    unseen.push_back(a);
            }
            const std::vector<route::Step>& pool = !unseen.empty() && draw.Below(3) != 0  ? unseen
                                                   : !fresh.empty() && draw.Below(3) != 0 ? fresh
                                                                                          : actions;
            const route::Step a = pool[static_cast<std::size_t>(draw.Below(static_cast<int>(pool.size())))];
            const int from = game.pr;
            if (!PlayAct(a, walk.play, walk.path, walk.had)) {
                ++failures;
                continue;
            }
            if (a.kind == route::StepKind::kChoice) walk.tried.insert({from, a.value});
            failures = 0;
            walk.visited.insert(game.pr);
            if (options_.endings.count(game.pr)) break;
        }
    }

    // Plays one act of a walk: false (the game as before) where it does not
    // play or does not come to rest.
    bool PlayAct(const route::Step& a, Played& play, std::vector<route::Step>& path, Gains& had) {
        const std::unique_ptr<Snapshot> before = Take();
        if (!PlayCalm(a, had)) {
            Restore(*before);
            return false;
        }
        path.push_back(a);
        play.route.push_back(a);
        report_.shown.insert(game.pr);
        play.at.push_back({Take(), had, play.route.size()});
        return true;
    }

    // A stop of a detour: a search of the walk's own play for the place
    // (best first by the paragraph graph's distance to it, then by acts),
    // whose acts the walk then plays, and the choice that leaves it. False
    // (the walk where it stood) when the place is not found in the bounds or
    // the choice does not play.
    bool Detour(const SweepOptions::Stop& stop, Played& play, std::vector<route::Step>& path, Gains& had) {
        if (game.pr != stop.at) {
            const std::optional<std::vector<route::Step>> acts = WayTo(stop.at);
            if (!acts) return false;
            for (const route::Step& a : *acts)
                if (!PlayAct(a, play, path, had)) return false;
            if (game.pr != stop.at) return false;
        }
        if (stop.to < 0) return true;
        for (const route::Step& a : ActionsHere())
            if ((a.kind == route::StepKind::kChoice && a.value == stop.to) ||
                (a.kind == route::StepKind::kChoiceSlot && a.label == std::to_string(stop.to)))
                return PlayAct(a, play, path, had);
        return false;
    }

    // The acts from the shown state to a state standing at `place`, found by
    // a search best first by the paragraph graph's distance (at most
    // options_.detourStates states); none when it is not found. The game is
    // left as it was.
    std::optional<std::vector<route::Step>> WayTo(int place) {
        const std::vector<int>& distance = judge_->DistanceTo(place);
        const auto far = [&] {
            const auto p = static_cast<std::size_t>(game.pr);
            return p < distance.size() ? distance[p] : INT_MAX;
        };
        struct Node {
            std::unique_ptr<Snapshot> snapshot;
            int parent;
            route::Step via;
            int depth;
        };
        std::vector<Node> nodes;
        std::set<std::tuple<int, int, int>> open;  // distance, acts, node
        std::set<std::string> seen{StoryKey(6)};
        nodes.push_back({Take(), -1, {}, 0});
        open.insert({far(), 0, 0});
        int found = -1;
        while (!open.empty() && found < 0 && static_cast<long>(nodes.size()) < options_.detourStates) {
            const int id = std::get<2>(*open.begin());
            open.erase(open.begin());
            Restore(*nodes[static_cast<std::size_t>(id)].snapshot);
            for (const route::Step& a : ActionsHere()) {
                Restore(*nodes[static_cast<std::size_t>(id)].snapshot);
                if (!PlayedAside(a) || !seen.insert(StoryKey(6)).second) continue;
                nodes.push_back({Take(), id, a, nodes[static_cast<std::size_t>(id)].depth + 1});
                const int child = static_cast<int>(nodes.size()) - 1;
                if (game.pr == place) {
                    found = child;
                    break;
                }
                if (far() != INT_MAX) open.insert({far(), nodes.back().depth, child});
            }
        }
        Restore(*nodes.front().snapshot);
        if (found < 0) return std::nullopt;
        std::vector<route::Step> acts;
        for (int n = found; n > 0; n = nodes[static_cast<std::size_t>(n)].parent)
            acts.push_back(nodes[static_cast<std::size_t>(n)].via);
        return std::vector<route::Step>(acts.rbegin(), acts.rend());
    }

    // One act of a search aside (its fixed battles won and forgotten), the
    // party made whole; false where it does not play or come to rest.
    bool PlayedAside(const route::Step& a) {
        std::string error;
        const std::size_t won = player_.FixedBattlesWon().size();
        const bool played = player_.Play(a, &error) && player_.AtRest();
        player_.ForgetBattlesAfter(won);
        if (played) route::Player::MakePartyWhole();
        return played;
    }

    // The words that name a gain, for the shown state (the one before the
    // act): a party's size by the companions who stood at that place or an
    // earlier one in any play (a party of four is lost with the second
    // member it grows from) and by the companion waiting in the parking slot
    // (a party grows past him only once he is back); an item by its name; a fixed battle by
    // its foe's; a milestone by the words of the story's facts that it
    // decides (a fact that holds with the flag at the value and not at the
    // value it has now, or the other way round), a companion's joining also
    // by the companions of the places before his.
    std::set<std::string> GainWords(const Gain& gain) const {
        const int a = gain.second.first, b = gain.second.second;
        std::set<std::string> words;
        switch (gain.first) {
            case kGainParty:
                for (const auto& [place, names] : companions_)
                    if (place <= a) words.insert(names.begin(), names.end());
                if (!game.CombatantName[kParkingSlot].empty())
                    words.insert(Cp932ToUtf8(game.CombatantName[kParkingSlot]));
                break;
            case kGainItem: words.insert(Cp932ToUtf8(ItemName(a))); break;
            case kGainBattle:
                for (const ScriptedFight& f : ScriptedFights())
                    if (f.paragraph == a) words.insert(Cp932ToUtf8(content.MonsterText[f.type * 10]));
                break;
            default: {
                const std::int16_t now = game.StoryFlag[a];
                for (const continuity::Fact& fact : continuity::Facts()) {
                    game.StoryFlag[a] = static_cast<std::int16_t>(b);
                    const bool with = fact.holds();
                    game.StoryFlag[a] = now == b ? static_cast<std::int16_t>(b == 0 ? 1 : 0) : now;
                    const bool without = fact.holds();
                    game.StoryFlag[a] = now;
                    if (with == without) continue;
                    for (std::size_t at = 0; at <= fact.words.size();) {
                        const std::size_t bar = std::min(fact.words.find('|', at), fact.words.size());
                        if (bar > at) words.insert(std::string(fact.words.substr(at, bar - at)));
                        at = bar + 1;
                    }
                }
                // A companion's joining is lost with the companions of the
                // places before his (the party he joins grows from them).
                int place = 0;
                for (const auto& [p, names] : companions_)
                    for (const std::string& n : names) place = words.count(n) ? std::max(place, p) : place;
                for (const auto& [p, names] : companions_)
                    if (p <= place) words.insert(names.begin(), names.end());
                break;
            }
        }
        return words;
    }

private:
    void Progress(const char* what, int count) {
        if (options_.progress && count % 50 == 0)
            std::fprintf(stderr, "explorer: %d %s states judged, %ld actions, %ld states searched, %d undecided\n",
                         count, what, judge_->Actions(), judge_->States(), report_.undecided);
    }

    // The gain lost between the play's states `lo` and `hi`: the act named,
    // whether its label or page says what it costs, counted once per act.
    void LossFound(const Played& play, std::size_t lo, std::size_t hi, const Gain& gain) {
        const Played::At& before = play.at[lo];
        const Played::At& after = play.at[hi];
        const std::size_t act = ActBetween(play, before, after);
        if (act == 0) return;
        const route::Step& step = play.route[act - 1];
        if (CountedBefore(play, act, gain)) return;
        FoundLoss loss;
        loss.from = play.from;
        loss.route.assign(play.route.begin(), play.route.begin() + static_cast<long>(act));
        loss.gain = GainName(gain);
        Restore(*before.snapshot);
        const Holding holding = HoldingNow();
        const std::string label = LabelHere(step);
        const std::string pageBefore = PageText(game.pr);
        Restore(*after.snapshot);
        loss.took = Lost(holding, HoldingNow());
        const std::string pageAfter = PageText(game.pr);
        Restore(*before.snapshot);
        loss.said = NamesWhatIsLost(label, pageBefore, pageAfter, GainWords(gain));
        loss.announced = !loss.said.empty();
        Restore(*after.snapshot);
        if (std::getenv("EXPLORER_LOSS_SHOWN") != nullptr) PrintPagesShut(step, gain, before, after);
        Record(loss);
    }

    // The act of a play between two of its states: the last step that is an
    // act (not a check) before the later state, as a count of the route's
    // steps up to it (0: none).
    static std::size_t ActBetween(const Played& play, const Played::At& before, const Played::At& after) {
        std::size_t act = after.steps;
        while (act > before.steps && act > 0 && route::ChecksOrWaits(play.route[act - 1].kind)) --act;
        return act;
    }

    // The label of `step` as the shown page offers it.
    static std::string LabelHere(const route::Step& step) {
        if (step.kind == route::StepKind::kChoice) return route::Player::ChoiceLabel(step.value);
        if (step.kind == route::StepKind::kChoiceSlot)
            return Cp932ToUtf8(content.ChoiceLabel[content.gopr[game.pr] * 8 + step.value - 1]);
        return step.label;
    }

    // The act already found to shut this gain: counted again, its route kept
    // the shortest.
    bool CountedBefore(const Played& play, std::size_t act, const Gain& gain) {
        const std::string name = route::FormatStep(play.route[act - 1]);
        for (FoundLoss& known : report_.losses)
            if (known.gain == GainName(gain) && route::FormatStep(known.route.back()) == name) {
                ++known.count;
                if (known.route.size() > act)
                    known.route.assign(play.route.begin(), play.route.begin() + static_cast<long>(act));
                return true;
            }
        return false;
    }

    // For a reader who traces a loss: the pages the act shuts.
    static void PrintPagesShut(const route::Step& step, const Gain& gain, const Played::At& before,
                               const Played::At& after) {
        Restore(*before.snapshot);
        const reach::Outlook a = reach::LookFromHere();
        Restore(*after.snapshot);
        const reach::Outlook b = reach::LookFromHere();
        std::set<int> gone;
        std::set_difference(a.shown.begin(), a.shown.end(), b.shown.begin(), b.shown.end(),
                            std::inserter(gone, gone.end()));
        std::fprintf(stderr, "explorer: %s shuts %s: no longer shown %s (pr %d -> %d, hour %d)\n",
                     route::FormatStep(step).c_str(), GainName(gain).c_str(), JoinSet(gone, 40).c_str(),
                     before.snapshot->game.pr, after.snapshot->game.pr, game.GameClock[kClockHour]);
    }

    // A new loss: in the report, and an unannounced one in the losses' file.
    void Record(const FoundLoss& loss) {
        report_.losses.push_back(loss);
        if (!loss.announced && !options_.lossFile.empty()) {
            std::ofstream out(options_.lossFile, std::ios::app);
            out << FormatLoss(loss) << "\n";
        }
        if (options_.progress && !loss.announced)
            std::fprintf(stderr, "explorer: a loss\n%s", FormatLoss(loss).c_str());
    }

    // A soft-lock: the act that shut the way is the last of the path after
    // which the ending could still be reached.
    void SoftLockFound(const std::string& from, const std::vector<route::Step>& prefix,
                       const std::vector<route::Step>& path, const std::set<int>& region, const std::string& what) {
        const std::unique_ptr<Snapshot> locked = Take();
        FoundSoftLock lock;
        lock.from = what + " state from " + from;
        lock.route = prefix;
        lock.route.insert(lock.route.end(), path.begin(), path.end());
        lock.region = region;
        report_.softLocks.push_back(lock);
        if (!options_.softLockFile.empty()) {
            std::ofstream out(options_.softLockFile, std::ios::app);
            out << FormatSoftLock(lock) << "\n";
        }
        if (options_.progress) std::fprintf(stderr, "explorer: a soft-lock\n%s", FormatSoftLock(lock).c_str());
        Restore(*locked);
    }

    route::Player& player_;
    GoalJudge* judge_ = nullptr;
    const PagesPainted* painted_ = nullptr;
    const SweepOptions& options_;
    SweepReport& report_;
    std::vector<std::vector<Milestone>> orders_;
    Gains universe_;
    std::vector<RealRunPurse> realPurses_;                     // per real run, the gold along its way
    mutable std::map<int, std::set<std::string>> companions_;  // a place in the party -> who stood at it
    std::map<std::string, Gains> startOpen_;  // a walk's starting state (the title, a milestone) -> what it can have
};

// A play given to be looked at for losses, from the title: every state it
// stands at, with what it had on the way.
bool PlayGiven(route::Player& player, Sweeper& sweeper, const SweepOptions::Walkthrough& given, Played& play,
               std::string* error) {
    std::vector<route::Step> steps;
    if (!route::ParseRoute(given.route, steps, error)) {
        *error = given.name + ": " + *error;
        return false;
    }
    player.Stop();
    if (!player.Start(error)) return false;
    play.from = given.name;
    Gains had;
    std::size_t won = 0;
    auto stand = [&] {
        if (!player.AtRest()) return;
        sweeper.HadNow(had, won);
        won = player.FixedBattlesWon().size();
        play.at.push_back({Take(), had, play.route.size()});
    };
    // A draft's steps are played as the draft player chooses them, each
    // written into the play's route with the state after it.
    struct Writer : route::DraftWatcher {
        std::function<void(const route::Step&)> after;
        void After(const route::Step& step) override { after(step); }
    } writer;
    writer.after = [&](const route::Step& step) {
        play.route.push_back(step);
        stand();
    };
    route::DraftPlayer draft(player, &writer);
    for (const route::Step& step : steps) {
        const std::size_t written = play.route.size();
        const std::size_t stood = play.at.size();
        const bool kept = draft.Stocking();  // a larder's step, played only where the draft player chooses
        if (!draft.Play(step, error)) {
            *error = given.name + ": " + *error;
            return false;
        }
        // The draft player wrote what it chose (a go's choices, a train
        // step's trips to the larder); an avoid plays nothing. The step
        // itself comes before what it led to.
        if (kept || route::IsDraftStep(step.kind)) continue;
        if (play.route.size() == written) {
            play.route.push_back(step);
            stand();
            continue;
        }
        play.route.insert(play.route.begin() + static_cast<std::ptrdiff_t>(written), step);
        for (std::size_t k = stood; k < play.at.size(); ++k) ++play.at[k].steps;
    }
    player.ForgetBattlesAfter(0);
    return true;
}

}  // namespace

namespace {
// A story flag a walkthrough's step raised: after `step`, at `paragraph`.
struct RaisedFlag {
    std::size_t step;
    int flag, value, paragraph;
};

// The milestones of `order` (the draft's, their paragraphs known) with every
// flag `raised` holds that the walkthrough still holds at its end (the fixed
// battles' flags: the fight at 937 sets one that the castle's hall at 1009
// asks for, though the draft names no milestone for it, and a search that
// gains the clock tower's milestones first is then held up in the castle),
// each where it was first raised, and the route's acts between them. The
// shown state is the walkthrough's last.
void WithFlagsRaisedOnTheWay(const std::vector<route::Step>& steps, const std::vector<ClockAfter>& clocks,
                             const std::vector<RaisedFlag>& raised, std::vector<Milestone>& order,
                             std::vector<Way>& waysAfter) {
    std::set<std::pair<int, int>> named, taken;
    for (const Milestone& m : order) named.insert({m.flag, m.value});
    std::vector<route::Step> withFlags;
    std::vector<ClockAfter> clocksWith;
    std::vector<Milestone> merged;
    std::size_t next = 0, r = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        withFlags.push_back(steps[i]);
        if (i < clocks.size()) clocksWith.push_back(clocks[i]);
        if (steps[i].kind == route::StepKind::kFlag && next < order.size() && order[next].flag == steps[i].value &&
            order[next].value == steps[i].expect)
            merged.push_back(order[next++]);
        for (; r < raised.size() && raised[r].step == i; ++r) {
            const RaisedFlag& f = raised[r];
            if (named.count({f.flag, f.value}) || !learned.flagsRead.count(f.flag) ||
                game.StoryFlag[f.flag] < f.value || !taken.insert({f.flag, f.value}).second)
                continue;
            route::Step s;
            s.kind = route::StepKind::kFlag;
            s.value = f.flag;
            s.expect = f.value;
            s.at = f.paragraph;
            withFlags.push_back(s);
            if (i < clocks.size()) clocksWith.push_back(clocks[i]);
            Milestone m;
            m.flag = f.flag;
            m.value = f.value;
            m.paragraph = f.paragraph;
            merged.push_back(m);
        }
    }
    for (; next < order.size(); ++next) merged.push_back(order[next]);
    order = std::move(merged);
    WaysFromRoute(withFlags, order, waysAfter,
                  clocksWith.size() == withFlags.size() ? clocksWith : std::vector<ClockAfter>{});
}

}  // namespace

namespace {

// What playing the walkthroughs gave the sweep: the states it judges from
// (the title, every milestone), the plays looked at for losses, and each
// walkthrough's milestones in order, the draft's and the judge's (with the
// flags fixed battles raise on the way).
struct Walked {
    std::string name;
    std::vector<route::Step> steps;
    std::size_t first;  // the first step after which the story page waits
    std::unique_ptr<Snapshot> snapshot;
};
struct WalkthroughsPlayed {
    std::vector<MilestoneState> milestones;
    MilestoneState title;
    std::vector<std::vector<Milestone>> orders, judgeOrders;
    std::vector<std::vector<Way>> lastWays, judgeLastWays;
    std::vector<std::vector<route::Step>> stepsOf;
    std::vector<Played> plays;
    std::vector<Walked> walks;
    bool learnedReads = false;
};

// Each walkthrough's route read, with the milestones of its draft (or of
// the route itself) and the draft's ways after the last one.
bool ReadWalkthroughs(const SweepOptions& options, WalkthroughsPlayed& w, std::string* error) {
    for (const SweepOptions::Walkthrough& walk : options.walkthroughs) {
        std::vector<route::Step> steps;
        if (!route::ParseRoute(walk.route, steps, error)) {
            *error = walk.name + ": " + *error;
            return false;
        }
        std::vector<Way> after;
        std::string unread;
        w.orders.push_back(MilestonesOf(walk.draft.empty() ? walk.route : walk.draft, &after, &unread));
        if (!unread.empty()) {
            *error = walk.name + ": " + unread;
            return false;
        }
        w.lastWays.push_back(std::move(after));
        w.stepsOf.push_back(std::move(steps));
    }
    return true;
}

// After step `i` of walkthrough `walk` (its index `wi`), where the story page
// waits: the state stood at kept for the losses, the title's state (the
// first walkthrough's first page), and a milestone's state at a `flag` line.
void StandAfterStep(route::Player& player, Sweeper& sweeper, const SweepOptions::Walkthrough& walk, std::size_t wi,
                    std::size_t i, std::size_t won, Gains& had, Played& play, std::size_t& first, int& count,
                    WalkthroughsPlayed& w) {
    const std::vector<route::Step>& steps = w.stepsOf[wi];
    if (!w.learnedReads && player.AtRest()) {
        LearnWhatBodiesRead(Bodies());
        sweeper.LearnGains();
        w.learnedReads = true;
    }
    if (player.AtRest()) {
        sweeper.Report().shown.insert(game.pr);
        sweeper.HadNow(had, won);
        play.at.push_back({Take(), had, i + 1});
    }
    if (first == steps.size() && player.AtRest()) {
        first = i;
        w.walks.push_back({walk.name, steps, i, Take()});
        if (wi == 0) {
            w.title.name = "the title";
            w.title.in.assign(steps.begin(), steps.begin() + static_cast<long>(i) + 1);
            w.title.snapshot = Take();
            w.title.had = had;
        }
    }
    if (steps[i].kind != route::StepKind::kFlag) return;
    for (Milestone& m : w.orders[wi])
        if (m.flag == steps[i].value && m.value == steps[i].expect && m.paragraph < 0) {
            m.paragraph = game.pr;
            break;
        }
    if (!player.AtRest()) return;
    MilestoneState ms;
    ms.name = walk.name + " flag " + std::to_string(steps[i].value) + " = " + std::to_string(steps[i].expect);
    ms.in.assign(steps.begin(), steps.begin() + static_cast<long>(i) + 1);
    ms.snapshot = Take();
    ms.had = had;
    w.milestones.push_back(std::move(ms));
    ++count;
}

// The milestones the walkthrough itself moves on from (a flag set below the
// value again at a later milestone), among its last `count` milestone states.
void MarkClearedMilestones(WalkthroughsPlayed& w, std::size_t wi, int count) {
    std::vector<Milestone>& order = w.orders[wi];
    for (std::size_t a = w.milestones.size() - static_cast<std::size_t>(count); a < w.milestones.size(); ++a) {
        Restore(*w.milestones[a].snapshot);
        for (Milestone& m : order)
            if (m.paragraph >= 0 && game.StoryFlag[m.flag] < m.value && w.milestones[a].in.size() > 0) {
                // Only a milestone already passed at this state counts.
                const std::vector<route::Step>& in = w.milestones[a].in;
                const bool passed = std::any_of(in.begin(), in.end(), [&m](const route::Step& st) {
                    return st.kind == route::StepKind::kFlag && st.value == m.flag && st.expect == m.value;
                });
                m.cleared = m.cleared || passed;
            }
    }
    for (Milestone& m : w.judgeOrders.back())
        for (const Milestone& named : order)
            if (named.flag == m.flag && named.value == m.value) m.cleared = named.cleared;
}

// Walkthrough `wi` played from the title: a snapshot at each milestone and,
// for the losses, at every state it stood at; its milestones' paragraphs,
// the flags its fixed battles raise, and the route's acts between them.
bool PlayWalkthrough(route::Player& player, Sweeper& sweeper, const SweepOptions::Walkthrough& walk, std::size_t wi,
                     WalkthroughsPlayed& w, std::string* error) {
    const std::vector<route::Step>& steps = w.stepsOf[wi];
    if (wi > 0) {
        player.Stop();
        if (!player.Start(error)) return false;
    }
    int count = 0;
    std::size_t first = steps.size();
    Played play;
    play.from = walk.name;
    play.route = steps;
    Gains had;
    std::vector<ClockAfter> clocks;
    std::vector<RaisedFlag> raised;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::size_t won = player.FixedBattlesWon().size();
        const auto flagsBefore = game.StoryFlag;  // a fixed battle's flags
        const int rowsBefore = RowsTaken();
        if (!player.Play(steps[i], error)) {
            *error = walk.name + ": " + *error;
            return false;
        }
        for (int f = 1; f <= decltype(game.StoryFlag)::Bound() && player.FixedBattlesWon().size() > won; ++f)
            if (game.StoryFlag[f] > flagsBefore[f] && game.StoryFlag[f] > 0)
                raised.push_back({i, f, game.StoryFlag[f], game.pr});
        clocks.push_back({game.GameClock[kClockHour], game.GameClock[kClockDay] == game.Deadline[kClockDay] &&
                                                          game.GameClock[kClockMonth] == game.Deadline[kClockMonth]});
        clocks.back().filled = RowsTaken() > rowsBefore;
        StandAfterStep(player, sweeper, walk, wi, i, won, had, play, first, count, w);
    }
    player.ForgetBattlesAfter(0);
    w.judgeOrders.push_back(w.orders[wi]);
    w.judgeLastWays.emplace_back();
    WithFlagsRaisedOnTheWay(steps, clocks, raised, w.judgeOrders.back(), w.judgeLastWays.back());
    WaysFromRoute(steps, w.orders[wi], w.lastWays[wi], clocks);
    MarkClearedMilestones(w, wi, count);
    sweeper.Report().milestonesPerWalkthrough.push_back(count);
    w.plays.push_back(std::move(play));
    return true;
}

// Every state along the walkthroughs marked as known to reach the last page.
void TrustWalkthroughs(GoalJudge& judged, const std::vector<Walked>& walks, route::Player& player) {
    judged.Trust([&walks, &player](const std::function<void(const std::string& how)>& mark) {
        for (const Walked& walk : walks) {
            Restore(*walk.snapshot);
            for (std::size_t i = walk.first + 1; i <= walk.steps.size(); ++i) {
                if (player.AtRest()) mark("on " + walk.name + " before line " + std::to_string(walk.steps[i - 1].line));
                std::string error;
                if (i == walk.steps.size() || !player.Play(walk.steps[i], &error)) break;
            }
        }
    });
}

// The searches' figures and the paragraphs every play stood at or the game
// painted, into the report (and the file of those, for runs side by side).
void CloseReport(const SweepOptions& options, const GoalJudge& judged, const PagesPainted& painted,
                 SweepReport& report) {
    report.actions = judged.Actions();
    report.states = judged.States();
    report.pruned = judged.Pruned();
    report.looks = judged.Looks();
    report.lookSeconds = judged.LookSeconds();
    report.shown.insert(judged.Seen().begin(), judged.Seen().end());
    painted.AddTo(report.shown);
    for (const std::string& file : options.shownIn) {
        std::ifstream in(file);
        for (int p = 0; in >> p;) report.shown.insert(p);
    }
    if (!options.shownOut.empty()) {
        std::ofstream out(options.shownOut);
        for (int p : report.shown) out << p << "\n";
    }
    if (options.listNeverShown) report.neverShown = NeverShown(report.shown, &report.neverShownKinds);
}

}  // namespace

bool Sweep(const SweepOptions& options, SweepReport& report, std::string* error) {
    const auto began = Clock::now();
    report = SweepReport{};
    report.part = options.part;
    report.parts = options.parts;
    learned = Learned{};
    const PagesPainted painted;
    PlaySession session;
    if (!session.Start(error)) return false;
    route::Player& player = session.player();

    WalkthroughsPlayed w;
    if (!ReadWalkthroughs(options, w, error)) return false;
    Sweeper sweep(player, options, report, w.orders);
    if (!sweep.LearnRealPurses(error)) return false;
    for (std::size_t wi = 0; wi < options.walkthroughs.size(); ++wi)
        if (!PlayWalkthrough(player, sweep, options.walkthroughs[wi], wi, w, error)) return false;
    if (!options.walkthroughLosses) w.plays.clear();
    if (options.part == 0)
        for (const SweepOptions::Walkthrough& given : options.plays) {
            Played play;
            if (!PlayGiven(player, sweep, given, play, error)) return false;
            w.plays.push_back(std::move(play));
        }
    // The milestones' paragraphs are known now; the judge's milestones are
    // the drafts' and every flag a fixed battle on the walkthrough's way
    // raises and the walkthrough keeps.
    GoalJudge judged(player, options.milestonesOnTheWay ? w.judgeOrders : w.orders, options.endings, 6,
                     options.milestonesOnTheWay ? w.judgeLastWays : w.lastWays);
    sweep.Use(judged);
    sweep.Watch(painted);
    report.waysBack = WaysBack();
    report.trusted = options.trustWalkthroughs;
    if (options.trustWalkthroughs) TrustWalkthroughs(judged, w.walks, player);
    if (options.part == 0) sweep.WalkthroughLosses(w.plays);
    w.plays.clear();
    sweep.MilestoneChecks(w.milestones);
    if (options.aroundMilestones) sweep.AroundChecks(w.milestones);
    if (w.title.snapshot) sweep.RandomChecks(w.milestones, w.title);
    CloseReport(options, judged, painted, report);
    report.seconds = SecondsSince(began);
    return true;
}

// The notes in brackets 「（…）」 of a text: where a label or a page says

}  // namespace explorer
