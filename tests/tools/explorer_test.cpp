// The story explorer on small fixture stories played by the headless game:
// each story holds one kind of fault on purpose (a loop with no way out, a
// way home that costs more gold than the party can have, a gate that asks
// for a companion who can be lost, an item nobody gives), and the explorer
// must report it; the story without a fault must give no finding at all.
#include "tools/explorer/explorer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/shell.h"
#include "common/random.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "content/readers.h"
#include "party/item_hooks.h"
#include "party/items.h"
#include "platform/surface.h"
#include "story/choices.h"
#include "story/event_script.h"
#include "story/events/families.h"
#include "story/events/services.h"
#include "story/world_clock.h"
#include "story/world_time_step.h"
#include "tests/save/save_fixture.h"
#include "tests/story/paragraph_fixture.h"
#include "tests/tools/fixture_story.h"
#include "tools/explorer/goal.h"
#include "tools/explorer/goal_internal.h"
#include "tools/explorer/search.h"
#include "tools/play/story_state.h"
#include "tools/reach/reach.h"
#include "ui/screen_ids.h"

namespace {

using story_fixture::Paragraph;

using namespace fixture_story;  // the small story both tests play: its pages, gates and bodies

constexpr int kMetFlag = 202;
constexpr int kKeyNobodyGives = 77;

// The bodies of the fixture stories, besides the shared story's shrine and
// its gates by flag and by companion.
void GateByItem(const EventBody&, platform::Surface&) {
    if (PartyHoldsItem(kKeyNobodyGives)) RedirectTo(kEnding);
}
// Open only at night (from 20 o'clock) on an even day; the day's parity is
// asked first, so that the explorer learns it at the first visit.
void GateAtAnEvenNight(const EventBody&, platform::Surface&) {
    const bool even = DayIsEven();
    if (HourAtLeast(20) && even) RedirectTo(kEnding);
}
void Always21(const EventBody&, platform::Surface&) { RedirectTo(21); }
void Always31(const EventBody&, platform::Surface&) { RedirectTo(31); }
// The caravan home costs 200 gold coins.
void Caravan(const EventBody&, platform::Surface& dc) {
    TakeItem(dc, kGoldCoins, 200, 1);
    RedirectTo(ItemCallSucceeded() ? kHome : 33);
}
void CompanionOnce(const EventBody&, platform::Surface&) {
    if (!FlagIs(kMetFlag, 0) || !PartySizeIs(1)) return;
    SetFlag(kMetFlag, 1);
    game.PartySize = 2;
    game.CombatantName[2] = "roy";
    game.CombatantHP[2] = 20;
    game.CombatantMaxHP[2] = 20;
}
void Farewell(const EventBody&, platform::Surface&) {
    if (PartySizeIs(2)) CompanionLeaves(1, 2);
}

// Adds a choice to the square.
void AddToSquare(Story& s, int slot, int target) {
    for (Paragraph& p : s.paragraphs)
        if (p.number == kHome) p.choices.push_back({slot, target, "先へ"});
}

class ExplorerTest : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = std::filesystem::current_path();
        dir_ = save_test::EnterFreshRunDirectory("explorer_");
    }
    void TearDown() override {
        // The fixture's bodies die with it: the game's own are the script's again.
        UseEventBodies({});
        std::filesystem::current_path(home_);
        std::filesystem::remove_all(dir_);
    }

    // Explores the story from a new game's party (20 gold coins) standing on
    // the story's paragraph 0.
    explorer::Report Explore(const Story& story, int perParagraph = explorer::Options{}.perParagraph) {
        bodies_ = SortedBodies(story.bodies);
        explorer::Options options;
        options.perParagraph = perParagraph;
        options.home = {kHome};
        options.endings = {kEnding};
        options.maxStates = 500;
        options.setUp = [&](route::Player& player, std::string* error) {
            route::Step seed, fresh;
            seed.kind = route::StepKind::kSeed;
            seed.value = 7;
            fresh.kind = route::StepKind::kNewGame;
            if (!player.Play(seed, error) || !player.Play(fresh, error)) return false;
            story_fixture::BuildStory(story.paragraphs);
            UseEventBodies(bodies_);
            screen.tit = kParagraph;
            game.pr = 0;
            game.prpage = 0;
            game.ParaEventsDone = 0;
            InvalidateMainWindow();
            RunMainLoop();
            return true;
        };
        explorer::Report report;
        std::string error;
        EXPECT_TRUE(explorer::Explore(options, report, &error)) << error;
        return report;
    }

    static std::string Lines(const explorer::Report& report) {
        std::string out;
        for (const std::string& line : explorer::FindingLines(report)) out += line + "\n";
        return out;
    }

    std::filesystem::path home_, dir_;
    std::vector<EventBody> bodies_;
};

TEST_F(ExplorerTest, StoryWithoutFaultsGivesNoFinding) {
    const explorer::Report report = Explore(BaseStory(&GateByFlag));
    EXPECT_EQ(Lines(report), "");
    ASSERT_EQ(report.endings.count(kEnding), 1u);
    // The shortest way: the square, the shrine, the square, the gate (which
    // leads on to the ending), and the route's end.
    std::vector<int> atSteps, targets;
    for (const route::Step& s : report.endings.at(kEnding)) {
        atSteps.push_back(s.at);
        targets.push_back(s.value);
    }
    EXPECT_EQ(atSteps, (std::vector<int>{0, kHome, 3, kHome, -1}));
    EXPECT_EQ(targets, (std::vector<int>{kHome, 3, kHome, 5, kEnding}));
    EXPECT_EQ(report.cutByTotal, 0);
    EXPECT_GT(report.expanded, 4);
}

// A new game starts on an odd day in the afternoon and the gate opens only on
// an even day's night: the party rests on the field (a page that lets it
// rest) into the night, past midnight and into the next night. States are
// merged on the hour's band, so a rest that stayed inside a band once came
// back to the state it left and the night never came.
TEST_F(ExplorerTest, GateOpenOnlyTheNextNightIsReachedByResting) {
    Story s = BaseStory(&GateAtAnEvenNight);
    for (Paragraph& p : s.paragraphs)
        if (p.number == 2) p.kind = 0;  // the field: the party may rest there
    // A state at another hour's band or day is kept at the field and the
    // square beside the ones before it (none holds a fact they lack).
    const explorer::Report report = Explore(s, 8);
    EXPECT_EQ(Lines(report), "") << explorer::FormatReport(report);
    ASSERT_EQ(report.endings.count(kEnding), 1u);
    int rests = 0;
    for (const route::Step& step : report.endings.at(kEnding)) {
        if (step.kind != route::StepKind::kWait) continue;
        ++rests;
        EXPECT_EQ(step.at, 2) << "rested on the field";
    }
    EXPECT_EQ(rests, 3) << "into the night, to midnight, into the next night";
}

TEST_F(ExplorerTest, LoopWithoutAWayOut) {
    Story s = BaseStory(&GateByFlag);
    AddToSquare(s, 4, 20);
    s.paragraphs.push_back({20, {"塔の入口"}, 1, 1, {{1, kHome, "広場へ"}}});
    s.paragraphs.push_back({21, {"階段"}, 1, 1, {{1, 22, "上へ"}}});
    s.paragraphs.push_back({22, {"踊り場"}, 1, 1, {{1, 20, "下へ"}}});
    s.bodies.push_back({20, &Always21, {}, {21}});
    const explorer::Report report = Explore(s);
    EXPECT_EQ(Lines(report), "soft-lock 21 loop\none-way 21\n");
    ASSERT_EQ(report.softLocks.size(), 1u);
    EXPECT_EQ(report.softLocks[0].region, (std::set<int>{21, 22}));
    EXPECT_EQ(report.softLocks[0].route.back().value, 20);  // the square's choice into the tower
    ASSERT_EQ(report.oneWay.size(), 1u);
    EXPECT_EQ(report.oneWay[0].paragraphs, (std::set<int>{21, 22}));
    EXPECT_TRUE(report.oneWay[0].entered.count({kHome, 21}));
}

TEST_F(ExplorerTest, WayHomeNeedsMoreGoldThanThePartyCanHave) {
    Story s = BaseStory(&GateByFlag);
    AddToSquare(s, 4, 30);
    s.paragraphs.push_back({30, {"馬車"}, 1, 1, {{1, kHome, "広場へ"}}});
    s.paragraphs.push_back({31, {"遠い町"}, 1, 1, {{1, 32, "隊商に乗る"}}});
    s.paragraphs.push_back({32, {"隊商"}, 1, 1, {{1, 31, "町へ"}}});
    s.paragraphs.push_back({33, {"金が足りない"}, 1, 1, {{1, 31, "町へ"}}});
    s.bodies.push_back({30, &Always31, {}, {31}});
    s.bodies.push_back({32, &Caravan, {}, {kHome, 33}});
    const explorer::Report report = Explore(s);
    EXPECT_EQ(Lines(report), "soft-lock 31 gold\none-way 31\n");
    ASSERT_EQ(report.softLocks.size(), 1u);
    EXPECT_NE(report.softLocks[0].reason.find("gold 20"), std::string::npos) << report.softLocks[0].reason;
    EXPECT_NE(report.softLocks[0].reason.find("32->1 (redirect)"), std::string::npos) << report.softLocks[0].reason;
    EXPECT_EQ(report.goldBands, (std::set<int>{200}));
}

TEST_F(ExplorerTest, GateNeedsACompanionWhoCanBeLost) {
    Story s = BaseStory(&GateByCompanion);
    AddToSquare(s, 4, 40);
    AddToSquare(s, 5, 41);
    s.paragraphs.push_back({40, {"酒場"}, 1, 1, {{1, kHome, "広場へ"}}});
    s.paragraphs.push_back({41, {"別れの橋"}, 1, 1, {{1, kHome, "広場へ"}}});
    s.bodies.push_back({40, &CompanionOnce});
    s.bodies.push_back({41, &Farewell});
    const explorer::Report report = Explore(s);
    // The party is locked out of the ending in the whole town (its region
    // begins at the square); the lock was entered at the farewell.
    EXPECT_EQ(Lines(report), "soft-lock 1 companion\n");
    ASSERT_EQ(report.endings.count(kEnding), 1u);
    ASSERT_EQ(report.softLocks.size(), 1u);
    EXPECT_NE(report.softLocks[0].reason.find("party 1"), std::string::npos) << report.softLocks[0].reason;
    EXPECT_EQ(report.softLocks[0].entered, (std::set<int>{41}));
}

TEST_F(ExplorerTest, ItemNobodyGives) {
    const explorer::Report report = Explore(BaseStory(&GateByItem));
    EXPECT_EQ(Lines(report), "unreachable ending 9\nsoft-lock 0 item\nnever given item 77\n");
    EXPECT_TRUE(report.endings.empty());
}

// The goal-directed judge on a fixture story: the shrine sets the flag the
// gate to the ending asks for (the one milestone), and a pit off the square
// leads round two pages for ever.
// A story played by the route player from a new game, calm (the real one,
// or a fixture a test builds on it).
class PlayedStoryTest : public ExplorerTest {
protected:
    void SetUp() override {
        ExplorerTest::SetUp();
        std::string error;
        ASSERT_TRUE(player_.Start(&error)) << error;
        player_.BeCalm();
        route::Step seed, fresh;
        seed.kind = route::StepKind::kSeed;
        seed.value = 7;
        fresh.kind = route::StepKind::kNewGame;
        ASSERT_TRUE(player_.Play(seed, &error) && player_.Play(fresh, &error)) << error;
    }
    void TearDown() override {
        StoryReadObserver = nullptr;
        player_.Stop();
        ExplorerTest::TearDown();
    }
    // What the bodies read, learned afresh (the explorer's state keys).
    static void LearnWhatTheBodiesRead() {
        explorer::learned = explorer::Learned{};
        StoryReadObserver = &explorer::Observe;
        explorer::LearnWhatBodiesRead(explorer::Bodies());
    }
    void Enter(int paragraph) {
        screen.tit = kParagraph;
        game.pr = static_cast<std::int16_t>(paragraph);
        game.prpage = 0;
        game.ParaEventsDone = 0;
        InvalidateMainWindow();
        RunMainLoop();
        std::string error;
        ASSERT_TRUE(player_.SettleStory(&error)) << error;
    }

