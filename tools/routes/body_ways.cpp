#include "tools/routes/body_ways.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "common/state.h"
#include "content/content.h"
#include "story/events/services.h"
#include "tools/play/game_driver.h"

namespace route {

namespace {

// Walks every way through an entry, depth first, by running it again with
// the answers taken so far: every flag, item, hour and party test answered
// either way, every draw each of its outcomes (a wide draw its ends).
class WayOracle : public WayWalker {
public:
    explicit WayOracle(bool clock) : WayWalker(kMostDecisions), clock_(clock) {}

    std::vector<BodyWay> Walk(int paragraph, const std::function<void(platform::Surface&)>& enter,
                              platform::Surface& dc) {
        std::vector<BodyWay> ways;
        WalkEvery(
            [&] {
                way_ = BodyWay{paragraph, paragraph, {}, {}, {}};
                lastTake_ = lastGive_ = 0;
                StartRun(paragraph);
                // A purchase hands over the first stocked good (a full bag's
                // way is learned as well as the paid one's).
                game.ServiceShop = static_cast<std::int16_t>(FirstStockedShop());
                game.ServiceShopSlot = 1;
                // A size no party has: what the body leaves in its place is
                // the size it set.
                game.PartySize = kSizeUnchanged;
                enter(dc);
                way_.lands = game.pr;
                if (game.PartySize != kSizeUnchanged) way_.party = game.PartySize;
                way_.parks = Parks();
                ways.push_back(way_);
            },
            kMostWays);
        return ways;
    }

    bool Test(StoryTest test, int first, int second) override {
        // After a take, whether the item was held; after a gift, whether
        // it found room (kItemCallSucceeded stands for the room).
        if (test == StoryTest::kItemCallSucceeded && lastTake_ > 0) {
            test = StoryTest::kHoldsItem;
            first = lastTake_;
            second = lastTakeCount_;  // a price in gold: the coins taken
        } else if (test == StoryTest::kItemCallSucceeded && lastGive_ > 0) {
            first = lastGive_;
        }
        const bool answer = Decide(2) == 0;
        if (IsRecorded(test) && (test != StoryTest::kItemCallSucceeded || first > 0))
            way_.gates.push_back({test, first, second, answer});
        if (test == StoryTest::kItemCallSucceeded && first > 0 && !answer) way_.items.erase(first);  // refused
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
        if (effect == StoryEffect::kTake) lastTakeCount_ = second;
        lastGive_ = effect == StoryEffect::kGive ? first : effect == StoryEffect::kTake ? 0 : lastGive_;
    }

private:
    static constexpr std::size_t kMostWays = 4096, kMostDecisions = 48;
    static constexpr int kWidestDraw = 8;
    static constexpr std::int16_t kSizeUnchanged = -1;  // no loop over the members runs
    bool IsRecorded(StoryTest test) const {
        using enum StoryTest;
        constexpr StoryTest kRecorded[] = {kFlag,      kFlagBelow,      kHoldsItem,      kItemCallSucceeded,
                                           kPartySize, kPartySizeBelow, kCompanionParked};
        constexpr StoryTest kClock[] = {kHourAtMost, kHourAtLeast, kHourIs, kDayEven};
        return std::find(std::begin(kRecorded), std::end(kRecorded), test) != std::end(kRecorded) ||
               (clock_ && std::find(std::begin(kClock), std::end(kClock), test) != std::end(kClock));
    }
    static int FirstStockedShop() {
        for (int shop = 1; shop <= decltype(content.ShopStock)::Bound(2); ++shop)
            if (IsStockedShop(shop)) return shop;
        return 0;
    }
    bool clock_;
    BodyWay way_;
    int lastTake_ = 0, lastTakeCount_ = 0, lastGive_ = 0;
};

}  // namespace

void WayWalker::WalkEvery(const std::function<void()>& way, std::size_t mostWays) {
    script_.clear();
    StoryAbstractOracle = this;
    for (std::size_t runs = 1;; ++runs) {
        pos_ = 0;
        way();
        // Next: the last decision with an answer left.
        while (!script_.empty() && script_.back().first + 1 >= script_.back().second) script_.pop_back();
        if (script_.empty() || runs >= mostWays) break;
        ++script_.back().first;
    }
    StoryAbstractOracle = nullptr;
}

int WayWalker::Decide(int count) {
    if (pos_ < script_.size()) return script_[pos_++].first;
    if (script_.size() >= mostDecisions_) return 0;
    script_.emplace_back(0, count);
    ++pos_;
    return 0;
}

void WayWalker::StartRun(int paragraph) {
    game.pr = static_cast<std::int16_t>(paragraph);
    game.ServiceAuctionPrice = 1;
    game.boss = 0;
    screen.SelectedMember = 1;
    game.ParkSlotFrom = game.ParkSlotTo = 0;
}

int WayWalker::Parks() { return game.ParkSlotTo == kParkingSlot ? 1 : game.ParkSlotFrom == kParkingSlot ? -1 : 0; }

std::vector<BodyWay> WaysThrough(int paragraph, const std::function<void(platform::Surface&)>& enter, bool clock,
                                 platform::Surface& dc) {
    const StoryReadHook observer = StoryReadObserver;
    StoryReadObserver = nullptr;
    std::vector<BodyWay> ways = WayOracle(clock).Walk(paragraph, enter, dc);
    StoryReadObserver = observer;
    return ways;
}

ClockTests ClockTestsOf(int paragraph) {
    const play::Snapshot start = play::Take();
    platform::Surface dc(1024, 768);
    ClockTests out;
    for (const BodyWay& way : WaysThrough(paragraph, RunParagraphEvent, true, dc))
        for (const Gate& gate : way.gates) switch (gate.test) {
                // The hour from which the answer is another.
                case StoryTest::kHourAtMost: out.hours.insert(gate.a + 1); break;
                case StoryTest::kHourAtLeast: out.hours.insert(gate.a); break;
                case StoryTest::kHourIs:
                    out.hours.insert(gate.a);
                    out.hours.insert(gate.a + 1);
                    break;
                case StoryTest::kDayEven: out.parity = true; break;
                default: break;
            }
    play::Restore(start);
    return out;
}

}  // namespace route
