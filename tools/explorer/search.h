// The one search of the explorer and its judge: from the shown state, every
// action a goal names is played and the states it comes to are merged on the
// goal's key, kept with their whole game while they wait, and played on in
// the order of the goal's rank (the lowest first). It is bounded by counted work only:
// the states found and the states played on (the states waiting are among
// those found).
// As near by the rank, the state found first is played on first.
//
// What it is for is its goal's: the search over every way ranks every state
// alike (breadth first) and keeps the graph whole for the soft-locks; the
// judge ranks by the milestones and the paragraph graph's distance still to
// go toward the ending; a detour or a record sought ranks by the distance to
// a place, and stops where the goal says it is reached.
#pragma once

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

class Search {
public:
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
        // leaves it (cut), kGoal ends the search with it... once it is kept.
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

    // Keeps the shown state as the start (node 0, or a further start).
    int Start();
    End Run();

    const std::vector<Node>& Nodes() const { return nodes_; }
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
