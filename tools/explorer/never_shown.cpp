// The pages never shown: every written record no play of the sweep showed,
// with the ways into it and why none was taken.
#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "party/item_hooks.h"
#include "platform/surface.h"
#include "story/choices.h"
#include "story/event_script.h"
#include "story/events/services.h"
#include "story/world_time_step.h"
#include "tools/explorer/goal.h"
#include "tools/explorer/goal_internal.h"
#include "tools/play/story_state.h"
#include "tools/routes/body_ways.h"

namespace explorer {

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

// Whether a gate tests a flag's value (or that it is below a value).
bool TestsAFlag(const Gate& gate) { return gate.test == StoryTest::kFlag || gate.test == StoryTest::kFlagBelow; }
// Whether a flag's test holds with the flag at `value`.
bool HoldsWith(const Gate& gate, int value) {
    return (gate.test == StoryTest::kFlag ? value == gate.b : value < gate.b) == gate.answer;
}

// Whether a way's effects make the gate hold.
bool Meets(const BodyWay& way, const Gate& gate) {
    switch (gate.test) {
        case StoryTest::kHoldsItem: return gate.answer && way.items.count(gate.a) > 0;
        case StoryTest::kPartySize: return way.party != 0 && (way.party == gate.a) == gate.answer;
        case StoryTest::kPartySizeBelow: return way.party != 0 && (way.party < gate.a) == gate.answer;
        case StoryTest::kCompanionParked: return way.parks != 0 && (way.parks > 0) == gate.answer;
        case StoryTest::kFlag:
        case StoryTest::kFlagBelow: break;
        default: return false;
    }
    return std::any_of(way.flags.begin(), way.flags.end(), [&gate](const auto& f) {
        return f.first == gate.a && (f.second < 0 || HoldsWith(gate, f.second));
    });
}

// Whether an item's use sets the flag's value the gate asks for.
bool Meets(const ItemStoryHook& hook, const Gate& gate) {
    return hook.flag != 0 && Meets({0, 0, {}, {{hook.flag, hook.flag_value}}, {}}, gate);
}

// The members a gift may go to: ObtainItem hands nothing past the fifth slot.
constexpr int kMembersHanded = 5;

// Whether a gift of `item` finds room: a member holds a stack of it or has
// an empty row.
bool RoomFor(int item) {
    for (int m = 1; m <= std::min<int>(game.PartySize, kMembersHanded); ++m)
        for (int row = 0; row < kBagRows; ++row)
            if (game.Inventory[kInvItem][row][m] == 0 || game.Inventory[kInvItem][row][m] == item) return true;
    return false;
}

// The graph's ways: the pages a choice, an item's use or a counter's offer
// leads to (their own entry is a way in: a page only the bodies' redirects
// lead to is entered by those alone, as the coral fruit's giver at 487 by
// the mine's 477 once 457 is passed, and its own entry tells nothing of
// what holds it shut), and the pages with a way into and out of each.
struct WayTables {
    std::set<int> enteredOtherThanByABody;
    std::map<int, std::set<int>> into, from;
};
// What the tables are learned from, cheap to ask at every use: the bodies
// in use, and the bytes of the records' index and of their choices'
// targets (a test's story replaces them).
std::size_t GraphDigest() {
    const auto bytes = [](const auto& table) {
        const auto& first = table.Flat(0);
        return std::hash<std::string_view>{}(
            std::string_view(reinterpret_cast<const char*>(&first), table.Size() * sizeof(first)));
    };
    return (std::hash<const void*>{}(Bodies().data()) ^ Bodies().size()) * 1000003u + bytes(content.gopr) * 31u +
           bytes(content.ChoiceTarget);
}

// Learned again whenever the records or the bodies change (a test's story).
const WayTables& Tables() {
    static WayTables tables;
    static std::optional<std::size_t> learned;
    if (const std::size_t digest = GraphDigest(); learned != digest) {
        tables = {};
        ForEachWay([](int from, int to, const std::string& how) {
            if (how != kByTheBody) tables.enteredOtherThanByABody.insert(to);
            tables.into[to].insert(from);
            tables.from[from].insert(to);
        });
        learned = digest;
    }
    return tables;
}

// Adds the opener where the list does not hold it yet.
void AddOnce(std::vector<Opener>& openers, Opener opener) {
    if (std::find(openers.begin(), openers.end(), opener) == openers.end()) openers.push_back(std::move(opener));
}

}  // namespace

