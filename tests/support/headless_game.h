// A fixture for scenario tests: the whole game started headless (window,
// silent music, virtual clock) by the play driver, driven by clicks and keys
// through the main loop.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/application.h"
#include "common/state.h"
#include "platform/window.h"
#include "tools/play/game_driver.h"
#include "ui/screen_ids.h"

class HeadlessGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(game_.Start(play::Untitled(), &error)) << error;
        window_ = &game_.Window();
    }
    void TearDown() override { game_.Stop(); }

    LoopEnd Run() { return game_.Settle(); }
    void Click(int x, int y) { game_.Click(x, y); }
    void Key(int key) { game_.Key(key); }
    // The page of paragraph pr on the paragraph screen, as after an entry
    // that has run (its body does not run again); with `entry` the entry is
    // armed instead, as after a choice, and the body runs at this paint.
    void ShowParagraph(int pr, bool entry = false) {
        if (entry) play::EnterAsChoice(pr);
        else play::ShowPage(pr);
        Run();
    }
    // Clicks and lets the frame it asks for be revealed.
    LoopEnd ClickAndReveal(int x, int y) { return game_.ClickAndSettle(x, y); }
    play::Game game_;
    platform::HeadlessWindow* window_ = nullptr;
};
