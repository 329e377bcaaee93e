// The continuity check's pieces: reading the records' declarations and
// excuses, finding the pages that speak of a fact without declaring it,
// holding a page shown to its declaration and to the words that presume an
// hour, a weather or a party (the whole check is the test story_continuity).
#include "tools/continuity/continuity.h"

#include <gtest/gtest.h>

#include <algorithm>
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
#include "tools/continuity/words.h"
#include "tools/explorer/goal.h"
#include "tools/routes/draft_play.h"
#include "tools/routes/route_play.h"
#include "tools/story/facts.h"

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

TEST(ContinuityDeclarations, ReadStancesAndReportNamesThatAreNoFactAndFactsEitherWay) {
    const auto records = Parse(
        "== 1 area=11 kind=0 enc=0 ground=0 statm=0\n"
        "?? freya.dead !rastin night\n"
        "text\n"
        "== 2 area=11 kind=0 enc=0 ground=0 statm=0\n"
        "?? unicorn rastin !rastin\n"
        "text\n"
        "== 3 area=11 kind=0 enc=0 ground=0 statm=0\n"
        "text\n"
        "== 4 area=11 kind=0 enc=0 ground=0 statm=0\n"
        "?? ~night\n"
        "text\n");
    const Declarations d = continuity::ReadDeclarations(records);
    EXPECT_EQ(d.records, 2);
    ASSERT_EQ(d.byParagraph.at(1).size(), 3u);
    EXPECT_EQ(d.byParagraph.at(1)[0].fact, FactIndex("freya.dead"));
    EXPECT_EQ(d.byParagraph.at(1)[0].stance, Stance::kHolds);
    EXPECT_EQ(d.byParagraph.at(1)[1].stance, Stance::kNot);
    EXPECT_EQ(d.byParagraph.at(1)[2].fact, FactIndex("night"));
    ASSERT_EQ(d.problems.size(), 3u);
    EXPECT_NE(d.problems[0].find("'unicorn', which is no fact"), std::string::npos) << d.problems[0];
    EXPECT_NE(d.problems[1].find("'rastin' twice"), std::string::npos) << d.problems[1];
    // A fact "either way" tests nothing: the page declares what it presumes
    // or excuses the phrase.
    EXPECT_NE(d.problems[2].find("record 4 declares '~night' either way"), std::string::npos) << d.problems[2];
    EXPECT_FALSE(d.byParagraph.contains(3));
    EXPECT_FALSE(d.byParagraph.contains(4));
}

// A "?=" line excuses a phrase of the text; a phrase the text does not hold,
// or one that holds no presuming word and no fact's word, is a problem. The
// report lists every excuse with its reason.
TEST(ContinuityDeclarations, AnExcuseIsListedAndAnExcuseThatExcusesNothingIsAProblem) {
    const auto records = Parse(
        "== 5 area=11 kind=0 enc=0 ground=0 statm=0\n"
        "?= 月明かりの晩のこと  a memory\n"
        "?= 朝が来た  holds no word\n"
        "?= 月明かりの庭  not in the text\n"
        "月明かりの晩のことを思い出した。朝が来た。\n");
    continuity::Report report;
    report.declarations = continuity::ReadDeclarations(records);
    const Declarations& d = report.declarations;
    ASSERT_EQ(d.excused.at(5).size(), 1u);
    EXPECT_EQ(d.excused.at(5)[0].phrase, "月明かりの晩のこと");
    ASSERT_EQ(d.problems.size(), 2u);
    EXPECT_NE(d.problems[0].find("「朝が来た」, which holds no presuming word"), std::string::npos) << d.problems[0];
    EXPECT_NE(d.problems[1].find("「月明かりの庭」, which its text does not hold"), std::string::npos) << d.problems[1];
    const std::string text = continuity::FormatReport(report);
    EXPECT_NE(text.find("EXCUSED 5 「月明かりの晩のこと」: a memory\n"), std::string::npos) << text;
    EXPECT_NE(text.find("1 records excuse 1 phrases"), std::string::npos) << text;
}