const std::vector<BodyWay>& BodyWays() {
    static std::vector<BodyWay> ways;
    static std::optional<std::size_t> learned;
    if (const std::size_t digest = GraphDigest(); learned != digest) {
        ways.clear();
        const std::unique_ptr<Snapshot> start = Take();
        platform::Surface dc(1024, 768);
        for (const EventBody& body : Bodies()) {
            if (body.run == nullptr) continue;
            const std::vector<BodyWay> bodyWays = route::WaysThrough(
                body.key, [&body](platform::Surface& surface) { body.run(body, surface); }, false, dc);
            ways.insert(ways.end(), bodyWays.begin(), bodyWays.end());
        }
        Restore(*start);
        learned = digest;
    }
    return ways;
}

bool GateHolds(const Gate& gate) {
    bool holds = false;
    switch (gate.test) {
        case StoryTest::kHoldsItem:  // the price taken: some gold carried (ItemsCarried leaves the coins out)
            holds = gate.a == kGoldCoins ? GoldCarried() > 0 : ItemsCarried().count(gate.a) > 0;
            break;
        case StoryTest::kFlag:
        case StoryTest::kFlagBelow: return HoldsWith(gate, game.StoryFlag[gate.a]);
        case StoryTest::kPartySize: holds = game.PartySize == gate.a; break;
        case StoryTest::kPartySizeBelow: holds = game.PartySize < gate.a; break;
        case StoryTest::kCompanionParked: holds = !game.CombatantName[kParkingSlot].empty(); break;
        case StoryTest::kItemCallSucceeded: holds = RoomFor(gate.a); break;
        default: return true;
    }
    return holds == gate.answer;
}

