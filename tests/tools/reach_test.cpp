// The story's reachability check on small fixture stories: stories whose
// gates can all be met pass, whatever kind of test the gate is; a gate whose
// flag or item is given only behind it is reported with the chain that fails.
#include "tools/reach/reach.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/state.h"
#include "content/content.h"
#include "party/item_hooks.h"
#include "story/event_script.h"
#include "story/world_time_step.h"
#include "tests/story/paragraph_fixture.h"
#include "tests/tools/fixture_story.h"

namespace {

using story_fixture::Choice;
using story_fixture::Paragraph;

using namespace fixture_story;  // the small story both tests play: its pages, gates and bodies

constexpr int kCounterFlag = 202;
constexpr int kKey = 77;

// The bodies of the fixture stories, besides the shared story's shrine and
// its gates by flag and by companion.
// The gate opens on the third visit.
void GateByCount(const EventBody&, platform::Surface&) {
    StepFlag(kCounterFlag);
    if (FlagIs(kCounterFlag, 3)) RedirectTo(kEnding);
}
void GateByDraw(const EventBody&, platform::Surface&) {
    if (DrawRandomValue(1, 3) == 3) RedirectTo(kEnding);
}
void GateAtNight(const EventBody&, platform::Surface&) {
    if (HourAtLeast(20) && HourAtMost(23)) RedirectTo(kEnding);
}
// The shrine's keeper joins the party; the gate wants two.
void KeeperJoins(const EventBody&, platform::Surface&) {
    if (PartySizeIs(1)) CompanionJoins(2, [] {});
}
// The shrine hands out the key; the gate wants it.
void KeyGift(const EventBody&, platform::Surface& dc) { GiveItem(dc, kKey, 1); }
void GateByKey(const EventBody&, platform::Surface&) {
    if (PartyHoldsItem(kKey)) RedirectTo(kEnding);
}
// The shrine records the inn the party stays at, as the shops' entries write
// their registers; the gate wants the second inn.
void InnEntry(const EventBody&, platform::Surface&) { game.ServiceInn = 2; }
void GateByInn(const EventBody&, platform::Surface&) {
    if (RegisterHolds(game.ServiceInn, 2)) RedirectTo(kEnding);
}
// The gate opens for the third choice of the square (the page's register).
void GateByChoice(const EventBody&, platform::Surface&) {
    if (ReadRegister(game.ClickedChoice) == 3) RedirectTo(kEnding);
}
// The gate opens for a famous party (the ten-minute step's flag).
void GateByFame(const EventBody&, platform::Surface&) {
    if (FlagIs(kFameFlag, 1)) RedirectTo(kEnding);
}
// The keeper waits at the shrine while the party goes on alone, and comes
// back in the field only from there: the gate wants the party of two.
void KeeperStaysBehind(const EventBody&, platform::Surface& dc) {
    if (!PartySizeIs(2)) return;
    ParkCompanion(dc, 2);
    CompanionLeaves(1, 2);
}
void KeeperComesBack(const EventBody&, platform::Surface& dc) {
    if (!CompanionIsParked() || !PartySizeIs(1)) return;
    CompanionJoins(2, [] {});
    BringBackCompanion(dc, 2);
}
// The field's side gate opens to a cellar (4) on a flag that only the body of
// a paragraph without a record (8) sets.
constexpr int kLostFlag = 203;
void LostPage(const EventBody&, platform::Surface&) { SetFlag(kLostFlag, 1); }
void CellarGate(const EventBody&, platform::Surface&) {
    if (FlagIs(kLostFlag, 1)) RedirectTo(4);
}
// The gate can never be met: the flag both set and not.
void GateNeverMet(const EventBody&, platform::Surface&) {
    if (FlagIs(kShrineFlag, 1) && FlagIs(kShrineFlag, 0)) RedirectTo(kEnding);
}

// The shrine moved behind the gate: the gate leads to a hall (6) instead of
// the ending, the hall to the shrine (7) and to the ending; the square's way
// to the old shrine is gone.
Story ShrineBehindTheGate(EventBodyRun shrine, EventBodyRun gate) {
    Story s = BaseStory(shrine, gate);
    std::erase_if(s.paragraphs, [](const Paragraph& p) { return p.number == 3; });
    for (Paragraph& p : s.paragraphs)
        if (p.number == kHome) p.choices = {{1, 2, "野原へ"}, {3, 5, "門へ"}};
    s.paragraphs.push_back({6, {"広間"}, 1, 1, {{1, 7, "奥の祠へ"}, {2, kEnding, "先へ"}}});
    s.paragraphs.push_back({7, {"奥の祠"}, 1, 1, {{1, 6, "広間へ"}}});
    s.bodies = {{5, gate, {}, {6}}, {7, shrine}};
    return s;
}
void GateByFlagToHall(const EventBody&, platform::Surface&) {
    if (FlagIs(kShrineFlag, 1)) RedirectTo(6);
}
void GateByKeyToHall(const EventBody&, platform::Surface&) {
    if (PartyHoldsItem(kKey)) RedirectTo(6);
}

class ReachTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedContent_ = std::make_unique<ContentTables>(content);
        ResetGameState();
    }
    void TearDown() override {
        UseEventBodies({});
        content = *savedContent_;
    }

    reach::Report Check(Story story, int ending = kEnding) {
        bodies_ = fixture_story::SortedBodies(story.bodies);
        story_fixture::BuildStory(story.paragraphs);
        UseEventBodies(bodies_);
        reach::Options options;
        options.ending = ending;
        return reach::Check(options);
    }

    static std::vector<std::string> Subjects(const reach::Report& report) {
        std::vector<std::string> out;
        for (const reach::Finding& f : report.findings) out.push_back(f.subject);
        return out;
    }
    static std::string Why(const reach::Report& report, const std::string& subject) {
        for (const reach::Finding& f : report.findings)
            if (f.subject == subject) return f.why;
        return "(no finding " + subject + ")";
    }

    std::unique_ptr<ContentTables> savedContent_;
    std::vector<EventBody> bodies_;
};

