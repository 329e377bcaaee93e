// The judge's search: the milestones of the walkthroughs and the ways between
// them, and the best-first search from a state toward an ending (GoalJudge).
#include "tools/explorer/goal.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <deque>
#include <optional>

#include "common/state.h"
#include "content/content.h"
#include "tools/explorer/goal_internal.h"
#include "tools/explorer/search.h"
#include "tools/play/story_state.h"
#include "tools/reach/reach.h"

namespace explorer {
namespace {

// A milestone lacking weighs more than any way to go to the next: a
// milestone gained is always nearer (a way the graph does not know, one
// through a time of day or a service, counts as the longest).
constexpr int kMilestoneWeight = 100000;
// The states set aside when a search goes on from a milestone gained.
constexpr std::size_t kReserve = 48;

}  // namespace

double SecondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

std::vector<Milestone> MilestonesOf(std::string_view text, std::vector<Way>* waysAfter, std::string* error) {
    std::vector<Milestone> out;
    std::vector<Way> ways;
    std::vector<route::Step> steps;
    std::string why;
    if (!route::ParseRoute(text, steps, &why) && error != nullptr) *error = why;
    for (const route::Step& s : steps) {
        if (s.kind == route::StepKind::kFlag) {
            Milestone m;
            m.flag = s.value;
            m.value = s.expect;
            m.ways = std::move(ways);
            ways.clear();
            out.push_back(m);
        } else if (s.kind == route::StepKind::kGo) {
            ways.push_back({s.value, 0, false});
        } else if (s.kind == route::StepKind::kUntil) {
            Way w;
            w.hour = s.value;
            w.deadline = s.expect == 1;
            ways.push_back(w);
        }
    }
    if (waysAfter != nullptr) *waysAfter = std::move(ways);
    return out;
}

namespace {
// The same act: its kind, place and value (a label or a line aside).
bool SameAct(const route::Step& a, const route::Step& b) {
    return a.kind == b.kind && a.value == b.value && a.expect == b.expect && (a.at == b.at || a.at < 0 || b.at < 0);
}

bool IsRest(route::StepKind k) { return k == route::StepKind::kRest || k == route::StepKind::kSleep; }

bool IsAct(route::StepKind k) {
    using enum route::StepKind;
    constexpr route::StepKind kActs[] = {kChoice, kChoiceSlot, kUse,  kEquip, kRest,
                                         kSleep,  kPickUp,     kPool, kBuy,   kWait};
    return std::find(std::begin(kActs), std::end(kActs), k) != std::end(kActs);
}
}  // namespace

void WaysFromRoute(const std::vector<route::Step>& steps, std::vector<Milestone>& order, std::vector<Way>& waysAfter,
                   const std::vector<ClockAfter>& clockAfter) {
    std::vector<Way> ways;
    std::size_t next = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const route::Step& s = steps[i];
        if (IsAct(s.kind)) {
            Way w;
            w.paragraph = s.at;
            w.step = s;
            w.fills = clockAfter.size() == steps.size() && clockAfter[i].filled;
            if (IsRest(s.kind) && clockAfter.size() == steps.size()) {
                // The run of rests here, up to the last before another act.
                std::size_t end = i;
                for (std::size_t k = i + 1; k < steps.size(); ++k) {
                    if (IsAct(steps[k].kind) && !(IsRest(steps[k].kind) && steps[k].at == s.at)) break;
                    if (steps[k].kind == route::StepKind::kFlag) break;
                    if (IsRest(steps[k].kind)) end = k;
                }
                w.step.kind = route::StepKind::kWait;
                w.step.value = clockAfter[end].hour;
                w.step.expect = clockAfter[end].deadlineDay ? 1 : 0;
                w.hour = w.step.value;
                w.deadline = clockAfter[end].deadlineDay;
                i = end;
            }
            ways.push_back(w);
            continue;
        }
        if (s.kind != route::StepKind::kFlag) continue;
        for (std::size_t k = next; k < order.size(); ++k)
            if (order[k].flag == s.value && order[k].value == s.expect) {
                for (const Way& w : order[k].ways)
                    if (w.paragraph < 0) order[k].waits.push_back(w);
                order[k].handed = !ways.empty() && ways.back().fills;
                order[k].ways = std::move(ways);
                ways.clear();
                next = k + 1;
                break;
            }
    }
    waysAfter = std::move(ways);
}

// ---------------------------------------------------------------------------
// The search toward the ending.