    route::Player player_;
};

class GoalJudgeTest : public PlayedStoryTest {
protected:
    void SetUp() override {
        PlayedStoryTest::SetUp();
        Story story = BaseStory(&GateByFlag);
        story.paragraphs.push_back({40, {"穴"}, 1, 1, {{1, 41, "奥へ"}}});
        story.paragraphs.push_back({41, {"穴の底"}, 1, 1, {{1, 40, "戻る"}}});
        AddToSquare(story, 4, 40);
        bodies_ = SortedBodies(story.bodies);
        story_fixture::BuildStory(story.paragraphs);
        UseEventBodies(bodies_);
        Enter(0);
        LearnWhatTheBodiesRead();
    }
    // The fixture stories' milestone: the shrine's flag.
    static explorer::Milestone ShrineMilestone() {
        explorer::Milestone shrine;
        shrine.flag = kShrineFlag;
        shrine.value = 1;
        shrine.paragraph = 3;
        return shrine;
    }
    explorer::GoalJudge Judge() { return explorer::GoalJudge(player_, {{ShrineMilestone()}}, {kEnding}); }
};

// The pages a route's steps go to, in order.
std::vector<int> PagesOf(const std::vector<route::Step>& steps) {
    std::vector<int> pages;
    for (const route::Step& s : steps) pages.push_back(s.value);
    return pages;
}

TEST_F(GoalJudgeTest, FindsTheWayThroughTheMilestoneAndLeavesTheGameAsItWas) {
    Enter(kHome);
    const int flagBefore = game.StoryFlag[kShrineFlag];
    explorer::GoalJudge judge = Judge();
    const explorer::GoalResult r = judge.Judge({});
    ASSERT_EQ(r.verdict, explorer::Verdict::kReachable);
    // The route goes by the shrine, then the gate, and ends on the ending.
    const std::vector<int> to = PagesOf(r.route);
    EXPECT_EQ(to, (std::vector<int>{3, kHome, 5})) << r.route.size();
    EXPECT_EQ(game.pr, kHome);
    EXPECT_EQ(game.StoryFlag[kShrineFlag], flagBefore);
}

TEST_F(GoalJudgeTest, PitIsASoftLockAndTightBoundsAreUndecided) {
    Enter(40);
    explorer::GoalJudge judge = Judge();
    const explorer::GoalResult locked = judge.Judge({});
    EXPECT_EQ(locked.verdict, explorer::Verdict::kSoftLock);
    EXPECT_EQ(locked.region, (std::set<int>{40, 41}));
    // From the square with room for one state only, the search cannot tell.
    Enter(kHome);
    explorer::GoalJudge tight = Judge();
    explorer::GoalBounds one;
    one.states = 1;
    EXPECT_EQ(tight.Judge(one).verdict, explorer::Verdict::kUndecided);
}

// The one search every search of the explorer and the judge is made of, on
// the fixture story: each bound of work ends it where it says, its goal ends
// it at the first state it names, and with every state ranked alike it finds
// each state by a shortest way.
TEST_F(GoalJudgeTest, TheOneSearchEndsAtItsBoundsAndAtItsGoal) {
    using explorer::Search;
    const auto goal = [this](long states, long expansions, int place) {
        return Search::Goal{
            .key = explorer::StoryKey,
            .actions = [](int) { return explorer::ActionsHere(); },
            .play =
                [this](const route::Step& a) {
                    std::string error;
                    return player_.Play(a, &error) && player_.AtRest();
                },
            .admit = [place](int,
                             const std::string&) { return game.pr == place ? Search::Met::kGoal : Search::Met::kNew; },
            .rank =
                [](int) {
                    return std::optional<Search::Rank>(Search::Rank{0, 0});
                },
            .states = states,
            .expansions = expansions};
    };
    // The pit: every state that can follow played, none left.
    Enter(40);
    Search pit(goal(LONG_MAX, LONG_MAX, -1));
    pit.Start();
    EXPECT_EQ(pit.Run(), Search::End::kOut);
    std::set<int> pages;
    for (const Search::Node& n : pit.Nodes()) pages.insert(n.pr);
    EXPECT_EQ(pages, (std::set<int>{40, 41}));
    for (std::size_t i = 1; i < pit.Size(); ++i) EXPECT_LE(pit.Nodes()[i - 1].depth, pit.Nodes()[i].depth) << i;

    Enter(kHome);
    const std::unique_ptr<explorer::Snapshot> home = explorer::Take();
    Search few(goal(3, LONG_MAX, -1));
    few.Start();
    EXPECT_EQ(few.Run(), Search::End::kStates);
    EXPECT_GE(few.Size(), 3u);
    explorer::Restore(*home);
    Search once(goal(LONG_MAX, 1, -1));
    once.Start();
    EXPECT_EQ(once.Run(), Search::End::kExpansions);
    EXPECT_TRUE(once.Nodes()[0].expanded);
    EXPECT_EQ(once.Ended(), 1);
    for (std::size_t i = 1; i < once.Size(); ++i) EXPECT_FALSE(once.Nodes()[i].expanded) << i;
    // The shrine, by the choice that leads there.
    explorer::Restore(*home);
    Search shrine(goal(LONG_MAX, LONG_MAX, 3));
    shrine.Start();
    ASSERT_EQ(shrine.Run(), Search::End::kGoal);
    EXPECT_EQ(shrine.At(shrine.Ended()).pr, 3);
    EXPECT_EQ(PagesOf(shrine.StepsTo(shrine.Ended())), (std::vector<int>{3}));
}

