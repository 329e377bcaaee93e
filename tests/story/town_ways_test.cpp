// The ways of the first days: from every page of the castle town a new
// player walks in (the town's records below 300) and of the two wells below
// it, a way leads back to the inn's desk within a few steps. The ways are
// the records' choices, the bodies' redirects (every paragraph a body may
// send the party to), the items' and the counters' story uses; a fixed
// battle's page is a gate the story carries the party through, so a way that
// reaches one has left the town by a door the page names.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/paragraphs.h"
#include "story/events/families.h"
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

}  // namespace
