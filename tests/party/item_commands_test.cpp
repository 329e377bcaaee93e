#include "party/item_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/state.h"
#include "content/readers.h"
#include "item_fixture.h"
#include "party/hand_over.h"
#include "party/record.h"
#include "party/upkeep.h"
#include "story/choices.h"
#include "ui/screen_ids.h"

namespace item_test {
namespace {

using Fields = std::vector<int>;
using Lines = std::vector<std::string>;

// The hero of a new game holds: row 0 the map, 1 twenty gold coins, 2 the
// worn staff (weapon), 3 the worn clothes (armour), 4 the worn sandals.
class ItemCommandTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        game.pr = 1;
        RecalcPartyStats();
    }
    // Opens the popup on a row of the selected member and clicks.
    void PopupClick(int row, int x, int y) {
        game.ItemRow = static_cast<std::int16_t>(row);
        game.ItemInUse = game.Inventory[kInvItem][row][screen.SelectedMember];
        screen.tit = kItemPopup;
        screen.ClickX = static_cast<std::int16_t>(x);
        screen.ClickY = static_cast<std::int16_t>(y);
        screen.RepaintWanted = 0;
        HandleItemPopupClick();
    }
    void BarClick(int x, int y = 26 + 290) {
        screen.ClickX = static_cast<std::int16_t>(x);
        screen.ClickY = static_cast<std::int16_t>(y);
        HandleQuantityBarClick();
    }
    // Entry bands of the popup (p = 26): use 266..286, put on 286..306,
    // examine 306..326, discard 326..346; hand to member k at 246 + 20k.
    static constexpr int kUseY = 270, kEquipY = 290, kExamineY = 310, kDiscardY = 330;
    static int HandY(int k) { return 250 + 20 * k; }
};

// --- The popup's clicks ---------------------------------------------------------

TEST_F(ItemCommandTest, TheCommandColumnAndItsEdges) {
    struct Case {
        int x, y, tit;
    };
    for (const Case& c : {Case{680, kUseY, kItemUse}, Case{835, kUseY, kItemUse}, Case{700, kDiscardY, kDiscard},
                          Case{700, kExamineY, kItemExamination}, Case{679, kUseY, kParagraph},
                          Case{981, kUseY, kParagraph}, Case{700, 286, kParagraph}, Case{836, kUseY, kParagraph}}) {
        PopupClick(0, c.x, c.y);
        EXPECT_EQ(screen.tit, c.tit) << c.x << ", " << c.y;
        EXPECT_EQ(screen.RepaintWanted, 1);
    }
}

TEST_F(ItemCommandTest, ARowHeightExchangesTheRowsAcrossTheWindow) {
    PopupClick(1, 100, 26 + 365 + 20 * 5);  // over the party panel, at bag row 5
    EXPECT_EQ(Row(1, 5), (Fields{17, 20, 0, 0, 0, 0}));
    EXPECT_EQ(Row(1, 1), (Fields(6, 0)));
    EXPECT_EQ(Row(1, 18), (Fields{17, 20, 0, 0, 0, 0}));
    EXPECT_EQ(screen.tit, kParagraph);
    // A worn row keeps its worn slot at its new place.
    PopupClick(4, 700, 26 + 365);
    EXPECT_EQ(Row(1, 0)[5], 5);
    EXPECT_EQ(Row(1, 4)[0], 1);
    // On the item-details tab the header takes the first band.
    screen.InfoTab = 3;
    PopupClick(0, 700, 26 + 365);
    EXPECT_EQ(Row(1, 0)[0], 360);
    PopupClick(0, 700, 26 + 365 + 20 * 3);  // screen row 3 is bag row 2
    EXPECT_EQ(Row(1, 2)[0], 360);
}

