#include "tools/explorer/explorer.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <utility>

#include "app/shell.h"
#include "common/state.h"
#include "content/content.h"
#include "party/item_hooks.h"
#include "party/items.h"
#include "story/choices.h"
#include "tools/explorer/search.h"
#include "tools/play/story_state.h"
#include "tools/routes/draft_play.h"
#include "ui/screen_ids.h"

namespace explorer {

using namespace story_state;
namespace {

// The gold a probe hands the party to see whether gold opens a locked state.
constexpr int kProbeGold = 30000;
// States a probe may expand, looking for a way out of a locked region.
constexpr long kProbeStates = 400;
// A locked region of at most this many paragraphs that no probe opens is a
// loop: the party goes round a few pages for ever.
constexpr std::size_t kLoopParagraphs = 6;
// The values a line of the report lists at most.
constexpr std::size_t kListed = 40;

}  // namespace

namespace {

// The paragraphs a body of paragraph `p` declares it may redirect to.
std::vector<int> RedirectsOf(int p) { return route::Redirects(p, Bodies()); }

// ---------------------------------------------------------------------------
// The search.

// What a state the search kept holds (`Graph::found` says where it was
// found and what came of it), and whether it was cut.
struct Held {
    int partySize = 0;
    int gold = 0;
    std::set<int> items;
    std::vector<std::int64_t> facts;
    bool cut = false;
};

// The search's states (an ending counts as played on), each with what it holds.
struct Graph {
    std::vector<Search::Node> nodes;
    std::vector<Held> held;
    std::map<int, int> perParagraph;
    std::map<int, std::vector<int>> keptAt;   // the states kept at each paragraph
    std::set<std::pair<int, int>> flagsHeld;  // every (flag, value) a state held
    std::set<int> itemsHeld, sizesHeld;
};

// The search over every way: the one search (search.h) with every state
// ranked alike, so breadth first, and a state's share of its paragraph kept.
class Explorer {
public:
    // At most `budget` states expanded; `out` ends the search at the first
    // state found at a paragraph it names.
    Explorer(route::Player& player, const Options& options, Report& report, Graph& g, long budget,
             std::function<bool(int paragraph)> out = nullptr)
        : player_(player),
          options_(options),
          report_(report),
          g_(g),
          out_(std::move(out)),
          search_({.key = StoryKey,
                   .actions = [this](int) { return Actions(); },
                   .play = [this](const route::Step& a) { return Play(a); },
                   .admit = [this](int from, const std::string&) { return Admit(from); },
                   .rank = [this](int id) { return Keep(id); },
                   .expansions = budget}) {}

    // Plays on from the shown state.
    void Run() {
        route::Player::MakePartyWhole();
        facts_ = Facts();
        search_.Start();
        const Search::End end = search_.Run();
        g_.nodes = search_.TakeNodes();
        // The bound ran out at the state it was to expand next: every state
        // found after it that was not played on is cut, an ending too.
        const bool ranOut = end == Search::End::kExpansions;
        for (std::size_t i = 0; i < g_.nodes.size(); ++i) {
            Search::Node& n = g_.nodes[i];
            if (n.expanded) ++report_.expanded;
            n.expanded =
                n.expanded || (options_.endings.count(n.pr) && !(ranOut && static_cast<int>(i) > search_.Ended()));
            if (ranOut && !n.expanded && !g_.held[i].cut) {
                g_.held[i].cut = true;
                ++report_.cutByTotal;
            }
        }
    }

private:
    std::vector<route::Step> Actions() {
        if (options_.progress && ++expandedHere_ % 1000 == 0)
            std::fprintf(stderr, "explorer: %ld states expanded, %zu found\n", expandedHere_, g_.held.size());
        return ActionsHere();
    }

    bool Play(const route::Step& a) {
        std::string error;
        ++report_.actions;
        if (player_.Play(a, &error) && player_.AtRest()) {
            route::Player::MakePartyWhole();
            return true;
        }
        if (error.find("defeated") != std::string::npos) {
            if (report_.gameOverExamples.size() < 5)
                report_.gameOverExamples.push_back(route::FormatStep(a) + ": " + error);
            ++report_.gameOvers;
        } else {
            ++report_.stuck;
            if (report_.stuckExamples.size() < 5)
                report_.stuckExamples.push_back("at " + std::to_string(a.at) + " " + route::FormatStep(a) + ": " +
                                                error);
        }
        return false;
    }

