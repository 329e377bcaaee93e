// The sweep's random walks: from the title or a milestone, a curious
// player's wandering (toward pages no play showed), the acts of the
// walkthroughs played in other orders, and the searches aside that find a
// place.
#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <sstream>
#include <utility>

#include "common/state.h"
#include "content/content.h"
#include "party/item_hooks.h"
#include "story/events/services.h"
#include "tools/explorer/goal.h"
#include "tools/explorer/goal_internal.h"
#include "tools/explorer/search.h"
#include "tools/play/story_state.h"

namespace explorer {

namespace {
// Pairs of (distance, what), the nearest first; as near, in the order given.
template <typename T>
void NearestFirst(std::vector<std::pair<int, T>>& pairs) {
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
}

// The page an act of a walk leads to: a choice's, or a counter's offer for
// what is laid on it (0: none known).
int LeadsTo(const route::Step& a) {
    if (a.kind == route::StepKind::kChoice) return a.value;
    if (a.kind == route::StepKind::kUse)
        for (const CounterScene& scene : kCounterScenes)
            if (scene.at == game.pr) return scene.to;
    return 0;
}

// What a search aside merges states on: what the story reads, and the
// registers a body's redirect reads (the dials' code, the door worked).
std::string AsideKey() {
    std::string key = StoryKey();
    for (const std::int16_t reg : {game.ShopPick, game.ServiceReturnParagraph, game.ReturnParagraph})
        key += "," + std::to_string(reg);
    return key;
}
}  // namespace

std::vector<route::Step> Sweeper::ActionsAndDeals(bool buying, bool sale) const {
    std::vector<route::Step> actions = ActionsHere();
    if (const int shop = buying ? CurrentShop() : 0; shop != 0)
        for (int slot = 1; slot <= kShopSlots; ++slot)
            if (content.ShopStock[kShopItem][slot][shop] != 0) actions.push_back(ActHere(route::StepKind::kBuy, slot));
    for (const CounterScene& scene : kCounterScenes) {
        if (scene.at != game.pr || (scene.at == kJunkCounter && !sale)) continue;
        std::set<int> laid = ItemsCarried();
        if (scene.at == kJunkCounter) {
            // The pieces no gate asks for, and the coins: what is counted
            // is not bought one by one.
            std::erase_if(laid, [this](int item) { return universe_.count(MakeGain(kGainItem, item)) > 0; });
            if (GoldCarried() > 0) laid.insert(kGoldCoins);
        }
        for (int item : laid) actions.push_back(ActHere(route::StepKind::kUse, item));
    }
    return actions;
}

void Sweeper::RandomChecks(std::vector<MilestoneState>& milestones, const MilestoneState& title) {
    for (int n = 0; n < options_.randomStates; ++n) {
        if (!MineWalk(static_cast<std::size_t>(n))) continue;
        Draw draw{0x9E3779B97F4A7C15ULL ^ (std::uint64_t{1} << 17) ^
                  (static_cast<std::uint64_t>(n + 1) * 0xD1B54A32D192ED03ULL)};
        for (int warm = 0; warm < 4; ++warm) draw.Below(2);
        const bool fromTitle = milestones.empty() || n % 2 == 0;
        const MilestoneState& from =
            fromTitle ? title : milestones[static_cast<std::size_t>(draw.Below(static_cast<int>(milestones.size())))];
        Restore(*from.snapshot);
        const int most = std::max(1, options_.mostRandomActions);
        const int least = fromTitle ? 1 : std::min(most, std::max(1, options_.leastFromMilestone));
        const int steps = least + draw.Below(most - least + 1);
        Walk walk{{}, {}, {}, from.had};
        {
            const Doing walking(*this, "random walks' own acts");
            SetOut(n, draw, from, fromTitle, walk.play);
            walk.visited.insert(game.pr);
            // A walk from a milestone seeks what this part has not painted.
            if (!fromTitle) {
                const Doing seeking(*this, "random walks' seeking");
                SeekTheUnseen(n, steps, walk);
            }
            Wander(draw, steps, walk);
        }
        const std::unique_ptr<Snapshot> end = Take();
        ++report_.random;
        if (fromTitle) ++report_.randomFromTitle;
        if (Check(walk.play.from, from.in, walk.path, "random") == Verdict::kReachable) ++report_.randomReachable;
        Restore(*end);
        if (n < options_.lossWalks) LossesAlong(walk.play);
        Progress("random", report_.random);
    }
    for (const auto& [p, times] : notFound_)
        if (painted_ == nullptr || !painted_->Has(p)) report_.soughtNotFound.insert(p);
}

void Sweeper::SetOut(int n, Draw& draw, const MilestoneState& from, bool fromTitle, Played& play) {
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

void Sweeper::SeekTheUnseen(int n, int steps, Walk& walk) {
    std::set<int> sought;
    for (int seek = 0; seek < options_.seeks && static_cast<int>(walk.path.size()) < steps; ++seek) {
        const int target = NearestUnseen((options_.part + n / options_.parts) % options_.parts, sought);
        if (target == 0) return;
        sought.insert(target);
        ++report_.sought;
        const std::size_t before = walk.path.size();
        const bool found = game.pr == target || PlayWayTo(target, options_.seekStates, nullptr, nullptr, walk);
        walk.Stood(before);
        if (!found) {
            ++notFound_[target];
            continue;
        }
        ++report_.soughtFound;
        walk.play.from +=
            ", seeking " + std::to_string(target) + " by " + std::to_string(walk.path.size() - before) + " acts";
    }
}

void Sweeper::SeekAgain(const std::vector<MilestoneState>& milestones, const std::set<int>& shownBefore) {
    if (options_.seekAgainStates <= 0 || painted_ == nullptr || milestones.empty()) return;
    long left = options_.seekAgainStates;
    const auto unseen = [&](int p) { return HasText(p) && !painted_->Has(p) && !shownBefore.count(p); };
    // The records are dealt as the walks are, round by round, so that
    // neighbours, which cost alike, fall to different parts.
    std::vector<int> records;
    for (int p = 1; p <= decltype(content.gopr)::Bound(); ++p)
        if (MineWalk(static_cast<std::size_t>(p)) && unseen(p)) records.push_back(p);
    if (records.empty()) return;
    // What each milestone can still show and where it stands, asked once.
    // Both walkthroughs stand in the same state at some milestones: each
    // state is sought from once.
    Outlooks outlooks{std::vector<std::set<int>>(milestones.size()), std::vector<int>(milestones.size())};
    std::set<std::string> keys;
    for (std::size_t k = milestones.size(); k-- > 0;) {
        Restore(*milestones[k].snapshot);
        if (!keys.insert(AsideKey()).second) continue;
        judge_->EndingInReach(&outlooks.regions[k]);
        outlooks.at[k] = game.pr;
    }
    std::vector<Sought> sought;
    std::deque<MilestoneState> famous;  // the real runs' states sought from
    for (int p : records) {
        if (const std::string why = NoStateShows(p); !why.empty())
            report_.seekAgainLines.push_back(std::to_string(p) + ": no state can show it: " + why);
        else if (Sought s = StartsOf(p, milestones, outlooks, famous); s.from.empty())
            report_.seekAgainLines.push_back(std::to_string(p) + ": no milestone can show it");
        else sought.push_back(std::move(s));
    }
    std::stable_sort(sought.begin(), sought.end(),
                     [](const Sought& x, const Sought& y) { return x.nearest < y.nearest; });
    // Each record is given an even share of the states left, so that one
    // whose searches open ways in turn does not leave the others untried.
    for (std::size_t k = 0; k < sought.size(); ++k) {
        const int p = sought[k].record;
        if (!unseen(p)) continue;  // painted on the way to an earlier one
        if (left <= 0) {
            report_.seekAgainUntried.insert(p);
            continue;
        }
        const long given = left / static_cast<long>(sought.size() - k) + 1;
        long share = given;
        if (SeekFrom(p, sought[k].from, share, sought[k].line)) ++report_.foundAgain;
        left -= given - share;
        report_.seekAgainStates += given - share;
        report_.seekAgainLines.push_back(sought[k].line);
    }
}

Sweeper::Sought Sweeper::StartsOf(int p, const std::vector<MilestoneState>& milestones, const Outlooks& outlooks,
                                  std::deque<MilestoneState>& famous) {
    std::vector<std::pair<int, std::size_t>> near;
    for (std::size_t k = milestones.size(); k-- > 0;)
        if (const int far = Far(outlooks.at[k], p); outlooks.regions[k].count(p) && far < kFar)
            near.push_back({far, k});
    NearestFirst(near);
    Sought s{p, near.empty() ? kFar : near.front().first, {}, std::to_string(p) + ": "};
    if (!near.empty()) {
        Restore(*milestones[near.front().second].snapshot);
        if (const std::set<int> asks = FameAskedOnTheWayInto(p); !asks.empty()) {
            s.nearest = std::min(s.nearest, FamousStates(p, asks, famous, s.from));
            if (s.from.empty())
                s.line += "held by the world's fame at " + JoinSet(asks) +
                          " (no real run's state that can still show it is famous); ";
        }
    }
    for (const auto& [far, k] : near) s.from.push_back(&milestones[k]);
    return s;
}

int Sweeper::FamousStates(int p, const std::set<int>& asks, std::deque<MilestoneState>& kept,
                          std::vector<const MilestoneState*>& from) {
    std::vector<std::pair<int, std::size_t>> near;  // (distance, state)
    for (std::size_t k = 0; k < famous_.size(); ++k) {
        int far = kFar;
        for (int page : asks) far = std::min(far, Far(famous_[k].snapshot->game.pr, page) + Far(page, p));
        if (far < kFar) near.push_back({far, k});
    }
    NearestFirst(near);
    int nearest = kFar;
    std::size_t asked = 0;
    for (const auto& [far, k] : near) {
        if (from.size() >= kMilestonesSeekingAgain || asked++ >= 2 * kMilestonesSeekingAgain) break;
        const FamousState& state = famous_[k];
        Restore(*state.snapshot);
        std::set<int> region;
        judge_->EndingInReach(&region);
        if (!region.count(p)) continue;
        const std::vector<route::Step>& steps = realSteps_[state.run];
        MilestoneState& start = kept.emplace_back();
        start.name = options_.realRuns[state.run].name + " famous at " + std::to_string(game.pr) + " (line " +
                     std::to_string(steps[state.steps - 1].line) + ")";
        start.in.assign(steps.begin(), steps.begin() + static_cast<long>(state.steps));
        start.snapshot = Take();
        HadNow(start.had, player_.FixedBattlesWon().size());
        from.push_back(&start);
        nearest = std::min(nearest, far);
    }
    return nearest;
}

bool Sweeper::SeekFrom(int p, const std::vector<const MilestoneState*>& from, long& budget, std::string& line) {
    for (std::size_t t = 0; t < from.size() && t < kMilestonesSeekingAgain && budget > 0; ++t) {
        const MilestoneState& milestone = *from[t];
        Walk walk = SetOutFrom(milestone, "a search from " + milestone.name + " for " + std::to_string(p));
        std::vector<int> opened;
        const bool found = OpenTheWay(p, nullptr, nullptr, kOpeningDepth, walk, budget, opened);
        line += (t ? ", " : "") + std::string(found ? "found from " : "not from ") + milestone.name;
        if (found) line += " by " + std::to_string(walk.path.size()) + " acts";
        if (!opened.empty()) line += " (by way of " + JoinSet(std::set<int>(opened.begin(), opened.end())) + ")";
        if (options_.losses && !walk.path.empty()) LossesAlong(walk.play);
        if (found) return true;
    }
    return false;
}

bool Sweeper::OpenTheWay(int place, const std::function<bool()>& done, const std::vector<Gate>* needs, int depth,
                         Walk& walk, long& budget, std::vector<int>& opened) {
    const auto playTo = [&](int to, const std::function<bool()>& met) {
        // Once a way is opened, the search for the place is the wider.
        const long wider = opened.empty() ? 1 : kSeekAgainWider;
        return PlayWayTo(to, options_.orderStates * kSeekAgainWider * wider, &budget, met, walk);
    };
    if (playTo(place, done)) return true;
    if (depth == 0 || budget <= 0) return false;
    std::size_t own = 0;
    const std::vector<Opener> tried = OpenersToTry(place, needs, own);
    for (std::size_t k = 0; k < tried.size() && budget > 0; ++k) {
        const bool first = k < own;
        const Opener& o = tried[k];
        const Gate gate = o.gate;
        if (GateHolds(gate)) continue;  // met on the way to an earlier one
        const long given = first ? budget / static_cast<long>(tried.size() - k) + 1 : budget;
        long share = given;
        // A full bag is met by buying, and the place then sought buying too
        // (the purchase whose goods find no room).
        const bool fills = fillsBags_;
        fillsBags_ = fills || (gate.test == StoryTest::kItemCallSucceeded && !gate.answer);
        bool found = OpenTheWay(
            o.page, [gate] { return GateHolds(gate); }, &o.needs, depth - 1, walk, share, opened);
        budget -= given - share;
        if (found) {
            opened.push_back(o.page);
            found = playTo(place, done);
        }
        fillsBags_ = fills;
        if (found) return true;
    }
    return false;
}

std::vector<Opener> Sweeper::OpenersToTry(int place, const std::vector<Gate>* needs, std::size_t& ownCount) {
    // The tests that hold the way shut, each sought at the nearest pages
    // that meet it (by the graph, from here to the page and on to `place`).
    std::vector<std::pair<int, Opener>> openers;
    std::vector<Opener> candidates;
    if (needs == nullptr) candidates = Openers(place);
    else
        for (const Gate& gate : *needs)
            if (!GateHolds(gate))
                for (const Opener& o : OpenersOf(gate))
                    if (o.page != place) candidates.push_back(o);
    for (const Opener& o : candidates)
        if (const int in = Far(game.pr, o.page), on = Far(o.page, place); in < kFar && on < kFar)
            openers.push_back({in + on, o});
    NearestFirst(openers);
    // The place's own tests first: the nearest pages that meet a test of
    // its own way in, then the nearest of all as before (the ways into the
    // pages that lead to it too), which an own test among them is left to.
    // A page nearer by the graph behind the place does not draw every try
    // off the test its own way in asks for (a key the mine's door at 459
    // turns away, given at 501 or 502, before the other key's use there).
    std::vector<Opener> own, nearest;
    for (const auto& [far, o] : openers)
        if (nearest.size() < kOpenersTried) nearest.push_back(o);
    const auto among = [](const std::vector<Opener>& list, const Opener& o) {
        return std::any_of(list.begin(), list.end(), [&o](const Opener& x) { return x.SamePlace(o); });
    };
    for (const auto& [far, o] : openers)
        if (needs == nullptr && o.depth == 0 && own.size() < kOpenersTried && !among(own, o) && !among(nearest, o))
            own.push_back(o);
    ownCount = own.size();
    own.insert(own.end(), nearest.begin(), nearest.end());
    return own;
}

int Sweeper::Far(int from, int to) {
    const std::vector<int>& distance = judge_->DistanceTo(to);
    const auto at = static_cast<std::size_t>(from);  // a page below 0 is past them all
    return at < distance.size() ? distance[at] : kFar;
}

int Sweeper::NearestUnseen(int share, const std::set<int>& besides) {
    std::set<int> region;
    judge_->EndingInReach(&region);
    int best = 0;
    std::pair<bool, int> nearest{true, kFar};
    for (int p : region) {
        if (!HasText(p) || (painted_ != nullptr && painted_->Has(p)) || notFound_[p] >= kSeeksPerRecord ||
            besides.count(p))
            continue;
        const std::pair<bool, int> here{p % options_.parts != share, Far(game.pr, p)};
        if (here.second < kFar && here < nearest) {
            nearest = here;
            best = p;
        }
    }
    return best;
}

void Sweeper::Wander(Draw& draw, int steps, Walk& walk) {
    int failures = 0;
    while (static_cast<int>(walk.path.size()) < steps && failures < 8) {
        std::vector<route::Step> actions = ActionsAndDeals(true, false);
        if (actions.empty()) break;
        std::vector<route::Step> fresh, unseen;
        for (const route::Step& a : actions) {
            const int to = LeadsTo(a);
            if (to == 0) continue;
            if (!walk.visited.count(to)) fresh.push_back(a);
            if (painted_ != nullptr && !painted_->Has(to) && !walk.tried.count({game.pr, to})) unseen.push_back(a);
        }
        const std::vector<route::Step>& pool = !unseen.empty() && draw.Below(3) != 0  ? unseen
                                               : !fresh.empty() && draw.Below(3) != 0 ? fresh
                                                                                      : actions;
        const route::Step a = pool[static_cast<std::size_t>(draw.Below(static_cast<int>(pool.size())))];
        const int from = game.pr;
        if (!PlayAct(a, walk)) {
            ++failures;
            continue;
        }
        if (LeadsTo(a) != 0) walk.tried.insert({from, LeadsTo(a)});
        failures = 0;
        walk.visited.insert(game.pr);
        if (options_.endings.count(game.pr)) break;
    }
}

bool Sweeper::PlayAct(const route::Step& a, Walk& walk) {
    const std::unique_ptr<Snapshot> before = Take();
    if (!PlayCalm(a, walk.had)) {
        Restore(*before);
        return false;
    }
    walk.path.push_back(a);
    walk.play.route.push_back(a);
    report_.shown.insert(game.pr);
    walk.play.at.push_back({Take(), walk.had, walk.play.route.size()});
    return true;
}

bool Sweeper::PlayWayTo(int place, long states, long* budget, const std::function<bool()>& done, Walk& walk) {
    const std::optional<std::vector<route::Step>> acts = WayTo(place, states, budget, done);
    if (!acts) return false;
    for (const route::Step& a : *acts)
        if (!PlayAct(a, walk)) return false;
    return done ? done() : game.pr == place;
}

bool Sweeper::MakeFor(const SweepOptions::Stop& stop, Walk& walk) {
    if (game.pr != stop.at && !PlayWayTo(stop.at, options_.orderStates, nullptr, nullptr, walk)) return false;
    if (stop.to < 0) return true;
    for (const route::Step& a : ActionsHere())
        if ((a.kind == route::StepKind::kChoice && a.value == stop.to) ||
            (a.kind == route::StepKind::kChoiceSlot && a.label == std::to_string(stop.to)))
            return PlayAct(a, walk);
    return false;
}

std::optional<std::vector<route::Step>> Sweeper::WayTo(int place, long states, long* budget,
                                                       const std::function<bool()>& done) {
    const std::vector<int>& distance = judge_->DistanceTo(place);
    const auto far = [&]() -> std::optional<long> {
        const auto p = static_cast<std::size_t>(game.pr);
        if (p >= distance.size()) return std::nullopt;
        return distance[p];
    };
    Search search({.key = AsideKey,
                   .actions = [this](int) { return ActionsAndDeals(fillsBags_, true); },
                   .play = [this](const route::Step& a) { return PlayedAside(a); },
                   .admit =
                       [&](int, const std::string&) {
                           return (done ? done() : game.pr == place) ? Search::Met::kGoal : Search::Met::kNew;
                       },
                   // As near, the fewest acts first; a search that fills
                   // the bags makes for the fullest first.
                   .rank = [&](int id) -> std::optional<Search::Rank> {
                       if (id == 0) return Search::Rank{far().value_or(INT_MAX), 0};
                       if (!far()) return std::nullopt;
                       return Search::Rank{*far(), fillsBags_ ? -RowsTaken() : search.At(id).depth};
                   },
                   .states = budget == nullptr ? states : std::min(states, *budget + 1)});
    search.Start();
    const std::unique_ptr<Snapshot> start = Take();
    const bool found = search.Run() == Search::End::kGoal;
    if (budget != nullptr) *budget -= static_cast<long>(search.Size()) - 1;
    Restore(*start);
    if (!found) return std::nullopt;
    return search.StepsTo(search.Ended());
}

bool Sweeper::PlayedAside(const route::Step& a, Gains* had) {
    std::string error;
    const std::size_t won = player_.FixedBattlesWon().size();
    const bool played = player_.Play(a, &error) && player_.AtRest();
    if (played) {
        PagesPainted::Entered(a);
        route::Player::MakePartyWhole();
        if (had != nullptr) HadNow(*had, won);
    }
    player_.ForgetBattlesAfter(won);
    return played;
}

namespace {
// An act as the report names it: its heading's first words.
std::string Called(const Act& act) {
    return "\"" + act.name.substr(0, std::min<std::size_t>(act.name.find_first_of(".;("), 48)) + "\"";
}
}  // namespace

std::vector<Act> ActsOf(std::string_view draft, const std::vector<Milestone>& milestones,
                        const std::vector<const MilestoneState*>& states, const MilestoneState* start) {
    // The draft's steps as the route player reads them (a line it cannot
    // read was said where the milestones were read), and its headings: the
    // lines that are a comment alone, by their number.
    std::vector<route::Step> steps;
    std::string unread;
    route::ParseRoute(draft, steps, &unread);
    std::vector<std::pair<int, std::string>> headings;
    std::istringstream in{std::string(draft)};
    for (auto [line, text] = std::pair{1, std::string()}; std::getline(in, text); ++line)
        if (const std::string heading = route::Trim(text); !heading.empty() && heading[0] == '#')
            headings.push_back({line, route::Trim(heading.substr(1))});
    std::vector<Act> acts(1);
    std::size_t flags = 0, read = 0;  // the milestones met, the headings read
    bool stepped = false;             // a step since the last heading
    for (const route::Step& step : steps) {
        for (; read < headings.size() && headings[read].first < step.line; ++read) {
            if (stepped && !acts.back().goals.empty()) acts.emplace_back();
            if (stepped || acts.back().name.empty()) acts.back().name = headings[read].second;
            stepped = false;
        }
        stepped = true;
        if (step.kind != route::StepKind::kFlag || flags >= milestones.size()) continue;
        Act& act = acts.back();
        if (act.goals.empty()) act.before = flags == 0 ? start : states[flags - 1];
        act.goals.push_back(milestones[flags++]);
    }
    std::erase_if(acts, [](const Act& act) { return act.goals.empty() || act.before == nullptr; });
    return acts;
}

bool Sweeper::TakeAct(const Act& act, Walk& walk, const std::vector<const Act*>& without, bool firstOnly) {
    std::vector<std::pair<int, int>> unheld;  // the milestones of `without` not held before
    for (const Act* other : without)
        for (const Milestone& m : other->goals)
            if (game.StoryFlag[m.flag] != m.value) unheld.push_back({m.flag, m.value});
    for (const Milestone& m : act.goals) {
        const auto holds = [&m] { return game.StoryFlag[m.flag] == m.value; };
        if (!holds() && !PlayWayTo(m.paragraph, options_.orderStates, nullptr, holds, walk)) return false;
        for (const auto& [flag, value] : unheld)
            if (game.StoryFlag[flag] == value) return false;
        if (firstOnly) return true;
    }
    return true;
}

Sweeper::Walk Sweeper::SetOutFrom(const MilestoneState& from, const std::string& what) {
    Restore(*from.snapshot);
    Walk walk{{}, {}, {}, from.had};
    walk.play.from = what;
    walk.play.route = from.in;
    walk.play.at.push_back({Take(), from.had, from.in.size()});
    return walk;
}

void Sweeper::Traced(const char* kind, Walk& walk) {
    if (kind != nullptr) ++report_.orders[kind];
    if (options_.progress) std::fprintf(stderr, "explorer: %s\n", walk.play.from.c_str());
    LossesAlong(walk.play);
}

void Sweeper::WithAndWithoutParking(const MilestoneState& from, const Act& act, const std::string& what) {
    if (options_.park.empty()) return;
    const auto park = [this](Walk& walk) {
        return std::all_of(options_.park.begin(), options_.park.end(),
                           [&](const SweepOptions::Stop& stop) { return MakeFor(stop, walk); });
    };
    Walk before = SetOutFrom(from, what + ", a companion parked before it");
    if (park(before) && TakeAct(act, before, {}, false)) Traced("parked before", before);
    Walk after = SetOutFrom(from, what + ", a companion parked after it");
    if (TakeAct(act, after, {}, false) && park(after)) Traced("parked after", after);
}

void Sweeper::Orders(const std::vector<std::vector<Act>>& walkthroughs) {
    std::size_t unit = 0;
    for (std::size_t wi = 0; wi < walkthroughs.size(); ++wi) {
        const std::vector<Act>& acts = walkthroughs[wi];
        const std::string& name = options_.walkthroughs[wi].name;
        for (std::size_t j = 0; j < acts.size(); ++j) {
            if (!Mine(unit++)) continue;
            const Act& act = acts[j];
            const std::string called = name + " " + Called(act);
            // Earlier: each act before it whose state lets it be taken
            // without any act between, the two then taken in the other
            // order; the first such is its earliest.
            bool earliest = true;
            for (std::size_t i = 0; i < j; ++i) {
                std::vector<const Act*> between;
                for (std::size_t k = i; k < j; ++k) between.push_back(&acts[k]);
                Walk walk = SetOutFrom(*acts[i].before, called + " before " + Called(acts[i]));
                if (!TakeAct(act, walk, between, true)) continue;
                TakeAct(act, walk, between, false);
                // Where the act passed over can no longer be taken after it,
                // the play still shows what it lost.
                Traced(TakeAct(acts[i], walk, {}, false) ? "swapped" : nullptr, walk);
                if (!std::exchange(earliest, false)) continue;
                ++report_.orders["earlier"];
                WithAndWithoutParking(*acts[i].before, act, called + " at its earliest");
            }
            // Later: the acts after it taken without it while it can still
            // be taken and none of them needs it, then the act.
            Walk late = SetOutFrom(*act.before, called);
            std::unique_ptr<Snapshot> latest;
            std::size_t past = 0, steps = 0;
            Gains had;
            for (std::size_t k = j + 1; k < acts.size() && TakeAct(acts[k], late, {&act}, false); ++k) {
                const std::unique_ptr<Snapshot> there = Take();
                Walk probe{{}, {}, {}, late.had};
                const bool open = TakeAct(act, probe, {}, true);
                Restore(*there);
                if (!open) break;
                latest = Take();
                had = late.had;
                past = k - j;
                steps = late.play.route.size();
            }
            if (past == 0) continue;
            Restore(*latest);
            late.had = had;
            late.play.route.resize(steps);
            while (!late.play.at.empty() && late.play.at.back().steps > steps) late.play.at.pop_back();
            late.play.from = called + " at its latest, after " + std::to_string(past) + " acts";
            MilestoneState after{late.play.from, late.play.route, Take(), late.had};
            TakeAct(act, late, {}, false);
            Traced("later", late);
            WithAndWithoutParking(after, act, late.play.from);
        }
    }
}

}  // namespace explorer
