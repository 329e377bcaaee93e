// The pages never shown: every written record no play of the sweep showed,
// with the ways into it and why none was taken.
#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "party/item_hooks.h"
#include "platform/surface.h"
#include "story/choices.h"
#include "story/event_script.h"
#include "story/events/families.h"
#include "tools/explorer/goal.h"
#include "tools/explorer/goal_internal.h"
#include "tools/explorer/story_state.h"

namespace explorer {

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

void ForEachWay(const std::function<void(int from, int to, const std::string& how)>& way) {
    for (int p = 0; p <= decltype(content.gopr)::Bound(); ++p) {
        const int rec = content.gopr[p];
        if (p != 0 && rec == 0) continue;
        for (int c = 1; c <= 8; ++c)
            if (ChoiceLeadsSomewhere(c, rec)) way(p, content.ChoiceTarget[c][rec], kByAChoice);
    }
    for (const EventBody& body : Bodies())
        for (int t : body.redirects)
            if (t != 0) way(body.key, t, kByTheBody);
    for (const ItemStoryHook& hook : kItemStoryHooks) way(hook.at, hook.to, "item " + std::to_string(hook.item));
    for (const CounterScene& scene : kCounterScenes) way(scene.at, scene.to, "an item laid on the counter");
}

namespace {

// Walks every way through a body, depth first, by running it again with the
// answers taken so far: every flag, item, hour and party test answered
// either way, every draw each of its outcomes (a wide draw its ends).
class WayOracle : public StoryOracle {
public:
    std::vector<BodyWay> Walk(const EventBody& body, platform::Surface& dc) {
        std::vector<BodyWay> ways;
        script_.clear();
        do {
            pos_ = 0;
            way_ = BodyWay{body.key, body.key, {}, {}, {}};
            lastTake_ = 0;
            game.pr = body.key;
            game.ServiceAuctionPrice = 1;
            game.boss = 0;
            screen.SelectedMember = 1;
            body.run(body, dc);
            way_.lands = game.pr;
            ways.push_back(way_);
            while (!script_.empty() && script_.back().first + 1 >= script_.back().second) script_.pop_back();
            if (!script_.empty()) ++script_.back().first;
        } while (!script_.empty() && ways.size() < kMostWays);
        return ways;
    }

