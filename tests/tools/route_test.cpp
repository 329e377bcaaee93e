// The story played from the title to its endings: each route file is played
// on the headless game with its seed, through every body, shop and battle on
// the way; the real walkthroughs are played live from their drafts (each go
// found from where the run stands, as the balance plays them). At each save
// point the game is saved, ended, started again and loaded from the title,
// and the route goes on from there; then loaded once more, and the stretch to
// the next save point must play out identically from the same dice.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "common/random.h"
#include "common/state.h"
#include "content/content.h"
#include "party/items.h"
#include "story/event_script.h"
#include "story/events/services.h"
#include "story/page.h"
#include "story/world_clock.h"
#include "tests/save/save_fixture.h"
#include "tools/play/game_driver.h"
#include "tools/routes/draft_play.h"
#include "tools/routes/route_play.h"

namespace {

// What a stretch of the route leaves behind after each step.
struct Mark {
    int pr, size, day, hour, minute, seed;
    bool operator==(const Mark&) const = default;
};
Mark MarkNow() {
    return {game.pr,
            game.PartySize,
            game.GameClock[kClockDay],
            game.GameClock[kClockHour],
            game.GameClock[kClockMinute],
            static_cast<int>(RandomSeed())};
}
std::ostream& operator<<(std::ostream& out, const Mark& m) {
    return out << "paragraph " << m.pr << ", party " << m.size << ", day " << m.day << " " << m.hour << ":" << m.minute
               << " dice " << m.seed;
}

// Seeds on which the real-mode walkthroughs reach their ends as well, with
// their saves and loads (a load holds random battles off for two entries,
// so the dice after it differ from a run without one).
constexpr int kSecondRealSeed = 5;
constexpr int kSecondOtherRealSeed = 3;

class RouteTest : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = std::filesystem::current_path();
        dir_ = save_test::EnterFreshRunDirectory("route_");
        std::string error;
        ASSERT_TRUE(player_.Start(&error)) << error;
    }
    void TearDown() override {
        player_.Stop();
        std::filesystem::current_path(home_);
        std::filesystem::remove_all(dir_);
    }

    static std::vector<route::Step> Read(const std::string& name) {
        std::vector<route::Step> steps;
        std::string error;
        EXPECT_TRUE(route::ReadRouteFile(std::string(ROUTES_DIR) + "/" + name, steps, &error)) << error;
        EXPECT_FALSE(steps.empty()) << name;
        return steps;
    }

    // Plays steps [from, to); the marks after each step go to `marks`.
    bool PlayStretch(const std::vector<route::Step>& steps, std::size_t from, std::size_t to,
                     std::vector<Mark>* marks) {
        for (std::size_t i = from; i < to; ++i) {
            std::string error;
            if (!draft_.Play(steps[i], &error)) {
                ADD_FAILURE() << route_ << " " << error;
                return false;
            }
            if (marks != nullptr) marks->push_back(MarkNow());
        }
        return true;
    }

    // Plays the whole route; at every save point, the save and load check.
    // With `seed`, the route's own seed is replaced by it (a real-mode draft
    // played on other dice: its policy and its goes find their own way).
    void PlayRoute(const std::string& name, int seed = 0) {
        route_ = name + (seed != 0 ? " (seed " + std::to_string(seed) + ")" : "");
        std::vector<route::Step> steps = Read(name);
        if (seed != 0)
            for (route::Step& s : steps)
                if (s.kind == route::StepKind::kSeed) s.value = seed;
        std::size_t i = 0;
        while (i < steps.size()) {
            if (steps[i].kind != route::StepKind::kSave) {
                if (!PlayStretch(steps, i, i + 1, nullptr)) return;
                ++i;
                continue;
            }
            std::size_t next = i + 1;
            while (next < steps.size() && steps[next].kind != route::StepKind::kSave) ++next;
            if (!CheckSaveAndLoad(steps, i + 1, next)) return;
            i = next;
        }
    }

    // Ends the game and loads record 1 from the title; back on the story page.
    bool Reload(int line) {
        std::string error;
        if (player_.LoadFromTitle(1, &error) && player_.BackToTheStory(&error)) return true;
        ADD_FAILURE() << route_ << " line " << line << ": " << error;
        return false;
    }

    // Saves; the game ended, started again and loaded: the values of the
    // record, and steps [from, to) played on. Then loaded once more and
    // played again from the same dice: the same marks, the same game. (The
    // weather and the dice are not part of a record, and a load draws a new
    // route map and holds random battles off for two entries: the route
    // goes on from the loaded game, not beside it.)
    bool CheckSaveAndLoad(const std::vector<route::Step>& steps, std::size_t from, std::size_t to) {
        const int line = steps[from - 1].line;
        std::string error;
        if (!player_.SaveInto(1, &error)) {
            ADD_FAILURE() << route_ << " line " << line << ": " << error;
            return false;
        }
        const save_test::SavedValues saved = save_test::LiveValues();
        if (!player_.LoadFromTitle(1, &error)) {
            ADD_FAILURE() << route_ << " line " << line << ": " << error;
            return false;
        }
        EXPECT_TRUE(save_test::LiveValues() == saved) << route_ << " line " << line << ": the load differs";
        if (!player_.BackToTheStory(&error)) {
            ADD_FAILURE() << route_ << " line " << line << ": " << error;
            return false;
        }
        const std::uint32_t seed = RandomSeed();
        const std::vector<int> won = player_.FixedBattlesWon();
        const route::DraftPlayer draft = draft_;
        std::vector<Mark> first, again;
        if (!PlayStretch(steps, from, to, &first)) return false;
        const save_test::SavedValues after = save_test::LiveValues();

        if (!Reload(line)) return false;
        SetRandomSeed(seed);
        player_.ForgetBattlesAfter(won.size());
        draft_ = draft;
        if (!PlayStretch(steps, from, to, &again)) return false;
        EXPECT_EQ(first, again) << route_ << " line " << line << ": the route went otherwise after the load";
        EXPECT_TRUE(save_test::LiveValues() == after) << route_ << " line " << line << ": the game differs";
        return true;
    }

    route::Player player_;
    route::DraftPlayer draft_{player_};
    std::string route_;
    std::filesystem::path home_, dir_;
};

