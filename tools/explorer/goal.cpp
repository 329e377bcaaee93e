#include "tools/explorer/goal.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <queue>
#include <sstream>
#include <tuple>

#include "app/application.h"
#include "battle/setup.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "content/readers.h"
#include "party/item_hooks.h"
#include "platform/surface.h"
#include "story/choices.h"
#include "story/events/families.h"
#include "story/events/services.h"
#include "story/page.h"
#include "story/paragraph_battle_hooks.h"
#include "tools/continuity/facts.h"
#include "tools/explorer/story_state.h"
#include "tools/reach/reach.h"
#include "tools/routes/draft_play.h"

namespace explorer {
namespace {

// A milestone lacking weighs more than any way to go to the next: a
// milestone gained is always nearer (a way the graph does not know, one
// through a time of day or a service, counts as the longest).
constexpr int kMilestoneWeight = 100000;
// A paragraph from which the graph knows no way to the goal.
constexpr int kFar = 400;
// The states set aside when a search goes on from a milestone gained.
constexpr std::size_t kReserve = 48;
// The smith's counter, where a piece from the bag is laid to be sold.
constexpr int kJunkCounter = 270;

using Clock = std::chrono::steady_clock;
double SecondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// The party as a reader sees it, to tell what an act took.
struct Holding {
    std::map<int, int> flags;  // the flags that are not 0
    std::set<int> items;
    std::vector<std::string> members;
    int gold = 0;
    int pr = 0;
};

Holding HoldingNow() {
    Holding h;
    for (int f = 1; f <= 500; ++f)
        if (game.StoryFlag[f] != 0) h.flags[f] = game.StoryFlag[f];
    h.items = ItemsCarried();
    for (int m = 2; m <= game.PartySize && m <= kLastSlot; ++m) h.members.push_back(game.CombatantName[m]);
    h.gold = GoldCarried();
    h.pr = game.pr;
    return h;
}

std::string Lost(const Holding& before, const Holding& after) {
    std::ostringstream out;
    for (int item : before.items)
        if (!after.items.count(item)) out << " item " << item << " gone;";
    if (after.members.size() < before.members.size())
        out << " party " << before.members.size() + 1 << " -> " << after.members.size() + 1 << ";";
    if (after.gold < before.gold) out << " gold " << before.gold << " -> " << after.gold << ";";
    std::set<int> flags;
    for (const auto& [f, v] : before.flags) flags.insert(f);
    for (const auto& [f, v] : after.flags) flags.insert(f);
    for (int f : flags) {
        const auto b = before.flags.find(f), a = after.flags.find(f);
        const int vb = b == before.flags.end() ? 0 : b->second, va = a == after.flags.end() ? 0 : a->second;
        if (vb != va) out << " flag " << f << " " << vb << " -> " << va << ";";
    }
    for (int item : after.items)
        if (!before.items.count(item)) out << " item " << item << " taken up;";
    std::string s = out.str();
    if (s.empty())
        return "nothing the story reads changed but the place (" + std::to_string(before.pr) + " -> " +
               std::to_string(after.pr) + ")";
    return Trim(s);
}

std::string JoinSet(const std::set<int>& values, std::size_t most = 60) {
    std::string out;
    std::size_t k = 0;
    for (int v : values) {
        if (k++ == most) return out + " ...";
        out += (out.empty() ? "" : " ") + std::to_string(v);
    }
    return out;
}

}  // namespace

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
    switch (k) {
        case route::StepKind::kChoice:
        case route::StepKind::kChoiceSlot:
        case route::StepKind::kUse:
        case route::StepKind::kEquip:
        case route::StepKind::kRest:
        case route::StepKind::kSleep:
        case route::StepKind::kPickUp:
        case route::StepKind::kPool:
        case route::StepKind::kBuy:
        case route::StepKind::kWait: return true;
        default: return false;
    }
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

const char* VerdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::kReachable: return "reachable";
        case Verdict::kSoftLock: return "soft-lock";
        case Verdict::kUndecided: return "undecided";
    }
    return "undecided";
}

// ---------------------------------------------------------------------------
// The search toward the ending.