// The presuming words a text uses, outside the phrases its record excuses:
// every occurrence of a word must lie inside an excused phrase to pass.
TEST(ContinuityWords, APresumingWordOutsideAnExcusedPhraseIsFound) {
    struct Case {
        const char* text;
        std::vector<continuity::Excuse> excused;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"月明かりの下で、町は静まり返っていた。", {}, {"月明かり"}},
        {"月明かりの晩のことを思い出した。", {{"月明かりの晩のこと", "a memory"}}, {}},
        // The excused phrase covers one occurrence; the other still presumes.
        {"月明かりの晩のこと。いまも月明かりが差す。", {{"月明かりの晩のこと", "a memory"}}, {"月明かり"}},
        {"「あんたたち、よく来たね」", {}, {"あんたたち"}},
        {"鍛冶屋は槌を振り下ろしていた。夜空に火花。", {}, {"夜空", "槌を振り下ろし"}},
        {"静かな通りだ。", {}, {}},
        // A trade at work and a view, each found inside a longer sentence.
        {"帳場で、おかみが帳面をつけている。", {}, {"帳面をつけて"}},
        {"坂の上から、運河が見下ろせた。", {}, {"見下ろせ"}},
        // Nets and a ferryman: a weather and an hour read from the words.
        {"軒先には網が干され、渡し守が客を待っていた。", {}, {"網が干され", "渡し守が客を待"}},
        // The shop's counter, the well-keeper and the inn's supper as the readers caught them.
        {"店主は夜中の客にも慣れた手つきで包んだ。", {}, {"夜中の客"}},
        {"老人は、いつもの話を今日もくり返した。隣の卓の御者がこぼしている。", {}, {"今日もくり返", "隣の卓の御者が"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> found;
        for (int w : continuity::PresumingWordsIn(c.text, c.excused))
            found.emplace_back(continuity::PresumingWords()[static_cast<std::size_t>(w)].word);
        std::ranges::sort(found);
        std::vector<std::string> expected = c.found;
        std::ranges::sort(expected);
        EXPECT_EQ(found, expected) << c.text;
    }
}

// Every word of the table presumes facts of the facts table, and holds only
// where they hold: daylight by day, a smith at his anvil in working hours,
// plural address with a companion, rain in the rain.
TEST(ContinuityWords, EachWordHoldsWhereTheFactsItPresumesHold) {
    const std::int16_t hour = game.GameClock[kClockHour], weather = game.WeatherNow, size = game.PartySize;
    for (const continuity::PresumingWord& w : continuity::PresumingWords()) {
        EXPECT_FALSE(w.presumes.empty()) << w.word;
        std::istringstream names{std::string(w.presumes)};
        for (std::string name; names >> name;) FactIndex(name[0] == '!' ? name.substr(1) : name);
    }
    auto index = [](std::string_view word) {
        const auto words = continuity::PresumingWords();
        const auto at = std::ranges::find(words, word, &continuity::PresumingWord::word);
        EXPECT_NE(at, words.end()) << word;
        return static_cast<int>(at - words.begin());
    };
    struct Case {
        const char* word;
        int hour, weather, party;
        bool holds;
    };
    const Case cases[] = {
        {"日差し", 12, 1, 1, true},
        {"日差し", 12, 5, 1, false},
        {"日差し", 21, 1, 1, false},
        {"槌を振り下ろし", 19, 6, 1, true},
        {"槌を振り下ろし", 23, 1, 1, false},
        {"月明かり", 2, 3, 1, true},
        {"月明かり", 14, 1, 1, false},
        {"月明かり", 2, 6, 1, false},
        {"あんたたち", 12, 1, 1, false},
        {"あんたたち", 12, 1, 3, true},
        {"雷鳴", 12, 6, 1, true},
        {"雷鳴", 12, 5, 1, false},
        {"今宵", 17, 1, 1, true},
        {"一望でき", 12, 3, 1, true},
        {"一望でき", 12, 5, 1, false},
        {"見渡せ", 12, 3, 1, true},
        {"見渡せ", 2, 1, 1, false},
        {"見渡せ", 12, 6, 1, false},
        {"帳面をつけて", 10, 5, 1, true},
        {"帳面をつけて", 1, 1, 1, false},
        {"澄んだ小川", 2, 3, 1, true},
        {"澄んだ小川", 12, 5, 1, false},
        {"ほかのお人", 12, 1, 1, false},
        {"ほかのお人", 12, 1, 2, true},
        {"酔って歌", 22, 1, 1, true},
        {"酔って歌", 10, 1, 1, false},
        {"石畳に筋を引", 2, 1, 1, true},
        {"石畳に筋を引", 2, 5, 1, false},
        {"網が干され", 12, 3, 1, true},
        {"網が干され", 12, 5, 1, false},
        {"渡し守が客を待", 10, 5, 1, true},
        {"渡し守が客を待", 23, 1, 1, false},
        {"暗くなってから叩", 12, 1, 1, true},
        {"暗くなってから叩", 21, 1, 1, false},
        {"羽根の影", 12, 1, 1, true},
        {"羽根の影", 12, 3, 1, false},
        // A customer at night, a daily round and diners at the inn.
        {"夜中の客", 23, 1, 1, true},
        {"夜中の客", 15, 1, 1, false},
        {"今日もくり返", 10, 5, 1, true},
        {"今日もくり返", 2, 1, 1, false},
        {"隣の卓の御者が", 19, 1, 1, true},
        {"隣の卓の御者が", 1, 1, 1, false},
    };
    for (const Case& c : cases) {
        game.GameClock[kClockHour] = static_cast<std::int16_t>(c.hour);
        game.WeatherNow = static_cast<std::int16_t>(c.weather);
        game.PartySize = static_cast<std::int16_t>(c.party);
        EXPECT_EQ(continuity::WordHolds(index(c.word)), c.holds) << c.word << " at " << c.hour;
    }
    game.GameClock[kClockHour] = hour;
    game.WeatherNow = weather;
    game.PartySize = size;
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
        {"== 5 area=11 kind=0 enc=0 ground=0 statm=0\n?? !freya.fought\nフレイヤが歌う。\n", false},
        // A phrase excused needs no declaration; the word outside it does.
        {"== 5 area=11 kind=0 enc=0 ground=0 statm=0\n?= 昨夜のフレイヤの歌  a rumour\n昨夜のフレイヤの歌。\n", false},
        {"== 5 area=11 kind=0 enc=0 ground=0 statm=0\n?= 昨夜のフレイヤの歌  a rumour\n昨夜のフレイヤの歌。フレイヤが歌う。\n",
         true},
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

// The words a page shows are held to the state it is shown in, whatever the
// page declares: the game's own record 2209 speaks of daylight (「昼の光」)
// and is found when shown at two in the morning, with the page, the word and
// the state; at noon it holds.
TEST_F(ContinuityWatch, APresumingWordShownAtTheWrongHourIsFoundWithPageWordAndState) {
    LoadGameContent();
    const std::int16_t hour = game.GameClock[kClockHour];
    const Declarations none;
    continuity::Seen seen;
    {
        continuity::Watch watch(none, seen);
        watch.SetWhere([] { return std::string("the fixture"); });
        game.GameClock[kClockHour] = 12;
        PageShownObserver(2209, 0);
        EXPECT_TRUE(seen.wordFindings.empty());
        game.GameClock[kClockHour] = 2;
        watch.NewArrival();
        PageShownObserver(2209, 0);
    }
    game.GameClock[kClockHour] = hour;
    ASSERT_EQ(seen.wordFindings.size(), 1u);
    const continuity::WordFinding& f = seen.wordFindings.begin()->second;
    EXPECT_EQ(f.paragraph, 2209);
    EXPECT_EQ(f.page, 0);
    EXPECT_EQ(f.word, "昼の光");
    EXPECT_EQ(f.state.rfind("02:", 0), 0u) << f.state;
    EXPECT_EQ(f.route, "the fixture");
    continuity::Report report;
    report.seen = seen;
    EXPECT_FALSE(report.Passed());
    EXPECT_NE(continuity::FormatReport(report).find("WORD paragraph 2209 (its page from line 0) says 「昼の光」"),
              std::string::npos);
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

// The game's own records: every declaration names a fact, none is declared
// either way, every excuse excuses a word of its text, and every record that
// speaks of a fact declares it.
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

    // Every region is held: the waterway, the castle town and Reme alike.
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
    EXPECT_EQ(report.MapFindings().size(), 1u);
    EXPECT_FALSE(report.Passed());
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

// The map rule on ways laid out by hand on the waterway's map (areas held or
// not): two ways that cross, a way ending on another's middle, two ways
// along one line, a way longer than a neighbour's with and without a word of
// a long way in its label, two places at one cell, and a new map begun
// within a region. Ways that meet only at their ends are no finding.
TEST_F(ContinuityMapWatch, TheMapRuleFindsCrossingsEndsOnWaysOverlapsLongWaysAndSharedCells) {
    constexpr int kMap = 150, kX = kMapStartCell, kY = kMapStartCell;
    auto way = [](int ax, int ay, int bx, int by, int from, int to, std::string label = "") {
        continuity::MapWayDrawn w;
        w.map = kMap;
        w.ax = kX + ax, w.ay = kY + ay, w.bx = kX + bx, w.by = kY + by;
        w.from = from, w.to = to;
        w.way = "from " + std::to_string(from);
        w.label = std::move(label);
        w.route = "the fixture";
        return w;
    };
    struct Case {
        const char* name;
        std::vector<continuity::MapWayDrawn> ways;
        std::vector<std::string> kinds;  // the findings' kinds, in order
    };
    const Case cases[] = {
        {"meeting at an end", {way(0, 0, 2, 0, 171, 172), way(0, 0, 0, 2, 171, 179)}, {}},
        {"a right angle", {way(0, 0, 2, 0, 171, 172), way(2, 0, 2, 2, 172, 173)}, {}},
        {"crossing", {way(0, 0, 2, 2, 171, 172), way(0, 2, 2, 0, 173, 174)}, {"CROSS"}},
        {"an end on a middle", {way(0, 0, 2, 0, 171, 172), way(1, 0, 1, 2, 173, 174)}, {"ONWAY"}},
        {"along one line", {way(0, 0, 2, 0, 171, 172), way(1, 0, 3, 0, 173, 174)}, {"OVERLAP"}},
        {"one within another", {way(0, 0, 3, 0, 171, 172), way(1, 0, 2, 0, 173, 174)}, {"OVERLAP"}},
        {"end to end on one line", {way(0, 0, 2, 0, 171, 172), way(2, 0, 4, 0, 172, 173)}, {}},
        {"a long way", {way(0, 0, 4, 0, 171, 172, "東の水路へ")}, {"LONG"}},
        {"a long stair", {way(0, 0, 0, 5, 171, 172, "石段を下りる")}, {}},
        {"three cells", {way(0, 0, 3, -3, 171, 172, "東の水路へ")}, {}},
    };
    for (const Case& c : cases) {
        continuity::MapCells cells;
        for (const continuity::MapWayDrawn& w : c.ways) cells.ways[{w.map, w.ax, w.ay, w.bx, w.by}] = w;
        std::vector<std::string> kinds;
        for (const continuity::MapRuleFinding& f : continuity::MapRule(cells)) {
            kinds.push_back(f.kind);
            EXPECT_NE(f.line.find("the map from 150"), std::string::npos) << f.line;
            EXPECT_NE(f.line.find("the fixture"), std::string::npos) << f.line;
        }
        EXPECT_EQ(kinds, c.kinds) << c.name;
    }

    // Two places at one cell, unless a (0,0) step joins them (171 and 150:
    // the junction and the entrance's steps it climbs, one spot).
    continuity::MapCells cells;
    cells.placed[{kMap, 172}] = continuity::MapPlace{kX + 2, kY, 171, "from 171"};
    cells.placed[{kMap, 179}] = continuity::MapPlace{kX + 2, kY, 171, "from 171"};
    cells.placed[{kMap, 171}] = continuity::MapPlace{kX, kY, -1, ""};
    cells.placed[{kMap, 150}] = continuity::MapPlace{kX, kY, -1, ""};
    std::vector<continuity::MapRuleFinding> found = continuity::MapRule(cells);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].kind, "SHARED");
    EXPECT_EQ(found[0].pages, (std::vector<int>{172, 179}));

    // A new map begun where the party stays in its region.
    cells = {};
    cells.newMapsInRegion[{402, 400}] = continuity::NewMapInRegion{402, 400, "from 400", "the fixture", 2};
    found = continuity::MapRule(cells);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].kind, "NEWMAP");

    // A finding fails the check where it names a page of a region laid out.
    continuity::MapRuleFinding inWaterway{"CROSS", kMap, "", {171, 172}};
    continuity::MapRuleFinding inTown{"CROSS", 70, "", {3, 6}};
    EXPECT_TRUE(continuity::HeldByTheWayRule(inWaterway));
    EXPECT_EQ(continuity::HeldByTheWayRule(inTown),
              std::ranges::count(continuity::MapWaysHeldIn(), content.ParaAttr[kAttrArea][content.gopr[3]]) != 0);
}

}  // namespace