GoalJudge::GoalJudge(route::Player& player, std::vector<std::vector<Milestone>> orders, std::set<int> endings,
                     std::vector<std::vector<Way>> lastWays)
    : player_(player), orders_(std::move(orders)), endings_(std::move(endings)), lastWays_(std::move(lastWays)) {
    lastWays_.resize(orders_.size());
    const int last = decltype(content.gopr)::Bound();
    into_.assign(static_cast<std::size_t>(last) + 1, {});
    // The services' ways back (from the body families) lead wherever the
    // party came from: no distance runs through them; nor through the body
    // of a paragraph without a record.
    const std::set<int> waysBack = WaysBack();
    ForEachWay([&](int from, int to, const std::string& how) {
        if (how == kByTheBody && (waysBack.count(from) || (from != 0 && content.gopr[from] == 0))) return;
        if (to > 0 && to <= last && from != to) into_[static_cast<std::size_t>(to)].push_back(from);
    });
}

GoalJudge::~GoalJudge() = default;

const std::vector<int>& GoalJudge::DistanceTo(int paragraph, int avoiding) {
    auto& cache = within_ != nullptr ? distanceWithin_ : distance_;
    const std::int64_t key = static_cast<std::int64_t>(paragraph) * 65536 + (avoiding + 1);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    const auto inside = [this, avoiding](int p) {
        return p != avoiding && (within_ == nullptr || within_->count(p) > 0);
    };
    std::vector<int> d(into_.size(), kFar);
    std::deque<int> todo;
    if (paragraph >= 0 && paragraph < static_cast<int>(d.size()) && inside(paragraph)) {
        d[static_cast<std::size_t>(paragraph)] = 0;
        todo.push_back(paragraph);
    }
    while (!todo.empty()) {
        const int q = todo.front();
        todo.pop_front();
        for (int p : into_[static_cast<std::size_t>(q)])
            if (d[static_cast<std::size_t>(p)] == kFar && inside(p)) {
                d[static_cast<std::size_t>(p)] = d[static_cast<std::size_t>(q)] + 1;
                todo.push_back(p);
            }
    }
    return cache.emplace(key, std::move(d)).first->second;
}

const std::vector<int>& GoalJudge::DistanceToEnding() {
    std::vector<int>& toEnding = within_ != nullptr ? toEndingWithin_ : toEnding_;
    if (toEnding.empty()) {
        toEnding.assign(into_.size(), kFar);
        for (int e : endings_) {
            const std::vector<int>& d = DistanceTo(e);
            for (std::size_t p = 0; p < d.size(); ++p) toEnding[p] = std::min(toEnding[p], d[p]);
        }
    }
    return toEnding;
}

namespace {
std::size_t At(int paragraph, std::size_t size) {
    return static_cast<std::size_t>(std::clamp<int>(paragraph, 0, static_cast<int>(size) - 1));
}
}  // namespace

const std::vector<Way>& GoalJudge::Ways(std::size_t order, int reached) const {
    const std::vector<Milestone>& o = orders_[order];
    return reached < static_cast<int>(o.size()) ? o[static_cast<std::size_t>(reached)].ways : lastWays_[order];
}

int GoalJudge::Goal(std::size_t order, int reached, int at) {
    const std::vector<Milestone>& o = orders_[order];
    if (reached >= static_cast<int>(o.size())) return DistanceToEnding()[At(at, into_.size())];
    const Milestone& next = o[static_cast<std::size_t>(reached)];
    return next.paragraph >= 0 ? DistanceTo(next.paragraph)[At(at, into_.size())] : 0;
}

// The cost of taking the route up at each of the stretch's acts and following
// it to the milestone (one past the last act: nothing): an act counts one,
// and the way from its place on to the place of the act taken next counts
// beyond its one step, so that a chain of acts another party's redirect once
// joined (Reme's market sending a party of four to 687) is no longer near;
// acts left out weigh twice each.
const std::vector<int>& GoalJudge::FollowCost(std::size_t order, int reached) {
    const auto known = follow_.find({order, reached});
    if (known != follow_.end()) return known->second;
    const std::vector<Way>& ways = Ways(order, reached);
    const std::size_t n = ways.size();
    std::vector<int> cost(n + 1, 0);
    for (std::size_t j = n; j-- > 0;) {
        const int here = ways[j].paragraph;
        const std::size_t at = At(here, into_.size());
        int best = std::max(1, here >= 0 ? Goal(order, reached, here) : 0) + 2 * static_cast<int>(n - j - 1);
        for (std::size_t k = j + 1; k < n; ++k) {
            const int there = ways[k].paragraph;
            const int d = here >= 0 && there >= 0 ? DistanceTo(there)[at] : 0;
            if (d < kFar) best = std::min(best, std::max(1, d) + 2 * static_cast<int>(k - j - 1) + cost[k]);
        }
        cost[j] = std::min(best, kFar);
    }
    return follow_.emplace(std::make_pair(order, reached), std::move(cost)).first->second;
}

