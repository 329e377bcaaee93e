// The choice list: slots, columns, the pick-up and rest entries, the debug
// entry and the choice menu that the clicks read.
#include "content/content.h"
#include "paragraph_fixture.h"
#include "story/choices.h"

namespace {

using namespace story_fixture;

// The tests build a small story, set the page state and other inputs, call Draw, and then check
// the recorded white texts, the entry numbers left in game.ChoiceMenu, or both.
class ChoiceListTest : public ParagraphTest {
protected:
    void Draw() {
        // Some tests draw more than once; without the clear, texts of an earlier draw would still
        // be found and counted.
        recording.Clear();
        DrawChoiceList(dc);
    }
};

TEST_F(ChoiceListTest, UnfinishedTextOffersOnlyToGoOn) {
    BuildStory({{0, {"序"}, 0, 1, {{1, 5, "先へ"}}}, {5, {"五"}}});
    game.PageState = 3;
    screen.DebugMode = 1;
    // A leftover 4 is planted so that the 100 expected below has to come from the drawing itself.
    // Debug mode is on for a similar reason: a single white text means that neither the choice nor
    // the debug entry was drawn.
    game.ChoiceMenu[PickUpChoice] = 4;
    Draw();
    ASSERT_EQ(WhiteTexts(recording).size(), 1u);
    EXPECT_TRUE(DrewTextAt(recording, 0, 280, "∇ 続く"));
    EXPECT_EQ(game.ChoiceMenu[PickUpChoice], 100);
}

TEST_F(ChoiceListTest, ExtraEntriesFollowTheStoryChoices) {
    struct Case {
        const char* name;
        int kind;
        std::vector<Choice> choices;
        int floorItem;
        // The count is the highest slot in use, not the number of choices: slots 1 and 3 give 3.
        // The extra entries take the next numbers, and 100 marks one that is not offered. Entry n
        // stands at y = 280 + 20 * (n - 1), so after two choices the pick-up is entry 3 at 320 and
        // the rest is entry 4 at 340.
        int count, pickUp, rest;
        std::vector<DrawnText> drawn;  // besides the story choices
    };
    const std::vector<Case> cases = {
        {"two choices, no item", 0, {{1, 5, "a"}, {2, 6, "b"}}, 0, 2, 100, 3, {{0, 320, "∇ 休憩する"}}},
        {"two choices and an item",
         2,
         {{1, 5, "a"}, {2, 6, "b"}},
         30,
         2,
         3,
         4,
         {{0, 320, "∇ 落ちている松明を拾う"}, {0, 340, "∇ 休憩する"}}},
        {"no choices", 0, {}, 0, 0, 100, 1, {{0, 280, "∇ 休憩する"}}},
        {"no choices and an item", 0, {}, 30, 0, 1, 2, {{0, 280, "∇ 落ちている松明を拾う"}, {0, 300, "∇ 休憩する"}}},
        {"a gap in the slots", 0, {{1, 5, "a"}, {3, 6, "c"}}, 0, 3, 100, 4, {{0, 340, "∇ 休憩する"}}},
        {"kind 1 with an item", 1, {{1, 5, "a"}}, 30, 1, 100, 100, {}},
        {"kind 3 with an item", 3, {}, 30, 0, 100, 100, {}},
    };
    for (const Case& c : cases) {
        // Gives each case fresh game and content tables. It has to come before the item name and
        // the story, which it would wipe.
        SetUp();
        content.ItemText[2 * 30] = Utf8ToCp932("松明");
        BuildStory({{0, {"序"}}, {4, {"四"}, c.kind, 1, c.choices}, {5, {"五"}}, {6, {"六"}}});
        game.pr = 4;
        // Indexed by record, not by paragraph number: paragraph 4 is the second one built, so its
        // record is 1. FloorItem[2] is 2 in all cases, so an item number of 0 is enough to leave
        // out the pick-up.
        game.FloorItem[1][content.gopr[4]] = static_cast<std::int16_t>(c.floorItem);
        game.FloorItem[2][content.gopr[4]] = 2;
        game.PageState = -1;
        game.ChoiceMenu[ChoiceCount] = 7;  // left by the paragraph shown before
        game.ChoiceMenu[RestChoice] = 8;
        game.ChoiceMenu[PickUpChoice] = 9;
        Draw();
        EXPECT_EQ(game.ChoiceMenu[ChoiceCount], c.count) << c.name;
        EXPECT_EQ(game.ChoiceMenu[PickUpChoice], c.pickUp) << c.name;
        EXPECT_EQ(game.ChoiceMenu[RestChoice], c.rest) << c.name;
        for (const DrawnText& d : c.drawn) EXPECT_TRUE(DrewTextAt(recording, d.x, d.y, d.text)) << c.name << d.text;
        // A story choice is two white texts, mark and label, and an extra entry is one. Two
        // choices with both extras make 2 * 2 + 2 = 6.
        EXPECT_EQ(WhiteTexts(recording).size(), 2 * c.choices.size() + c.drawn.size()) << c.name;
    }
}

TEST_F(ChoiceListTest, ChoicesSixToEightStandInTheRightColumn) {
    std::vector<Choice> choices;
    // Slots 1 to 5 run down the left column from y 280 to 360; slot 6 starts again at 280 with x
    // 480. A label stands 26 right of its mark, hence 506.
    for (int s = 1; s <= 8; ++s) choices.push_back({s, 5, "c" + std::to_string(s)});
    BuildStory({{0, {"序"}, 1, 1, choices}, {5, {"五"}}});
    game.PageState = -1;
    Draw();
    EXPECT_TRUE(DrewTextAt(recording, 0, 280, "∇"));
    EXPECT_TRUE(DrewTextAt(recording, 26, 280, "c1"));
    EXPECT_TRUE(DrewTextAt(recording, 26, 360, "c5"));
    EXPECT_TRUE(DrewTextAt(recording, 480, 280, "∇"));
    EXPECT_TRUE(DrewTextAt(recording, 506, 280, "c6"));
    EXPECT_TRUE(DrewTextAt(recording, 506, 320, "c8"));
    EXPECT_EQ(game.ChoiceMenu[ChoiceCount], 8);
}

TEST_F(ChoiceListTest, ChoiceWithAnEmptyLabelShowsABareMark) {
    BuildStory({{0, {"序"}, 1, 1, {{1, 5, ""}}}, {5, {"五"}}});
    game.PageState = -1;
    Draw();
    EXPECT_TRUE(DrewTextAt(recording, 0, 280, "∇"));
    EXPECT_EQ(game.ChoiceMenu[ChoiceCount], 1);
}

TEST_F(ChoiceListTest, ChoiceToAParagraphWithoutARecordIsNotOffered) {
    // Slot 2 leads to 77, which has no record: it is neither drawn nor counted.
    BuildStory({{0, {"序"}, 0, 1, {{1, 5, "五へ"}, {2, 77, "無へ"}}}, {5, {"五"}}});
    game.PageState = -1;
    Draw();
    EXPECT_FALSE(DrewText(recording, "無へ"));
    EXPECT_EQ(game.ChoiceMenu[ChoiceCount], 1);
    EXPECT_TRUE(DrewTextAt(recording, 0, 300, "∇ 休憩する"));
    EXPECT_EQ(game.ChoiceMenu[RestChoice], 2);
}

TEST_F(ChoiceListTest, DebugEntryStandsRightOfTheFirstRowOnlyInDebugMode) {
    BuildStory({{0, {"序"}, 1, 1, {{1, 5, "a"}}}, {5, {"五"}}});
    game.PageState = -1;
    // Mode 2 is tried as well as 0, so a mere test for nonzero would fail here.
    for (int mode : {0, 2}) {
        screen.DebugMode = static_cast<std::int16_t>(mode);
        Draw();
        EXPECT_FALSE(DrewText(recording, "∇ デバッグ")) << mode;
    }
    screen.DebugMode = 1;
    Draw();
    EXPECT_TRUE(DrewTextAt(recording, 920, 280, "∇ デバッグ"));
}

// The story's own records: a slot without a way is drawn as an empty row, so
// a list whose gap stands between two choices shows a blank line among them
// (a kept label of a shut door is never drawn). Such slots stand last.
TEST(StoryChoiceLists, NoRecordShowsAnEmptyRowBetweenItsChoices) {
    LoadGameContent();
    std::vector<int> gaps;
    for (int n = 0; n < 10000; ++n) {
        const int rec = content.gopr[n];
        // Record 0 belongs to paragraph 0; for any other number a 0 means that the paragraph has
        // no record.
        if (n != 0 && rec == 0) continue;
        int last = 0;
        for (int c = 1; c <= 10; ++c)
            if (ChoiceLeadsSomewhere(c, rec)) last = c;
        // Slots after the last leading one are ignored, so ways out at 1 and 3 report the
        // paragraph for slot 2, while ways out at 1 and 2 report nothing.
        for (int c = 1; c < last; ++c)
            if (!ChoiceLeadsSomewhere(c, rec)) {
                gaps.push_back(n);
                break;
            }
    }
    EXPECT_TRUE(gaps.empty()) << ::testing::PrintToString(gaps);
}

}  // namespace
