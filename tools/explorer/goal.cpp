#include "tools/explorer/goal.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <deque>
#include <fstream>
#include <map>
#include <queue>
#include <sstream>
#include <tuple>

#include "app/application.h"
#include "battle/setup.h"
#include "common/state.h"
#include "content/content.h"
#include "party/item_hooks.h"
#include "platform/surface.h"
#include "story/choices.h"
#include "story/paragraph_battle_hooks.h"
#include "tools/explorer/story_state.h"

namespace explorer {
namespace {

// A milestone lacking weighs more than any way to go to the next: a
// milestone gained is always nearer (a way the graph does not know, one
// through a time of day or a service, counts as the longest).
constexpr int kMilestoneWeight = 200;
// A paragraph from which the graph knows no way to the goal.
constexpr int kFar = 400;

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

std::vector<Milestone> MilestonesOf(std::string_view text) {
    std::vector<Milestone> out;
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        if (const auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string verb, eq;
        Milestone m;
        if (words >> verb && verb == "flag" && words >> m.flag >> eq >> m.value && eq == "=") out.push_back(m);
    }
    return out;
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
    std::unique_ptr<Snapshot> snapshot;  // until it is expanded
    std::vector<int> next;
};

GoalJudge::GoalJudge(route::Player& player, std::vector<std::vector<Milestone>> orders, std::set<int> endings,
                     int flagCap)
    : player_(player), orders_(std::move(orders)), endings_(std::move(endings)), flagCap_(flagCap) {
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

// The ways from every paragraph to `paragraph`, in steps through the graph.
const std::vector<int>& GoalJudge::DistanceTo(int paragraph) {
    auto it = distance_.find(paragraph);
    if (it != distance_.end()) return it->second;
    std::vector<int> d(into_.size(), kFar);
    std::deque<int> todo;
    if (paragraph >= 0 && paragraph < static_cast<int>(d.size())) {
        d[static_cast<std::size_t>(paragraph)] = 0;
        todo.push_back(paragraph);
    }
    while (!todo.empty()) {
        const int q = todo.front();
        todo.pop_front();
        for (int p : into_[static_cast<std::size_t>(q)])
            if (d[static_cast<std::size_t>(p)] == kFar) {
                d[static_cast<std::size_t>(p)] = d[static_cast<std::size_t>(q)] + 1;
                todo.push_back(p);
            }
    }
    return distance_.emplace(paragraph, std::move(d)).first->second;
}

const std::vector<int>& GoalJudge::DistanceToEnding() {
    if (toEnding_.empty()) {
        toEnding_.assign(into_.size(), kFar);
        for (int e : endings_) {
            const std::vector<int>& d = DistanceTo(e);
            for (std::size_t p = 0; p < d.size(); ++p) toEnding_[p] = std::min(toEnding_[p], d[p]);
        }
    }
    return toEnding_;
}

int GoalJudge::Distance() {
    const auto at = static_cast<std::size_t>(std::clamp<int>(game.pr, 0, static_cast<int>(into_.size()) - 1));
    int best = orders_.empty() ? DistanceToEnding()[at] : INT_MAX;
    for (const std::vector<Milestone>& order : orders_) {
        // The walkthrough stands after the last of its milestones that holds
        // (a flag the story moves on or clears later leaves the earlier ones
        // behind it).
        std::size_t reached = 0;
        for (std::size_t k = 0; k < order.size(); ++k)
            if (game.StoryFlag[order[k].flag] >= order[k].value) reached = k + 1;
        const int lacking = static_cast<int>(order.size() - reached);
        const Milestone* next = reached < order.size() ? &order[reached] : nullptr;
        const int togo = next == nullptr        ? DistanceToEnding()[at]
                         : next->paragraph >= 0 ? DistanceTo(next->paragraph)[at]
                                                : 0;
        best = std::min(best, lacking * kMilestoneWeight + std::min(togo, kMilestoneWeight - 1));
    }
    return best;
}

void GoalJudge::Forget() {
    alive_.clear();
    dead_.clear();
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
    return result;
}

GoalResult GoalJudge::Search(const GoalBounds& bounds) {
    const auto began = Clock::now();
    GoalResult result;
    const std::unique_ptr<Snapshot> root = Take();
    route::Player::MakePartyWhole();
    std::vector<Node> nodes;
    std::unordered_map<std::string, int> byKey;
    // The first to expand on top: the nearest to the goal, then the fewest actions.
    using Entry = std::tuple<int, int, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;

    auto routeTo = [&nodes](int id, std::vector<route::Step>& steps) {
        std::vector<route::Step> back;
        for (int k = id; k >= 0 && nodes[static_cast<std::size_t>(k)].parent >= 0;
             k = nodes[static_cast<std::size_t>(k)].parent)
            back.push_back(nodes[static_cast<std::size_t>(k)].via);
        steps.assign(back.rbegin(), back.rend());
    };
    // Every state of this search that leads to `id` reaches what `id` reaches.
    auto alive = [&](int id, const std::string& how) {
        std::vector<std::vector<int>> before(nodes.size());
        for (std::size_t i = 0; i < nodes.size(); ++i)
            for (int k : nodes[i].next) before[static_cast<std::size_t>(k)].push_back(static_cast<int>(i));
        std::vector<bool> seen(nodes.size(), false);
        std::vector<int> todo{id};
        seen[static_cast<std::size_t>(id)] = true;
        while (!todo.empty()) {
            const int k = todo.back();
            todo.pop_back();
            alive_.emplace(nodes[static_cast<std::size_t>(k)].key, how);
            for (int p : before[static_cast<std::size_t>(k)])
                if (!seen[static_cast<std::size_t>(p)]) {
                    seen[static_cast<std::size_t>(p)] = true;
                    todo.push_back(p);
                }
        }
    };
    auto finish = [&](Verdict verdict) {
        result.verdict = verdict;
        result.states = static_cast<long>(nodes.size());
        Restore(*root);
        return result;
    };

    auto add = [&](int parent, const route::Step& via, const std::string& key) {
        Node n;
        n.parent = parent;
        n.via = via;
        n.depth = parent < 0 ? 0 : nodes[static_cast<std::size_t>(parent)].depth + 1;
        n.key = key;
        n.pr = game.pr;
        n.snapshot = Take();
        nodes.push_back(std::move(n));
        const int id = static_cast<int>(nodes.size()) - 1;
        byKey.emplace(key, id);
        queue.push({Distance(), nodes.back().depth, id});
        ++states_;
        return id;
    };

    const std::string rootKey = StoryKey(flagCap_);
    if (endings_.count(game.pr)) return finish(Verdict::kReachable);
    if (auto it = alive_.find(rootKey); it != alive_.end()) {
        result.known = it->second;
        return finish(Verdict::kReachable);
    }
    if (auto it = dead_.find(rootKey); it != dead_.end()) {
        result.region = it->second;
        return finish(Verdict::kSoftLock);
    }
    add(-1, route::Step{}, rootKey);
    std::set<int> deadReached;  // the regions of earlier soft-locks this one runs into
    while (!queue.empty()) {
        if (static_cast<long>(nodes.size()) >= bounds.states || SecondsSince(began) > bounds.seconds)
            return finish(Verdict::kUndecided);
        const int id = std::get<2>(queue.top());
        queue.pop();
        const std::unique_ptr<Snapshot> here = std::move(nodes[static_cast<std::size_t>(id)].snapshot);
        if (!here) continue;
        Restore(*here);
        const std::vector<route::Step> actions = ActionsHere();
        std::vector<int> next;
        for (const route::Step& a : actions) {
            Restore(*here);
            ++actions_;
            std::string error;
            if (!player_.Play(a, &error) || !player_.AtRest()) continue;  // no page to go on from
            route::Player::MakePartyWhole();
            if (endings_.count(game.pr)) {
                routeTo(id, result.route);
                result.route.push_back(a);
                nodes[static_cast<std::size_t>(id)].next = next;
                alive(id, "");
                return finish(Verdict::kReachable);
            }
            const std::string key = StoryKey(flagCap_);
            if (auto it = alive_.find(key); it != alive_.end()) {
                routeTo(id, result.route);
                result.route.push_back(a);
                result.known = it->second.empty() ? "a state an earlier search led to an ending" : it->second;
                const std::string how = it->second;
                nodes[static_cast<std::size_t>(id)].next = next;
                alive(id, how);
                return finish(Verdict::kReachable);
            }
            if (auto it = dead_.find(key); it != dead_.end()) {
                deadReached.insert(it->second.begin(), it->second.end());
                continue;
            }
            int k = -1;
            if (auto it = byKey.find(key); it != byKey.end()) k = it->second;
            else k = add(id, a, key);
            if (k != id && std::find(next.begin(), next.end(), k) == next.end()) next.push_back(k);
        }
        nodes[static_cast<std::size_t>(id)].next = std::move(next);
    }
    // Every state that can follow was played: none reaches an ending.
    std::set<int> region = deadReached;
    for (const Node& n : nodes) region.insert(n.pr);
    for (const Node& n : nodes) dead_[n.key] = region;
    result.region = region;
    return finish(Verdict::kSoftLock);
}

// ---------------------------------------------------------------------------
// The sweep.

namespace {

struct MilestoneState {
    std::string name;             // "walkthrough.route flag 45 = 1"
    std::vector<route::Step> in;  // the walkthrough's steps from the title to here
    std::unique_ptr<Snapshot> snapshot;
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

class Sweeper {
public:
    Sweeper(route::Player& player, GoalJudge& judge, const SweepOptions& options, SweepReport& report)
        : player_(player), judge_(judge), options_(options), report_(report) {}

    // Judges the shown state, reached from milestone `from` by `path`.
    Verdict Check(const MilestoneState& from, const std::vector<route::Step>& path, const std::string& what) {
        const GoalResult r = judge_.Judge(options_.bounds);
        if (r.verdict == Verdict::kUndecided) {
            ++report_.undecided;
            if (report_.undecidedExamples.size() < 20) {
                std::string steps;
                for (const route::Step& s : path) steps += " | " + route::FormatStep(s);
                report_.undecidedExamples.push_back(what + " from " + from.name + steps);
            }
        }
        if (r.verdict == Verdict::kSoftLock) SoftLockFound(from, path, r.region, what);
        return r.verdict;
    }

    void MilestoneChecks(std::vector<MilestoneState>& milestones) {
        for (std::size_t k = milestones.size(); k-- > 0;) {
            Restore(*milestones[k].snapshot);
            ++report_.milestones;
            if (Check(milestones[k], {}, "milestone") == Verdict::kReachable) ++report_.milestonesReachable;
            Progress("milestone", report_.milestones);
        }
    }

    // Every action at each milestone, options_.aroundDepth steps deep.
    void AroundChecks(std::vector<MilestoneState>& milestones) {
        for (std::size_t k = milestones.size(); k-- > 0;) {
            struct Open {
                std::unique_ptr<Snapshot> snapshot;
                std::vector<route::Step> path;
            };
            std::deque<Open> todo;
            std::set<std::string> seen;
            Restore(*milestones[k].snapshot);
            seen.insert(StoryKey(6));
            todo.push_back({Take(), {}});
            while (!todo.empty()) {
                Open open = std::move(todo.front());
                todo.pop_front();
                Restore(*open.snapshot);
                for (const route::Step& a : ActionsHere()) {
                    Restore(*open.snapshot);
                    std::string error;
                    ++report_.walkActions;
                    if (!player_.Play(a, &error) || !player_.AtRest()) continue;
                    route::Player::MakePartyWhole();
                    if (!seen.insert(StoryKey(6)).second) continue;
                    std::vector<route::Step> path = open.path;
                    path.push_back(a);
                    const std::unique_ptr<Snapshot> there = Take();
                    ++report_.around;
                    if (Check(milestones[k], path, "around") == Verdict::kReachable) ++report_.aroundReachable;
                    Progress("around", report_.around);
                    if (static_cast<int>(path.size()) < options_.aroundDepth) {
                        Restore(*there);
                        todo.push_back({Take(), std::move(path)});
                    }
                }
            }
        }
    }

    // States drawn from random play: a milestone, then 1..most random actions.
    void RandomChecks(std::vector<MilestoneState>& milestones) {
        Draw draw{0x9E3779B97F4A7C15ULL ^ (static_cast<std::uint64_t>(options_.seed) << 17)};
        for (int n = 0; n < options_.randomStates && !milestones.empty(); ++n) {
            const MilestoneState& from =
                milestones[static_cast<std::size_t>(draw.Below(static_cast<int>(milestones.size())))];
            Restore(*from.snapshot);
            const int steps = 1 + draw.Below(options_.mostRandomActions);
            std::vector<route::Step> path;
            for (int s = 0; s < steps; ++s) {
                const std::vector<route::Step> actions = ActionsHere();
                if (actions.empty()) break;
                const std::unique_ptr<Snapshot> before = Take();
                const route::Step a = actions[static_cast<std::size_t>(draw.Below(static_cast<int>(actions.size())))];
                std::string error;
                ++report_.walkActions;
                if (!player_.Play(a, &error) || !player_.AtRest()) {
                    Restore(*before);
                    continue;
                }
                route::Player::MakePartyWhole();
                path.push_back(a);
            }
            ++report_.random;
            if (Check(from, path, "random") == Verdict::kReachable) ++report_.randomReachable;
            Progress("random", report_.random);
        }
    }

private:
    void Progress(const char* what, int count) {
        if (options_.progress && count % 100 == 0)
            std::fprintf(stderr, "explorer: %d %s states judged, %ld actions, %ld states searched\n", count, what,
                         judge_.Actions(), judge_.States());
    }

    // A soft-lock: the act that shut the way is the last of the path after
    // which the ending could still be reached.
    void SoftLockFound(const MilestoneState& from, const std::vector<route::Step>& path, const std::set<int>& region,
                       const std::string& what) {
        const std::unique_ptr<Snapshot> locked = Take();
        FoundSoftLock lock;
        lock.from = what + " state from " + from.name;
        lock.route = from.in;
        lock.route.insert(lock.route.end(), path.begin(), path.end());
        lock.region = region;
        int shut = -1;
        for (int j = static_cast<int>(path.size()) - 1; j >= 0 && shut < 0; --j) {
            Restore(*from.snapshot);
            bool ok = true;
            for (int s = 0; s < j && ok; ++s) {
                std::string error;
                ok = player_.Play(path[static_cast<std::size_t>(s)], &error) && player_.AtRest();
                route::Player::MakePartyWhole();
            }
            if (!ok) break;
            if (judge_.Judge(options_.bounds).verdict != Verdict::kReachable) continue;
            shut = j;
            const Holding before = HoldingNow();
            std::string error;
            player_.Play(path[static_cast<std::size_t>(j)], &error);
            route::Player::MakePartyWhole();
            lock.lost = Lost(before, HoldingNow());
        }
        if (shut >= 0) lock.shutIndex = static_cast<int>(from.in.size()) + shut;
        // The same act shutting the same region is one finding.
        for (const FoundSoftLock& known : report_.softLocks)
            if (known.region == lock.region && known.shutIndex >= 0 && lock.shutIndex >= 0 &&
                route::FormatStep(known.route[static_cast<std::size_t>(known.shutIndex)]) ==
                    route::FormatStep(lock.route[static_cast<std::size_t>(lock.shutIndex)])) {
                Restore(*locked);
                return;
            }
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
        else out << "  the act that shut the way was not found after the milestone\n";
        out << "  the party can still reach: " << JoinSet(lock.region) << "\n  the route from the title:\n";
        for (const route::Step& s : lock.route) out << "    " << route::FormatStep(s) << "\n";
        return out.str();
    }

private:
    route::Player& player_;
    GoalJudge& judge_;
    const SweepOptions& options_;
    SweepReport& report_;
};

}  // namespace

bool Sweep(const SweepOptions& options, SweepReport& report, std::string* error) {
    const auto began = Clock::now();
    report = SweepReport{};
    learned = Learned{};
    PlaySession session;
    if (!session.Start(error)) return false;
    route::Player& player = session.player();

    // Each walkthrough played from the title; a snapshot at each milestone.
    std::vector<MilestoneState> milestones;
    std::vector<std::vector<Milestone>> orders;
    struct Walked {
        std::string name;
        std::vector<route::Step> steps;
        std::size_t first;  // the first step after which the story page waits
        std::unique_ptr<Snapshot> snapshot;
    };
    std::vector<Walked> walks;
    bool learnedReads = false;
    for (std::size_t w = 0; w < options.walkthroughs.size(); ++w) {
        const SweepOptions::Walkthrough& walk = options.walkthroughs[w];
        std::vector<route::Step> steps;
        if (!route::ParseRoute(walk.route, steps, error)) {
            *error = walk.name + ": " + *error;
            return false;
        }
        std::vector<Milestone> order = MilestonesOf(walk.draft.empty() ? walk.route : walk.draft);
        if (w > 0) {
            player.Stop();
            if (!player.Start(error)) return false;
        }
        int count = 0;
        std::size_t first = steps.size();
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (!player.Play(steps[i], error)) {
                *error = walk.name + ": " + *error;
                return false;
            }
            if (!learnedReads && player.AtRest()) {
                LearnWhatBodiesRead(Bodies());
                learnedReads = true;
            }
            if (first == steps.size() && player.AtRest()) {
                first = i;
                walks.push_back({walk.name, steps, i, Take()});
            }
            if (steps[i].kind != route::StepKind::kFlag) continue;
            for (Milestone& m : order)
                if (m.flag == steps[i].value && m.value == steps[i].expect && m.paragraph < 0) {
                    m.paragraph = game.pr;
                    break;
                }
            if (!player.AtRest()) continue;
            MilestoneState s;
            s.name = walk.name + " flag " + std::to_string(steps[i].value) + " = " + std::to_string(steps[i].expect);
            s.in.assign(steps.begin(), steps.begin() + static_cast<long>(i) + 1);
            s.snapshot = Take();
            milestones.push_back(std::move(s));
            ++count;
        }
        report.milestonesPerWalkthrough.push_back(count);
        orders.push_back(std::move(order));
    }

    report.waysBack = WaysBack();
    report.trusted = options.trustWalkthroughs;
    GoalJudge judge(player, orders, {2650, 2651, 2652, 2653});
    if (options.trustWalkthroughs)
        judge.Trust([&walks, &player](const std::function<void(const std::string& how)>& mark) {
            for (const Walked& walk : walks) {
                Restore(*walk.snapshot);
                for (std::size_t i = walk.first + 1; i <= walk.steps.size(); ++i) {
                    if (player.AtRest())
                        mark("on " + walk.name + " before line " + std::to_string(walk.steps[i - 1].line));
                    std::string error;
                    if (i == walk.steps.size() || !player.Play(walk.steps[i], &error)) break;
                }
            }
        });
    Sweeper sweeper(player, judge, options, report);
    sweeper.MilestoneChecks(milestones);
    if (options.aroundMilestones) sweeper.AroundChecks(milestones);
    sweeper.RandomChecks(milestones);
    report.actions = judge.Actions();
    report.states = judge.States();
    report.seconds = SecondsSince(began);
    return true;
}

std::string FormatSweep(const SweepReport& r) {
    std::ostringstream out;
    out << "The soft-lock judge"
        << (r.trusted ? " (the walkthroughs' states known to reach the last page)"
                      : " (every search finds an ending by itself)")
        << "\n";
    out << "  milestones judged: " << r.milestones << " (";
    for (std::size_t w = 0; w < r.milestonesPerWalkthrough.size(); ++w)
        out << (w ? " + " : "") << r.milestonesPerWalkthrough[w];
    out << "), the ending reachable from " << r.milestonesReachable << "\n";
    out << "  around the milestones: " << r.around << " states, the ending reachable from " << r.aroundReachable
        << "\n";
    out << "  drawn from random play: " << r.random << " states, the ending reachable from " << r.randomReachable
        << "\n";
    out << "  the services' ways back, from the body families (no distance runs through them): " << JoinSet(r.waysBack)
        << "\n";
    out << "  undecided (the bounds ran out): " << r.undecided << "\n";
    for (const std::string& s : r.undecidedExamples) out << "    " << s << "\n";
    const long played = r.actions + r.walkActions;
    out << "  searched: " << r.states << " states found, " << played << " actions played in "
        << static_cast<long>(r.seconds) << " s: " << static_cast<long>(played / std::max(r.seconds, 1e-3))
        << " states a second\n";
    out << "Soft-locks (" << r.softLocks.size() << ")\n";
    for (const FoundSoftLock& lock : r.softLocks) out << Sweeper::FormatSoftLock(lock);
    return out.str();
}

}  // namespace explorer
