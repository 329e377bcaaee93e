// The ways of the first days: from every page of the castle town a new
// player walks in (the town's records below 300) and of the two wells below
// it, a way leads back to the inn's desk within a few steps. The ways are
// the records' choices, the bodies' redirects (every paragraph a body may
// send the party to), the items' and the counters' story uses; a fixed
// battle's page is a gate the story carries the party through, so a way that
// reaches one has left the town by a door the page names.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "content/paragraphs.h"
#include "platform/surface.h"
#include "story/event_script.h"
#include "story/events/families.h"
#include "story/world_route_map.h"
#include "tests/story/story_ways.h"

namespace {

constexpr int kInnDesk = 35;
constexpr int kTownArea = 11;
constexpr int kFirstNewTownPage = 300;  // the town's later quarters (the hill town, the palace) are numbered above
const std::set<int> kWellAreas = {1, 2};
// The most steps from a page of the first days' town to the inn's desk.
constexpr int kMostSteps = 12;

using story_ways::HasRecord;

bool InTheFirstDaysRegion(int n) {
    const int area = content.ParaAttr[kAttrArea][content.gopr[n]];
    return (area == kTownArea && n < kFirstNewTownPage) || kWellAreas.contains(area);
}

TEST(TownWays, EveryPageOfTheFirstDaysLeadsBackToTheInnWithinAFewSteps) {
    LoadGameContent();
    std::set<int> gates;
    for (const ScriptedFight& fight : ScriptedFights()) gates.insert(fight.paragraph);

    // Steps to the desk or to a fixed battle's page, found backwards.
    const auto from = story_ways::WaysIn();
    std::map<int, int> steps;
    std::deque<int> queue;
    for (int start : gates) {
        steps[start] = 0;
        queue.push_back(start);
    }
    steps[kInnDesk] = 0;
    queue.push_back(kInnDesk);
    while (!queue.empty()) {
        const int n = queue.front();
        queue.pop_front();
        const auto in = from.find(n);
        if (in == from.end()) continue;
        for (int p : in->second)
            if (!steps.contains(p)) {
                steps[p] = steps[n] + 1;
                queue.push_back(p);
            }
    }

    int pages = 0;
    std::vector<std::string> faults;
    for (int n = 1; n < 10000; ++n) {
        if (!HasRecord(n) || !InTheFirstDaysRegion(n)) continue;
        ++pages;
        const auto it = steps.find(n);
        if (it == steps.end()) faults.push_back(std::to_string(n) + ": no way back to the inn");
        else if (it->second > kMostSteps)
            faults.push_back(std::to_string(n) + ": " + std::to_string(it->second) + " steps from the inn");
    }
    EXPECT_GT(pages, 150);  // the town, its shops and counters, the two wells
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

// A closed corner: the pages one can walk to from the inn's back lane
// without passing the main street or the inn's desk must lead back to the
// lane. Before the dining room's back door and the barracks' back gate
// opened onto it, the tavern's corner led on only through the warehouse town
// and the barracks to the castle gate.
TEST(TownWays, TheInnsBackQuarterOpensOntoTheBackLane) {
    LoadGameContent();
    const auto ways = story_ways::WaysOut();
    constexpr int kBackLane = 2;
    const std::set<int> quarter = {213, 149, 146, 145, 143, 144, 215, 216};
    for (int start : quarter) {
        std::set<int> seen = {start};
        std::deque<int> queue = {start};
        bool back = false;
        while (!queue.empty() && !back) {
            const int n = queue.front();
            queue.pop_front();
            const auto it = ways.find(n);
            if (it == ways.end()) continue;
            for (int t : it->second) {
                if (t == kBackLane) back = true;
                if (quarter.contains(t) && seen.insert(t).second) queue.push_back(t);
            }
        }
        EXPECT_TRUE(back) << start << " leads back to the inn's back lane only through other quarters";
    }
}

// The streets behind the tournament registry (its back door's slope, the
// barracks street, the lion fountain, the soldiers' market, the pawnshops'
// back street and the first king's old road) are walked back the way they
// were walked: each way between two of them has its way back. The soldiers'
// market once led on only to the back street, and the barracks street only
// into the market, so a player who came up the slope found no way back.
TEST(TownWays, TheBarracksStreetsLeadBackTheWayThePartyCame) {
    LoadGameContent();
    const std::set<int> quarter = {218, 220, 221, 222, 223, 224};
    const auto ways = story_ways::WaysOut();
    int checked = 0;
    story_ways::ForEachWay([&](const story_ways::Way& w) {
        if (!quarter.contains(w.from) || !quarter.contains(w.to) || w.to == w.from) return;
        ++checked;
        const auto back = ways.find(w.to);
        EXPECT_TRUE(back != ways.end() && back->second.contains(w.from))
            << w.from << " -> " << w.to << " 「" << w.label << "」 has no way back";
    });
    EXPECT_GE(checked, 8);
}

// The cemetery's body shows its own pages in the place of the cemetery's
// (the big man at dusk, the night's gifts, Rastin at the dug-up grave, which
// stands in for it at every visit of the two): each leads back down to the
// cemetery road by its own choices, through the pages that go on with its
// scene (kind 1). Rastin's page once led only down the cliff to the miners'
// town.
TEST(TownWays, TheCemeterysPagesLeadBackDownToTheRoad) {
    LoadGameContent();
    constexpr int kCemetery = 22;
    constexpr int kCemeteryRoad = 20;
    int checked = 0;
    for (const EventBody& body : GameEventBodies()) {
        if (body.key != kCemetery) continue;
        for (int shown : body.redirects) {
            if (!HasRecord(shown)) continue;
            ++checked;
            std::set<int> seen = {shown};
            std::deque<int> queue = {shown};
            bool back = false;
            while (!queue.empty() && !back) {
                const int rec = content.gopr[queue.front()];
                queue.pop_front();
                for (int c = 1; c <= 8 && !back; ++c) {
                    const int t = content.ChoiceTarget[c][rec];
                    if (t == kCemeteryRoad) back = true;
                    else if (HasRecord(t) && content.ParaAttr[kAttrKind][content.gopr[t]] == 1 && seen.insert(t).second)
                        queue.push_back(t);
                }
            }
            EXPECT_TRUE(back) << shown << " leads away from the cemetery without a way back down to its road";
        }
    }
    EXPECT_GE(checked, 4);
}

// A flight of steps or a ladder taken down in the first days' region can be
// climbed again: the page below offers the way back up. The steps from the
// washing-line alley to the dining room's back door once led down only.
TEST(TownWays, StepsAndLaddersTakenDownCanBeClimbedBack) {
    LoadGameContent();
    int checked = 0;
    for (int n = 1; n < 10000; ++n) {
        if (!HasRecord(n) || !InTheFirstDaysRegion(n)) continue;
        const int rec = content.gopr[n];
        for (int c = 1; c <= 8; ++c) {
            const int t = content.ChoiceTarget[c][rec];
            if (!HasRecord(t) || !InTheFirstDaysRegion(t)) continue;
            const std::string label = Cp932ToUtf8(content.ChoiceLabel[rec * 8 + c - 1]);
            const bool flight = label.find("石段") != std::string::npos || label.find("梯子") != std::string::npos;
            const bool down = label.find("下り") != std::string::npos || label.find("降り") != std::string::npos;
            if (!flight || !down) continue;
            ++checked;
            bool up = false;
            for (int k = 1; k <= 8; ++k) up = up || content.ChoiceTarget[k][content.gopr[t]] == n;
            EXPECT_TRUE(up) << n << " -> " << t << " 「" << label << "」: no way back up";
        }
    }
    EXPECT_GE(checked, 3);  // the two wells' ladders and the back door's steps
}

// The map tab draws each step a choice makes (its step in cells) from where
// the party stood, so a street walked round a block and back must come to
// the cell it was first drawn in. The first days' streets (the town's open
// pages below 300 and the steps between them that move the party) are placed
// from the inn's back lane; a way that lands a street elsewhere than where
// another way drew it shows the player the same street twice, side by side.
// The craftsmen's street and the smiths' lane lay a cell apart that way:
// the market, its south lane and the grocer's alley drew them one way, the
// market's east end the other.
TEST(TownWays, TheFirstDaysStreetsAreDrawnInOneCellEachOnTheMap) {
    LoadGameContent();
    constexpr int kInnBackLane = 2;
    constexpr int kStreetKind = 0;
    auto street = [](int n) {
        return HasRecord(n) && n < kFirstNewTownPage && content.ParaAttr[kAttrArea][content.gopr[n]] == kTownArea &&
               content.ParaAttr[kAttrKind][content.gopr[n]] == kStreetKind;
    };
    std::map<int, std::pair<int, int>> cell = {{kInnBackLane, {0, 0}}};
    std::deque<int> queue = {kInnBackLane};
    std::vector<std::string> drawnTwice;
    while (!queue.empty()) {
        const int n = queue.front();
        queue.pop_front();
        const int rec = content.gopr[n];
        for (int c = 1; c <= 8; ++c) {
            const int t = content.ChoiceTarget[c][rec];
            const int dx = content.ChoiceStepX[c][rec], dy = content.ChoiceStepY[c][rec];
            if (!street(t) || (dx == 0 && dy == 0) || (dx == kNewMapStep && dy == kNewMapStep)) continue;
            const std::pair<int, int> at = {cell[n].first + dx, cell[n].second + dy};
            const auto [it, first] = cell.emplace(t, at);
            if (first) queue.push_back(t);
            else if (it->second != at)
                drawnTwice.push_back(std::to_string(n) + " -> " + std::to_string(t) + " 「" +
                                     Cp932ToUtf8(content.ChoiceLabel[rec * 8 + c - 1]) + "」");
        }
    }
    EXPECT_GE(cell.size(), 30u);  // the back lane, the main street, the market, the craftsmen, the old town...
    EXPECT_TRUE(drawnTwice.empty()) << "streets these ways draw a second time elsewhere: "
                                    << ::testing::PrintToString(drawnTwice);
    std::map<std::pair<int, int>, std::vector<int>> pagesAt;
    for (const auto& [n, at] : cell) pagesAt[at].push_back(n);
    for (const auto& [at, pages] : pagesAt)
        EXPECT_EQ(pages.size(), 1u) << "one cell holds " << ::testing::PrintToString(pages);
}

// A gate of the town that shows a page in the place of the one the party
// clicked at every visit while the story stands where it stands (the young
// guard at the barracks gate once the guardroom's secret is told, the lantern
// maker in the glass street after the widow's thanks, the smith in the
// craftsmen's street once the mine's demon has fallen) takes the place of a
// street: the page it shows leads back within a few clicks to a page the
// party can have come from. The guard and the lantern maker once sent the
// party across the town to the bridge's tool shed, and the smith out of his
// back door onto the smiths' street. A gate is run on random story states
// twice in a row; the pages it shows on both runs are the ones held here (a
// scene shown once moves the story on and is not).
TEST(TownWays, APageAGateShowsAtEveryVisitLeadsBackWhereThePartyCameFrom) {
    LoadGameContent();
    constexpr int kMostClicksBack = 3;
    platform::Surface dc{1024, 768};
    std::mt19937 rng(75);
    std::map<int, std::set<int>> everyVisit;  // gate -> pages it shows at every visit
    for (const EventBody& body : GateBodies()) {
        if (body.run == nullptr || !HasRecord(body.key) || !InTheFirstDaysRegion(body.key)) continue;
        for (int trial = 0; trial < 400; ++trial) {
            ResetGameState();
            for (int flag = 1; flag <= 184; ++flag) game.StoryFlag[flag] = static_cast<std::int16_t>(rng() % 2);
            game.PartySize = static_cast<std::int16_t>(1 + rng() % 4);
            game.GameClock[kClockHour] = static_cast<std::int16_t>(rng() % 24);
            int shown[2] = {0, 0};
            for (int& page : shown) {
                game.pr = body.key;
                body.run(body, dc);
                page = game.pr;
            }
            if (shown[0] != body.key && shown[0] == shown[1]) everyVisit[body.key].insert(shown[0]);
        }
    }

    const auto in = story_ways::WaysIn();
    int shownPages = 0;
    std::vector<std::string> faults;
    for (const auto& [gate, pages] : everyVisit) {
        std::set<int> cameFrom = in.at(gate);
        cameFrom.erase(gate);
        for (int r : pages) {
            if (!HasRecord(r) || !InTheFirstDaysRegion(r)) continue;
            ++shownPages;
            // Clicks from the page shown, never through the gate (it would
            // show the same page again).
            const std::set<int> reached =
                story_ways::WithinClicks(r, kMostClicksBack, [gate](int t) { return t != gate; });
            const bool back = std::any_of(cameFrom.begin(), cameFrom.end(), [&](int p) { return reached.contains(p); });
            if (!back)
                faults.push_back(std::to_string(gate) + " -> " + std::to_string(r) +
                                 ": no way back to where the party came from within " +
                                 std::to_string(kMostClicksBack) + " clicks");
        }
    }
    EXPECT_GE(shownPages, 8);
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

// A way back into the page it is offered on asks for what the page's body
// shows at the next visit: the well keeper's hut at the first visit only
// greets the party, and 「井戸が涸れた晩のことを尋ねる」 is the second visit's
// talk. Each such way is taken after a first visit, from a new game's state:
// the body must show another page, or the click does nothing.
TEST(TownWays, AWayIntoItsOwnPageShowsTheNextVisitsPage) {
    LoadGameContent();
    platform::Surface dc{1024, 768};
    int ways = 0;
    story_ways::ForEachWay([&](const story_ways::Way& w) {
        if (w.to != w.from) return;
        ++ways;
        const EventBody* body = nullptr;
        for (const EventBody& b : GameEventBodies())
            if (b.key == w.from && b.run != nullptr) body = &b;
        ASSERT_NE(body, nullptr) << w.from << " 「" << w.label << "」 leads into its own page, which has no body";
        ResetGameState();
        for (int visit = 0; visit < 2; ++visit) {
            game.pr = static_cast<std::int16_t>(w.from);
            body->run(*body, dc);
        }
        EXPECT_NE(game.pr, w.from) << w.from << " 「" << w.label << "」 shows the same page again";
    });
    EXPECT_GE(ways, 1);
    ResetGameState();
}

// The tool shed at the bridge's foot hands over another lantern at every
// entry, so nobody walks into it on the way to somewhere else: every choice
// into it names the shed, and says that a lantern is taken, in its label or
// in the page it is offered on (the old woman sends the party there for one).
TEST(TownWays, AWayIntoTheToolShedNamesItAndItsLantern) {
    LoadGameContent();
    constexpr int kToolShed = 279;
    const std::string shed = Utf8ToCp932("道具小屋");
    const std::string lantern = Utf8ToCp932("ランタン");
    int ways = 0;
    std::vector<std::string> faults;
    for (int n = 1; n < 10000; ++n) {
        if (!HasRecord(n) || n == kToolShed) continue;
        const int rec = content.gopr[n];
        std::string page;
        for (int slot = content.ParaFirstLine[rec]; slot < content.ParaFirstLine[rec + 1]; ++slot)
            page += content.ParaLineText[slot];
        for (int c = 1; c <= 8; ++c) {
            if (content.ChoiceTarget[c][rec] != kToolShed) continue;
            ++ways;
            const std::string label = content.ChoiceLabel[rec * 8 + c - 1];
            const bool named = label.find(shed) != std::string::npos;
            const bool told = label.find(lantern) != std::string::npos ||
                              (page.find(shed) != std::string::npos && page.find(lantern) != std::string::npos);
            if (!named || !told)
                faults.push_back(std::to_string(n) + " 「" + Cp932ToUtf8(label) + "」" +
                                 (named ? "" : " does not name the shed") +
                                 (told ? "" : " does not say a lantern is taken"));
        }
    }
    EXPECT_GE(ways, 2);
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

// The mine is found from the town: from the inn's desk the pit's mouth lies a
// few clicks off over the bridge, by a choice into the miners' quarter that
// names the miners' town, never through the tool shed (it hands over a
// lantern at every entry). The town's ways over the bridge once ran only
// through the shed and down the cemetery's cliff path, seven clicks off.
TEST(TownWays, ThePitsMouthIsAFewClicksFromTheInnByAWayThatNamesTheMinersTown) {
    LoadGameContent();
    constexpr int kToolShed = 279;
    constexpr int kPitsMouth = 288;
    constexpr int kMostClicks = 4;  // the desk, the fountain, the crossroads, the main street's west side
    const std::set<int> quarter = {284, kPitsMouth, 293};  // the warehouse street, the pit's mouth, the back street
    const auto enters = [&](int t) { return t != kToolShed && (InTheFirstDaysRegion(t) || quarter.contains(t)); };
    EXPECT_TRUE(story_ways::WithinClicks(kInnDesk, kMostClicks, enters).contains(kPitsMouth))
        << "the pit's mouth is more than " << kMostClicks << " clicks from the inn's desk";

    // The click that crosses into the quarter from the town names where it leads.
    const std::string miners = Utf8ToCp932("鉱夫");
    bool named = false;
    for (int n : story_ways::WithinClicks(kInnDesk, kMostClicks - 1, enters)) {
        if (quarter.contains(n)) continue;
        const int rec = content.gopr[n];
        for (int c = 1; c <= 8; ++c)
            named = named || (quarter.contains(content.ChoiceTarget[c][rec]) &&
                              std::string(content.ChoiceLabel[rec * 8 + c - 1]).find(miners) != std::string::npos);
    }
    EXPECT_TRUE(named) << "no way within " << kMostClicks << " clicks of the inn's desk names the miners' town";
}

}  // namespace