// An undecided search says which milestones its nearest state had gained
// (the judge gives the purse the real runs bring to the next one: where the
// search stalled, a sale or a fare, not where it set out). From the square,
// a bound that stops before the first expansion leaves the nearest state at
// the square with nothing gained; one that stops after it has stood at the
// shrine; a search that decides says nothing.
TEST_F(GoalJudgeTest, AnUndecidedSearchSaysWhatItsNearestStateHadGained) {
    struct Case {
        const char* name;
        long states;
        explorer::Verdict verdict;
        std::vector<std::pair<int, int>> has;
    };
    const Case cases[] = {
        {"stopped before the first expansion", 1, explorer::Verdict::kUndecided, {}},
        {"stopped after it", 2, explorer::Verdict::kUndecided, {{kShrineFlag, 1}}},
        {"decided", explorer::GoalBounds{}.states, explorer::Verdict::kReachable, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enter(kHome);
        explorer::GoalJudge judge = Judge();
        explorer::GoalBounds bounds;
        bounds.states = c.states;
        const explorer::GoalResult r = judge.Judge(bounds);
        EXPECT_EQ(r.verdict, c.verdict) << r.why;
        EXPECT_EQ(r.nearestHas, c.has);
    }
}

// From the pit the reachability check proves at once that no ending is in
// reach (the verdict needs no search), while from the square the shrine and
// the ending are still to be had; the outlook leaves the game as it was.
TEST_F(GoalJudgeTest, TheOutlookTellsWhatCanStillBeHad) {
    Enter(kHome);
    const std::int16_t pr = game.pr;
    const reach::Outlook home = reach::LookFromHere({kEnding, {}});
    EXPECT_TRUE(home.ending);
    EXPECT_TRUE(home.flags.count({kShrineFlag, 1}));
    EXPECT_EQ(game.pr, pr);
    Enter(40);
    const reach::Outlook pit = reach::LookFromHere({kEnding, {}});
    EXPECT_FALSE(pit.ending);
    EXPECT_FALSE(pit.flags.count({kShrineFlag, 1}));
    explorer::GoalJudge judge = Judge();
    const explorer::GoalResult r = judge.Judge({});
    EXPECT_EQ(r.verdict, explorer::Verdict::kSoftLock);
    EXPECT_NE(r.why.find("reachability check"), std::string::npos) << r.why;
}

// The route's acts lead the search: with them as the milestone's ways the
// search plays them first (the way by the shrine), and it still decides by
// playing, not by trusting them: a route whose acts lead nowhere changes
// no verdict.
TEST_F(GoalJudgeTest, TheRoutesActsLeadTheSearchButDecideNothing) {
    Enter(kHome);
    std::vector<route::Step> steps;
    std::string error;
    ASSERT_TRUE(route::ParseRoute("1 -> 3 祠へ\nflag 201 = 1\n3 -> 1 広場へ\n1 -> 5 門へ\n", steps, &error)) << error;
    std::vector<explorer::Milestone> order{ShrineMilestone()};
    std::vector<explorer::Way> after;
    explorer::WaysFromRoute(steps, order, after);
    ASSERT_EQ(order[0].ways.size(), 1u);
    EXPECT_EQ(order[0].ways[0].paragraph, kHome);
    EXPECT_EQ(after.size(), 2u);
    explorer::GoalJudge judge(player_, {order}, {kEnding}, {after});
    const explorer::GoalResult r = judge.Judge({});
    ASSERT_EQ(r.verdict, explorer::Verdict::kReachable);
    EXPECT_EQ(r.route.size(), 3u);
    // Acts from a place the party never stands at: the same verdict.
    Enter(40);
    explorer::GoalJudge misled(player_, {order}, {kEnding}, {after});
    EXPECT_EQ(misled.Judge({}).verdict, explorer::Verdict::kSoftLock);
}

// The ferry takes only a party of two (its body's redirect). The
// walkthrough's route crosses by it, but a hero alone must take the long
// road: the search's distances run only through what the reachability check
// finds the judged state can still enter, and taking the route up at the
// square counts the way on from there to the ferry's far bank, so neither
// the far bank nor the square's piers (which lead nowhere else) look near
// the shrine, and the search goes the long way first.
void FerryForTwo(const EventBody&, platform::Surface&) {
    if (PartySizeIs(2)) RedirectTo(61);
}

TEST_F(GoalJudgeTest, AWayOnlyAnotherPartyTakesDoesNotLookNear) {
    constexpr int kPiers = 20;
    std::vector<Paragraph> paragraphs = {
        {0, {"はじめに"}, 1, 1, {{1, kHome, "広場へ"}}},
        {kHome, {"広場"}, 1, 1, {{1, 60, "渡し場へ"}, {2, 62, "遠回りの道へ"}, {3, 5, "門へ"}, {4, 70, "桟橋へ"}}},
        {3, {"祠"}, 1, 1, {{1, kHome, "広場へ"}}},
        {5, {"門"}, 1, 1, {{1, kHome, "広場へ"}}},
        {kEnding, {"終わり"}, 1, 1, {}},
        {60, {"渡し場"}, 1, 1, {{1, kHome, "広場へ"}}},
        {61, {"対岸"}, 1, 1, {{1, 3, "祠へ"}}},
        {62, {"遠回りの道"}, 1, 1, {{1, 63, "先へ"}}},
        {63, {"遠回りの道"}, 1, 1, {{1, 64, "先へ"}}},
        {64, {"遠回りの道"}, 1, 1, {{1, 3, "祠へ"}}},
    };
    for (int k = 0; k < kPiers; ++k) {
        Paragraph pier{70 + k, {"桟橋"}, 1, 1, {{1, kHome, "広場へ"}}};
        if (k + 1 < kPiers) pier.choices.push_back({2, 71 + k, "隣の桟橋へ"});
        paragraphs.push_back(pier);
    }
    bodies_ = SortedBodies({{3, &Shrine}, {5, &GateByFlag, {}, {kEnding}}, {60, &FerryForTwo, {}, {61}}});
    story_fixture::BuildStory(paragraphs);
    UseEventBodies(bodies_);
    LearnWhatTheBodiesRead();
    Enter(kHome);
    ASSERT_EQ(game.PartySize, 1);
    std::vector<route::Step> steps;
    std::string error;
    ASSERT_TRUE(
        route::ParseRoute("1 -> 60 渡し場へ\n61 -> 3 祠へ\nflag 201 = 1\n3 -> 1 広場へ\n1 -> 5 門へ\n", steps, &error))
        << error;
    std::vector<explorer::Milestone> order{ShrineMilestone()};
    std::vector<explorer::Way> after;
    explorer::WaysFromRoute(steps, order, after);
    explorer::GoalJudge judge(player_, {order}, {kEnding}, {after});
    const explorer::GoalResult r = judge.Judge({});
    ASSERT_EQ(r.verdict, explorer::Verdict::kReachable) << r.why;
    const std::vector<int> to = PagesOf(r.route);
    EXPECT_EQ(to, (std::vector<int>{62, 63, 64, 3, kHome, 5}));
    EXPECT_LT(r.states, kPiers) << "the piers were searched before the long road";
}

// A stall off the square sells for the whole purse (20 coins); a purse short
// of the price is refused and shown a ladder to the shrine, a shorter way
// than the long road. The party carries the price: the ladder is no way for
// it, and the search takes the long road with its purse whole rather than
// spend it down at the stall to be refused.
constexpr int kStallsPrice = 20, kRefusal = 66;
void StallForTheWholePurse(const EventBody&, platform::Surface& dc) {
    TakeItem(dc, kGoldCoins, kStallsPrice, 1);
    if (!ItemCallSucceeded()) RedirectTo(kRefusal);
}

TEST_F(GoalJudgeTest, ARefusalOfAPriceThePursePaysDoesNotLookNear) {
    const std::vector<Paragraph> paragraphs = {
        {0, {"はじめに"}, 1, 1, {{1, kHome, "広場へ"}}},
        {kHome, {"広場"}, 1, 1, {{1, 60, "屋台へ"}, {2, 62, "遠回りの道へ"}, {3, 5, "門へ"}}},
        {3, {"祠"}, 1, 1, {{1, kHome, "広場へ"}}},
        {5, {"門"}, 1, 1, {{1, kHome, "広場へ"}}},
        {kEnding, {"終わり"}, 1, 1, {}},
        {60, {"屋台"}, 1, 1, {{1, 61, "飴を買う"}, {2, kHome, "広場へ"}}},
        {61, {"飴"}, 1, 1, {{1, 60, "屋台へ戻る"}}},
        {62, {"遠回りの道"}, 1, 1, {{1, 63, "先へ"}}},
        {63, {"遠回りの道"}, 1, 1, {{1, 64, "先へ"}}},
        {64, {"遠回りの道"}, 1, 1, {{1, 65, "先へ"}}},
        {65, {"遠回りの道"}, 1, 1, {{1, 3, "祠へ"}}},
        {kRefusal, {"足りない"}, 1, 1, {{1, 3, "梯子で祠へ"}}},
    };
    bodies_ =
        SortedBodies({{3, &Shrine}, {5, &GateByFlag, {}, {kEnding}}, {61, &StallForTheWholePurse, {}, {kRefusal}}});
    story_fixture::BuildStory(paragraphs);
    UseEventBodies(bodies_);
    LearnWhatTheBodiesRead();
    Enter(kHome);
    ASSERT_EQ(explorer::GoldCarried(), kStallsPrice);
    EXPECT_EQ(explorer::PagesOnlyAShortPurseEnters(kStallsPrice), (std::set<int>{kRefusal}));
    EXPECT_TRUE(explorer::PagesOnlyAShortPurseEnters(kStallsPrice - 1).empty());
    explorer::GoalJudge judge = Judge();
    const explorer::GoalResult r = judge.Judge({});
    ASSERT_EQ(r.verdict, explorer::Verdict::kReachable) << r.why;
    EXPECT_EQ(PagesOf(r.route), (std::vector<int>{62, 63, 64, 65, 3, kHome, 5}));
}

// Two walkthroughs whose next places look as near from the square: one by the
// shrine, one down a long cellar whose far end sets its own milestone and
// leads back up. The search the bounds name follows that walkthrough only:
// by the shrine it decides within a bound that leaves the cellar's search
// undecided, and the judge asks a state again following the other one where
// the nearest left it undecided.
void CellarsEnd(const EventBody&, platform::Surface&) { SetFlag(kShrineFlag + 1, 1); }

TEST_F(GoalJudgeTest, ASearchFollowsTheWalkthroughTheBoundsName) {
    constexpr int kCellar = 20;
    std::vector<Paragraph> paragraphs = {
        {0, {"はじめに"}, 1, 1, {{1, kHome, "広場へ"}}},
        {kHome, {"広場"}, 1, 1, {{1, 70, "地下へ"}, {2, 3, "祠へ"}, {3, 5, "門へ"}}},
        {3, {"祠"}, 1, 1, {{1, kHome, "広場へ"}}},
        {5, {"門"}, 1, 1, {{1, kHome, "広場へ"}}},
        {kEnding, {"終わり"}, 1, 1, {}},
    };
    for (int k = 0; k < kCellar; ++k) {
        Paragraph room{70 + k, {"地下"}, 1, 1, {{1, kHome, "広場へ"}}};
        if (k + 1 < kCellar) room.choices.push_back({2, 71 + k, "奥へ"});
        paragraphs.push_back(room);
    }
    bodies_ = SortedBodies({{3, &Shrine}, {5, &GateByFlag, {}, {kEnding}}, {70 + kCellar - 1, &CellarsEnd}});
    story_fixture::BuildStory(paragraphs);
    UseEventBodies(bodies_);
    LearnWhatTheBodiesRead();
    Enter(kHome);
    explorer::Milestone cellar;
    cellar.flag = kShrineFlag + 1;
    cellar.value = 1;
    cellar.paragraph = 70;
    const auto judge = [&](int follow, long states) {
        explorer::GoalJudge j(player_, {{cellar}, {ShrineMilestone()}}, {kEnding});
        explorer::GoalBounds bounds;
        bounds.follow = follow;
        bounds.states = states;
        return j.Judge(bounds);
    };
    const explorer::GoalResult byShrine = judge(1, explorer::GoalBounds{}.states);
    ASSERT_EQ(byShrine.verdict, explorer::Verdict::kReachable) << byShrine.why;
    EXPECT_EQ(PagesOf(byShrine.route), (std::vector<int>{3, kHome, 5}));
    const explorer::GoalResult nearest = judge(-1, byShrine.states);
    EXPECT_EQ(nearest.verdict, explorer::Verdict::kUndecided) << "the cellar's walkthrough, first of two as near";
    EXPECT_EQ(nearest.followed, 0);
    const explorer::GoalResult again = judge(1, byShrine.states);
    EXPECT_EQ(again.verdict, explorer::Verdict::kReachable) << again.why;
    EXPECT_EQ(again.followed, 1);
}

// The stall in the cellar hands the hero a piece that fills his bag's last
// row (as the candy at the theatre's basement stall does). The cellar is
// one-way: its only way out runs through the shrine, so a full bag cannot
// be emptied at the smith's counter before the milestone, and the way on
// from the stall is the plain one, down the cellar to the shrine. Reckoned
// by way of the counter, the full bag looked farther than the cellar's side
// rooms, and the search played every one of them first.
void StallHandsAPiece(const EventBody& row, platform::Surface& dc) {
    GiveItem(dc, row.args[0], 1);
    OpenMessagePause();
}

TEST_F(GoalJudgeTest, AFullBagInAOneWayPlaceGoesOnWithoutTheSmithsCounter) {
    constexpr int kSmithsCounter = 270;  // where the judge's searches sell
    constexpr int kRooms = 20;
    int piece = 0;
    for (int item = 1; IsItemNumber(item) && piece == 0; ++item)
        if (item != kGoldCoins && IsSingleItem(item)) piece = item;
    ASSERT_NE(piece, 0);
    std::vector<Paragraph> paragraphs = {
        {0, {"はじめに"}, 1, 1, {{1, kHome, "広場へ"}}},
        {kHome, {"広場"}, 1, 1, {{1, 50, "地下へ（戻れない）"}, {2, 5, "門へ"}, {3, kSmithsCounter, "鍛冶屋へ"}}},
        {3, {"祠"}, 1, 1, {{1, kHome, "広場へ"}}},
        {5, {"門"}, 1, 1, {{1, kHome, "広場へ"}}},
        {kEnding, {"終わり"}, 1, 1, {}},
        {kSmithsCounter, {"鍛冶屋"}, 1, 1, {{1, kHome, "広場へ"}}},
        {50, {"地下"}, 1, 1, {{1, 51, "屋台へ"}}},
        {51, {"屋台"}, 1, 1, {{1, 52, "品を買う"}, {2, 70, "脇の部屋へ"}}},
        {52, {"品を手に入れた"}, 1, 1, {{1, 53, "奥へ"}}},
        {53, {"奥の階段"}, 1, 1, {{1, 3, "祠へ上る"}}},
    };
    for (int k = 0; k < kRooms; ++k) {
        Paragraph room{70 + k, {"脇の部屋"}, 1, 1, {{1, 51, "屋台へ"}}};
        if (k + 1 < kRooms) room.choices.push_back({2, 71 + k, "隣の部屋へ"});
        paragraphs.push_back(room);
    }
    bodies_ = SortedBodies(
        {{3, &Shrine}, {5, &GateByFlag, {}, {kEnding}}, {52, &StallHandsAPiece, {static_cast<std::int16_t>(piece)}}});
    story_fixture::BuildStory(paragraphs);
    UseEventBodies(bodies_);
    LearnWhatTheBodiesRead();
    Enter(50);
    ASSERT_EQ(game.PartySize, 1);
    // The hero's bag with one row free.
    for (int row = 0, left = route::FreeRows(1); row < kBagRows && left > 1; ++row) {
        if (game.Inventory[kInvItem][row][1] != 0) continue;
        game.Inventory[kInvItem][row][1] = static_cast<std::int16_t>(piece);
        game.Inventory[kInvCount][row][1] = 1;
        game.Inventory[kInvWornSlot][row][1] = 0;
        --left;
    }
    ASSERT_EQ(route::FreeRows(1), 1);
    explorer::GoalJudge judge = Judge();
    const explorer::GoalResult r = judge.Judge({});
    ASSERT_EQ(r.verdict, explorer::Verdict::kReachable) << r.why;
    const std::vector<int> to = PagesOf(r.route);
    EXPECT_EQ(to, (std::vector<int>{51, 52, 53, 3, kHome, 5}));
    EXPECT_LT(r.states, kRooms) << "the side rooms were searched before the way on with a full bag";
}

// The acts of a walkthrough in other orders, on a fixture: the walkthrough
// is blessed at the shrine, then crosses the bridge; the shrine blesses only
// those who have not crossed. The bridge is open before the shrine, and a
// player who crosses first can no longer be blessed: the order search plays
// the bridge at its earliest and names the loss at the way to it, whose
// label says nothing of it. The shrine cannot be put off past the bridge.
constexpr int kBridge = 6, kCrossedFlag = 202;
void BlessesTheUncrossed(const EventBody&, platform::Surface&) {
    if (FlagIs(kCrossedFlag, 0)) SetFlag(kShrineFlag, 1);
}
void Crossed(const EventBody&, platform::Surface&) { SetFlag(kCrossedFlag, 1); }
void GateByCrossing(const EventBody&, platform::Surface&) {
    if (FlagIs(kCrossedFlag, 1)) RedirectTo(kEnding);
}

class OrdersTest : public PlayedStoryTest {
protected:
    void SetUp() override {
        PlayedStoryTest::SetUp();
        Story story = BaseStory(&BlessesTheUncrossed, &GateByCrossing);
        story.paragraphs.push_back({kBridge, {"橋"}, 1, 1, {{1, kHome, "広場へ"}}});
        AddToSquare(story, 4, kBridge);
        story.bodies.push_back({kBridge, &Crossed});
        bodies_ = SortedBodies(story.bodies);
        story_fixture::BuildStory(story.paragraphs);
        UseEventBodies(bodies_);
        LearnWhatTheBodiesRead();
        Enter(kHome);
        square_ = explorer::Take();
    }
    // The orders of part `part` of `parts`, from the square, into `report`.
    void PlayOrders(int part, int parts, explorer::SweepReport& report) {
        const std::vector<explorer::Milestone> milestones = {{kShrineFlag, 1, 3}, {kCrossedFlag, 1, kBridge}};
        explorer::Restore(*square_);
        explorer::MilestoneState start{"the square", {}, explorer::Take(), {}};
        std::vector<route::Step> toTheShrine;
        std::string error;
        ASSERT_TRUE(route::ParseRoute("1 -> 3 祠へ\n", toTheShrine, &error)) << error;
        ASSERT_TRUE(player_.Play(toTheShrine.front(), &error)) << error;
        ASSERT_EQ(game.StoryFlag[kShrineFlag], 1) << game.pr << " " << game.StoryFlag[kCrossedFlag];
        explorer::MilestoneState blessed{"blessed", {}, explorer::Take(), {}};
        explorer::Restore(*start.snapshot);
        explorer::SweepOptions options;
        options.walkthroughs = {{"fixture", "", ""}};
        options.endings = {kEnding};
        options.part = part;
        options.parts = parts;
        options.orderStates = 100;
        explorer::Sweeper sweeper(player_, options, report, {milestones});
        explorer::GoalJudge judge(player_, {milestones}, {kEnding});
        sweeper.Use(judge);
        sweeper.LearnGains();
        const std::vector<explorer::Act> acts = explorer::ActsOf(
            "seed 7\n# The shrine\n  # (the priest's errand)\ngo 3\nflag 201 = 1\n# A stroll\ngo 4\n"
            "# The bridge\ngo 6\nflag 202 = 1  # crossed\n",
            milestones, {&blessed, nullptr}, &start);
        // A heading's first line names the act; a heading over no milestone
        // joins the next.
        ASSERT_EQ(acts.size(), 2U);
        EXPECT_EQ(acts[0].name, "The shrine");
        EXPECT_EQ(acts[1].name, "The bridge");
        EXPECT_EQ(acts[1].before, &blessed);
        sweeper.Orders({acts});
    }
    std::unique_ptr<explorer::Snapshot> square_;
};

TEST_F(OrdersTest, AnActTakenEarlierLosesAGainItsLabelDoesNotName) {
    explorer::SweepReport report;
    PlayOrders(0, 1, report);
    EXPECT_EQ(report.orders, (std::map<std::string, int>{{"earlier", 1}})) << explorer::FormatSweep(report);
    ASSERT_EQ(report.losses.size(), 1U) << explorer::FormatSweep(report);
    const explorer::FoundLoss& loss = report.losses.front();
    EXPECT_EQ(loss.gain.rfind("flag 201 = 1", 0), 0U) << loss.gain;
    EXPECT_EQ(loss.route.back().at, kHome);
    EXPECT_EQ(loss.route.back().value, kBridge);
    EXPECT_FALSE(loss.announced) << loss.said;
    EXPECT_EQ(loss.from, "fixture \"The bridge\" before \"The shrine\"");
    EXPECT_EQ(explorer::LossLines(report).size(), 1U);
}

// The same bounds find the same orders, and the parts share them out.
TEST_F(OrdersTest, TheSameBoundsFindTheSameOrdersAndThePartsShareThem) {
    explorer::SweepReport whole, again, first, second;
    PlayOrders(0, 1, whole);
    PlayOrders(0, 1, again);
    EXPECT_EQ(again.orders, whole.orders);
    EXPECT_EQ(explorer::LossLines(again), explorer::LossLines(whole));
    PlayOrders(0, 2, first);
    PlayOrders(1, 2, second);
    EXPECT_TRUE(first.orders.empty()) << "the shrine's part: it can be taken neither earlier nor later";
    EXPECT_EQ(second.orders, whole.orders);
}

}  // namespace