// A go that the clock turns away goes back to where it set out and comes
// again at the hour and on the day the refusing page's entry lets it by, as
// its tests of the clock read: the basements' guard at the theatre's back
// door (951) keeps the party out until five in the evening, and the
// theatre's box (67) sends it to the odd night's play (945, and on to Elfie
// at 940) only from five to midnight of an odd day.
TEST_F(RouteTest, AGoTheClockRefusesComesBackAtTheHourTheWayOpens) {
    route_ = "walkthrough.draft";
    const std::vector<route::Step> steps = Read(route_);
    // The waits for the evening before the basements (903, then 938) and
    // before the odd night's play (9, then 940).
    std::size_t basements = 0, play = 0;
    for (std::size_t i = 1; i + 1 < steps.size(); ++i)
        if (steps[i].kind == route::StepKind::kUntil && steps[i + 1].kind == route::StepKind::kGo) {
            if (steps[i - 1].kind == route::StepKind::kGo && steps[i - 1].value == 903) basements = i;
            if (steps[i + 1].value == 940) play = i;
        }
    ASSERT_NE(basements, 0u) << "the draft no longer waits at 903 for the basements";
    ASSERT_NE(play, 0u) << "the draft no longer waits for the evening before the way to 940";
    ASSERT_LT(basements, play);
    struct Case {
        const char* what;
        std::size_t wait;  // the draft's wait, left out: the party sets out at `hour`
        int hour;
        bool even;  // the day the party sets out on (the play's cases)
        int goal;
        int days;  // the days later it arrives
    };
    const Case cases[] = {
        {"the guard in the small hours", basements, 3, false, 978, 0},
        {"the guard in the morning", basements, 10, false, 978, 0},
        {"the guard in the last hour he keeps", basements, 16, false, 978, 0},
        {"the play on an even evening", play, 18, true, 940, 1},
        {"the play late on an even evening", play, 22, true, 940, 1},
    };
    ASSERT_TRUE(PlayStretch(steps, 0, basements, nullptr));
    const play::Snapshot atBasements = play::Take();
    const route::DraftPlayer beforeBasements = draft_;
    ASSERT_TRUE(PlayStretch(steps, basements, play, nullptr));
    const play::Snapshot atPlay = play::Take();
    const route::DraftPlayer beforePlay = draft_;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play::Restore(c.wait == basements ? atBasements : atPlay);
        draft_ = c.wait == basements ? beforeBasements : beforePlay;
        if (c.wait == play) {
            // An evening of the day's parity asked for: the draft's own wait,
            // and a day more where the parity is the other.
            route::Step evening = steps[c.wait];
            evening.value = c.hour;
            ASSERT_TRUE(PlayStretch({evening}, 0, 1, nullptr));
            if (DayIsEven() != c.even) {
                ASSERT_TRUE(PlayStretch({evening}, 0, 1, nullptr));
            }
            ASSERT_EQ(DayIsEven(), c.even);
        }
        game.GameClock[kClockHour] = static_cast<std::int16_t>(c.hour);
        game.GameClock[kClockMinute] = 0;
        const int day = DayOfYear(game.GameClock);
        route::Step go = steps[c.wait + 1];
        go.value = c.goal;
        ASSERT_TRUE(PlayStretch({go}, 0, 1, nullptr));
        EXPECT_EQ(game.pr, c.goal);
        EXPECT_EQ(DayOfYear(game.GameClock) - day, c.days);
        EXPECT_GE(game.GameClock[kClockHour], 17) << "came before the way opens";
        EXPECT_LE(game.GameClock[kClockHour], 19) << "waited past the hour the way opens";
    }
}

