#include "tools/reach/reach.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "app/new_game.h"
#include "common/state.h"
#include "content/content.h"
#include "party/item_hooks.h"
#include "party/items.h"
#include "story/choices.h"
#include "story/event_script.h"
#include "story/events/services.h"
#include "story/world_time_step.h"
#include "tools/play/game_driver.h"
#include "tools/routes/body_ways.h"

namespace reach {
namespace {

constexpr int kLastFlag = decltype(game.StoryFlag)::Bound();
constexpr int kLastParagraph = decltype(content.gopr)::Bound();
constexpr int kLastChoice = decltype(content.ChoiceTarget)::Bound(0);
constexpr int kPartySlots = 5;
// A register's value before a way through a body, so that a write is seen.
constexpr std::int16_t kUnwritten = -32000;
// A flag's value that a step of an unknown value may give.
constexpr int kAnyValue = -32768;

// The service registers the check follows (the shop, inn and shop slot
// picked, the door worked, the next match, the choice taken, the item on the
// counter): their values come from the new game and from the bodies' writes;
// the choice taken is the page's.
struct Followed {
    std::int16_t* reg;
    bool writtenByBodies;
    bool holdsAnItem = false;  // its values are the items the party can hold
};
std::vector<Followed> Registers() {
    return {{&game.ServiceShop, true},       {&game.ServiceInn, true},
            {&game.ServiceShopSlot, true},   {&game.ServiceReturnParagraph, true},
            {&game.ReturnParagraph, true},   {&game.ClickedChoice, false},
            {&game.CounterItem, false, true}};
}

// A test a way through a body depends on (as the route player's look at the
// bodies records it).
using Condition = route::Gate;

// What the story can have: every set only grows.
struct Possible {
    std::vector<std::set<int>> flags = std::vector<std::set<int>>(kLastFlag + 1);
    std::vector<int> testedMax = std::vector<int>(kLastFlag + 1, 0);
    std::set<int> items, party;
    std::set<int> parked;  // 1: a companion waits in the parking slot, 0: none does
    std::vector<std::set<int>> registers;
    long Size() const {
        long n = static_cast<long>(items.size() + party.size() + parked.size());
        for (const auto& f : flags) n += static_cast<long>(f.size());
        for (int m : testedMax) n += m;
        for (const auto& r : registers) n += static_cast<long>(r.size());
        return n;
    }
};

bool IsFlagTest(const Condition& c) { return c.test == StoryTest::kFlag || c.test == StoryTest::kFlagBelow; }
bool IsPartyTest(const Condition& c) { return c.test == StoryTest::kPartySize || c.test == StoryTest::kPartySizeBelow; }

// Whether a flag's value or the party's size `v` passes the test of a flag or
// party condition (its answer aside).
bool Passes(const Condition& c, int v) {
    switch (c.test) {
        case StoryTest::kFlag: return v == c.b;
        case StoryTest::kFlagBelow: return v < c.b;
        case StoryTest::kPartySize: return v == c.a;
        default: return v < c.a;  // kPartySizeBelow
    }
}

bool Feasible(const Condition& c, const Possible& p) {
    const auto any = [&c](const std::set<int>& s) {
        return std::any_of(s.begin(), s.end(), [&c](int v) { return Passes(c, v) == c.answer; });
    };
    switch (c.test) {
        case StoryTest::kFlag:
        case StoryTest::kFlagBelow: return any(p.flags[static_cast<std::size_t>(c.a)]);
        case StoryTest::kPartySize:
        case StoryTest::kPartySizeBelow: return any(p.party);
        case StoryTest::kHoldsItem: return !c.answer || p.items.count(c.a) > 0;
        case StoryTest::kCompanionParked: return p.parked.count(c.answer ? 1 : 0) > 0;
        default: return true;
    }
}

std::string Describe(const Condition& c) {
    const std::string a = std::to_string(c.a), b = std::to_string(c.b);
    switch (c.test) {
        case StoryTest::kFlag: return "flag " + a + (c.answer ? " = " : " != ") + b;
        case StoryTest::kFlagBelow: return "flag " + a + (c.answer ? " < " : " >= ") + b;
        case StoryTest::kPartySize: return c.answer ? "party " + a : "a party other than " + a;
        case StoryTest::kPartySizeBelow: return c.answer ? "party below " + a : "party " + a + " or more";
        case StoryTest::kHoldsItem: return c.answer ? "item " + a : "without item " + a;
        case StoryTest::kCompanionParked: return c.answer ? "a companion parked" : "no companion parked";
        default: return "?";
    }
}

// One way through an entry: what it depends on (its gates), what it gives
// (its flags: kAnyValue a step of an unknown value) and besides, the monster
// types it arms and the registers it writes (register, value); where no
// answer can be met, it lands nowhere (-1).
struct Way : route::BodyWay {
    std::vector<int> battles;
    std::vector<std::pair<std::size_t, int>> regs;
};

// The oracle: answers the tests of one way through a body from the possible
// values (or, when `hypothetical`, every answer), walking the ways depth first
// by replaying the body with the answers taken so far.
class Oracle : public route::WayWalker {
public:
    Oracle(const Possible& possible, const std::vector<Followed>& registers, bool hypothetical)
        : p_(possible), registers_(registers), hypothetical_(hypothetical) {}

    // Every way through the entry of `paragraph`, the oracle answering the
    // bodies' tests while it walks; each run of the body is counted in `runs`.
    std::vector<Way> Walk(int paragraph) {
        std::vector<Way> ways;
        WalkEvery([&] {
            StartWay(paragraph);
            RunParagraphEvent(Dc());
            ++runs;
            ways.push_back(FinishWay(paragraph));
        });
        return ways;
    }

    long runs = 0;
    // Values the tests asked about (for the check of what gates test).
    std::set<Condition> asked;
    std::vector<int> raisedMax = std::vector<int>(kLastFlag + 1, 0);

    bool Test(StoryTest test, int first, int second) override {
        switch (test) {
            case StoryTest::kFlag:
            case StoryTest::kFlagBelow: return FlagTest(test, first, second);
            case StoryTest::kPartySize:
            case StoryTest::kPartySizeBelow: return PartyTest(test, first);
            case StoryTest::kCompanionParked: return ParkedTest();
            case StoryTest::kHoldsItem: return ItemTest(first);
            case StoryTest::kItemCallSucceeded:
                if (lastTake_ > 0) return ItemTest(lastTake_);
                return Decide(2) == 0;
            case StoryTest::kHourAtMost: return HourTest(0, first);
            case StoryTest::kHourAtLeast: return HourTest(first, 23);
            case StoryTest::kHourIs: return HourTest(first, first);
            default: return Decide(2) == 0;
        }
    }

    int Draw(int low, int high) override { return low + Decide(high - low + 1); }

    int Register(const std::int16_t* reg) override {
        const std::size_t r = RegisterIndex(reg);
        if (r == registers_.size()) return *reg;
        if (registers_[r].writtenByBodies && *reg != kUnwritten) return *reg;  // written on this way
        if (auto it = regRead_.find(r); it != regRead_.end()) return it->second;
        const std::set<int>& from = registers_[r].holdsAnItem ? p_.items : p_.registers[r];
        const std::vector<int> values(from.begin(), from.end());
        const int v = values.empty() ? 0 : values[static_cast<std::size_t>(Decide(static_cast<int>(values.size())))];
        regRead_[r] = v;
        return v;
    }

    bool RegisterTest(const std::int16_t* reg, int value) override {
        if (RegisterIndex(reg) == registers_.size()) return Decide(2) == 0;  // a register not followed
        return Register(reg) == value;
    }

