// A fixture for scenario tests: the whole game started headless (window,
// silent music, virtual clock), driven by clicks and keys through the main loop.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/application.h"
#include "app/shell.h"
#include "common/state.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "ui/screen_ids.h"

class HeadlessGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameState();
        platform::UseVirtualClock(0);
        std::string error;
        ASSERT_TRUE(StartApplication(HeadlessDevices(&window_), &error)) << error;
    }
    void TearDown() override {
        EndApplication();
        platform::UseRealClock();
    }

    LoopEnd Run() { return RunMainLoop(); }
    void Click(int x, int y) { window_->PushClick(x, y); }
    void Key(int key) { window_->PushKey(key); }
    // The page of paragraph pr on the paragraph screen, as after an entry
    // that has run (its body does not run again); with `entry` the entry is
    // armed instead, as after a choice, and the body runs at this paint.
    void ShowParagraph(int pr, bool entry = false) {
        screen.tit = kParagraph;
        game.pr = static_cast<std::int16_t>(pr);
        game.prpage = 0;
        game.ParaEventsDone = entry ? 0 : 1;
        game.ClickedChoice = entry ? 1 : 0;
        InvalidateMainWindow();
        Run();
    }
    // Clicks and lets the frame it asks for be revealed.
    LoopEnd ClickAndReveal(int x, int y) {
        Click(x, y);
        return Run();
    }
    platform::HeadlessWindow* window_ = nullptr;
};