    // A state not found before: cut at its paragraph (and its parent with
    // it, a successor not kept), the search's end (`out_`), or kept.
    Search::Met Admit(int from) {
        facts_ = Facts();
        if (CutAtParagraph()) {
            g_.held[static_cast<std::size_t>(from)].cut = true;
            return Search::Met::kLeft;
        }
        return out_ && out_(game.pr) ? Search::Met::kGoal : Search::Met::kNew;
    }

    // At a paragraph that keeps its share of states already: true (the state
    // cut) where a state kept there holds all its facts; else the states
    // waiting there whose facts it holds all of are left to it, as it
    // carries what they carry, and more.
    bool CutAtParagraph() {
        if (g_.perParagraph[game.pr] < options_.perParagraph) return false;
        const std::vector<int>& kept = g_.keptAt[game.pr];
        for (int k : kept) {
            const std::vector<std::int64_t>& held = g_.held[static_cast<std::size_t>(k)].facts;
            if (std::includes(held.begin(), held.end(), facts_.begin(), facts_.end())) {
                ++report_.cutByParagraph;
                return true;
            }
        }
        ++report_.keptUncovered;
        for (int k : kept) {
            Search::Node& waiting = search_.At(k);
            if (waiting.expanded || !waiting.snapshot) continue;
            const std::vector<std::int64_t>& held = g_.held[static_cast<std::size_t>(k)].facts;
            if (!std::includes(facts_.begin(), facts_.end(), held.begin(), held.end())) continue;
            waiting.snapshot.reset();
            g_.held[static_cast<std::size_t>(k)].cut = true;
            ++report_.superseded;
        }
        return false;
    }

    // The state kept as node `id`: what it holds. An ending is not played on.
    std::optional<Search::Rank> Keep(int id) {
        ++g_.perParagraph[game.pr];
        Held n;
        n.partySize = game.PartySize;
        n.gold = GoldCarried();
        n.items = ItemsCarried();
        n.facts = std::move(facts_);
        for (int f = 1; f < 501; ++f)
            if (game.StoryFlag[f] != 0) g_.flagsHeld.insert({f, game.StoryFlag[f]});
        g_.itemsHeld.insert(n.items.begin(), n.items.end());
        g_.sizesHeld.insert(game.PartySize);
        g_.held.push_back(std::move(n));
        g_.keptAt[game.pr].push_back(id);
        if (options_.endings.count(game.pr)) return std::nullopt;
        return Search::Rank{0, 0};
    }