// Every kind of gate the bodies use, met by what the story gives: a flag, a
// count stepped on every visit, a random draw, the hour, a companion, an
// item, a register a body writes, the choice taken. None is reported.
TEST_F(ReachTest, StoriesWhoseGatesCanBeMetPass) {
    const struct {
        const char* name;
        EventBodyRun shrine, gate;
    } cases[] = {
        {"flag", &Shrine, &GateByFlag},
        {"count", &Shrine, &GateByCount},
        {"draw", &Shrine, &GateByDraw},
        {"hour", &Shrine, &GateAtNight},
        {"companion", &KeeperJoins, &GateByCompanion},
        {"item", &KeyGift, &GateByKey},
        {"register", &InnEntry, &GateByInn},
        {"choice", &Shrine, &GateByChoice},
        {"fame", &Shrine, &GateByFame},
    };
    for (const auto& c : cases) {
        const reach::Report report = Check(BaseStory(c.shrine, c.gate));
        EXPECT_TRUE(report.findings.empty()) << c.name << "\n" << reach::FormatReport(report);
        EXPECT_EQ(report.shown, 6) << c.name;
    }
}

// The check runs on a scratch game: the state, the oracle and the event
// script's table are as before.
TEST_F(ReachTest, LeavesTheGameAsItWas) {
    game.pr = 3;
    game.StoryFlag[kShrineFlag] = 0;
    game.PartySize = 1;
    Check(BaseStory(&KeeperJoins, &GateByCompanion));
    EXPECT_EQ(game.pr, 3);
    EXPECT_EQ(game.StoryFlag[kShrineFlag], 0);
    EXPECT_EQ(game.PartySize, 1);
    EXPECT_EQ(StoryAbstractOracle, nullptr);
    EXPECT_EQ(game.FixtureBodies, bodies_.data());
}