TEST_F(ItemCommandTest, PuttingOnTakesEveryOtherRowOfTheSlotOff) {
    PutRow(1, 6, 103, 1, 80, 1);
    PutRow(1, 7, 118, 1, 0, 0, 0, 1);  // a broken glass sword still marked worn
    PopupClick(6, 700, kEquipY);
    EXPECT_EQ(Row(1, 6), (Fields{103, 1, 80, 0, 0, 1}));  // worn and identified
    EXPECT_EQ(Row(1, 2)[5], 0);
    EXPECT_EQ(Row(1, 7)[5], 0);
    EXPECT_EQ(game.EquipRow[1][1], 6);
    // Taking it off.
    PopupClick(6, 700, kEquipY);
    EXPECT_EQ(Row(1, 6)[5], 0);
    EXPECT_EQ(game.EquipRow[1][1], 20);
    // A weapon without durability is not put on.
    PopupClick(7, 700, kEquipY);
    EXPECT_EQ(Row(1, 7)[5], 0);
    EXPECT_EQ(screen.tit, kParagraph);
}

// Taking a piece off through the popup leaves it worn by nobody, in every
// equipment slot: the upkeep of the next frame names nothing in the slot and
// the member's values are those of before it was put on (a ring taken off
// keeps none of its strength, a cloak none of its resistance).
TEST_F(ItemCommandTest, TakingOffEmptiesEachEquipmentSlotForTheUpkeep) {
    for (int r = 0; r < kBagRows; ++r) game.Inventory[kInvWornSlot][r][1] = 0;
    RecalcPartyStats();
    const auto Values = [] {
        return Fields{game.CombatantStr[1], game.CombatantInt[1], game.MemberCharm[1],
                      game.MemberSheet[kSheetPoisonResist][1], game.MemberSheet[kSheetFireResist][1]};
    };
    const Fields before = Values();
    for (int e = kEquipWeapon; e <= kEquipAccessory; ++e) {
        SCOPED_TRACE(e);
        int item = 0;
        for (int i = 1; i <= decltype(content.ItemEquipSlot)::Bound() && item == 0; ++i)
            if (content.ItemEquipSlot[i] == e && !IsKeepsake(i)) item = i;
        ASSERT_NE(item, 0);
        PutRow(1, 6, item, 1, 50);
        PopupClick(6, 700, kEquipY);
        ASSERT_EQ(Row(1, 6)[5], e);
        PopupClick(6, 700, kEquipY);
        EXPECT_EQ(Row(1, 6)[5], 0);
        RecalcPartyStats();
        EXPECT_EQ(game.EquipRow[e][1], kEmptyRow);
        EXPECT_EQ(WornItem(1, e), 0);
        EXPECT_EQ(Values(), before);
    }
}

TEST_F(ItemCommandTest, ACursedPieceInTheSlotBlocksTakingOffAndReplacing) {
    PutRow(1, 6, 301, 1, 0, 0, 1);
    PutRow(1, 7, 300);
    PopupClick(6, 700, kEquipY);  // a cursed helmet can be put on
    EXPECT_EQ(Row(1, 6)[5], 2);
    PopupClick(6, 700, kEquipY);
    EXPECT_EQ(screen.tit, kCursedItem);
    EXPECT_EQ(Row(1, 6)[5], 2);
    PopupClick(7, 700, kEquipY);
    EXPECT_EQ(screen.tit, kCursedItem);
    EXPECT_EQ(Row(1, 7)[5], 0);
    // A broken cursed weapon blocks nothing: the upkeep no longer names it.
    PutRow(1, 8, 118, 1, 0, 0, 1, 1);
    PutRow(1, 2, 0, 0);
    RecalcPartyStats();
    PutRow(1, 9, 103, 1, 80);
    PopupClick(9, 700, kEquipY);
    EXPECT_EQ(screen.tit, kParagraph);
    EXPECT_EQ(Row(1, 9)[5], 1);
    EXPECT_EQ(Row(1, 8)[5], 0);
}

// --- Handing over ----------------------------------------------------------------

