#include "tools/play/story_state.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <span>
#include <tuple>

#include "battle/setup.h"
#include "common/state.h"
#include "content/content.h"
#include "party/item_hooks.h"
#include "party/items.h"
#include "party/record.h"
#include "platform/surface.h"
#include "story/choices.h"
#include "story/world_clock.h"
#include "tools/play/game_driver.h"

namespace story_state {
namespace {
// Runs of each body on random states to learn what it reads.
constexpr int kLearningRuns = 48;
// The story flags a state holds (the saved ones).
constexpr int kStoryFlags = 250;
}  // namespace

// What the bodies read, learned while the story is played.

Learned learned;

void Observe(StoryRead what, int first, int second) {
    switch (what) {
        case StoryRead::kFlag:
            learned.flags.insert({first, second});
            learned.flagsRead.insert(first);
            break;
        case StoryRead::kFlagBelow: learned.flagsRead.insert(first); break;  // any low value passes it
        case StoryRead::kPartySize: learned.sizes.insert(first); break;
        case StoryRead::kHour:
            if (learned.hours.insert(std::clamp(first, 0, 24)).second) ++learned.version;
            break;
        case StoryRead::kDeadline:
            if (!learned.deadline) ++learned.version;
            learned.deadline = true;
            break;
        case StoryRead::kDayParity:
            if (!learned.parity) ++learned.version;
            learned.parity = true;
            break;
        case StoryRead::kItem:
            learned.items.insert(first);
            learned.itemsReadAt[game.pr].insert(first);
            break;
        case StoryRead::kTake:
            if (first == kGoldCoins) {
                if (learned.gold.insert(second).second) ++learned.version;
            } else {
                learned.items.insert(first);
                learned.itemsReadAt[game.pr].insert(first);
            }
            break;
    }
}

bool PlaySession::Start(std::string* error) {
    if (!player_.Start(error)) return false;
    started_ = true;
    StoryReadObserver = &Observe;
    platform::SetPixelsLeftAlone(true);
    return true;
}

PlaySession::~PlaySession() {
    if (!started_) return;
    platform::SetPixelsLeftAlone(false);
    StoryReadObserver = nullptr;
    InstallBattleHooks();
    player_.Stop();
}

std::unique_ptr<Snapshot> Take() {
    auto s = std::make_unique<Snapshot>();
    TakeSnapshot(*s);
    return s;
}

// ---------------------------------------------------------------------------
// The party as the story sees it.

void SpendGoldDownTo(int gold) {
    // One coin stays in every row that holds coins: a row emptied by hand
    // would leave a hole in the bag that the game's own taking never does.
    int over = std::max(0, GoldCarried() - std::max(0, gold));
    for (int m = 1; m <= game.PartySize && m <= kLastSlot && over > 0; ++m)
        for (int row = 0; row < kBagRows && over > 0; ++row)
            if (game.Inventory[kInvItem][row][m] == kGoldCoins) {
                const int spent = std::min<int>(over, game.Inventory[kInvCount][row][m] - 1);
                game.Inventory[kInvCount][row][m] =
                    static_cast<std::int16_t>(game.Inventory[kInvCount][row][m] - spent);
                over -= spent;
            }
}

void GiveGoldUpTo(int gold) {
    const int more = gold - GoldCarried();
    if (more <= 0) return;
    const int last = std::min<int>(game.PartySize, kLastSlot);
    auto [memberAt, rowAt] = route::FirstRowHolding(kGoldCoins, last);
    if (memberAt == 0) {
        std::tie(memberAt, rowAt) = route::FirstRowHolding(0, last);
        if (memberAt == 0) return;  // every bag full: the purse stays as it is
        ClearInventoryRow(memberAt, rowAt);
        game.Inventory[kInvItem][rowAt][memberAt] = kGoldCoins;
    }
    game.Inventory[kInvCount][rowAt][memberAt] =
        static_cast<std::int16_t>(std::min(32767, game.Inventory[kInvCount][rowAt][memberAt] + more));
}

namespace {
// The gold of the member who carries the most.
int MostGoldOneCarries() {
    int most = 0;
    for (int m = 1; m <= game.PartySize && m <= kLastSlot; ++m) most = std::max(most, play::GoldOf(m));
    return most;
}
}  // namespace

std::set<int> ItemsCarried() {
    std::set<int> items;
    for (int m = 1; m <= game.PartySize && m <= kLastSlot; ++m)
        for (int row = 0; row < kBagRows; ++row) {
            const int item = game.Inventory[kInvItem][row][m];
            if (item != 0 && item != kGoldCoins) items.insert(item);
        }
    return items;
}

namespace {
// The band of `value` among the sorted bounds: how many bounds it reaches.
int Band(const std::set<int>& bounds, int value) {
    return static_cast<int>(std::distance(bounds.begin(), bounds.upper_bound(value)));
}
}  // namespace

int DaysBeforeDeadline(const ClockValue& now, const ClockValue& due) {
    if (SameDate(now, due)) return 0;
    constexpr int kMinutesADay = 24 * 60;
    const int days = (route::ClockMinutes(due, 0, 0) - route::ClockMinutes(now, 0, 0)) / kMinutesADay;
    // The calendar has no year: whether the deadline lies ahead is the
    // game's own comparison, which runs round the year's turn.
    ClockValue yearsEnd;
    yearsEnd[kClockMonth] = 12;
    yearsEnd[kClockDay] = static_cast<std::int16_t>(MonthLength(12));
    const int daysInYear = route::ClockMinutes(yearsEnd, 0, 0) / kMinutesADay;
    if (DateIsLater(due, now)) return days > 0 ? days : days + daysInYear;
    return days < 0 ? days : days - daysInYear;
}

// The days before a deadline told apart (a farther one counts as this).
constexpr int kDaysAheadKept = 40;

std::string StoryKey() {
    std::string key;
    auto put = [&key](int v) {
        key.push_back(static_cast<char>(v & 0xff));
        key.push_back(static_cast<char>((v >> 8) & 0xff));
    };
    put(game.pr);
    for (int f : learned.flagsRead) {
        const int v = game.StoryFlag[f];
        key.push_back(static_cast<char>(std::clamp(v, -1, kFlagCap)));
    }
    put(game.PartySize);
    for (int m = 2; m <= game.PartySize && m <= kLastSlot; ++m) key += game.CombatantName[m] + '\n';
    key += game.CombatantName[kParkingSlot] + '\n';
    for (int item : ItemsCarried()) put(item);
    put(-1);
    put(Band(learned.gold, GoldCarried()));
    // A price is paid by one member (the one who carries the most): the
    // purse's share matters as well as the party's gold.
    put(Band(learned.gold, MostGoldOneCarries()));
    put(Band(learned.hours, game.GameClock[kClockHour]));
    if (learned.deadline) {
        // The days left, not only before, on or after: a party that sleeps
        // toward the deadline must find each night's state new.
        put(std::clamp(DaysBeforeDeadline(game.GameClock, game.Deadline), -1, kDaysAheadKept));
    }
    if (learned.parity) put(game.GameClock[kClockDay] % 2);
    return key;
}

// The single facts of a state, sorted: each flag's value, each item carried,
// the party's size and members, and the gold band. A state whose facts are
// all held by a state kept at its paragraph is covered by it; beyond the
// paragraph's bound only a state not covered is kept, and it takes the place
// of the states waiting there that it covers. So the state that carries the
// story on (the flag and the item together) is not crowded out of a busy
// square by the many ways of having walked there. The party's size and the
// gold band are facts of their own: a party that lost a member or spent its
// gold is never covered by one that did not.
std::vector<std::int64_t> Facts() {
    std::vector<std::int64_t> facts;
    auto fact = [&facts](int kind, int a, int b) {
        facts.push_back((static_cast<std::int64_t>(kind) << 40) | (static_cast<std::int64_t>(a & 0xfffff) << 20) |
                        (b & 0xfffff));
    };
    for (int f : learned.flagsRead)
        if (game.StoryFlag[f] != 0) fact(1, f, std::clamp<int>(game.StoryFlag[f], -1, kFlagCap) + 1);
    for (int item : ItemsCarried()) fact(2, item, 0);
    fact(3, game.PartySize, 0);
    for (int m = 2; m <= game.PartySize && m <= kLastSlot; ++m)
        fact(4, m, static_cast<int>(std::hash<std::string>{}(game.CombatantName[m]) & 0xfffff));
    fact(5, Band(learned.gold, GoldCarried()), 0);
    std::sort(facts.begin(), facts.end());
    return facts;
}

// Learns which flags the bodies read before the search: each body runs on
// copies of the start drawn at random (flags 0 to 4, any hour, the deadline
// near), and the observer notes every flag it tests. Only the flags some
// body reads are kept in the states. The game is left as it was.
void LearnWhatBodiesRead(std::span<const EventBody> bodies) {
    const std::unique_ptr<Snapshot> start = Take();
    // Only the flags are kept: the random states' hours, prices and values
    // are no comparison the story makes where the party stands.
    const Learned before = learned;
    platform::Surface dc(1024, 768);
    Draw dice{0x9E3779B97F4A7C15ULL};
    for (const EventBody& body : bodies) {
        if (body.run == nullptr) continue;
        for (int k = 0; k < kLearningRuns; ++k) {
            Restore(*start);
            for (int f = 1; f <= kStoryFlags; ++f) game.StoryFlag[f] = static_cast<std::int16_t>(dice.Below(5));
            game.GameClock[kClockHour] = static_cast<std::int16_t>(dice.Below(24));
            game.Deadline[kClockDay] =
                static_cast<std::int16_t>(std::max(1, game.GameClock[kClockDay] + dice.Below(5) - 2));
            game.pr = body.key;
            body.run(body, dc);
        }
    }
    Restore(*start);
    const std::set<int> flagsRead = learned.flagsRead;
    learned = before;
    learned.flagsRead = flagsRead;
}

void PutInHerosBag(int item, int amount) {
    auto [hero, row] = route::FirstRowHolding(item, 1);
    if (hero == 0) {
        std::tie(hero, row) = route::FirstRowHolding(0, 1);
        if (hero == 0) return;
        ClearInventoryRow(1, row);
        game.Inventory[kInvItem][row][1] = static_cast<std::int16_t>(item);
        game.Inventory[kInvDurability][row][1] = content.ItemStat[kItemNewDurability][item];
    }
    game.Inventory[kInvCount][row][1] =
        static_cast<std::int16_t>(std::min(32000, game.Inventory[kInvCount][row][1] + amount));
}

// ---------------------------------------------------------------------------
// The actions a player has at the shown page.

namespace {
// The hour a rest that starts at `hour` makes for: the first hour after it
// where a body's hour test answers otherwise (the next band), else midnight
// (the next day's count before the deadline and its parity).
int NextBandHour(int hour) {
    const auto next = learned.hours.upper_bound(hour);
    return next != learned.hours.end() && *next < 24 ? *next : 0;
}
}  // namespace

route::Step ActHere(route::StepKind kind, int value) { return {.kind = kind, .at = game.pr, .value = value}; }

std::vector<route::Step> ActionsHere() {
    std::vector<route::Step> out;
    const int rec = content.gopr[game.pr];
    const auto step = ActHere;
    const int count = std::min<int>(8, game.ChoiceMenu[ChoiceCount]);
    for (int c = 1; c <= count; ++c) {
        if (!ChoiceLeadsSomewhere(c, rec)) continue;
        const int target = content.ChoiceTarget[c][rec];
        route::Step s = route::Player::ChoiceSlot(target) == c ? step(route::StepKind::kChoice, target)
                                                               : step(route::StepKind::kChoiceSlot, c);
        s.label = route::Player::ChoiceLabel(target);
        if (s.kind == route::StepKind::kChoiceSlot) s.label = std::to_string(target);
        out.push_back(s);
    }
    const int pick = game.ChoiceMenu[PickUpChoice];
    if (pick >= 1 && pick <= 9) out.push_back(step(route::StepKind::kPickUp, 0));
    if (route::RestOffered()) {
        // Resting on until the next hour where the story's answer changes: the
        // states are merged on the hour's band, so a rest of two hours inside a
        // band would come back to the state it left, and no party could rest
        // past the evening into the next day.
        out.push_back(step(route::StepKind::kWait, NextBandHour(game.GameClock[kClockHour])));
        out.push_back(step(route::StepKind::kSleep, 0));
    }
    // The companions' gold handed to the hero, where one carries some: a
    // price no one member's share pays is paid so.
    bool companionGold = false;
    for (int m = 2; m <= game.PartySize && m <= kLastSlot; ++m)
        companionGold = companionGold || (m != route::kGuestMember && play::GoldOf(m) > 0);
    if (companionGold) out.push_back(step(route::StepKind::kPool, 0));
    const std::set<int> carried = ItemsCarried();
    std::set<int> used;
    for (const ItemStoryHook& hook : kItemStoryHooks)
        if (hook.at == game.pr && carried.count(hook.item) && used.insert(hook.item).second)
            out.push_back(step(route::StepKind::kUse, hook.item));
    return out;
}

std::span<const EventBody> Bodies() {
    if (game.FixtureBodies != nullptr) return {game.FixtureBodies, game.FixtureBodyCount};
    return GameEventBodies();
}

std::set<int> WaysBack() {
    std::map<int, const EventBody*> byKey;
    for (const EventBody& body : Bodies()) byKey[body.key] = &body;
    std::set<int> waysBack;
    for (const EventBody& body : Bodies()) {
        int count = 0;
        EventBodyRun shared = nullptr;
        bool places = true;
        for (int t : body.redirects) {
            if (t == 0) continue;
            ++count;
            const auto it = byKey.find(t);
            const EventBody* place = it == byKey.end() ? nullptr : it->second;
            places = places && place != nullptr && place->run != nullptr && place->run != body.run &&
                     place->redirects[0] == 0 && (shared == nullptr || shared == place->run);
            if (place != nullptr) shared = place->run;
        }
        if (count >= 2 && places) waysBack.insert(body.key);
    }
    return waysBack;
}

std::string JoinSet(const std::set<int>& values, std::size_t most) {
    std::string out;
    std::size_t k = 0;
    for (int v : values) {
        if (k++ == most) return out + " ...";
        out += (out.empty() ? "" : " ") + std::to_string(v);
    }
    return out;
}

}  // namespace story_state
