// The ways of the mine: level after level of tunnels that a party walks up
// and down and comes back through. A label that says the party goes back
// (「戻る」) must lead where every way into its page comes from, and a tunnel
// with a single way on, walked into by a plain choice, must lead back toward
// the page it was walked into from within a few steps. The mine's pages are
// the records of the areas whose name begins with 「廃坑」; the ways are the
// records' choices, the bodies' redirects and the items' and counters' story
// uses, read from the game's own tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/text.h"
#include "content/content.h"
#include "content/paragraphs.h"
#include "party/item_hooks.h"
#include "story/event_script.h"
#include "story/events/families.h"
#include "story/world_route_map.h"
#include "tests/story/story_ways.h"

namespace {

// The most choices a party walks to come back to the page it left.
constexpr int kMostStepsBack = 3;

using story_ways::HasRecord;
using story_ways::PageTextOf;

int AreaOf(int n) { return content.ParaAttr[kAttrArea][content.gopr[n]]; }

bool InTheMine(int n) {
    static const std::string prefix = Utf8ToCp932("廃坑");
    return HasRecord(n) && std::string(content.AreaName[AreaOf(n)]).rfind(prefix, 0) == 0;
}

struct Choice {
    int to = 0;
    std::string label;  // UTF-8
};

std::vector<Choice> ChoicesOf(int n) {
    std::vector<Choice> choices;
    const int rec = content.gopr[n];
    for (int c = 1; c <= 8; ++c)
        if (content.ChoiceTarget[c][rec] != 0)
            choices.push_back({content.ChoiceTarget[c][rec], Cp932ToUtf8(content.ChoiceLabel[rec * 8 + c - 1])});
    return choices;
}

// Whether the party standing at `n` can be back at `from` within
// kMostStepsBack clicks of the records' choices.
bool BackWithinAFewClicks(int n, int from) {
    return story_ways::WithinClicks(n, kMostStepsBack, [](int) { return true; }).contains(from);
}

// The pages where something happens to the party rather than a place it
// walks through: a body runs there, or a body, an item or a counter sends the
// party there.
std::set<int> EventPages() {
    std::set<int> pages;
    for (const EventBody& body : GameEventBodies()) {
        pages.insert(body.key);
        for (int to : body.redirects) pages.insert(to);
    }
    for (const ItemStoryHook& hook : kItemStoryHooks) pages.insert(hook.to);
    for (const CounterScene& scene : kCounterScenes) pages.insert(scene.to);
    for (const ScriptedFight& fight : ScriptedFights()) pages.insert(fight.paragraph);
    return pages;
}

// The mine's level of a page: the digit of 「地下N階」 in its area's name.
int LevelOf(int n) {
    const std::string name = Cp932ToUtf8(content.AreaName[AreaOf(n)]);
    static const std::string digits[] = {"１", "２", "３", "４", "５"};
    for (int level = 1; level <= 5; ++level)
        if (name.find("地下" + digits[level - 1] + "階") != std::string::npos) return level;
    return 0;
}

class MineWays : public ::testing::Test {
protected:
    void SetUp() override { LoadGameContent(); }
};

// A way back through a corridor counts as going back: 「崩れかけた坑道を抜けて
// 分かれ道へ戻る」 from the rail tunnel, whose only way in is the collapsing
// tunnel, entered only from the fork. A label that goes and comes back
// (「…をのぞいて戻る」) and a climb to another level are not held to it.
TEST_F(MineWays, ABackLabelLeadsWhereEveryWayInComesFrom) {
    const auto in = story_ways::WaysIn();
    int backLabels = 0;
    std::vector<std::string> faults;
    for (int n = 1; n < 10000; ++n) {
        if (!InTheMine(n)) continue;
        for (const Choice& c : ChoicesOf(n)) {
            if (c.label.find("戻") == std::string::npos || c.label.find("て戻る") != std::string::npos) continue;
            if (!HasRecord(c.to) || AreaOf(c.to) != AreaOf(n)) continue;
            ++backLabels;
            const auto it = in.find(n);
            if (it == in.end()) continue;
            for (int from : it->second) {
                if (from == c.to) continue;
                const auto corridor = in.find(from);
                if (corridor != in.end() && corridor->second == std::set<int>{c.to}) continue;
                faults.push_back(std::to_string(n) + " -> " + std::to_string(c.to) + " 「" + c.label +
                                 "」 is no way back for a party that came from " + std::to_string(from));
            }
        }
    }
    EXPECT_GT(backLabels, 3);
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

// The collapsing tunnel behind the red rag and the rail tunnel beyond it led
// only on, to the cage shaft and round through the ladder hut: a party that
// stepped in had five pages to walk before it stood at the fork again.
TEST_F(MineWays, ATunnelWithOneWayOnLeadsBackWhereThePartyCameFrom) {
    const std::set<int> events = EventPages();
    int tunnels = 0;
    std::vector<std::string> faults;
    for (int from = 1; from < 10000; ++from) {
        if (!InTheMine(from) || events.contains(from)) continue;
        for (const Choice& way : ChoicesOf(from)) {
            const int n = way.to;
            // A label that announces what the way does (「（…）」) is not a plain walk.
            if (!InTheMine(n) || events.contains(n) || way.label.find("（") != std::string::npos) continue;
            if (ChoicesOf(n).size() != 1) continue;
            ++tunnels;
            if (!BackWithinAFewClicks(n, from))
                faults.push_back(std::to_string(from) + " -> " + std::to_string(n) + " 「" + way.label +
                                 "」: no way back within " + std::to_string(kMostStepsBack) + " steps");
        }
    }
    EXPECT_GT(tunnels, 5);
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

// A gate of the mine that, once the story has moved on, carries the party
// down to another level (the trolley once its rope is mended, the cage once
// the miner is helped, the crack once its way down is known, the blasted
// wall) leaves it far below the page it clicked from, with a long climb back:
// every choice into such a gate announces the descent, in its note 「（…下…）」
// or on the page it stands on, whose words speak of the way down (「下へ」,
// 「下の」: the miners' sign at the pit head, the chalk marks below). The
// gates are the bodies with a redirect to a mine page of another level.
TEST_F(MineWays, AWayIntoAGateThatCarriesThePartyDownSaysSo) {
    std::set<int> descents;
    for (const EventBody& body : GameEventBodies()) {
        if (!InTheMine(body.key)) continue;
        for (int to : body.redirects)
            if (InTheMine(to) && LevelOf(to) > LevelOf(body.key)) descents.insert(body.key);
    }
    EXPECT_GT(descents.size(), 5u);
    std::vector<std::string> faults;
    for (int from = 1; from < 10000; ++from) {
        if (!HasRecord(from)) continue;
        for (const Choice& c : ChoicesOf(from)) {
            if (!descents.contains(c.to) || c.to == from) continue;
            const auto note = c.label.find("（");
            const bool noted = note != std::string::npos && c.label.find("下", note) != std::string::npos;
            const std::string page = PageTextOf(from);
            const bool told = page.find("下へ") != std::string::npos || page.find("下の") != std::string::npos;
            if (!noted && !told)
                faults.push_back(std::to_string(from) + " -> " + std::to_string(c.to) + " 「" + c.label +
                                 "」 does not say that the way may carry the party down");
        }
    }
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

// A page the party is shown in place of the one it clicked (a gate's
// redirect, an item's use) that is not a descent leaves into the part of the
// mine it stands in, or its label says where else the way goes: the scarlet
// parchment under the lake's altar and the wrong key at the miners' lockers
// led straight to the western tunnels, a lake and a level's breadth away from
// where the party stood, with no way back but the trolley from the first level.
TEST_F(MineWays, APageShownInPlaceOfTheOneClickedLeadsOnWhereThePartyStands) {
    std::vector<std::pair<int, int>> carried;  // (from, to): the page the body runs at, the page shown
    for (const EventBody& body : GameEventBodies())
        for (int to : body.redirects)
            if (to != 0) carried.push_back({body.key, to});
    for (const ItemStoryHook& hook : kItemStoryHooks) carried.push_back({hook.at, hook.to});
    int finds = 0;
    std::vector<std::string> faults;
    for (auto [at, to] : carried) {
        if (!InTheMine(at) || !InTheMine(to) || LevelOf(to) != LevelOf(at)) continue;
        ++finds;
        for (const Choice& c : ChoicesOf(to))
            if (InTheMine(c.to) && AreaOf(c.to) != AreaOf(at) && c.label.find("（") == std::string::npos)
                faults.push_back(std::to_string(at) + " -> " + std::to_string(to) + " -> " + std::to_string(c.to) +
                                 " 「" + c.label + "」 leaves " + Cp932ToUtf8(content.AreaName[AreaOf(at)]) +
                                 " unannounced");
    }
    EXPECT_GT(finds, 3);
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

// A page of the mine where something is handed over (the ore hut, the
// miners' lockers, the lake's altar) is a side place: a party that steps in
// from a page of the mine is back on that page within a few clicks. The ore
// hut on the fourth level led on through the cavern behind it to the cage
// shaft and round by the clawed tunnel: five clicks to stand at the old shaft
// again.
TEST_F(MineWays, APlaceThatHandsSomethingOverLeadsBackWhereThePartySteppedIn) {
    int places = 0;
    std::vector<std::string> faults;
    for (const EventBody& gift : GiftBodies()) {
        const int n = gift.key;
        if (!InTheMine(n)) continue;
        for (int from = 1; from < 10000; ++from) {
            if (!InTheMine(from) || from == n) continue;
            bool entered = false;
            // A label that announces where the way goes (「（…）」) is not a step in.
            for (const Choice& c : ChoicesOf(from))
                entered = entered || (c.to == n && c.label.find("（") == std::string::npos);
            if (!entered) continue;
            ++places;
            if (!BackWithinAFewClicks(n, from))
                faults.push_back(std::to_string(from) + " -> " + std::to_string(n) + ": no way back within " +
                                 std::to_string(kMostStepsBack) + " clicks");
        }
    }
    EXPECT_GT(places, 3);
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

// A gate inside the mine (every way into it comes from the mine) that
// carries the party down a level (the trolley, the cages, the crack, the
// blasted wall) sets it on a page from which a way back up (a choice to a
// page of a level above) is within a few clicks, walked without taking
// another gate down. The trolley once set the party in the flooded tunnel of
// the third level, six clicks from the cage platform whose cage carries it
// further down before the ladder leads up.
TEST_F(MineWays, APageADescentSetsThePartyOnLeadsToAWayUpWithinAFewClicks) {
    const auto in = story_ways::WaysIn();
    std::set<int> descentGates;
    std::set<int> landings;
    for (const EventBody& body : GameEventBodies()) {
        if (!InTheMine(body.key)) continue;
        const auto into = in.find(body.key);
        const bool inside = into != in.end() && std::all_of(into->second.begin(), into->second.end(), InTheMine);
        for (int to : body.redirects)
            if (InTheMine(to) && LevelOf(to) > LevelOf(body.key)) {
                descentGates.insert(body.key);
                if (inside) landings.insert(to);
            }
    }
    auto hasAWayUp = [](int p) {
        for (const Choice& c : ChoicesOf(p))
            if (InTheMine(c.to) && LevelOf(c.to) > 0 && LevelOf(c.to) < LevelOf(p)) return true;
        return false;
    };
    std::vector<std::string> faults;
    for (int landing : landings) {
        const std::set<int> reached =
            story_ways::WithinClicks(landing, kMostStepsBack, [&](int t) { return !descentGates.contains(t); });
        if (std::none_of(reached.begin(), reached.end(), hasAWayUp))
            faults.push_back(std::to_string(landing) + " (" + Cp932ToUtf8(content.AreaName[AreaOf(landing)]) +
                             "): no way up within " + std::to_string(kMostStepsBack) + " clicks");
    }
    EXPECT_GT(landings.size(), 5u);
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

// The map tab draws the party's way through the mine level after level on
// one canvas, and a place is drawn where the first way to it put it: two
// ways that disagree draw it at two cells. Every choice between pages of the
// mine that starts no new map fixes where its page lies from the page it is
// offered on, by its step; a page a body, an item or a counter shows in its
// place (the cage's landing, the blasted wall's slope) lies where it lies. A
// (0,0) step holds the two pages to one cell: the map draws such a page
// where the party stood, and a page drawn there by one way and elsewhere by
// another is drawn twice. The rope ladder, the cages and the trolley once
// set the bottom level two and three cells apart from where the second
// level's tunnels drew it, and the first level's ladder hut stood still on
// all four of its ways.
TEST_F(MineWays, EveryPlaceOfTheMineLiesAtOneCellByEveryWayToIt) {
    const auto sentOn = story_ways::SentOn();
    struct Cell {
        int root = 0, x = 0, y = 0;  // the cell from the first page of the ways joined to it
    };
    std::map<int, Cell> cell;
    const std::function<Cell(int)> find = [&](int n) -> Cell {
        auto it = cell.find(n);
        if (it == cell.end()) return cell[n] = {n, 0, 0};
        if (it->second.root == n) return it->second;
        const Cell up = find(it->second.root);
        Cell& c = cell[n];
        c = {up.root, c.x + up.x, c.y + up.y};
        return c;
    };
    int ways = 0;
    std::vector<std::string> faults;
    for (int from = 1; from < 10000; ++from) {
        if (!InTheMine(from)) continue;
        const int rec = content.gopr[from];
        for (int c = 1; c <= 8; ++c) {
            const int to = content.ChoiceTarget[c][rec];
            const int dx = content.ChoiceStepX[c][rec], dy = content.ChoiceStepY[c][rec];
            if (!InTheMine(to) || (dx == kNewMapStep && dy == kNewMapStep) ||
                content.ParaAttr[kAttrKind][content.gopr[to]] == kNewMapKind)
                continue;
            std::set<int> shown = {to};
            if (const auto it = sentOn.find(to); it != sentOn.end())
                for (int p : it->second)
                    if (InTheMine(p)) shown.insert(p);
            for (int p : shown) {
                ++ways;
                const Cell a = find(from), b = find(p);
                if (a.root != b.root) {
                    cell[b.root] = {a.root, a.x + dx - b.x, a.y + dy - b.y};
                } else if (b.x - a.x != dx || b.y - a.y != dy) {
                    faults.push_back(std::to_string(from) + " -> " + std::to_string(p) + " 「" +
                                     Cp932ToUtf8(content.ChoiceLabel[rec * 8 + c - 1]) + "」 steps (" +
                                     std::to_string(dx) + "," + std::to_string(dy) + "), the other ways (" +
                                     std::to_string(b.x - a.x) + "," + std::to_string(b.y - a.y) + ")");
                }
            }
        }
    }
    EXPECT_GT(ways, 200);
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

// The second level's ladder hut (425) is the only way up from the tunnels
// along the stream, the old miner's hut and the tracks beyond; their labels
// once named only the places (「岩の裂け目へ行く」, 「落書きの空洞へ行く」)
// and a new player walked the level for two hundred clicks without finding
// the ladder. From the fork by the miner's hut, the labels that name the way
// up (「上の階」) lead, one after the other, to a way up to the first level.
TEST_F(MineWays, FromTheForkByTheMinersHutTheLabelsNameTheWayUpToTheLadder) {
    constexpr int kForkByTheMinersHut = 431;
    constexpr int kMostClicks = 8;
    ASSERT_EQ(LevelOf(kForkByTheMinersHut), 2);
    std::vector<int> walked = {kForkByTheMinersHut};
    while (LevelOf(walked.back()) == 2 && static_cast<int>(walked.size()) <= kMostClicks) {
        int next = 0;
        for (const Choice& c : ChoicesOf(walked.back()))
            if (c.label.find("上の階") != std::string::npos && InTheMine(c.to)) next = c.to;
        if (next == 0 || std::ranges::count(walked, next) != 0) break;
        walked.push_back(next);
    }
    EXPECT_EQ(LevelOf(walked.back()), 1) << "the labels naming the way up lead " << ::testing::PrintToString(walked);
}

// A victory in the mine is walked on from by a new player at once: the page
// the won fight shows (a body's redirect from the fight's page) leads by its
// choices to pages with text. The nest of the king cobras once led through a
// tunnel page without a word (510) to the west drift's crossroads.
TEST_F(MineWays, TheWayOnFromAWonFightShowsNoPageWithoutText) {
    const auto sentOn = story_ways::SentOn();
    std::set<int> afterPages;
    for (const ScriptedFight& fight : ScriptedFights())
        if (InTheMine(fight.paragraph) && sentOn.contains(fight.paragraph))
            for (int to : sentOn.at(fight.paragraph))
                if (InTheMine(to)) afterPages.insert(to);
    ASSERT_FALSE(afterPages.empty());
    for (int after : afterPages) {
        const std::vector<Choice> choices = ChoicesOf(after);
        EXPECT_FALSE(choices.empty()) << after;
        for (const Choice& c : choices)
            EXPECT_FALSE(PageTextOf(c.to).empty()) << after << " -> " << c.to << " 「" << c.label << "」";
    }
}

}  // namespace
