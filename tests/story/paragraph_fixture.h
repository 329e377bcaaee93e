// A small story built in the test, for the paragraph screen's tests: a few
// paragraph records with their texts, attributes and choices, a fresh game
// state, a recording surface and fixture bodies for the event script.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/random.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "platform/surface.h"
#include "story/event_script.h"
#include "story/paragraph_battle_hooks.h"
#include "ui/resources.h"
#include "ui/screen_table.h"

namespace story_fixture {

struct Choice {
    int slot;
    int target;
    std::string label;  // UTF-8
    int stepX = 0;
    int stepY = 0;
};

struct Paragraph {
    int number;
    std::vector<std::string> lines;  // UTF-8; "" is a page break
    int kind = 0;                    // 0 safe, 1 no rest, 2 dangerous, 3 new map
    int area = 1;
    std::vector<Choice> choices = {};
    int enclosure = 1;  // enclosed: the scene draws no sky
    int statm = 0;
};

// Replaces the paragraph records by the given paragraphs (in ascending
// number; the first should be paragraph 0, which owns record 0).
inline void BuildStory(std::vector<Paragraph> paragraphs) {
    std::sort(paragraphs.begin(), paragraphs.end(),
              [](const Paragraph& a, const Paragraph& b) { return a.number < b.number; });
    content.gopr.Fill(0);
    content.ParaFirstLine.Fill(0);
    content.ParaAttr.Fill(0);
    content.ParaLineText.Fill(std::string());
    content.ChoiceLabel.Fill(std::string());
    content.ChoiceTarget.Fill(0);
    content.ChoiceStepX.Fill(0);
    content.ChoiceStepY.Fill(0);
    int line = 1;
    int rec = 0;
    for (const Paragraph& p : paragraphs) {
        content.gopr[p.number] = static_cast<std::int16_t>(rec);
        content.ParaFirstLine[rec] = static_cast<std::int16_t>(line);
        for (const std::string& text : p.lines) content.ParaLineText[line++] = Utf8ToCp932(text);
        content.ParaAttr[0][rec] = static_cast<std::int16_t>(p.area);
        content.ParaAttr[1][rec] = static_cast<std::int16_t>(p.kind);
        content.ParaAttr[2][rec] = static_cast<std::int16_t>(p.enclosure);
        content.ParaAttr[4][rec] = static_cast<std::int16_t>(p.statm);
        for (const Choice& c : p.choices) {
            content.ChoiceTarget[c.slot][rec] = static_cast<std::int16_t>(c.target);
            content.ChoiceStepX[c.slot][rec] = static_cast<std::int16_t>(c.stepX);
            content.ChoiceStepY[c.slot][rec] = static_cast<std::int16_t>(c.stepY);
            if (c.slot <= 8) content.ChoiceLabel[rec * 8 + c.slot - 1] = Utf8ToCp932(c.label);
        }
        ++rec;
    }
    content.ParaRecordCount = static_cast<std::int16_t>(rec);
    content.ParaFirstLine[rec] = static_cast<std::int16_t>(line);
}

// The texts drawn in white (the text itself, not its shadow), as UTF-8.
struct DrawnText {
    int x;
    int y;
    std::string text;
};
inline std::vector<DrawnText> WhiteTexts(const platform::Recording& rec) {
    std::vector<DrawnText> out;
    for (const platform::RecordedText& t : rec.texts)
        if (t.color == platform::Rgb(255, 255, 255)) out.push_back({t.x, t.y, Cp932ToUtf8(t.bytes)});
    return out;
}
inline bool DrewText(const platform::Recording& rec, const std::string& utf8) {
    for (const DrawnText& t : WhiteTexts(rec))
        if (t.text == utf8) return true;
    return false;
}
inline bool DrewTextAt(const platform::Recording& rec, int x, int y, const std::string& utf8) {
    for (const DrawnText& t : WhiteTexts(rec))
        if (t.x == x && t.y == y && t.text == utf8) return true;
    return false;
}

// Counts of the battle starts the paragraph screen asked for.
inline int randomEncounterStarts = 0;
inline int bossBattleStarts = 0;
inline void CountRandomEncounter(platform::Surface&) { ++randomEncounterStarts; }
inline void CountBossBattle(platform::Surface&) { ++bossBattleStarts; }

// A fresh game on the fixture story: a party of one at full health, the
// clock at noon on 4/10, the paragraph screen showing paragraph 0.
class ParagraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        // Made once: a surface keeps pointers to the fonts it has drawn with.
        static const bool resourcesMade = (CreateDrawingResources(), true);
        (void)resourcesMade;
        content = ContentTables{};
        SetRandomSeed(12345);
        game.PartySize = 1;
        screen.SelectedMember = 1;
        screen.PanelOffsetY = 26;
        game.CombatantHP[1] = 30;
        game.CombatantMaxHP[1] = 30;
        game.CombatantHunger[1] = 800;
        game.CombatantBaseStr[1] = 10;
        game.CombatantBaseAgi[1] = 10;
        game.CombatantBaseInt[1] = 10;
        for (int e = 1; e <= 6; ++e) game.EquipRow[e][1] = 20;
        game.GameClock[1] = 4;
        game.GameClock[2] = 10;
        game.GameClock[3] = 12;
        game.GameClock[4] = 0;
        game.WeatherNow = 1;
        screen.tit = 0;
        dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
        dc.SelectFont(FontBody);
        dc.SetRecording(&recording);
        randomEncounterStarts = 0;
        bossBattleStarts = 0;
        StartRandomEncounterHook = &CountRandomEncounter;
        StartBossBattleHook = &CountBossBattle;
    }
    void TearDown() override {
        ClearScreenTable();
        UseEventBodies({});
        StartRandomEncounterHook = nullptr;
        StartBossBattleHook = nullptr;
    }

    platform::Surface dc{1024, 768};
    platform::Recording recording;
};

}  // namespace story_fixture