    route::Player& player_;
    const Options& options_;
    Report& report_;
    Graph& g_;
    std::function<bool(int paragraph)> out_;
    Search search_;
    std::vector<std::int64_t> facts_;  // of the state admitted last
    long expandedHere_ = 0;
};

// Every node that can reach one of `goals` by the graph's edges.
std::vector<bool> Reaching(const Graph& g, const std::vector<bool>& goals) {
    const std::vector<std::vector<int>> before = NodesBefore(g.nodes);
    std::vector<int> from;
    for (std::size_t i = 0; i < goals.size(); ++i)
        if (goals[i]) from.push_back(static_cast<int>(i));
    return Flood(g.nodes.size(), from,
                 [&before](int k) -> const std::vector<int>& { return before[static_cast<std::size_t>(k)]; });
}

// The paragraphs a node can still reach.
std::set<int> RegionFrom(const Graph& g, int id) {
    const std::vector<bool> seen = Flood(g.nodes.size(), {id}, [&g](int k) -> const std::vector<int>& {
        return g.nodes[static_cast<std::size_t>(k)].next;
    });
    std::set<int> paragraphs;
    for (std::size_t k = 0; k < seen.size(); ++k)
        if (seen[k]) paragraphs.insert(g.nodes[k].pr);
    return paragraphs;
}

// The ways out of a region that the story declares (choices, and the
// redirects of the bodies they lead to; the bodies' redirects; the item
// hooks) and that the locked party never took.
std::vector<std::string> ShutWays(const std::set<int>& region) {
    std::vector<std::string> shut;
    auto add = [&](const std::string& from, int to, const std::string& how) {
        if (to > 0 && !region.count(to)) shut.push_back(from + "->" + std::to_string(to) + how);
    };
    for (int p : region) {
        const std::string at = std::to_string(p);
        const int rec = content.gopr[p];
        for (int c = 1; c <= 8; ++c) {
            if (!ChoiceLeadsSomewhere(c, rec)) continue;
            const int target = content.ChoiceTarget[c][rec];
            add(at, target, "");
            for (int t : RedirectsOf(target))
                if (t != target) add(at + "->" + std::to_string(target), t, " (redirect)");
        }
        for (int t : RedirectsOf(p)) add(at, t, " (redirect)");
        for (const ItemStoryHook& hook : kItemStoryHooks)
            if (hook.at == p) add(at, hook.to, " (item " + std::to_string(hook.item) + ")");
    }
    std::sort(shut.begin(), shut.end());
    shut.erase(std::unique(shut.begin(), shut.end()), shut.end());
    return shut;
}

// Where the states crowd: the paragraphs holding most of them, and how many
// different sets of facts there are (a line to stderr).
void PrintCrowding(const Graph& g) {
    std::map<int, int> at;
    std::set<std::vector<std::int64_t>> factSets;
    std::map<std::int64_t, int> factCount;
    for (std::size_t i = 0; i < g.held.size(); ++i) {
        ++at[g.nodes[i].pr];
        factSets.insert(g.held[i].facts);
        for (std::int64_t f : g.held[i].facts) ++factCount[f];
    }
    std::vector<std::pair<int, int>> crowd;
    for (const auto& [p, c] : at) crowd.push_back({c, p});
    std::sort(crowd.rbegin(), crowd.rend());
    std::fprintf(stderr, "explorer: %zu different sets of facts; most states at:", factSets.size());
    for (std::size_t k = 0; k < crowd.size() && k < 15; ++k)
        std::fprintf(stderr, " %d(%d)", crowd[k].second, crowd[k].first);
    std::fprintf(stderr, "\nexplorer: facts (kind, a, b: states):");
    for (const auto& [f, c] : factCount)
        std::fprintf(stderr, " %d,%d,%d:%d", static_cast<int>(f >> 40), static_cast<int>((f >> 20) & 0xfffff),
                     static_cast<int>(f & 0xfffff), c);
    std::fprintf(stderr, "\n");
}

// The paragraphs from none of whose states a way home was found (one state
// at least expanded), each with whether every state there was decided (none
// may reach a state that was not expanded).
struct AwayParagraph {
    bool away = true, expanded = false, decided = true;
};
std::map<int, AwayParagraph> AwayParagraphs(const Graph& g, const std::vector<bool>& homeward,
                                            const std::vector<bool>& open, const std::vector<bool>& isEnding) {
    std::map<int, AwayParagraph> there;
    for (std::size_t i = 0; i < g.nodes.size(); ++i) {
        AwayParagraph& a = there[g.nodes[i].pr];
        a.away = a.away && !homeward[i] && !isEnding[i];
        a.decided = a.decided && !open[i];
        a.expanded = a.expanded || g.nodes[i].expanded;
    }
    for (auto& [p, a] : there) a.away = a.away && a.expanded;
    return there;
}

// The away paragraphs grouped by the state graph's edges among them;
// `regionOf` receives each one's region.
std::vector<OneWayRegion> GroupAway(const Graph& g, std::map<int, AwayParagraph>& there,
                                    std::map<int, std::size_t>& regionOf) {
    std::map<int, std::set<int>> links;
    for (const Search::Node& node : g.nodes)
        for (int k : node.next) {
            const int a = node.pr, b = g.nodes[static_cast<std::size_t>(k)].pr;
            if (there[a].away && there[b].away) {
                links[a].insert(b);
                links[b].insert(a);
            }
        }
    std::vector<OneWayRegion> regions;
    for (const auto& [p, a] : there) {
        if (!a.away || regionOf.count(p)) continue;
        OneWayRegion region;
        region.decided = true;
        const std::vector<bool> linked = Flood(static_cast<std::size_t>(decltype(content.gopr)::Bound()) + 1, {p},
                                               [&links](int q) -> const std::set<int>& { return links[q]; });
        for (int q = 0; q < static_cast<int>(linked.size()); ++q)
            if (linked[static_cast<std::size_t>(q)]) {
                region.paragraphs.insert(q);
                region.decided = region.decided && there[q].decided;
                regionOf[q] = regions.size();
            }
        regions.push_back(std::move(region));
    }
    return regions;
}

// One-way regions: see OneWayRegion. A region is decided when none of its
// states may reach a state that was not expanded.
std::vector<OneWayRegion> OneWayRegions(const Graph& g, const std::vector<bool>& homeward,
                                        const std::vector<bool>& open, const std::vector<bool>& isEnding) {
    std::map<int, AwayParagraph> there = AwayParagraphs(g, homeward, open, isEnding);
    std::map<int, std::size_t> regionOf;
    std::vector<OneWayRegion> regions = GroupAway(g, there, regionOf);
    for (const Search::Node& node : g.nodes)
        for (int k : node.next) {
            const int a = node.pr, b = g.nodes[static_cast<std::size_t>(k)].pr;
            auto rb = regionOf.find(b);
            if (rb == regionOf.end()) continue;
            auto ra = regionOf.find(a);
            if (ra == regionOf.end() || ra->second != rb->second) regions[rb->second].entered.insert({a, b});
        }
    // A region that is only entered from another one-way region is part of
    // the way that region already leads; the report keeps the regions a
    // party can walk into from where it could still come home.
    std::vector<OneWayRegion> kept;
    for (OneWayRegion& r : regions) {
        bool fromHomeSide = false;
        for (const auto& [from, into] : r.entered) fromHomeSide = fromHomeSide || !regionOf.count(from);
        if (fromHomeSide) kept.push_back(std::move(r));
    }
    return kept;
}

// What a gate asks for that no state gives.
std::vector<std::string> NeverGiven(const Graph& g, const std::set<int>& paragraphs) {
    std::vector<std::string> never;
    for (int item : learned.items)
        if (!g.itemsHeld.count(item)) never.push_back("item " + std::to_string(item));
    for (const ItemStoryHook& hook : kItemStoryHooks)
        if (paragraphs.count(hook.at) && !g.itemsHeld.count(hook.item) && !learned.items.count(hook.item))
            never.push_back("item " + std::to_string(hook.item));
    for (const auto& [flag, value] : learned.flags)
        if (value != 0 && !g.flagsHeld.count({flag, value}))
            never.push_back("flag " + std::to_string(flag) + " = " + std::to_string(value));
    for (int size : learned.sizes)
        if (!g.sizesHeld.count(size)) never.push_back("party " + std::to_string(size));
    std::sort(never.begin(), never.end());
    never.erase(std::unique(never.begin(), never.end()), never.end());

    return never;
}

}  // namespace

const char* LockKindName(LockKind kind) {
    constexpr const char* kNames[] = {"loop", "gold", "companion", "item", "gate"};  // in LockKind's order
    return kNames[static_cast<int>(kind)];
}

namespace {
// The game at the story page the exploration starts from: a new game or
// the state a fixture sets up; then the flags, items and paragraph set by
// hand. `start` receives the route from the title.
bool StartExploring(route::Player& player, const Options& options, std::vector<route::Step>& start,
                    std::string* error) {
    // Random battles taken as fled (none is met), fixed ones won at once, the
    // party made whole after every action: the route player's calm, which
    // every route written begins with.
    start.clear();
    if (options.setUp) {
        player.BeCalm();
        if (!options.setUp(player, error) || !player.SettleStory(error)) return false;
    } else {
        start = {{.kind = route::StepKind::kCalm},
                 {.kind = route::StepKind::kSeed, .value = 1},
                 {.kind = route::StepKind::kNewGame}};
        for (const route::Step& s : start)
            if (!player.Play(s, error)) return false;
    }
    if (!player.AtRest()) {
        *error = "the start does not end on a story page";
        return false;
    }
    for (const auto& [flag, value] : options.setFlags) game.StoryFlag[flag] = static_cast<std::int16_t>(value);
    for (const auto& [item, count] : options.giveItems) PutInHerosBag(item, count);
    if (options.enter < 0) return true;
    screen.tit = kParagraph;
    game.pr = static_cast<std::int16_t>(options.enter);
    game.prpage = 0;
    game.ParaEventsDone = 0;
    InvalidateMainWindow();
    RunMainLoop();
    return player.SettleStory(error);
}

std::vector<route::Step> WithStart(const std::vector<route::Step>& start, const std::vector<route::Step>& tail) {
    std::vector<route::Step> all = start;
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
}

// The states, the paragraphs shown and never shown, and each ending by the
// first (shortest) way found.
std::set<int> CountWhatWasFound(const Graph& g, const Options& options, const std::vector<route::Step>& start,
                                Report& report) {
    const std::size_t n = g.nodes.size();
    report.states = static_cast<long>(n);
    std::set<int> paragraphs;
    for (const Search::Node& node : g.nodes) {
        paragraphs.insert(node.pr);
        report.longestRoute = std::max(report.longestRoute, node.depth);
    }
    report.paragraphsSeen = static_cast<int>(paragraphs.size());
    if (options.progress) PrintCrowding(g);
    for (int p = 0; p <= decltype(content.gopr)::Bound(); ++p)
        if ((p == 0 || content.gopr[p] != 0) && !paragraphs.count(p)) report.neverShown.insert(p);
    for (std::size_t i = 0; i < n; ++i)
        if (options.endings.count(g.nodes[i].pr) && !report.endings.count(g.nodes[i].pr)) {
            std::vector<route::Step> r = WithStart(start, StepsTo(g.nodes, static_cast<int>(i)));
            r.push_back({.kind = route::StepKind::kEnd, .value = g.nodes[i].pr});
            report.endings[g.nodes[i].pr] = r;
        }
    return paragraphs;
}

// What kind of lock the locked state `i` entered from outside is: a
// companion lost on the way in, an item a gate of the region asks for, or
// (until a probe tells more) a gate.
LockKind KindOfLock(const Graph& g, std::size_t i, const std::set<int>& region, const std::vector<bool>& locked,
                    const std::vector<int>& before) {
    const Held& node = g.held[i];
    for (int p : before)
        if (!locked[static_cast<std::size_t>(p)] && g.held[static_cast<std::size_t>(p)].partySize > node.partySize)
            return LockKind::kCompanion;
    // An item hook of the region whose item the party does not carry, or an
    // item a body of the region asks for that no state carries.
    for (const ItemStoryHook& hook : kItemStoryHooks)
        if (region.count(hook.at) && !region.count(hook.to) && !node.items.count(hook.item)) return LockKind::kItem;
    for (int p : region)
        if (auto it = learned.itemsReadAt.find(p); it != learned.itemsReadAt.end())
            for (int item : it->second)
                if (!g.itemsHeld.count(item)) return LockKind::kItem;
    return LockKind::kGate;
}

// The soft-lock the locked state `i` enters: its region, kind, route and why.
SoftLock LockEntered(const Graph& g, std::size_t i, std::set<int> region, LockKind kind,
                     const std::vector<route::Step>& start) {
    const Held& node = g.held[i];
    const Search::Node* parent =
        g.nodes[i].parent >= 0 ? &g.nodes[static_cast<std::size_t>(g.nodes[i].parent)] : nullptr;
    const std::vector<std::string> shut = ShutWays(region);
    SoftLock lock;
    lock.paragraph = g.nodes[i].pr;
    lock.anchor = *region.begin();
    lock.entered = {g.nodes[i].pr};
    lock.kind = kind;
    lock.region = std::move(region);
    lock.route = WithStart(start, StepsTo(g.nodes, static_cast<int>(i)));
    lock.entries = 1;
    std::ostringstream why;
    why << "gold " << node.gold << ", party " << node.partySize << ", items {" << JoinSet(node.items, kListed) << "}";
    if (parent) why << "; entered from " << parent->pr;
    why << "; shut:";
    std::size_t shown = 0;
    for (const std::string& s : shut)
        if (shown++ < 10) why << " " << s;
    if (shut.size() > 10) why << " ...";
    if (shut.empty()) why << " none (no way out is written)";
    lock.reason = why.str();
    return lock;
}

// Soft-locks: the locked states (no ending can follow, and every state that
// can follow was expanded) entered from a state that was not locked, one
// lock a region and kind.
void FindSoftLocks(const Graph& g, const std::vector<bool>& locked, const std::vector<route::Step>& start,
                   Report& report) {
    const std::size_t n = g.nodes.size();
    const std::vector<std::vector<int>> before = NodesBefore(g.nodes);
    std::vector<bool> entry(n, false);
    if (n > 0 && locked[0]) entry[0] = true;
    for (std::size_t i = 0; i < n; ++i)
        if (!locked[i])
            for (int k : g.nodes[i].next)
                if (locked[static_cast<std::size_t>(k)]) entry[static_cast<std::size_t>(k)] = true;
    std::map<std::pair<int, LockKind>, std::size_t> lockIndex;
    for (std::size_t i = 0; i < n; ++i) {
        if (!entry[i]) continue;
        const std::set<int> region = RegionFrom(g, static_cast<int>(i));
        const LockKind kind = KindOfLock(g, i, region, locked, before[i]);
        const auto key = std::make_pair(*region.begin(), kind);
        if (auto it = lockIndex.find(key); it != lockIndex.end()) {
            ++report.softLocks[it->second].entries;
            report.softLocks[it->second].region.insert(region.begin(), region.end());
            report.softLocks[it->second].entered.insert(g.nodes[i].pr);
            continue;
        }
        lockIndex.emplace(key, report.softLocks.size());
        report.softLocks.push_back(LockEntered(g, i, region, kind, start));
    }
}

// Probes of the locked states still of the general kind: with gold, does the
// party get out? Played again from the start along the route.
void ProbeGateLocks(route::Player& player, const Options& options, const Snapshot& root, std::size_t startSteps,
                    Report& report) {
    for (SoftLock& lock : report.softLocks) {
        if (lock.kind != LockKind::kGate) continue;
        Graph probe;
        Restore(root);
        bool replayed = true;
        for (std::size_t k = startSteps; replayed && k < lock.route.size(); ++k) {
            std::string why;
            replayed = player.Play(lock.route[k], &why);
            route::Player::MakePartyWhole();
        }
        if (!replayed || !player.AtRest()) continue;
        PutInHerosBag(kGoldCoins, kProbeGold);
        // Its figures and progress are not the search's: a report and
        // options of its own.
        Report scratch;
        Options quiet = options;
        quiet.progress = false;
        bool out = false;
        Explorer(player, quiet, scratch, probe, kProbeStates, [&](int reached) {
            out = out || !lock.region.count(reached) || options.endings.count(reached) > 0;
            return out;
        }).Run();
        if (out) lock.kind = LockKind::kGold;
        else if (lock.region.size() <= kLoopParagraphs) lock.kind = LockKind::kLoop;
    }
}

// Probes that changed the kind may have made two locks of one region and
// kind: the first (its route the shortest) keeps the other's entries.
void MergeLocks(std::vector<SoftLock>& locks) {
    std::stable_sort(locks.begin(), locks.end(), [](const SoftLock& a, const SoftLock& b) {
        return std::make_pair(a.anchor, static_cast<int>(a.kind)) < std::make_pair(b.anchor, static_cast<int>(b.kind));
    });
    for (std::size_t i = 1; i < locks.size();) {
        SoftLock& kept = locks[i - 1];
        const SoftLock& next = locks[i];
        if (next.anchor != kept.anchor || next.kind != kept.kind) {
            ++i;
            continue;
        }
        kept.entries += next.entries;
        kept.region.insert(next.region.begin(), next.region.end());
        kept.entered.insert(next.entered.begin(), next.entered.end());
        if (next.route.size() < kept.route.size()) {
            kept.route = next.route;
            kept.paragraph = next.paragraph;
            kept.reason = next.reason;
        }
        locks.erase(locks.begin() + static_cast<long>(i));
    }
}
}  // namespace

bool Explore(const Options& options, Report& report, std::string* error) {
    const auto began = std::chrono::steady_clock::now();
    report = Report{};
    report.options = options;
    learned = Learned{};
    PlaySession session;
    if (!session.Start(error)) return false;
    route::Player& player = session.player();
    std::vector<route::Step> start;
    if (!StartExploring(player, options, start, error)) return false;

    LearnWhatBodiesRead(Bodies());
    Graph g;
    Explorer search(player, options, report, g, options.maxStates);
    route::Player::MakePartyWhole();
    const std::unique_ptr<Snapshot> root = Take();
    search.Run();
    const std::set<int> paragraphs = CountWhatWasFound(g, options, start, report);

    // Alive: an ending can still be reached. Open: a state not expanded can be
    // reached, so what follows is not known.
    const std::size_t n = g.nodes.size();
    std::vector<bool> isEnding(n), isOpen(n), isHome(n);
    for (std::size_t i = 0; i < n; ++i) {
        isEnding[i] = options.endings.count(g.nodes[i].pr) > 0;
        isOpen[i] = g.held[i].cut || !g.nodes[i].expanded;
        isHome[i] = options.home.count(g.nodes[i].pr) > 0;
    }
    const std::vector<bool> alive = Reaching(g, isEnding);
    const std::vector<bool> open = Reaching(g, isOpen);
    const std::vector<bool> homeward = Reaching(g, isHome);
    std::vector<bool> locked(n);
    for (std::size_t i = 0; i < n; ++i) locked[i] = !alive[i] && !open[i];
    FindSoftLocks(g, locked, start, report);
    ProbeGateLocks(player, options, *root, start.size(), report);
    MergeLocks(report.softLocks);

    report.oneWay = OneWayRegions(g, homeward, open, isEnding);
    report.neverGiven = NeverGiven(g, paragraphs);
    report.goldBands = learned.gold;
    report.flagsRead = static_cast<int>(learned.flagsRead.size());
    report.hourBands = learned.hours;
    report.deadlineRead = learned.deadline;
    report.dayParityRead = learned.parity;
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return true;
}

std::string DescribeSetUp(const Options& o) {
    if (o.setFlags.empty() && o.giveItems.empty() && o.enter < 0) return "";
    std::string out = "set up by hand:";
    for (const auto& [flag, value] : o.setFlags)
        out += " flag " + std::to_string(flag) + " = " + std::to_string(value) + ",";
    for (const auto& [item, count] : o.giveItems)
        out += " item " + std::to_string(item) + " x " + std::to_string(count) + ",";
    if (o.enter >= 0) out += " entering " + std::to_string(o.enter);
    if (out.back() == ',') out.pop_back();
    return out;
}

std::string FormatRoute(const std::vector<route::Step>& steps, const std::string& comment) {
    std::string out = "# " + comment + "\n";
    for (const route::Step& s : steps) out += route::FormatStep(s) + "\n";
    return out;
}

std::vector<std::string> FindingLines(const Report& report) {
    std::vector<std::string> lines;
    for (int e : report.options.endings)
        if (!report.endings.count(e)) lines.push_back("unreachable ending " + std::to_string(e));
    for (const SoftLock& lock : report.softLocks)
        lines.push_back("soft-lock " + std::to_string(lock.anchor) + " " + LockKindName(lock.kind));
    for (const OneWayRegion& r : report.oneWay)
        if (r.decided) lines.push_back("one-way " + std::to_string(*r.paragraphs.begin()));
    for (const std::string& s : report.neverGiven) lines.push_back("never given " + s);
    return lines;
}

namespace {

// What the search found and where its bounds cut it.
void PrintFound(std::ostream& out, const Report& r) {
    const Options& o = r.options;
    out << "The story explorer\n";
    if (!DescribeSetUp(o).empty()) out << "  started from a story " << DescribeSetUp(o) << "\n";
    out << "  states: " << r.states << " found, " << r.expanded << " expanded, " << r.actions << " actions played, "
        << r.paragraphsSeen << " paragraphs seen, longest shortest way " << r.longestRoute << " actions, "
        << static_cast<long>(r.seconds) << " s\n";
    out << "  bounds: at most " << o.maxStates << " states expanded";
    out << ", " << o.perParagraph << " states kept at one paragraph, flag values above " << kFlagCap << " merged\n";
    out << "  kept beyond the bound at their paragraph as no state kept there holds all their facts (flags' "
           "values, items, members, gold bands): "
        << r.keptUncovered << "\n";
    out << "  left to a state kept later at their paragraph that holds all their facts, before they were expanded: "
        << r.superseded << "\n";
    out << "  cut: " << r.cutByTotal << " states found but not expanded (the bound on states or time), "
        << r.cutByParagraph
        << " states not kept (their paragraph was full and a state kept there held all their facts); what may follow them is undecided\n";
    out << "  game overs: " << r.gameOvers << "; actions that did not come back to a page: " << r.stuck << "\n";
    for (const std::string& s : r.gameOverExamples) out << "    " << s << "\n";
    for (const std::string& s : r.stuckExamples) out << "    " << s << "\n";
}

// What states are merged on, what the search leaves out, and the pages no
// state showed.
void PrintMergedAndLeftOut(std::ostream& out, const Report& r) {
    out << "  merged on: the paragraph, every flag a body reads (" << r.flagsRead
        << " flags), the party and its members, the items carried, gold in bands at {" << JoinSet(r.goldBands, kListed)
        << "}, the hour in bands at {" << JoinSet(r.hourBands, kListed) << "}"
        << (r.deadlineRead ? ", the date against the deadline" : "") << (r.dayParityRead ? ", the day's parity" : "")
        << "\n";
    out << "  left out: buying and selling, the counters (appraisal, repair, curses), spells (the melting spell at "
           "873), equipping, random battles (taken as fled), the party's strength (made whole after every "
           "action; fixed battles taken as won), saving and loading\n";
    out << "Paragraphs never shown waiting for the player (" << r.neverShown.size()
        << "): " << JoinSet(r.neverShown, 10000) << "\n";
}

// The endings and the soft-locks.
void PrintEndingsAndLocks(std::ostream& out, const Report& r) {
    out << "Endings\n";
    for (int e : r.options.endings) {
        auto it = r.endings.find(e);
        if (it == r.endings.end()) out << "  " << e << ": not reached\n";
        else out << "  " << e << ": reached in " << it->second.size() << " steps\n";
    }
    out << "Soft-locks (" << r.softLocks.size() << ")\n";
    for (const SoftLock& lock : r.softLocks) {
        out << "  " << lock.anchor << " " << LockKindName(lock.kind) << ": " << lock.entries
            << " locked states entered at {" << JoinSet(lock.entered, kListed) << "}\n";
        out << "    the shortest way in ends at " << lock.paragraph << " after " << lock.route.size()
            << " steps: " << lock.reason << "\n";
        out << "    region: " << JoinSet(lock.region, kListed) << "\n";
    }
}

// The one-way regions and what no state was given.
void PrintOneWayAndNeverGiven(std::ostream& out, const Report& r) {
    out << "One-way regions (" << r.oneWay.size() << ")\n";
    for (const OneWayRegion& region : r.oneWay) {
        out << "  " << (region.decided ? "" : "(not decided: states of it were not expanded) ") << "{"
            << JoinSet(region.paragraphs, kListed) << "} entered from";
        std::size_t k = 0;
        for (const auto& [from, into] : region.entered)
            if (k++ < 12) out << " " << from << "->" << into;
        if (region.entered.size() > 12) out << " ...";
        out << "\n";
    }
    out << "Asked for by a gate, given by no state found (" << r.neverGiven.size() << ")\n";
    for (const std::string& s : r.neverGiven) out << "  " << s << "\n";
}

}  // namespace

std::string FormatReport(const Report& r) {
    std::ostringstream out;
    PrintFound(out, r);
    PrintMergedAndLeftOut(out, r);
    PrintEndingsAndLocks(out, r);
    PrintOneWayAndNeverGiven(out, r);
    return out.str();
}

}  // namespace explorer