    void Effect(StoryEffect effect, int first, int second) override {
        switch (effect) {
            case StoryEffect::kSetFlag:
                flags_[first] = {second};
                written_.insert(first);
                break;
            case StoryEffect::kStepFlag: {
                written_.insert(first);
                auto it = flags_.find(first);
                if (it == flags_.end() && hypothetical_) {
                    stepped_.insert(first);
                    break;
                }
                const std::set<int> before =
                    it != flags_.end() ? it->second : p_.flags[static_cast<std::size_t>(first)];
                std::set<int> after;
                const int cap =
                    std::max(p_.testedMax[static_cast<std::size_t>(first)], raisedMax[static_cast<std::size_t>(first)]);
                for (int v : before) after.insert(v > cap ? v : v + 1);
                flags_[first] = after;
                stepped_.erase(first);
                break;
            }
            case StoryEffect::kGive:
                way_.items.insert(first);
                lastTake_ = 0;
                break;
            case StoryEffect::kTake:
                lastTake_ = first;
                if (!way_.items.count(first)) asked.insert({StoryTest::kHoldsItem, first, 0, true});
                break;
            case StoryEffect::kBattle: way_.battles.push_back(first); break;
            case StoryEffect::kPartySize: party_ = std::set<int>{first}; break;
            case StoryEffect::kRedirect: break;
        }
    }

private:
    static platform::Surface& Dc() {
        static platform::Surface surface(8, 8);
        return surface;
    }

    std::size_t RegisterIndex(const std::int16_t* reg) const {
        for (std::size_t r = 0; r < registers_.size(); ++r)
            if (registers_[r].reg == reg) return r;
        return registers_.size();
    }

    // Picks among the feasible ones of (true, false).
    bool Pick(bool canTrue, bool canFalse) {
        if (canTrue && canFalse) return Decide(2) == 0;
        if (!canTrue && !canFalse) {
            dead_ = true;  // no answer can be met: the way is dropped
            return false;
        }
        return canTrue;
    }

    void StartWay(int paragraph) {
        way_ = Way{};
        flags_.clear();
        excluded_.clear();
        written_.clear();
        stepped_.clear();
        party_.reset();
        parked_.reset();
        regRead_.clear();
        lastTake_ = 0;
        hourLo_ = 0;
        hourHi_ = 23;
        dead_ = false;
        for (const auto& r : registers_)
            if (r.writtenByBodies) *r.reg = kUnwritten;
        StartRun(paragraph);
        game.PartySize = 0;
    }

    Way FinishWay(int paragraph) {
        way_.entered = paragraph;
        way_.lands = game.pr;
        for (int f : written_) {
            if (stepped_.count(f)) {
                way_.flags.emplace_back(f, kAnyValue);
                continue;
            }
            for (int v : flags_[f]) way_.flags.emplace_back(f, v);
        }
        if (game.PartySize != 0) way_.party = game.PartySize;
        way_.parks = Parks();
        for (std::size_t r = 0; r < registers_.size(); ++r)
            if (registers_[r].writtenByBodies && *registers_[r].reg != kUnwritten)
                way_.regs.emplace_back(r, *registers_[r].reg);
        if (dead_) way_.lands = -1;
        return way_;
    }

    void Note(const Condition& c) {
        asked.insert({c.test, c.a, c.b, true});
        if (std::find(way_.gates.begin(), way_.gates.end(), c) == way_.gates.end()) way_.gates.push_back(c);
    }

    // Picks an answer to the test of `c` that a value of `s` meets (none: the
    // way is dropped) and keeps in `s` the values that meet it.
    bool PickAmong(const Condition& c, std::set<int>& s) {
        const bool answer = Pick(std::ranges::any_of(s, [&](int v) { return Passes(c, v); }),
                                 std::ranges::any_of(s, [&](int v) { return !Passes(c, v); }));
        std::erase_if(s, [&](int v) { return Passes(c, v) != answer; });
        return answer;
    }

    bool FlagTest(StoryTest test, int flag, int value) {
        auto& cap = raisedMax[static_cast<std::size_t>(flag)];
        cap = std::max(cap, value);
        const bool known = flags_.count(flag) > 0;
        const bool written = written_.count(flag) > 0;
        if (stepped_.count(flag)) return Decide(2) == 0;
        const std::set<int>* s =
            known ? &flags_[flag] : (hypothetical_ ? nullptr : &p_.flags[static_cast<std::size_t>(flag)]);
        const std::set<int>& out = excluded_[flag];
        bool answer = false;
        if (s != nullptr) {
            std::set<int> in;  // the values possible but those this way excluded
            std::ranges::copy_if(*s, std::inserter(in, in.end()), [&](int v) { return !out.count(v); });
            answer = PickAmong({test, flag, value}, in);
            flags_[flag] = in;
        } else {
            answer = Pick(test != StoryTest::kFlag || !out.count(value), true);
            if (test == StoryTest::kFlag && answer) flags_[flag] = {value};
            else if (test == StoryTest::kFlag) excluded_[flag].insert(value);
        }
        if (!written) Note({test, flag, value, answer});
        return answer;
    }

    bool PartyTest(StoryTest test, int size) {
        const bool written = party_.has_value() || game.PartySize != 0;
        if (game.PartySize != 0) party_ = std::set<int>{game.PartySize};
        std::set<int> s = party_ ? *party_ : p_.party;
        const bool answer = !hypothetical_ || written ? PickAmong({test, size}, s) : Pick(true, true);
        if (!written) Note({test, size, 0, answer});
        if (!hypothetical_ && !written) party_ = s;
        return answer;
    }

    // Whether a companion waits in the parking slot: as this way left it, or
    // one of the values possible.
    bool ParkedTest() {
        if (const int parks = Parks()) return parks > 0;
        const std::set<int> s = parked_ ? *parked_ : p_.parked;
        const bool canTrue = hypothetical_ || s.count(1) > 0, canFalse = hypothetical_ || s.count(0) > 0;
        const bool answer = Pick(canTrue, canFalse);
        Note({StoryTest::kCompanionParked, 0, 0, answer});
        if (!hypothetical_) parked_ = std::set<int>{answer ? 1 : 0};
        return answer;
    }

    bool ItemTest(int item) {
        const bool given = way_.items.count(item) > 0;
        const bool canTrue = given || hypothetical_ || p_.items.count(item) > 0;
        const bool answer = Pick(canTrue, true);
        if (!given && answer) Note({StoryTest::kHoldsItem, item, 0, true});
        if (!given) asked.insert({StoryTest::kHoldsItem, item, 0, true});
        return answer;
    }

    bool HourTest(int lo, int hi) {
        const bool canTrue = std::max(lo, hourLo_) <= std::min(hi, hourHi_);
        const bool canFalse = hourLo_ < lo || hourHi_ > hi;
        const bool answer = Pick(canTrue, canFalse);
        if (answer) {
            hourLo_ = std::max(lo, hourLo_);
            hourHi_ = std::min(hi, hourHi_);
        } else if (lo == 0) {
            hourLo_ = std::max(hourLo_, hi + 1);
        } else if (hi == 23) {
            hourHi_ = std::min(hourHi_, lo - 1);
        }
        return answer;
    }

