// The authored prologue and how-to-play texts: every page has its lines at
// the rows the pages are laid out for, and the reader rejects faulty rows.
#include "app/screen_texts.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/text.h"

namespace {

std::vector<int> Rows(const std::vector<ScreenTextLine>& lines) {
    std::vector<int> rows;
    for (const auto& l : lines) rows.push_back(l.y);
    return rows;
}

TEST(ScreenTextsTest, BuiltInPagesHaveTheirRows) {
    LoadScreenTexts();
    EXPECT_TRUE(ScreenTextProblems().empty()) << ScreenTextProblems().front();

    EXPECT_EQ(Rows(ScreenTexts.prologue[1]), (std::vector<int>{300}));
    EXPECT_EQ(Rows(ScreenTexts.prologue[2]), (std::vector<int>{300, 340}));
    EXPECT_EQ(Rows(ScreenTexts.prologue[3]), (std::vector<int>{60,  80,  120, 160, 200, 220, 240, 260, 280, 320, 360,
                                                               380, 420, 440, 480, 500, 520, 560, 580, 600, 640}));
    EXPECT_EQ(Rows(ScreenTexts.prologue[4]), (std::vector<int>{120, 140, 180, 220, 240, 260, 300, 320, 360, 380, 420,
                                                               440, 480, 500, 540, 560, 580, 620}));
    EXPECT_EQ(Rows(ScreenTexts.help[1]), (std::vector<int>{40, 80, 100, 120, 140, 160, 180, 200}));
    EXPECT_EQ(Rows(ScreenTexts.help[2]),
              (std::vector<int>{20, 40, 60, 80, 100, 120, 140, 160, 180, 200, 240, 260, 280, 300, 320}));
    // Help page 3 fills every row above the closing line at 420.
    EXPECT_EQ(Rows(ScreenTexts.help[3]), (std::vector<int>{20, 40, 60, 80, 100, 120, 140, 160, 180, 200, 220, 240, 260,
                                                           280, 300, 320, 340, 360, 380}));

    // The motto: 70 bytes of full-width Latin letters.
    ASSERT_EQ(ScreenTexts.prologue[1].size(), 1u);
    EXPECT_EQ(ScreenTexts.prologue[1][0].text.size(), 70u);
    for (int page = 1; page <= 4; ++page)
        for (const auto& line : ScreenTexts.prologue[page]) {
            EXPECT_EQ(line.x, kCentredLine);
            EXPECT_FALSE(line.text.empty());
            // A centred line stays on the screen.
            EXPECT_LE(line.text.size(), 120u) << Cp932ToUtf8(line.text);
        }

    // Help page 2: the headings and the 体力 line with its two continuation lines.
    const auto& help2 = ScreenTexts.help[2];
    EXPECT_EQ(Cp932ToUtf8(help2[0].text), "◆ステータスの説明◆");
    EXPECT_EQ(Cp932ToUtf8(help2[10].text), "◆画面右『詳細１』タブ◆");
    EXPECT_EQ(help2[2].x, 165);
    EXPECT_EQ(help2[3].x, 165);
    const char* terms[] = {"体力", "魔力", "腕力", "知性", "敏捷", "空腹", "疲労"};
    const int term_rows[] = {1, 4, 5, 6, 7, 8, 9};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Cp932ToUtf8(help2[term_rows[i]].text).rfind(terms[i], 0), 0u) << terms[i];

    // Help page 3: two pink lines on the map.
    const auto& help3 = ScreenTexts.help[3];
    for (const auto& line : help3) {
        const bool pink = line.y == 360 || line.y == 380;
        EXPECT_EQ(line.color, pink ? platform::Rgb(255, 205, 205) : platform::Rgb(255, 255, 255)) << line.y;
        EXPECT_EQ(line.x, 120);
    }
}

TEST(ScreenTextsTest, FaultyRowsAreLeftOutAndReported) {
    const std::string data = Utf8ToCp932(
        "# comment\n"
        "page\tx\ty\tcolour\ttext\n"
        "prologue2\tcentre\t300\twhite\t一行目\n"
        "prologue5\tcentre\t300\twhite\tno such page\n"
        "help1\t120\t900\twhite\tbelow the screen\n"
        "help1\tleft\t40\twhite\tbad x\n"
        "help3\t120\t360\tgreen\tbad colour\n"
        "help3\t120\t360\tpink\n"
        "\n"
        "help3\t120\t380\tpink\t地図\r\n");
    ParseScreenTexts(data);
    EXPECT_EQ(ScreenTextProblems().size(), 5u);
    ASSERT_EQ(ScreenTexts.prologue[2].size(), 1u);
    EXPECT_EQ(Cp932ToUtf8(ScreenTexts.prologue[2][0].text), "一行目");
    EXPECT_TRUE(ScreenTexts.help[1].empty());
    ASSERT_EQ(ScreenTexts.help[3].size(), 1u);
    EXPECT_EQ(Cp932ToUtf8(ScreenTexts.help[3][0].text), "地図");

    ParseScreenTexts("");
    EXPECT_EQ(ScreenTextProblems().size(), 1u);  // no header
    LoadScreenTexts();
}

}  // namespace