TEST_F(ItemCommandTest, ASingleItemChangesHandsWithItsMarksAndLeavesAnEmptyRow) {
    PartyOf(3);
    PutRow(1, 6, 103, 1, 17, 1, 1, 1);
    PopupClick(6, 900, HandY(3));
    EXPECT_EQ(screen.tit, kHandOverMessage);
    EXPECT_EQ(game.HandOverDone, 1);
    EXPECT_EQ(Row(1, 6), (Fields(6, 0)));
    const int to = game.ObtainedRow;
    EXPECT_EQ(Row(3, to), (Fields{103, 1, 17, 1, 1, 0}));
    EXPECT_EQ(game.GiveTarget, 3);
    EXPECT_EQ(screen.SelectedMember, 1);
}

TEST_F(ItemCommandTest, OnlyTheEntriesOfOtherMembersOfThePartyHandOver) {
    PartyOf(3);
    screen.SelectedMember = 2;
    for (int k = 1; k <= 4; ++k) {
        PutRow(2, 9, 103, 1, 80);
        PopupClick(9, 900, HandY(k));
        const bool offered = k == 1 || k == 3;
        EXPECT_EQ(screen.tit, offered ? kHandOverMessage : kParagraph) << k;
        EXPECT_EQ(game.Inventory[kInvItem][9][2], offered ? 0 : 103) << k;
    }
}

TEST_F(ItemCommandTest, AKeepsakeIsRefusedAnywhereInTheColumn) {
    PartyOf(2);
    PutRow(1, 6, 23);
    for (int y : {HandY(2), HandY(1), 26 + 330}) {
        PopupClick(6, 900, y);
        EXPECT_EQ(screen.tit, kHandOverRefused) << y;
    }
    EXPECT_EQ(Row(1, 6)[0], 23);
    PaintItemRefusal(dc);
    EXPECT_EQ(ResultLine(1), Lines{"あなたは、琥珀の鷺の首飾りをしばらく見つめてから言った。"});
    EXPECT_EQ(ResultLine(2), Lines{"「これは、俺が持っておくよ。」"});
    rec.Clear();
    screen.SelectedMember = 2;
    PaintItemRefusal(dc);
    EXPECT_EQ(ResultLine(1), Lines{"ラスティンは、琥珀の鷺の首飾りをしばらく見つめてから言った。"});
    EXPECT_EQ(ResultLine(2), Lines{"「こいつは、俺が持っておくよ。いいだろ？」"});
}

// n = 1 + count x (x - 680) / 320, never more than the row holds.
TEST_F(ItemCommandTest, TheQuantityBarCountsAndClamps) {
    struct Case {
        int count, x, n;
    };
    for (const Case& c : {Case{1, 999, 1}, Case{10, 681, 1}, Case{10, 999, 10}, Case{320, 681, 2}, Case{320, 999, 320},
                          Case{500, 999, 499}, Case{1000, 999, 997}, Case{1000, 681, 4}}) {
        SetUp();
        PartyOf(2);
        PutRow(1, 6, 18, c.count);
        PopupClick(6, 900, HandY(2));
        ASSERT_EQ(screen.tit, kQuantitySelector);
        BarClick(c.x);
        EXPECT_EQ(screen.tit, kHandOverMessage);
        EXPECT_EQ(game.Inventory[kInvCount][6][1], c.count - c.n) << c.count << " at " << c.x;
        EXPECT_EQ(game.ItemInUse, 18);
    }
}