// The flag that opens the gate is set only behind it: the ending, the region
// behind the gate and the flag the gate asks for are reported, each with the
// chain back to the shrine that cannot be reached.
TEST_F(ReachTest, GateWhoseFlagIsGivenOnlyBehindIt) {
    const reach::Report report = Check(ShrineBehindTheGate(&Shrine, &GateByFlagToHall));
    EXPECT_EQ(Subjects(report), (std::vector<std::string>{"ending 9", "paragraphs 6-7, 9 (3)", "flag 201 = 1"}))
        << reach::FormatReport(report);
    const std::string chain =
        "redirect at 5 to 6 under flag 201 = 1; flag 201 = 1 is given only at 7 (not reached: in "
        "paragraphs 6-7, 9 (3))";
    EXPECT_EQ(Why(report, "paragraphs 6-7, 9 (3)"), "no way in; the ways in are " + chain);
    EXPECT_EQ(Why(report, "ending 9"), "in paragraphs 6-7, 9 (3), no way in; the ways in are " + chain);
    EXPECT_EQ(Why(report, "flag 201 = 1"),
              "asked for at 5; flag 201 = 1 is given only at 7 (not reached: in paragraphs 6-7, 9 (3))");
}

// The key is handed out only inside the hall it opens.
TEST_F(ReachTest, ItemGivenOnlyInsideTheRegionItOpens) {
    const reach::Report report = Check(ShrineBehindTheGate(&KeyGift, &GateByKeyToHall));
    EXPECT_EQ(Subjects(report), (std::vector<std::string>{"ending 9", "paragraphs 6-7, 9 (3)", "item 77"}))
        << reach::FormatReport(report);
    EXPECT_EQ(Why(report, "item 77"),
              "asked for at 5; item 77 is given only at 7 (not reached: in paragraphs 6-7, 9 (3))");
}

// Whether a companion waits in the parking slot is followed like the party's
// size: a hero alone with nobody parked can never bring a companion back, so
// the gate that wants two is out of reach; one whose companion waits, or one
// who still has him to leave behind, can.
TEST_F(ReachTest, ACompanionComesBackOnlyFromTheParkingSlot) {
    Story story = BaseStory(&KeeperStaysBehind, &GateByCompanion);
    story.bodies.push_back({2, &KeeperComesBack});
    const struct {
        const char* name;
        int party;
        const char* parked;
        bool ending;
    } cases[] = {
        {"alone, nobody parked", 1, "", false},
        {"alone, the keeper parked", 1, "keeper", true},
        {"two, nobody parked yet", 2, "", true},
    };
    for (const auto& c : cases) {
        Check(story);  // builds the story
        ResetGameState();
        UseEventBodies(bodies_);
        game.pr = kHome;
        game.PartySize = static_cast<std::int16_t>(c.party);
        game.CombatantName[kParkingSlot] = c.parked;
        const reach::Outlook outlook = reach::LookFromHere({kEnding, {}});
        EXPECT_EQ(outlook.ending, c.ending) << c.name;
        EXPECT_EQ(outlook.party.count(2) > 0, c.ending) << c.name;
    }
}

// A gate whose tests contradict each other is never met, though every value
// it tests is given.
TEST_F(ReachTest, GateThatCanNeverBeMet) {
    const reach::Report report = Check(BaseStory(&Shrine, &GateNeverMet));
    EXPECT_EQ(Subjects(report), (std::vector<std::string>{"ending 9", "paragraph 9"})) << reach::FormatReport(report);
    EXPECT_EQ(Why(report, "paragraph 9"), "nothing leads in");
}

