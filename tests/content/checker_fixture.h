// A fixture for tests of the content checker's rules: every test starts from
// the game's content freshly loaded and leaves it so for the next one.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "content/content.h"
#include "tools/contentcheck/contentcheck.h"

class CheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        content = ContentTables();
        LoadGameContent();
        contentcheck::SetProgressStream(nullptr);
    }
    void TearDown() override {
        content = ContentTables();
        LoadGameContent();
    }
    // The differences that one rule finds in the loaded content.
    static int Differences(const std::string& rule) {
        contentcheck::Report report;
        EXPECT_TRUE(contentcheck::RunRule(rule, report)) << rule;
        return report.Differences();
    }
};