// A draft's ways: its `go` lines and waits before each milestone, and those
// after the last; a route's run of rests at one place is one wait until the
// hour the walkthrough's clock showed after it.
TEST(ExplorerWays, DraftsAndRoutesGiveTheWaysBetweenMilestones) {
    std::vector<explorer::Way> after;
    const std::vector<explorer::Milestone> ms = explorer::MilestonesOf(
        "go 114\nflag 5 = 1  # the mirror\ngo 6\nuntil deadline 12\ngo 69\nflag 23 = 1\nuntil 18\ngo 2653\n", &after);
    ASSERT_EQ(ms.size(), 2u);
    EXPECT_EQ(ms[0].flag, 5);
    ASSERT_EQ(ms[0].ways.size(), 1u);
    EXPECT_EQ(ms[0].ways[0].paragraph, 114);
    ASSERT_EQ(ms[1].ways.size(), 3u);
    EXPECT_EQ(ms[1].ways[1].paragraph, -1);
    EXPECT_TRUE(ms[1].ways[1].deadline);
    EXPECT_EQ(ms[1].ways[1].hour, 12);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_FALSE(after[0].deadline);
    EXPECT_EQ(after[0].hour, 18);

    std::vector<route::Step> steps;
    std::string error;
    ASSERT_TRUE(
        route::ParseRoute("6 rest 12\n6 rest 12\n6 rest 6\n6 -> 7 城門へ\nflag 23 = 1\n7 rest 12\n", steps, &error))
        << error;
    std::vector<explorer::Milestone> order = {ms[1]};
    std::vector<explorer::ClockAfter> clocks(steps.size());
    clocks[2] = {12, true};
    clocks[5] = {20, false};
    explorer::WaysFromRoute(steps, order, after, clocks);
    ASSERT_EQ(order[0].ways.size(), 2u);
    EXPECT_EQ(order[0].ways[0].step.kind, route::StepKind::kWait);
    EXPECT_EQ(order[0].ways[0].step.value, 12);
    EXPECT_EQ(order[0].ways[0].step.expect, 1);
    EXPECT_EQ(order[0].ways[1].step.value, 7);
    EXPECT_EQ(order[0].waits.size(), 1u);  // the draft's wait kept beside the route's acts
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].step.kind, route::StepKind::kWait);
    EXPECT_EQ(after[0].step.value, 20);
}

// A walkthrough of the routes' folder by name: its route and its draft.
static explorer::SweepOptions::Walkthrough CalmWalkthrough(const std::string& name) {
    explorer::SweepOptions::Walkthrough walk;
    walk.name = name + ".route";
    for (auto [file, text] : {std::pair{".route", &walk.route}, std::pair{".draft", &walk.draft}}) {
        std::ifstream in(std::string(WALKTHROUGH_DIR) + "/" + name + file);
        std::stringstream s;
        s << in.rdbuf();
        *text = s.str();
    }
    return walk;
}

// The real story, from a new game's party with the story set by hand where
// the search from the title does not reach within a test's time. Both faults
// are known today (the story will be mended); the explorer must see them.
class ExplorerRealStoryTest : public ExplorerTest {
protected:
    explorer::Report ExploreFrom(std::vector<std::pair<int, int>> flags, std::vector<std::pair<int, int>> items,
                                 int enter, std::set<int> endings = {}) {
        explorer::Options options;
        options.maxStates = 300;
        options.setFlags = std::move(flags);
        options.giveItems = std::move(items);
        options.enter = enter;
        if (!endings.empty()) options.endings = std::move(endings);
        explorer::Report report;
        std::string error;
        EXPECT_TRUE(explorer::Explore(options, report, &error)) << error;
        return report;
    }
    static const explorer::SoftLock* Find(const explorer::Report& report, int anchor, explorer::LockKind kind) {
        for (const explorer::SoftLock& lock : report.softLocks)
            if (lock.anchor == anchor && lock.kind == kind) return &lock;
        return nullptr;
    }
};

// Reme from the coach stop at 5, the permit given: the first visit was one
// way, and a party that spent its twenty coins on a meal could never pay the
// fare out again (a soft-lock at 624, the fare 624->622 shut). The coach now
// runs both ways and the road home on foot is free: no soft-lock is found, and
// no region around Reme is one way.
TEST_F(ExplorerRealStoryTest, RemeIsNoLongerOneWayNorALockForAPartyWithoutGold) {
    const explorer::Report report = ExploreFrom({{57, 1}}, {{29, 1}}, 5);
    EXPECT_TRUE(report.softLocks.empty()) << explorer::FormatReport(report);
    for (const explorer::OneWayRegion& r : report.oneWay)
        EXPECT_FALSE(r.decided && r.paragraphs.count(624)) << explorer::FormatReport(report);
}

// The palace gate once flag 179 is set and neither 182 nor 183: 739 sends
// the party to the king's thanks at 795. That page once led to the gate's
// slope 790, whose only way is the gate again (a loop for ever); it now leads
// out to the hill town's gate 733, and the hill town leads on to 730.
TEST_F(ExplorerRealStoryTest, PalaceGateAfterTheAudienceNoLongerLoops) {
    const explorer::Report report = ExploreFrom({{179, 1}}, {}, 739);
    EXPECT_EQ(Find(report, 790, explorer::LockKind::kLoop), nullptr) << explorer::FormatReport(report);
    // Nor is the hill town behind it shut in (731 once had no way on).
    EXPECT_TRUE(report.softLocks.empty()) << explorer::FormatReport(report);
    // Nor a party that walks into the hill town with the audience given and the
    // plot not done: the gate sends it back to 733, and the hill town once led
    // only onward to the gate again.
    const explorer::Report fromTheWell = ExploreFrom({{179, 1}}, {}, 710);
    EXPECT_TRUE(fromTheWell.softLocks.empty()) << explorer::FormatReport(fromTheWell);
}

// The clock keeper met (flag 66), the tower's fifth-floor storeroom sends
// the party down in his lift (847 -> 878) at every visit, and the room
// behind the clock (848), where the stair to the machine room and the
// Chronicle starts, was then reached only from the roof, which no page of
// the fifth floor led to: one ride down lost the fight for good. The window
// under the roof (846) now opens onto the roof's edge (851).
TEST_F(ExplorerRealStoryTest, TheKeepersLiftDownDoesNotShutTheRoomBehindTheClock) {
    // The keeper met; the tower's first visit done.
    const explorer::Report report = ExploreFrom({{66, 1}, {71, 1}}, {}, 878, {848});
    EXPECT_EQ(report.endings.count(848), 1u) << explorer::FormatReport(report);
}

// A route the explorer writes plays on the route player from the title: here
// to the west well's square, taken as the story's end for the test.
TEST_F(ExplorerRealStoryTest, WrittenRoutePlaysOnTheRoutePlayer) {
    explorer::Options options;
    options.maxStates = 80;
    options.endings = {21};
    explorer::Report report;
    std::string error;
    ASSERT_TRUE(explorer::Explore(options, report, &error)) << error;
    ASSERT_EQ(report.endings.count(21), 1u) << explorer::FormatReport(report);
    const std::string text = explorer::FormatRoute(report.endings.at(21), "to the west well");
    std::vector<route::Step> steps;
    ASSERT_TRUE(route::ParseRoute(text, steps, &error)) << error;
    ASSERT_GE(steps.size(), 4u);
    EXPECT_EQ(steps.front().kind, route::StepKind::kCalm);
    EXPECT_EQ(steps.back().kind, route::StepKind::kEnd);
    route::Player player;
    ASSERT_TRUE(player.Start(&error)) << error;
    for (const route::Step& s : steps) ASSERT_TRUE(player.Play(s, &error)) << error << "\n" << text;
    player.Stop();
}

// The explorer plays with the pixels left alone: the game it plays must be
// the one the route player plays with every frame drawn. The walkthrough,
// played both ways, leaves the same paragraph, flags,
// party, bags, clock and dice after every step.
TEST_F(ExplorerRealStoryTest, WalkthroughPlaysTheSameWithThePixelsLeftAlone) {
    std::ifstream in(std::string(WALKTHROUGH_DIR) + "/walkthrough.route");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<route::Step> steps;
    std::string error;
    ASSERT_TRUE(route::ParseRoute(text.str(), steps, &error)) << error;
    auto mark = [] {
        std::ostringstream m;
        m << "paragraph " << game.pr << ", party " << game.PartySize << ", clock";
        for (int k = 0; k <= decltype(game.GameClock)::Bound(); ++k) m << " " << game.GameClock[k];
        m << ", dice " << RandomSeed() << ", flags";
        for (int f = 1; f <= 500; ++f)
            if (game.StoryFlag[f] != 0) m << " " << f << "=" << game.StoryFlag[f];
        m << ", bags";
        for (int member = 1; member <= game.PartySize && member <= kLastSlot; ++member) {
            m << " | " << game.CombatantName[member] << " " << game.CombatantHP[member];
            for (int row = 0; row < kBagRows; ++row)
                if (game.Inventory[kInvItem][row][member] != 0)
                    m << " " << game.Inventory[kInvItem][row][member] << "x" << game.Inventory[kInvCount][row][member];
        }
        return m.str();
    };
    auto play = [&](bool leftAlone) {
        std::vector<std::string> marks;
        platform::SetPixelsLeftAlone(leftAlone);
        route::Player player;
        std::string why;
        EXPECT_TRUE(player.Start(&why)) << why;
        for (const route::Step& s : steps) {
            if (!player.Play(s, &why)) {
                ADD_FAILURE() << why;
                break;
            }
            marks.push_back(mark());
        }
        player.Stop();
        platform::SetPixelsLeftAlone(false);
        return marks;
    };
    const std::vector<std::string> drawn = play(false);
    const std::vector<std::string> blind = play(true);
    ASSERT_EQ(drawn.size(), blind.size());
    for (std::size_t i = 0; i < drawn.size(); ++i)
        ASSERT_EQ(drawn[i], blind[i]) << "after " << route::FormatStep(steps[i]);
}