// From `at` through the stretch's ways from `way` on, then to its goal: to
// the place of the next of the route's acts, then on along them; or along
// the draft's paragraphs (a leg the graph knows no way for counts as kFar, a
// wait as one action).
int GoalJudge::Togo(std::size_t order, int reached, int way, int at) {
    const std::vector<Way>& ways = Ways(order, reached);
    const std::size_t from0 = static_cast<std::size_t>(std::max(way, 0));
    if (from0 < ways.size() && ways[from0].step.kind != route::StepKind::kSeed) {
        // The nearest place to take the route up again, from the next of
        // its acts on: a later one (where this state cannot do the next)
        // costs each act left out twice, so that doing them is nearer.
        const int left = static_cast<int>(ways.size() - from0);
        int best = Goal(order, reached, at) + 2 * left;
        const std::vector<int>& follow = FollowCost(order, reached);
        for (std::size_t j = from0; j < ways.size(); ++j) {
            const int there = ways[j].paragraph;
            const int d = (there >= 0 ? DistanceTo(there)[At(at, into_.size())] : 0) + follow[j] +
                          2 * static_cast<int>(j - from0);
            best = std::min(best, d);
        }
        return best;
    }
    int d = 0, from = at;
    for (std::size_t i = from0; i < ways.size(); ++i) {
        if (ways[i].paragraph < 0) {
            ++d;
            continue;
        }
        d += DistanceTo(ways[i].paragraph)[At(from, into_.size())];
        from = ways[i].paragraph;
    }
    return d + Goal(order, reached, from);
}

// The walkthrough stands after the milestones that hold, in its order; a
// milestone the walkthrough itself clears later does not stop the count (the
// count goes on past it to the last that holds), and one the search's state
// can no longer gain counts as passed.
int GoalJudge::Reached(std::size_t order) const {
    const std::vector<Milestone>& o = orders_[order];
    int reached = 0;
    const std::vector<bool>* out = order < outOfReach_.size() ? &outOfReach_[order] : nullptr;
    for (std::size_t k = 0; k < o.size(); ++k) {
        if (game.StoryFlag[o[k].flag] >= o[k].value || (out != nullptr && (*out)[k])) reached = static_cast<int>(k) + 1;
        else if (!o[k].cleared) break;
    }
    return reached;
}

namespace {
// Whether the shown state stands at or after the deadline's day at `hour`.
bool DeadlineHourCome(int hour) {
    return route::ClockMinutes(game.GameClock, game.GameClock[kClockHour], 0) >=
           route::ClockMinutes(game.Deadline, hour, 0);
}
}  // namespace

std::vector<GoalJudge::Progress> GoalJudge::ProgressHere(const std::vector<Progress>* parent, const route::Step* via) {
    std::vector<Progress> out(orders_.size());
    for (std::size_t o = 0; o < orders_.size(); ++o) {
        Progress& p = out[o];
        p.reached = Reached(o);
        const std::vector<Way>& ways = Ways(o, p.reached);
        if (parent != nullptr && (*parent)[o].reached == p.reached) {
            p.way = (*parent)[o].way;
            p.skipped = (*parent)[o].skipped;
        } else if (parent != nullptr) {
            p.way = 0;  // a milestone just gained: its stretch's ways from the first
        } else {
            // A state judged: on the way it is nearest the goal along (the
            // later way on a tie).
            int best = INT_MAX;
            for (int w = 0; w <= static_cast<int>(ways.size()); ++w) {
                const int d = Togo(o, p.reached, w, game.pr);
                if (d <= best) {
                    best = d;
                    p.way = w;
                }
            }
        }
        for (bool waited = via != nullptr && via->kind == route::StepKind::kWait;
             p.way < static_cast<int>(ways.size());) {
            const Way& w = ways[static_cast<std::size_t>(p.way)];
            if (w.step.kind != route::StepKind::kSeed) {
                // The route's act: passed when it is the act that led here. A
                // run of rests is passed by a wait, or by the act after it
                // (the party came at another hour than the walkthrough).
                if (parent == nullptr || via == nullptr) break;
                if (SameAct(*via, w.step)) {
                    ++p.way;
                } else if (const auto later = std::find_if(ways.begin() + p.way, ways.end(),
                                                           [via](const Way& l) { return SameAct(*via, l.step); });
                           later != ways.end() && !IsRest(via->kind)) {
                    // The route taken up again further on.
                    p.skipped += static_cast<int>(later - ways.begin()) - p.way;
                    p.way = static_cast<int>(later - ways.begin()) + 1;
                } else if (IsRest(w.step.kind)) {
                    std::size_t e = static_cast<std::size_t>(p.way);
                    while (e < ways.size() && IsRest(ways[e].step.kind)) ++e;
                    if (via->kind == route::StepKind::kWait) p.way = static_cast<int>(e);
                    else if (e < ways.size() && SameAct(*via, ways[e].step)) p.way = static_cast<int>(e) + 1;
                }
                break;
            }
            if (w.paragraph >= 0 && w.paragraph != game.pr) break;
            if (w.paragraph < 0) {
                const bool ends = waited && via->value == w.hour && (via->expect == 1) == w.deadline;
                if (!ends && !(w.deadline && DeadlineHourCome(w.hour))) break;
                waited = false;
            }
            ++p.way;
        }
    }
    return out;
}

