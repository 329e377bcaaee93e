// The continuity check's pieces: reading the records' declarations, finding
// the pages that speak of a fact without declaring it, and holding a page
// shown to its declaration (the whole check is the test story_continuity).
#include "tools/continuity/continuity.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "platform/surface.h"
#include "story/page.h"
#include "story/world_route_map.h"
#include "tools/continuity/facts.h"
#include "tools/explorer/goal.h"
#include "tools/routes/draft_play.h"
#include "tools/routes/route_play.h"

namespace {

using continuity::Declarations;
using continuity::Stance;

std::vector<ParagraphSource> Parse(const std::string& utf8) {
    std::vector<std::string> problems;
    auto records = ParseParagraphData("fixture", Utf8ToCp932(utf8), problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    return records;
}

int FactIndex(std::string_view name) {
    const auto facts = continuity::Facts();
    for (std::size_t f = 0; f < facts.size(); ++f)
        if (facts[f].name == name) return static_cast<int>(f);
    ADD_FAILURE() << "no fact " << name;
    return -1;
}

TEST(ContinuityFacts, HaveUniqueNamesWordsAndMeanings) {
    const auto facts = continuity::Facts();
    for (std::size_t a = 0; a < facts.size(); ++a) {
        EXPECT_FALSE(facts[a].meaning.empty()) << facts[a].name;
        for (std::size_t b = a + 1; b < facts.size(); ++b) EXPECT_NE(facts[a].name, facts[b].name);
    }
}

TEST(ContinuityDeclarations, ReadStancesAndReportNamesThatAreNoFact) {
    const auto records = Parse(
        "== 1 area=11 kind=0 enc=0 ground=0 statm=0\n"
        "?? freya.dead !rastin ~night\n"
        "text\n"
        "== 2 area=11 kind=0 enc=0 ground=0 statm=0\n"
        "?? unicorn rastin !rastin\n"
        "text\n"
        "== 3 area=11 kind=0 enc=0 ground=0 statm=0\n"
        "text\n");
    const Declarations d = continuity::ReadDeclarations(records);
    EXPECT_EQ(d.records, 2);
    ASSERT_EQ(d.byParagraph.at(1).size(), 3u);
    EXPECT_EQ(d.byParagraph.at(1)[0].fact, FactIndex("freya.dead"));
    EXPECT_EQ(d.byParagraph.at(1)[0].stance, Stance::kHolds);
    EXPECT_EQ(d.byParagraph.at(1)[1].stance, Stance::kNot);
    EXPECT_EQ(d.byParagraph.at(1)[2].stance, Stance::kEither);
    ASSERT_EQ(d.problems.size(), 2u);
    EXPECT_NE(d.problems[0].find("'unicorn', which is no fact"), std::string::npos) << d.problems[0];
    EXPECT_NE(d.problems[1].find("'rastin' twice"), std::string::npos) << d.problems[1];
    EXPECT_FALSE(d.byParagraph.contains(3));
}

TEST(ContinuityDeclarations, AFactsWordsInTextOrLabelNeedADeclarationOfThatWord) {
    struct Case {
        const char* record;
        bool undeclared;
    };
    const Case cases[] = {
        {"== 5 area=11 kind=0 enc=0 ground=0 statm=0\nフレイヤが歌う。\n", true},
        {"== 5 area=11 kind=0 enc=0 ground=0 statm=0\n?? !freya.dead\nフレイヤが歌う。\n", false},
        // Another fact that names the same word declares it too.
        {"== 5 area=11 kind=0 enc=0 ground=0 statm=0\n?? ~freya.fought\nフレイヤが歌う。\n", false},
        // A declaration of another subject does not.
        {"== 5 area=11 kind=0 enc=0 ground=0 statm=0\n?? rastin\nフレイヤが歌う。\n", true},
        {"== 5 area=11 kind=0 enc=0 ground=0 statm=0\n井戸の前。\n-> 6 ラスティンの話を聞く\n", true},
        {"== 5 area=11 kind=0 enc=0 ground=0 statm=0\n?? rastin.met\n井戸の前。\n-> 6 ラスティンの話を聞く\n", false},
        {"== 5 area=11 kind=0 enc=0 ground=0 statm=0\n井戸の前。\n", false},
    };
    for (const Case& c : cases) {
        const auto records = Parse(c.record);
        const auto lines = continuity::Undeclared(records, continuity::ReadDeclarations(records));
        EXPECT_EQ(!lines.empty(), c.undeclared) << c.record;
    }
}

class ContinuityWatch : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = game.StoryFlag[103];
        game.StoryFlag[103] = 0;
    }
    void TearDown() override { game.StoryFlag[103] = saved_; }
    std::int16_t saved_ = 0;
};