    const Possible& p_;
    const std::vector<Followed>& registers_;
    bool hypothetical_;
    Way way_;
    std::map<int, std::set<int>> flags_;
    std::map<int, std::set<int>> excluded_;
    std::set<int> written_, stepped_;
    std::optional<std::set<int>> party_;
    std::optional<std::set<int>> parked_;  // narrowed by this way's tests
    std::map<std::size_t, int> regRead_;
    int lastTake_ = 0;
    int hourLo_ = 0, hourHi_ = 23;
    bool dead_ = false;
};

// An item hook by its item and the paragraph it waits at.
using HookAt = std::pair<int, int>;

bool HasRecord(int p) { return p >= 0 && p <= kLastParagraph && (p == 0 || content.gopr[p] != 0); }

std::vector<int> ChoiceTargets(int p) {
    std::vector<int> out;
    if (!HasRecord(p)) return out;
    const int rec = content.gopr[p];
    for (int c = 1; c <= kLastChoice; ++c)
        if (ChoiceLeadsSomewhere(c, rec)) out.push_back(content.ChoiceTarget[c][rec]);
    return out;
}

bool HasText(int p) {
    const int rec = content.gopr[p];
    for (int line = content.ParaFirstLine[rec]; line < content.ParaFirstLine[rec + 1]; ++line)
        if (!content.ParaLineText[line].empty()) return true;
    return false;
}

// The items a monster type drops as loot.
std::vector<int> LootOf(int type) {
    std::vector<int> out;
    if (type < 1 || type > decltype(content.MonsterStat)::Bound(1)) return out;
    if (content.MonsterStat[kMonDropValue][type] <= 0) return out;
    for (int r = 0; r <= 5; ++r) {
        const int item = content.MonsterStat[kMonFirstItem + r][type];
        if (item > 0) out.push_back(item);
    }
    return out;
}

// The items the random meetings of paragraph p's area drop; none where the
// page has no meetings.
std::vector<int> MeetingLoot(int p) {
    std::vector<int> out;
    const int rec = content.gopr[p];
    if (content.ParaAttr[kAttrKind][rec] != 2) return out;
    for (int k = 1; k <= 5; ++k)
        for (int i : LootOf(content.AreaEncounter[k][content.ParaAttr[kAttrArea][rec]])) out.push_back(i);
    return out;
}

// A way into a paragraph or a way a fact is given, for the explanations.
struct Giver {
    std::string what;              // "choice of 218", "at 29", "item 42 used at 916", "sold in shop 3 at 343"
    int at = -1;                   // the paragraph that must be reached (-1 none)
    std::vector<Condition> needs;  // facts it needs besides
    bool onPage = false;           // `at` must be shown (a choice, a hook), not only entered
};

class Checker {
public:
    Checker(const Options& options, const std::set<HookAt>& deadHooks)
        : options_(options), registers_(Registers()), deadHooks_(deadHooks) {
        possible_.registers.resize(registers_.size());
    }

    // The hooks of the grown story whose item is never held where they wait,
    // those this check was given included. Each is first supposed never
    // used: a play that uses one uses a first one, and until then it is a
    // play of the story without them all; so if the search over held items,
    // run without them, never stands at a hook's paragraph holding its item,
    // no play uses any. Those the search finds used are taken back in, and
    // the search runs again, until every hook left out is confirmed.
    std::set<HookAt> DeadHooks() {
        std::set<HookAt> dead = deadHooks_;
        for (const ItemStoryHook& h : kItemStoryHooks)
            if (shown_.count(h.at) && possible_.items.count(h.item)) dead.insert({h.item, h.at});
        for (;;) {
            supposedDead_ = dead;
            unheld_.clear();
            std::map<int, std::set<int>> heldShown;  // item -> paragraphs shown with it held
            std::set<HookAt> confirmed;
            for (const auto& [item, at] : dead) {
                if (!heldShown.count(item)) heldShown[item] = ShownHolding(item);
                if (!heldShown[item].count(at)) confirmed.insert({item, at});
            }
            if (confirmed == dead) return dead;
            dead = std::move(confirmed);
        }
    }

    // The outlook from the state the game stands in (see LookFromHere).
    Outlook Look() {
        SetUpHere();
        Grow();
        Outlook out;
        out.ending = shown_.count(options_.ending) > 0;
        for (std::size_t f = 0; f < possible_.flags.size(); ++f)
            for (int v : possible_.flags[f])
                if (v != kAnyValue) out.flags.insert({static_cast<int>(f), v});
        out.items = possible_.items;
        out.party = possible_.party;
        out.shown = shown_;
        out.entered = entered_;
        for (const auto& [c, at] : asked_)
            if (c.test == StoryTest::kHoldsItem && c.answer) out.itemsAsked.insert(c.a);
        return out;
    }

    Report Run() {
        const auto start = std::chrono::steady_clock::now();
        SetUpNewGame();
        Grow();
        Explain();
        report_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return report_;
    }

private:
    // The new game's state: paragraph, flags, bag, party and registers.
    void SetUpNewGame() {
        const auto bodies = game.FixtureBodies;
        const auto count = game.FixtureBodyCount;
        ResetGameState();
        game.FixtureBodies = bodies;
        game.FixtureBodyCount = count;
        InitNewGameState();
        StartFromTheGame(std::min<int>(game.PartySize, kPartySlots));
    }

    // The state the game stands in, its page shown: every slot's bag counts
    // (a companion parked keeps his and may come back with it).
    void SetUpHere() {
        StartFromTheGame(kLastSlot);
        fromShown_ = true;
    }

    // The game's state as the start: its flags, the bags of slots
    // 1..lastSlot, its party and registers.
    void StartFromTheGame(int lastSlot) {
        for (int f = 0; f <= kLastFlag; ++f) possible_.flags[static_cast<std::size_t>(f)].insert(game.StoryFlag[f]);
        for (int slot = 1; slot <= lastSlot; ++slot)
            for (int row = 0; row < kBagRows; ++row)
                if (game.Inventory[kInvItem][row][slot] > 0)
                    possible_.items.insert(game.Inventory[kInvItem][row][slot]);
        startItems_ = possible_.items;
        startFlags_.clear();
        for (int f = 0; f <= kLastFlag; ++f) startFlags_.push_back(game.StoryFlag[f]);
        startParty_ = game.PartySize;
        startParked_ = game.CombatantName[kParkingSlot].empty() ? 0 : 1;
        possible_.party.insert(startParty_);
        possible_.parked.insert(startParked_);
        // The ten-minute step makes a party famous once its fame and adventure
        // points reach 80, which every battle won brings nearer.
        possible_.flags[static_cast<std::size_t>(kFameFlag)].insert(1);
        for (std::size_t r = 0; r < registers_.size(); ++r) {
            possible_.registers[r].insert(*registers_[r].reg);
            if (registers_[r].reg != &game.ClickedChoice) continue;
            // The page's choice: a slot, a page turn (1), a load (100).
            for (int c = 0; c <= kLastChoice; ++c) possible_.registers[r].insert(c);
            possible_.registers[r].insert(100);
        }
        start_ = game.pr;
    }

    // Runs the entry of a paragraph on every way; what it gives is possible.
    void Enter(int p, bool second) {
        Oracle oracle(possible_, registers_, false);
        const std::vector<Way> ways = oracle.Walk(p);
        report_.bodyRuns += oracle.runs;
        for (std::size_t f = 0; f <= static_cast<std::size_t>(kLastFlag); ++f)
            possible_.testedMax[f] = std::max(possible_.testedMax[f], oracle.raisedMax[f]);
        for (const Condition& c : oracle.asked) asked_[c].insert(p);
        for (const Way& w : ways) {
            if (w.lands < 0) continue;
            for (auto [f, v] : w.flags)
                if (v != kAnyValue) possible_.flags[static_cast<std::size_t>(f)].insert(v);
            for (int i : w.items) possible_.items.insert(i);
            if (w.party != 0) possible_.party.insert(w.party);
            if (w.parks != 0) possible_.parked.insert(w.parks > 0);
            for (auto [r, v] : w.regs) possible_.registers[r].insert(v);
            for (int t : w.battles) {
                for (int i : LootOf(t)) possible_.items.insert(i);
                possible_.items.insert(kGoldCoins);
            }
            const bool redirected = w.lands != p;
            if (!second && redirected) {
                Add(secondRun_, w.lands);
                if (!w.battles.empty()) reentryAfter_.insert(w.lands);
            } else {
                Show(w.lands);
                if (!w.battles.empty() || (second && reentryAfter_.count(p))) Add(entered_, w.lands);
            }
        }
    }

