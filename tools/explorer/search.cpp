/*
 * Runs a best-first search over game states. Start keeps the shown state; Run then takes the
 * lowest-ranked waiting state and hands it to Expand, which plays its actions and passes each
 * unseen key to Keep. A waiting state owns a snapshot of the game, given up once it is played on
 * or dropped. Start must come before Run, or nothing is waiting.
 */
#include "tools/explorer/search.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace explorer {

// One tally shared by all searches and not reset here, so a caller wanting one search's work takes
// the difference of two readings.
Search::Work& Search::Done() {
    static Work done;
    return done;
}

int Search::Start() { return Keep(-1, route::Step{}, goal_.key()); }

int Search::Keep(int parent, const route::Step& via, const std::string& key) {
    Node n;
    n.parent = parent;
    n.via = via;
    n.depth = parent < 0 ? 0 : At(parent).depth + 1;
    n.pr = game.pr;
    n.key = key;
    n.snapshot = story_state::Take();
    ++Done().states;
    const int id = static_cast<int>(nodes_.size());
    nodes_.push_back(std::move(n));
    byKey_.emplace(key, id);
    // Asked only after the node is stored, since a rank function may look up its depth or the
    // steps to it. Equal ranks fall back on the id: {0, 0, 3} is played on before {0, 0, 7}.
    if (const std::optional<Rank> rank = goal_.rank(id)) open_.insert({rank->first, rank->second, id});
    else At(id).snapshot.reset();
    return id;
}

void Search::SetAside(std::size_t keep) {
    if (open_.empty()) return;
    std::vector<Entry> aside;
    for (const Entry& e : open_) {
        if (aside.size() < keep) {
            aside.push_back(e);
        } else {
            At(std::get<2>(e)).snapshot.reset();
            dropped_ = true;
        }
    }
    aside_.push_back(std::move(aside));
    open_.clear();
}

Search::End Search::Run() {
    for (;;) {
        if (open_.empty()) {
            if (aside_.empty()) return End::kOut;
            open_.insert(aside_.back().begin(), aside_.back().end());
            aside_.pop_back();
        }
        // Checked between expansions only, so the last one may overshoot: with a bound of 100 and
        // 99 found, five new states make 104.
        if (static_cast<long>(nodes_.size()) >= goal_.states) return End::kStates;
        const int id = std::get<2>(*open_.begin());
        open_.erase(open_.begin());
        if (!At(id).snapshot) continue;
        if (expanded_ >= goal_.expansions) {
            ended_ = id;
            return End::kExpansions;
        }
        if (std::optional<End> end = Expand(id)) return *end;
    }
}

// Plays every action from state `id`.
std::optional<Search::End> Search::Expand(int id) {
    const std::unique_ptr<Snapshot> here = std::move(At(id).snapshot);
    story_state::Restore(*here);
    std::vector<int> next;
    for (const route::Step& a : goal_.actions(id)) {
        story_state::Restore(*here);
        ++Done().actions;
        if (!goal_.play(a)) continue;
        const std::string key = goal_.key();
        const Met met = goal_.meet ? goal_.meet(id, a, key) : Met::kNew;
        if (met == Met::kGoal) {
            At(id).next = std::move(next);
            ended_ = id;
            endedBy_ = a;
            return End::kGoal;
        }
        if (met == Met::kLeft) continue;
        int k = -1;
        bool goal = false;
        if (auto it = byKey_.find(key); it != byKey_.end()) {
            k = it->second;
        } else {
            const Met admitted = goal_.admit ? goal_.admit(id, key) : Met::kNew;
            if (admitted == Met::kLeft) continue;
            goal = admitted == Met::kGoal;
            k = Keep(id, a, key);
        }
        // Actions coming to states 4, 4 and `id` itself leave just 4 in `next`.
        if (k != id && std::find(next.begin(), next.end(), k) == next.end()) next.push_back(k);
        if (goal) {
            At(id).next = std::move(next);
            ended_ = k;
            return End::kGoal;
        }
    }
    // Looked up only now: Keep may have grown `nodes_`, which would leave an earlier reference
    // dangling.
    Node& n = At(id);
    n.next = std::move(next);
    n.expanded = true;
    ++expanded_;
    return std::nullopt;
}

std::vector<route::Step> Search::StepsTo(int id) const { return explorer::StepsTo(nodes_, id); }

}  // namespace explorer