TEST_F(ContinuityWatch, APageShownWhereItsFactIsBrokenIsFoundWithItsRoute) {
    Declarations d;
    d.byParagraph[945] = {{FactIndex("freya.dead"), Stance::kNot}};
    d.byParagraph[938] = {{FactIndex("freya.dead"), Stance::kHolds}};
    continuity::Seen seen;
    {
        continuity::Watch watch(d, seen);
        int step = 1;
        watch.SetWhere([&step] { return "step " + std::to_string(step); });
        ASSERT_NE(PageShownObserver, nullptr);
        PageShownObserver(945, 0);  // Freya alive: holds
        PageShownObserver(938, 0);  // the ashes before her fall: broken
        step = 2;
        game.StoryFlag[103] = 1;
        PageShownObserver(945, 0);  // broken
        PageShownObserver(945, 0);  // a repaint of the same page is no new arrival
        PageShownObserver(938, 0);  // holds
        step = 3;
        watch.NewArrival();
        PageShownObserver(938, 0);  // the same page again after a step: a new arrival
        game.StoryFlag[103] = 0;
        PageShownObserver(938, 0);  // the state changed under the page: shown anew, broken
    }
    EXPECT_EQ(PageShownObserver, nullptr);
    EXPECT_EQ(seen.pagesShown, 6);
    ASSERT_EQ(seen.findings.size(), 2u);
    const continuity::Finding& alive = seen.findings.at({945, "!freya.dead"});
    EXPECT_EQ(alive.times, 1);
    EXPECT_EQ(alive.route, "step 2");
    const continuity::Finding& ashes = seen.findings.at({938, "freya.dead"});
    EXPECT_EQ(ashes.route, "step 1");
    EXPECT_EQ(ashes.times, 2);
    // (945, alive), (938, alive), (945, dead), (938, dead).
    EXPECT_EQ(seen.states.size(), 4u);
}

TEST_F(ContinuityWatch, AFactDeclaredEitherWayIsNeverBroken) {
    Declarations d;
    d.byParagraph[945] = {{FactIndex("freya.dead"), Stance::kEither}};
    continuity::Seen seen;
    continuity::Watch watch(d, seen);
    PageShownObserver(945, 0);
    game.StoryFlag[103] = 1;
    watch.NewArrival();
    PageShownObserver(945, 0);
    EXPECT_TRUE(seen.findings.empty());
}

bool Holds(std::string_view name) { return continuity::Facts()[static_cast<std::size_t>(FactIndex(name))].holds(); }

// The hours of the day as the facts read them, at the edges of each span.
TEST(ContinuityFacts, TheHoursOfDayDuskNightDawnAndTheDark) {
    const int saved = game.GameClock[kClockHour];
    struct Case {
        int hour;
        bool day, dusk, night, dawn, dark;
    };
    const Case cases[] = {
        {0, false, false, true, false, true},  {3, false, false, true, false, true},
        {4, false, false, true, true, true},   {5, false, false, false, true, true},
        {6, true, false, false, true, false},  {7, true, false, false, true, false},
        {8, true, false, false, false, false}, {15, true, false, false, false, false},
        {16, true, true, false, false, false}, {17, true, true, false, false, false},
        {18, false, true, false, false, true}, {19, false, true, true, false, true},
        {20, false, false, true, false, true}, {23, false, false, true, false, true},
    };
    for (const Case& c : cases) {
        game.GameClock[kClockHour] = static_cast<std::int16_t>(c.hour);
        EXPECT_EQ(Holds("day"), c.day) << c.hour;
        EXPECT_EQ(Holds("dusk"), c.dusk) << c.hour;
        EXPECT_EQ(Holds("night"), c.night) << c.hour;
        EXPECT_EQ(Holds("dawn"), c.dawn) << c.hour;
        EXPECT_EQ(Holds("dark"), c.dark) << c.hour;
    }
    game.GameClock[kClockHour] = static_cast<std::int16_t>(saved);
}

