/*
 * Draws the party, bag, spell, character and item panels on a recording surface and compares the
 * recorded texts, colours and shapes with exact pixel positions. SetUp builds the hero of slot 1,
 * a test changes a few fields of the globals game, screen and content, calls a Draw function and
 * searches rec. The recording only grows, so it has to be cleared between two draws that are
 * judged apart. In the info layout text lines are 20 pixels apart from y 386 and party members 80
 * pixels apart. WorkValue carries a layout offset between the panels, which is why several tests
 * check what a draw leaves in it.
 */
#include "party/panels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "party/items.h"
#include "party/record.h"
#include "party/upkeep.h"
#include "party_fixture.h"
#include "platform/font.h"
#include "platform/surface.h"
#include "ui/resources.h"
#include "ui/screen_table.h"

namespace party_test {
namespace {

using platform::Rgb;
constexpr platform::Color kWhite = Rgb(255, 255, 255);

class PanelTest : public PartyTest {
protected:
    // Also called by hand inside loops, to give each case a fresh hero and an empty recording.
    // Whatever a case changes must therefore be set after this call, not before.
    void SetUp() override {
        PartyTest::SetUp();
        // A function-local static is initialised once, so fonts and drawing resources are created
        // by the first test to get here and shared by the rest. The lambda returns true even when
        // the fonts fail, so that failure is reported a single time.
        static bool ready = [] {
            std::string error;
            if (!platform::InitFonts(&error)) ADD_FAILURE() << error;
            CreateDrawingResources();
            return true;
        }();
        (void)ready;
        rec.Clear();
        dc.SetRecording(&rec);
        dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
        dc.SetTextColor(kWhite);
        dc.SelectFont(FontBody);
        // The hero of a new game.
        game.MemberLevel[1] = 1;
        game.CombatantMaxHP[1] = game.CombatantHP[1] = 18;
        game.CombatantBaseStr[1] = game.CombatantStr[1] = 6;
        game.CombatantBaseAgi[1] = game.CombatantAgi[1] = 5;
        game.CombatantBaseInt[1] = game.CombatantInt[1] = 7;
        game.MemberBaseCharm[1] = game.MemberCharm[1] = 7;
        // Chosen to give a bar of a known width: one pixel for ten points makes 65 pixels.
        game.CombatantHunger[1] = 650;
        game.MemberSheet[1][1] = 5;
        game.MemberSheet[14][1] = 12;
        // With level 1 this puts the limit for maximum hit points at 7 + 1 x 170 / 100 = 8, well
        // below the 18 the hero already has.
        game.GrowthRate[1][1] = 170;
    }

    // The texts drawn at one place (as UTF-8, with their colour).
    std::vector<const platform::RecordedText*> At(int x, int y) const {
        // The pointers lead into rec.texts, so they hold only until the next draw or rec.Clear().
        std::vector<const platform::RecordedText*> found;
        for (const auto& t : rec.texts)
            if (t.x == x && t.y == y) found.push_back(&t);
        return found;
    }
    // The one text drawn last at a place; fails when there is none.
    const platform::RecordedText& Last(int x, int y) const {
        // The last text at a point is the one left on top. Shadow copies are drawn at x + 1, y +
        // 1, so a test reads the shadow by asking for that neighbouring point.
        auto found = At(x, y);
        if (found.empty()) {
            ADD_FAILURE() << "nothing drawn at " << x << ", " << y;
            // ADD_FAILURE does not end the test, so a reference still has to be returned. The
            // object is static so that the reference outlives this call, and its empty text and
            // zero colour let the caller's comparisons go on without a crash.
            static const platform::RecordedText kNothing{0, 0, 0, "", nullptr};
            return kNothing;
        }
        return *found.back();
    }
    // Panels draw CP932 bytes while the literals in these tests are UTF-8, so the recorded bytes
    // are converted before comparing. The position is ignored, which makes this the way to show
    // that a word appears nowhere.
    std::vector<const platform::RecordedText*> Find(const std::string& utf8) const {
        std::vector<const platform::RecordedText*> found;
        for (const auto& t : rec.texts)
            if (U(t.bytes) == utf8) found.push_back(&t);
        return found;
    }
    // All four edges must match exactly, so a rectangle one pixel off counts as not drawn.
    bool HasRect(int l, int t, int r, int b) const {
        for (const auto& s : rec.shapes)
            if (s.kind == platform::RecordedShape::kRectangle && s.l == l && s.t == t && s.r == r && s.b == b)
                return true;
        return false;
    }
    // Returns the first match, not the last, so with two rectangles of the same edges it is the
    // earlier one whose colours are checked. Null means no match, hence the ASSERT_NE before a
    // caller reads through it.
    const platform::RecordedShape* FindRect(int l, int t, int r, int b) const {
        for (const auto& s : rec.shapes)
            if (s.kind == platform::RecordedShape::kRectangle && s.l == l && s.t == t && s.r == r && s.b == b)
                return &s;
        return nullptr;
    }