// A gate that only a body of a paragraph without a record would open is
// reported as a note with the cellar only it leads to, not as a failure.
TEST_F(ReachTest, GateOnlyAPageWithoutARecordWouldOpenIsANote) {
    Story story = BaseStory(&Shrine, &GateByFlag);
    story.paragraphs.push_back({4, {"地下室"}, 1, 1, {{1, 2, "野原へ"}}});
    story.bodies.push_back({2, &CellarGate, {}, {4}});
    story.bodies.push_back({8, &LostPage});
    const reach::Report report = Check(story);
    EXPECT_TRUE(report.findings.empty()) << reach::FormatReport(report);
    std::vector<std::string> notes;
    for (const reach::Finding& f : report.notes) notes.push_back(f.subject);
    EXPECT_EQ(notes, (std::vector<std::string>{"paragraph 4", "flag 203 = 1"})) << reach::FormatReport(report);
    EXPECT_NE(report.notes.back().why.find("given only by the body of 8"), std::string::npos)
        << report.notes.back().why;
}

// The sets forget which values held together: a hall (6) the gate (5) opens
// only for values that never hold at once is counted as shown by them, and
// named as shown by the sets alone. A flag given only on the way to the end,
// from which no way leads back, never holds at the gate; a keeper met at the
// shrine walks with the hero from then on, so "met, and alone" never holds
// unless he can leave. Where a way back or his leaving makes the values meet,
// nothing is named.
constexpr int kMetFlag = 205;
void KeeperJoinsOnce(const EventBody&, platform::Surface&) {
    if (!PartySizeIs(1) || !FlagIs(kMetFlag, 0)) return;
    CompanionJoins(2, [] {});
    SetFlag(kMetFlag, 1);
}
void KeeperGoes(const EventBody&, platform::Surface&) {
    if (PartySizeIs(2)) CompanionLeaves(1, 2);
}
void GateMetAndAlone(const EventBody&, platform::Surface&) {
    if (FlagIs(kMetFlag, 1) && PartySizeIs(1)) RedirectTo(6);
}

TEST_F(ReachTest, RecordsShownOnlyWhereTheSetsForgetWhatHeldTogetherAreNamed) {
    const auto story = [](EventBodyRun shrine, EventBodyRun gate, bool shrineLeadsBack, EventBodyRun field) {
        Story s = BaseStory(shrine, gate);
        for (Paragraph& p : s.paragraphs)
            if (p.number == 3) p.choices = {{1, kEnding, "先へ"}};
        if (shrineLeadsBack)
            for (Paragraph& p : s.paragraphs)
                if (p.number == 3) p.choices.push_back({2, kHome, "広場へ"});
        s.paragraphs.push_back({6, {"広間"}, 1, 1, {{1, kHome, "広場へ"}}});
        s.bodies[1].redirects = {6};  // the gate's, after the shrine's
        if (field != nullptr) s.bodies.push_back({2, field});
        return s;
    };
    const struct {
        const char* name;
        Story story;
        std::vector<std::string> named;
    } cases[] = {
        {"a flag given only on the way to the end", story(&Shrine, &GateByFlagToHall, false, nullptr), {"6"}},
        {"the same flag with a way back", story(&Shrine, &GateByFlagToHall, true, nullptr), {}},
        {"met, and alone: never at once", story(&KeeperJoinsOnce, &GateMetAndAlone, true, nullptr), {"6"}},
        {"met, then left at the field", story(&KeeperJoinsOnce, &GateMetAndAlone, true, &KeeperGoes), {}},
    };
    for (const auto& c : cases) {
        const reach::Report report = Check(c.story);
        const std::string text = reach::FormatReport(report);
        EXPECT_TRUE(report.findings.empty()) << c.name << "\n" << text;
        std::vector<std::string> named;
        for (const reach::Finding& f : report.shownBySetsAlone) named.push_back(f.subject);
        EXPECT_EQ(named, c.named) << c.name << "\n" << text;
        EXPECT_EQ(text.find("shown by the sets alone") != std::string::npos, !c.named.empty()) << c.name;
    }
}

