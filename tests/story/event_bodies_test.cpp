// The table of scripted paragraph bodies: the families merged into one table,
// the redirects every row declares, and the bodies held to their declarations.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/random.h"
#include "common/state.h"
#include "content/content.h"
#include "party/items.h"
#include "story/event_script.h"
#include "story/events/families.h"
#include "ui/resources.h"

namespace {

std::vector<int> DeclaredRedirects(const EventBody& row) {
    std::vector<int> out;
    for (std::int16_t to : row.redirects)
        if (to != 0) out.push_back(to);
    return out;
}

TEST(EventBodyTable, EachFamilyAscendsAndTheMergedKeysAreUnique) {
    std::size_t rows = 0;
    for (const EventBodyFamily rowsOf : kEventBodyFamilies) {
        const std::span<const EventBody> family = rowsOf();
        rows += family.size();
        for (std::size_t i = 1; i < family.size(); ++i) EXPECT_LT(family[i - 1].key, family[i].key);
    }
    const std::span<const EventBody> merged = GameEventBodies();
    EXPECT_EQ(merged.size(), rows);
    for (std::size_t i = 0; i < merged.size(); ++i) {
        EXPECT_GE(merged[i].key, 1);
        EXPECT_LE(merged[i].key, 2652);
        if (i > 0) {
            EXPECT_LT(merged[i - 1].key, merged[i].key) << "key " << merged[i].key << " twice or out of order";
        }
    }
}

TEST(EventBodyTable, RedirectsAreListedWithoutGapsAndLeadToRecords) {
    LoadGameContent();
    for (const EventBody& row : GameEventBodies()) {
        bool ended = false;
        for (std::int16_t to : row.redirects) {
            if (to == 0) {
                ended = true;
                continue;
            }
            EXPECT_FALSE(ended) << "body " << row.key << ": a redirect after the end of its list";
            ASSERT_TRUE(decltype(content.gopr)::InRange(0, to)) << "body " << row.key << " -> " << to;
            EXPECT_NE(content.gopr[to], 0) << "body " << row.key << " redirects to " << to << ", which has no record";
        }
    }
}

// Every declared body has its run function.
TEST(EventBodyTable, EveryNeededBodyIsWritten) {
    for (const EventBody& row : GameEventBodies()) EXPECT_NE(row.run, nullptr) << "body " << row.key;
}

// A state drawn at random within the ranges the bodies read: story flags,
// the clock and deadline, the party's size and members, the choice taken and
// the registers earlier bodies leave, and bags that hold, now and then, the
// items the body's row names and gold, so that a body that looks for an item
// finds it on some trials and misses it on others.
void RandomState(const EventBody& row) {
    const int key = row.key;
    // A fresh game starts its generator at 0 too: the trials draw on from
    // where the last one left off, or every trial would be the same state.
    const std::uint32_t seed = RandomSeed();
    ResetGameState();
    SetRandomSeed(seed);
    auto draw = [](int low, int high) { return static_cast<std::int16_t>(low + RollDice(high - low + 1) - 1); };
    for (int flag = 1; flag <= 184; ++flag) game.StoryFlag[flag] = draw(0, 4);
    game.GameClock[kClockMonth] = draw(1, 12);
    game.GameClock[kClockDay] = draw(1, 30);
    game.GameClock[kClockHour] = draw(0, 23);
    game.GameClock[kClockMinute] = static_cast<std::int16_t>(10 * draw(0, 5));
    for (int field = 1; field <= 4; ++field) game.Deadline[field] = game.GameClock[field];
    // The deadline's own day half the time: the bodies that wait for it
    // take that way too.
    game.Deadline[kClockDay] = draw(0, 1) == 0 ? game.GameClock[kClockDay] : draw(1, 30);
    game.PartySize = draw(1, 4);
    screen.SelectedMember = 1;
    for (int m = 1; m <= 5; ++m) {
        game.CombatantHP[m] = draw(1, 40);
        game.CombatantMaxHP[m] = 40;
    }
    game.ClickedChoice = draw(0, 9);
    game.WorkArg = draw(0, 20);
    game.ReturnParagraph = key;
    // The registers of the town's services, sound or stale.
    game.ServiceShop = draw(-1, 40);
    game.ServiceInn = draw(-1, 6);
    game.ServiceShopSlot = draw(-1, 9);
    game.ServiceAuctionPrice = draw(-5, 900);
    game.ServiceReturnParagraph = draw(0, 1) == 0 ? static_cast<std::int16_t>(key) : draw(140, 210);
    game.CounterMember = draw(0, 5);
    game.CounterRow = draw(0, 17);
    game.CounterItem = draw(0, 400);
    std::vector<int> wanted = {kGoldCoins};
    for (const std::int16_t arg : row.args)
        if (arg > 0 && decltype(content.ItemStat)::InRange(1, arg)) wanted.push_back(arg);
    for (int m = 1; m <= 5; ++m)
        for (int r = 0; r < kBagRows; ++r) {
            if (draw(0, 2) != 0) continue;
            const bool named = draw(0, 1) == 0;
            const int item =
                named ? wanted[static_cast<std::size_t>(draw(0, static_cast<int>(wanted.size()) - 1))] : draw(1, 399);
            game.Inventory[kInvItem][r][m] = static_cast<std::int16_t>(item);
            game.Inventory[kInvCount][r][m] = draw(1, 200);
        }
    game.pr = static_cast<std::int16_t>(key);
}

TEST(EventBodyTable, EveryWrittenBodyRedirectsOnlyWhereItDeclares) {
    LoadGameContent();
    static const bool resourcesMade = (CreateDrawingResources(), true);
    (void)resourcesMade;
    platform::Surface dc{1024, 768};
    for (const EventBody& row : GameEventBodies()) {
        if (row.run == nullptr) continue;
        const std::vector<int> declared = DeclaredRedirects(row);
        SetRandomSeed(static_cast<std::uint32_t>(row.key));
        for (int trial = 0; trial < 200; ++trial) {
            RandomState(row);
            row.run(row, dc);
            const int to = game.pr;
            EXPECT_TRUE(to == row.key || std::count(declared.begin(), declared.end(), to) > 0)
                << "body " << row.key << " redirected to " << to << ", which it does not declare";
        }
    }
}

}  // namespace