    void Add(std::set<int>& set, int p) {
        if (HasRecord(p)) set.insert(p);
    }
    void Show(int p) {
        if (!HasRecord(p)) return;
        shown_.insert(p);
        for (int t : ChoiceTargets(p)) entered_.insert(t);
    }

    // What shown paragraphs give besides their bodies: hooks, counters,
    // spells and the loot of random encounters.
    void FromPages() {
        for (const ItemStoryHook& h : kItemStoryHooks) {
            if (!shown_.count(h.at)) continue;
            asked_[{StoryTest::kHoldsItem, h.item, 0, true}].insert(h.at);
            if (!possible_.items.count(h.item) || deadHooks_.count({h.item, h.at})) continue;
            Show(h.to);
            if (h.flag != 0) possible_.flags[static_cast<std::size_t>(h.flag)].insert(h.flag_value);
        }
        for (const CounterScene& c : kCounterScenes)
            if (shown_.count(c.at)) Add(entered_, c.to);
        for (const SpellStoryHook& s : kSpellStoryHooks)
            if (shown_.count(s.at) && !possible_.party.empty() && *possible_.party.rbegin() >= s.caster) Show(s.to);
        for (int p : shown_)
            for (int i : MeetingLoot(p)) possible_.items.insert(i);
    }

    void Grow() {
        if (fromShown_) Show(start_);
        else entered_.insert(start_);
        const auto sizes = [&] {
            return std::make_tuple(possible_.Size(), entered_.size(), secondRun_.size(), shown_.size(),
                                   reentryAfter_.size());
        };
        for (;;) {
            const auto before = sizes();
            ++report_.rounds;
            // New paragraphs first (their bodies once), until none is new.
            std::set<int> doneFirst, doneSecond;
            for (bool fresh = true; fresh;) {
                fresh = false;
                for (int p : std::vector<int>(entered_.begin(), entered_.end()))
                    if (doneFirst.insert(p).second) {
                        Enter(p, false);
                        fresh = true;
                    }
                for (int p : std::vector<int>(secondRun_.begin(), secondRun_.end()))
                    if (doneSecond.insert(p).second) {
                        Enter(p, true);
                        fresh = true;
                    }
                const std::size_t shownBefore = shown_.size();
                FromPages();
                fresh = fresh || shown_.size() != shownBefore;
            }
            if (sizes() == before) break;
        }
        for (int p = 0; p <= kLastParagraph; ++p)
            if (HasRecord(p)) ++report_.records;
        report_.shown = static_cast<int>(shown_.size());
        report_.entered = static_cast<int>(entered_.size());
        for (const auto& f : possible_.flags) report_.flagValues += static_cast<int>(f.size());
        report_.items = static_cast<int>(possible_.items.size());
    }

    bool Reached(int p) const { return entered_.count(p) || secondRun_.count(p) || shown_.count(p); }

    // Every way through the entry of `p`, under what is possible now or (when
    // `hypothetical`) with every answer.
    std::vector<Way> WaysThrough(int p, bool hypothetical) const {
        Oracle oracle(possible_, registers_, hypothetical);
        return oracle.Walk(p);
    }

    // --- Where an item can be held ------------------------------------------

    // A way through an entry, as the search over held items takes it: the
    // tests of followed flags it depends on and the values it leaves them.
    struct Taken {
        const Way* way;
        std::vector<Condition> tests;             // flag tests, `a` the followed slot
        std::vector<std::pair<int, int>> writes;  // (slot, value or kUncertain)
    };
    static constexpr int kUncertain = std::numeric_limits<int>::min();

    // Every way through the entries of the grown story, walked once under
    // what is possible at the end; the flags their tests ask about.
    void LearnWays() {
        if (!taken_.empty()) return;
        followed_.assign(static_cast<std::size_t>(kLastFlag) + 1, -1);
        std::set<int> reached(entered_.begin(), entered_.end());
        reached.insert(secondRun_.begin(), secondRun_.end());
        for (int p : reached) {
            std::vector<Way> ways = WaysThrough(p, false);
            std::erase_if(ways, [](const Way& w) { return w.lands < 0; });
            ways_[p] = std::move(ways);
        }
        const auto follow = [&](int f) {
            int& slot = followed_[static_cast<std::size_t>(f)];
            if (slot < 0 && f != kFameFlag) slot = followedCount_++;  // the world may make the party famous at any time
        };
        for (const auto& [p, ways] : ways_)
            for (const Way& w : ways)
                for (const Condition& c : w.gates)
                    if (IsFlagTest(c)) follow(c.a);
        for (const auto& [p, ways] : ways_)
            for (const Way& w : ways) {
                Taken t{&w, {}, {}};
                for (Condition c : w.gates) {
                    if (!IsFlagTest(c)) continue;
                    if ((c.a = followed_[static_cast<std::size_t>(c.a)]) >= 0) t.tests.push_back(c);
                }
                std::map<int, std::set<int>> written;
                for (auto [f, v] : w.flags)
                    if (followed_[static_cast<std::size_t>(f)] >= 0)
                        written[followed_[static_cast<std::size_t>(f)]].insert(v);
                for (const auto& [slot, values] : written)
                    t.writes.emplace_back(
                        slot, values.size() == 1 && *values.begin() != kAnyValue ? *values.begin() : kUncertain);
                taken_[p].push_back(std::move(t));
            }
    }

    // The sets above forget which flags held while an item was held: a hook
    // would fire wherever its paragraph is shown once its item is held
    // anywhere. The search over held items follows the grown story's ways
    // (choices, redirects, hooks, counters, spells, battles' re-entries) with
    // the flags whose value is certain at each step: a step that tests a flag
    // against its certain value goes only the way the test answers; where
    // ways meet, only the values certain on all of them stay. It runs once
    // with no item held, then, for an item, from every step that gives it on.
    enum HeldStep { kShownStep, kEnteredStep, kRedirectedStep, kRedirectedToFightStep, kHeldSteps };
    using Certain = std::vector<int>;  // by followed slot, kUncertain where ways differ
    static std::size_t Node(int step, int p, bool held) {
        return (static_cast<std::size_t>(step) * (kLastParagraph + 1) + static_cast<std::size_t>(p)) * 2 + held;
    }

    // After the followed flags' slots: one never followed, then the party's
    // size and whether a companion waits in the parking slot.
    std::size_t PartySlot() const { return static_cast<std::size_t>(followedCount_) + 1; }
    std::size_t ParkedSlot() const { return static_cast<std::size_t>(followedCount_) + 2; }
    std::size_t StartNode() const { return Node(fromShown_ ? kShownStep : kEnteredStep, start_, false); }
    Certain StartValues() const {
        Certain start(ParkedSlot() + 1, kUncertain);
        for (int f = 0; f <= kLastFlag; ++f)
            if (followed_[static_cast<std::size_t>(f)] >= 0)
                start[static_cast<std::size_t>(followed_[static_cast<std::size_t>(f)])] =
                    startFlags_[static_cast<std::size_t>(f)];
        start[PartySlot()] = startParty_;
        start[ParkedSlot()] = startParked_;
        return start;
    }

