#include "ui/message_log.h"

#include <gtest/gtest.h>

#include <string>

#include "common/state.h"
#include "common/text.h"

namespace {

class MessageLogTest : public ::testing::Test {
protected:
    void SetUp() override { ResetGameState(); }

    void Append(const std::string& text, std::int16_t tag) {
        game.LineBuffer = text;
        screen.NextLogTag = tag;
        AppendLogLine();
    }
};

TEST_F(MessageLogTest, FillsTheFirstEmptyLineWhileTheLastIsFree) {
    for (int i = 0; i < 5; ++i) Append("line" + std::to_string(i), 11);
    Append("sixth", 2);
    EXPECT_EQ(screen.LogLine[5], "sixth");
    EXPECT_EQ(screen.LogTag[5], 2);
    EXPECT_EQ(screen.LogTag[6], 0);

    // Lines 0 and 1 emptied (as the paragraph screen does): the next append
    // goes to line 0, out of the order of appending.
    screen.LogTag[0] = 0;
    screen.LogTag[1] = 0;
    Append("again", 11);
    EXPECT_EQ(screen.LogLine[0], "again");
    EXPECT_EQ(screen.LogTag[1], 0);
}

TEST_F(MessageLogTest, ScrollsOnceTheLastLineIsInUseAndMovesGapsUp) {
    for (int i = 0; i <= 18; ++i) Append("L" + std::to_string(i), 1);
    screen.LogTag[7] = 0;  // a gap
    Append("new", 3);
    EXPECT_EQ(screen.LogLine[0], "L1");
    EXPECT_EQ(screen.LogTag[6], 0);  // the gap moved up with the lines
    EXPECT_EQ(screen.LogLine[17], "L18");
    EXPECT_EQ(screen.LogLine[18], "new");
    EXPECT_EQ(screen.LogTag[18], 3);
    EXPECT_EQ(game.TextScratch, "L18");  // the scroll goes through the scratch text
}

TEST_F(MessageLogTest, FormulaLinesNeedDebugMode) {
    struct Case {
        std::int16_t debug;
        bool kept;
    } cases[] = {{0, false}, {1, true}, {2, false}, {3, false}};  // armed (2) is not on
    for (const Case& c : cases) {
        ResetGameState();
        screen.DebugMode = c.debug;
        Append("formula", kLogTagFormula);
        EXPECT_EQ(screen.LogTag[0] == kLogTagFormula, c.kept) << "DebugMode " << c.debug;
    }
}

TEST_F(MessageLogTest, HoldsLinesUpTo120BytesAndGoesOnInTheNextLineBetweenCharacters) {
    // The break line of a battle turn: exactly the 120 bytes of a log line.
    std::string break_line;
    for (int i = 0; i < 25; ++i) break_line += SJIS("－");
    break_line += SJIS("　Ｂ　ｒ　ｅ　ａ　ｋ　");
    for (int i = 0; i < 24; ++i) break_line += SJIS("－");
    ASSERT_EQ(break_line.size(), 120u);
    Append(break_line, 11);
    EXPECT_EQ(screen.LogLine[0], break_line);
    EXPECT_EQ(screen.LogTag[1], kLogTagEmpty);

    // The two bytes of "剣" would pass the 120th: the line ends before it and
    // the rest goes on in the next line, under the same tag.
    const std::string long_line = std::string(119, 'a') + SJIS("剣") + "tail";
    Append(long_line, 3);
    EXPECT_EQ(screen.LogLine[1], std::string(119, 'a'));
    EXPECT_EQ(screen.LogLine[2], SJIS("剣") + "tail");
    EXPECT_EQ(screen.LogTag[1], 3);
    EXPECT_EQ(screen.LogTag[2], 3);

    // A line a member's weapon passes through, with a long name on both sides.
    const std::string name = SJIS("ライトニングボール1");
    const std::string pass = SJIS("ラスティンは、") + name + SJIS("を攻撃した。しかし、攻撃は") + name +
                             SJIS("の身体を突き抜けてしまいダメージを与えられない！");
    ASSERT_GT(pass.size(), 120u);
    Append(pass, 2);
    EXPECT_EQ(screen.LogLine[3] + screen.LogLine[4], pass);

    // Scrolling keeps both parts in order.
    for (int i = 5; i <= 18; ++i) Append("filler", 11);
    Append("last", 11);
    EXPECT_EQ(screen.LogLine[0], std::string(119, 'a'));
    EXPECT_EQ(screen.LogLine[1], SJIS("剣") + "tail");
    EXPECT_EQ(screen.LogLine[18], "last");
}

TEST_F(MessageLogTest, ColoursByTag) {
    struct Case {
        std::int16_t tag;
        platform::Color color;
    } cases[] = {
        {1, platform::Rgb(120, 170, 255)},  {2, platform::Rgb(120, 255, 120)},  {3, platform::Rgb(160, 160, 160)},
        {4, platform::Rgb(210, 160, 120)},  {5, platform::Rgb(255, 60, 60)},    {9, platform::Rgb(255, 60, 60)},
        {10, platform::Rgb(255, 255, 255)}, {11, platform::Rgb(205, 205, 205)}, {12, platform::Rgb(255, 60, 60)},
    };
    for (const Case& c : cases) EXPECT_EQ(LogTagColor(c.tag), c.color) << "tag " << c.tag;
}

}  // namespace
