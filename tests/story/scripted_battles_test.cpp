// The scripted battles' bodies: each fixed fight armed once with its monster
// type and count, the entry after the victory leading on, the arena's next
// match recorded, the night fights that come back, and the stages of 1815.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "body_fixture.h"
#include "common/random.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "content/paragraphs.h"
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

// The rows that share the body of the row of `key`, read as the fights they
// arm: {flag, monster type, count, after, next match} for a once-only fight,
// {monster type, the street after the victory} for a night fight.
std::vector<const EventBody*> RowsShapedAs(int key) {
    std::vector<const EventBody*> rows;
    for (const EventBody& row : BattleBodies())
        if (row.run == Body(key).run) rows.push_back(&row);
    return rows;
}

struct OnceOnly {
    int key, flag, type, count, after, next_match;
};
std::vector<OnceOnly> OnceOnlyFights() {
    std::vector<OnceOnly> fights;
    for (const EventBody* row : RowsShapedAs(135))
        fights.push_back({row->key, row->args[0], row->args[1], row->args[2], row->args[3], row->args[4]});
    return fights;
}

TEST_F(ScriptedBattles, OnceOnlyFightsArmOnAnyFlagButOneAndLeadOnAfterTheVictory) {
    const std::vector<OnceOnly> fights = OnceOnlyFights();
    ASSERT_GT(fights.size(), 1u);
    for (const OnceOnly& c : fights) {
        ASSERT_NE(c.flag, 0) << c.key;
        ASSERT_GT(c.count, 0) << c.key;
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
    const std::vector<const EventBody*> nights = RowsShapedAs(1302);
    ASSERT_EQ(nights.size(), 2u);  // 1302 and 1303, sharing their flag
    for (const EventBody* row : nights) {
        const int key = row->key, type = row->args[0], back = row->args[1];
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

// Each once-only fight keeps a flag of its own: a flag two fights shared
// would count the first victory for both, and the second fight would never
// come. The arena's next match is itself one of the fights.
TEST_F(ScriptedBattles, EveryOnceOnlyFightOwnsItsFlagAndItsNextMatchIsAFight) {
    const std::vector<OnceOnly> fights = OnceOnlyFights();
    std::set<int> flags, keys;
    for (const OnceOnly& c : fights) {
        EXPECT_TRUE(flags.insert(c.flag).second) << c.key << " shares flag " << c.flag;
        keys.insert(c.key);
    }
    int matches = 0;
    for (const OnceOnly& c : fights) {
        if (c.next_match == 0) continue;
        ++matches;
        EXPECT_EQ(keys.count(c.next_match), 1u) << c.key << " -> " << c.next_match;
        EXPECT_NE(c.next_match, c.key);
    }
    EXPECT_GT(matches, 1);
}

// Every fixed fight arms the foe its page announces: the record's synopsis
// (the writers' line that says what the page is) names the monster type by
// the type's own name and, for a fight fought on its own page, the page the
// victory leads to and, for more than one foe, their number. A row that arms
// another type or number, or leads elsewhere, than its page tells of fails
// here.
class ScriptedBattlePages : public body_fixture::BodyTest {};

TEST_F(ScriptedBattlePages, EveryFixedFightArmsTheFoeItsPageAnnounces) {
    std::vector<std::string> problems;
    std::map<int, std::string> synopsis;
    for (const ParagraphSource& record : ParseParagraphData("paragraphs", kParagraphData, problems))
        synopsis[record.number] = Cp932ToUtf8(record.synopsis);
    ASSERT_TRUE(problems.empty()) << problems.front();
    const std::vector<ScriptedFight> fights = ScriptedFights();
    ASSERT_FALSE(fights.empty());
    for (const ScriptedFight& f : fights) {
        SCOPED_TRACE(f.paragraph);
        ASSERT_EQ(synopsis.count(f.paragraph), 1u);
        const std::string& said = synopsis[f.paragraph];
        const std::string name = Cp932ToUtf8(content.MonsterText[f.type * 10]);
        ASSERT_FALSE(name.empty()) << "type " << f.type;
        EXPECT_NE(said.find(name), std::string::npos) << said << " does not name " << name;
        if (!f.onItsOwnPage) continue;
        const int after = Body(f.paragraph).redirects[0];
        EXPECT_NE(said.find("勝てば" + std::to_string(after) + "へ"), std::string::npos)
            << said << " does not lead to " << after;
        if (f.count == 1) continue;
        // "4体", "２人", "１～３体": the number just before its counter word.
        ASSERT_LT(f.count, 10);
        const char* const wide[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
        bool told = false;
        for (const std::string& digit : {std::to_string(f.count), std::string(wide[f.count])})
            for (const char* counter : {"体", "人"}) told = told || said.find(digit + counter) != std::string::npos;
        EXPECT_TRUE(told) << said << " does not tell of " << f.count;
    }
}

}  // namespace