std::vector<route::Step> GoalJudge::ActsAhead(const std::vector<Progress>& progress) const {
    std::vector<route::Step> out;
    for (std::size_t o = 0; o < orders_.size(); ++o) {
        if (chosen_ >= 0 && static_cast<int>(o) != chosen_) continue;
        const std::vector<Way>& ways = Ways(o, progress[o].reached);
        if (progress[o].way >= static_cast<int>(ways.size())) continue;
        const Way& w = ways[static_cast<std::size_t>(progress[o].way)];
        route::Step s = w.step;
        if (IsRest(s.kind)) {
            // A run of rests: the act after it, and the draft's waits.
            std::size_t e = static_cast<std::size_t>(progress[o].way);
            while (e < ways.size() && IsRest(ways[e].step.kind)) ++e;
            if (e < ways.size() && (ways[e].paragraph == game.pr || ways[e].paragraph < 0)) {
                route::Step after = ways[e].step;
                after.at = game.pr;
                out.push_back(after);
            }
            const std::vector<Milestone>& ms = orders_[o];
            if (progress[o].reached < static_cast<int>(ms.size()))
                for (const Way& wait : ms[static_cast<std::size_t>(progress[o].reached)].waits) {
                    route::Step ws = ActHere(route::StepKind::kWait, wait.hour);
                    ws.expect = wait.deadline ? 1 : 0;
                    out.push_back(ws);
                }
        }
        if (s.kind == route::StepKind::kSeed) {
            if (w.paragraph >= 0) continue;
            s.kind = route::StepKind::kWait;
            s.value = w.hour;
            s.expect = w.deadline ? 1 : 0;
        } else if (w.paragraph >= 0 && w.paragraph != game.pr) {
            continue;
        }
        s.at = game.pr;
        out.push_back(s);
    }
    return out;
}

namespace {
// The members whose bags have no empty row: a gift the story hands such a
// member is refused until he makes room.
int MembersWithFullBags() {
    int full = 0;
    for (int m = 1; m <= game.PartySize && m <= kLastSlot; ++m) full += route::FreeRows(m) == 0 ? 1 : 0;
    return full;
}
bool SomeBagFull() { return MembersWithFullBags() > 0; }
bool NoRoomInAnyBag() { return MembersWithFullBags() == std::min<int>(game.PartySize, kLastSlot); }
}  // namespace

int RowsTaken() {
    int taken = 0;
    for (int m = 1; m <= game.PartySize && m <= kLastSlot; ++m) taken += kBagRows - route::FreeRows(m);
    return taken;
}

// Whether the walkthrough puts something in a bag on its way from `progress`
// to its next milestone, or is handed something with the milestone itself
// (a draft's ways, which do not say, count as doing so).
bool GoalJudge::FillsAhead(std::size_t order, const Progress& progress) const {
    const std::vector<Milestone>& o = orders_[order];
    if (progress.reached < static_cast<int>(o.size()) && o[static_cast<std::size_t>(progress.reached)].handed)
        return true;
    const std::vector<Way>& ways = Ways(order, progress.reached);
    bool acts = false;
    for (std::size_t j = 0; j < ways.size(); ++j) {
        acts = acts || ways[j].step.kind != route::StepKind::kSeed;
        if (ways[j].fills && j >= static_cast<std::size_t>(std::max(progress.way, 0))) return true;
    }
    return !acts;
}