// The walkthroughs looked at for losses: every gain they leave behind for
// good is shut by an act whose label or page says so (the last supper's
// page, the palace gate's label once all is done), none by an act that does
// not; and no walkthrough state judged is a soft-lock.
TEST_F(ExplorerRealStoryTest, TheWalkthroughsLoseNothingUnannounced) {
    explorer::SweepOptions options;
    for (const char* name : {"walkthrough", "walkthrough_other"}) options.walkthroughs.push_back(CalmWalkthrough(name));
    options.aroundDepth = 0;
    options.randomStates = 0;
    options.bounds.states = 1;  // the losses are the point here, not the verdicts
    options.bounds.prune = false;
    options.parts = 100;  // only the walkthroughs' losses and the last milestone
    explorer::SweepReport report;
    std::string error;
    ASSERT_TRUE(explorer::Sweep(options, report, &error)) << error;
    EXPECT_TRUE(explorer::LossLines(report).empty()) << explorer::FormatSweep(report);
    EXPECT_TRUE(report.softLocks.empty());
    int palaceGate = 0;
    for (const explorer::FoundLoss& loss : report.losses)
        if (loss.route.back().value == 739) {  // into the palace gate, from wherever the walkthrough comes
            ++palaceGate;
            EXPECT_TRUE(loss.announced) << loss.gain;
        }
    EXPECT_GT(palaceGate, 0) << explorer::FormatSweep(report);
}

// After Freya's dressing room (flag 103 at 938) both walkthroughs fight at
// 937 on their way to the clock tower: the castle's hall (1009) asks for that
// fight's flag, which no draft names as a milestone. A search that makes only
// for the drafts' milestones gains the clock tower's first and is then held
// up in the castle for good; one that makes for the fixed battles' flags on
// the way too reaches the ending from there, on its own.
TEST_F(ExplorerRealStoryTest, TheSearchMakesForTheFixedBattlesOnTheWalkthroughsWay) {
    for (const char* name : {"walkthrough", "walkthrough_other"}) {
        SCOPED_TRACE(name);
        explorer::SweepOptions options;
        const explorer::SweepOptions::Walkthrough walk = CalmWalkthrough(name);
        // The milestone's number: its flag line among the draft's.
        std::istringstream lines(walk.draft);
        int milestone = 0;
        for (std::string line; std::getline(lines, line) && line != "flag 103 = 1";)
            milestone += line.rfind("flag ", 0) == 0 ? 1 : 0;
        options.walkthroughs.push_back(walk);
        options.aroundDepth = 0;
        options.randomStates = 0;
        options.losses = false;
        options.bounds.states = 30000;
        options.parts = 1000;
        options.part = milestone;  // that milestone alone
        explorer::SweepReport report;
        std::string error;
        ASSERT_TRUE(explorer::Sweep(options, report, &error)) << error;
        ASSERT_EQ(report.milestones, 1);
        EXPECT_EQ(report.milestonesReachable, 1) << explorer::FormatSweep(report);
    }
}

namespace {
std::string ReadTestFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The judge given the story's walkthrough (for the story's gains and who
// joins at each place), its own losses and the states around it not judged.
explorer::SweepOptions WithTheWalkthrough() {
    explorer::SweepOptions options;
    options.walkthroughs.push_back(CalmWalkthrough("walkthrough"));
    options.walkthroughLosses = false;
    options.aroundDepth = 0;
    return options;
}

// The walkthrough played with nothing judged but one milestone, its search
// bounded to a single state.
explorer::SweepOptions JudgingOneMilestone() {
    explorer::SweepOptions options = WithTheWalkthrough();
    options.randomStates = 0;
    options.bounds.states = 1;
    options.bounds.prune = false;
    options.parts = 1000;  // the plays and one milestone
    return options;
}

// The walkthrough, with `plays` looked at for losses and nothing else judged.
explorer::SweepReport LossesOfPlays(const std::vector<explorer::SweepOptions::Walkthrough>& plays) {
    explorer::SweepOptions options = JudgingOneMilestone();
    options.plays = plays;
    explorer::SweepReport report;
    std::string error;
    EXPECT_TRUE(explorer::Sweep(options, report, &error)) << error;
    return report;
}
}  // namespace

// What a play showed is what the game painted: the walkthrough fights the
// arena's five bouts (135-139), each a battle page that one act passes on its
// way from the waiting room (141, whose entry sends the party on at once) to
// the victory's page (140), where it comes to rest. Every bout counts as
// shown; the waiting room, never painted, does not.
TEST_F(ExplorerRealStoryTest, PagesAnActPassesOnItsWayCountAsShown) {
    explorer::SweepOptions options = JudgingOneMilestone();
    options.losses = false;
    explorer::SweepReport report;
    std::string error;
    ASSERT_TRUE(explorer::Sweep(options, report, &error)) << error;
    for (int bout = 135; bout <= 140; ++bout) EXPECT_TRUE(report.shown.count(bout)) << bout;
    EXPECT_FALSE(report.shown.count(141));
}

// Rastin parked at the ring (195 -> 210), then an act that shuts his return
// at the supper after the tournament: the jail key at the tavern, or the
// cemetery keeper's fee for the night gate. The companions who join only a
// party he stands in are lost with him, and the loss belongs to that act: no
// earlier one (the parking itself, which he comes back from) and no later
// walk; the page where he left names him and the act.
TEST_F(ExplorerRealStoryTest, ParkedCompanionIsLostByTheActThatShutsHisReturn) {
    const std::string parked = ReadTestFile(std::string(EXPLORER_TEST_DIR) + "/rastin_parked.draft");
    struct Case {
        const char* name;
        const char* act;   // the draft's lines after Rastin is parked
        int at, to;        // the act that shuts his return
        const char* then;  // a walk after it
    };
    const Case cases[] = {
        {"the jail key", "go 213\n213 -> 149 酒場の奥の席につく\n", 213, 149, "go 6\n"},
        {"the cemetery keeper's fee", "go 22\n22 -> 128 墓守に門の鍵を頼む\n", 22, 128, "go 19\n"},
    };
    std::vector<explorer::SweepOptions::Walkthrough> plays;
    for (const Case& c : cases) plays.push_back({c.name, parked + c.act + c.then, ""});
    const explorer::SweepReport report = LossesOfPlays(plays);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool third = false;
        for (const explorer::FoundLoss& loss : report.losses) {
            if (loss.from != c.name || loss.gain.rfind("a party of", 0) != 0) continue;
            const route::Step& act = loss.route.back();
            EXPECT_EQ(act.at, c.at) << explorer::FormatSweep(report);
            EXPECT_EQ(act.value, c.to) << explorer::FormatSweep(report);
            // Where he left, the page names him and both acts: a player is told what each costs.
            EXPECT_TRUE(loss.announced) << explorer::FormatSweep(report);
            third = third || loss.gain.rfind("a party of 3", 0) == 0;
        }
        EXPECT_TRUE(third) << explorer::FormatSweep(report);
    }
}

// A loss that follows from another the same act names is named with it:
// down the tower's beam (839 -> 838) before the Chronicle is fought, a party
// that can no longer climb back loses the fight (its label names the foe, the
// page the Chronicle the milestone speaks of), and with it the orchard's two
// night fights, which only a party that fought it comes to. Given the
// Chronicle fought, the state after the act could have them: they follow from
// the milestone named, not from an act of their own.
TEST_F(ExplorerRealStoryTest, ALossThatFollowsFromANamedMilestoneIsNamedWithIt) {
    const std::string walk = ReadTestFile(std::string(EXPLORER_TEST_DIR) + "/tower_beam_before_the_chronicle.route");
    const explorer::SweepReport report = LossesOfPlays({{"down the beam", walk, ""}});
    std::set<std::string> shut;
    for (const explorer::FoundLoss& loss : report.losses) {
        if (loss.route.back().at != 839) continue;
        shut.insert(loss.gain);
        EXPECT_TRUE(loss.announced) << explorer::FormatSweep(report);
        if (loss.gain.find("the fixed battle at 130") == 0) {
            EXPECT_NE(loss.said.find("follows from flag 65 = 1"), std::string::npos) << loss.said;
        }
    }
    for (const char* gain :
         {"flag 65 = 1", "the fixed battle at 849", "the fixed battle at 1302", "the fixed battle at 1303"})
        EXPECT_TRUE(shut.count(gain)) << gain << "\n" << explorer::FormatSweep(report);
}

// The barracks gate before the tavern's rumour: a party that bought the
// painting before it heard the rumour at supper is told the guardroom's
// secret (860, flag 75), and the gate (7 -> 8) then turns the inn's suppers
// to the loyal guards' table (flag 76): the rumour, Gram's word and the
// permit are lost. Neither the gate's label nor the pages about it say so;
// 860, the page that opened the risk, does, and is the only page read for
// it. With 860's note taken away, nothing announces the loss.
TEST_F(ExplorerRealStoryTest, TheBarracksGateBeforeTheRumourIsAnnouncedWhereTheRiskWasOpened) {
    const std::string walk = ReadTestFile(std::string(EXPLORER_TEST_DIR) + "/barracks_gate_before_the_rumour.draft");
    const char* const threads[] = {"flag 74 = 1", "flag 55 = 1", "flag 56 = 1", "flag 57 = 1"};
    // 860's note, its lines left blank in the story the game has loaded.
    bool blanked = false;
    const auto withoutTheNote = [&] {
        const int rec = content.gopr[860];
        bool inNote = false;
        for (int line = content.ParaFirstLine[rec]; line < content.ParaFirstLine[rec + 1]; ++line) {
            const std::string text = Cp932ToUtf8(content.ParaLineText[line]);
            inNote = inNote || text.find("（") != std::string::npos;
            if (inNote) content.ParaLineText[line] = Utf8ToCp932("　");
            blanked = blanked || inNote;
            inNote = inNote && text.find("）") == std::string::npos;
        }
    };
    for (const bool noted : {true, false}) {
        SCOPED_TRACE(noted ? "860 as written" : "860 without its note");
        explorer::SweepOptions options = JudgingOneMilestone();
        options.plays = {{"the gate before the rumour", walk, ""}};
        if (!noted) options.playsStory = withoutTheNote;
        explorer::SweepReport report;
        std::string error;
        ASSERT_TRUE(explorer::Sweep(options, report, &error)) << error;
        for (const char* thread : threads) {
            const auto loss = std::find_if(report.losses.begin(), report.losses.end(),
                                           [&](const explorer::FoundLoss& l) { return l.gain == thread; });
            ASSERT_NE(loss, report.losses.end()) << thread << "\n" << explorer::FormatSweep(report);
            EXPECT_EQ(loss->route.back().at, 7) << thread;
            EXPECT_EQ(loss->route.back().value, 8) << thread;
            EXPECT_EQ(loss->announced, noted) << thread << ": " << loss->said;
            if (noted) {
                EXPECT_NE(loss->said.find("opened the risk (860)"), std::string::npos) << loss->said;
            }
        }
    }
    EXPECT_TRUE(blanked) << "860 holds a note";
}