    // Takes every step from node `n` (its certain values `here`) with `item`
    // the item followed (0 none), handing each to `reach(node, values)`.
    template <typename Reach>
    void Steps(std::size_t n, const Certain& here, int item, Reach&& reach) {
        const bool held = n % 2;
        const int p = static_cast<int>(n / 2 % (kLastParagraph + 1));
        const int step = static_cast<int>(n / 2 / (kLastParagraph + 1));
        const auto to = [&](int s, int q, bool h, const Certain& c) {
            if (HasRecord(q)) reach(Node(s, q, h), c);
        };
        if (step == kShownStep) {
            for (int t : ChoiceTargets(p)) to(kEnteredStep, t, held, here);
            for (const ItemStoryHook& h : kItemStoryHooks) {
                if (h.at != p || supposedDead_.count({h.item, h.at})) continue;
                if (h.item == item ? !held : !possible_.items.count(h.item)) continue;
                Certain c = here;
                if (h.flag != 0 && followed_[static_cast<std::size_t>(h.flag)] >= 0)
                    c[static_cast<std::size_t>(followed_[static_cast<std::size_t>(h.flag)])] = h.flag_value;
                to(kShownStep, h.to, held, c);
            }
            for (const CounterScene& k : kCounterScenes)
                if (k.at == p) to(kEnteredStep, k.to, held, here);
            for (const SpellStoryHook& k : kSpellStoryHooks)
                if (k.at == p && !possible_.party.empty() && *possible_.party.rbegin() >= k.caster)
                    to(kShownStep, k.to, held, here);
            if (!held && item != 0 && std::ranges::count(MeetingLoot(p), item) != 0) to(kShownStep, p, true, here);
            return;
        }
        auto ways = taken_.find(p);
        if (ways == taken_.end()) return;
        for (const Taken& t : ways->second) {
            const Way& w = *t.way;
            bool met = true;
            for (const Condition& k : w.gates)
                met = met && !(k.test == StoryTest::kHoldsItem && k.a == item && k.answer && !held);
            Certain c = here;
            // A test of a certain value is met or not; an uncertain value
            // becomes certain where the test names it.
            const auto test = [&](const Condition& k, int& v, int named) {
                if (v != kUncertain) met = met && Passes(k, v) == k.answer;
                else if ((k.test == StoryTest::kFlag || k.test == StoryTest::kPartySize) && k.answer) v = named;
            };
            for (const Condition& k : t.tests) test(k, c[static_cast<std::size_t>(k.a)], k.b);
            for (const Condition& k : w.gates) {
                if (k.test == StoryTest::kCompanionParked) {
                    int& v = c[ParkedSlot()];
                    if (v != kUncertain) met = met && (v == 1) == k.answer;
                    else v = k.answer ? 1 : 0;
                } else if (IsPartyTest(k)) {
                    test(k, c[PartySlot()], k.a);
                }
            }
            if (!met) continue;
            for (auto [slot, v] : t.writes) c[static_cast<std::size_t>(slot)] = v;
            if (w.party != 0) c[PartySlot()] = w.party;
            if (w.parks != 0) c[ParkedSlot()] = w.parks > 0;
            bool had = held || w.items.count(item);
            for (int b : w.battles)
                for (int i : LootOf(b)) had = had || (item != 0 && i == item);
            const bool fought = !w.battles.empty();
            if (step == kEnteredStep && w.lands != p) {
                to(fought ? kRedirectedToFightStep : kRedirectedStep, w.lands, had, c);
                continue;
            }
            to(kShownStep, w.lands, had, c);
            if (fought || step == kRedirectedToFightStep) to(kEnteredStep, w.lands, had, c);
        }
    }

    // The nodes a search over held items reached, each with its certain
    // values, and those whose steps wait to be taken.
    struct Frontier {
        explicit Frontier(std::size_t nodes) : at(nodes), queued(nodes, 0) {}
        // Node n reached with the values c: only the values certain on every
        // way to it stay, and its steps wait when that changed anything.
        void Reach(std::size_t n, const Certain& c) {
            bool changed = at[n].empty();
            if (changed) at[n] = c;
            else
                for (std::size_t f = 0; f < c.size(); ++f)
                    if (at[n][f] != kUncertain && at[n][f] != c[f]) {
                        at[n][f] = kUncertain;
                        changed = true;
                    }
            if (changed && !queued[n]) {
                queued[n] = 1;
                waiting.push_back(n);
            }
        }
        std::vector<Certain> at;
        std::vector<char> queued;
        std::deque<std::size_t> waiting;
    };

    // Grows the frontier until nothing changes.
    void Spread(Frontier& frontier, int item) {
        const auto reach = [&](std::size_t n, const Certain& c) { frontier.Reach(n, c); };
        while (!frontier.waiting.empty()) {
            const std::size_t n = frontier.waiting.front();
            frontier.waiting.pop_front();
            frontier.queued[n] = 0;
            const Certain here = frontier.at[n];
            Steps(n, here, item, reach);
        }
    }

    // Every node with no item followed.
    void SpreadUnheld() {
        if (!unheld_.empty()) return;
        Frontier unheld(Node(kHeldSteps, 0, false));
        unheld.Reach(StartNode(), StartValues());
        Spread(unheld, 0);
        unheld_ = std::move(unheld.at);
    }

    // The paragraphs shown with `item` held.
    std::set<int> ShownHolding(int item) {
        LearnWays();
        const std::size_t nodes = Node(kHeldSteps, 0, false);
        SpreadUnheld();
        // Held from the start, or from every step of the unheld search that
        // gives the item.
        Frontier held(nodes);
        const auto seed = [&](std::size_t n, const Certain& c) {
            if (n % 2) held.Reach(n, c);
        };
        for (std::size_t n = 0; n < nodes; n += 2) {
            if (unheld_[n].empty()) continue;
            if (startItems_.count(item)) seed(n + 1, unheld_[n]);
            else Steps(n, unheld_[n], item, seed);
        }
        Spread(held, item);
        std::set<int> out;
        for (int p = 0; p <= kLastParagraph; ++p)
            if (!held.at[Node(kShownStep, p, true)].empty()) out.insert(p);
        return out;
    }

public:
    // The records the sets count as shown that no play shows. The sets forget
    // which values held together, and the search over held items keeps only
    // the values certain on every way to a step; so a record whose ways in
    // test flags or the party is sought once more with the values those tests
    // ask about followed exactly, each combination apart (a projection of the
    // story on them: what it never shows, no play shows).
    std::vector<Finding> ShownBySetsAlone() {
        LearnWays();
        SpreadUnheld();
        std::vector<Finding> out;
        for (int r : shown_) {
            std::vector<char> kept(ParkedSlot() + 1, 0);
            std::vector<std::string> gates;
            for (const auto& [p, ways] : taken_)
                for (const Taken& t : ways) {
                    if (t.way->lands != r) continue;
                    std::vector<Condition> asked;
                    for (const Condition& k : t.way->gates) {
                        if (k.test == StoryTest::kCompanionParked) kept[ParkedSlot()] = 1;
                        else if (IsPartyTest(k)) kept[PartySlot()] = 1;
                        else if (!IsFlagTest(k)) continue;
                        asked.push_back(k);
                    }
                    for (const Condition& k : t.tests) kept[static_cast<std::size_t>(k.a)] = 1;
                    if (!asked.empty()) gates.push_back("at " + std::to_string(p) + " under " + Conjunction(asked));
                }
            if (gates.empty() || r == start_) continue;
            if (!unheld_[Node(kShownStep, r, false)].empty() && ShownKeepingApart(r, kept)) continue;
            std::sort(gates.begin(), gates.end());
            gates.erase(std::unique(gates.begin(), gates.end()), gates.end());
            out.push_back({std::to_string(r), "shown only " + List(gates, 4)});
        }
        return out;
    }

private:
    // Whether paragraph r is shown when the slots `kept` are followed exactly:
    // the search runs on the story's ways seen through the kept flags alone
    // (renumbered from 0, the others' tests left out as always met), each
    // combination of their values, the party's size and the parking slot
    // apart.
    bool ShownKeepingApart(int r, const std::vector<char>& kept) {
        std::vector<int> slotOf(kept.size(), -1);
        int count = 0;
        for (int s = 0; s < followedCount_; ++s)
            if (kept[static_cast<std::size_t>(s)]) slotOf[static_cast<std::size_t>(s)] = count++;
        std::vector<int> followed = followed_;
        for (int& slot : followed) slot = slot < 0 ? -1 : slotOf[static_cast<std::size_t>(slot)];
        std::map<int, std::vector<Taken>> taken;
        for (const auto& [p, ways] : taken_)
            for (const Taken& t : ways) {
                Taken seen{t.way, {}, {}};
                for (Condition k : t.tests)
                    if ((k.a = slotOf[static_cast<std::size_t>(k.a)]) >= 0) seen.tests.push_back(k);
                for (auto [slot, v] : t.writes)
                    if (slotOf[static_cast<std::size_t>(slot)] >= 0)
                        seen.writes.emplace_back(slotOf[static_cast<std::size_t>(slot)], v);
                taken[p].push_back(std::move(seen));
            }
        const bool keepParty = kept[PartySlot()], keepParked = kept[ParkedSlot()];
        std::swap(followed, followed_);
        std::swap(taken, taken_);
        std::swap(count, followedCount_);
        using Step = std::pair<std::size_t, Certain>;
        std::set<Step> seen;
        std::deque<Step> waiting;
        const auto reach = [&](std::size_t n, const Certain& c) {
            Step step{n, c};
            if (!keepParty) step.second[PartySlot()] = kUncertain;
            if (!keepParked) step.second[ParkedSlot()] = kUncertain;
            if (seen.insert(step).second) waiting.push_back(std::move(step));
        };
        reach(StartNode(), StartValues());
        const std::size_t goal = Node(kShownStep, r, false);
        bool shown = false;
        while (!waiting.empty() && !shown) {
            const Step step = std::move(waiting.front());
            waiting.pop_front();
            shown = step.first == goal;
            Steps(step.first, step.second, 0, reach);
        }
        std::swap(followed, followed_);
        std::swap(taken, taken_);
        std::swap(count, followedCount_);
        return shown;
    }