int GoalJudge::DistanceOf(const std::vector<Progress>& progress) {
    if (orders_.empty()) return DistanceToEnding()[At(game.pr, into_.size())];
    // A party with no room in any bag, where the walkthrough is yet to be
    // handed something on its way to the next milestone, goes by the smith's
    // counter first, where it sells its spare pieces: the way on runs from
    // there. A full bag that nothing ahead asks room of changes no way.
    // Only where the party can come to the counter without passing the next
    // milestone's place: where every way there runs through it (the theatre's
    // basement, whose only way out runs through Freya's rooms), what is
    // handed is handed, or refused, before any sale, and the way on is the
    // plain one.
    const bool noRoom = NoRoomInAnyBag();
    int best = INT_MAX;
    for (std::size_t o = 0; o < orders_.size(); ++o) {
        if (chosen_ >= 0 && static_cast<int>(o) != chosen_) continue;
        int toCounter = 0;
        if (noRoom && FillsAhead(o, progress[o])) {
            const std::vector<Milestone>& ms = orders_[o];
            const std::size_t next = static_cast<std::size_t>(progress[o].reached);
            const int place = next < ms.size() && ms[next].paragraph != game.pr ? ms[next].paragraph : -1;
            toCounter = DistanceTo(kJunkCounter, place)[At(game.pr, into_.size())];
            if (toCounter >= kFar) toCounter = 0;  // not before the milestone's place: the plain way
        }
        const int from = toCounter > 0 ? kJunkCounter : game.pr;
        const int lacking = static_cast<int>(orders_[o].size()) - progress[o].reached;
        const int togo = toCounter + Togo(o, progress[o].reached, progress[o].way, from) + 2 * progress[o].skipped;
        best = std::min(best, lacking * kMilestoneWeight + std::min(togo, kMilestoneWeight - 1));
    }
    return best;
}

bool GoalJudge::EndingInReach(std::set<int>* region, std::set<std::pair<int, int>>* flags, std::set<int>* entered) {
    const std::string key = StoryKey();
    if (region == nullptr && flags == nullptr && entered == nullptr)
        if (auto it = inReach_.find(key); it != inReach_.end()) return it->second;
    const auto began = Clock::now();
    reach::Options options;
    options.ending = *endings_.rbegin();
    reach::Outlook outlook = reach::LookFromHere(options);
    ++figures_.looks;
    figures_.lookSeconds += SecondsSince(began);
    bool in = false;
    for (int e : endings_) in = in || outlook.shown.count(e) > 0;
    if (region != nullptr) *region = std::move(outlook.shown);
    if (flags != nullptr) *flags = std::move(outlook.flags);
    if (entered != nullptr) *entered = std::move(outlook.entered);
    inReach_.emplace(key, in);
    return in;
}

void GoalJudge::PassOutOfReach(const std::set<std::pair<int, int>>& possible) {
    outOfReach_.assign(orders_.size(), {});
    for (std::size_t o = 0; o < orders_.size(); ++o)
        for (const Milestone& m : orders_[o]) {
            bool can = game.StoryFlag[m.flag] >= m.value;
            for (auto it = possible.lower_bound({m.flag, m.value}); !can && it != possible.end() && it->first == m.flag;
                 ++it)
                can = true;
            outOfReach_[o].push_back(!can);
        }
}

void GoalJudge::Forget() {
    alive_.clear();
    dead_.clear();
    inReach_.clear();
    version_ = learned.version;
}

GoalResult GoalJudge::Judge(const GoalBounds& bounds) {
    // A key is comparable only with keys made with the same bands: what was
    // decided before a band was learned is forgotten, and a search during
    // which one was learned is made again.
    GoalResult result;
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (version_ != learned.version) Forget();
        const int before = learned.version;
        result = Search(bounds);
        if (learned.version == before) return result;
    }
    result.verdict = Verdict::kUndecided;
    result.why = "the bands the bodies read kept changing";
    return result;
}

namespace {
// What the story holds, as the reachability check takes it: every flag, the
// items of every bag, the party's size.
std::string Holds() {
    std::string s(reinterpret_cast<const char*>(&game.StoryFlag), sizeof game.StoryFlag);
    for (int item : ItemsCarried()) s += std::to_string(item) + ",";
    return s + "|" + std::to_string(game.PartySize);
}
}  // namespace