// The orders park Rastin: the castle town of the other order, put off past
// the acts after it, is taken with Rastin parked with the ring (the royal
// ring at 194, the gatekeeper who sends the party to 195, Rastin's offer to
// hide it) before it and after it, each stop found by its own search. Every
// party he stands in is lost at the parking, where the label names it; the
// orders of that act alone (the thirteenth act of both walkthroughs).
explorer::SweepOptions TheCastleTownsOrders(std::vector<explorer::SweepOptions::Stop> park) {
    explorer::SweepOptions options = WithTheWalkthrough();
    options.walkthroughs.push_back(CalmWalkthrough("walkthrough_other"));
    options.walkthroughLosses = false;
    options.randomStates = 0;
    options.aroundDepth = 0;
    options.parts = 13;
    options.part = 12;          // the other order's first act, and a few milestones
    options.bounds.states = 1;  // the orders are the point here, not the verdicts
    options.bounds.prune = false;
    options.orders = true;
    options.park = std::move(park);
    return options;
}

TEST_F(ExplorerRealStoryTest, TheOrdersParkRastinAndNameWhatTheParkingLoses) {
    const explorer::SweepOptions options = TheCastleTownsOrders({{194, -1}, {195, 210}});
    explorer::SweepReport report;
    std::string error;
    ASSERT_TRUE(explorer::Sweep(options, report, &error)) << error;
    EXPECT_GT(report.orders["later"], 0) << explorer::FormatSweep(report);
    EXPECT_GT(report.orders["parked after"], 0) << explorer::FormatSweep(report);
    EXPECT_TRUE(explorer::LossLines(report).empty()) << explorer::FormatSweep(report);
    std::set<std::string> lost;
    for (const explorer::FoundLoss& loss : report.losses) {
        if (loss.from.find("a companion parked") == std::string::npos) continue;
        const route::Step& act = loss.route.back();
        if (act.at == 195 && act.value == 210) lost.insert(loss.gain);
    }
    // Every party he stands in: the third, fourth and fifth members join
    // only a party of his.
    constexpr int kPartyPlaces = 5;
    for (int size = 3; size <= kPartyPlaces; ++size) {
        const std::string gain = "a party of " + std::to_string(size);
        EXPECT_TRUE(std::any_of(lost.begin(), lost.end(), [&](const std::string& g) { return g.rfind(gain, 0) == 0; }))
            << gain << "\n"
            << explorer::FormatSweep(report);
    }
}

// The paragraphs shown by the orders of the castle town with `stops` made
// for where a companion is parked, nothing judged.
std::set<int> ShownOnTheWayTo(std::vector<explorer::SweepOptions::Stop> stops) {
    explorer::SweepOptions options = TheCastleTownsOrders(std::move(stops));
    options.losses = false;
    explorer::SweepReport report;
    std::string error;
    EXPECT_TRUE(explorer::Sweep(options, report, &error)) << error;
    return report.shown;
}

// The counters' deals are shown by the judge's own play: a search for a
// place lays what the party carries on a counter where a deal is offered for
// it and takes the deal: the repair at the smith's, the appraisal at the
// hobbit's, then the temple's blessing.
TEST_F(ExplorerRealStoryTest, TheSearchesForAPlaceTakeTheCountersDeals) {
    const std::set<int> shown = ShownOnTheWayTo({{283, -1}, {287, -1}, {294, -1}});
    for (const int deal : {283, 287, 294}) EXPECT_TRUE(shown.count(deal)) << deal;
}

// The searches that make for a place lay on the smith's sale counter (270)
// what the party carries that no gate asks for: a counted piece is refused
// there (273), a page only such a sale shows (here the coins, the walk's
// party carrying no other piece no gate asks for). The walks themselves
// sell nothing there.
TEST_F(ExplorerRealStoryTest, TheSearchesSellAtTheSmithsWhatNoGateAsksFor) {
    EXPECT_TRUE(ShownOnTheWayTo({{273, -1}}).count(273));
}

// A record whose way in a body's test holds shut is sought by way of what
// opens it: the waterway's room behind the dials of door 161 (162) asks at
// the lock (200) for the locks' secret, which the passage gate (297) gives
// only to a party that has the flag another page gives. The second stage
// finds the room from a milestone that lacks both, by way of the pages the
// bodies' ways name as setting them.
TEST_F(ExplorerRealStoryTest, TheSecondStageOpensTheWayARecordIsHeldBehind) {
    explorer::SweepOptions options = WithTheWalkthrough();
    options.randomStates = 0;
    options.parts = 2601;
    options.part = 162;               // the one record
    options.seekAgainStates = 40000;  // found in about 22,000
    options.orderStates = 1000;       // the searches four times as wide, sixteen once a way is opened
    explorer::SweepReport report;
    std::string error;
    ASSERT_TRUE(explorer::Sweep(options, report, &error)) << error;
    std::string line;
    for (const std::string& s : report.seekAgainLines)
        if (s.rfind("162: ", 0) == 0) line = s;
    EXPECT_NE(line.find("found from"), std::string::npos) << explorer::FormatSweep(report);
    // The pages named are those whose entry sets a flag the lock's ways
    // test, or a flag the ways that set those test.
    std::set<int> asked;
    for (const explorer::BodyWay& way : explorer::BodyWays())
        if (way.entered == 200)
            for (const explorer::Gate& gate : way.gates) asked.insert(gate.a);
    for (const explorer::BodyWay& way : explorer::BodyWays())
        for (const auto& [flag, value] : way.flags)
            if (asked.count(flag))
                for (const explorer::Gate& gate : way.gates) asked.insert(gate.a);
    const std::size_t via = line.find("by way of ");
    ASSERT_NE(via, std::string::npos) << line;
    std::istringstream pages(line.substr(via + 10));
    for (int page = 0; pages >> page;) {
        bool opens = false;
        for (const explorer::BodyWay& way : explorer::BodyWays())
            if (way.entered == page)
                for (const auto& [flag, value] : way.flags) opens = opens || asked.count(flag) > 0;
        EXPECT_TRUE(opens) << page << " in " << line;
    }
}

// A record held by the world's fame, which a search that flees every battle
// never comes to, is sought from the real runs' states once famous, nearest
// the page that asks for it; where no real run's state that can still show
// it is famous, its line says so. The one-time scene's record at 551 (2600)
// is the story's; the calm walkthrough in the other order is never famous
// (the story's order gathers the points with four and shows it itself).
TEST_F(ExplorerRealStoryTest, TheSecondStageSeeksARecordHeldByFameFromTheRealRuns) {
    explorer::SweepOptions options = WithTheWalkthrough();
    options.walkthroughs = {CalmWalkthrough("walkthrough_other")};  // the calm story's order is famous itself
    for (const char* name : {"walkthrough_real", "walkthrough_other_real"})
        options.realRuns.push_back(CalmWalkthrough(name));
    options.randomStates = 0;
    options.parts = 2601;
    options.part = 2600;  // the one record
    options.seekAgainStates = 10000;
    options.orderStates = 50;  // the searches short: where it is sought from is the point
    explorer::SweepReport report;
    std::string error;
    ASSERT_TRUE(explorer::Sweep(options, report, &error)) << error;
    std::string line;
    for (const std::string& s : report.seekAgainLines)
        if (s.rfind("2600: ", 0) == 0) line = s;
    const bool fromAFamousState = line.find("found from walkthrough_real.route famous at ") != std::string::npos ||
                                  line.find("found from walkthrough_other_real.route famous at ") != std::string::npos;
    EXPECT_TRUE(fromAFamousState || line.find("held by the world's fame at 2600") != std::string::npos)
        << explorer::FormatSweep(report);
}

// A page only the bodies' redirects lead to is held shut by the tests of the
// ways that send the party there, not by its own entry's: the coral fruit's
// giver (487) has no test of its own, and the mine's 477 sends the party
// there only once 457 has set flag 39. With every flag down, each such page
// that no way in lets through names the tests that fail.
TEST_F(ExplorerTest, APageOnlyABodyLeadsToIsShutByTheWaysIn) {
    const std::unique_ptr<explorer::Snapshot> before = explorer::Take();
    for (int f = 0; f <= decltype(game.StoryFlag)::Bound(); ++f) game.StoryFlag[f] = 0;
    std::set<int> otherwise, byBodies;
    explorer::ForEachWay(
        [&](int, int to, const std::string& how) { (how == explorer::kByTheBody ? byBodies : otherwise).insert(to); });
    for (int q : byBodies) {
        if (otherwise.count(q)) continue;
        bool in = false, open = false, flagsOnly = true;
        for (const explorer::BodyWay& way : explorer::BodyWays()) {
            if (way.lands != q || way.entered == q) continue;
            in = true;
            bool holds = true;
            for (const explorer::Gate& gate : way.gates) {
                holds = holds && explorer::GateHolds(gate);
                flagsOnly = flagsOnly && gate.test != StoryTest::kHoldsItem;
            }
            open = open || holds;
        }
        if (!in || open || !flagsOnly) continue;
        const std::vector<explorer::Gate> shut = explorer::ShutGates(q);
        EXPECT_FALSE(shut.empty()) << q;
        for (const explorer::Gate& gate : shut) EXPECT_FALSE(explorer::GateHolds(gate)) << q << " flag " << gate.a;
    }
    std::vector<int> opening;
    for (const explorer::Opener& o : explorer::Openers(487)) opening.push_back(o.page);
    EXPECT_NE(std::find(opening.begin(), opening.end(), 457), opening.end());
    explorer::Restore(*before);
}