TEST_F(ItemCommandTest, AWholeStackLeavesAnEmptyRowAndAClickOffTheBarCancels) {
    PartyOf(2);
    PutRow(1, 6, 18, 10, 3, 1, 1, 0);
    PopupClick(6, 900, HandY(2));
    BarClick(680);  // the bar's edge: off the bar
    EXPECT_EQ(screen.tit, kParagraph);
    EXPECT_EQ(game.Inventory[kInvCount][6][1], 10);
    PopupClick(6, 900, HandY(2));
    BarClick(700, 26 + 280);  // on the bar's top edge: off the bar
    EXPECT_EQ(screen.tit, kParagraph);
    PopupClick(6, 900, HandY(2));
    BarClick(999);
    EXPECT_EQ(Row(1, 6), (Fields(6, 0)));
    PaintHandOverMessage(dc);
    EXPECT_EQ(ResultLine(1), Lines{"vizeは、ラスティンに 木の矢 を手渡した。"});
    // An empty counted row never opens the bar.
    PutRow(1, 7, 18, 0);
    game.ItemRow = 7;
    game.GiveTarget = 2;
    screen.tit = kParagraph;
    GiveItemToMember();
    EXPECT_EQ(screen.tit, kParagraph);
}

// --- What the popup and the bar draw ------------------------------------------------

// The popup draws an entry for every row its clicks act on: use, put on or
// wear by the item's power (red for a broken weapon), examine outside battle
// only, discard, and a hand-over row for each other member of the party.
TEST_F(ItemCommandTest, ThePopupDrawsTheEntriesItsClicksActOn) {
    PartyOf(3);
    screen.PanelOffsetY = 26;
    screen.TextOriginX = 0;
    struct Case {
        int row;
        int durability;
        int step;
        const char* equip;  // null: none drawn
        platform::Color equip_colour;
        bool examine;
    };
    PutRow(1, 6, 103, 1, 0);   // a longsword worn out
    PutRow(1, 7, 103, 1, 30);  // and a sound one
    PutRow(1, 8, 24);          // a ring: no power, worn as an accessory
    const platform::Color white = platform::Rgb(255, 255, 255);
    const Case cases[] = {
        {6, 0, 0, "∇装備する/外す", platform::Rgb(255, 55, 55), true},
        {7, 30, 0, "∇装備する/外す", white, true},
        {8, 0, 0, "∇身に着ける/外す", white, true},
        {0, 0, 0, nullptr, white, true},  // the map: nothing to put on
        {7, 30, kStepBattlePending, "∇装備する/外す", white, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row * 1000 + c.step);
        rec.Clear();
        screen.SelectedMember = 1;
        screen.ScreenStep = static_cast<std::int16_t>(c.step);
        game.ItemRow = static_cast<std::int16_t>(c.row);
        game.ItemInUse = game.Inventory[kInvItem][c.row][1];
        DrawItemCommandMenu(dc);
        EXPECT_EQ(TextsAt(680, 266), Lines{"∇使う"});
        EXPECT_EQ(TextsAt(680, 306), c.examine ? Lines{"∇調べる"} : Lines{});
        EXPECT_EQ(TextsAt(680, 326), Lines{"∇捨てる"});
        if (c.equip == nullptr) {
            EXPECT_TRUE(TextsAt(680, 286).empty());
        } else {
            EXPECT_EQ(TextsAt(680, 286), Lines{c.equip});
            for (const auto& t : rec.texts) {
                if (t.x == 680 && t.y == 286) {
                    EXPECT_EQ(t.color, c.equip_colour);
                }
            }
        }
        // Member k's row at 246 + 20k: never to himself, no fourth member.
        EXPECT_TRUE(TextsAt(835, 266).empty());
        EXPECT_EQ(TextsAt(835, 286), Lines{"∇" + U(game.CombatantName[2]) + "に渡す"});
        EXPECT_EQ(TextsAt(835, 306), Lines{"∇" + U(game.CombatantName[3]) + "に渡す"});
        EXPECT_TRUE(TextsAt(835, 326).empty());
    }
    screen.ScreenStep = 0;
}