// An item hook of the story's own table, in a fixture of its own: the hook
// waits at a cage (the hook's paragraph) behind a frost gate (5) on the
// square; once the ghost is laid (the field, 2, sets the flag) the gate leads
// instead to the open cage (6) and on to the store (3) that holds the item,
// and the cage no longer shows. The item is then never held at the cage and
// the hook's paragraph (the fixture's ending) is out of reach, though the
// cage is shown and the item is held: each on its own. The store opened from
// the square, or a shrine (4) that wakes the ghost again, lets a player stand
// at the cage holding the item.
constexpr int kGhostFlag = 204;
void LayTheGhost(const EventBody&, platform::Surface&) { SetFlag(kGhostFlag, 1); }
void WakeTheGhost(const EventBody&, platform::Surface&) { SetFlag(kGhostFlag, 0); }
void FrostGate(const EventBody&, platform::Surface&) {
    if (FlagIs(kGhostFlag, 1)) RedirectTo(6);
}
void StoreGift(const EventBody& row, platform::Surface& dc) { GiveItem(dc, row.args[0], 1); }

TEST_F(ReachTest, ItemHookWhoseItemIsNeverHeldWhereItWaits) {
    const struct {
        const char* name;
        bool storeFromTheSquare, ghostWakes, hookUsed;
    } cases[] = {
        {"the item only past the gate that shuts the cage", false, false, false},
        {"the store also open from the square", true, false, true},
        {"the ghost woken again at the shrine", false, true, true},
    };
    for (const ItemStoryHook& hook : kItemStoryHooks) {
        if (hook.at <= 9 || hook.to <= 9 || hook.at == hook.to) continue;
        for (const auto& c : cases) {
            Story s;
            std::vector<Choice> square = {{1, 2, "野原へ"}, {2, 5, "霜の門へ"}};
            if (c.storeFromTheSquare) square.push_back({3, 3, "倉へ"});
            if (c.ghostWakes) square.push_back({4, 4, "祠へ"});
            s.paragraphs = {
                {0, {"はじめに"}, 1, 1, {{1, kHome, "広場へ"}}}, {kHome, {"広場"}, 1, 1, square},
                {2, {"野原"}, 1, 1, {{1, kHome, "広場へ"}}},     {3, {"倉"}, 1, 1, {{1, kHome, "広場へ"}}},
                {5, {"霜の門"}, 1, 1, {{1, hook.at, "檻へ"}}},   {6, {"開いた檻"}, 1, 1, {{1, 3, "倉へ"}}},
                {hook.at, {"檻"}, 1, 1, {{1, kHome, "広場へ"}}}, {hook.to, {"檻の奥"}, 1, 1, {}},
            };
            if (c.ghostWakes) s.paragraphs.push_back({4, {"祠"}, 1, 1, {{1, kHome, "広場へ"}}});
            s.bodies = {{2, &LayTheGhost}, {3, &StoreGift, {hook.item}}, {4, &WakeTheGhost}, {5, &FrostGate, {}, {6}}};
            const reach::Report report = Check(s, hook.to);
            const std::string name = std::string(c.name) + ", item " + std::to_string(hook.item) + " at " +
                                     std::to_string(hook.at) + "\n" + reach::FormatReport(report);
            // Other items the table uses at the same paragraph are asked for
            // there and given nowhere in the fixture.
            std::vector<std::string> findings = Subjects(report);
            for (const ItemStoryHook& other : kItemStoryHooks)
                if (other.at == hook.at && other.item != hook.item)
                    std::erase(findings, "item " + std::to_string(other.item));
            EXPECT_EQ(findings.empty(), c.hookUsed) << name;
            using Unused = std::vector<std::pair<int, int>>;
            const Unused unused = c.hookUsed ? Unused{} : Unused{{hook.item, hook.at}};
            EXPECT_EQ(report.hooksNeverUsed, unused) << name;
            if (!c.hookUsed) {
                const std::string way = "item " + std::to_string(hook.item) + " used at " + std::to_string(hook.at) +
                                        " (never held there) to " + std::to_string(hook.to);
                EXPECT_NE(Why(report, "ending " + std::to_string(hook.to)).find(way), std::string::npos) << name;
            }
        }
    }
}

}  // namespace