    bool Test(StoryTest test, int first, int second) override {
        if (test == StoryTest::kItemCallSucceeded && lastTake_ > 0) {
            test = StoryTest::kHoldsItem;
            first = lastTake_;
        }
        const bool answer = Decide(2) == 0;
        if (test == StoryTest::kFlag || test == StoryTest::kFlagBelow || test == StoryTest::kHoldsItem)
            way_.gates.push_back({test, first, second, answer});
        return answer;
    }
    int Draw(int low, int high) override {
        if (high - low < kWidestDraw) return low + Decide(high - low + 1);
        return Decide(2) == 0 ? low : high;
    }
    int Register(const std::int16_t* reg) override { return *reg; }
    bool RegisterTest(const std::int16_t*, int) override { return Decide(2) == 0; }
    void Effect(StoryEffect effect, int first, int second) override {
        if (effect == StoryEffect::kSetFlag) way_.flags.emplace_back(first, second);
        if (effect == StoryEffect::kStepFlag) way_.flags.emplace_back(first, -1);
        if (effect == StoryEffect::kGive) way_.items.insert(first);
        lastTake_ = effect == StoryEffect::kTake ? first : effect == StoryEffect::kGive ? 0 : lastTake_;
    }

private:
    static constexpr std::size_t kMostWays = 4096, kMostDecisions = 48;
    static constexpr int kWidestDraw = 8;
    // The answer to the next decision of `count` (past the deepest, the first).
    int Decide(int count) {
        if (pos_ < script_.size()) return script_[pos_++].first;
        if (script_.size() >= kMostDecisions) return 0;
        script_.emplace_back(0, count);
        ++pos_;
        return 0;
    }
    std::vector<std::pair<int, int>> script_;  // (answer taken, answers possible)
    std::size_t pos_ = 0;
    BodyWay way_;
    int lastTake_ = 0;
};

// Whether a way's effects make the gate hold.
bool Meets(const BodyWay& way, const Gate& gate) {
    if (gate.test == StoryTest::kHoldsItem) return gate.answer && way.items.count(gate.a) > 0;
    for (const auto& [flag, value] : way.flags) {
        if (flag != gate.a) continue;
        if (value < 0) return true;
        const bool holds = gate.test == StoryTest::kFlag ? value == gate.b : value < gate.b;
        if (holds == gate.answer) return true;
    }
    return false;
}

// The graph's ways, learned once: the pages a choice, an item's use or a
// counter's offer leads to (their own entry is a way in: a page only the
// bodies' redirects lead to is entered by those alone, as the coral fruit's
// giver at 487 by the mine's 477 once 457 is passed, and its own entry
// tells nothing of what holds it shut), and the pages with a way into each.
struct WayTables {
    std::set<int> enteredOtherThanByABody;
    std::map<int, std::set<int>> into;
};
const WayTables& Tables() {
    static const WayTables tables = [] {
        WayTables t;
        ForEachWay([&t](int from, int to, const std::string& how) {
            if (how != kByTheBody) t.enteredOtherThanByABody.insert(to);
            t.into[to].insert(from);
        });
        return t;
    }();
    return tables;
}

// Adds the opener where the list does not hold it yet.
void AddOnce(std::vector<Opener>& openers, Opener opener) {
    if (std::find(openers.begin(), openers.end(), opener) == openers.end()) openers.push_back(std::move(opener));
}

}  // namespace

const std::vector<BodyWay>& BodyWays() {
    static const std::vector<BodyWay> ways = [] {
        std::vector<BodyWay> out;
        const std::unique_ptr<Snapshot> start = Take();
        const StoryReadHook observer = StoryReadObserver;
        StoryReadObserver = nullptr;
        platform::Surface dc(1024, 768);
        WayOracle oracle;
        StoryAbstractOracle = &oracle;
        for (const EventBody& body : Bodies()) {
            if (body.run == nullptr) continue;
            std::vector<BodyWay> ways = oracle.Walk(body, dc);
            out.insert(out.end(), ways.begin(), ways.end());
        }
        StoryAbstractOracle = nullptr;
        StoryReadObserver = observer;
        Restore(*start);
        return out;
    }();
    return ways;
}

bool GateHolds(const Gate& gate) {
    bool holds = false;
    if (gate.test == StoryTest::kHoldsItem) holds = ItemsCarried().count(gate.a) > 0;
    else if (gate.test == StoryTest::kFlag) holds = game.StoryFlag[gate.a] == gate.b;
    else holds = game.StoryFlag[gate.a] < gate.b;
    return holds == gate.answer;
}

std::vector<Gate> ShutGates(int q) {
    std::vector<Gate> shut;
    const bool byItsEntry = Tables().enteredOtherThanByABody.count(q) > 0;
    for (const BodyWay& way : BodyWays()) {
        if (way.lands != q || (way.entered == q) != byItsEntry) continue;
        std::vector<Gate> failing;
        for (const Gate& gate : way.gates)
            if (!GateHolds(gate)) failing.push_back(gate);
        if (failing.empty()) return {};
        shut.insert(shut.end(), failing.begin(), failing.end());
    }
    const std::set<int> carried = ItemsCarried();
    for (const ItemStoryHook& hook : kItemStoryHooks)
        if (hook.to == q && !carried.count(hook.item)) shut.push_back({StoryTest::kHoldsItem, hook.item, 0, true});
    return shut;
}

std::vector<Opener> OpenersOf(const Gate& gate) {
    std::vector<Opener> openers;
    for (const BodyWay& way : BodyWays())
        if (Meets(way, gate)) AddOnce(openers, {way.entered, gate, way.gates});
    for (const ItemStoryHook& hook : kItemStoryHooks)
        if (hook.flag != 0 && Meets({0, 0, {}, {{hook.flag, hook.flag_value}}, {}}, gate))
            AddOnce(openers, {hook.at, gate, {{StoryTest::kHoldsItem, hook.item, 0, true}}});
    return openers;
}

std::vector<Opener> Openers(int p) {
    const std::map<int, std::set<int>>& into = Tables().into;
    std::vector<Gate> shut;
    std::set<int> near = {p};
    std::vector<int> ring = {p};
    for (int depth = 0; depth < kGateDepth && !ring.empty(); ++depth) {
        std::vector<int> next;
        for (int q : ring) {
            const std::vector<Gate> gates = ShutGates(q);
            shut.insert(shut.end(), gates.begin(), gates.end());
            if (const auto it = into.find(q); it != into.end())
                for (int r : it->second)
                    if (near.insert(r).second) next.push_back(r);
        }
        ring = std::move(next);
    }
    std::vector<Opener> openers;
    for (const Gate& gate : shut)
        for (const Opener& o : OpenersOf(gate)) AddOnce(openers, o);
    return openers;
}

namespace {

// paragraph -> the paragraphs with a way into it -> how ("a choice", "the body", "item N")
using WaysInto = std::map<int, std::map<int, std::set<std::string>>>;

// The line of a record a choice entered and no play painted.
std::string EnteredLine(int p, const WaysInto& into, const std::set<int>& shown) {
    std::set<int> from;
    if (const auto it = into.find(p); it != into.end())
        for (const auto& [q, how] : it->second)
            if (shown.count(q) && how.count(kByAChoice)) from.insert(q);
    return std::to_string(p) + ": entered by a choice from " + JoinSet(from, 8) +
           ", its body sends the party on before the page is painted";
}

// The records next to a shown page that `p` lies behind: back along the
// ways in through paragraphs no play showed.
std::set<int> GatesBehind(int p, WaysInto& into, const std::set<int>& shown) {
    const auto nextToShown = [&](int q) {
        return std::any_of(into[q].begin(), into[q].end(), [&](const auto& way) { return shown.count(way.first) > 0; });
    };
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
    return gates;
}

}  // namespace

// Every written record no play showed, with the ways into it and whether
// any of them was shown, sorted into three kinds: (a) a way in from a page a
// play showed was never taken (a choice the walks and searches passed by, or
// a body's redirect or an item's use, on a counter too, whose tests never held there); (b) every
// way in comes from pages no play showed: the line names the records of
// kind (a) it lies behind; (c) nothing leads to it, or nothing a play showed
// leads towards it. `kinds` receives the count of each. A record a choice
// entered and whose body sent the party on before its page was painted is
// told apart, with the choices that entered it, and counts as passed
// through for the records behind it.
std::vector<std::string> NeverShown(const std::set<int>& painted, const std::set<int>& entered, std::string* kinds,
                                    std::vector<std::string>* enteredLines) {
    std::set<int> shown = painted;
    shown.insert(entered.begin(), entered.end());
    WaysInto into;
    ForEachWay([&into](int from, int to, const std::string& how) { into[to][from].insert(how); });
    std::vector<std::string> out;
    int byChoice = 0, byBody = 0, behind = 0, none = 0;
    for (int p = 1; p <= decltype(content.gopr)::Bound(); ++p) {
        if (HasText(p) && !painted.count(p) && entered.count(p) && enteredLines != nullptr)
            enteredLines->push_back(EnteredLine(p, into, shown));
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
            choice = choice || how.count(kByAChoice);
        }
        if (!taken.empty()) {
            ++(choice ? byChoice : byBody);
            line += "(a) a way in from a shown page was never taken: " + taken;
            if (!notIn.empty()) line += "; from " + JoinSet(notIn, 8) + " (never shown)";
        } else if (into[p].empty()) {
            ++none;
            line += "(c) nothing leads to it";
        } else if (const std::set<int> gates = GatesBehind(p, into, shown); gates.empty()) {
            ++none;
            line += "(c) from " + JoinSet(notIn, 8) + " (never shown), and nothing a play showed leads there";
        } else {
            ++behind;
            line += "(b) from " + JoinSet(notIn, 8) + " (never shown), behind " + JoinSet(gates, 8);
        }
        if (PageText(p).find_first_not_of("\n") == std::string::npos) line += " [no text]";
        out.push_back(line);
    }
    if (kinds != nullptr)
        *kinds = "(a) " + std::to_string(byChoice + byBody) + " next to a shown page (" + std::to_string(byChoice) +
                 " by a choice, " + std::to_string(byBody) + " only by a body or an item), (b) " +
                 std::to_string(behind) + " behind those, (c) " + std::to_string(none) +
                 " with no way from a shown page";
    return out;
}

}  // namespace explorer
