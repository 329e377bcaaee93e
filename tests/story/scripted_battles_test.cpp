// The scripted battles' bodies: each fixed fight armed once with its monster
// type and count, the entry after the victory leading on, the arena's next
// match recorded, the night fights that come back, and the stages of 1815.
#include <gtest/gtest.h>

#include <set>

#include "common/random.h"
#include "common/state.h"
#include "platform/surface.h"
#include "story/event_script.h"
#include "story/events/families.h"

namespace {

const EventBody& Body(int key) {
    for (const EventBody& row : BattleBodies())
        if (row.key == key) return row;
    ADD_FAILURE() << "no battle body " << key;
    static const EventBody kNone{};
    return kNone;
}

class ScriptedBattles : public ::testing::Test {
protected:
    void SetUp() override { ResetGameState(); }
    // Enters paragraph `key` with its body, as the script's run does.
    void Enter(int key) {
        game.pr = static_cast<std::int16_t>(key);
        const EventBody& row = Body(key);
        ASSERT_NE(row.run, nullptr) << key;
        row.run(row, dc_);
    }
    platform::Surface dc_{8, 8};
};

struct OnceOnly {
    int key, flag, type, count, after, next_match;
};
constexpr OnceOnly kOnceOnly[] = {
    {135, 19, 10, 1, 140, 136}, {136, 20, 11, 1, 140, 137}, {137, 21, 12, 1, 140, 138},  {138, 22, 13, 1, 140, 139},
    {139, 23, 14, 1, 142, 0},   {183, 14, 6, 2, 181, 0},    {240, 30, 15, 4, 241, 0},    {274, 15, 7, 1, 275, 0},
    {448, 44, 36, 4, 520, 0},   {493, 45, 16, 1, 494, 0},   {849, 65, 39, 1, 850, 0},    {919, 87, 69, 1, 953, 0},
    {920, 88, 59, 1, 954, 0},   {921, 89, 59, 1, 955, 0},   {922, 90, 59, 1, 956, 0},    {923, 91, 59, 1, 957, 0},
    {937, 79, 55, 1, 972, 0},   {946, 83, 57, 1, 947, 0},   {990, 81, 56, 1, 993, 0},    {998, 103, 61, 1, 938, 0},
    {1126, 86, 58, 1, 1137, 0}, {1151, 97, 60, 1, 1152, 0}, {1961, 182, 66, 1, 1962, 0},
};

TEST_F(ScriptedBattles, OnceOnlyFightsArmOnAnyFlagButOneAndLeadOnAfterTheVictory) {
    for (const OnceOnly& c : kOnceOnly) {
        // Any value but 1 arms the fight (the test is for 1, not for 0).
        for (int before : {0, 2, -1}) {
            ResetGameState();
            game.StoryFlag[c.flag] = static_cast<std::int16_t>(before);
            game.ReturnParagraph = 777;
            Enter(c.key);
            EXPECT_EQ(game.pr, c.key) << c.key;
            EXPECT_EQ(game.EncounterType, c.type) << c.key;
            EXPECT_EQ(game.MonsterCount, c.count) << c.key;
            EXPECT_EQ(game.boss, 1) << c.key;
            EXPECT_EQ(game.WorkArg, 1) << c.key;
            EXPECT_EQ(game.StoryFlag[c.flag], 1) << c.key;
            EXPECT_EQ(game.ReturnParagraph, 777) << c.key;
        }
        // The entry after the victory: the flag holds 1.
        ResetGameState();
        game.StoryFlag[c.flag] = 1;
        game.ReturnParagraph = 777;
        Enter(c.key);
        EXPECT_EQ(game.pr, c.after) << c.key;
        EXPECT_EQ(game.boss, 0) << c.key;
        EXPECT_EQ(game.MonsterCount, 0) << c.key;
        EXPECT_EQ(game.StoryFlag[c.flag], 1) << c.key;
        EXPECT_EQ(game.ReturnParagraph, c.next_match != 0 ? c.next_match : 777) << c.key;
    }
}

TEST_F(ScriptedBattles, NightFightsComeBackOnEveryVisitWithOneToThreeMonsters) {
    for (auto [key, type, back] : {std::tuple{1302, 40, 614}, std::tuple{1303, 65, 613}}) {
        std::set<int> counts;
        SetRandomSeed(static_cast<std::uint32_t>(key));
        for (int visit = 0; visit < 60; ++visit) {
            game.StoryFlag[108] = 0;
            game.boss = 0;
            Enter(key);
            EXPECT_EQ(game.pr, key);
            EXPECT_EQ(game.EncounterType, type);
            EXPECT_EQ(game.boss, 1);
            EXPECT_EQ(game.StoryFlag[108], 1);
            counts.insert(game.MonsterCount);
            // The entry after the victory clears the flag and goes back.
            game.boss = 0;
            Enter(key);
            EXPECT_EQ(game.pr, back);
            EXPECT_EQ(game.StoryFlag[108], 0);
            EXPECT_EQ(game.boss, 0);
        }
        EXPECT_EQ(counts, (std::set<int>{1, 2, 3})) << key;
    }
}

TEST_F(ScriptedBattles, TheAmbushFollowsTheStagesOfItsFlag) {
    // 0 and 2: an ordinary corner.
    for (int stage : {0, 2}) {
        ResetGameState();
        game.StoryFlag[181] = static_cast<std::int16_t>(stage);
        Enter(1815);
        EXPECT_EQ(game.pr, 1815);
        EXPECT_EQ(game.boss, 0);
        EXPECT_EQ(game.StoryFlag[181], stage);
    }
    // 1: the guest has joined; the fight is armed and the story goes on at 1855.
    ResetGameState();
    game.StoryFlag[181] = 1;
    Enter(1815);
    EXPECT_EQ(game.pr, 1855);
    EXPECT_EQ(game.StoryFlag[181], 2);
    EXPECT_EQ(game.EncounterType, 67);
    EXPECT_EQ(game.MonsterCount, 3);
    EXPECT_EQ(game.boss, 1);
    EXPECT_EQ(game.WorkArg, 1);
    // 3: behind the party.
    ResetGameState();
    game.StoryFlag[181] = 3;
    Enter(1815);
    EXPECT_EQ(game.pr, 1875);
    EXPECT_EQ(game.boss, 0);
}

TEST_F(ScriptedBattles, EveryFixedFightOfTheStoryHasItsBody) {
    std::set<int> keys;
    for (const EventBody& row : BattleBodies()) {
        EXPECT_NE(row.run, nullptr) << row.key;
        keys.insert(row.key);
    }
    EXPECT_EQ(keys.size(), 26u);
}

}  // namespace