struct GoalJudge::Node {
    int parent = -1;
    route::Step via;
    int depth = 0;
    std::string key;
    int pr = 0;
    std::vector<Progress> progress;
    std::string holds;                   // what the story holds (flags, items, party)
    std::unique_ptr<Snapshot> snapshot;  // while it waits in the store
    std::vector<int> next;
};

GoalJudge::GoalJudge(route::Player& player, std::vector<std::vector<Milestone>> orders, std::set<int> endings,
                     int flagCap, std::vector<std::vector<Way>> lastWays)
    : player_(player),
      orders_(std::move(orders)),
      endings_(std::move(endings)),
      flagCap_(flagCap),
      lastWays_(std::move(lastWays)) {
    lastWays_.resize(orders_.size());
    const int last = decltype(content.gopr)::Bound();
    into_.assign(static_cast<std::size_t>(last) + 1, {});
    auto way = [&](int from, int to) {
        if (to > 0 && to <= last && from != to) into_[static_cast<std::size_t>(to)].push_back(from);
    };
    std::map<int, std::vector<int>> redirects;
    const std::set<int> waysBack = WaysBack();
    for (const EventBody& body : Bodies())
        if (!waysBack.count(body.key))
            for (int t : body.redirects)
                if (t != 0) redirects[body.key].push_back(t);
    for (int p = 0; p <= last; ++p) {
        const int rec = content.gopr[p];
        if (p != 0 && rec == 0) continue;
        for (int c = 1; c <= 8; ++c)
            if (ChoiceLeadsSomewhere(c, rec)) way(p, content.ChoiceTarget[c][rec]);
        if (auto it = redirects.find(p); it != redirects.end())
            for (int t : it->second) way(p, t);
    }
    for (const ItemStoryHook& hook : kItemStoryHooks) way(hook.at, hook.to);
}

GoalJudge::~GoalJudge() = default;

// The ways from every paragraph to `paragraph`, in steps through the graph
// (not through `avoiding`, where one is given).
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
                    route::Step ws;
                    ws.kind = route::StepKind::kWait;
                    ws.at = game.pr;
                    ws.value = wait.hour;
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
// The bag rows the party's members have taken, all told.
int RowsTaken() {
    int taken = 0;
    for (int m = 1; m <= game.PartySize && m <= kLastSlot; ++m) taken += kBagRows - route::FreeRows(m);
    return taken;
}
bool SomeBagFull() { return MembersWithFullBags() > 0; }
bool NoRoomInAnyBag() { return MembersWithFullBags() == std::min<int>(game.PartySize, kLastSlot); }
}  // namespace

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

int GoalJudge::Distance() { return DistanceOf(ProgressHere(nullptr)); }

bool GoalJudge::EndingInReach(std::set<int>* region, std::set<std::pair<int, int>>* flags, std::set<int>* entered) {
    const std::string key = StoryKey(flagCap_);
    if (region == nullptr && flags == nullptr && entered == nullptr)
        if (auto it = inReach_.find(key); it != inReach_.end()) return it->second;
    const auto began = Clock::now();
    reach::Options options;
    options.ending = *endings_.rbegin();
    reach::Outlook outlook = reach::LookFromHere(options);
    ++looks_;
    lookSeconds_ += SecondsSince(began);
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
    if (trust_) {
        const std::unique_ptr<Snapshot> here = Take();
        for (int attempt = 0; attempt < 4; ++attempt) {
            alive_.clear();
            const int before = learned.version;
            trust_([this](const std::string& how) { alive_.emplace(StoryKey(flagCap_), how); });
            if (learned.version == before) break;
        }
        Restore(*here);
    }
    version_ = learned.version;
}