// Who walks with the hero: a companion, the party's girl, the necklace, and
// Elfie met once she has stood in the fourth place, in it or gone from it.
TEST(ContinuityFacts, TheCompanionsPresentTheGirlAndElfieMet) {
    const std::int16_t savedSize = game.PartySize;
    const std::string savedFourth = game.CombatantName[4];
    struct Case {
        int size;
        const char* fourth;  // UTF-8
        bool companion, girl, necklace, met;
    };
    const Case cases[] = {
        {1, "", false, false, false, false},
        {3, "", true, false, false, false},
        {4, "エルフィ", true, true, true, true},
        {3, "エルフィ", true, false, false, true},  // she stayed by the clock or was seized
        {4, "ドーラ", true, true, false, false},
        {3, "ドーラ", true, false, false, false},
    };
    for (const Case& c : cases) {
        game.PartySize = static_cast<std::int16_t>(c.size);
        game.CombatantName[4] = Utf8ToCp932(c.fourth);
        EXPECT_EQ(Holds("companion"), c.companion) << c.size << " " << c.fourth;
        EXPECT_EQ(Holds("girl"), c.girl) << c.size << " " << c.fourth;
        EXPECT_EQ(Holds("necklace"), c.necklace) << c.size << " " << c.fourth;
        EXPECT_EQ(Holds("elfie.met"), c.met) << c.size << " " << c.fourth;
    }
    game.PartySize = savedSize;
    game.CombatantName[4] = savedFourth;
}

// The reader's list of either-way records: each with its text, and for a
// fact declared '~' whether it held at every showing, at none or at some.
TEST(ContinuityDeclarations, TheEitherWayListShowsTheTextBesideWhatHeld) {
    std::vector<std::string> problems;
    const auto records = ParseParagraphData("paragraphs", kParagraphData, problems);
    continuity::Report report;
    report.declarations = continuity::ReadDeclarations(records);
    const ParagraphSource* either = nullptr;
    const ParagraphSource* plain = nullptr;
    for (const ParagraphSource& r : records) {
        const auto d = report.declarations.byParagraph.find(r.number);
        bool hasEither = false;
        if (d != report.declarations.byParagraph.end())
            for (const continuity::Declared& x : d->second) hasEither = hasEither || x.stance == Stance::kEither;
        if (hasEither && !r.lines.empty() && either == nullptr) either = &r;
        if (!hasEither && d != report.declarations.byParagraph.end() && plain == nullptr) plain = &r;
    }
    ASSERT_NE(either, nullptr);
    ASSERT_NE(plain, nullptr);
    const std::string never = continuity::FormatEither(report);
    EXPECT_NE(never.find("== " + std::to_string(either->number) + " ??"), std::string::npos);
    EXPECT_NE(never.find("    " + Cp932ToUtf8(either->lines.front()) + "\n"), std::string::npos);
    EXPECT_EQ(never.find("== " + std::to_string(plain->number) + " ??"), std::string::npos);

    // Shown twice: the first '~' fact held once (*), the others never (-).
    const continuity::Declared first = [&] {
        for (const continuity::Declared& x : report.declarations.byParagraph.at(either->number))
            if (x.stance == Stance::kEither) return x;
        return continuity::Declared{};
    }();
    const std::uint64_t bit = std::uint64_t{1} << first.fact;
    report.seen.heldAtSome[either->number] = {bit, 0};
    report.seen.states.insert({either->number, bit});
    report.seen.states.insert({either->number, 0});
    const std::string shown = continuity::FormatEither(report);
    const std::string name(continuity::Facts()[static_cast<std::size_t>(first.fact)].name);
    EXPECT_NE(shown.find("== " + std::to_string(either->number)), std::string::npos);
    EXPECT_NE(shown.find("shown in 2 state(s): *" + name), std::string::npos) << shown.substr(0, 400);
}