// A page whose way in asks for the party's size or for the bags' room waits
// on that test: a party of four at Reme's 611 (695), every bag full at a
// shop's purchase (60) or at the pass's sale (771 -> 772). Each is held shut
// where the state fails the test, open where it meets it, and opened by the
// pages that can meet it: a companion's joining that makes the party that
// size; for a full bag, the shops' entries, whose goods fill it.
TEST_F(ExplorerTest, APageHeldByThePartysSizeOrTheBagsRoomWaitsOnIt) {
    LoadGameContent();  // the game's own records and shops
    const std::unique_ptr<explorer::Snapshot> before = explorer::Take();
    const auto freshParty = [] {
        game.PartySize = 1;
        for (int row = 0; row < kBagRows; ++row) game.Inventory[kInvItem][row][1] = 0;
    };
    struct Case {
        int record, from;
        StoryTest test;
        void (*meet)(const explorer::Gate& gate);
    };
    const auto sizeAsked = [](const explorer::Gate& gate) { game.PartySize = gate.a; };
    const auto everyRowFull = [](const explorer::Gate& gate) {  // with pieces other than the one handed over
        for (int row = 0; row < kBagRows; ++row)
            game.Inventory[kInvItem][row][1] = static_cast<std::int16_t>(gate.a + 1 + row);
    };
    const Case cases[] = {
        {695, 611, StoryTest::kPartySize, sizeAsked},
        {60, 52, StoryTest::kItemCallSucceeded, everyRowFull},
        {772, 771, StoryTest::kItemCallSucceeded, everyRowFull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        freshParty();
        std::optional<explorer::Gate> asked;
        for (const explorer::Gate& gate : explorer::TestsOfEveryWay(c.from, c.record))
            if (gate.test == c.test) asked = gate;
        ASSERT_TRUE(asked.has_value()) << "the way from " << c.from << " records no such test";
        const std::vector<explorer::Gate> shut = explorer::ShutGates(c.record);
        EXPECT_NE(std::find(shut.begin(), shut.end(), *asked), shut.end()) << explorer::GateText(*asked);
        std::set<int> opening;
        for (const explorer::Opener& o : explorer::Openers(c.record))
            if (o.gate == *asked) opening.insert(o.page);
        EXPECT_FALSE(opening.empty());
        for (int page : opening) {
            bool meets = false;
            if (c.test == StoryTest::kPartySize)
                for (const explorer::BodyWay& way : explorer::BodyWays())
                    meets = meets || (way.entered == page && way.party == asked->a);
            else
                for (int shop = 1; shop <= decltype(content.ShopStock)::Bound(2); ++shop)
                    meets = meets || (IsStockedShop(shop) && ShopEntryParagraph(shop) == page);
            EXPECT_TRUE(meets) << page;
        }
        c.meet(*asked);
        const std::vector<explorer::Gate> met = explorer::ShutGates(c.record);
        EXPECT_EQ(std::find(met.begin(), met.end(), *asked), met.end()) << explorer::GateText(*asked);
    }
    // A gift the bags refuse gives nothing: no page is sought for an item by
    // its way that finds no room for it (the oil at the waterway's 167).
    std::set<int> given;
    for (const explorer::BodyWay& way : explorer::BodyWays()) given.insert(way.items.begin(), way.items.end());
    for (int item : given)
        for (const explorer::Opener& o : explorer::OpenersOf({StoryTest::kHoldsItem, item, 0, true})) {
            const explorer::Gate full{StoryTest::kItemCallSucceeded, item, 0, false};
            EXPECT_EQ(std::find(o.needs.begin(), o.needs.end(), full), o.needs.end()) << item << " at " << o.page;
        }
    explorer::Restore(*before);
}

// A record whose way in asks for the world's fame (the clock raises its
// flag once the members' fame and adventure points come to enough) names
// the pages that ask for it: the pages the fame-asking ways send the party
// to, the pages a choice leads to from those, and the pages whose way in asks
// for a flag only a fame-asking way sets name the page that sets it. A
// famous party finds none of them held so; a record held by other tests
// (the waterway's room behind the dials, a party of four at Reme's 611)
// names none.
TEST_F(ExplorerTest, ARecordHeldByTheWorldsFameNamesThePagesThatAskForIt) {
    LoadGameContent();
    const std::unique_ptr<explorer::Snapshot> before = explorer::Take();
    for (int f = 0; f <= decltype(game.StoryFlag)::Bound(); ++f) game.StoryFlag[f] = 0;
    const auto asksFame = [](const explorer::BodyWay& way) {
        return std::any_of(way.gates.begin(), way.gates.end(), [](const explorer::Gate& g) {
            return g.test == StoryTest::kFlag && g.a == kFameFlag && g.b == 1 && g.answer;
        });
    };
    std::map<int, int> cases;  // record -> a page it names
    for (const explorer::BodyWay& way : explorer::BodyWays()) {
        if (!asksFame(way) || way.lands == way.entered) continue;
        cases[way.lands] = way.lands;
        const int rec = content.gopr[way.lands];
        for (int c = 1; c <= 8; ++c)
            if (ChoiceLeadsSomewhere(c, rec)) cases[content.ChoiceTarget[c][rec]] = way.lands;
        for (const auto& [flag, value] : way.flags)
            for (const explorer::BodyWay& u : explorer::BodyWays())
                for (const explorer::Gate& g : u.gates)
                    if (g.test == StoryTest::kFlag && g.a == flag && g.b == value && g.answer && u.lands != u.entered &&
                        !asksFame(u))
                        cases[u.lands] = way.entered;
    }
    ASSERT_FALSE(cases.empty()) << "no body's way asks for the fame";
    for (const auto& [record, page] : cases) {
        const std::set<int> asks = explorer::FameAskedOnTheWayInto(record);
        EXPECT_TRUE(asks.count(page)) << record << " names " << explorer::JoinSet(asks) << ", not " << page;
    }
    for (int record : {162, 695}) EXPECT_EQ(explorer::FameAskedOnTheWayInto(record), std::set<int>{}) << record;
    game.StoryFlag[kFameFlag] = 1;
    for (const auto& [record, page] : cases)
        EXPECT_EQ(explorer::FameAskedOnTheWayInto(record), std::set<int>{}) << record << " for a famous party";
    explorer::Restore(*before);
}

// A record no state the bodies' ways can make shows is told apart, with why:
// Rastin met again at night (64) asks for a party of one that has had him,
// with him neither parked nor gone for good, and he leaves only to be parked
// or with everyone; the palace gate's aftermath (796) asks for flag 184,
// which only the gate's way into the ending sets. A page a walkthrough
// stands at, or one the judge has shown by way of the bodies alone, is never
// told so.
TEST(ExplorerNeverShown, ARecordNoStateCanShowSaysWhy) {
    LoadGameContent();
    const struct {
        int record;
        const char* why;  // "" where some play shows it
    } cases[] = {
        {64, "flag 116 = 0, flag 9 = 1, flag 17 = 0, a party of 1, no companion parked"},
        {796, "flag 184 = 1, set only on the ways into 2650, from which no way leads back to 739"},
        {487, ""},   // the coral fruit's giver, once 457 has set flag 39
        {507, ""},   // the key's second use at 459
        {2600, ""},  // the fame the world gives
        {695, ""},   // a party of four at 611
    };
    for (const auto& c : cases) {
        const std::string why = explorer::NoStateShows(c.record);
        if (*c.why == '\0') EXPECT_EQ(why, "") << c.record;
        else EXPECT_NE(why.find(c.why), std::string::npos) << c.record << ": " << why;
    }
    std::set<int> stood;
    for (const char* route : {"walkthrough", "walkthrough_other", "walkthrough_real", "walkthrough_other_real"}) {
        std::istringstream lines(ReadTestFile(std::string(WALKTHROUGH_DIR) + "/" + route + ".route"));
        // "12 -> 13 label" and "35 rest 12": the party stands at 12 and 13,
        // and at 35; "# 113 sent the party on to 120": at 120.
        for (std::string line; std::getline(lines, line);) {
            int at = 0, to = 0;
            char arrow[3] = {};
            if (std::sscanf(line.c_str(), "%d %2s %d", &at, arrow, &to) >= 1) stood.insert(at);
            if (std::string(arrow) == "->") stood.insert(to);
            if (const std::size_t on = line.find("sent the party on to "); line.rfind("# ", 0) == 0 && on != line.npos)
                stood.insert(std::atoi(line.c_str() + on + 21));
        }
    }
    for (int page : stood) EXPECT_EQ(explorer::NoStateShows(page), "") << page;
}

// A fixed fight fought from its own page marks itself fought by a flag no
// other body sets: a gift or a door that set it would let the party past
// the fight unfought, and a fight whose row named another fact's flag would
// set that fact at the victory (the red dragon's row at 1151 naming the flag
// of the gift at 1154 survived every other test).
TEST(ExplorerBodyWays, AFixedFightsFlagIsSetByTheFightsAlone) {
    LoadGameContent();
    std::set<int> fights, ofFights;
    for (const ScriptedFight& fight : ScriptedFights())
        if (fight.onItsOwnPage) fights.insert(fight.paragraph);
    for (const EventBody& row : BattleBodies()) ofFights.insert(row.key);
    std::map<int, int> flagOf;  // a fight's flag -> the fight
    for (const explorer::BodyWay& way : explorer::BodyWays())
        if (fights.count(way.entered))
            for (const auto& [flag, value] : way.flags) flagOf.emplace(flag, way.entered);
    ASSERT_EQ(flagOf.size() + 1, fights.size()) << "each fight its own flag, the two night fights one";
    for (const explorer::BodyWay& way : explorer::BodyWays()) {
        if (ofFights.count(way.entered)) continue;
        for (const auto& [flag, value] : way.flags)
            EXPECT_FALSE(flagOf.count(flag))
                << way.entered << " sets flag " << flag << ", the fight's at " << flagOf[flag];
    }
}

// A record a choice entered whose body sends the party on before its page
// is painted (the door's step through, 205) is told apart as entered, not
// as never shown, and the rooms behind it count as next to a page a play
// passed through.
TEST(ExplorerNeverShown, ARecordEnteredButNeverPaintedIsToldApart) {
    LoadGameContent();  // the game's own records, whatever a test before left loaded
    std::vector<std::string> entered;
    std::string kinds;
    const std::vector<std::string> never = explorer::NeverShown({204}, {205}, &kinds, &entered);
    const auto line = [&never](int p) {
        const std::string head = std::to_string(p) + ": ";
        for (const std::string& s : never)
            if (s.rfind(head, 0) == 0) return s;
        return std::string();
    };
    EXPECT_EQ(line(205), "");
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].rfind("205: entered by a choice from 204", 0), 0u) << entered[0];
    EXPECT_NE(line(170).find("(a) a way in from a shown page was never taken: 205 (the body)"), std::string::npos)
        << line(170);
    EXPECT_NE(line(198).find("(b)"), std::string::npos) << line(198);
}

