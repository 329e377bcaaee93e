// The ways under Dalles. The royal archive's bronze gate marks the archive
// entered, and from then on the pilgrims' path on Ararat shows an avalanche
// in place of the camp where Sid joins; without Sid the lizardmen never come
// down, the hall of seven doors never opens onto the holy beast, and the copy
// the palace gate asks for is never handed over. So no way may bring a party
// to the gate before Sid has joined. The crossroads under the temple shows its
// own page until then and carries the party on (to the lizardmen, after them
// to the temple square) only once he has. The ways are the records' choices,
// the bodies' redirects and the items' and counters' story uses, read from
// the game's own tables.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>

#include "content/content.h"
#include "tests/story/story_ways.h"

namespace {

constexpr int kOpening = 1;
constexpr int kCrossroads = 1815;   // its body: the lizardmen once Sid has joined, the temple square after
constexpr int kSidJoins = 1955;     // the camp's scholar: Sid's stage of the story begins here
constexpr int kArchiveGate = 1851;  // marks the archive entered
constexpr int kTempleSquare = 1875;
constexpr int kCamp = 1956;

std::set<int> ReachedFrom(int start, const std::map<int, std::set<int>>& out, const std::set<int>& closed) {
    std::set<int> reached = {start};
    std::deque<int> front = {start};
    while (!front.empty()) {
        const int p = front.front();
        front.pop_front();
        const auto ways = out.find(p);
        if (ways == out.end()) continue;
        for (int to : ways->second)
            if (!closed.contains(to) && reached.insert(to).second) front.push_back(to);
    }
    return reached;
}

TEST(DallesWays, TheArchivesGateLiesBeyondSidsJoining) {
    LoadGameContent();
    std::map<int, std::set<int>> out = story_ways::WaysOut();

    // Before Sid: the crossroads is a page like any other, its choices its
    // only ways on, and the walk stops where he joins.
    std::map<int, std::set<int>> before = out;
    before[kCrossroads].clear();
    const int rec = content.gopr[kCrossroads];
    for (int c = 1; c <= 8; ++c)
        if (const int t = content.ChoiceTarget[c][rec]; t != 0) before[kCrossroads].insert(t);
    const std::set<int> beforeSid = ReachedFrom(kOpening, before, {kSidJoins});
    ASSERT_TRUE(beforeSid.contains(kCrossroads));
    ASSERT_TRUE(beforeSid.contains(kCamp));
    EXPECT_FALSE(beforeSid.contains(kArchiveGate)) << "a party that has not met Sid walks into the archive";

    // After the rescue the crossroads sends the party up to the temple
    // square, and from there the archive is still reached.
    EXPECT_TRUE(out[kCrossroads].contains(kTempleSquare));
    EXPECT_TRUE(ReachedFrom(kTempleSquare, out, {}).contains(kArchiveGate));
}

}  // namespace
