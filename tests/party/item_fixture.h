// The game's own content and a new game, for the tests of items and spells
// outside battle: the content is loaded once and given back fresh to every
// test; a recording surface keeps the texts drawn.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/new_game.h"
#include "common/random.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "party/members.h"
#include "platform/font.h"
#include "platform/surface.h"
#include "story/party_view.h"
#include "ui/resources.h"
#include "ui/screen_ids.h"

namespace item_test {

inline std::string U(const std::string& cp932) { return Cp932ToUtf8(cp932); }

class ItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        static const ContentTables loaded = [] {
            LoadGameContent();
            std::string error;
            if (!platform::InitFonts(&error)) ADD_FAILURE() << error;
            CreateDrawingResources();
            InstallPartyStoryView();
            return content;
        }();
        ResetGameState();
        content = loaded;
        InitNewGameState();
        screen.tit = kParagraph;
        SetRandomSeed(12345);
        rec.Clear();
        dc.SetRecording(&rec);
        dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
        dc.SetTextColor(platform::Rgb(255, 255, 255));
        dc.SelectFont(FontBody);
    }

    // Companions 2 .. size-1 join (a size of 5 brings the guest as well).
    void PartyOf(int size) {
        if (size >= 2) SetUpSecondMember();
        if (size >= 3) SetUpThirdMember();
        if (size >= 4) SetUpFourthMember();
        game.PartySize = static_cast<std::int16_t>(size);
    }

    // Puts an item into a bag row with all six fields.
    static void PutRow(int slot, int row, int item, int count = 1, int durability = 0, int unidentified = 0,
                       int cursed = 0, int worn = 0) {
        const int fields[7] = {0, item, count, durability, unidentified, cursed, worn};
        for (int f = 1; f <= 6; ++f) game.Inventory[f][row][slot] = static_cast<std::int16_t>(fields[f]);
    }
    static std::vector<int> Row(int slot, int row) {
        std::vector<int> fields;
        for (int f = 1; f <= 6; ++f) fields.push_back(game.Inventory[f][row][slot]);
        return fields;
    }

    // The texts drawn at the result row n (x at the text origin), as UTF-8.
    std::vector<std::string> ResultLine(int n) const {
        std::vector<std::string> found;
        for (const auto& t : rec.texts)
            if (t.x == 0 && t.y == 20 * n) found.push_back(U(t.bytes));
        return found;
    }
    std::vector<std::string> TextsAt(int x, int y) const {
        std::vector<std::string> found;
        for (const auto& t : rec.texts)
            if (t.x == x && t.y == y) found.push_back(U(t.bytes));
        return found;
    }
    bool Drew(const std::string& utf8) const {
        for (const auto& t : rec.texts)
            if (U(t.bytes) == utf8) return true;
        return false;
    }
    std::string LogLine(int i) const { return screen.LogTag[i] == 0 ? std::string() : U(screen.LogLine[i]); }

    platform::Surface dc{1024, 768};
    platform::Recording rec;
};

}  // namespace item_test
