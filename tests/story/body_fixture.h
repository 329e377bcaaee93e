// The game's own scripted bodies run one at a time on the real content: a
// fresh game state with the hero alone at noon, a body picked by its key.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "party/record.h"
#include "platform/surface.h"
#include "story/event_script.h"

namespace body_fixture {

class BodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Other tests of this program build stories of their own: every test
        // here starts from the game's content, loaded once.
        static const ContentTables loaded = [] {
            LoadGameContent();
            return content;
        }();
        content = loaded;
        UseEventBodies({});
        ResetGameState();
        game.PartySize = 1;
        screen.SelectedMember = 1;
        screen.tit = 0;
        for (int s = 1; s <= 5; ++s) {
            game.CombatantHP[s] = 20;
            game.CombatantMaxHP[s] = 20;
            for (int e = 1; e <= 6; ++e) game.EquipRow[e][s] = kEmptyRow;
        }
        game.GameClock[kClockMonth] = 4;
        game.GameClock[kClockDay] = 10;
        game.GameClock[kClockHour] = 12;
    }

    // Runs the body of `key` as the entry's first run does.
    void Run(int key) {
        game.pr = static_cast<std::int16_t>(key);
        for (const EventBody& row : GameEventBodies()) {
            if (row.key != key) continue;
            ASSERT_NE(row.run, nullptr) << "body " << key;
            row.run(row, dc);
            return;
        }
        FAIL() << "no body " << key;
    }
    static void Flags(std::initializer_list<std::pair<int, int>> flags) {
        for (const auto& [flag, value] : flags) game.StoryFlag[flag] = static_cast<std::int16_t>(value);
    }
    static bool Paused() { return screen.tit == 1 && screen.ScreenStep == 6; }
    static int Count(int slot, int item) {
        int n = 0;
        for (int row = 0; row < kBagRows; ++row)
            if (game.Inventory[kInvItem][row][slot] == item) n += game.Inventory[kInvCount][row][slot];
        return n;
    }
    static void PutRow(int slot, int row, int item, int count = 1) {
        game.Inventory[kInvItem][row][slot] = static_cast<std::int16_t>(item);
        game.Inventory[kInvCount][row][slot] = static_cast<std::int16_t>(count);
    }
    // The UTF-8 text of a log line.
    static std::string LogLine(int line) { return Cp932ToUtf8(screen.LogLine[line]); }

    platform::Surface dc{1024, 768};
};

}  // namespace body_fixture
