// The ways under the town: the two old wells (the west well's dry passages
// and the east well's bottom, joined by a low hole) and the waterway behind
// the sluice gate. The header names the side of the wells the party stands
// in, so a page that only one side leads into bears that side's name: the
// sluice gate, opened from the west side's stone wall, is no place of the
// east well. A way the party cannot walk back says so in its label. The
// wells' pages are the records of the areas whose name begins with 「古井戸」,
// the waterway's those of 「地下水路」; the ways are the records' choices, the
// bodies' redirects and the items' and counters' story uses, read from the
// game's own tables.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/text.h"
#include "content/content.h"
#include "content/paragraphs.h"
#include "tests/story/story_ways.h"

namespace {

using story_ways::HasRecord;
using story_ways::SentOn;

int AreaOf(int n) { return content.ParaAttr[kAttrArea][content.gopr[n]]; }

bool AreaNameBegins(int n, const char* prefix) {
    return HasRecord(n) && std::string(content.AreaName[AreaOf(n)]).rfind(Utf8ToCp932(prefix), 0) == 0;
}

bool InTheWells(int n) { return AreaNameBegins(n, "古井戸"); }

bool UnderTheTown(int n) { return InTheWells(n) || AreaNameBegins(n, "地下水路"); }

// The most clicks a party takes to stand again where it took a way: the way
// back through a locked door's three dials is the longest of the waterway's.
constexpr int kMostClicksBack = 8;

// Whether the party standing at `from` can stand at `to` again within
// kMostClicksBack clicks of the records' choices; a page that sends the party
// on (a lock that opens, a gate's body) costs no click.
bool BackWithinAFewClicks(const std::map<int, std::set<int>>& sent, int from, int to) {
    std::set<int> reached, front = {from};
    for (int click = 0; click <= kMostClicksBack; ++click) {
        // Close the front over the pages it is sent on to.
        for (std::vector<int> open(front.begin(), front.end()); !open.empty();) {
            const int p = open.back();
            open.pop_back();
            if (const auto it = sent.find(p); it != sent.end())
                for (int t : it->second)
                    if (front.insert(t).second) open.push_back(t);
        }
        reached.insert(front.begin(), front.end());
        if (reached.contains(to)) return true;
        std::set<int> next;
        for (int p : front)
            for (int c = 1; c <= 8; ++c) {
                const int t = content.ChoiceTarget[c][content.gopr[p]];
                if (HasRecord(t) && !reached.contains(t)) next.insert(t);
            }
        front = next;
    }
    return false;
}

TEST(WellsWays, APageOnlyOneSideOfTheWellsLeadsIntoBearsThatSidesName) {
    LoadGameContent();
    std::set<int> areas;
    int pages = 0;
    for (const auto& [to, from] : story_ways::WaysIn()) {
        if (!InTheWells(to)) continue;
        areas.insert(AreaOf(to));
        std::set<int> sides;
        for (int f : from)
            if (f != to && InTheWells(f)) sides.insert(AreaOf(f));
        if (sides.size() != 1) continue;
        ++pages;
        const int side = *sides.begin();
        EXPECT_EQ(AreaOf(to), side) << to << " is reached only from " << Cp932ToUtf8(content.AreaName[side])
                                    << " but is headed " << Cp932ToUtf8(content.AreaName[AreaOf(to)]);
    }
    EXPECT_EQ(areas.size(), 2u);  // the west side and the east well
    EXPECT_GT(pages, 0);
}

// The hole in the floor of door 157's room drops the party into the cave
// below, whose walls it cannot climb: the label says so, not only 「下へ降りる」.
TEST(WellsWays, AWayThePartyCannotWalkBackSaysSoInItsLabel) {
    LoadGameContent();
    const auto sent = SentOn();
    int ways = 0;
    story_ways::ForEachWay([&](const story_ways::Way& w) {
        if (!UnderTheTown(w.from) || !UnderTheTown(w.to) || w.to == w.from) return;
        ++ways;
        if (BackWithinAFewClicks(sent, w.to, w.from)) return;
        EXPECT_TRUE(w.label.find("（戻れない）") != std::string::npos ||
                    w.label.find("（戻らない）") != std::string::npos)
            << w.from << " -> " << w.to << " 「" << w.label << "」 cannot be walked back within " << kMostClicksBack
            << " clicks";
    });
    EXPECT_GT(ways, 0);
}

}  // namespace