// The bar: its labels, the grey bar the clicks count on, and the count of
// the stack being handed over.
TEST_F(ItemCommandTest, TheQuantityBarDrawsItsLabelsAndTheStacksCount) {
    PartyOf(2);
    PutRow(1, 6, 18, 37);
    PopupClick(6, 900, HandY(2));
    ASSERT_EQ(screen.tit, kQuantitySelector);
    rec.Clear();
    screen.TextOriginX = 0;
    DrawQuantitySelector(dc);
    EXPECT_EQ(TextsAt(680, 266), Lines{"数量の選択"});
    EXPECT_EQ(TextsAt(680, 286), Lines{"ＭＩＮ"});
    EXPECT_EQ(TextsAt(955, 286), Lines{"ＭＡＸ"});
    EXPECT_EQ(TextsAt(680, 326), Lines{"１"});
    EXPECT_EQ(TextsAt(975, 326), Lines{"37"});
    bool bar = false;
    for (const auto& r : rec.shapes)
        bar = bar ||
              (r.kind == platform::RecordedShape::kRectangle && r.l == 680 && r.t == 306 && r.r == 1000 && r.b == 326);
    EXPECT_TRUE(bar);
}

// --- Discard, examine, pick up ------------------------------------------------------

// How many texts right of the divider (the info panel's bag) read `utf8`.
int BagTexts(const platform::Recording& rec, const std::string& utf8) {
    int n = 0;
    for (const auto& t : rec.texts) n += t.x > 512 && U(t.bytes) == utf8;
    return n;
}

// The lane behind the inn: a page of the town that offers the rest and the
// pick-up entries.
constexpr int kLaneBehindTheInn = 2;

TEST_F(ItemCommandTest, DiscardAndPickUpThroughTheFloor) {
    const auto BagTexts = [this](const std::string& utf8) { return item_test::BagTexts(rec, utf8); };
    ASSERT_EQ(screen.InfoTab, 0);
    game.pr = kLaneBehindTheInn;
    game.ItemRow = 3;  // the worn clothes
    game.ItemInUse = 200;
    PaintDiscard(dc);
    EXPECT_EQ(ResultLine(1), Lines{"vizeは、布の服を捨てた。"});
    EXPECT_EQ(Row(1, 3), (Fields(6, 0)));
    EXPECT_EQ(BagTexts("布の服"), 0);  // the panel of the same frame shows the bag without it
    const int floor = content.gopr[kLaneBehindTheInn];
    EXPECT_EQ(game.FloorItem[1][floor], 200);
    EXPECT_EQ(game.FloorItem[2][floor], 1);

    // A second item finds the floor taken: nothing is destroyed.
    rec.Clear();
    game.ItemRow = 0;
    game.ItemInUse = 1;
    PaintDiscard(dc);
    EXPECT_EQ(ResultLine(1), Lines{"ここには既に 布の服 が落ちている。これ以上は置いておけない。"});
    EXPECT_EQ(Row(1, 0)[0], 1);
    EXPECT_EQ(game.FloorItem[1][floor], 200);

    rec.Clear();
    PaintPickUp(dc);
    EXPECT_EQ(ResultLine(1), Lines{"vizeは 布の服 を拾った。"});
    EXPECT_EQ(BagTexts("布の服"), 1);  // and this frame's panel lists it again
    EXPECT_EQ(game.FloorItem[1][floor], 0);
    EXPECT_EQ(screen.tit, kTitle);
    EXPECT_EQ(screen.ScreenStep, kStepMessagePause);
    EXPECT_EQ(game.Inventory[kInvItem][3][1], 200);
}

TEST_F(ItemCommandTest, TheSameCountedItemJoinsTheFloorAndKeptItemsStay) {
    game.pr = kLaneBehindTheInn;
    const int floor = content.gopr[kLaneBehindTheInn];
    game.FloorItem[1][floor] = 17;
    game.FloorItem[2][floor] = 5;
    game.ItemRow = 1;
    game.ItemInUse = 17;
    PaintDiscard(dc);
    EXPECT_EQ(game.FloorItem[2][floor], 25);
    EXPECT_EQ(Row(1, 1), (Fields(6, 0)));
    PutRow(1, 6, 8);  // the brass key may not be discarded
    game.ItemRow = 6;
    game.ItemInUse = 8;
    rec.Clear();
    PaintDiscard(dc);
    EXPECT_EQ(ResultLine(1), Lines{"これは、いつか必要になるかもしれない。捨てないほうが良さそうだ。"});
    EXPECT_EQ(Row(1, 6)[0], 8);
}