// A loss is announced only where a note in brackets on the act's label or
// the page names what is lost: words of parting that warn of something else
// (or of no one) name nothing; a point of no return names all that is left.
TEST(ExplorerLosses, AnnouncedOnlyWhereTheNoteNamesWhatIsLost) {
    const std::set<std::string> rastin = {"ラスティン"};
    struct Case {
        const char* label;
        const char* page;
        bool named;
    };
    const Case cases[] = {
        {"酒場の奥の席につく（待つラスティンは二度と戻らない）", "", true},
        {"酒場の奥の席につく（離れた仲間は二度と戻らない）", "", false},          // no one named
        {"墓守に夜の門の鍵を頼む（金貨５枚。シモンの鍵は返らない）", "", false},  // someone else
        {"ラスティンの申し出を聞く", "", false},                                  // not in a note
        {"", "娘が駆け寄ってきた。\n（娘が仲間になる）\n", false},                // a joining
        {"", "（為すべきことをすべて終えた一行には、やり残したことには、もう戻れない）\n", true},
        {"南の王宮の大門へ下る（すべて終えたら、もう戻れない）", "", true},
        // A note that names him while promising his return warns of nothing.
        {"", "（ラスティンと二人の旅なら、指輪は彼が隠しに行き、剣術大会の勝ち祝いの晩まで戻らない）\n", false},
        {"指輪を隠す（ラスティンは大会の後に戻る）", "", false},
        {"", "（ラスティンは大会の後の夕食で戻るが、その前の行い次第では戻らない）\n", true},
        {"", "（ラスティンは大会の後の夕食で戻るが、その前に墓守に頼めば二度と戻らず）\n", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!explorer::NamesWhatIsLost(c.label, c.page, "", rastin).empty(), c.named) << c.label << c.page;
    EXPECT_EQ(explorer::NamesWhatIsLost("（待つラスティンは二度と戻らない）", "", "", {}), "") << "no words, no name";
}

// Where a companion was parked, a note warns of a later act that shuts his
// return only if it names him and that act, by the act's own words (its
// label or the page it leads to, not its notes, not the companion's name):
// a warning of another act, or of no one, is no warning of this one.
TEST(ExplorerLosses, WhereHeWasParkedTheNoteMustNameTheLaterAct) {
    const std::set<std::string> away = {"ラスティン", "離れている仲間"};
    const std::string keeper = "墓守に頼む（金貨５枚）\n墓守の小屋から、酒臭い老人が顔を出した。\n";
    const std::string jailer = "酒場の奥の席へ\n城の地下牢の牢番だという。\n";
    struct Case {
        const char* page;
        const std::string* act;
        bool named;
    };
    const Case cases[] = {
        {"（離れている仲間は、墓守に頼めば二度と戻らない）", &keeper, true},
        {"（離れている仲間は、牢番の鍵を受け取れば二度と戻らない）", &keeper, false},  // another act
        {"（離れている仲間は、牢番の鍵を受け取れば二度と戻らない）", &jailer, true},
        {"（墓守に頼めば、もう戻らない）", &keeper, false},                    // no one named
        {"（離れている仲間は、金貨を払えば二度と戻らない）", &keeper, false},  // the act's note only
        {"墓守に頼めば、離れている仲間は二度と戻らない", &keeper, false},      // not in a note
    };
    for (const Case& c : cases)
        EXPECT_EQ(!explorer::NamesWhatIsLostAt("", "", c.page, away, *c.act).empty(), c.named) << c.page;
}

// An undecided state is asked again with what the real runs bring to the
// milestone its search stalled before; where the search paid on its way
// there (fares, meals) and came to it with less, the state is given as much
// more as it came short, and a search that came with enough, or a purse the
// state already carries, asks for nothing more.
TEST(ExplorerPurse, ASearchThatPaidOnItsWayIsGivenWhatItCameShort) {
    struct Case {
        const char* name;
        int carried, here, atStall, goldAtStall;
        int purse;
    };
    const Case cases[] = {
        {"no real run", 30, 0, 0, 10, 0},
        {"the state's own milestone asks more", 20, 60, 40, 20, 60},
        {"stalled where the runs bring more, nothing spent", 20, 30, 120, 20, 120},
        {"spent 218 of 228 on the way to the inn's 40", 228, 30, 40, 10, 258},
        {"came to the stall with enough", 228, 30, 40, 50, 40},
        {"the search earned on its way and came short", 20, 0, 100, 60, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(explorer::PurseToJudgeAgainWith(c.carried, c.here, c.atStall, c.goldAtStall), c.purse) << c.name;
}

// The judge asks an undecided state again with the purse the real runs carry
// at its point of the story: the coins go into the hero's row of coins, else
// into the first empty row of a member who has one (a row wholly new, nothing
// of what lay there before kept); a purse already as full is left alone, and
// with every bag full nothing is placed.
TEST(ExplorerPurse, TheRealRunsPurseGoesIntoTheBags) {
    enum Bags { kHeroHoldsCoins, kHeroHoldsNone, kHeroFull, kAllFull, kRicher };
    struct Case {
        const char* name;
        Bags bags;
        int want;     // the purse asked for
        int carried;  // the purse afterwards
        int member;   // the member whose row holds the new coins (0: none placed)
    };
    const Case cases[] = {
        {"onto the hero's coins", kHeroHoldsCoins, 40, 40, 1},
        {"a new row of the hero's", kHeroHoldsNone, 25, 25, 1},
        {"the second member's row", kHeroFull, 25, 25, 2},
        {"no room anywhere", kAllFull, 25, 0, 0},
        {"already richer", kRicher, 25, 60, 1},
    };
    constexpr int kStone = 1;  // any item that is not coins
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game = GameState{};
        game.PartySize = 2;
        for (int m = 1; m <= 2; ++m)
            for (int row = 0; row < kBagRows; ++row) {
                const bool full = c.bags == kAllFull || (c.bags == kHeroFull && m == 1);
                game.Inventory[kInvItem][row][m] = static_cast<std::int16_t>(full ? kStone : 0);
                game.Inventory[kInvCount][row][m] = static_cast<std::int16_t>(full ? 1 : 0);
                game.Inventory[kInvDurability][row][m] = 9;  // left by what lay there before
                game.Inventory[kInvWornSlot][row][m] = 0;
            }
        if (c.bags == kHeroHoldsCoins || c.bags == kRicher) {
            game.Inventory[kInvItem][3][1] = kGoldCoins;
            game.Inventory[kInvCount][3][1] = static_cast<std::int16_t>(c.bags == kRicher ? 60 : 5);
        }
        explorer::GiveGoldUpTo(c.want);
        EXPECT_EQ(explorer::GoldCarried(), c.carried);
        int rows = 0;
        for (int m = 1; m <= 2; ++m)
            for (int row = 0; row < kBagRows; ++row) {
                if (game.Inventory[kInvItem][row][m] != kGoldCoins) continue;
                ++rows;
                EXPECT_EQ(m, c.member);
                if (c.bags == kHeroHoldsNone || c.bags == kHeroFull) {
                    EXPECT_EQ(game.Inventory[kInvDurability][row][m], 0) << "a row wholly new";
                }
            }
        EXPECT_EQ(rows, c.member == 0 ? 0 : 1) << "one row of coins";
    }
    game = GameState{};
}

// The purse a real run brings to a state's point of the story: the most it
// carries on its way to the milestone the state lacks next, before the act
// that gains it. The run here earns between its first two `flag` lines,
// buys gear and then pays for the second milestone (a coach's fare, say): a
// state stuck short of the fare is asked again with what the run earned, not
// with the few coins it had left after the first milestone.
TEST(ExplorerPurse, TheRealRunsPurseIsWhatItBringsToTheMilestoneLacking) {
    constexpr int kWell = 11, kCoach = 12, kStage = 13;
    explorer::RealRunPurse run;
    // After: a new game, a walk, the well's line, two fights, the gear, the
    // fare, the coach's line, a fight, the stage's line.
    run.gold = {10, 10, 10, 60, 120, 90, 20, 20, 25, 25};
    run.marks = {
        {kWell, 1, 2, 1},   // the well's flag, gained by step 1
        {kCoach, 1, 7, 6},  // the coach's, gained by paying the fare at step 6
        {kStage, 2, 9, 8},  // the second stage of a count, gained at step 8
    };
    struct Case {
        const char* name;
        std::map<int, int> flags;
        int purse;
    };
    const Case cases[] = {
        {"nothing held: what it starts with", {}, 10},
        {"the well held: what it earned on its way to the coach", {{kWell, 1}}, 120},
        {"the coach held too: what it has before the stage", {{kWell, 1}, {kCoach, 1}}, 20},
        {"a stage short of the count", {{kWell, 1}, {kCoach, 1}, {kStage, 1}}, 20},
        {"every one held: from the last line on", {{kWell, 1}, {kCoach, 1}, {kStage, 2}}, 25},
        {"the coach held without the well: no less than after the coach", {{kCoach, 1}}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto holds = [&](int flag, int value) {
            const auto it = c.flags.find(flag);
            return it != c.flags.end() && it->second >= value;
        };
        EXPECT_EQ(explorer::RealRunPurseAt(run, holds), c.purse);
    }
    explorer::RealRunPurse plain;  // no `flag` line: the most it ever carries
    plain.gold = {5, 30, 7};
    EXPECT_EQ(explorer::RealRunPurseAt(plain, [](int, int) { return false; }), 30);
    EXPECT_EQ(explorer::RealRunPurseAt(explorer::RealRunPurse{}, [](int, int) { return true; }), 0);
}

// The states are told apart by the days left before the deadline, counted by
// the game's calendar: across the end of every month (of 30 days as of 31)
// the next morning is one day on, a month is as many days as the calendar
// gives it, and the year's turn counts on as the game's date comparison does.
TEST(ExplorerDeadline, DaysLeftCountOnAcrossEveryMonthsEnd) {
    auto date = [](int month, int day) {
        ClockValue d;
        d[kClockMonth] = static_cast<std::int16_t>(month);
        d[kClockDay] = static_cast<std::int16_t>(day);
        return d;
    };
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        const int next = month % 12 + 1;
        const ClockValue last = date(month, MonthLength(month)), first = date(month, 1);
        EXPECT_EQ(explorer::DaysBeforeDeadline(last, date(next, 1)), 1) << "the month's last night";
        EXPECT_EQ(explorer::DaysBeforeDeadline(first, date(next, 1)), MonthLength(month)) << "a whole month";
        EXPECT_EQ(explorer::DaysBeforeDeadline(date(next, 1), last), -1) << "the day after the deadline";
        EXPECT_EQ(explorer::DaysBeforeDeadline(last, last), 0) << "the deadline's own day";
    }
}

// The hill town (710-733) once had no way out but the palace gate (733 -> 739),
// and once the whole plot is done the gate's first arrival is the ending: a
// party that walked into it from the well (708 -> 710) could never again go
// back for what it left undone in the town, some twenty gains lost by a plain
// walk. The craftsmen's street now leads down to the well (711 -> 708) and the
// market back to the high street (719 -> 717): over a play of more than a
// thousand states after the plot is done, the walk into the hill town and
// through it loses nothing.
TEST_F(ExplorerRealStoryTest, IntoTheHillTownOnceThePlotIsDoneLosesNothing) {
    explorer::SweepOptions::Walkthrough play = CalmWalkthrough("walkthrough");
    const std::string done = "flag 183 = 1\n";
    const std::size_t at = play.route.find(done);
    ASSERT_NE(at, std::string::npos);
    play.name = "into the hill town";
    play.route = play.route.substr(0, at + done.size()) + "go 708\n708 -> 710 東の酒場の前へ進む\ngo 716\n";
    play.draft.clear();
    const explorer::SweepReport report = LossesOfPlays({play});
    for (const explorer::FoundLoss& loss : report.losses) {
        if (loss.from != play.name) continue;
        bool plotDone = false;
        for (const route::Step& s : loss.route)
            plotDone = plotDone || (s.kind == route::StepKind::kFlag && s.value == 183 && s.expect == 1);
        // The walkthrough's own losses before the plot is done are looked at by their own test.
        EXPECT_FALSE(plotDone) << loss.gain << " lost at " << loss.route.back().at << " -> " << loss.route.back().value
                               << "\n"
                               << explorer::FormatSweep(report);
    }
}

namespace {
// The real story, set by hand.
class ExplorerCounterTest : public PlayedStoryTest {
protected:
    void SetUp() override {
        PlayedStoryTest::SetUp();
        LearnWhatTheBodiesRead();
    }
    // A piece the smith buys, read from the item tables: sold for gold, one
    // to a row, neither food nor medicine, asked for by no page.
    static int PieceTheSmithBuys() {
        for (int item = 1; IsItemNumber(item); ++item) {
            if (item == kGoldCoins || !IsSingleItem(item) || !MayBeDiscarded(item)) continue;
            if (content.ItemStat[kItemSalePrice][item] <= 0 || content.ItemStat[kItemFood][item] > 0 ||
                content.ItemStat[kItemHealing][item] > 0)
                continue;
            if (std::none_of(std::begin(kItemStoryHooks), std::end(kItemStoryHooks),
                             [item](const ItemStoryHook& hook) { return hook.item == item; }))
                return item;
        }
        return 0;
    }

    // A piece kept for good (never thrown away, so the counter's junk sale
    // leaves it), one to a row, that no gate or page asks for.
    static int PieceKeptForGood() {
        const std::set<int> asked = reach::LookFromHere().itemsAsked;
        for (int item = 1; IsItemNumber(item); ++item) {
            if (item == kGoldCoins || !IsSingleItem(item) || MayBeDiscarded(item) || asked.count(item)) continue;
            if (std::none_of(std::begin(kItemStoryHooks), std::end(kItemStoryHooks),
                             [item](const ItemStoryHook& hook) { return hook.item == item; }))
                return item;
        }
        return 0;
    }
};
}  // namespace

// A hero alone whose bag has no empty row, sent for the permit (the guards'
// secret heard, the registry's officer told): the officer stamps it at 268
// but a full bag refuses it, so the permit's flag is never set and the coach
// to Reme (623) will not take him. The rows the counter's junk sale clears
// hold pieces kept for good, so only a sale of a spare piece on the counter
// makes room: from the smith's shop, the search sells there and then has the
// permit and the fare.
TEST_F(ExplorerCounterTest, AFullBagIsEmptiedAtTheSmithsCounterForThePermit) {
    const int piece = PieceTheSmithBuys();
    const int kept = PieceKeptForGood();
    ASSERT_NE(piece, 0);
    ASSERT_NE(kept, 0);
    game.PartySize = 1;
    game.StoryFlag[55] = 1;
    game.StoryFlag[56] = 1;
    for (int row = 0; row < kBagRows; ++row) {
        if (game.Inventory[kInvItem][row][1] != 0) continue;
        const bool junkRow = row >= kJunkFirstRow && row <= kJunkLastRow;
        game.Inventory[kInvItem][row][1] = static_cast<std::int16_t>(junkRow ? kept : piece);
        game.Inventory[kInvCount][row][1] = 1;
        game.Inventory[kInvWornSlot][row][1] = 0;
    }
    ASSERT_EQ(route::FreeRows(1), 0);
    Enter(25);
    explorer::Milestone permit;
    permit.flag = 57;
    permit.value = 1;
    permit.paragraph = 268;
    explorer::GoalJudge judge(player_, {{permit}}, {623});
    const explorer::GoalResult r = judge.Judge(explorer::GoalBounds{});
    ASSERT_EQ(r.verdict, explorer::Verdict::kReachable) << r.why;
    const auto sale = std::find_if(r.route.begin(), r.route.end(),
                                   [](const route::Step& s) { return s.kind == route::StepKind::kSell; });
    std::string acts;
    for (const route::Step& s : r.route) acts += route::FormatStep(s) + "\n";
    ASSERT_NE(sale, r.route.end()) << acts;
    EXPECT_EQ(sale->at, 25);
    EXPECT_EQ(game.pr, 25);  // the game as it was
}
