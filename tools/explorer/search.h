// The one search of the explorer and its judge: from the shown state, every
// action its goal names is played, the states it comes to are merged on the
// goal's key, each waits with its whole game cloned, and they are played on
// lowest rank first (as low, the first found). It is bounded by counted work
// only: the states found, or the states played on. Its goal makes it what it
// is for: every state ranked alike (breadth first) from a new game; the
// milestones and the way still to go to the ending for the judge; the
// distance to a place for an order's act or a record sought.
#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tools/play/story_state.h"
#include "tools/routes/route_play.h"

namespace explorer {

using story_state::Snapshot;

// The nodes of a graph (each with its `next` nodes) that lead to each.
template <typename Nodes>
std::vector<std::vector<int>> NodesBefore(const Nodes& nodes) {
    std::vector<std::vector<int>> before(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i)
        for (int k : nodes[i].next) before[static_cast<std::size_t>(k)].push_back(static_cast<int>(i));
    return before;
}

// Every node of `n` that `from` leads to along `next(k)` (the nodes after
// node k), `from` itself included.
template <typename Next>
std::vector<bool> Flood(std::size_t n, const std::vector<int>& from, Next next) {
    std::vector<bool> seen(n, false);
    std::vector<int> todo;
    for (int k : from)
        if (!seen[static_cast<std::size_t>(k)]) {
            seen[static_cast<std::size_t>(k)] = true;
            todo.push_back(k);
        }
    while (!todo.empty()) {
        const int k = todo.back();
        todo.pop_back();
        for (int m : next(k))
            if (!seen[static_cast<std::size_t>(m)]) {
                seen[static_cast<std::size_t>(m)] = true;
                todo.push_back(m);
            }
    }
    return seen;
}

// The actions from the first node of a search's `nodes` (the one of no
// parent) to node `id`: each node knows its `parent` (-1: none) and the
// action `via` that led to it from there.
template <typename Nodes>
std::vector<route::Step> StepsTo(const Nodes& nodes, int id) {
    std::vector<route::Step> steps;
    for (int k = id; k >= 0 && nodes[static_cast<std::size_t>(k)].parent >= 0;
         k = nodes[static_cast<std::size_t>(k)].parent)
        steps.push_back(nodes[static_cast<std::size_t>(k)].via);
    std::reverse(steps.begin(), steps.end());
    return steps;
}

class Search {
public:
    // The work every search did, in all: the states found and the actions
    // played (a figure for the report, by what the searches were for).
    struct Work {
        long states = 0, actions = 0;
    };
    static Work& Done();

    struct Node {
        int parent = -1;
        route::Step via;  // the action from the parent
        int depth = 0;
        int pr = 0;
        std::string key;
        std::unique_ptr<Snapshot> snapshot;  // while it waits to be played on
        std::vector<int> next;               // the states its actions came to (itself left out)
        bool expanded = false;               // every action from it was played
    };

    // What a state the search comes to is.
    enum class Met {
        kNew,   // go on: merged with a state found before, or kept as a new one
        kLeft,  // not kept, not linked (dead, cut, or decided elsewhere)
        kGoal,  // the search ends here
    };

    using Rank = std::pair<long, long>;
    struct Goal {
        // The key the shown state is merged on.
        std::function<std::string()> key = nullptr;
        // The actions at the shown state, which is node `id`.
        std::function<std::vector<route::Step>(int id)> actions = nullptr;
        // Plays `act` from the shown state: false where it comes to no page
        // to go on from (the game is restored before the next act).
        std::function<bool(const route::Step& act)> play = nullptr;
        // The state `act` from node `from` came to, before it is merged (a
        // state another search decided, or the goal itself): kGoal ends the
        // search with `from` and `act` (`Ended()`), kLeft leaves it.
        std::function<Met(int from, const route::Step& act, const std::string& key)> meet = nullptr;
        // A state not found before in this search, before it is kept: kLeft
        // leaves it (cut), kGoal keeps it and ends the search there.
        std::function<Met(int from, const std::string& key)> admit = nullptr;
        // The rank of a state just kept (node `id`, the shown state): the
        // lower the sooner it is played on; none: kept, never played on.
        std::function<std::optional<Rank>(int id)> rank = nullptr;
        long states = LONG_MAX;      // states found at most (the start counts)
        long expansions = LONG_MAX;  // states played on at most
    };

    enum class End {
        kGoal,        // the goal was met (`Ended()`)
        kStates,      // the states found reached the bound
        kExpansions,  // the states played on reached the bound
        kOut,         // nothing is left to play on (`Dropped()`: some were dropped)
    };

    explicit Search(Goal goal) : goal_(std::move(goal)) {}

    // Keeps the shown state as the start (node 0).
    int Start();
    End Run();

    const std::vector<Node>& Nodes() const { return nodes_; }
    std::vector<Node> TakeNodes() { return std::move(nodes_); }  // once it has run
    Node& At(int id) { return nodes_[static_cast<std::size_t>(id)]; }
    const Node& At(int id) const { return nodes_[static_cast<std::size_t>(id)]; }
    std::size_t Size() const { return nodes_.size(); }
    // Where it ended: the state the goal met (kGoal by `admit`), the state
    // from which `EndedBy()` came to it (kGoal by `meet`), or the state it was
    // to play on next (kExpansions).
    int Ended() const { return ended_; }
    const route::Step& EndedBy() const { return endedBy_; }
    bool Dropped() const { return dropped_; }  // states set aside beyond those kept
    // The actions from the start to node `id`.
    std::vector<route::Step> StepsTo(int id) const;
    // The states waiting are set aside (the best `keep` of them, the others
    // dropped) and taken up again, the latest set aside first, only when
    // every state waiting after them has been played on.
    void SetAside(std::size_t keep);

private:
    using Entry = std::tuple<long, long, int>;  // rank, the state's number
    int Keep(int parent, const route::Step& via, const std::string& key);
    std::optional<End> Expand(int id);

    Goal goal_;
    std::vector<Node> nodes_;
    std::unordered_map<std::string, int> byKey_;
    std::set<Entry> open_;
    std::vector<std::vector<Entry>> aside_;
    long expanded_ = 0;
    bool dropped_ = false;
    int ended_ = -1;
    route::Step endedBy_;
};

}  // namespace explorer