// One search from the shown state toward the ending (the one search, see
// search.h): its states ranked by the milestones they lack and the way to go
// (then the fewest actions), its store of those waiting bounded (the
// farthest dropped), and what it found.
struct GoalJudge::Run {
    Run(GoalJudge& j, const GoalBounds& b)
        : judge(j),
          bounds(b),
          root(Take()),
          search({.key = StoryKey,
                  .actions = [this](int id) { return ActionsAt(id); },
                  .play = [this](const route::Step& a) { return Play(a); },
                  .meet = [this](int, const route::Step&, const std::string& key) { return Meet(key); },
                  .admit = [this](int from, const std::string& key) { return Admit(from, key); },
                  .rank = [this](int id) { return Rank(id); },
                  .states = b.states}) {}

    std::optional<GoalResult> DecidedBefore(const std::string& rootKey);
    void ChooseWalkthrough();
    GoalResult Go();

private:
    std::vector<route::Step> ActionsAt(int id) const;
    bool Play(const route::Step& action);
    explorer::Search::Met Meet(const std::string& key);
    explorer::Search::Met Admit(int from, const std::string& key);
    std::optional<explorer::Search::Rank> Rank(int id);
    GoalResult Exhausted();
    void MarkAlive(int id, const std::string& how);
    GoalResult Finish(Verdict verdict, std::string why = "");

    GoalJudge& judge;
    const GoalBounds& bounds;
    GoalResult result;
    const std::unique_ptr<Snapshot> root;
    explorer::Search search;
    // Of each state, by its number: where it stands on the walkthroughs, and
    // what the story holds there (flags, items, party).
    std::vector<std::vector<Progress>> progress;
    std::vector<std::string> holds;
    std::string admitted;  // what the story holds in the state admitted last
    // A state that gains a milestone no state before it had is gone on from
    // at once: the states waiting are set aside (the nearest kReserve of
    // them, the others dropped) and taken up again, the latest first, only
    // when every way from it has run out.
    int fewestLacking = INT_MAX;
    bool ending = false;  // the search came to an ending (else to a state known to reach one)
    std::string how;      // how that state is known to
    long looks = 0;       // the reachability check asked by this search's states
    int nearest = INT_MAX, nearestAt = -1, nearestId = -1;  // the state nearest the goal found
    int nearestGold = 0, nearestFullBags = 0;               // what it carried, and its members with no free row
    std::set<int> deadReached;                              // the regions of earlier soft-locks this search runs into
};

GoalResult GoalJudge::Search(const GoalBounds& bounds) {
    Run run(*this, bounds);
    route::Player::MakePartyWhole();
    const std::string rootKey = StoryKey();
    if (std::optional<GoalResult> decided = run.DecidedBefore(rootKey)) return *decided;
    run.ChooseWalkthrough();
    return run.Go();
}

// The shown state decided without a search: an ending, a state an earlier
// search decided, or one from which the reachability check proves every
// ending out of reach.
std::optional<GoalResult> GoalJudge::Run::DecidedBefore(const std::string& rootKey) {
    if (judge.endings_.count(game.pr)) return Finish(Verdict::kReachable);
    if (auto it = judge.alive_.find(rootKey); it != judge.alive_.end()) {
        result.known = it->second;
        return Finish(Verdict::kReachable);
    }
    if (auto it = judge.dead_.find(rootKey); it != judge.dead_.end()) {
        result.region = it->second;
        return Finish(Verdict::kSoftLock, "an earlier search played every state that can follow");
    }
    if (!bounds.prune) return std::nullopt;
    std::set<int> region, entered;
    std::set<std::pair<int, int>> possible;
    if (!judge.EndingInReach(&region, &possible, &entered)) {
        result.region = region;
        judge.dead_[rootKey] = region;
        return Finish(Verdict::kSoftLock, "the reachability check finds no ending in reach");
    }
    // The walkthroughs' milestones no state that can follow holds are passed
    // over: the search makes for the next one it can still gain.
    judge.PassOutOfReach(possible);
    // The search's distances run through the paragraphs it can still enter
    // or show only.
    judge.withinRegion_ = std::move(region);
    judge.withinRegion_.insert(entered.begin(), entered.end());
    // A refusal only a purse short of a price enters is no way for a party
    // that pays it (the search never earns, but it would have to spend the
    // purse down first): a rich party at the theatre basement's stall was
    // drawn to the old woman's ladder behind her refusal, and bought her
    // wares until the seconds ran out, instead of the candy and the stairs.
    for (int p : PagesOnlyAShortPurseEnters(GoldCarried())) judge.withinRegion_.erase(p);
    judge.within_ = &judge.withinRegion_;
    judge.distanceWithin_.clear();
    judge.toEndingWithin_.clear();
    judge.follow_.clear();
    return std::nullopt;
}

