// The words of a way and the map tab agree: a choice whose label names the
// compass direction it goes (「北へ進む」, 「西の回廊へ」) steps the party's
// cell that way on the map (east and south positive), never the other way
// and never only across it. A name that begins with a compass word is told
// apart by a direction in front of it (「北の西の通りへ」 goes north).
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "content/content.h"
#include "content/paragraphs.h"
#include "story/world_route_map.h"
#include "tests/story/story_ways.h"

namespace {

struct Direction {
    int x = 0, y = 0;  // the named way; 0 where the words name none
    std::string words;
};

// The compass word at `at` of a UTF-8 label (one kanji, three bytes), as a step.
bool CompassAt(std::string_view text, std::size_t at, int& x, int& y) {
    static constexpr std::pair<std::string_view, std::pair<int, int>> kWords[] = {
        {"北", {0, -1}}, {"南", {0, 1}}, {"東", {1, 0}}, {"西", {-1, 0}}};
    for (const auto& [word, step] : kWords)
        if (text.substr(at, word.size()) == word) {
            x += step.first;
            y += step.second;
            return true;
        }
    return false;
}

// The direction a label names for its way: one or two compass words before
// 「の」 at its start (「北の西の通りへ」, 「北西の干上がった貯水池へ」) or after
// a clause's end (「林を抜けて東の分かれ道へ」), or before 「へ」 anywhere
// (「回廊を北へ進む」). A remark in full-width brackets names none.
Direction NamedDirection(std::string label) {
    const std::string open = "（", close = "）";
    for (std::size_t at; (at = label.find(open)) != std::string::npos;) {
        const std::size_t end = label.find(close, at);
        label.erase(at, end == std::string::npos ? std::string::npos : end + close.size() - at);
    }
    constexpr std::size_t kKanji = 3;
    const auto compassRun = [&](std::size_t at, Direction& d) {
        std::size_t n = 0;
        while (n < 2 && CompassAt(label, at + n * kKanji, d.x, d.y)) ++n;
        if (n > 0) d.words = label.substr(at, n * kKanji);
        return at + n * kKanji;
    };
    Direction d;
    const std::size_t after = compassRun(0, d);
    if (!d.words.empty() && label.compare(after, 3, "の") == 0) return d;
    for (std::size_t at = 0; at + kKanji <= label.size(); ++at) {
        Direction here;
        const std::size_t end = compassRun(at, here);
        if (here.words.empty()) continue;
        const bool afterAClause =
            at >= kKanji && (label.compare(at - kKanji, 3, "て") == 0 || label.compare(at - kKanji, 3, "、") == 0);
        if (label.compare(end, 3, "へ") == 0 || (afterAClause && label.compare(end, 3, "の") == 0)) return here;
    }
    return {};
}

TEST(MapSteps, TheWordsOfALabelAreReadForTheDirectionOfItsWay) {
    struct Case {
        const char* label;
        int x, y;
    };
    const Case cases[] = {
        {"北の大通りへ出る", 0, -1},
        {"回廊を西へ進む", -1, 0},
        {"北の西の通りへ", 0, -1},
        {"北西の干上がった貯水池へ", -1, -1},
        {"東の西の通りへ戻る", 1, 0},
        {"林を抜けて東の分かれ道へ", 1, 0},
        {"門を出て、西の坂道へ", -1, 0},
        {"下町の南の細い通りへ", 0, 0},  // a name, no direction in front of it
        {"鉄の梯子を登る", 0, 0},
        {"東門へ（許可証がなければ通れない）", 0, 0},  // 「東門」 is the gate's name
        {"坂を下りる（北の塔へは戻れない）", 0, 0},    // a remark names no way
    };
    for (const Case& c : cases) {
        const Direction d = NamedDirection(c.label);
        EXPECT_EQ(d.x, c.x) << c.label;
        EXPECT_EQ(d.y, c.y) << c.label;
    }
}

TEST(MapSteps, ALabelThatNamesADirectionStepsThatWayOnTheMap) {
    LoadGameContent();
    int named = 0;
    std::vector<std::string> faults;
    for (int n = 0; n < 10000; ++n) {
        if (n > 0 && !story_ways::HasRecord(n)) continue;
        const int rec = content.gopr[n];
        for (int c = 1; c <= 8; ++c) {
            const int dx = content.ChoiceStepX[c][rec], dy = content.ChoiceStepY[c][rec];
            if (content.ChoiceTarget[c][rec] == 0 || (dx == 0 && dy == 0) || (dx == kNewMapStep && dy == kNewMapStep))
                continue;
            const std::string label = Cp932ToUtf8(content.ChoiceLabel[rec * 8 + c - 1]);
            const Direction d = NamedDirection(label);
            if (d.words.empty()) continue;
            ++named;
            // Each named way is gone some way (a way not named may be gone too).
            const bool along = (d.x == 0 || dx * d.x > 0) && (d.y == 0 || dy * d.y > 0);
            if (!along)
                faults.push_back(std::to_string(n) + " -> " + std::to_string(content.ChoiceTarget[c][rec]) + " 「" +
                                 label + "」 names " + d.words + " but steps (" + std::to_string(dx) + "," +
                                 std::to_string(dy) + ")");
        }
    }
    EXPECT_GT(named, 500);  // most of the ways between places name where they go
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

}  // namespace