// The game's own records: every declaration names a fact, and every record
// that speaks of a fact declares it.
TEST(ContinuityDeclarations, TheBuiltInRecordsDeclareWhatTheySpeakOf) {
    std::vector<std::string> problems;
    const auto records = ParseParagraphData("paragraphs", kParagraphData, problems);
    const Declarations d = continuity::ReadDeclarations(records);
    EXPECT_TRUE(d.problems.empty()) << d.problems.front();
    const auto undeclared = continuity::Undeclared(records, d);
    EXPECT_TRUE(undeclared.empty()) << undeclared.front();
    EXPECT_GT(d.records, 0);
}

// The smith's message (259 -> 257) sends every companion away for good, so
// that no party of four is ever famous after it and the king's audience in
// the castle tower (flag 179, given only to a famous party) is shut. The loss
// judge counts such a loss announced where a note of the way names it by the
// words of the facts the flag decides: the story's facts name the audience,
// and the way's note says it is lost.
TEST(ContinuityFacts, TheWayThatSendsEveryCompanionAwayNamesTheKingsAudience) {
    LoadGameContent();
    constexpr int kSmithsStreet = 259, kEveryoneLeaves = 257, kAudienceFlag = 179;
    std::set<std::string> words;
    const std::int16_t kept = game.StoryFlag[kAudienceFlag];
    for (const continuity::Fact& fact : continuity::Facts()) {
        game.StoryFlag[kAudienceFlag] = 1;
        const bool with = fact.holds();
        game.StoryFlag[kAudienceFlag] = 0;
        if (fact.holds() == with) continue;
        std::istringstream in{std::string(fact.words)};
        for (std::string w; std::getline(in, w, '|');) words.insert(w);
    }
    game.StoryFlag[kAudienceFlag] = kept;
    EXPECT_FALSE(words.empty()) << "no fact names the king's audience";
    const int rec = content.gopr[kSmithsStreet];
    std::string label;
    for (int c = 1; c <= 8; ++c)
        if (content.ChoiceTarget[c][rec] == kEveryoneLeaves) label = Cp932ToUtf8(content.ChoiceLabel[rec * 8 + c - 1]);
    ASSERT_FALSE(label.empty());
    EXPECT_NE(explorer::NamesWhatIsLost(label, "", "", words), "") << label;
}

// The game's own pages in states no walkthrough stands in: each case plays a
// walkthrough's draft up to one of its lines, then a way of its own, on the
// headless game with every page watched against the records' declarations.
// The draft's own milestone lines ("party N", "flag F = V") hold what the
// bodies did; the page that the case is about must have been shown, and no
// page may break what its record declares.
std::string DraftUpTo(const std::string& file, const std::string& last) {
    std::vector<route::Step> steps;
    std::vector<std::string> lines;
    std::string error, kept;
    EXPECT_TRUE(route::ReadRouteFile(std::string(WALKTHROUGH_DIR) + "/" + file, steps, &error, &lines)) << error;
    for (const std::string& line : lines) {
        kept += line + "\n";
        if (line == last) return kept;
    }
    ADD_FAILURE() << file << " has no line " << last;
    return kept;
}