// The search follows the walkthrough the bounds name, else the one the judged
// state is nearest along (two walkthroughs' stretches mixed would ask for each
// other's flags).
void GoalJudge::Run::ChooseWalkthrough() {
    judge.chosen_ = -1;
    if (bounds.follow >= 0 && bounds.follow < static_cast<int>(judge.orders_.size())) {
        judge.chosen_ = bounds.follow;
        return;
    }
    if (judge.orders_.size() < 2) return;
    const std::vector<Progress> progress = judge.ProgressHere(nullptr);
    int best = INT_MAX, bestOrder = 0;
    for (std::size_t o = 0; o < judge.orders_.size(); ++o) {
        judge.chosen_ = static_cast<int>(o);
        const int d = judge.DistanceOf(progress);
        if (d < best) {
            best = d;
            bestOrder = static_cast<int>(o);
        }
    }
    judge.chosen_ = bestOrder;
}

GoalResult GoalJudge::Run::Go() {
    admitted = Holds();
    search.Start();
    switch (search.Run()) {
        case explorer::Search::End::kGoal: {
            result.route = search.StepsTo(search.Ended());
            result.route.push_back(search.EndedBy());
            if (!ending) result.known = how.empty() ? "a state an earlier search led to an ending" : how;
            MarkAlive(search.Ended(), how);
            return Finish(Verdict::kReachable);
        }
        case explorer::Search::End::kOut: return Exhausted();
        default:
            return Finish(Verdict::kUndecided, "its bound of " + std::to_string(bounds.states) + " states ran out");
    }
}

std::optional<explorer::Search::Rank> GoalJudge::Run::Rank(int id) {
    const explorer::Search::Node& n = search.At(id);
    progress.push_back(judge.ProgressHere(n.parent < 0 ? nullptr : &progress[static_cast<std::size_t>(n.parent)],
                                          n.parent < 0 ? nullptr : &n.via));
    holds.push_back(std::move(admitted));
    const int distance = judge.DistanceOf(progress.back());
    if (distance < nearest) {
        nearest = distance;
        nearestAt = game.pr;
        nearestId = id;
        nearestGold = GoldCarried();
        nearestFullBags = MembersWithFullBags();
    }
    judge.seen_.insert(game.pr);
    if (distance / kMilestoneWeight < fewestLacking) {
        if (fewestLacking != INT_MAX) search.SetAside(kReserve);
        fewestLacking = distance / kMilestoneWeight;
    }
    ++judge.figures_.states;
    return explorer::Search::Rank{distance, n.depth};
}

// Every action of the explorer's at the shown page, and the acts the
// walkthroughs' ways ask for next here (a wait where the page lets the party
// rest).
std::vector<route::Step> GoalJudge::Run::ActionsAt(int id) const {
    std::vector<route::Step> actions = ActionsHere();
    // Where the smith's counter takes goods (270) and a member's bag is full,
    // the party sells its spare pieces, as the route player's `sell` does: a
    // full bag refuses what the story hands over (the permit at 268 is never
    // placed in it), and a player makes room so. A sale of nothing is the
    // state it left, merged away at once.
    if (route::Player::ChoiceSlot(kJunkCounter) != 0 && SomeBagFull())
        actions.push_back(ActHere(route::StepKind::kSell, 0));
    for (const route::Step& ahead : judge.ActsAhead(progress[static_cast<std::size_t>(id)])) {
        if (ahead.kind == route::StepKind::kWait && !route::RestOffered()) continue;
        bool known = false;
        for (const route::Step& a : actions) known = known || SameAct(a, ahead);
        if (!known) actions.push_back(ahead);
    }
    return actions;
}

bool GoalJudge::Run::Play(const route::Step& action) {
    ++judge.figures_.actions;
    std::string error;
    if (!judge.player_.Play(action, &error) || !judge.player_.AtRest()) return false;  // no page to go on from
    PagesPainted::Entered(action);
    route::Player::MakePartyWhole();
    return true;
}