    // --- The explanations ---------------------------------------------------

    // Every body walked with every answer, to learn who gives what under
    // which conditions.
    void LearnGivers() {
        std::set<int> keys;
        for (int p = 0; p <= kLastParagraph; ++p)
            if (HasRecord(p)) keys.insert(p);
        for (int p : keys) {
            for (const Way& w : WaysThrough(p, true)) {
                if (w.lands < 0) continue;
                const std::string at = "at " + std::to_string(p);
                for (auto [f, v] : w.flags) {
                    if (v == kAnyValue) stepGivers_[f].push_back({"stepped " + at, p, w.gates});
                    else flagGivers_[{f, v}].push_back({at, p, w.gates});
                }
                for (int i : w.items) itemGivers_[i].push_back({at, p, w.gates});
                if (w.party != 0) partyGivers_[w.party].push_back({at, p, w.gates});
                for (int t : w.battles)
                    for (int i : LootOf(t))
                        itemGivers_[i].push_back({"loot of monster " + std::to_string(t) + " " + at, p, w.gates});
                if (w.lands == p) stays_[p].push_back(w.gates);
                if (w.lands != p && HasRecord(w.lands))
                    waysIn_[w.lands].push_back({"redirect at " + std::to_string(p), p, w.gates});
            }
        }
        // What the bodies of paragraphs without a record would give: the
        // gates that only they open stay shut however the story is played.
        for (const EventBody& body : GameEventBodies()) {
            if (HasRecord(body.key)) continue;
            for (const Way& w : WaysThrough(body.key, true))
                for (auto [f, v] : w.flags)
                    if (v != kAnyValue) unheldGivers_[{f, v}].insert(body.key);
        }
        for (int q : keys)
            for (int t : ChoiceTargets(q)) waysIn_[t].push_back({"choice of " + std::to_string(q), q, {}, true});
        for (const ItemStoryHook& h : kItemStoryHooks) {
            const Condition item{StoryTest::kHoldsItem, h.item, 0, true};
            const std::string what = "item " + std::to_string(h.item) + " used at " + std::to_string(h.at) +
                                     (deadHooks_.count({h.item, h.at}) ? " (never held there)" : "");
            waysIn_[h.to].push_back({what, h.at, {item}, true});
            if (h.flag != 0) flagGivers_[{h.flag, h.flag_value}].push_back({what, h.at, {item}, true});
        }
        for (const CounterScene& c : kCounterScenes)
            waysIn_[c.to].push_back({"an item placed at " + std::to_string(c.at), c.at, {}, true});
        for (const SpellStoryHook& s : kSpellStoryHooks)
            waysIn_[s.to].push_back({"a spell cast at " + std::to_string(s.at),
                                     s.at,
                                     {{StoryTest::kPartySizeBelow, s.caster, 0, false}},
                                     true});
        for (int shop = 1; shop <= decltype(content.ShopStock)::Bound(2); ++shop) {
            const int entry = ShopEntryParagraph(shop);
            for (int slot = 1; slot <= kShopSlots; ++slot) {
                const int item = content.ShopStock[kShopItem][slot][shop];
                if (item > 0)
                    itemGivers_[item].push_back(
                        {"sold in shop " + std::to_string(shop) + (entry ? " at " + std::to_string(entry) : ""),
                         entry ? entry : -1,
                         {}});
            }
        }
    }

    std::string Where(int p) const {
        if (Reached(p)) return std::to_string(p);
        auto it = regionOf_.find(p);
        if (it != regionOf_.end() && it->second != std::to_string(p))
            return std::to_string(p) + " (not reached: in " + it->second + ")";
        return std::to_string(p) + " (not reached)";
    }

    // The conditions that cannot be met, in their order.
    std::vector<Condition> Infeasible(const std::vector<Condition>& conditions) const {
        std::vector<Condition> out;
        std::ranges::copy_if(conditions, std::back_inserter(out),
                             [&](const Condition& c) { return !Feasible(c, possible_); });
        return out;
    }
    // The conditions of a giver that cannot be met, sorted.
    std::vector<Condition> Blocked(const Giver& g) const {
        std::vector<Condition> blocked = Infeasible(g.needs);
        std::sort(blocked.begin(), blocked.end());
        return blocked;
    }
    // Of a page never shown: the blocked conditions of the way that stays on
    // it with the fewest.
    std::vector<Condition> StayBlocked(int p) const {
        std::vector<Condition> best;
        bool any = false;
        if (auto it = stays_.find(p); it != stays_.end())
            for (const auto& conditions : it->second) {
                const std::vector<Condition> b = Infeasible(conditions);
                if (!any || b.size() < best.size()) best = b;
                any = true;
            }
        return best;
    }
    static std::string Conjunction(const std::vector<Condition>& cs) {
        std::string s;
        for (std::size_t i = 0; i < cs.size(); ++i) s += (i ? " and " : "") + Describe(cs[i]);
        return s;
    }
    static std::string List(const std::vector<std::string>& parts, std::size_t most, const char* sep = ", ") {
        std::string s;
        for (std::size_t i = 0; i < parts.size() && i < most; ++i) s += (i ? sep : "") + parts[i];
        if (parts.size() > most) s += " and " + std::to_string(parts.size() - most) + " more";
        return s;
    }
    static std::string Join(const std::vector<std::string>& parts) { return List(parts, parts.size(), "; "); }