// The supper after Popo's talk (858, a page with no rest entry) is paid by
// the selected member alone. Where no member's share pays it, the way to the
// old soldiers' talk (859) is shut: a party whose coins pay it together
// gathers its purse and sups; one too poor in all stops where the game stops
// a player, with no way on, and waits no day for it (the counter reads no
// clock: no later hour opens it).
TEST_F(RouteTest, AWayShutAtACounterGathersThePurseOrStopsWithNoWayOn) {
    route_ = "walkthrough.draft";
    const std::vector<route::Step> steps = Read(route_);
    std::size_t go = 0;
    for (std::size_t i = 1; i < steps.size() && go == 0; ++i)
        if (steps[i].kind == route::StepKind::kGo && steps[i].value == 859) go = i;
    ASSERT_NE(go, 0u) << "the draft no longer goes from Popo's talk to the supper's";
    ASSERT_TRUE(PlayStretch(steps, 0, go, nullptr));
    ASSERT_EQ(game.pr, 858);
    ASSERT_EQ(game.PartySize, 3);
    const int price = 5 * game.PartySize;  // the supper, a head
    const std::vector<route::Step> supper = {steps[go]};
    const route::DraftPlayer before = draft_;
    const play::Snapshot start = play::Take();
    struct Case {
        const char* what;
        int coins[3];
        bool sups;
    };
    const Case cases[] = {
        {"no share pays, the purse does", {price - 1, 0, price - 2}, true},
        {"the purse is short", {price - 1, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play::Restore(start);
        draft_ = before;
        for (int m = 1; m <= 3; ++m) {
            int row = -1;
            for (int r = 0; r < kBagRows && row < 0; ++r)
                if (game.Inventory[kInvItem][r][m] == kGoldCoins) row = r;
            for (int r = 0; r < kBagRows && row < 0; ++r)
                if (game.Inventory[kInvItem][r][m] == 0) row = r;
            ASSERT_GE(row, 0);
            game.Inventory[kInvItem][row][m] = kGoldCoins;
            game.Inventory[kInvCount][row][m] = c.coins[m - 1];
        }
        const int day = game.GameClock[kClockDay];
        std::string error;
        const bool played = draft_.Play(supper[0], &error);
        EXPECT_EQ(played, c.sups) << error;
        if (c.sups) {
            EXPECT_EQ(game.pr, 859);
            EXPECT_EQ(game.GameClock[kClockDay], day) << "the party waited a day with the price in its purse";
        } else {
            EXPECT_EQ(draft_.Stopped(), route::Stop::kNoWay) << error;
            EXPECT_NE(error.find("859"), std::string::npos) << error;
            EXPECT_EQ(game.GameClock[kClockDay], day) << "the party waited a day for a way no hour opens";
        }
    }
}

// At a shop's list, `buy best` buys each fighter the piece with the largest
// gain the purse allows, a night's room and a meal kept back: a purse that
// holds the cheapest price but not the room and meal besides buys nothing; a
// full one buys the best piece at once, so that a second `buy best` finds
// nothing better on the list (a lesser piece first would leave one).
TEST_F(RouteTest, BuyBestBuysTheBestPieceThePurseAllowsOrNothing) {
    route_ = "walkthrough_real.draft";
    const std::vector<route::Step> steps = Read(route_);
    std::size_t buy = 0;
    while (buy < steps.size() && steps[buy].kind != route::StepKind::kBuy) ++buy;
    ASSERT_LT(buy, steps.size()) << "the draft no longer buys at a shop";
    ASSERT_TRUE(PlayStretch(steps, 0, buy, nullptr));
    ASSERT_EQ(game.PartySize, 1);
    route::Step best = steps[buy];
    best.value = route::kBestGear;
    const play::Snapshot atList = play::Take();
    const auto weapon = [] {
        const int row = game.EquipRow[kEquipWeapon][1];
        return row == kEmptyRow ? 0 : static_cast<int>(game.Inventory[kInvItem][row][1]);
    };
    const auto giveGold = [](int coins) {
        int row = -1;
        for (int r = 0; r < kBagRows && row < 0; ++r)
            if (game.Inventory[kInvItem][r][1] == kGoldCoins) row = r;
        ASSERT_GE(row, 0);
        game.Inventory[kInvCount][row][1] = static_cast<std::int16_t>(coins);
    };
    // The cheapest piece the list sells, with less than the room and meal besides.
    int cheapest = 1000;
    for (int k = 1; k <= 7; ++k)
        if (content.ShopStock[kShopItem][k][CurrentShop()] > 0)
            cheapest = std::min<int>(cheapest, content.ShopStock[kShopPrice][k][CurrentShop()]);
    const int shortPurse = cheapest + route::kKeptBackAHead - 1;
    for (const int coins : {shortPurse, 1000}) {
        SCOPED_TRACE(coins);
        play::Restore(atList);
        giveGold(coins);
        const int before = weapon();
        ASSERT_TRUE(PlayStretch({best}, 0, 1, nullptr));
        const int after = weapon(), spent = coins - play::GoldOf(1);
        if (coins == shortPurse) {
            EXPECT_EQ(after, before) << "a piece bought beyond the purse";
            EXPECT_EQ(spent, 0);
            continue;
        }
        ASSERT_NE(after, before) << "nothing bought with a full purse";
        EXPECT_GT(content.ItemPower[after], content.ItemPower[before]);
        ASSERT_TRUE(PlayStretch({best}, 0, 1, nullptr));
        EXPECT_EQ(weapon(), after) << "the first piece bought was not the best the list had";
        EXPECT_EQ(coins - play::GoldOf(1), spent) << "a second piece bought for the same fighter";
    }
}

// A tool that watches what the story's bodies read (the explorer, continuity)
// keeps watching through a save and a load from the title, which ends the
// game and starts it again.
void CountNothing(StoryRead, int, int) {}

TEST_F(RouteTest, ALoadFromTheTitleKeepsTheToolsStoryObserver) {
    route_ = "new, saved and loaded";
    std::vector<route::Step> steps;
    std::string error;
    ASSERT_TRUE(route::ParseRoute("seed 3\ncalm\nnew\n0 -> 1\n1 -> 2\n", steps, &error)) << error;
    ASSERT_TRUE(PlayStretch(steps, 0, steps.size(), nullptr));
    StoryReadObserver = &CountNothing;
    const bool loaded = player_.SaveInto(1, &error) && player_.LoadFromTitle(1, &error);
    const StoryReadHook after = StoryReadObserver;
    StoryReadObserver = nullptr;
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(after, &CountNothing) << "the load's start-up dropped the observer";
}

// A party that runs out of food while it earns goes up to the larder the
// draft names, buys what fills most for a coin at the day's prices there,
// comes back and walks on until its purse holds the step's gold.
TEST_F(RouteTest, AnEarningPartyWithNothingToEatFetchesItsBreadAndWalksOn) {
    route_ = "a larder";
    std::vector<route::Step> steps;
    std::string error;
    ASSERT_TRUE(
        route::ParseRoute("real\nnew\nlarder\ngo 126\n126 -> 50\n50 buy food\n50 -> 53\nlarder end\n"
                          "go 101\n101 earn 102 61\n",
                          steps, &error))
        << error;
    struct Notes : route::DraftWatcher {
        std::vector<std::string> seen;
        void Note(const std::string& remark) override { seen.push_back(remark); }
    } notes;
    route::DraftPlayer draft(player_, &notes);
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) ASSERT_TRUE(draft.Play(steps[i], &error)) << error;
    ASSERT_EQ(game.pr, 101);
    // Hungry, nothing to eat, 60 coins; small bread is dear today, so the big
    // loaf fills more for a coin.
    constexpr int kGrocer = 4, kSmallBread = 1, kBigBread = 2;
    for (int r = 0; r < kBagRows; ++r) {
        const int item = game.Inventory[kInvItem][r][1];
        if (item == kGoldCoins) game.Inventory[kInvCount][r][1] = 60;
        else if (content.ItemStat[kItemFood][item] > 0) game.Inventory[kInvCount][r][1] = 0;
    }
    game.CombatantHunger[1] = 50;
    content.ShopStock[kShopPrice][kSmallBread][kGrocer] = 100;
    const int bigLoaf = content.ShopStock[kShopPrice][kBigBread][kGrocer];

    const bool played = draft.Play(steps.back(), &error);
    const int smallAfter = content.ShopStock[kShopPrice][kSmallBread][kGrocer];
    const int bigAfter = content.ShopStock[kShopPrice][kBigBread][kGrocer];
    RestoreStartingShopPrices();
    ASSERT_TRUE(played) << error;
    ASSERT_FALSE(notes.seen.empty()) << "the party never went for bread";
    EXPECT_NE(notes.seen[0].find("larder"), std::string::npos) << notes.seen[0];
    EXPECT_EQ(smallAfter, 100) << "the dear small bread was bought";
    EXPECT_GT(bigAfter, bigLoaf) << "no big loaf was bought";
    EXPECT_FALSE(route::Player::GoalUnmet(steps.back())) << "the party stopped earning after its trip";
}

// A purchase the shop cannot hand over (the member at the counter has no
// room in his bag) is refused and the coins come back: the player is at the
// shop's list again with his gold, nothing bought, and the draft goes on.
TEST_F(RouteTest, APurchaseTheShopRefusesLeavesThePartyAtTheListWithItsGold) {
    route_ = "a full bag at the grocer";
    std::vector<route::Step> steps;
    std::string error;
    ASSERT_TRUE(route::ParseRoute("calm\nnew\ngo 126\n126 -> 50\n50 buy 1\n", steps, &error)) << error;
    route::DraftPlayer draft(player_);
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) ASSERT_TRUE(draft.Play(steps[i], &error)) << error;
    ASSERT_EQ(game.pr, 50);
    constexpr int kLantern = 11;
    for (int r = 0; r < kBagRows; ++r)
        if (game.Inventory[kInvItem][r][1] == 0) {
            game.Inventory[kInvItem][r][1] = kLantern;
            game.Inventory[kInvCount][r][1] = 1;
        }
    const int gold = play::GoldCarried();
    const int bought = player_.Bought();

    ASSERT_TRUE(draft.Play(steps.back(), &error)) << error;
    EXPECT_EQ(game.pr, 50) << "not back at the shop's list";
    EXPECT_EQ(play::GoldCarried(), gold);
    EXPECT_EQ(player_.Bought(), bought);
}