TEST(ContinuityScenarios, PagesHoldInStatesNoWalkthroughStandsIn) {
    // The royal ring from the altar behind the open door, to the gatekeeper
    // and his advice to hide it (210): Rastin takes it away only from a party
    // of two; a hero alone and a larger party keep it.
    const std::string ring =
        "go 155\n155 -> 200 扉のダイヤルを回す\n200 choose 1\n201 choose 1\n202 choose 1\ngo 194\nflag 10 = 1\n"
        "go 178\n178 -> 297 鉄格子の門の門番に近づく\nflag 11 = 1\n195 -> 210 指輪を隠す\n";
    struct Case {
        const char* name;
        const char* draft;  // a walkthrough's draft, played through its line `upTo`
        const char* upTo;
        std::string then;
        int page;  // the page the case is about
    };
    const Case cases[] = {
        {"Rastin and the hero hide the ring", "walkthrough.draft", "flag 17 = 1", ring + "party 1\n", 210},
        {"a hero alone hides the ring", "lone_hero.draft", "flag 17 = 1", ring + "party 1\n", 210},
        {"a party of three hides the ring", "walkthrough.draft", "party 3", ring + "party 3\n", 210},
        // Freya's men seize the girl in Reme before the party first climbs
        // the clock tower, where Elfie is found by the clock face (856).
        {"Elfie seized in Reme before the tower", "walkthrough.draft", "party 4",
         "go 687\nflag 107 = 1\nparty 3\ngo 856\nparty 3\n", 856},
    };
    std::vector<std::string> problems;
    const auto records = ParseParagraphData("paragraphs", kParagraphData, problems);
    const Declarations d = continuity::ReadDeclarations(records);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<route::Step> steps;
        std::string error;
        ASSERT_TRUE(route::ParseRoute(DraftUpTo(c.draft, c.upTo) + c.then, steps, &error)) << error;
        continuity::Seen seen;
        continuity::Watch watch(d, seen);
        route::Player player;
        ASSERT_TRUE(player.Start(&error)) << error;
        route::DraftPlayer draft(player);
        for (const route::Step& step : steps) {
            watch.NewArrival();
            ASSERT_TRUE(draft.Play(step, &error)) << "line " << step.line << ": " << error;
        }
        EXPECT_TRUE(seen.heldAtSome.contains(c.page)) << c.page << " was not shown";
        for (const auto& [key, finding] : seen.findings)
            ADD_FAILURE() << finding.paragraph << " declares " << finding.declared << " but was shown " << finding.times
                          << " time(s) where it does not hold";
    }
}

// The map watch follows the party's cell as the map tab moves it (the
// game's own ApplyChoiceMapStep and UpdateMapCanvas, after each page's
// observer call as in a paint) through the waterway: from its new map at
// the entrance to the junction, west to the dial corridor's entrance, north
// onto the corridor and back. One step changed in the tables draws the
// corridor's entrance a cell further south: the way that does it is found,
// once, and the ways on are counted from the entrance's cell in the layout.
class ContinuityMapWatch : public ::testing::Test {
protected:
    void SetUp() override {
        LoadGameContent();
        ResetGameState();
    }
    void TearDown() override {
        LoadGameContent();
        ResetGameState();
    }
    void Show(int page) {
        game.pr = static_cast<std::int16_t>(page);
        PageShownObserver(page, 0);
        UpdateMapCanvas(frame_);
    }
    // Takes the shown page's choice into `target` and shows the target.
    void Go(int target) {
        const int c = ChoiceInto(game.pr, target);
        if (c == 0) {
            ADD_FAILURE() << game.pr << " has no choice into " << target;
            return;
        }
        ApplyChoiceMapStep(c);
        Show(target);
    }
    int ChoiceInto(int from, int target) {
        for (int c = 1; c <= 8; ++c)
            if (content.ChoiceTarget[c][content.gopr[from]] == target) return c;
        return 0;
    }
    // Plays `walk` under a map watch with no declarations, its route named
    // "the fixture", into `seen`.
    static void Watched(continuity::Seen& seen, const std::function<void()>& walk) {
        const Declarations none;
        continuity::Watch watch(none, seen);
        watch.SetWhere([] { return std::string("the fixture"); });
        walk();
    }
    platform::Surface frame_{1024, 768};
};