    // The givers in words ("at 29 under flag 50 = 1"), a giver left out when
    // another of the same kind and place needs less; the facts they lack are
    // added to `lacking`. `to` names the paragraph a way leads to (-1 none).
    std::vector<std::string> GiverTexts(const std::vector<std::pair<Giver, int>>& givers,
                                        std::vector<Condition>& lacking) const {
        std::vector<std::vector<Condition>> blocked;
        for (const auto& g : givers) blocked.push_back(Blocked(g.first));
        std::vector<std::string> out;
        std::set<std::string> once;
        for (std::size_t i = 0; i < givers.size(); ++i) {
            const Giver& g = givers[i].first;
            bool needsMore = false;
            for (std::size_t j = 0; j < givers.size() && !needsMore; ++j)
                needsMore = j != i && givers[j].first.what == g.what && givers[j].second == givers[i].second &&
                            blocked[j].size() < blocked[i].size() &&
                            std::includes(blocked[i].begin(), blocked[i].end(), blocked[j].begin(), blocked[j].end());
            if (needsMore) continue;
            std::string text = g.what + (givers[i].second >= 0 ? " to " + std::to_string(givers[i].second) : "");
            std::vector<Condition> lacks = blocked[i];
            if (g.at >= 0 && !Reached(g.at)) {
                text += " (" + Where(g.at).substr(std::to_string(g.at).size() + 2);
            } else if (g.at >= 0 && g.onPage && !shown_.count(g.at)) {
                const std::vector<Condition> stay = StayBlocked(g.at);
                text += " (" + std::to_string(g.at) + " is never shown: its entry always leads on" +
                        (stay.empty() ? "" : "; it stays under " + Conjunction(stay)) + ")";
                lacks.insert(lacks.end(), stay.begin(), stay.end());
            }
            if (!blocked[i].empty()) text += " under " + Conjunction(blocked[i]);
            if (!once.insert(text).second) continue;
            out.push_back(text);
            lacking.insert(lacking.end(), lacks.begin(), lacks.end());
        }
        return out;
    }

    std::vector<Giver> GiversOf(const Condition& c) const {
        std::vector<Giver> out;
        const auto append = [&](const std::vector<Giver>* v) {
            if (v) out.insert(out.end(), v->begin(), v->end());
        };
        const auto find = [](const auto& map, const auto& key) -> const std::vector<Giver>* {
            auto it = map.find(key);
            return it == map.end() ? nullptr : &it->second;
        };
        if (IsFlagTest(c)) {
            for (const auto& [key, givers] : flagGivers_)
                if (key.first == c.a && Passes(c, key.second) == c.answer) append(&givers);
            append(find(stepGivers_, c.a));
        } else if (IsPartyTest(c)) {
            for (const auto& [size, givers] : partyGivers_)
                if (Passes(c, size) == c.answer) append(&givers);
        } else if (c.test == StoryTest::kHoldsItem) {
            append(find(itemGivers_, c.a));
        }
        return out;
    }

    // Why a fact is never possible, walking back through what would give it.
    void ExplainFact(const Condition& c, int depth, std::set<Condition>& seen, std::vector<std::string>& out) const {
        if (!seen.insert(c).second) return;
        std::vector<std::pair<Giver, int>> givers;
        for (const Giver& g : GiversOf(c)) givers.emplace_back(g, -1);
        if (givers.empty()) {
            auto unheld = unheldGivers_.find({c.a, c.b});
            if (c.test == StoryTest::kFlag && c.answer && unheld != unheldGivers_.end()) {
                std::vector<std::string> at;
                for (int p : unheld->second) at.push_back(std::to_string(p));
                out.push_back(Describe(c) + " is given only by the body of " + List(at, 6) +
                              ", a paragraph the story holds no record for");
            } else {
                out.push_back(Describe(c) + " is given nowhere");
            }
            return;
        }
        std::vector<Condition> lacking;
        out.push_back(Describe(c) + " is given only " + List(GiverTexts(givers, lacking), 6));
        if (depth >= 6) return;
        for (const Condition& l : lacking) ExplainFact(l, depth + 1, seen, out);
    }

    static std::string Ranges(const std::set<int>& ps) {
        std::string s;
        for (auto it = ps.begin(); it != ps.end();) {
            int first = *it, last = *it;
            auto next = std::next(it);
            while (next != ps.end() && *next == last + 1) last = *next++;
            s += (s.empty() ? "" : ", ") + std::to_string(first) + (last != first ? "-" + std::to_string(last) : "");
            it = next;
        }
        return s;
    }

    // The paragraphs that must be reached: the ending, every written record
    // and every record something leads to.
    std::set<int> Required() const {
        std::set<int> need = {options_.ending};
        for (int p = 0; p <= kLastParagraph; ++p)
            if (HasRecord(p) && (HasText(p) || !ChoiceTargets(p).empty())) need.insert(p);
        for (const auto& [p, ways] : waysIn_)
            if (HasRecord(p)) need.insert(p);
        return need;
    }

    // The ways into a region from outside it, each with the paragraph it leads to.
    std::vector<std::pair<Giver, int>> WaysIn(const std::set<int>& members) const {
        std::vector<std::pair<Giver, int>> ways;
        for (int p : members)
            if (auto it = waysIn_.find(p); it != waysIn_.end())
                for (const Giver& g : it->second)
                    if (!members.count(g.at)) ways.emplace_back(g, p);
        return ways;
    }

    // Why the paragraphs of a region are not reached: their ways in from
    // outside it and, walking back, what those lack.
    std::string ExplainRegion(const std::set<int>& members) const {
        std::vector<Condition> lacking;
        const std::vector<std::string> ways = GiverTexts(WaysIn(members), lacking);
        std::vector<std::string> why = {ways.empty() ? "nothing leads in"
                                                     : "no way in; the ways in are " + List(ways, 8)};
        std::set<Condition> seen;
        for (const Condition& c : lacking) ExplainFact(c, 1, seen, why);
        return Join(why);
    }

    // A flag value that no reached body gives and that only bodies of
    // paragraphs without a record would give.
    bool IsUnheldGate(const Condition& c) const {
        return c.test == StoryTest::kFlag && c.answer && GiversOf(c).empty() && unheldGivers_.count({c.a, c.b});
    }

    // Every way into the region from outside waits on such a gate.
    bool OnlyBehindUnheldGates(const std::set<int>& members) const {
        const std::vector<std::pair<Giver, int>> ways = WaysIn(members);
        return !ways.empty() && std::ranges::all_of(ways, [&](const auto& way) {
            return std::ranges::any_of(way.first.needs, [&](const Condition& c) { return IsUnheldGate(c); });
        });
    }

    // Who gives each value of the flags asked for, under what, and which
    // bodies test it.
    void DescribeFlags() {
        for (int f : options_.describeFlags) {
            std::set<int> values;
            for (const auto& [fv, givers] : flagGivers_)
                if (fv.first == f) values.insert(fv.second);
            for (const auto& [c, where] : asked_)
                if (IsFlagTest(c) && c.a == f) values.insert(c.b);
            for (int v : values) {
                std::vector<std::string> given, asked;
                const auto give = [&](const std::string& text) {
                    if (std::find(given.begin(), given.end(), text) == given.end()) given.push_back(text);
                };
                if (auto it = flagGivers_.find({f, v}); it != flagGivers_.end())
                    for (const Giver& g : it->second)
                        give(g.what + (g.needs.empty() ? "" : " under " + Conjunction(g.needs)));
                if (auto it = stepGivers_.find(f); it != stepGivers_.end())
                    for (const Giver& g : it->second) give(g.what);
                for (const auto& [c, where] : asked_)
                    if (IsFlagTest(c) && c.a == f && c.b == v)
                        for (int p : where) asked.push_back(std::to_string(p) + " (" + Describe(c) + ")");
                report_.flagLines.push_back("flag " + std::to_string(f) + " = " + std::to_string(v) + ": given " +
                                            (given.empty() ? std::string("nowhere") : List(given, 12)) +
                                            "; asked for at " +
                                            (asked.empty() ? std::string("no gate") : List(asked, 12)));
            }
        }
    }