std::string GateText(const Gate& gate) {
    const std::string a = std::to_string(gate.a), b = std::to_string(gate.b);
    switch (gate.test) {
        case StoryTest::kFlag: return "flag " + a + (gate.answer ? " = " : " != ") + b;
        case StoryTest::kFlagBelow: return "flag " + a + (gate.answer ? " < " : " >= ") + b;
        case StoryTest::kHoldsItem:
            if (gate.a == kGoldCoins) return gate.answer ? "the price in gold" : "gold short of the price";
            return (gate.answer ? "item " : "no item ") + a;
        case StoryTest::kPartySize: return (gate.answer ? "a party of " : "a party not of ") + a;
        case StoryTest::kPartySizeBelow: return (gate.answer ? "a party of fewer than " : "a party of at least ") + a;
        case StoryTest::kCompanionParked: return gate.answer ? "a companion parked" : "no companion parked";
        case StoryTest::kItemCallSucceeded: return (gate.answer ? "room for item " : "no room for item ") + a;
        default: return "a test";
    }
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

std::set<int> PagesOnlyAShortPurseEnters(int gold) {
    std::map<int, bool> refusedOnly;  // page -> every body's way there refuses a price `gold` pays
    for (const BodyWay& way : BodyWays()) {
        if (way.lands == way.entered) continue;
        const bool refused = std::any_of(way.gates.begin(), way.gates.end(), [gold](const Gate& g) {
            return g.test == StoryTest::kHoldsItem && g.a == kGoldCoins && !g.answer && g.b > 0 && g.b <= gold;
        });
        auto [it, first] = refusedOnly.try_emplace(way.lands, refused);
        if (!first) it->second = it->second && refused;
    }
    std::set<int> pages;
    for (const auto& [page, refused] : refusedOnly)
        if (refused && !Tables().enteredOtherThanByABody.count(page)) pages.insert(page);
    return pages;
}

std::vector<Opener> OpenersOf(const Gate& gate) {
    std::vector<Opener> openers;
    if (gate.test == StoryTest::kItemCallSucceeded) {
        // Room is made by selling at the smith's counter; a bag is filled
        // with the goods of a shop.
        if (gate.answer) AddOnce(openers, {kJunkCounter, gate, {}});
        else
            for (int shop = 1; shop <= decltype(content.ShopStock)::Bound(2); ++shop)
                if (IsStockedShop(shop) && ShopEntryParagraph(shop) != 0)
                    AddOnce(openers, {ShopEntryParagraph(shop), gate, {}});
        return openers;
    }
    for (const BodyWay& way : BodyWays())
        if (Meets(way, gate)) AddOnce(openers, {way.entered, gate, way.gates});
    for (const ItemStoryHook& hook : kItemStoryHooks)
        if (Meets(hook, gate)) AddOnce(openers, {hook.at, gate, {{StoryTest::kHoldsItem, hook.item, 0, true}}});
    return openers;
}

namespace {

// A test that holds a way to a record shut, the page it holds shut and how
// many ways that page lies before the record (the record itself 0).
struct HeldShut {
    Gate gate;
    int page = 0, depth = 0;
};

// The tests that hold shut the pages the paragraph graph leads from to `p`
// in kGateDepth ways at most (and `p` itself), in the shown state.
std::vector<HeldShut> HeldShutAround(int p) {
    const std::map<int, std::set<int>>& into = Tables().into;
    std::vector<HeldShut> shut;
    std::set<int> near = {p};
    std::vector<int> ring = {p};
    for (int depth = 0; depth < kGateDepth && !ring.empty(); ++depth) {
        std::vector<int> next;
        for (int q : ring) {
            for (const Gate& gate : ShutGates(q)) shut.push_back({gate, q, depth});
            if (const auto it = into.find(q); it != into.end())
                for (int r : it->second)
                    if (near.insert(r).second) next.push_back(r);
        }
        ring = std::move(next);
    }
    return shut;
}

// Whether the gate asks for the world's fame and the shown state lacks it.
bool LacksFame(const Gate& gate) {
    return TestsAFlag(gate) && gate.a == kFameFlag && HoldsWith(gate, 1) && !GateHolds(gate);
}

// What opens the ways `held` holds shut, each with its depth.
std::vector<Opener> OpenersOfAll(const std::vector<HeldShut>& held) {
    std::vector<Opener> openers;
    for (const HeldShut& h : held)
        for (Opener o : OpenersOf(h.gate)) {
            o.depth = h.depth;
            AddOnce(openers, std::move(o));
        }
    return openers;
}

}  // namespace

std::vector<Opener> Openers(int p) { return OpenersOfAll(HeldShutAround(p)); }

std::set<int> FameAskedOnTheWayInto(int p) {
    const std::vector<HeldShut> held = HeldShutAround(p);
    std::set<int> pages;
    for (const HeldShut& h : held)
        if (LacksFame(h.gate)) pages.insert(h.page);
    for (const Opener& o : OpenersOfAll(held))
        if (std::any_of(o.needs.begin(), o.needs.end(), LacksFame)) pages.insert(o.page);
    return pages;
}

std::vector<Gate> TestsOfEveryWay(int q, int p) {
    std::vector<Gate> common;
    bool first = true;
    for (const BodyWay& way : BodyWays()) {
        if (way.entered != q || way.lands != p) continue;
        if (first) {
            for (const Gate& g : way.gates)
                if (std::find(common.begin(), common.end(), g) == common.end()) common.push_back(g);
        } else {
            std::erase_if(common, [&way](const Gate& g) {
                return std::find(way.gates.begin(), way.gates.end(), g) == way.gates.end();
            });
        }
        first = false;
    }
    return common;
}

namespace {

// The gates as a reader says them, a comma between (`items`: with the items'
// and the bags' tests).
std::string GatesText(const std::vector<Gate>& gates, bool items) {
    std::string out;
    for (const Gate& g : gates)
        if (items || (g.test != StoryTest::kHoldsItem && g.test != StoryTest::kItemCallSucceeded))
            out += (out.empty() ? "" : ", ") + GateText(g);
    return out;
}

// Whether the paragraph graph (and the spell's use) leads from `from` to
// `to`. A service page's way back goes where the registers say: from one,
// any page may follow.
bool LeadsTo(int from, int to) {
    const std::map<int, std::set<int>>& out = Tables().from;
    std::set<int> seen = {from};
    std::deque<int> todo = {from};
    while (!todo.empty()) {
        const int at = todo.front();
        todo.pop_front();
        if (at == to || IsServicePage(at)) return true;
        std::set<int> next;
        if (const auto it = out.find(at); it != out.end()) next = it->second;
        for (const SpellStoryHook& hook : kSpellStoryHooks)
            if (hook.at == at) next.insert(hook.to);
        for (int q : next)
            if (seen.insert(q).second) todo.push_back(q);
    }
    return false;
}

// A new game's values: every flag 0, the hero alone, nobody parked.
constexpr int kNewGameParty = 1;
bool HoldsInANewGame(const Gate& gate) { return !TestsAFlag(gate) || HoldsWith(gate, 0); }

// A flag value `way` asks for that no new game has and that only ways (or
// items' uses) set which leave the party where no way leads back to the
// page that asks: what it is and where they leave the party, else "".
std::string SetOnlyPastReturn(const BodyWay& way) {
    for (const Gate& gate : way.gates) {
        if (!TestsAFlag(gate) || HoldsInANewGame(gate) || gate.a == kFameFlag) continue;
        std::set<int> past;
        for (const BodyWay& u : BodyWays())
            if (Meets(u, gate)) past.insert(u.lands);
        for (const ItemStoryHook& hook : kItemStoryHooks)
            if (Meets(hook, gate)) past.insert(hook.to);
        if (past.empty() || std::any_of(past.begin(), past.end(), [&way](int q) { return LeadsTo(q, way.entered); }))
            continue;
        return GateText(gate) + ", set only on the ways into " + JoinSet(past) + ", from which no way leads back to " +
               std::to_string(way.entered);
    }
    return "";
}

// The values the story's ways can bring together, told only for the flags,
// party's size and parking slot that `way` tests: from a new game, every
// body's way whose tests of them hold (the tests of what the way changes
// itself, and every other test, taken as met), the items' uses and the
// world's fame. Whether a state where all of `way`'s tests of them hold can
// be come to; a space too large to walk counts as yes.
bool SomeStateMeetsAtOnce(const BodyWay& way) {
    std::map<int, std::size_t> index;  // a flag tested -> its place in a state
    bool party = false, parked = false;
    for (const Gate& g : way.gates) {
        if (TestsAFlag(g)) index.emplace(g.a, index.size());
        party = party || g.test == StoryTest::kPartySize || g.test == StoryTest::kPartySizeBelow;
        parked = parked || g.test == StoryTest::kCompanionParked;
    }
    // A value past every one the ways test or set stands for all of them.
    std::vector<int> cap(index.size(), 1);
    for (const BodyWay& u : BodyWays()) {
        for (const Gate& g : u.gates)
            if (const auto it = index.find(g.a); it != index.end() && TestsAFlag(g))
                cap[it->second] = std::max(cap[it->second], g.b + 1);
        for (const auto& [flag, value] : u.flags)
            if (const auto it = index.find(flag); it != index.end())
                cap[it->second] = std::max(cap[it->second], value + 1);
    }
    using State = std::vector<int>;  // the flags' values, the party's size, 1 where a companion is parked
    const std::size_t sizeAt = index.size(), parkedAt = sizeAt + 1;
    const auto holds = [&](const Gate& g, const State& s) -> std::optional<bool> {
        if (const auto it = index.find(g.a); it != index.end() && TestsAFlag(g)) return HoldsWith(g, s[it->second]);
        std::optional<bool> h;
        if (party && g.test == StoryTest::kPartySize) h = s[sizeAt] == g.a;
        else if (party && g.test == StoryTest::kPartySizeBelow) h = s[sizeAt] < g.a;
        else if (parked && g.test == StoryTest::kCompanionParked) h = s[parkedAt] == 1;
        if (h) h = *h == g.answer;
        return h;
    };
    const auto changes = [&](const BodyWay& u, const Gate& g) {
        if (g.test == StoryTest::kPartySize || g.test == StoryTest::kPartySizeBelow) return u.party != 0;
        if (g.test == StoryTest::kCompanionParked) return u.parks != 0;
        return std::any_of(u.flags.begin(), u.flags.end(), [&g](const auto& f) { return f.first == g.a; });
    };
    const auto put = [&](State& s, int flag, int value) {
        if (const auto it = index.find(flag); it != index.end())
            s[it->second] = std::min(value < 0 ? s[it->second] + 1 : value, cap[it->second]);
    };
    // The ways that change something followed.
    std::vector<const BodyWay*> moves;
    for (const BodyWay& u : BodyWays())
        if ((party && u.party != 0) || (parked && u.parks != 0) ||
            std::any_of(u.flags.begin(), u.flags.end(), [&](const auto& f) { return index.count(f.first) > 0; }))
            moves.push_back(&u);
    State start(index.size() + 2, 0);
    start[sizeAt] = kNewGameParty;
    std::set<State> seen = {start};
    std::deque<State> todo = {start};
    constexpr std::size_t kMostStates = 100000;
    while (!todo.empty()) {
        const State s = todo.front();
        todo.pop_front();
        if (std::all_of(way.gates.begin(), way.gates.end(), [&](const Gate& g) { return holds(g, s).value_or(true); }))
            return true;
        std::vector<State> next;
        const auto setting = [&](int flag, int value) {  // a value the world or an item's use sets at any time
            next.push_back(s);
            put(next.back(), flag, value);
        };
        for (const BodyWay* u : moves) {
            if (!std::all_of(u->gates.begin(), u->gates.end(),
                             [&](const Gate& g) { return changes(*u, g) || holds(g, s).value_or(true); }))
                continue;
            State t = s;
            for (const auto& [flag, value] : u->flags) put(t, flag, value);
            if (party && u->party != 0) t[sizeAt] = u->party;
            if (parked && u->parks != 0) t[parkedAt] = u->parks > 0 ? 1 : 0;
            next.push_back(std::move(t));
        }
        for (const ItemStoryHook& hook : kItemStoryHooks)
            if (hook.flag != 0 && index.count(hook.flag)) setting(hook.flag, hook.flag_value);
        if (index.count(kFameFlag)) setting(kFameFlag, 1);
        for (State& t : next)
            if (seen.insert(t).second) {
                if (seen.size() > kMostStates) return true;
                todo.push_back(std::move(t));
            }
    }
    return false;
}

}  // namespace

std::string NoStateShows(int p) {
    if (Tables().enteredOtherThanByABody.count(p)) return "";
    std::set<int> from;
    for (const BodyWay& way : BodyWays())
        if (way.lands == p && way.entered != p) from.insert(way.entered);
    std::string why;
    for (int q : from) {
        const BodyWay in{q, p, TestsOfEveryWay(q, p), {}, {}};
        std::string wayWhy = SetOnlyPastReturn(in);
        if (wayWhy.empty() && !SomeStateMeetsAtOnce(in))
            wayWhy = GatesText(in.gates, false) + ", which no play comes to at once";
        if (wayWhy.empty()) return "";
        why += (why.empty() ? "" : "; ") + std::to_string(q) + "'s way in asks for " + wayWhy;
    }
    return why;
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
            // What every way through q's entry that sends the party here asks for.
            if (const std::vector<Gate> asks = TestsOfEveryWay(q, p); how.count(kByTheBody) && !asks.empty())
                taken += " asking for " + GatesText(asks, true);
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
        if (const std::string why = NoStateShows(p); !why.empty()) line += "; no state can show it: " + why;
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