TEST(RouteFile, StepsAndTheLinesThatAreNone) {
    struct Case {
        const char* line;
        bool ok;
        route::StepKind kind;
        int at, value, expect;
        const char* label;
    };
    const Case cases[] = {
        {"12 -> 13 北へ進む  # the street", true, route::StepKind::kChoice, 12, 13, 0, "北へ進む"},
        {"0 -> 1", true, route::StepKind::kChoice, 0, 1, 0, ""},
        {"201 choose 2 ５", true, route::StepKind::kChoiceSlot, 201, 2, 0, "５"},
        {"105 use 8", true, route::StepKind::kUse, 105, 8, 0, ""},
        {"208 equip 106", true, route::StepKind::kEquip, 208, 106, 0, ""},
        {"35 rest 12", true, route::StepKind::kRest, 35, 12, 0, ""},
        {"rest below 50", true, route::StepKind::kRestBelow, -1, 50, 0, ""},
        {"634 pool", true, route::StepKind::kPool, 634, 0, 0, ""},
        {"flag 9 = 1", true, route::StepKind::kFlag, -1, 9, 1, ""},
        {"won 183", true, route::StepKind::kWon, -1, 183, 0, ""},
        {"end 2653", true, route::StepKind::kEnd, -1, 2653, 0, ""},
        {"real", true, route::StepKind::kReal, -1, 0, 0, ""},
        {"12 train 13 3", true, route::StepKind::kTrain, 12, 13, 3, ""},
        {"50 buy 2", true, route::StepKind::kBuy, 50, 2, 0, ""},
        {"50 buy food", true, route::StepKind::kBuy, 50, route::kCheapestFood, 0, ""},
        {"50 buy best", true, route::StepKind::kBuy, 50, route::kBestGear, 0, ""},
        {"larder", true, route::StepKind::kLarder, -1, 0, 0, ""},
        {"larder end", true, route::StepKind::kLarder, -1, 0, 1, ""},
        {"35 wait 18", true, route::StepKind::kWait, 35, 18, 0, ""},
        {"6 wait deadline 12", true, route::StepKind::kWait, 6, 12, 1, ""},
        {"go 739", true, route::StepKind::kGo, -1, 739, 0, ""},
        {"until 17", true, route::StepKind::kUntil, -1, 17, 0, ""},
        {"until deadline 12", true, route::StepKind::kUntil, -1, 12, 1, ""},
        {"avoid 647 652", true, route::StepKind::kAvoid, -1, 0, 0, ""},
        {"50 buy 8", false, {}, 0, 0, 0, ""},     // seven goods on a list
        {"35 wait 24", false, {}, 0, 0, 0, ""},   // an hour of the clock
        {"12 train 13", false, {}, 0, 0, 0, ""},  // training names the level
        {"12 real", false, {}, 0, 0, 0, ""},
        {"35 rest 5", false, {}, 0, 0, 0, ""},       // rests are 3, 6 or 12 steps
        {"rest below 101", false, {}, 0, 0, 0, ""},  // a share of the hit points
        {"rest below", false, {}, 0, 0, 0, ""},
        {"35 rest below 50", false, {}, 0, 0, 0, ""},  // a way of play stands anywhere
        {"201 choose 9", false, {}, 0, 0, 0, ""},      // eight choices at most
        {"-> 13", false, {}, 0, 0, 0, ""},             // a choice names its paragraph
        {"12 flag 9 = 1", false, {}, 0, 0, 0, ""},     // a check stands anywhere
        {"flag 9 1", false, {}, 0, 0, 0, ""},
        {"12 jump 13", false, {}, 0, 0, 0, ""},
        {"12 go 13", false, {}, 0, 0, 0, ""},  // a draft's steps stand anywhere
        {"until 24", false, {}, 0, 0, 0, ""},
        {"avoid", false, {}, 0, 0, 0, ""},  // avoid names its paragraphs
        {"avoid 647 x", false, {}, 0, 0, 0, ""},
        {"50 buy food 2", false, {}, 0, 0, 0, ""},
        {"50 buy best 2", false, {}, 0, 0, 0, ""},
        {"larder 126", false, {}, 0, 0, 0, ""},  // a larder's steps follow it
        {"12 larder", false, {}, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        std::vector<route::Step> steps;
        std::string error;
        EXPECT_EQ(route::ParseRoute(c.line, steps, &error), c.ok) << c.line << ": " << error;
        if (!c.ok) {
            EXPECT_NE(error.find("line 1"), std::string::npos) << error;
            continue;
        }
        ASSERT_EQ(steps.size(), 1u) << c.line;
        EXPECT_EQ(steps[0].kind, c.kind) << c.line;
        EXPECT_EQ(steps[0].at, c.at) << c.line;
        EXPECT_EQ(steps[0].value, c.value) << c.line;
        EXPECT_EQ(steps[0].expect, c.expect) << c.line;
        EXPECT_EQ(steps[0].label, c.label) << c.line;
        // The line the route finder writes for the step reads back as the same step.
        std::vector<route::Step> again;
        ASSERT_TRUE(route::ParseRoute(route::FormatStep(steps[0]), again, &error)) << error;
        EXPECT_EQ(again[0].kind, c.kind);
        EXPECT_EQ(again[0].at, c.at);
        EXPECT_EQ(again[0].value, c.value);
        EXPECT_EQ(again[0].expect, c.expect);
        EXPECT_EQ(again[0].label, c.label);
        EXPECT_EQ(again[0].paragraphs, steps[0].paragraphs);
    }
}

// The reader hands the file's lines as written beside its steps, numbered
// alike: routefind copies the lines that hold no step of a draft as they
// stand, and the balance names a run's act by the comment lines above it. A
// file that cannot be read, or a line that is no step, is named with the file.
TEST(RouteFile, ReadWithItsLinesAsWritten) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("route_file_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string good = (dir / "good.draft").string(), bad = (dir / "bad.draft").string();
    {
        std::ofstream(good) << "# Act 1: the inn\nseed 3\n\ncalm\nnew\n  # the first page\n0 -> 1 進む\ngo 126\n";
        std::ofstream(bad) << "calm\nnew\nwalk to 3\n";
    }
    std::vector<route::Step> steps;
    std::vector<std::string> lines;
    std::string error;
    ASSERT_TRUE(route::ReadRouteFile(good, steps, &error, &lines)) << error;
    EXPECT_EQ(lines, (std::vector<std::string>{"# Act 1: the inn", "seed 3", "", "calm", "new", "  # the first page",
                                               "0 -> 1 進む", "go 126"}));
    std::vector<int> stepLines;
    for (const route::Step& s : steps) stepLines.push_back(s.line);
    EXPECT_EQ(stepLines, (std::vector<int>{2, 4, 5, 7, 8}));

    steps.clear();
    EXPECT_FALSE(route::ReadRouteFile(bad, steps, &error));
    EXPECT_NE(error.find(bad + ": line 3"), std::string::npos) << error;
    EXPECT_FALSE(route::ReadRouteFile((dir / "none.draft").string(), steps, &error));
    EXPECT_NE(error.find("none.draft"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

TEST_F(RouteTest, TheStorySoFar) { PlayRoute("story.route"); }

// The story from the title to its last page in the bible's order of acts.
TEST_F(RouteTest, WalkthroughInTheStorysOrder) { PlayRoute("walkthrough.route"); }

// The story from the title to its last page in another order it allows.
TEST_F(RouteTest, WalkthroughInAnotherOrder) { PlayRoute("walkthrough_other.route"); }

// The hero who meets nobody and lets everyone go at the smith's message walks
// the rest of the story alone to its last page; the route's party steps hold
// him alone after the message, after the theatre and after the far lands.
TEST_F(RouteTest, TheHeroAlone) { PlayRoute("lone_hero.route"); }

// The story's order with every battle fought by the real policy, to the last
// page, played live from the draft on its own dice and on another seed, each
// with a save and load at the draft's save points (before the coach to Reme
// and before the auction).
TEST_F(RouteTest, RealBattlesOnTheDraftsSeed) { PlayRoute("walkthrough_real.draft"); }
TEST_F(RouteTest, RealBattlesOnAnotherSeed) { PlayRoute("walkthrough_real.draft", kSecondRealSeed); }

// The other order (the mine before the waterway, then the waterway, the clock
// tower before the theatre) for real to the last page, in the same way (the
// saves in the waterway).
TEST_F(RouteTest, RealBattlesInAnotherOrderOnTheDraftsSeed) { PlayRoute("walkthrough_other_real.draft"); }
TEST_F(RouteTest, RealBattlesInAnotherOrderOnAnotherSeed) {
    PlayRoute("walkthrough_other_real.draft", kSecondOtherRealSeed);
}

// Pages that only a state no walkthrough stands in shows: each route plays
// one such state from a new game, and every record it names must be painted
// on the way (told by the game as it draws the page, not read from the text).
struct Sight {
    const char* name;
    const char* route;
    std::vector<int> records;
    const char* what;
};
void PrintTo(const Sight& sight, std::ostream* out) { *out << sight.route; }

const Sight kSights[] = {
    {"FullBag", "sights_full_bag.route", {60, 772}, "a purchase and the pass of Dalles with no row left in the bag"},
    {"Crypts", "sights_crypts.route", {568, 569}, "the crypts' coffins and fallen gallery by a party of four"},
    {"EvenNight", "sights_even_night.route", {963}, "the great lift let down on an even night"},
    {"OldShaft", "sights_old_shaft.route", {499, 498}, "the pit taken down again with the ore, the cage unhelped"},
    {"Reunion", "sights_reunion.route", {759, 760, 761, 762, 676, 679}, "the nurse's reunion and its warnings"},
    {"KeeperAgain", "sights_keeper_again.route", {45}, "the well keeper's second word, after the oath and the bell"},
    {"Coral", "sights_coral.route", {487, 488}, "the coral fruit found by the lake and given to the creature"},
    {"TheatreBack", "sights_theatre_back.route", {986, 985}, "the iron pot past the frost cage, the pit below"},
};

std::vector<bool>* paintedPages = nullptr;
void NotePainted(int paragraph, int /*page*/) {
    if (paintedPages != nullptr && paragraph >= 0 && static_cast<std::size_t>(paragraph) < paintedPages->size())
        (*paintedPages)[static_cast<std::size_t>(paragraph)] = true;
}

class SightTest : public RouteTest, public ::testing::WithParamInterface<Sight> {};

TEST_P(SightTest, TheRoutePaintsEachRecord) {
    const Sight& sight = GetParam();
    std::vector<bool> painted(static_cast<std::size_t>(decltype(content.gopr)::Bound()) + 1, false);
    for (const int p : sight.records) ASSERT_NE(content.gopr[p], 0) << p << " has no record";
    const PageShownHook before = PageShownObserver;
    paintedPages = &painted;
    PageShownObserver = &NotePainted;
    PlayRoute(sight.route);
    PageShownObserver = before;
    paintedPages = nullptr;
    for (const int p : sight.records)
        EXPECT_TRUE(painted[static_cast<std::size_t>(p)])
            << sight.route << " (" << sight.what << ") never painted " << p;
}

INSTANTIATE_TEST_SUITE_P(RareStates, SightTest, ::testing::ValuesIn(kSights),
                         [](const ::testing::TestParamInfo<Sight>& info) { return std::string(info.param.name); });

}  // namespace
