// The story gates: every member of the ten shared shapes, and the bodies of
// their own shape with their edge cases.
#include <algorithm>
#include <vector>

#include "body_fixture.h"

namespace {

using body_fixture::BodyTest;
using GateTest = BodyTest;

// One row for a body that depends on or writes a single story flag. The marker test leaves target
// at 0 and doesn't read it, because a marker keeps its own paragraph on screen.
struct OneFlag {
    int key, flag, target;
};
// One row for a body with two flags: a is the condition, and b is either a second condition or the
// record that the body writes. Which of the two it is depends on the table holding the row.
struct TwoFlags {
    int key, a, b, target;
};

// Runs each marker from a fresh state and checks both results: its flag is 1 and the shown
// paragraph is still the marker's own key. For key 41 that means flag 1 set and pr equal to 41.
TEST_F(GateTest, MarkersSetTheirFlag) {
    const OneFlag members[] = {{41, 1, 0},     {85, 7, 0},     {237, 31, 0},  {457, 39, 0},  {482, 37, 0},
                               {491, 43, 0},   {848, 66, 0},   {953, 120, 0}, {975, 119, 0}, {1209, 112, 0},
                               {1211, 106, 0}, {1648, 162, 0}, {1851, 180, 0}};
    for (const OneFlag& m : members) {
        // GoogleTest calls SetUp once before the test body, so the tables call it again for each
        // row. Without this, flags and party state left by one row could decide the outcome of the
        // next.
        SetUp();
        Run(m.key);
        EXPECT_EQ(game.StoryFlag[m.flag], 1) << m.key;
        EXPECT_EQ(game.pr, m.key);
    }
}

// Runs both tables with the flag at 0 and at 1, so a body that ignored its flag would fail in one
// of the two passes. Values above 1 are not tried here.
TEST_F(GateTest, StateAndAbsenceRedirects) {
    // These leave for the target when the flag is 1: key 16 with flag 93 set shows 866, and with
    // it clear stays at 16.
    const OneFlag onSet[] = {{16, 93, 866},   {72, 7, 86},      {80, 8, 280},   {166, 15, 275}, {400, 41, 506},
                             {403, 37, 450},  {419, 42, 490},   {424, 37, 484}, {427, 43, 492}, {441, 37, 485},
                             {459, 48, 507},  {618, 65, 696},   {847, 66, 878}, {879, 65, 880}, {924, 111, 988},
                             {926, 120, 989}, {1036, 80, 1031}, {780, 106, 781}};
    // The mirror case, leaving when the flag is 0: key 36 with flag 4 clear shows 276, and with it
    // set stays at 36.
    const OneFlag onClear[] = {{36, 4, 276},      {464, 105, 511}, {548, 112, 5},     {1139, 98, 1153},
                               {1162, 100, 1160}, {1600, 80, 693}, {1938, 180, 1956}, {2651, 183, 2653}};
    for (int value : {0, 1}) {
        for (const OneFlag& m : onSet) {
            SetUp();
            Flags({{m.flag, value}});
            Run(m.key);
            EXPECT_EQ(game.pr, value == 1 ? m.target : m.key) << m.key << " flag " << value;
        }
        for (const OneFlag& m : onClear) {
            SetUp();
            Flags({{m.flag, value}});
            Run(m.key);
            EXPECT_EQ(game.pr, value == 0 ? m.target : m.key) << m.key << " flag " << value;
        }
    }
}

// Pair redirects, one-time events and follow-ups over the four settings of
// their two flags; first visits over their one flag.
TEST_F(GateTest, TwoFlagShapes) {
    // Redirects when a is 1 and b is 0, and writes neither outcome to b: key 2 goes to 129 only
    // with flag 33 set and flag 34 clear.
    const TwoFlags pairs[] = {{2, 33, 34, 129}, {12, 5, 6, 46}, {242, 31, 117, 243}, {477, 39, 40, 487}};
    // Same condition as the pairs, but firing also sets b, which blocks the next run. Key 30 with
    // flag 51 set and 52 clear shows 263 and sets 52; with both set it stays at 30.
    const TwoFlags onceOnly[] = {{30, 51, 52, 263}, {213, 53, 54, 214}, {216, 74, 55, 219}, {551, 178, 179, 2600}};
    // Here b doesn't block anything: a alone decides the redirect, and b ends up 1 whenever a is
    // 1, even if it was set before.
    const TwoFlags followUps[] = {{8, 75, 76, 277}, {31, 54, 73, 858}, {1850, 182, 183, 1880}};
    for (int a : {0, 1}) {
        for (int b : {0, 1}) {
            for (const TwoFlags& m : pairs) {
                SetUp();
                Flags({{m.a, a}, {m.b, b}});
                Run(m.key);
                EXPECT_EQ(game.pr, a == 1 && b == 0 ? m.target : m.key) << m.key;
                // Checks that a pair redirect leaves its second flag as it was, which is what
                // separates this shape from the one-time events below.
                EXPECT_EQ(game.StoryFlag[m.b], b) << m.key;
            }
            for (const TwoFlags& m : onceOnly) {
                SetUp();
                Flags({{m.a, a}, {m.b, b}});
                Run(m.key);
                const bool fires = a == 1 && b == 0;
                EXPECT_EQ(game.pr, fires ? m.target : m.key) << m.key;
                EXPECT_EQ(game.StoryFlag[m.b], fires ? 1 : b) << m.key;
            }
            for (const TwoFlags& m : followUps) {
                SetUp();
                Flags({{m.a, a}, {m.b, b}});
                Run(m.key);
                EXPECT_EQ(game.pr, a == 1 ? m.target : m.key) << m.key;
                EXPECT_EQ(game.StoryFlag[m.b], a == 1 ? 1 : b) << m.key;
            }
        }
    }
    // These need no flag set beforehand: the first run finds the flag clear, sets it and
    // redirects.
    const OneFlag firstVisits[] = {
        {805, 71, 854}, {1116, 95, 1145}, {1117, 94, 1140}, {1118, 115, 1170}, {1120, 100, 1155}};
    for (const OneFlag& m : firstVisits) {
        SetUp();
        Run(m.key);
        EXPECT_EQ(game.pr, m.target) << m.key;
        EXPECT_EQ(game.StoryFlag[m.flag], 1);
        // No SetUp between the two runs, because the flag written by the first must survive to
        // keep the second on its own paragraph. Key 805 shows 854 first, then 805.
        Run(m.key);
        EXPECT_EQ(game.pr, m.key) << m.key << " again";
    }
}

TEST_F(GateTest, PartySizeRedirects) {
    struct Member {
        int key, size;
        // True means the redirect happens at exactly this size, false means at any tested size
        // other than it.
        bool equal;
        int target;
    };
    const Member members[] = {{228, 3, true, 250},    {811, 3, true, 824},    {602, 4, true, 687},
                              {611, 4, true, 695},    {549, 4, false, 688},   {1010, 4, false, 1050},
                              {1012, 4, false, 1051}, {1017, 4, false, 1052}, {1023, 4, false, 1053}};
    for (const Member& m : members) {
        for (int size = 1; size <= 5; ++size) {
            SetUp();
            game.PartySize = static_cast<std::int16_t>(size);
            Run(m.key);
            // Comparing the two booleans covers both kinds of row. Key 228 (3, true) goes to 250
            // only with three members; key 549 (4, false) goes to 688 with 1, 2, 3 or 5 and stays
            // with 4.
            EXPECT_EQ(game.pr, (size == m.size) == m.equal ? m.target : m.key) << m.key << " party " << size;
        }
    }
}

// Checks the bounds of the party loops as well as the amounts: slots count from 1 up to PartySize,
// hit points don't go below 0, and a slot past the party is untouched.
TEST_F(GateTest, PartyLoopsReachEveryMemberAndStopAtZeroHitPoints) {
    struct Member {
        int key, damage;
    };
    for (const Member& m : {Member{824, 2}, Member{1150, 12}}) {
        SetUp();
        game.PartySize = 3;
        game.CombatantHP[1] = 20;
        // 5 lies between the two damages, so one table covers both outcomes: 5 - 2 leaves 3 for
        // key 824, while 5 - 12 is held at 0 for key 1150.
        game.CombatantHP[2] = 5;
        game.CombatantHP[3] = 0;
        // Slot 4 is outside the party of three; it gets a nonzero value so that a loop running one
        // step too far would show.
        game.CombatantHP[4] = 20;
        Run(m.key);
        EXPECT_EQ(game.CombatantHP[1], 20 - m.damage) << m.key;
        EXPECT_EQ(game.CombatantHP[2], std::max(0, 5 - m.damage)) << m.key;
        EXPECT_EQ(game.CombatantHP[3], 0) << m.key;
        EXPECT_EQ(game.CombatantHP[4], 20) << m.key << ": beyond the party";
    }
    // The cave's cold: hit points and hunger.
    SetUp();
    game.PartySize = 2;
    // Less than the loss of 5 expected for a member with enough hit points, so this one must stop
    // at 0 instead of reaching -2. Hunger rises by 5 in the same run.
    game.CombatantHP[2] = 3;
    game.CombatantHunger[1] = 100;
    Run(1656);
    EXPECT_EQ(game.CombatantHP[1], 15);
    EXPECT_EQ(game.CombatantHP[2], 0);
    EXPECT_EQ(game.CombatantHunger[1], 105);

    struct Points {
        int key, flag, points;
    };
    for (const Points& m : {Points{1608, 164, 10}, Points{2002, 114, 5}, Points{2200, 113, 5}}) {
        SetUp();
        game.PartySize = 2;
        Run(m.key);
        // The second run must add nothing, since the flag set by the first holds it back: key 1608
        // leaves 10 points in row 26 of the sheet, not 20. Slot 3, outside the party of two, stays
        // at 0.
        Run(m.key);
        EXPECT_EQ(game.StoryFlag[m.flag], 1);
        EXPECT_EQ(game.MemberSheet[26][1], m.points) << m.key << ": once only";
        EXPECT_EQ(game.MemberSheet[26][2], m.points) << m.key;
        EXPECT_EQ(game.MemberSheet[26][3], 0) << m.key;
    }
}

// Bodies of their own shape: flags set before the run, the paragraph shown
// and flags after it.
struct OwnCase {
    int key;
    // Pairs of flag number and value. Values aren't limited to 0 and 1, as some bodies test a
    // stage such as flag 70 at 2 or 3; flags not listed keep what SetUp leaves.
    std::vector<std::pair<int, int>> before;
    // Party size for the run. Only the rows of 97 use anything but 1: three members lead to 98 and
    // set flag 32, two stay at 97 with the flag still 0.
    int size;
    int shown;
    // Only the flags listed here are checked, so an empty list makes no claim about flags. An
    // entry of 0 pins a flag that stayed clear or was cleared, as flag 118 is by body 900.
    std::vector<std::pair<int, int>> after;
};

// Each row is independent: reset, write the flags and party size, run the body once, then compare
// the paragraph and listed flags. Rows sharing a key differ by few flags, which shows what each
// condition does: 33 with flag 6 shows 48, adding flag 25 gives 147, and adding flag 8 instead
// keeps 33.
TEST_F(GateTest, BodiesOfTheirOwnShape) {
    const std::vector<OwnCase> cases = {
        // Both gates of 29 fire: the later redirect wins, both flags stay.
        {29, {{50, 1}, {45, 1}}, 1, 99, {{51, 1}, {33, 1}}},
        {29, {{32, 1}}, 1, 29, {{33, 0}}},
        {29, {{50, 1}, {51, 0}}, 1, 261, {{51, 1}, {33, 0}}},
        {29, {{50, 1}, {51, 1}}, 1, 29, {}},
        // 32: the ticket ends the body; the reward's reminder ends it too.
        {32, {{92, 1}, {77, 1}, {55, 1}}, 1, 870, {{93, 1}, {56, 0}}},
        {32, {{77, 1}, {62, 1}, {55, 1}}, 1, 862, {{75, 0}, {56, 0}}},
        {32, {{62, 1}}, 1, 860, {{75, 1}}},
        {32, {{62, 1}, {55, 1}}, 1, 266, {{75, 1}, {56, 1}}},
        {32, {{62, 1}, {78, 1}}, 1, 32, {{75, 0}}},
        {33, {{6, 1}}, 1, 48, {}},
        {33, {{6, 1}, {25, 1}}, 1, 147, {}},
        {33, {{6, 1}, {8, 1}}, 1, 33, {}},
        {39, {}, 1, 39, {{58, 1}}},
        {39, {{58, 1}}, 1, 43, {{58, 1}}},
        {39, {{2, 2}}, 1, 43, {{58, 1}}},
        {44, {{1, 1}, {2, 1}, {47, 1}}, 1, 45, {{2, 2}}},
        {44, {}, 1, 44, {{2, 1}}},
        {44, {{1, 1}, {47, 1}}, 1, 44, {{2, 1}}},
        {97, {}, 3, 98, {{32, 1}}},
        {97, {}, 2, 97, {{32, 0}}},
        {97, {{32, 1}}, 3, 97, {}},
        {105, {{3, 3}}, 1, 117, {}},
        {105, {{3, 2}}, 1, 105, {}},
        {115, {}, 1, 115, {{3, 1}}},
        {115, {{3, 2}}, 1, 115, {{3, 2}}},
        {217, {{56, 1}}, 1, 268, {}},
        {217, {{56, 1}, {18, 1}}, 1, 132, {{24, 1}}},
        {217, {{18, 1}, {24, 1}}, 1, 217, {}},
        {239, {{26, 1}, {27, 1}, {28, 1}, {29, 1}}, 1, 240, {}},
        {239, {{26, 1}, {27, 1}, {28, 1}, {29, 1}, {30, 1}}, 1, 239, {}},
        {239, {{26, 1}, {27, 1}, {28, 1}}, 1, 239, {}},
        {259, {{49, 1}, {45, 1}, {35, 1}}, 1, 253, {}},
        {259, {{45, 1}, {35, 1}}, 1, 258, {}},
        {259, {{35, 1}}, 1, 260, {}},
        {345, {{78, 1}}, 1, 345, {{99, 1}}},
        {345, {{78, 1}, {99, 1}}, 1, 367, {{99, 1}}},
        {404, {{41, 1}, {36, 1}}, 1, 499, {}},
        {404, {{41, 1}, {38, 1}, {36, 1}}, 1, 481, {}},
        {404, {{36, 1}, {37, 1}}, 1, 404, {}},
        {420, {}, 1, 420, {{36, 1}}},
        {420, {{37, 1}}, 1, 483, {{36, 1}}},
        {612, {{65, 1}, {63, 2}}, 1, 857, {}},
        {612, {{63, 2}}, 1, 760, {}},
        {612, {{63, 2}, {72, 1}}, 1, 612, {}},
        {672, {{69, 1}}, 1, 676, {{121, 1}}},
        {672, {}, 1, 672, {{121, 1}}},
        {678, {{69, 1}}, 1, 679, {{70, 1}}},
        {678, {{70, 2}}, 1, 678, {{70, 2}}},
        {686, {{70, 1}}, 1, 686, {{70, 3}}},
        {736, {{162, 1}}, 1, 770, {}},
        {736, {{162, 1}, {163, 1}}, 1, 774, {}},
        // The palace gate: the ending once the whole plot is done (the mine,
        // the confession, the sorceress's fall and the archive's copy), 796
        // afterwards, 796 over 795; the beast's test alone or the copy with
        // a part of the plot skipped opens nothing.
        {739, {{45, 1}, {80, 1}, {103, 1}, {183, 1}}, 1, 2650, {{184, 1}}},
        {739, {{182, 1}}, 1, 739, {{184, 0}}},
        {739, {{80, 1}, {103, 1}, {183, 1}}, 1, 739, {{184, 0}}},
        {739, {{45, 1}, {103, 1}, {183, 1}}, 1, 739, {{184, 0}}},
        {739, {{45, 1}, {80, 1}, {183, 1}}, 1, 739, {{184, 0}}},
        {739, {{45, 1}, {80, 1}, {103, 1}, {182, 1}}, 1, 739, {{184, 0}}},
        {739, {{183, 1}, {184, 1}}, 1, 796, {}},
        {739, {{179, 1}, {184, 1}}, 1, 796, {}},
        {739, {{179, 1}}, 1, 795, {{184, 0}}},
        {739, {{179, 1}, {45, 1}, {80, 1}, {103, 1}, {183, 1}}, 1, 2650, {{184, 1}}},
        {758, {{62, 1}, {64, 1}, {67, 1}, {63, 1}, {70, 2}, {121, 1}}, 1, 759, {{63, 2}}},
        {758, {}, 1, 758, {{63, 1}}},
        {758, {{62, 1}, {64, 1}, {67, 1}, {63, 1}, {70, 3}, {121, 1}}, 1, 758, {{63, 1}}},
        {761, {{68, 1}, {70, 3}}, 1, 762, {{69, 0}}},
        {761, {{68, 1}}, 1, 761, {{69, 1}}},
        {900, {{118, 1}, {82, 2}}, 1, 945, {{118, 0}}},
        {900, {{118, 1}, {82, 1}}, 1, 900, {{118, 0}}},
        {908, {{82, 2}}, 1, 946, {}},
        {908, {{82, 2}, {85, 1}}, 1, 908, {}},
        {930, {{101, 1}, {119, 1}, {120, 1}}, 1, 966, {{102, 1}}},
        {930, {{101, 1}, {119, 1}}, 1, 930, {{102, 0}}},
        {1855, {{181, 2}}, 1, 1870, {{181, 3}}},
        {1855, {{181, 1}}, 1, 1855, {{181, 1}}},
        {1930, {{181, 3}}, 1, 1960, {}},
        {1930, {{181, 3}, {182, 1}}, 1, 1930, {}},
        {2652, {{112, 1}}, 1, 2652, {{112, 0}}},
    };
    for (const OwnCase& c : cases) {
        SetUp();
        for (const auto& [flag, value] : c.before) game.StoryFlag[flag] = static_cast<std::int16_t>(value);
        game.PartySize = static_cast<std::int16_t>(c.size);
        Run(c.key);
        EXPECT_EQ(game.pr, c.shown) << "body " << c.key;
        for (const auto& [flag, value] : c.after) EXPECT_EQ(game.StoryFlag[flag], value) << c.key << " flag " << flag;
    }
}

// Flag 96 is a counter here, so the runs share one state without SetUp in between. Entries 1 to 6
// stay at 1147 and count up; the seventh shows 1148 and puts the counter back to 0.
TEST_F(GateTest, WindCaveOpensAtEverySeventhEntry) {
    for (int entry = 1; entry <= 6; ++entry) {
        Run(1147);
        EXPECT_EQ(game.pr, 1147);
        EXPECT_EQ(game.StoryFlag[96], entry);
    }
    Run(1147);
    EXPECT_EQ(game.pr, 1148);
    EXPECT_EQ(game.StoryFlag[96], 0);
}

TEST_F(GateTest, InnWayBackLeadsToTheLobbyLastEntered) {
    // Indexed by inn number, so slot 0 is only a filler that the range check below keeps from
    // being read.
    const int lobbies[] = {0, 35, 620, 2241, 1630, 2032};
    // Goes past both ends of the valid range 1 to 5: inn 3 leads to 2241, while -1, 0 and 6 fall
    // back to 35, the same lobby as inn 1.
    for (int inn = -1; inn <= 6; ++inn) {
        game.ServiceInn = static_cast<std::int16_t>(inn);
        game.WorkArg = 4;  // healing or a spell used at the inn leaves the way back alone
        Run(365);
        // An inn register that names no inn (damaged, or from before any lobby) leads to the first inn.
        EXPECT_EQ(game.pr, inn >= 1 && inn <= 5 ? lobbies[inn] : 35) << inn;
    }
}

}  // namespace