TEST_F(ContinuityMapWatch, AWayThatDrawsAPlaceAtASecondCellIsFoundOnce) {
    constexpr int kEntrance = 150, kJunction = 171, kCorridorEntrance = 152, kCorridorEnd = 151;
    continuity::Seen seen;
    Watched(seen, [&] {
        Show(kEntrance);  // a page of kind 3: a new map
        Go(kJunction);
        Go(kCorridorEntrance);
        Go(kCorridorEnd);
        Go(kCorridorEntrance);  // back the way it came: the same cell
        EXPECT_TRUE(seen.map.twice.empty());

        const int back = ChoiceInto(kCorridorEnd, kCorridorEntrance);
        ASSERT_NE(back, 0);
        content.ChoiceStepY[back][content.gopr[kCorridorEnd]] = 2;  // one cell too far south
        Go(kCorridorEnd);
        Go(kCorridorEntrance);
        Go(kJunction);  // from the entrance's cell in the layout: where the junction lies
        Go(kCorridorEntrance);

        // A jump the watch cannot tell from the page's choices (a game
        // loaded) loses the map.
        game.MapPosX = static_cast<std::int16_t>(game.MapPosX + 7);
        game.MapPrevX = game.MapPosX;
        Show(kJunction);
        Go(kCorridorEntrance);
    });
    EXPECT_EQ(seen.map.lost, 1);
    ASSERT_EQ(seen.map.twice.size(), 1u);
    const continuity::MapFinding& f = seen.map.twice.begin()->second;
    EXPECT_EQ(f.map, kEntrance);
    EXPECT_EQ(f.paragraph, kCorridorEntrance);
    EXPECT_EQ(f.times, 1);
    EXPECT_EQ(f.second.from, kCorridorEnd);
    EXPECT_EQ(f.second.y - f.first.y, 1);
    EXPECT_EQ(f.first.x, f.second.x);
    EXPECT_NE(f.second.way.find("from 151"), std::string::npos) << f.second.way;
    EXPECT_EQ(f.route, "the fixture");

    // The waterway is held, and so is the castle town; a place elsewhere is
    // held only with every region held.
    continuity::Report report;
    report.seen = seen;
    EXPECT_EQ(report.MapFindings().size(), 1u);
    EXPECT_FALSE(report.Passed());
    continuity::MapFinding& held = report.seen.map.twice.begin()->second;
    held.paragraph = 3;  // the crossroads by the inn, drawn again from its back lane
    held.second.from = 2;
    EXPECT_EQ(report.MapFindings().size(), 1u);
    held.paragraph = 601;  // a page of Reme
    held.second.from = 600;
    EXPECT_TRUE(report.MapFindings().empty());
    report.mapEverywhere = true;
    EXPECT_EQ(report.MapFindings().size(), 1u);
}

// A walk round the east of the town, as the map tab draws it: from the east
// city's entrance (a new map) by the east square and the notice corner to
// the inn's supper, where the guards' talk of the clock tower sends the
// party up the palace slope; through the tower's ground floor, down the
// stairs to the canal door and back along the canal to the entrance, which
// starts the map anew. Each place is drawn at the one cell the walk laid it
// out at: the slope once lay two cells west of the supper table, and the
// canal road came back a long way from where the new map draws it.
TEST_F(ContinuityMapWatch, AWalkRoundTheEastOfTheTownDrawsEachPlaceOnce) {
    constexpr int kEastCity = 70, kCanalRoad = 71, kSupper = 133, kTowerRumour = 859;
    continuity::Seen seen;
    Watched(seen, [&] {
        Show(kEastCity);
        for (int page : {34, 17, 6, 35, kSupper}) Go(page);
        Show(kTowerRumour);  // the supper's body shows the rumour in its place
        for (int page : {790, 802, 801, 800, 79, 74, 78, kCanalRoad, kEastCity, kCanalRoad}) Go(page);
    });
    EXPECT_EQ(seen.map.lost, 0);
    for (const auto& [key, f] : seen.map.twice)
        ADD_FAILURE() << f.paragraph << " laid out " << f.first.way << ", drawn again " << f.second.way;
    continuity::Report report;
    report.seen = seen;
    EXPECT_TRUE(report.MapFindings().empty());
}

}  // namespace