void GoalJudge::Trust(std::function<void(const std::function<void(const std::string& how)>& mark)> trust) {
    trust_ = std::move(trust);
    version_ = -1;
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

// One search from the shown state: its states, the store of those waiting to
// be played (the nearest to the goal first, then the fewest actions; its
// farthest dropped when it is full), and what it found.
struct GoalJudge::Run {
    using Entry = std::tuple<int, int, int>;  // distance, actions, the state's number

    Run(GoalJudge& j, const GoalBounds& b) : judge(j), bounds(b), root(Take()) {}

    std::optional<GoalResult> DecidedBefore(const std::string& rootKey);
    void ChooseWalkthrough();
    int Add(int parent, const route::Step& via, const std::string& key, std::string holds);
    GoalResult Loop();

private:
    void GoOnFromMilestone(int lacking);
    void Store(int distance, int id);
    std::optional<GoalResult> BoundRunOut();
    std::vector<route::Step> ActionsAt(int id) const;
    std::optional<GoalResult> Expand(int id, const Snapshot& here);
    std::optional<GoalResult> Follow(int id, const route::Step& action, std::vector<int>& next);
    bool ProvedDead(int id, const std::string& key, const std::string& holds);
    GoalResult Exhausted();
    void RouteTo(int id, std::vector<route::Step>& steps) const;
    void MarkAlive(int id, const std::string& how);
    GoalResult Finish(Verdict verdict, std::string why = "");

    GoalJudge& judge;
    const GoalBounds& bounds;
    const Clock::time_point began = Clock::now();
    GoalResult result;
    const std::unique_ptr<Snapshot> root;
    std::vector<Node> nodes;
    std::unordered_map<std::string, int> byKey;
    std::set<Entry> open;
    // A state that gains a milestone no state before it had is gone on from
    // at once: the states waiting are set aside (the nearest kReserve of
    // them, the others dropped) and taken up again, the latest first, only
    // when every way from it has run out.
    std::vector<std::vector<Entry>> reserve;
    int fewestLacking = INT_MAX;
    bool dropped = false;
    double lookBudget = 0;                                  // the reachability check's share of this search's time
    int nearest = INT_MAX, nearestAt = -1, nearestId = -1;  // the state nearest the goal found
    int nearestGold = 0, nearestFullBags = 0;               // what it carried, and its members with no free row
    std::set<int> deadReached;                              // the regions of earlier soft-locks this search runs into
};

GoalResult GoalJudge::Search(const GoalBounds& bounds) {
    Run run(*this, bounds);
    route::Player::MakePartyWhole();
    const std::string rootKey = StoryKey(flagCap_);
    if (std::optional<GoalResult> decided = run.DecidedBefore(rootKey)) return *decided;
    run.ChooseWalkthrough();
    run.Add(-1, route::Step{}, rootKey, Holds());
    return run.Loop();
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
    judge.within_ = &judge.withinRegion_;
    judge.distanceWithin_.clear();
    judge.toEndingWithin_.clear();
    judge.follow_.clear();
    return std::nullopt;
}

// The search follows the walkthrough the judged state is nearest along (two
// walkthroughs' stretches mixed would ask for each other's flags).
void GoalJudge::Run::ChooseWalkthrough() {
    judge.chosen_ = -1;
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

int GoalJudge::Run::Add(int parent, const route::Step& via, const std::string& key, std::string holds) {
    Node n;
    n.parent = parent;
    n.via = via;
    n.depth = parent < 0 ? 0 : nodes[static_cast<std::size_t>(parent)].depth + 1;
    n.key = key;
    n.pr = game.pr;
    n.progress = judge.ProgressHere(parent < 0 ? nullptr : &nodes[static_cast<std::size_t>(parent)].progress,
                                    parent < 0 ? nullptr : &via);
    n.holds = std::move(holds);
    n.snapshot = Take();
    const int distance = judge.DistanceOf(n.progress);
    const int id = static_cast<int>(nodes.size());
    if (distance < nearest) {
        nearest = distance;
        nearestAt = game.pr;
        nearestId = id;
        nearestGold = GoldCarried();
        nearestFullBags = MembersWithFullBags();
    }
    nodes.push_back(std::move(n));
    byKey.emplace(key, id);
    judge.seen_.insert(game.pr);
    if (distance / kMilestoneWeight < fewestLacking) GoOnFromMilestone(distance / kMilestoneWeight);
    Store(distance, id);
    ++judge.states_;
    return id;
}

void GoalJudge::Run::GoOnFromMilestone(int lacking) {
    if (fewestLacking != INT_MAX && !open.empty()) {
        std::vector<Entry> aside;
        for (const Entry& e : open) {
            if (aside.size() < kReserve) {
                aside.push_back(e);
            } else {
                nodes[static_cast<std::size_t>(std::get<2>(e))].snapshot.reset();
                dropped = true;
            }
        }
        reserve.push_back(std::move(aside));
        open.clear();
    }
    fewestLacking = lacking;
}

void GoalJudge::Run::Store(int distance, int id) {
    open.insert({distance, nodes[static_cast<std::size_t>(id)].depth, id});
    if (static_cast<long>(open.size()) <= bounds.stored) return;
    const auto last = std::prev(open.end());
    nodes[static_cast<std::size_t>(std::get<2>(*last))].snapshot.reset();
    open.erase(last);
    dropped = true;
}

GoalResult GoalJudge::Run::Loop() {
    for (;;) {
        if (open.empty()) {
            if (reserve.empty()) return Exhausted();
            open.insert(reserve.back().begin(), reserve.back().end());
            reserve.pop_back();
        }
        if (std::optional<GoalResult> bound = BoundRunOut()) return *bound;
        const int id = std::get<2>(*open.begin());
        open.erase(open.begin());
        const std::unique_ptr<Snapshot> here = std::move(nodes[static_cast<std::size_t>(id)].snapshot);
        if (!here) continue;
        if (std::optional<GoalResult> decided = Expand(id, *here)) return *decided;
    }
}

std::optional<GoalResult> GoalJudge::Run::BoundRunOut() {
    if (static_cast<long>(nodes.size()) >= bounds.states)
        return Finish(Verdict::kUndecided, "its bound of " + std::to_string(bounds.states) + " states ran out");
    if (SecondsSince(began) <= bounds.seconds) return std::nullopt;
    std::ostringstream why;
    why << "its bound of " << bounds.seconds << " s ran out after " << nodes.size() << " states";
    return Finish(Verdict::kUndecided, why.str());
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
    if (route::Player::ChoiceSlot(kJunkCounter) != 0 && SomeBagFull()) {
        route::Step sell;
        sell.kind = route::StepKind::kSell;
        sell.at = game.pr;
        actions.push_back(sell);
    }
    for (const route::Step& ahead : judge.ActsAhead(nodes[static_cast<std::size_t>(id)].progress)) {
        if (ahead.kind == route::StepKind::kWait &&
            !(game.ChoiceMenu[RestChoice] >= 1 && game.ChoiceMenu[RestChoice] <= 9))
            continue;
        bool known = false;
        for (const route::Step& a : actions) known = known || SameAct(a, ahead);
        if (!known) actions.push_back(ahead);
    }
    return actions;
}

// Plays every action from state `id`; a result once one reaches an ending.
std::optional<GoalResult> GoalJudge::Run::Expand(int id, const Snapshot& here) {
    Restore(here);
    std::vector<int> next;
    for (const route::Step& a : ActionsAt(id)) {
        Restore(here);
        if (std::optional<GoalResult> decided = Follow(id, a, next)) return decided;
    }
    nodes[static_cast<std::size_t>(id)].next = std::move(next);
    return std::nullopt;
}

// One action from state `id`: the state it leads to is an ending, known to
// reach one or to reach none, already found, proved dead, or new.
std::optional<GoalResult> GoalJudge::Run::Follow(int id, const route::Step& action, std::vector<int>& next) {
    ++judge.actions_;
    std::string error;
    if (!judge.player_.Play(action, &error) || !judge.player_.AtRest()) return std::nullopt;  // no page to go on from
    route::Player::MakePartyWhole();
    const std::string key = StoryKey(judge.flagCap_);
    const bool ending = judge.endings_.count(game.pr) > 0;
    const auto known = ending ? judge.alive_.end() : judge.alive_.find(key);
    if (ending || known != judge.alive_.end()) {
        RouteTo(id, result.route);
        result.route.push_back(action);
        const std::string how = ending ? "" : known->second;
        if (!ending) result.known = how.empty() ? "a state an earlier search led to an ending" : how;
        nodes[static_cast<std::size_t>(id)].next = next;
        MarkAlive(id, how);
        return Finish(Verdict::kReachable);
    }
    if (auto it = judge.dead_.find(key); it != judge.dead_.end()) {
        deadReached.insert(it->second.begin(), it->second.end());
        return std::nullopt;
    }
    int k = -1;
    if (auto it = byKey.find(key); it != byKey.end()) {
        k = it->second;
    } else {
        std::string holds = Holds();
        if (ProvedDead(id, key, holds)) return std::nullopt;
        k = Add(id, action, key, std::move(holds));
    }
    if (k != id && std::find(next.begin(), next.end(), k) == next.end()) next.push_back(k);
    return std::nullopt;
}

// Where what the story holds changed, the reachability check may prove every
// ending out of reach (at most a quarter of the search's time goes to it).
bool GoalJudge::Run::ProvedDead(int id, const std::string& key, const std::string& holds) {
    if (!bounds.prune || holds == nodes[static_cast<std::size_t>(id)].holds) return false;
    if (lookBudget >= 0.25 * std::max(SecondsSince(began), 0.2)) return false;
    const double before = judge.lookSeconds_;
    const bool in = judge.EndingInReach();
    lookBudget += judge.lookSeconds_ - before;
    if (in) return false;
    ++judge.pruned_;
    judge.dead_[key] = {game.pr};
    deadReached.insert(game.pr);
    return true;
}

// No state is left to play: a soft-lock, unless the store dropped some.
GoalResult GoalJudge::Run::Exhausted() {
    if (dropped)
        return Finish(Verdict::kUndecided, "its store of " + std::to_string(bounds.stored) +
                                               " waiting states overflowed (the states dropped were never played)");
    std::set<int> region = deadReached;
    for (const Node& n : nodes) region.insert(n.pr);
    for (const Node& n : nodes) judge.dead_[n.key] = region;
    result.region = region;
    return Finish(Verdict::kSoftLock, "every state that can follow was played");
}

void GoalJudge::Run::RouteTo(int id, std::vector<route::Step>& steps) const {
    std::vector<route::Step> back;
    for (int k = id; k >= 0 && nodes[static_cast<std::size_t>(k)].parent >= 0;
         k = nodes[static_cast<std::size_t>(k)].parent)
        back.push_back(nodes[static_cast<std::size_t>(k)].via);
    steps.assign(back.rbegin(), back.rend());
}

// Every state of this search that leads to `id` reaches what `id` reaches.
void GoalJudge::Run::MarkAlive(int id, const std::string& how) {
    std::vector<std::vector<int>> before(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i)
        for (int k : nodes[i].next) before[static_cast<std::size_t>(k)].push_back(static_cast<int>(i));
    std::vector<bool> seen(nodes.size(), false);
    std::vector<int> todo{id};
    seen[static_cast<std::size_t>(id)] = true;
    while (!todo.empty()) {
        const int k = todo.back();
        todo.pop_back();
        judge.alive_.emplace(nodes[static_cast<std::size_t>(k)].key, how);
        for (int p : before[static_cast<std::size_t>(k)])
            if (!seen[static_cast<std::size_t>(p)]) {
                seen[static_cast<std::size_t>(p)] = true;
                todo.push_back(p);
            }
    }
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
        std::vector<route::Step> steps;
        RouteTo(nearestId, steps);
        for (const route::Step& s : steps) result.why += "\n      " + route::FormatStep(s);
    }
    // The walkthrough the search followed (the only one, where one is given).
    if (verdict == Verdict::kUndecided && nearestId >= 0 && !judge.orders_.empty()) {
        const std::size_t o = static_cast<std::size_t>(std::max(judge.chosen_, 0));
        const int reached = nodes[static_cast<std::size_t>(nearestId)].progress[o].reached;
        for (int k = 0; k < reached && k < static_cast<int>(judge.orders_[o].size()); ++k)
            result.nearestHas.push_back({judge.orders_[o][static_cast<std::size_t>(k)].flag,
                                         judge.orders_[o][static_cast<std::size_t>(k)].value});
    }
    result.states = static_cast<long>(nodes.size());
    judge.player_.ForgetBattlesAfter(0);
    judge.chosen_ = -1;
    judge.outOfReach_.clear();
    if (judge.within_ != nullptr) judge.follow_.clear();
    judge.within_ = nullptr;
    Restore(*root);
    return result;
}

// ---------------------------------------------------------------------------
// The sweep.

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

// The page's text of paragraph `p` (UTF-8), its lines joined.
std::string PageText(int p) {
    const int rec = content.gopr[std::clamp<int>(p, 0, decltype(content.gopr)::Bound())];
    if (rec == 0 && p != 0) return "";
    std::string text;
    for (int line = content.ParaFirstLine[rec]; line < content.ParaFirstLine[rec + 1]; ++line)
        text += Cp932ToUtf8(content.ParaLineText[line]) + "\n";
    return text;
}

bool HasText(int p) {
    const int rec = content.gopr[p];
    if (rec == 0) return false;
    for (int line = content.ParaFirstLine[rec]; line < content.ParaFirstLine[rec + 1]; ++line)
        if (!content.ParaLineText[line].empty()) return true;
    return false;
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
                if (!PlayAround(a, had) || !seen.insert(StoryKey(6)).second) continue;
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

    // One action around a milestone, played calm; false where it does not
    // play or come to rest. `had` gains what its fixed battles raised.
    bool PlayAround(const route::Step& a, Gains& had) {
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
        std::string error;
        ++report_.walkActions;
        const std::size_t won = player_.FixedBattlesWon().size();
        if (!player_.Play(a, &error) || !player_.AtRest()) {
            Restore(*before);
            player_.ForgetBattlesAfter(won);
            return false;
        }
        route::Player::MakePartyWhole();
        HadNow(had, won);
        player_.ForgetBattlesAfter(won);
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
        for (int p : a.shown)
            if (!b.shown.count(p)) gone.insert(p);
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

public:
    static std::string FormatSoftLock(const FoundSoftLock& lock) {
        std::ostringstream out;
        out << "Soft-lock (" << lock.from << ")\n";
        if (lock.shutIndex >= 0)
            out << "  the act that shut the way: "
                << route::FormatStep(lock.route[static_cast<std::size_t>(lock.shutIndex)]) << " (step "
                << lock.shutIndex + 1 << " of the route)\n  lost: " << lock.lost << "\n";
        out << "  the party can still reach: " << JoinSet(lock.region) << "\n  the route from the title:\n";
        for (const route::Step& s : lock.route) out << "    " << route::FormatStep(s) << "\n";
        return out.str();
    }

    static std::string FormatLoss(const FoundLoss& loss) {
        std::ostringstream out;
        out << (loss.announced ? "Loss, announced" : "Loss, NOT announced") << " (" << loss.from << ", found by "
            << loss.count << " plays)\n";
        out << "  the act: " << route::FormatStep(loss.route.back()) << " (step " << loss.route.size()
            << " of the route)\n";
        out << "  it shut: " << loss.gain << "\n  it took: " << loss.took << "\n";
        if (loss.announced) out << "  said by " << loss.said << "\n";
        out << "  the route from the title:\n";
        for (const route::Step& s : loss.route) out << "    " << route::FormatStep(s) << "\n";
        return out.str();
    }

private:
    route::Player& player_;
    GoalJudge* judge_ = nullptr;
    const PagesPainted* painted_ = nullptr;
    const SweepOptions& options_;
    SweepReport& report_;
    std::vector<std::vector<Milestone>> orders_;
    Gains universe_;
    std::vector<RealRunPurse> realPurses_;  // per real run, the gold along its way
    mutable std::map<int, std::set<std::string>> companions_;
    std::map<std::string, Gains> startOpen_;  // a walk's starting state (the title, a milestone) -> what it can have //
                                              // a place in the party -> who stood at it
};

// Every written record no play showed, with the ways into it and whether
// any of them was shown, sorted into three kinds: (a) a way in from a page a
// play showed was never taken (a choice the walks and searches passed by, or
// a body's redirect or an item's use whose tests never held there); (b) every
// way in comes from pages no play showed: the line names the records of
// kind (a) it lies behind; (c) nothing leads to it, or nothing a play showed
// leads towards it. `kinds` receives the count of each.
std::vector<std::string> NeverShown(const std::set<int>& shown, std::string* kinds) {
    const int last = decltype(content.gopr)::Bound();
    // paragraph -> the paragraphs with a way into it -> how ("a choice", "the body", "item N")
    std::map<int, std::map<int, std::set<std::string>>> into;
    for (int p = 0; p <= last; ++p) {
        const int rec = content.gopr[p];
        if (p != 0 && rec == 0) continue;
        for (int c = 1; c <= 8; ++c)
            if (ChoiceLeadsSomewhere(c, rec)) into[content.ChoiceTarget[c][rec]][p].insert("a choice");
    }
    for (const EventBody& body : Bodies())
        for (int t : body.redirects)
            if (t != 0) into[t][body.key].insert("the body");
    for (const ItemStoryHook& hook : kItemStoryHooks)
        into[hook.to][hook.at].insert("item " + std::to_string(hook.item));
    // A paragraph no play showed that has a way in from one a play showed.
    const auto nextToShown = [&](int p) {
        for (const auto& [q, how] : into[p])
            if (shown.count(q)) return true;
        return false;
    };
    std::vector<std::string> out;
    int byChoice = 0, byBody = 0, behind = 0, none = 0;
    for (int p = 1; p <= last; ++p) {
        if (!HasText(p) || shown.count(p)) continue;
        std::string line = std::to_string(p) + ": ";
        std::set<int> notIn;
        std::string taken;
        bool choice = false;
        for (const auto& [q, how] : into[p]) {
            if (!shown.count(q)) {
                notIn.insert(q);
                continue;
            }
            std::string hows;
            for (const std::string& h : how) hows += (hows.empty() ? "" : ", ") + h;
            taken += (taken.empty() ? "" : " ") + std::to_string(q) + " (" + hows + ")";
            choice = choice || how.count("a choice");
        }
        if (!taken.empty()) {
            ++(choice ? byChoice : byBody);
            line += "(a) a way in from a shown page was never taken: " + taken;
            if (!notIn.empty()) line += "; from " + JoinSet(notIn, 8) + " (never shown)";
        } else {
            // The records of kind (a) it lies behind: back along the ways in
            // through paragraphs no play showed.
            std::set<int> gates, seen = {p};
            std::deque<int> todo = {p};
            while (!todo.empty()) {
                const int at = todo.front();
                todo.pop_front();
                for (const auto& [q, how] : into[at]) {
                    if (shown.count(q) || !seen.insert(q).second) continue;
                    if (nextToShown(q)) gates.insert(q);
                    else todo.push_back(q);
                }
            }
            if (into[p].empty()) {
                ++none;
                line += "(c) nothing leads to it";
            } else if (gates.empty()) {
                ++none;
                line += "(c) from " + JoinSet(notIn, 8) + " (never shown), and nothing a play showed leads there";
            } else {
                ++behind;
                line += "(b) from " + JoinSet(notIn, 8) + " (never shown), behind " + JoinSet(gates, 8);
            }
        }
        const std::string page = PageText(p);
        if (page.find_first_not_of("\n") == std::string::npos) line += " [no text]";
        out.push_back(line);
    }
    if (kinds != nullptr)
        *kinds = "(a) " + std::to_string(byChoice + byBody) + " next to a shown page (" + std::to_string(byChoice) +
                 " by a choice, " + std::to_string(byBody) + " only by a body or an item), (b) " +
                 std::to_string(behind) + " behind those, (c) " + std::to_string(none) +
                 " with no way from a shown page";
    return out;
}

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
                bool passed = false;
                for (const route::Step& st : w.milestones[a].in)
                    passed =
                        passed || (st.kind == route::StepKind::kFlag && st.value == m.flag && st.expect == m.value);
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
// what an act costs.
std::vector<std::string> NotesOf(const std::string& text) {
    std::vector<std::string> out;
    const std::string open = "（", close = "）";
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        const std::size_t end = text.find(close, at);
        if (end == std::string::npos) break;
        out.push_back(text.substr(at, end + close.size() - at));
    }
    return out;
}

namespace {
// A note that says that whatever is left undone is lost (the story's points
// of no return): it names every gain.
bool NamesAllLeftUndone(const std::string& note) {
    for (const char* words : {"やり残した", "すべて終えたら"})
        if (note.find(words) != std::string::npos) return true;
    return false;
}
}  // namespace

// Where the act's label or the page before or after it names what is lost:
// a note in brackets that holds one of `words` (the gain's words: the
// companion's name, the item's, the foe's, the words the story's facts use
// for a milestone), or one that says that everything left undone is lost.
// "" when none does.
std::string NamesWhatIsLost(const std::string& label, const std::string& pageBefore, const std::string& pageAfter,
                            const std::set<std::string>& words) {
    const std::pair<const char*, const std::string*> texts[] = {
        {"the label: ", &label}, {"the page: ", &pageBefore}, {"the page after: ", &pageAfter}};
    for (const auto& [where, text] : texts)
        for (const std::string& note : NotesOf(*text)) {
            if (NamesAllLeftUndone(note)) return where + note;
            for (const std::string& w : words)
                if (!w.empty() && note.find(w) != std::string::npos) return where + note;
        }
    return "";
}

std::vector<std::string> LossLines(const SweepReport& r) {
    std::vector<std::string> out;
    for (const FoundLoss& loss : r.losses)
        if (!loss.announced) out.push_back("loss " + route::FormatStep(loss.route.back()) + " shuts " + loss.gain);
    return out;
}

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

std::string FormatSweep(const SweepReport& r) {
    std::ostringstream out;
    out << "The soft-lock and loss judge"
        << (r.trusted ? " (the walkthroughs' states known to reach the last page)" : " (every verdict a search's own)");
    if (r.parts > 1) out << ", part " << r.part << " of " << r.parts;
    out << "\n";
    out << "  milestones judged: " << r.milestones << " (";
    for (std::size_t w = 0; w < r.milestonesPerWalkthrough.size(); ++w)
        out << (w ? " + " : "") << r.milestonesPerWalkthrough[w];
    out << " in the walkthroughs), the ending reachable from " << r.milestonesReachable << "\n";
    out << "  around the milestones: " << r.around << " states, the ending reachable from " << r.aroundReachable
        << "\n";
    out << "  random walks: " << r.random << " (" << r.randomFromTitle << " from the title), the ending reachable from "
        << r.randomReachable << "\n";
    if (r.milestonesByPurse + r.aroundByPurse + r.randomByPurse > 0)
        out << "  of those, decided only with the real runs' purse: " << r.milestonesByPurse << " milestones, "
            << r.aroundByPurse << " around them, " << r.randomByPurse << " random\n";
    out << "  the services' ways back, from the body families (no distance runs through them): " << JoinSet(r.waysBack)
        << "\n";
    const long played = r.actions + r.walkActions;
    out << "  searched: " << r.states << " states found, " << played << " actions played in "
        << static_cast<long>(r.seconds) << " s: " << static_cast<long>(played / std::max(r.seconds, 1e-3))
        << " states a second; " << r.byEarlier
        << " found the way into a state an earlier search led to an ending; the reachability check asked " << r.looks
        << " times (" << static_cast<long>(r.lookSeconds) << " s), " << r.pruned << " states proved dead by it\n";
    out << "Undecided (" << r.undecided;
    if (r.undecidedShort > 0)
        out << "; " << r.undecidedShort << " of them short of the real runs' purse, and undecided with it too";
    out << ")\n";
    for (const std::string& s : r.undecidedLines) out << "  " << s << "\n";
    out << "Soft-locks (" << r.softLocks.size() << ")\n";
    for (const FoundSoftLock& lock : r.softLocks) out << Sweeper::FormatSoftLock(lock);
    int announced = 0;
    for (const FoundLoss& loss : r.losses) announced += loss.announced ? 1 : 0;
    out << "Losses (" << r.losses.size() << " acts that shut one of the story's " << r.gains << " gains; " << announced
        << " announced by their label or page, " << r.losses.size() - static_cast<std::size_t>(announced)
        << " not; the reachability check asked " << r.lossLooks << " times for them, "
        << static_cast<long>(r.lossSeconds) << " s)\n";
    for (const FoundLoss& loss : r.losses)
        if (!loss.announced) out << Sweeper::FormatLoss(loss);
    for (const FoundLoss& loss : r.losses)
        if (loss.announced) out << Sweeper::FormatLoss(loss);
    if (!r.neverShown.empty()) {
        out << "Written records no play showed (" << r.neverShown.size() << ": " << r.neverShownKinds << ")\n";
        for (const std::string& s : r.neverShown) out << "  " << s << "\n";
    }
    return out.str();
}

}  // namespace explorer
