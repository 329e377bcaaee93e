// A fixture for scenario tests: the whole game started headless (window,
// silent music, virtual clock), driven by clicks and keys through the main loop.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/application.h"
#include "common/state.h"
#include "platform/clock.h"
#include "platform/window.h"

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
    // Clicks and lets the frame it asks for be revealed.
    LoopEnd ClickAndReveal(int x, int y) {
        Click(x, y);
        return Run();
    }

    platform::HeadlessWindow* window_ = nullptr;
};
