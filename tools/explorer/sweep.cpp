// The sweep: the walkthroughs played (their milestones, the states along
// them), the judge asked from every milestone, around each and from random
// walks that wander over the story, and the losses traced along every play.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>

#include "common/state.h"
#include "content/content.h"
#include "story/world_time_step.h"
#include "tools/explorer/goal.h"
#include "tools/explorer/goal_internal.h"
#include "tools/explorer/search.h"
#include "tools/play/story_state.h"
#include "tools/routes/draft_play.h"

namespace explorer {

namespace {
// A walkthrough's or a run's route read; an error names it.
bool ParseNamed(const SweepOptions::Walkthrough& walk, std::vector<route::Step>& steps, std::string* error) {
    if (route::ParseRoute(walk.route, steps, error)) return true;
    *error = walk.name + ": " + *error;
    return false;
}

// The judge asked again of the shown state carrying at least `purse` gold
// (the game left as it was); `said` receives its verdict as a reason says it.
GoalResult JudgedWithPurse(GoalJudge& judge, int purse, const GoalBounds& bounds, std::string& said) {
    const std::unique_ptr<Snapshot> here = Take();
    GiveGoldUpTo(purse);
    GoalResult again = judge.Judge(bounds);
    Restore(*here);
    said = again.verdict == Verdict::kSoftLock ? "a soft-lock (" + again.why + ")" : again.why;
    return again;
}
}  // namespace

Verdict Sweeper::Check(const std::string& from, const std::vector<route::Step>& prefix,
                       const std::vector<route::Step>& path, const std::string& what) {
    const GoalBounds bounds = what == "milestone" ? MilestoneBounds() : options_.bounds;
    const Doing judging(*this, what + " states judged");
    GoalResult r = judge_->Judge(bounds);
    const int shortBefore = report_.undecidedShort;
    {
        const Doing again(*this, what + " states asked again");
        if (r.verdict == Verdict::kUndecided) JudgeWithRealPurse(r, what, bounds);
        if (r.verdict == Verdict::kUndecided) FollowTheOtherWalkthroughs(r, bounds);
    }
    if (r.verdict != Verdict::kUndecided) report_.undecidedShort = shortBefore;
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

std::string Sweeper::Charge(std::string what) {
    const std::pair<long, long> now{Search::Done().states, Search::Done().actions + report_.walkActions};
    std::pair<long, long>& work = report_.work[charged_];
    work.first += now.first - chargedFrom_.first;
    work.second += now.second - chargedFrom_.second;
    chargedFrom_ = now;
    std::swap(charged_, what);
    return what;
}

GoalBounds Sweeper::MilestoneBounds() const {
    GoalBounds longer = options_.bounds;
    longer.states = std::max(longer.states, options_.milestoneStates);
    return longer;
}

bool Sweeper::LearnRealPurses(std::string* error) {
    if (options_.realRuns.empty()) return true;
    const auto stock = content.ShopStock;     // the runs' purchases raise the prices
    const auto observer = StoryReadObserver;  // a game stopped forgets the observer
    player_.Stop();
    for (const SweepOptions::Walkthrough& run : options_.realRuns) {
        std::vector<route::Step> steps;
        if (!ParseNamed(run, steps, error)) return false;
        route::Player real;  // a player of its own: a real run's policy stays with its player
        StoryReadObserver = observer;
        if (!real.Start(error)) return false;
        RealRunPurse& purse = realPurses_.emplace_back();
        for (std::size_t i = 0; i < steps.size(); ++i)
            if (steps[i].kind == route::StepKind::kFlag)
                purse.marks.push_back({steps[i].value, steps[i].expect, i, steps.size()});
        std::set<int> famousAt;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (!real.Play(steps[i], error)) {
                *error = run.name + ": " + *error;
                return false;
            }
            purse.gold.push_back(GoldCarried());
            for (RealRunPurse::Mark& mark : purse.marks)
                if (mark.gained == steps.size() && game.StoryFlag[mark.flag] >= mark.value) mark.gained = i;
            if (game.StoryFlag[kFameFlag] == 1 && real.AtRest() && famousAt.insert(game.pr).second)
                famous_.push_back({realSteps_.size(), i + 1, Take()});
        }
        realSteps_.push_back(std::move(steps));
        real.Stop();
    }
    learned = Learned{};
    content.ShopStock = stock;
    StoryReadObserver = observer;
    return player_.Start(error);
}

// The real runs' purse: the gold a player who fights and sells his way
// through the story has in hand at a point of it.
int RealRunPurseAt(const RealRunPurse& run, const std::function<bool(int flag, int value)>& holds) {
    if (run.gold.empty()) return 0;
    const std::size_t last = run.gold.size() - 1;
    // The most it carries after any of the steps `from`..`to`.
    const auto most = [&](std::size_t from, std::size_t to) {
        return *std::max_element(run.gold.begin() + static_cast<std::ptrdiff_t>(std::min(from, last)),
                                 run.gold.begin() + static_cast<std::ptrdiff_t>(std::min(to, last)) + 1);
    };
    int held = 0;  // after the last `flag` line the state holds
    for (const RealRunPurse::Mark& mark : run.marks)
        if (holds(mark.flag, mark.value)) held = run.gold[std::min(mark.line, last)];
    const auto lacking = std::find_if(run.marks.begin(), run.marks.end(),
                                      [&](const RealRunPurse::Mark& mark) { return !holds(mark.flag, mark.value); });
    if (lacking == run.marks.end()) return std::max(held, most(run.marks.empty() ? 0 : run.marks.back().line, last));
    // From the `flag` line before it (or the run's start) up to the step
    // before the act that gains it; a flag the run gained before that line
    // is worth the gold it carried just before its act.
    const std::size_t to = lacking->gained == 0 ? 0 : lacking->gained - 1;
    const std::size_t from = lacking == run.marks.begin() ? 0 : std::min(std::prev(lacking)->line, to);
    return std::max(held, most(from, to));
}

int PurseToJudgeAgainWith(int carried, int here, int atStall, int goldAtStall) {
    const int spentShort = goldAtStall < atStall ? carried + (atStall - goldAtStall) : 0;
    return std::max({here, atStall, spentShort, 0});
}

int Sweeper::RealPurseHere(const std::vector<std::pair<int, int>>& alsoHas) const {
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

void Sweeper::JudgeWithRealPurse(GoalResult& r, const std::string& what, const GoalBounds& bounds) {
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
    std::string said;
    const GoalResult again = JudgedWithPurse(*judge_, purse, bounds, said);
    if (again.verdict != Verdict::kReachable) {
        ++report_.undecidedShort;
        r.why += "; with the real runs' purse of " + std::to_string(purse) + " gold (it carries " +
                 std::to_string(carried) + "): " + said;
        return;
    }
    r = again;
    ++(what == "milestone" ? report_.milestonesByPurse
       : what == "around"  ? report_.aroundByPurse
                           : report_.randomByPurse);
}

void Sweeper::FollowTheOtherWalkthroughs(GoalResult& r, const GoalBounds& bounds) {
    // A state off the walkthrough it is nearest along may still finish the
    // story the other's way (a party of another size, a place the other
    // order takes first): each other walkthrough is followed in turn, with
    // the purse the real runs bring to the state's next milestone where it
    // carries less (a player fights and sells his way there).
    if (r.followed < 0) return;
    const int carried = GoldCarried();
    const int purse = std::max(carried, RealPurseHere());
    for (int o = 0; o < static_cast<int>(orders_.size()); ++o) {
        if (o == r.followed) continue;
        GoalBounds other = bounds;
        other.follow = o;
        std::string said;
        const GoalResult again = JudgedWithPurse(*judge_, purse, other, said);
        if (again.verdict == Verdict::kReachable) {
            r = again;
            ++report_.byOtherWalkthrough;
            if (purse > carried) ++report_.byOtherWalkthroughWithPurse;
            return;
        }
        r.why += "; following " + options_.walkthroughs[static_cast<std::size_t>(o)].name +
                 (purse > carried ? " with " + std::to_string(purse) + " gold" : std::string()) + ": " + said;
    }
}

void Sweeper::MilestoneChecks(std::vector<MilestoneState>& milestones) {
    for (std::size_t k = milestones.size(); k-- > 0;) {
        if (!Mine(k)) continue;
        Restore(*milestones[k].snapshot);
        ++report_.milestones;
        if (Check(milestones[k].name, milestones[k].in, {}, "milestone") == Verdict::kReachable)
            ++report_.milestonesReachable;
        Progress("milestone", report_.milestones);
    }
}

void Sweeper::AroundMilestone(const MilestoneState& milestone) {
    const Doing stepping(*this, "around states' own acts");
    Restore(*milestone.snapshot);
    Gains had;
    Search around({.key = StoryKey,
                   .actions = [](int) { return ActionsHere(); },
                   .play =
                       [&](const route::Step& a) {
                           had = milestone.had;
                           return PlayCalm(a, had);
                       },
                   .rank = [&](int id) -> std::optional<Search::Rank> {
                       if (id > 0) {
                           const std::unique_ptr<Snapshot> there = Take();
                           JudgeAround(milestone, around.StepsTo(id), had, *there);
                           Restore(*there);
                           Progress("around", report_.around);
                       }
                       if (around.At(id).depth >= options_.aroundDepth) return std::nullopt;
                       return Search::Rank{0, 0};
                   }});
    around.Start();
    around.Run();
}

void Sweeper::JudgeAround(const MilestoneState& milestone, const std::vector<route::Step>& path, const Gains& had,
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

void Sweeper::Progress(const char* what, int count) {
    if (options_.progress && count % 50 == 0)
        std::fprintf(stderr, "explorer: %d %s states judged, %ld actions, %ld states searched, %d undecided\n", count,
                     what, judge_->Figures().actions, judge_->Figures().states, report_.undecided);
}

void Sweeper::SoftLockFound(const std::string& from, const std::vector<route::Step>& prefix,
                            const std::vector<route::Step>& path, const std::set<int>& region,
                            const std::string& what) {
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

namespace {

// A play given to be looked at for losses, from the title: every state it
// stands at, with what it had on the way.
bool PlayGiven(route::Player& player, Sweeper& sweeper, const SweepOptions& options,
               const SweepOptions::Walkthrough& given, Played& play, std::string* error) {
    std::vector<route::Step> steps;
    if (!ParseNamed(given, steps, error)) return false;
    player.Stop();
    if (!player.Start(error)) return false;
    if (options.playsStory) options.playsStory();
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
            withFlags.push_back(
                {.kind = route::StepKind::kFlag, .at = f.paragraph, .value = f.flag, .expect = f.value});
            if (i < clocks.size()) clocksWith.push_back(clocks[i]);
            merged.push_back({.flag = f.flag, .value = f.value, .paragraph = f.paragraph});
        }
    }
    for (; next < order.size(); ++next) merged.push_back(order[next]);
    order = std::move(merged);
    WaysFromRoute(withFlags, order, waysAfter,
                  clocksWith.size() == withFlags.size() ? clocksWith : std::vector<ClockAfter>{});
}

// What playing the walkthroughs gave the sweep: the states it judges from
// (every milestone; the first walkthrough's start, the title), the plays
// looked at for losses, and each walkthrough's milestones in order, the
// draft's and the judge's (with the flags fixed battles raise on the way).
struct WalkthroughsPlayed {
    std::vector<MilestoneState> milestones;
    std::vector<std::vector<Milestone>> orders, judgeOrders;
    std::vector<std::vector<Way>> lastWays, judgeLastWays;
    std::vector<std::vector<route::Step>> stepsOf;
    std::vector<Played> plays;
    bool learnedReads = false;
    // Per walkthrough: its state where the story page first waited, and
    // for each of its `flag` steps the milestone state there (-1: none).
    std::deque<MilestoneState> starts;
    std::vector<std::vector<long>> flagStates;
};

// Each walkthrough's route read, with the milestones of its draft (or of
// the route itself) and the draft's ways after the last one.
bool ReadWalkthroughs(const SweepOptions& options, WalkthroughsPlayed& w, std::string* error) {
    for (const SweepOptions::Walkthrough& walk : options.walkthroughs) {
        std::vector<route::Step> steps;
        if (!ParseNamed(walk, steps, error)) return false;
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

// A walkthrough being played: which (its index `wi`), the gains it had, its
// play for the losses, the first step after which the story page waited and
// the milestone states it gave.
struct Playing {
    const SweepOptions::Walkthrough& walk;
    std::size_t wi;
    std::size_t first;
    Gains had{};
    Played play{};
    int count = 0;
};

// After step `i` of the walkthrough, where the story page waits: the state
// stood at kept for the losses, the title's state (the first walkthrough's
// first page), and a milestone's state at a `flag` line.
void StandAfterStep(route::Player& player, Sweeper& sweeper, std::size_t i, std::size_t won, Playing& p,
                    WalkthroughsPlayed& w) {
    const std::vector<route::Step>& steps = w.stepsOf[p.wi];
    if (!w.learnedReads && player.AtRest()) {
        LearnWhatBodiesRead(Bodies());
        sweeper.LearnGains();
        w.learnedReads = true;
    }
    if (player.AtRest()) {
        sweeper.Report().shown.insert(game.pr);
        sweeper.HadNow(p.had, won);
        p.play.at.push_back({Take(), p.had, i + 1});
    }
    if (p.first == steps.size() && player.AtRest()) {
        p.first = i;
        MilestoneState& start = w.starts.emplace_back();
        start.name = p.wi == 0 ? "the title" : p.walk.name + " from the title";
        start.in.assign(steps.begin(), steps.begin() + static_cast<long>(i) + 1);
        start.snapshot = Take();
        start.had = p.had;
    }
    if (steps[i].kind != route::StepKind::kFlag) return;
    for (Milestone& m : w.orders[p.wi])
        if (m.flag == steps[i].value && m.value == steps[i].expect && m.paragraph < 0) {
            m.paragraph = game.pr;
            break;
        }
    w.flagStates[p.wi].push_back(player.AtRest() ? static_cast<long>(w.milestones.size()) : -1);
    if (!player.AtRest()) return;
    MilestoneState ms;
    ms.name = p.walk.name + " flag " + std::to_string(steps[i].value) + " = " + std::to_string(steps[i].expect);
    ms.in.assign(steps.begin(), steps.begin() + static_cast<long>(i) + 1);
    ms.snapshot = Take();
    ms.had = p.had;
    w.milestones.push_back(std::move(ms));
    ++p.count;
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
    Playing p{walk, wi, steps.size()};
    w.flagStates.emplace_back();
    p.play.from = walk.name;
    p.play.route = steps;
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
        StandAfterStep(player, sweeper, i, won, p, w);
    }
    player.ForgetBattlesAfter(0);
    w.judgeOrders.push_back(w.orders[wi]);
    w.judgeLastWays.emplace_back();
    WithFlagsRaisedOnTheWay(steps, clocks, raised, w.judgeOrders.back(), w.judgeLastWays.back());
    WaysFromRoute(steps, w.orders[wi], w.lastWays[wi], clocks);
    MarkClearedMilestones(w, wi, p.count);
    sweeper.Report().milestonesPerWalkthrough.push_back(p.count);
    w.plays.push_back(std::move(p.play));
    return true;
}

// The paragraphs the runs before showed (`--shown-in`): each line a
// paragraph, "205 entered" where a choice entered it and no page of it was
// painted.
void ReadShown(const SweepOptions& options, std::set<int>& shown, std::set<int>& entered) {
    for (const std::string& file : options.shownIn) {
        std::ifstream in(file);
        std::string word;
        for (int p = 0; in >> p;) {
            if (in.peek() == ' ' && in >> word && word == "entered") entered.insert(p);
            else shown.insert(p);
        }
    }
}

// The searches' figures and the paragraphs every play stood at or the game
// painted, into the report (and the file of those, for runs side by side).
void CloseReport(const SweepOptions& options, const GoalJudge& judged, const PagesPainted& painted,
                 SweepReport& report) {
    report.searched = judged.Figures();
    report.shown.insert(judged.Seen().begin(), judged.Seen().end());
    painted.AddTo(report.shown);
    report.entered = painted.EnteredByChoice();
    ReadShown(options, report.shown, report.entered);
    if (!options.shownOut.empty()) {
        std::ofstream out(options.shownOut);
        for (int p : report.shown) out << p << "\n";
        for (int p : report.entered)
            if (!report.shown.count(p)) out << p << " entered\n";
    }
    if (options.listNeverShown)
        report.neverShown =
            NeverShown(report.shown, report.entered, &report.neverShownKinds, &report.enteredNotPainted);
}

// The acts of each walkthrough's draft, with the states before them.
std::vector<std::vector<Act>> ActsOfWalkthroughs(const SweepOptions& options, const WalkthroughsPlayed& w) {
    std::vector<std::vector<Act>> acts;
    for (std::size_t wi = 0; wi < options.walkthroughs.size() && wi < w.starts.size(); ++wi) {
        std::vector<const MilestoneState*> states;
        for (const long k : w.flagStates[wi])
            states.push_back(k < 0 ? nullptr : &w.milestones[static_cast<std::size_t>(k)]);
        acts.push_back(ActsOf(options.walkthroughs[wi].draft, w.orders[wi], states, &w.starts[wi]));
    }
    return acts;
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
            if (!PlayGiven(player, sweep, options, given, play, error)) return false;
            w.plays.push_back(std::move(play));
        }
    // The milestones' paragraphs are known now; the judge's milestones are
    // the drafts' and every flag a fixed battle on the walkthrough's way
    // raises and the walkthrough keeps.
    GoalJudge judged(player, options.milestonesOnTheWay ? w.judgeOrders : w.orders, options.endings,
                     options.milestonesOnTheWay ? w.judgeLastWays : w.lastWays);
    sweep.Use(judged);
    sweep.Watch(painted);
    report.waysBack = WaysBack();
    if (options.part == 0)
        for (const Played& play : w.plays) sweep.LossesAlong(play);
    w.plays.clear();
    sweep.MilestoneChecks(w.milestones);
    for (std::size_t k = w.milestones.size(); k-- > 0 && options.aroundDepth > 0;)
        if (sweep.Mine(k)) sweep.AroundMilestone(w.milestones[k]);
    if (options.orders) {
        const Sweeper::Doing ordering(sweep, "orders");
        sweep.Orders(ActsOfWalkthroughs(options, w));
    }
    if (!w.starts.empty()) sweep.RandomChecks(w.milestones, w.starts.front());
    if (options.seekAgainStates > 0) {
        std::set<int> shownBefore, enteredBefore;
        ReadShown(options, shownBefore, enteredBefore);
        // A record a choice entered and whose body sent the party on is not
        // sought: no search comes to rest there.
        shownBefore.insert(enteredBefore.begin(), enteredBefore.end());
        const std::set<int>& enteredNow = painted.EnteredByChoice();
        shownBefore.insert(enteredNow.begin(), enteredNow.end());
        const Sweeper::Doing seeking(sweep, "records sought again");
        sweep.SeekAgain(w.milestones, shownBefore);
    }
    sweep.Charge("");
    report.work.erase("");
    CloseReport(options, judged, painted, report);
    report.seconds = SecondsSince(began);
    return true;
}

}  // namespace explorer