// The state an action came to: an ending, known to reach one (the search
// ends), known to reach none (left), or one to merge or keep.
explorer::Search::Met GoalJudge::Run::Meet(const std::string& key) {
    ending = judge.endings_.count(game.pr) > 0;
    const auto known = ending ? judge.alive_.end() : judge.alive_.find(key);
    if (ending || known != judge.alive_.end()) {
        how = ending ? "" : known->second;
        return explorer::Search::Met::kGoal;
    }
    if (auto it = judge.dead_.find(key); it != judge.dead_.end()) {
        deadReached.insert(it->second.begin(), it->second.end());
        return explorer::Search::Met::kLeft;
    }
    return explorer::Search::Met::kNew;
}

// Where what the story holds changed, the reachability check may prove every
// ending out of reach: asked once, then once more for every kStatesPerLook
// states the search found (a look costs about as much as playing 200
// states, so the looks take about a quarter of a search's work).
explorer::Search::Met GoalJudge::Run::Admit(int from, const std::string& key) {
    constexpr long kStatesPerLook = 600;
    admitted = Holds();
    if (!bounds.prune || admitted == holds[static_cast<std::size_t>(from)]) return explorer::Search::Met::kNew;
    if (looks * kStatesPerLook > static_cast<long>(search.Size())) return explorer::Search::Met::kNew;
    ++looks;
    if (judge.EndingInReach()) return explorer::Search::Met::kNew;
    ++judge.figures_.pruned;
    judge.dead_[key] = {game.pr};
    deadReached.insert(game.pr);
    return explorer::Search::Met::kLeft;
}

// No state is left to play: a soft-lock, unless the store dropped some.
GoalResult GoalJudge::Run::Exhausted() {
    if (search.Dropped())
        return Finish(Verdict::kUndecided,
                      "the states set aside at a milestone gained were dropped beyond the nearest " +
                          std::to_string(kReserve) + " (never played)");
    std::set<int> region = deadReached;
    for (const explorer::Search::Node& n : search.Nodes()) region.insert(n.pr);
    for (const explorer::Search::Node& n : search.Nodes()) judge.dead_[n.key] = region;
    result.region = region;
    return Finish(Verdict::kSoftLock, "every state that can follow was played");
}

// Every state of this search that leads to `id` reaches what `id` reaches.
void GoalJudge::Run::MarkAlive(int id, const std::string& how) {
    const std::vector<std::vector<int>> before = NodesBefore(search.Nodes());
    const std::vector<bool> alive = Flood(search.Size(), {id}, [&before](int k) -> const std::vector<int>& {
        return before[static_cast<std::size_t>(k)];
    });
    for (std::size_t k = 0; k < alive.size(); ++k)
        if (alive[k]) judge.alive_.emplace(search.Nodes()[k].key, how);
}

GoalResult GoalJudge::Run::Finish(Verdict verdict, std::string why) {
    result.verdict = verdict;
    result.why = std::move(why);
    if (verdict == Verdict::kUndecided) result.nearestGold = nearestGold;
    if (verdict == Verdict::kUndecided && nearestAt >= 0)
        result.why +=
            "; the nearest state found: " + std::to_string(nearest / kMilestoneWeight) + " milestones lacking, " +
            std::to_string(nearest % kMilestoneWeight) + " to go, at " + std::to_string(nearestAt) + " with " +
            std::to_string(nearestGold) + " gold" +
            (nearestFullBags > 0 ? ", " + std::to_string(nearestFullBags) + " of its members' bags full" : "");
    if (verdict == Verdict::kUndecided && nearestId >= 0 && std::getenv("EXPLORER_NEAREST") != nullptr) {
        for (const route::Step& s : search.StepsTo(nearestId)) result.why += "\n      " + route::FormatStep(s);
    }
    // The walkthrough the search followed (the only one, where one is given).
    if (verdict == Verdict::kUndecided && nearestId >= 0 && !judge.orders_.empty()) {
        const std::size_t o = static_cast<std::size_t>(std::max(judge.chosen_, 0));
        const int reached = progress[static_cast<std::size_t>(nearestId)][o].reached;
        for (int k = 0; k < reached && k < static_cast<int>(judge.orders_[o].size()); ++k)
            result.nearestHas.push_back({judge.orders_[o][static_cast<std::size_t>(k)].flag,
                                         judge.orders_[o][static_cast<std::size_t>(k)].value});
    }
    result.states = static_cast<long>(search.Size());
    result.followed = judge.chosen_;
    judge.player_.ForgetBattlesAfter(0);
    judge.chosen_ = -1;
    judge.outOfReach_.clear();
    if (judge.within_ != nullptr) judge.follow_.clear();
    judge.within_ = nullptr;
    Restore(*root);
    return result;
}

}  // namespace explorer