    void Explain() {
        LearnGivers();
        DescribeFlags();
        // The unreached records, grouped into regions joined by their ways.
        std::set<int> unreached;
        for (int p : Required())
            if (!Reached(p)) unreached.insert(p);
        std::map<int, int> parent;
        std::function<int(int)> root = [&](int p) { return parent[p] == p ? p : parent[p] = root(parent[p]); };
        for (int p : unreached) parent[p] = p;
        for (int p : unreached)
            if (auto it = waysIn_.find(p); it != waysIn_.end())
                for (const Giver& g : it->second)
                    if (unreached.count(g.at)) parent[root(g.at)] = root(p);
        std::map<int, std::set<int>> regions;
        for (int p : unreached) regions[root(p)].insert(p);
        std::vector<std::set<int>> ordered;
        for (auto& [r, members] : regions) ordered.push_back(members);
        std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return *a.begin() < *b.begin(); });
        std::vector<std::string> names;
        for (const auto& members : ordered) {
            names.push_back(members.size() == 1
                                ? std::to_string(*members.begin())
                                : "paragraphs " + Ranges(members) + " (" + std::to_string(members.size()) + ")");
            for (int p : members) regionOf_[p] = names.back();
        }

        // The ending first: not shown, or shown only where its region says.
        if (!shown_.count(options_.ending)) {
            std::string why;
            if (auto it = regionOf_.find(options_.ending); it != regionOf_.end()) {
                for (std::size_t i = 0; i < ordered.size(); ++i)
                    if (ordered[i].count(options_.ending))
                        why = (ordered[i].size() > 1 ? "in " + names[i] + ", " : "") + ExplainRegion(ordered[i]);
            } else {
                const std::vector<Condition> stay = StayBlocked(options_.ending);
                std::vector<std::string> lines = {
                    "entered but never shown" +
                    (stay.empty() ? std::string() : "; it stays under " + Conjunction(stay))};
                std::set<Condition> seen;
                for (const Condition& c : stay) ExplainFact(c, 1, seen, lines);
                why = Join(lines);
            }
            report_.findings.push_back({"ending " + std::to_string(options_.ending), why});
        }
        for (std::size_t i = 0; i < ordered.size(); ++i) {
            const std::string name = ordered[i].size() == 1 ? "paragraph " + names[i] : names[i];
            auto& list = OnlyBehindUnheldGates(ordered[i]) ? report_.notes : report_.findings;
            list.push_back({name, ExplainRegion(ordered[i])});
        }
        // The values the gates of reached bodies and hooks ask for that stay
        // impossible.
        for (const auto& [c, where] : asked_) {
            if (Feasible(c, possible_) || c.test == StoryTest::kPartySizeBelow) continue;
            std::vector<std::string> at;
            for (int p : where) at.push_back(std::to_string(p));
            std::vector<std::string> why = {"asked for at " + List(at, 6)};
            std::set<Condition> seen;
            ExplainFact(c, 0, seen, why);
            (IsUnheldGate(c) ? report_.notes : report_.findings).push_back({Describe(c), Join(why)});
        }
    }

    const Options& options_;
    std::vector<Followed> registers_;
    std::set<HookAt> supposedDead_;            // the hooks the search over held items leaves out
    std::set<HookAt> deadHooks_;               // hooks whose item is never held where they wait
    std::map<int, std::vector<Way>> ways_;     // every way through each entry, under what is possible at the end
    std::map<int, std::vector<Taken>> taken_;  // the same, as the search over held items takes them
    std::vector<int> followed_;                // by flag: its slot in that search, -1 not followed
    int followedCount_ = 0;
    std::vector<Certain> unheld_;  // the search over held items with none held, by node
    Possible possible_;
    int start_ = 0;
    std::set<int> startItems_;     // the items held at the start
    std::vector<int> startFlags_;  // the flags at the start, by number
    int startParty_ = 1, startParked_ = 0;
    bool fromShown_ = false;
    std::set<int> entered_, secondRun_, shown_, reentryAfter_;
    std::map<Condition, std::set<int>> asked_;
    std::map<std::pair<int, int>, std::vector<Giver>> flagGivers_;
    std::map<int, std::vector<Giver>> stepGivers_, itemGivers_, partyGivers_, waysIn_;
    std::map<int, std::vector<std::vector<Condition>>> stays_;  // the conditions of each way that stays on p
    std::map<int, std::string> regionOf_;
    std::map<std::pair<int, int>, std::set<int>> unheldGivers_;  // flag value -> keys without a record
    Report report_;
};

// The whole game as it was before a check, given back when it ends.
class KeptGame {
public:
    KeptGame() : kept_(play::Take()) {}
    ~KeptGame() {
        StoryAbstractOracle = nullptr;
        play::Restore(kept_);
    }
    KeptGame(const KeptGame&) = delete;
    KeptGame& operator=(const KeptGame&) = delete;

private:
    const play::Snapshot kept_;
};

}  // namespace

Report Check(const Options& options) {
    const KeptGame kept;
    Report report;
    // A hook whose item is never held where it waits is left out and the
    // story grown again, until no more are found.
    for (std::set<HookAt> dead;;) {
        Checker checker(options, dead);
        report = checker.Run();
        std::set<HookAt> found = checker.DeadHooks();
        if (found == dead) {
            report.hooksNeverUsed.assign(dead.begin(), dead.end());
            report.shownBySetsAlone = checker.ShownBySetsAlone();
            break;
        }
        dead = std::move(found);
    }
    return report;
}

Outlook LookFromHere(const Options& options) {
    const KeptGame kept;
    Checker checker(options, {});
    return checker.Look();
}

std::string FormatReport(const Report& r) {
    std::ostringstream out;
    out << "The story's reachability check: " << r.records << " records, " << r.entered << " entered, " << r.shown
        << " shown; " << r.flagValues << " flag values and " << r.items << " items possible; " << r.bodyRuns
        << " body runs in " << r.rounds << " rounds, " << static_cast<int>(r.seconds * 1000) << " ms\n";
    if (r.findings.empty()) out << "Every written record, the ending and every value a gate tests can be reached.\n";
    else out << r.findings.size() << " findings:\n";
    for (const Finding& f : r.findings) out << "\n" << f.subject << ": " << f.why << "\n";
    if (!r.hooksNeverUsed.empty())
        out << "\nItem uses that can never happen (the item is never held where it is used):\n";
    for (auto [item, at] : r.hooksNeverUsed) out << "  item " << item << " at " << at << "\n";
    if (!r.shownBySetsAlone.empty())
        out << "\nCounted as shown by the sets alone: no play brings together the values their ways in ask for, so "
               "no play shows them:\n";
    for (const Finding& f : r.shownBySetsAlone) out << "  " << f.subject << ": " << f.why << "\n";
    if (!r.flagLines.empty()) out << "\nFlags:\n";
    for (const std::string& line : r.flagLines) out << "  " << line << "\n";
    if (!r.notes.empty()) out << "\nNotes, not failures (gates only a paragraph without a record would open):\n";
    for (const Finding& f : r.notes) out << "\n" << f.subject << ": " << f.why << "\n";
    return out.str();
}

}  // namespace reach
