// A value a gate asks for must be carried to it: from the page where the
// story sets it, the records' choices lead to the gate through pages whose
// bodies, run in that state, neither change it nor send the party elsewhere.
// Each page on the way is run by the game's own body on a fresh state that
// holds the case's flags; the gate, run so, must show the page the case is
// about. The ore of the mine's fourth level once led out only by the cage's
// shaft, whose body counts the miner helped (so the pit at the first level's
// shaft never took a party with the ore down again, 499); the third cup at
// Reme's Driftwood left the party in the bar, whose only door, its front,
// moves the keeper's story on (so the nurse's hut never showed the reunion,
// 759); and the rope in the old town's alley was had only on the one way in
// the gate's stamp opens.
#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "body_fixture.h"
#include "tests/story/story_ways.h"

namespace {

using story_ways::HasRecord;

struct Carried {
    const char* what;
    int from;                               // where the story has just set the values
    std::vector<std::pair<int, int>> held;  // the flags the gate asks for, as they stand there
    int gate;                               // the page whose body tests them
    int shows;                              // the page it shows in that state
};

class CarriedValues : public body_fixture::BodyTest {
protected:
    static bool HasBody(int p) {
        for (const EventBody& row : GameEventBodies())
            if (row.key == p) return true;
        return false;
    }
    // The party entering `p` with `held`: the page it stands at afterwards,
    // and whether every held flag kept its value.
    std::pair<int, bool> Enter(int p, const std::vector<std::pair<int, int>>& held) {
        SetUp();
        for (const auto& [flag, value] : held) game.StoryFlag[flag] = static_cast<std::int16_t>(value);
        if (!HasBody(p)) return {p, true};
        Run(p);
        bool kept = true;
        for (const auto& [flag, value] : held) kept = kept && game.StoryFlag[flag] == value;
        return {game.pr, kept};
    }
};

TEST_F(CarriedValues, TheChoicesCarryWhatAGateAsksForFromWhereTheStorySetsIt) {
    const Carried cases[] = {
        {"the mithril ore, the miner not yet helped, no key bought", 496, {{41, 1}, {37, 0}, {38, 0}}, 404, 499},
        {"the Driftwood's third cup, the nurse met, the garden, the ferry, the stamp and the painting",
         683,
         {{70, 2}, {63, 1}, {62, 1}, {64, 1}, {67, 1}, {121, 1}},
         758,
         759},
        {"the rope, from the bar the old town's south gate leads to", 682, {}, 677, 677},
        {"the rope, from the main street the wall's path leads out to", 600, {}, 677, 677},
    };
    for (const Carried& c : cases) {
        ASSERT_TRUE(HasRecord(c.from) && HasRecord(c.gate)) << c.what;
        EXPECT_EQ(Enter(c.gate, c.held).first, c.shows) << c.what << ": the gate " << c.gate << " in the case's state";

        std::set<int> seen = {c.from};
        std::deque<int> front = {c.from};
        bool reached = false;
        while (!front.empty() && !reached) {
            const int p = front.front();
            front.pop_front();
            const int rec = content.gopr[p];
            for (int slot = 1; slot <= 8 && !reached; ++slot) {
                const int t = content.ChoiceTarget[slot][rec];
                if (!HasRecord(t) || !seen.insert(t).second) continue;
                if (t == c.gate) {
                    reached = true;
                    break;
                }
                const auto [at, held] = Enter(t, c.held);
                if (at == t && held) front.push_back(t);
            }
        }
        EXPECT_TRUE(reached) << c.what << ": no way from " << c.from << " to " << c.gate
                             << " through pages that keep the values and the party where it clicked";
    }
}

}  // namespace
