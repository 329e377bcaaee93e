// The labels of the first days' choices. A label says where the choice leads
// and, in a note in brackets, what the act costs: coins, a day's sleep, or
// something the party will not get back. What a player should know about a
// place (a danger, a dead end, the way home) is told by the page itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/text.h"
#include "content/content.h"
#include "content/paragraphs.h"
#include "party/item_hooks.h"
#include "tests/story/story_ways.h"

namespace {

using story_ways::HasRecord;
using story_ways::PageTextOf;

// The notes in brackets of a label, each with its brackets.
std::vector<std::string> NotesOf(const std::string& label) {
    std::vector<std::string> notes;
    const std::string open = "（", close = "）";
    for (std::size_t at = label.find(open); at != std::string::npos; at = label.find(open, at + 1)) {
        const std::size_t end = label.find(close, at);
        if (end == std::string::npos) break;
        notes.push_back(label.substr(at, end + close.size() - at));
    }
    return notes;
}

std::string LabelOf(int rec, int choice) { return Cp932ToUtf8(content.ChoiceLabel[rec * 8 + choice - 1]); }

// The acts that shut for good the return of a companion who waits apart from
// the party, each with the one met there, in that page's own words: the jail
// key handed over by the jailer at the tavern's back seat, and the cemetery
// keeper's fee.
struct ShutsTheReturn {
    int page;
    const char* who;
};
constexpr ShutsTheReturn kShutsTheReturn[] = {{149, "牢番"}, {128, "墓守"}};

// The page where a companion leaves the party to wait apart.
constexpr int kLeavesToWaitApart = 210;

// The warning stands where he leaves: a note on that page names him as the
// companion away and each act that shuts his return by the one met there.
// On the first day's labels of the tavern's seat and the cemetery's gate the
// same warning puzzled players who had nobody away, or had never heard of the
// ring he is away with; the ways into those acts carry no such note.
TEST(FirstDaysLabels, WhereACompanionLeavesToWaitApartTheActsThatShutHisReturnAreNamed) {
    LoadGameContent();
    ASSERT_TRUE(HasRecord(kLeavesToWaitApart));
    const std::vector<std::string> notes = NotesOf(PageTextOf(kLeavesToWaitApart));
    for (const ShutsTheReturn& s : kShutsTheReturn) {
        ASSERT_NE(PageTextOf(s.page).find(s.who), std::string::npos) << s.page << " speaks of no " << s.who;
        const bool named = std::any_of(notes.begin(), notes.end(), [&](const std::string& note) {
            return note.find("離れている仲間") != std::string::npos && note.find(s.who) != std::string::npos;
        });
        EXPECT_TRUE(named) << kLeavesToWaitApart << " names no " << s.who;
        story_ways::ForEachWay([&](const story_ways::Way& w) {
            if (w.to != s.page) return;
            for (const std::string& note : NotesOf(w.label))
                EXPECT_EQ(note.find("離れている仲間"), std::string::npos) << w.from << " -> " << w.to << " " << note;
        });
    }
}

// The first days' region above the mine: the castle town's pages a new
// player walks in (its later quarters are numbered from 300), the two wells
// and the waterway. (The mine's notes may also say where a way leads, which
// its own ways' tests hold them to.)
bool InTheFirstDaysRegion(int n) {
    constexpr int kTownArea = 11;
    constexpr int kFirstNewTownPage = 300;
    const std::set<int> below = {1, 2, 25};  // the wells and the waterway
    const int area = content.ParaAttr[kAttrArea][content.gopr[n]];
    return (area == kTownArea && n < kFirstNewTownPage) || below.contains(area);
}

// A note in brackets names a cost: coins, a night's sleep, who leaves or what will not
// come back. A danger, a dead end or the way home in a note reads like a
// walkthrough's hint; the page tells it (the miners' sign at the pit head,
// the chalk arrows below).
TEST(FirstDaysLabels, ANoteInBracketsNamesOnlyWhatTheActCosts) {
    LoadGameContent();
    const char* costs[] = {"金貨", "枚", "眠る", "戻らない", "戻れない", "去る"};
    int labels = 0, notes = 0;
    story_ways::ForEachWay([&](const story_ways::Way& w) {
        if (!InTheFirstDaysRegion(w.from)) return;
        ++labels;
        for (const std::string& note : NotesOf(w.label)) {
            ++notes;
            bool cost = false;
            for (const char* word : costs) cost = cost || note.find(word) != std::string::npos;
            EXPECT_TRUE(cost) << w.from << " -> " << w.to << " 「" << w.label << "」";
        }
    });
    EXPECT_GT(labels, 300);  // the town, the wells and the waterway
    EXPECT_GE(notes, 5);     // the coach's fare, the inn's meal and room, the companion's warnings
}

// A page that names a place for the reader to go to, in the words of a way's
// label that leads there (so that he knows the way when he meets it).
struct Pointer {
    int page;
    const char* place;  // as a way's label into `to` names it
    int to;
};

void ExpectNamesTheWayThere(const Pointer& p) {
    ASSERT_TRUE(HasRecord(p.page) && HasRecord(p.to)) << p.page << " -> " << p.to;
    EXPECT_NE(PageTextOf(p.page).find(p.place), std::string::npos) << p.page << " names no " << p.place;
    bool labelled = false;
    story_ways::ForEachWay([&](const story_ways::Way& w) {
        labelled = labelled || (w.to == p.to && w.label.find(p.place) != std::string::npos);
    });
    EXPECT_TRUE(labelled) << "no way into " << p.to << " is labelled " << p.place;
}

// A page that holds the reader back until something is learnt elsewhere
// names the place where it is learnt, in the words of a way's label that
// leads there: the gate keeper's bones wait for his message on the wall past
// the east hollow; the big man in the cemetery is found through the mourning
// house's daughter, which the cemetery and its keeper both say; the waterway's
// dial locks that will not turn yet send the reader to the keeper of the iron
// gate, who holds their secret.
TEST(FirstDaysLabels, APageThatWaitsOnSomethingLearntElsewhereNamesTheWayThere) {
    LoadGameContent();
    const Pointer pointers[] = {
        {118, "窪みの先の壁", 115},
        {22, "喪中の家", 12},
        {128, "喪中の家", 12},
        {196, "鉄格子の門", 297},
    };
    for (const Pointer& p : pointers) ExpectNamesTheWayThere(p);
}

// Once the first errands are done (the old woman's box, the widow's mirror,
// the big man met), the pages a player comes back to point on to the step
// open to him: the well keeper in his hut to the water gate's key in the east
// well's dark side hole and the lantern that crosses it; the big man at the
// cemetery to the blade lost in the waterway under the town. A player once
// stood with every lead he had found shut.
TEST(FirstDaysLabels, ThePagesMetAfterTheFirstErrandsPointOnToTheNextStep) {
    LoadGameContent();
    const Pointer pointers[] = {
        {43, "横穴", 111},
        {43, "道具小屋", 279},
        {296, "水路", 150},
    };
    for (const Pointer& p : pointers) ExpectNamesTheWayThere(p);
}

// The shortest walk by the records' choices from `from` to `to`: each step
// as the page it leaves and the choice's slot (empty when none leads there).
std::vector<std::pair<int, int>> ShortestWalk(int from, int to) {
    std::map<int, std::pair<int, int>> cameBy = {{from, {0, 0}}};
    std::deque<int> front = {from};
    while (!front.empty() && !cameBy.contains(to)) {
        const int n = front.front();
        front.pop_front();
        const int rec = content.gopr[n];
        for (int c = 1; c <= 8; ++c) {
            const int t = content.ChoiceTarget[c][rec];
            if (!HasRecord(t) || cameBy.contains(t)) continue;
            cameBy[t] = {n, c};
            front.push_back(t);
        }
    }
    std::vector<std::pair<int, int>> walk;
    if (!cameBy.contains(to)) return walk;
    for (int at = to; at != from; at = cameBy[at].first) walk.insert(walk.begin(), cameBy[at]);
    return walk;
}

// A quarter the notice board and the hints send a new player to is named on
// his way there from the streets he starts in: on each step of the shortest
// walk, by the label he takes or by the page he takes it from. The lower
// town was named only by its own streets, and a player searched the town
// for it.
TEST(FirstDaysLabels, AQuarterTheHintsNameIsNamedOnTheWayThereFromTheMainStreet) {
    LoadGameContent();
    struct Errand {
        int from;  // a street a new player walks from
        int to;    // the place the hint sends him to
        int hint;  // the page whose words send him
        const char* quarter;
    };
    const Errand errands[] = {
        {3, 33, 17, "下町"},  // the crossroads by the inn
        {6, 33, 17, "下町"},  // the fountain square
    };
    for (const Errand& e : errands) {
        ASSERT_TRUE(HasRecord(e.from) && HasRecord(e.to) && HasRecord(e.hint));
        EXPECT_NE(PageTextOf(e.hint).find(e.quarter), std::string::npos) << e.hint << " names no " << e.quarter;
        const auto walk = ShortestWalk(e.from, e.to);
        ASSERT_FALSE(walk.empty()) << "no way from " << e.from << " to " << e.to;
        for (const auto& [page, slot] : walk) {
            const std::string label = LabelOf(content.gopr[page], slot);
            EXPECT_TRUE(label.find(e.quarter) != std::string::npos ||
                        PageTextOf(page).find(e.quarter) != std::string::npos)
                << page << " -> " << content.ChoiceTarget[slot][content.gopr[page]] << " 「" << label
                << "」: neither names " << e.quarter;
        }
    }
}

// A counter page asks for an item out of the bag, and the item gets there
// only by using it from the bag while the page is shown: the page names that
// command, 『使う』, and what the use does there as the line the use then
// prints tells it (laid on the counter, or pointed at). A player once looked
// for a way to sell in the item's menu, found none and threw his stick away;
// the temple asked for the cursed piece to be laid on its table while the
// use only pointed at it.
TEST(FirstDaysLabels, ACounterPageNamesTheCommandThatLaysAnItemBeforeIt) {
    LoadGameContent();
    for (const CounterScene& scene : kCounterScenes) {
        ASSERT_TRUE(HasRecord(scene.at)) << scene.at;
        const std::string page = PageTextOf(scene.at);
        EXPECT_NE(page.find("荷物の品を『使う』"), std::string::npos) << scene.at << " names no 『使う』:\n" << page;
        const char* act = scene.points ? "指し示" : "カウンターに置";
        EXPECT_NE(page.find(act), std::string::npos) << scene.at << " does not say 「" << act << "」:\n" << page;
    }
}

// A choice that takes a companion from the party has its page tell, before
// the choice, who goes and for how long, so that its label can stay a short
// choice with its price: the ring's hiding place, and the farrier's message
// that ends the party. Told only in a label's brackets, as a rule, a player
// read it as a walkthrough's note and could not weigh it.
TEST(FirstDaysLabels, APageBeforeAChoiceThatTakesACompanionTellsWhatItCosts) {
    LoadGameContent();
    struct Parting {
        int page;  // where the choice is made
        int to;    // the page whose body takes the companion away
        const char* who;
        const char* cost;  // in the page's own words
    };
    const Parting partings[] = {
        {195, 210, "ラスティン", "戻らない"},
        {259, 257, "ラスティン", "もう旅ができない"},
    };
    for (const Parting& p : partings) {
        ASSERT_TRUE(HasRecord(p.page) && HasRecord(p.to)) << p.page << " -> " << p.to;
        bool chosen = false;
        story_ways::ForEachWay(
            [&](const story_ways::Way& w) { chosen = chosen || (w.from == p.page && w.to == p.to); });
        EXPECT_TRUE(chosen) << p.page << " has no choice into " << p.to;
        const std::string page = PageTextOf(p.page);
        for (const char* words : {p.who, p.cost})
            EXPECT_NE(page.find(words), std::string::npos) << p.page << " does not tell 「" << words << "」:\n" << page;
    }
}

}  // namespace
