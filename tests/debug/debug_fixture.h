// Debug tool tests: the game's content, a new game with the debug mode on,
// the table of screens, and a recording surface for the pages.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/dispatch.h"
#include "app/new_game.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "tests/app/app_test_support.h"
#include "ui/screen_ids.h"

namespace debug_test {

class DebugTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ResetGameState();
        LoadGameContent();
    }
    void SetUp() override {
        ResetGameState();
        InitNewGameState();
        InitScreenTable();
        screen.DebugMode = 1;
        screen.tit = kDebugMenu;
    }
    // A click on the current screen at (x, y), as the window procedure hands it over.
    void Click(int x, int y) {
        screen.ClickX = static_cast<std::int16_t>(x);
        screen.ClickY = static_cast<std::int16_t>(y);
        screen.RepaintWanted = 0;
        HandleScreenClick();
    }
    // Paints the current screen onto a fresh recording frame.
    void Paint() {
        frame_ = std::make_unique<app_test::RecordingFrame>();
        DispatchScreen(frame_->dc);
    }
    // The text drawn at (x, y), as UTF-8 ("" when none).
    std::string TextAt(int x, int y) const {
        for (const platform::RecordedText& t : frame_->rec.texts)
            if (t.x == x && t.y == y) return Cp932ToUtf8(t.bytes);
        return "";
    }
    const platform::RecordedText* Drawn(int x, int y) const {
        for (const platform::RecordedText& t : frame_->rec.texts)
            if (t.x == x && t.y == y) return &t;
        return nullptr;
    }
    std::unique_ptr<app_test::RecordingFrame> frame_;
};

}  // namespace debug_test