// A lantern laid down on a page of the town was lost for good where the page
// drew no pick-up entry (an event's page, a new map's first page): on every
// page of the town, the discard lays an item down exactly where the choice
// list then offers it back, and elsewhere keeps it in the bag.
TEST_F(ItemCommandTest, AnItemIsLaidDownOnlyWhereThePageOffersItBack) {
    constexpr int kTownArea = 11;
    int lantern = 0;
    for (int item = 1; item <= decltype(content.ItemWeight)::Bound(); ++item)
        if (U(ItemName(item)) == "ランタン") lantern = item;
    ASSERT_NE(lantern, 0);
    int laid = 0, kept = 0;
    for (int n = 1; n < 10000; ++n) {
        const int floor = content.gopr[n];
        if (floor == 0 || content.ParaAttr[kAttrArea][floor] != kTownArea) continue;
        SetUp();
        game.pr = static_cast<std::int16_t>(n);
        game.PageState = -1;
        PutRow(1, 5, lantern);  // the first free row, where a pick-up puts it back
        game.ItemRow = 5;
        game.ItemInUse = static_cast<std::int16_t>(lantern);
        PaintDiscard(dc);
        DrawChoiceList(dc);
        const bool offered = game.ChoiceMenu[PickUpChoice] != 100;
        EXPECT_EQ(game.FloorItem[1][floor], offered ? lantern : 0) << n;
        if (offered) {
            ++laid;
            rec.Clear();
            PaintPickUp(dc);
            EXPECT_EQ(ResultLine(1), Lines{"vizeは ランタン を拾った。"}) << n;
        } else {
            ++kept;
            EXPECT_EQ(ResultLine(1), Lines{"ここには何も置いておけない。"}) << n;
        }
        EXPECT_EQ(Row(1, 5)[0], lantern) << n;  // back in the bag, or never out of it
    }
    EXPECT_GT(laid, 0);
    EXPECT_GT(kept, 0);
}

TEST_F(ItemCommandTest, ExaminingNamesTheItemAndShowsItsDescription) {
    PutRow(1, 6, 9, 1, 0, 1);
    game.MemberSheet[1][1] = -1;  // knows too little to see what it is
    game.ItemRow = 6;
    game.ItemInUse = 9;
    const int minute = game.GameClock[kClockMinute];
    PaintExamination(dc);
    EXPECT_EQ(ResultLine(1), Lines{"vizeは、傷薬 を手に取り調べてみた。"});
    EXPECT_EQ(ResultLine(2), Lines{U(content.ItemText[19])});
    EXPECT_EQ(game.Inventory[kInvUnidentified][6][1], 1);
    EXPECT_EQ(game.GameClock[kClockMinute], (minute + 10) % 60);
}

TEST_F(ItemCommandTest, TheCursedNoticeNamesThePieceWornInTheSlot) {
    // The first and the last equipment slots and one between.
    const struct {
        int worn, slot, tried;
        const char* line;
    } cases[] = {
        {103, 1, 100, "身に付けている ロングソード は呪われており、外すことができない！"},
        {301, 2, 300, "身に付けている 皮の帽子 は呪われており、外すことができない！"},
        {24, 6, 23, "身に付けている 翡翠の指輪 は呪われており、外すことができない！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        for (int f = 1; f <= 6; ++f) game.Inventory[f][6][1] = 0;
        PutRow(1, 6, c.worn, 1, 50, 0, 1, c.slot);
        RecalcPartyStats();
        game.ItemInUse = static_cast<std::int16_t>(c.tried);
        rec.Clear();
        PaintCursedNotice(dc);
        EXPECT_EQ(ResultLine(1), Lines{c.line});
    }
}

}  // namespace
}  // namespace item_test