    platform::Surface dc{1024, 768};
    platform::Recording rec;
};

// --- Party status panel -----------------------------------------------------

TEST_F(PanelTest, InfoLayoutShowsTheHeroAndInvitesNewcomers) {
    DrawPartyStatusPanel(dc);
    EXPECT_EQ(U(Last(10, 386).bytes), "vize");
    EXPECT_EQ(Last(10, 386).color, kWhite);
    EXPECT_EQ(Last(11, 387).color, Rgb(155, 155, 125));
    EXPECT_EQ(U(Last(120, 386).bytes), "前衛");
    EXPECT_EQ(Last(120, 386).color, Rgb(205, 235, 255));
    EXPECT_EQ(U(Last(10, 406).bytes), "体力");
    EXPECT_EQ(U(Last(70, 406).bytes), "18");
    EXPECT_EQ(U(Last(100, 406).bytes), "/18");
    EXPECT_EQ(Last(71, 407).color, Rgb(15, 15, 15));  // the shadow copy
    EXPECT_EQ(U(Last(242, 406).bytes), "6");
    EXPECT_EQ(U(Last(242, 426).bytes), "7");
    EXPECT_EQ(U(Last(432, 406).bytes), "6");  // attack power with no weapon = strength
    EXPECT_EQ(U(Last(432, 426).bytes), "0");
    EXPECT_EQ(U(Last(70, 446).bytes), "5");
    EXPECT_EQ(U(Last(100, 446).bytes), "/5");
    // Rows 2 to 4 of the party panel, 80 pixels apart. With one member in the party they show the
    // invitation, and the fifth row, from y 706, has a text of its own.
    for (int y : {466, 546, 626}) {
        EXPECT_EQ(U(Last(200, y + 30).bytes), "For new comer!");
        EXPECT_EQ(Last(201, y + 31).color, Rgb(125, 125, 125));
    }
    EXPECT_EQ(U(Last(220, 726).bytes), "For N.P.C");
    // The shaded box of member 1, outermost and innermost.
    EXPECT_TRUE(HasRect(2, 388, 511, 464));
    // The box is built from nested rectangles: the innermost starts 20 pixels below the outermost
    // and ends 20 above it, 408 to 444 inside 388 to 464.
    ASSERT_NE(FindRect(2, 408, 511, 444), nullptr);
    EXPECT_EQ(FindRect(2, 408, 511, 444)->brush, Rgb(0, 40, 80));
    // Hunger 650 fills 65 pixels of the bar.
    ASSERT_NE(FindRect(230, 447, 295, 463), nullptr);
    EXPECT_EQ(FindRect(230, 447, 295, 463)->brush, Rgb(0, 125, 0));
    EXPECT_TRUE(Find("衰弱").empty());
    // The panel has to hand the surface back with a white pen and white text, since a later draw
    // may start without setting them.
    EXPECT_EQ(dc.CurrentPen().color, PenWhite.color);
    EXPECT_EQ(dc.TextColor(), kWhite);
}

TEST_F(PanelTest, BattleLayoutShiftsTheColumnsAndDropsTheRowWord) {
    screen.TextOriginX = 512;
    screen.PanelOffsetY = -360;
    game.PanelColA = 70;
    game.PanelColB = 30;
    game.PanelColC = 8;
    game.PanelColD = 22;
    // The battle screens' rows give the battle layout.
    const ScreenRow battle_row{kBattleAction, [](platform::Surface&) {}, nullptr, ScreenLayout::kBattle};
    InstallScreenRows({&battle_row, 1});
    screen.tit = kBattleAction;
    DrawPartyStatusPanel(dc);
    // The installed row serves this one draw. Clearing the table straight away keeps the battle
    // layout from reaching later tests, whatever the checks below find.
    ClearScreenTable();
    // The info layout has the name at 10, 386. Here TextOriginX 512 and PanelColA 70 move it to
    // 512 + 10 + 70 = 592, and PanelOffsetY -360 brings the first line up to y 0.
    EXPECT_EQ(U(Last(592, 0).bytes), "vize");
    EXPECT_TRUE(Find("前衛").empty());
    EXPECT_TRUE(Find("後衛").empty());
    EXPECT_TRUE(HasRect(584, 2, 1022, 78));
    EXPECT_EQ(U(Last(512 + 30 + 180, 20).bytes), "腕力");
    EXPECT_EQ(U(Last(512 + 8 + 350, 20).bytes), "攻撃力");
    // A bar's frame stands two pixels outside it, 228 to 332 around 230 to 330. The first bar's
    // frame is also moved by PanelColD, while the second one's, at 398, moves with the origin
    // alone.
    EXPECT_TRUE(HasRect(512 + 22 + 228, 59, 512 + 22 + 332, 79));
    EXPECT_TRUE(HasRect(512 + 398, 59, 512 + 502, 79));
    bool line = false;
    // The line closes the first member's row: 80 pixels down from y 0, starting at 512 + 70 = 582,
    // so it follows PanelColA as the name does.
    for (const auto& s : rec.shapes)
        line |= s.kind == platform::RecordedShape::kLine && s.l == 582 && s.t == 80 && s.r == 1024 && s.b == 80;
    EXPECT_TRUE(line);
}

TEST_F(PanelTest, MarksForRaisedAndLoweredValues) {
    struct Case {
        const char* what;
        int str_mod, def_mod, agi_mod, accessory;
        // The strength mark is expected in two places because attack power is built on strength.
        // The y values here count from the panel top, so 20 means 386 + 20 = 406 in the checks
        // below.
        const char* str_mark;  // at B+219 and C+408, y 20
        const char* def_mark;  // at C+408, y 40
        const char* agi_mark;  // at A+47, y 60
    };
    const Case cases[] = {
        {"strength lowered", -3, 0, 0, 0, "(-)", nullptr, nullptr},
        {"strength ring", 0, 0, 0, 12, "(+)", nullptr, nullptr},
        {"defence raised", 0, 3, 0, 0, nullptr, "(+)", nullptr},
        {"agility lowered", 0, 0, -2, 0, nullptr, nullptr, "(-)"},
        {"nothing changed", 0, 0, 0, 0, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // Without a fresh state the ring or a modifier of one case would still raise or lower
        // values in the next, and the last case, which expects no marks, would fail.
        SetUp();
        // Mind the rows of BattleMod: 2 is strength, 3 agility and 4 defence, which is not the
        // order of the columns in the case table.
        game.BattleMod[2][1] = static_cast<std::int16_t>(c.str_mod);
        game.BattleMod[4][1] = static_cast<std::int16_t>(c.def_mod);
        game.BattleMod[3][1] = static_cast<std::int16_t>(c.agi_mod);
        if (c.accessory) {
            // The ring has to be worn, in slot 6, and counts only once RecalcPartyStats has worked
            // it into the current strength. The BattleMod cases are drawn without that call.
            PutRow(1, 0, c.accessory, 1, 0, 0, 0, 6);
            RecalcPartyStats();
        }
        DrawPartyStatusPanel(dc);
        // A null mark demands that nothing was drawn at the point. That has to go through At,
        // because Last reports an empty place as a failure.
        auto check = [&](int x, int y, const char* mark) {
            if (mark == nullptr) {
                EXPECT_TRUE(At(x, y).empty()) << c.what << " at " << x << "," << y;
                return;
            }
            EXPECT_EQ(U(Last(x, y).bytes), mark) << c.what;
            EXPECT_EQ(Last(x, y).color, std::string(mark) == "(-)" ? Rgb(255, 55, 55) : Rgb(55, 155, 255)) << c.what;
            EXPECT_EQ(Last(x + 1, y + 1).color, 0u) << c.what;
        };
        // The column offsets A, B and C add nothing in this layout, so the places from the case
        // table are used as plain x values.
        check(219, 406, c.str_mark);
        check(408, 406, c.str_mark);
        check(408, 426, c.def_mark);
        check(47, 446, c.agi_mark);
    }
}

TEST_F(PanelTest, ADownedMemberShowsTheWordInsteadOfConditions) {
    game.CombatantCond[1][1] = 2;
    game.CombatantCond[4][1] = 1;
    DrawPartyStatusPanel(dc);
    // Each condition keeps its own place, 20 pixels apart from x 200: condition 1 stands at 200
    // and condition 4 at 200 + 20 x 3 = 260. The unset ones leave a gap, as the empty 220 shows.
    EXPECT_EQ(U(Last(200, 386).bytes), "黙");
    EXPECT_EQ(U(Last(260, 386).bytes), "毒");
    EXPECT_TRUE(At(220, 386).empty());

    rec.Clear();
    // The conditions stay set, so this proves that zero hit points hide them and not that they
    // were cleared.
    game.CombatantHP[1] = 0;
    DrawPartyStatusPanel(dc);
    EXPECT_EQ(U(Last(200, 386).bytes), "衰弱");
    EXPECT_EQ(At(200, 386).size(), 1u);  // drawn once, no shadow
    EXPECT_TRUE(Find("黙").empty());
    EXPECT_TRUE(Find("毒").empty());
}

TEST_F(PanelTest, TheGuestRowHasNoFourthLineAndDebugFiguresNeedDebugModeOn) {
    game.PartySize = 5;
    game.CombatantName[5] = "npc";
    // A figure different from the hero's 650, so the two cannot be confused when the test looks
    // for debug figures by text alone.
    game.CombatantHunger[5] = 40;
    // The debug figures appear for the value 1 only. 2 is not zero, yet it must count as off, so a
    // plain truth test on DebugMode would break this.
    screen.DebugMode = 2;
    DrawPartyStatusPanel(dc);
    EXPECT_EQ(U(Last(10, 706).bytes), "npc");
    // The guest's row starts at 706, so a fourth line would stand at 706 + 60 = 766, at the very
    // bottom of the 768-pixel surface.
    EXPECT_TRUE(At(10, 766).empty());
    EXPECT_TRUE(Find("650").empty());

    rec.Clear();
    screen.DebugMode = 1;
    DrawPartyStatusPanel(dc);
    EXPECT_EQ(U(Last(231, 447).bytes), "650");
    EXPECT_EQ(U(Last(401, 447).bytes), "0");
    EXPECT_TRUE(Find("40").empty());
}

TEST_F(PanelTest, BarsFillOnePixelForEveryTenPoints) {
    struct Case {
        int value, right;
    };
    // The tens are cut, not rounded: 995 gives 99 pixels, so the right edge is 230 + 99 = 329.
    // Below ten points the bar has no width, but its rectangle is still drawn from 230 to 230.
    for (const Case& c : {Case{1000, 330}, Case{995, 329}, Case{9, 230}, Case{0, 230}}) {
        SetUp();
        game.CombatantHunger[1] = static_cast<std::int16_t>(c.value);
        game.CombatantFatigue[1] = static_cast<std::int16_t>(c.value);
        DrawPartyStatusPanel(dc);
        EXPECT_TRUE(HasRect(230, 447, c.right, 463)) << c.value;
        // The fatigue bar follows the same rule 170 pixels further right, starting at 400.
        EXPECT_TRUE(HasRect(400, 447, c.right + 170, 463)) << c.value;
    }
}

// --- Inventory tab ---------------------------------------------------------

TEST_F(PanelTest, InventoryRowsShowMarkersNamesKindsAndDurability) {
    PutRow(1, 0, 100, 1, 99, 0, 0, 1);
    // The panel tests place rows directly and do not rebuild the index, so the worn row is entered
    // here by hand to agree with the slot number 1 given to the row itself.
    game.EquipRow[1][1] = 0;
    PutRow(1, 1, kGoldCoins, 12);
    PutRow(1, 3, 200, 1, 0, 1);     // unidentified armour
    PutRow(1, 4, 301, 1, 0, 0, 1);  // cursed helmet
    PutRow(1, 5, 103, 1, 0);        // a broken sword
    PutRow(1, 6, 9, 1);
    PutRow(1, 7, 12, 1);
    game.MemberLoadLimit[1] = 82;
    DrawInventoryList(dc);

    EXPECT_EQ(U(Last(542, 386).bytes), "Ｗ");
    EXPECT_EQ(Last(542, 386).color, Rgb(255, 255, 55));
    EXPECT_EQ(U(Last(570, 386).bytes), "檜の棒");
    EXPECT_EQ(U(Last(960, 386).bytes), "重");
    EXPECT_EQ(U(Last(990, 386).bytes), "3");
    EXPECT_EQ(U(Last(850, 386).bytes), "槍+");
    EXPECT_EQ(Last(850, 386).color, Rgb(155, 225, 255));
    EXPECT_EQ(U(Last(880, 386).bytes), "1");
    // The first figure is what is left and the second the item's full durability, which is why the
    // broken sword further down reads 0/80 in red.
    EXPECT_EQ(U(Last(905, 386).bytes), "99/99");
    EXPECT_EQ(Last(905, 386).color, kWhite);

    EXPECT_EQ(U(Last(570, 406).bytes), "金貨× 12");
    // A stack shows the weight of all its pieces, and a coin weighs 1, so 12 coins weigh 12.
    EXPECT_EQ(U(Last(990, 406).bytes), "12");
    EXPECT_EQ(U(Last(915, 406).bytes), "-");

    EXPECT_TRUE(At(570, 426).empty());  // an empty row stays blank
    // An unidentified piece gives away only its kind: the text moves left to 560, and both the
    // name at 570 and the weight at 960 stay blank.
    EXPECT_EQ(U(Last(560, 446).bytes), "？鎧");
    EXPECT_EQ(Last(560, 446).color, Rgb(255, 0, 0));
    EXPECT_TRUE(At(570, 446).empty());
    EXPECT_TRUE(At(960, 446).empty());

    EXPECT_EQ(U(Last(522, 466).bytes), "呪");
    EXPECT_EQ(U(Last(850, 466).bytes), "兜+");
    EXPECT_EQ(Last(850, 466).color, Rgb(255, 225, 155));

    EXPECT_EQ(U(Last(905, 486).bytes), "0/80");
    EXPECT_EQ(Last(905, 486).color, Rgb(255, 25, 55));

    EXPECT_EQ(U(Last(850, 506).bytes), "腹+10");
    EXPECT_EQ(U(Last(850, 526).bytes), "装飾+2");
    EXPECT_EQ(Last(850, 526).color, Rgb(245, 155, 125));

    // Totals: 3 + 12 + 3 + 3 + 14 + 2 + 1 = 38 of 82, 46 per cent.
    EXPECT_EQ(U(Last(880, 746).bytes), "合計");
    // The unidentified armour is part of the sum although its own line shows no weight. 38 of 82
    // is 46.3 per cent, cut to 46.
    EXPECT_EQ(U(Last(930, 746).bytes), "38 （46％）");
    EXPECT_EQ(Last(930, 746).color, kWhite);
    // Outside the battle view the list leaves the offset at 0. In the battle view, tested further
    // down, it leaves 20.
    EXPECT_EQ(game.WorkValue, 0);
}

TEST_F(PanelTest, InventoryTotalPercentageKeepsItsFloorAndColour) {
    struct Case {
        int total, limit;
        const char* text;
        platform::Color color;
    };
    // The share is worked out in floating point, dividing before multiplying by 100, and then cut.
    // 29 / 100 x 100 comes out just under 29 and shows 28, and 57 and 58 lose one the same way,
    // while 50 is exact. Integer arithmetic would show 29, 57 and 58 and fail here.
    const Case cases[] = {
        {29, 100, "29 （28％）", kWhite},
        {57, 100, "57 （56％）", kWhite},
        {58, 100, "58 （57％）", kWhite},
        {50, 100, "50 （50％）", kWhite},
        {100, 100, "100 （100％）", kWhite},
        {101, 100, "101 （101％）", Rgb(255, 55, 55)},
        {0, 82, "0 （0％）", kWhite},
        {30, 0, "30 （0％）", Rgb(255, 55, 55)},  // no limit: no share, no division
    };
    for (const Case& c : cases) {
        SetUp();
        // A coin weighs 1, so the count is the total weight. A total of 0 leaves the bag empty
        // instead of placing a stack of no coins.
        if (c.total > 0) PutRow(1, 2, kGoldCoins, c.total);
        game.MemberLoadLimit[1] = static_cast<std::int16_t>(c.limit);
        DrawInventoryList(dc);
        EXPECT_EQ(U(Last(930, 746).bytes), c.text);
        // The figure turns red only above the limit: 100 of 100 is still white, 101 is red. With a
        // limit of 0 a load of 30 is over it, so red goes together with 0 per cent.
        EXPECT_EQ(Last(930, 746).color, c.color) << c.text;
        EXPECT_EQ(Last(880, 746).color, kWhite);
    }
}

TEST_F(PanelTest, InventoryInTheBattleViewAndWithThePopupOpen) {
    PutRow(1, 2, 9, 1);
    screen.ScreenStep = 100;
    screen.tit = 12;
    game.ItemRow = 2;
    game.WorkValue = 77;
    DrawInventoryList(dc);
    // The 77 left there beforehand must not matter: the list sets its own offset of 20 for the
    // battle view, which puts row 2 at 386 + 20 + 20 x 2 = 446. The bar starts one pixel above
    // that text.
    EXPECT_EQ(game.WorkValue, 20);
    EXPECT_EQ(U(Last(570, 446).bytes), "傷薬");
    EXPECT_TRUE(Find("合計").empty());
    ASSERT_NE(FindRect(513, 445, 1022, 465), nullptr);
    EXPECT_EQ(FindRect(513, 445, 1022, 465)->brush, Rgb(125, 0, 0));

    rec.Clear();
    screen.ScreenStep = 0;
    screen.tit = 10;
    // Back outside battle the offset is gone, so the bar of row 5 starts at 386 + 20 x 5 - 1 =
    // 485.
    game.ItemRow = 5;  // the bar is drawn on an empty row too
    screen.DebugMode = 1;
    DrawInventoryList(dc);
    EXPECT_TRUE(HasRect(513, 485, 1022, 505));
    int figures = 0;
    // In debug mode each of the 18 bag rows gets a figure at x 510, whether or not the row holds
    // an item.
    for (const auto& t : rec.texts) figures += t.x == 510;
    EXPECT_EQ(figures, 18);
}

// --- Battle inventory view --------------------------------------------------

class BattleViewTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        screen.ScreenStep = 100;
        screen.tit = 8;
        screen.SelectedMember = 1;
        screen.TextOriginX = 0;
        screen.PanelOffsetY = 26;
        game.WorkValue = 20;
    }
    // Returns copies in drawing order, so the result can be indexed by band and stays valid after
    // rec.Clear().
    std::vector<platform::RecordedShape> Shapes(platform::RecordedShape::Kind kind) const {
        std::vector<platform::RecordedShape> found;
        for (const auto& s : rec.shapes)
            if (s.kind == kind) found.push_back(s);
        return found;
    }
    bool HasLine(int x1, int y1, int x2, int y2, platform::Color pen) const {
        // The ends must match in the order they were drawn, and so must the pen. The colour
        // matters because open tabs are black lines laid over parts of a white one.
        for (const auto& s : rec.shapes)
            if (s.kind == platform::RecordedShape::kLine && s.l == x1 && s.t == y1 && s.r == x2 && s.b == y2 &&
                s.pen == pen)
                return true;
        return false;
    }
};

// The two backgrounds: 121 nested bands each, from the command menu's drop
// (WorkValue, 20) below y 387, brightest at the edges; the frame, the tab
// bars and the labels; the shared values as the popups expect them.
TEST_F(BattleViewTest, BackgroundsFrameTabsAndLabels) {
    screen.InfoTab = 0;
    DrawBattleInventoryView(dc);
    const auto rects = Shapes(platform::RecordedShape::kRectangle);
    ASSERT_EQ(rects.size(), 242u);
    for (int i = 0; i < 121; ++i) {
        SCOPED_TRACE(i);
        const auto& spell = rects[static_cast<std::size_t>(i)];
        const auto& bag = rects[static_cast<std::size_t>(121 + i)];
        // Band i is drawn in by one pixel at top and bottom over the band before it, from 407 to
        // 767 down to 527 to 647 for i = 120. Drawn in another order, the larger bands would cover
        // the smaller ones.
        EXPECT_EQ(std::vector<int>({spell.l, spell.t, spell.r, spell.b}), std::vector<int>({1, 407 + i, 512, 767 - i}));
        EXPECT_EQ(std::vector<int>({bag.l, bag.t, bag.r, bag.b}), std::vector<int>({513, 407 + i, 1022, 767 - i}));
        // Integer division makes the colour change in steps: i = 1 still gives 60, 30, 30 and i =
        // 2 gives 59, 30, 30. At i = 120 both backgrounds have reached black.
        EXPECT_EQ(spell.brush, Rgb(60 - i / 2, 30 - i / 4, 30 - i / 4));
        EXPECT_EQ(spell.pen, spell.brush);
        EXPECT_EQ(bag.brush, Rgb(40 - i / 3, 60 - i / 2, 60 - i / 2));
    }
    EXPECT_EQ(rects[120].brush, Rgb(0, 0, 0));

    const platform::Color white = kWhite;
    const platform::Color black = Rgb(0, 0, 0);
    // Spell tab, frame with the divider, bag tabs (none at place 1).
    for (const auto& l : std::vector<std::vector<int>>{{181, 406, 512, 406},
                                                       {0, 406, 107, 406},
                                                       {112, 386, 176, 386},
                                                       {112, 386, 107, 406},
                                                       {176, 386, 181, 406},
                                                       {0, 406, 0, 766},
                                                       {512, 406, 512, 766},
                                                       {512, 406, 1022, 406},
                                                       {0, 766, 1022, 766},
                                                       {1022, 406, 1022, 766}})
        EXPECT_TRUE(HasLine(l[0], l[1], l[2], l[3], white)) << l[0] << "," << l[1] << "," << l[2] << "," << l[3];
    // Bag tabs stand 74 pixels apart from x 550. Place 1, at 550 + 74 = 624, is left out because
    // the spells have their own tab on the left, and the check after the loop makes sure that it
    // stays empty.
    for (int n : {0, 2, 3, 4, 5}) {
        EXPECT_TRUE(HasLine(550 + 74 * n, 386, 614 + 74 * n, 386, white)) << n;
        EXPECT_TRUE(HasLine(550 + 74 * n, 386, 545 + 74 * n, 406, white)) << n;
        EXPECT_TRUE(HasLine(614 + 74 * n, 386, 619 + 74 * n, 406, white)) << n;
    }
    EXPECT_FALSE(HasLine(624, 386, 688, 386, white));
    // The open tabs: the bag's (InfoTab 0) and the spells'.
    EXPECT_TRUE(HasLine(545, 406, 619, 406, black));
    // A black stretch over the white frame line opens a tab towards the list below. The spell tab
    // is open along with the bag tab, since this view shows both lists at once.
    EXPECT_TRUE(HasLine(107, 406, 181, 406, black));

    const struct {
        int x;
        const char* label;
        platform::Color colour;
    } labels[] = {{557, "所持品", white},
                  {117, "魔　法", white},
                  {703, "詳細１", Rgb(125, 125, 125)},
                  {777, "詳細２", Rgb(125, 125, 125)},
                  {851, "挿　絵", Rgb(125, 125, 125)},
                  {925, "地　図", Rgb(125, 125, 125)}};
    for (const auto& l : labels) {
        EXPECT_EQ(U(Last(l.x, 387).bytes), l.label);
        EXPECT_EQ(Last(l.x, 387).color, l.colour) << l.label;
    }
    EXPECT_EQ(rec.texts.size(), 6u);  // an empty bag and spell book: no list line
    // The view must give back the text origin and panel offset as it found them, or the next panel
    // would be drawn out of place.
    EXPECT_EQ(screen.TextOriginX, 0);
    EXPECT_EQ(screen.PanelOffsetY, 26);
    // 540 is the distance the spell list is moved to the left in this view, from x 550 to x 10.
    EXPECT_EQ(game.WorkValue, 540);
}

// The backgrounds hang from the drop the view is given, not from a fixed row;
// the open bag tab follows InfoTab (1 blackens the empty place 619 to 693).
TEST_F(BattleViewTest, BandsFollowTheDropAndTheOpenTabFollowsInfoTab) {
    game.WorkValue = 30;
    screen.InfoTab = 1;
    DrawBattleInventoryView(dc);
    const auto rects = Shapes(platform::RecordedShape::kRectangle);
    ASSERT_EQ(rects.size(), 242u);
    // 387 plus the drop of 30 gives 417, and the innermost band starts 120 pixels lower at 537.
    EXPECT_EQ(rects[0].t, 417);
    EXPECT_EQ(rects[121].t, 417);
    EXPECT_EQ(rects[120].t, 537);
    EXPECT_TRUE(HasLine(619, 406, 693, 406, Rgb(0, 0, 0)));
    EXPECT_EQ(game.WorkValue, 540);

    rec.Clear();
    // Needed again because the draw above has replaced the drop with 540, which would push the
    // bands far down the screen.
    game.WorkValue = 20;
    screen.InfoTab = 4;
    DrawBattleInventoryView(dc);
    // The black stretch for InfoTab 4 is the first one moved by 74 x 4 = 296 pixels: 545 becomes
    // 841 and 619 becomes 915.
    EXPECT_TRUE(HasLine(841, 406, 915, 406, Rgb(0, 0, 0)));
    EXPECT_FALSE(HasLine(545, 406, 619, 406, Rgb(0, 0, 0)));
}

// Bag row k and spell-book entry k share line k of the command screen's
// click bands: the bag from y 406 right of the divider, the spells from 407.
TEST_F(BattleViewTest, BagRowAndSpellEntryShareTheirLine) {
    PutRow(1, 0, 9, 1);
    PutRow(1, 17, 300, 1, 0, 1);  // unidentified, red in the bag
    game.SpellBook[1][0][1] = 1;
    game.SpellBook[2][0][1] = 4;
    game.SpellBook[3][0][1] = 1;
    // SpellName is flat with 20 entries a member, so entry 0 of member 1 is 20 and entry 17 is 37.
    game.SpellName[20] = Utf8ToCp932("ＬＩＦＥＳ");
    game.SpellBook[1][17][1] = 1;
    game.SpellBook[2][17][1] = 13;
    game.SpellBook[3][17][1] = 2;
    game.SpellName[37] = Utf8ToCp932("ＴＨＲＡＬＬ");
    DrawBattleInventoryView(dc);
    EXPECT_EQ(U(Last(570, 406).bytes), "傷薬");
    EXPECT_EQ(U(Last(10, 407).bytes), "ＬＩＦＥＳ");
    int row17 = 0;
    // Row 17 is unidentified and so has no name at x 570. The test counts whatever the bag draws
    // on that line instead of asking for a certain text.
    for (const auto& t : rec.texts) row17 += t.x > 512 && t.y == 406 + 20 * 17;
    EXPECT_GT(row17, 0);
    EXPECT_EQ(U(Last(10, 407 + 20 * 17).bytes), "ＴＨＲＡＬＬ");
    EXPECT_EQ(Last(10, 407 + 20 * 17).color, kWhite);  // the spells stay white after a red bag row
    // Goes over all the list texts to show that none leaves its 20-pixel line. The tab labels at y
    // 387 lie above the lists and are passed over.
    for (const auto& t : rec.texts)
        if (t.y >= 406 && U(t.bytes) != "所持品") {
            if (t.x >= 513) EXPECT_EQ((t.y - 406) % 20, 0) << U(t.bytes);
            else EXPECT_EQ((t.y - 407) % 20, 0) << U(t.bytes);
        }
}

// --- Spell list ------------------------------------------------------------

TEST_F(PanelTest, SpellListShowsEntriesWithTheirLevelAndCost) {
    // The first index picks the field: 1 and 2 choose the two words shown in the brackets and 3 is
    // the level. An entry counts as used when field 1 is not zero.
    game.SpellBook[1][0][1] = 1;
    game.SpellBook[2][0][1] = 4;
    game.SpellBook[3][0][1] = 1;
    game.SpellName[20] = Utf8ToCp932("ＬＩＦＥＳ");
    game.SpellBook[1][3][1] = 2;  // entries 1 and 2 stay free
    game.SpellBook[2][3][1] = 13;
    game.SpellBook[3][3][1] = 4;
    game.SpellName[23] = Utf8ToCp932("ＴＨＲＡＬＬ");
    DrawSpellList(dc);
    EXPECT_EQ(U(Last(550, 387).bytes), "ＬＩＦＥＳ");
    EXPECT_EQ(U(Last(720, 387).bytes), "【生命／個】");
    EXPECT_EQ(U(Last(830, 387).bytes), "Lv ");
    EXPECT_EQ(U(Last(940, 387).bytes), "消費 2");
    // The level is marked by a box 15 pixels further right for each step: level 1 starts at 860
    // and level 4, checked below, at 860 + 15 x 3 = 905.
    EXPECT_TRUE(HasRect(860, 387, 875, 406));
    EXPECT_TRUE(At(550, 407).empty());
    EXPECT_TRUE(At(550, 427).empty());
    // The line follows the entry number, not a count of the spells shown: entry 3 stands at 387 +
    // 20 x 3 = 447 even though 1 and 2 are free.
    EXPECT_EQ(U(Last(940, 447).bytes), "消費 64");
    EXPECT_EQ(U(Last(906, 447).bytes), "４");
    ASSERT_NE(FindRect(905, 447, 920, 466), nullptr);
    EXPECT_EQ(FindRect(905, 447, 920, 466)->brush, Rgb(0, 125, 125));

    // The battle view: 540 pixels to the left, 20 lower.
    rec.Clear();
    // The offset is taken from WorkValue, so it has to be set before the draw. The cost moves from
    // 940 to 400 and, with the panel offset 20 higher, from y 447 to 467.
    game.WorkValue = 540;
    screen.PanelOffsetY = 46;
    DrawSpellList(dc);
    EXPECT_EQ(U(Last(10, 407).bytes), "ＬＩＦＥＳ");
    EXPECT_EQ(U(Last(400, 467).bytes), "消費 64");
}

TEST_F(PanelTest, SpellEntriesFromASaveOutsideTheRuneTablesDrawWithoutNamesOrCost) {
    game.SpellBook[1][0][1] = 7;
    game.SpellBook[2][0][1] = 99;
    game.SpellBook[3][0][1] = 2;
    // A negative mode is not zero, so the entry still gets a line. It must not be used as a table
    // index: the names stay blank and the cost is 0.
    game.SpellBook[1][1][1] = -3;
    game.SpellBook[2][1][1] = -8;
    screen.SelectedMember = 40;  // names no slot: the hero's book is shown
    DrawSpellList(dc);
    EXPECT_EQ(U(Last(720, 387).bytes), "【／】");
    EXPECT_EQ(U(Last(940, 387).bytes), "消費 0");
    EXPECT_EQ(U(Last(940, 407).bytes), "消費 0");
}

TEST_F(PanelTest, SpellListMarksTheRowOfTheOpenPopup) {
    screen.tit = 11;
    game.WorkValue2 = 2;
    DrawSpellList(dc);
    // The bar is drawn although entry 2 is empty. It starts two pixels above the text line: 387 +
    // 20 x 2 - 2 = 425.
    ASSERT_NE(FindRect(513, 425, 1022, 445), nullptr);
    EXPECT_EQ(FindRect(513, 425, 1022, 445)->pen, 0u);
}

// --- Character details -----------------------------------------------------

TEST_F(PanelTest, CharacterDetailsNextLevelAndMaxima) {
    struct Case {
        int level;
        const char* next;
    };
    // Level 89 needs 32863 points, more than the 32767 a 16-bit integer holds, so the figure has
    // to be worked out in a wider type.
    for (const Case& c : {Case{1, ">24"}, Case{2, ">40"}, Case{10, ">364"}, Case{32, ">3559"}, Case{89, ">32863"}}) {
        SetUp();
        game.MemberLevel[1] = static_cast<std::int16_t>(c.level);
        DrawCharacterDetails(dc);
        EXPECT_EQ(U(Last(530, 466).bytes), c.next);
    }

    struct Max {
        int level, rate, max_hp;
        const char* shown;
        platform::Color color;
    };
    // The limit is 7 + level x rate / 100, cut: 7 + 10 x 150 / 100 = 22, and 7 + 1 x 150 / 100 =
    // 8. Label and figure take one colour when the member's maximum has reached or passed the
    // limit, as 22 and 18 do, and another while it is still below, as 21 is.
    for (const Max& m : {Max{10, 150, 22, "22", Rgb(255, 55, 255)}, Max{10, 150, 21, "22", Rgb(55, 255, 255)},
                         Max{1, 150, 18, "8", Rgb(255, 55, 255)}}) {
        SetUp();
        game.MemberLevel[1] = static_cast<std::int16_t>(m.level);
        game.GrowthRate[1][1] = static_cast<std::int16_t>(m.rate);
        game.CombatantMaxHP[1] = static_cast<std::int16_t>(m.max_hp);
        DrawCharacterDetails(dc);
        EXPECT_EQ(U(Last(720, 386).bytes), m.shown);
        EXPECT_EQ(Last(720, 386).color, m.color);
        EXPECT_EQ(Last(640, 386).color, m.color);
    }

    // Each maximum from its own growth rate: hit points 1, magic 2,
    // strength 3, intelligence 4, agility 5, listed in this order.
    SetUp();
    game.MemberLevel[1] = 10;
    // Gives the five rates 110, 130, 150, 170 and 190. All differ, so a line that read its
    // neighbour's rate would show a wrong number.
    for (int row = 1; row <= 5; ++row) game.GrowthRate[row][1] = static_cast<std::int16_t>(90 + 20 * row);
    DrawCharacterDetails(dc);
    const struct {
        const char* label;
        int rateRow;
    } maxima[] = {{"体力M", 1}, {"腕力M", 3}, {"敏捷M", 5}, {"魔力M", 2}, {"知性M", 4}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(maxima[i].label);
        EXPECT_EQ(U(Last(640, 386 + 20 * i).bytes), maxima[i].label);
        EXPECT_EQ(U(Last(720, 386 + 20 * i).bytes),
                  std::to_string(GrowthLimit(10, game.GrowthRate[maxima[i].rateRow][1])));
    }
}

TEST_F(PanelTest, CharacterDetailsLoadStatsAndDebugColumn) {
    // One over the limit turns the load red but leaves the limit beside it white. The last check
    // of this test sets 82 of 82, which is still white.
    game.MemberLoad[1] = 83;
    game.MemberLoadLimit[1] = 82;
    game.CombatantBaseStr[1] = 9;
    game.CombatantStr[1] = 11;
    game.MemberSheet[16][1] = -4;
    game.MemberSheet[15][1] = 3;
    screen.DebugMode = 2;
    DrawCharacterDetails(dc);
    EXPECT_EQ(U(Last(530, 526).bytes), "83");
    EXPECT_EQ(Last(530, 526).color, Rgb(255, 55, 55));
    EXPECT_EQ(U(Last(585, 526).bytes), "／82");
    EXPECT_EQ(Last(585, 526).color, kWhite);
    // Base value first, then the current one.
    EXPECT_EQ(U(Last(850, 446).bytes), "9 ⇒ 11");
    EXPECT_EQ(U(Last(850, 606).bytes), "-4");
    EXPECT_EQ(U(Last(850, 386).bytes), "3");
    EXPECT_EQ(Last(851, 387).color, 0u);  // fame has a black copy
    // Each line over its own copy: fame and its copy before the copy of the adventure points.
    std::vector<std::string> shadowed;
    // Collects the label column, x 760, together with its shadows at 761 in the order drawn. If
    // all shadows came after the labels, a shadow could cover part of a neighbouring line.
    for (const auto& t : rec.texts)
        if (t.x == 760 || t.x == 761) shadowed.push_back(U(t.bytes) + (t.color == 0u ? " shadow" : ""));
    ASSERT_GE(shadowed.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(shadowed.begin(), shadowed.begin() + 4),
              (std::vector<std::string>{"名声 shadow", "名声", "冒険点 shadow", "冒険点"}));
    EXPECT_TRUE(At(721, 387).empty());  // the maxima have none
    EXPECT_EQ(U(Last(530, 616).bytes), "武器　＋");
    EXPECT_EQ(Last(530, 616).color, Rgb(55, 155, 255));
    EXPECT_EQ(U(Last(640, 746).bytes), "防御");
    EXPECT_EQ(Last(640, 746).color, Rgb(255, 155, 55));
    // x 980 belongs to the debug column, which DebugMode 2 must leave undrawn. With 1 it holds
    // exactly seven texts.
    for (const auto& t : rec.texts) EXPECT_NE(t.x, 980);
    EXPECT_EQ(dc.TextColor(), kWhite);

    rec.Clear();
    screen.DebugMode = 1;
    game.MemberSheet[30][1] = 2;
    DrawCharacterDetails(dc);
    int debug_texts = 0;
    for (const auto& t : rec.texts) debug_texts += t.x == 980;
    EXPECT_EQ(debug_texts, 7);
    EXPECT_EQ(U(Last(980, 586).bytes), "愛2");
    EXPECT_EQ(U(Last(980, 746).bytes), "疲0");

    rec.Clear();
    game.MemberLoad[1] = 82;
    DrawCharacterDetails(dc);
    EXPECT_EQ(Last(530, 526).color, kWhite);
}

// --- Item details ----------------------------------------------------------

TEST_F(PanelTest, ItemDetailsListsKindsWeightsAndBonuses) {
    // Three pieces are placed, yet this tab is to show the weight of one, 2, and no count after
    // the name.
    PutRow(1, 0, 9, 3);
    PutRow(1, 2, 12, 1, 0, 1);  // unidentified rows show everything here
    PutRow(1, 3, 103, 1, 0);    // a broken sword
    PutRow(1, 4, 301, 1);
    game.WorkValue = 5;
    DrawItemDetailsList(dc);
    // The heading takes the first line, so the list sets the offset to 20 whatever it held before,
    // and bag row r stands at 406 + 20 x r: row 2 at 446, row 3 at 466.
    EXPECT_EQ(game.WorkValue, 20);
    EXPECT_EQ(U(Last(705, 386).bytes), "種類");
    EXPECT_EQ(U(Last(975, 386).bytes), "耐火");
    EXPECT_EQ(U(Last(542, 406).bytes), "傷薬");
    EXPECT_EQ(U(Last(760, 406).bytes), "2");  // one piece, no count
    EXPECT_EQ(U(Last(705, 406).bytes), "腹+10");
    EXPECT_EQ(Last(705, 406).color, Rgb(155, 225, 155));
    // A bonus of zero is shown as a dash instead of a number.
    EXPECT_EQ(U(Last(805, 406).bytes), "-");
    EXPECT_TRUE(At(542, 426).empty());
    EXPECT_EQ(U(Last(705, 446).bytes), "飾+2");
    EXPECT_EQ(U(Last(805, 446).bytes), "+8");
    EXPECT_EQ(U(Last(850, 446).bytes), "+3");
    EXPECT_EQ(U(Last(895, 446).bytes), "+2");
    EXPECT_EQ(U(Last(542, 466).bytes), "ロングソード");
    EXPECT_EQ(Last(542, 466).color, Rgb(255, 25, 55));
    EXPECT_EQ(U(Last(705, 466).bytes), "剣+5");
    EXPECT_EQ(U(Last(705, 486).bytes), "兜+9");
    EXPECT_EQ(Last(705, 486).color, Rgb(255, 225, 155));
    // The broken sword on the line above was drawn in red, so this also shows that the colour is
    // set back for the next row.
    EXPECT_EQ(Last(542, 486).color, kWhite);

    rec.Clear();
    screen.tit = 10;
    game.ItemRow = 3;
    DrawItemDetailsList(dc);
    EXPECT_TRUE(HasRect(513, 465, 1022, 485));
}

// --- Info panel ------------------------------------------------------------

TEST_F(PanelTest, InfoPanelTabsLabelsAndPointer) {
    struct Case {
        int tab;
        int statm;
        bool pointer;
    };
    for (const Case& c : {Case{0, 0, true}, Case{2, 1, true}, Case{4, 1, false}, Case{5, 0, false}}) {
        SetUp();
        // The colour of the picture label hangs on two lookups: pr 7 leads to gopr[7] = 3, and
        // ParaAttr[4][3] holds the flag. 7 and 3 differ so that indexing ParaAttr with pr directly
        // would be noticed.
        game.pr = 7;
        content.gopr[7] = 3;
        content.ParaAttr[4][3] = static_cast<std::int16_t>(c.statm);
        screen.InfoTab = static_cast<std::int16_t>(c.tab);
        DrawInfoPanel(dc);
        const char* labels[6] = {"所持品", "魔　法", "詳細１", "詳細２", "挿　絵", "地　図"};
        const int label_x[6] = {557, 631, 703, 777, 851, 925};
        for (int k = 0; k < 6; ++k) EXPECT_EQ(U(Last(label_x[k], 367).bytes), labels[k]);
        EXPECT_EQ(Last(851, 367).color, c.statm ? Rgb(55, 255, 255) : Rgb(155, 55, 55)) << c.tab;
        EXPECT_EQ(Last(925, 367).color, kWhite);
        for (int k = 0; k < 6; ++k) {
            const auto* tab = FindRect(550 + 74 * k, 366, 614 + 74 * k, 386);
            ASSERT_NE(tab, nullptr);
            EXPECT_EQ(tab->brush, k == c.tab ? Rgb(40, 60, 60) : Rgb(10, 20, 30));
        }
        bool pointer = false;
        // One stroke of the pointer is enough to tell whether it was drawn. It lies level with the
        // hero's box and is expected on tabs 0 and 2 but not on 4 and 5.
        for (const auto& s : rec.shapes)
            pointer |= s.kind == platform::RecordedShape::kLine && s.l == 507 && s.t == 416 && s.r == 518 && s.b == 427;
        EXPECT_EQ(pointer, c.pointer) << c.tab;
        EXPECT_TRUE(HasRect(0, 386, 541, 768));
        EXPECT_TRUE(HasRect(513, 387, 1022, 767));
        // The innermost of the background bands: 387 + 120 = 507 and 767 - 120 = 647. Unlike in
        // the battle view, the bands start without a drop.
        EXPECT_TRUE(HasRect(513, 507, 1022, 647));
        ASSERT_NE(FindRect(513, 507, 1022, 647), nullptr);
        EXPECT_EQ(FindRect(513, 507, 1022, 647)->brush, Rgb(0, 0, 0));
        EXPECT_EQ(U(Last(10, 386).bytes), "vize");
        // A word from each list shows which one was drawn: the total belongs to the bag on tab 0
        // and the level to tab 2. The heading of the item details must be missing in all four
        // cases.
        EXPECT_EQ(Find("合計").size(), c.tab == 0 ? 1u : 0u);
        EXPECT_EQ(Find("種類").size(), 0u);
        EXPECT_EQ(Find("レベル").size(), c.tab == 2 ? 1u : 0u);
    }
}

// The info panel keeps to the lower half: on every tab, nothing it draws
// reaches above the heads of its tabs, over the page and its picture.
TEST_F(PanelTest, InfoPanelDrawsNothingOverThePage) {
    // The heads start one tab height above the first text line: 386 - 20 = 366 at the usual
    // offset.
    const int head = screen.PanelOffsetY + kPanelTop - kTabHeight;
    for (int tab = 0; tab < kInfoTabs; ++tab) {
        SCOPED_TRACE(tab);
        rec.Clear();
        screen.InfoTab = static_cast<std::int16_t>(tab);
        DrawInfoPanel(dc);
        // An empty recording would pass the loops below without a single check.
        ASSERT_FALSE(rec.shapes.empty());
        for (const auto& s : rec.shapes) {
            EXPECT_GE(s.t, head) << s.kind << ": " << s.l << ", " << s.t << ", " << s.r << ", " << s.b;
            // Both ends are tested because a line may be drawn upwards, with its second end higher
            // than its first.
            EXPECT_GE(s.b, head) << s.kind << ": " << s.l << ", " << s.t << ", " << s.r << ", " << s.b;
        }
        for (const auto& t : rec.texts) EXPECT_GE(t.y, head) << U(t.bytes);
    }
}

}  // namespace
}  // namespace party_test
