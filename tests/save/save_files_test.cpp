// The files of a save: a save cut short at any step keeps the previous game,
// reading creates nothing, and the captions follow only a finished save.
#include <fstream>

#include "save_fixture.h"

namespace save_test {
namespace {

TEST_F(SaveTest, SaveCutShortAtAnyStepKeepsThePreviousGame) {
    FillGame(1);
    content.SaveSlotLabel[2] = "first";
    ASSERT_TRUE(SaveInto(2));
    const SavedValues first = LiveValues();

    // How many file steps a whole save takes.
    FillGame(2);
    content.SaveSlotLabel[2] = "second";
    platform::InjectFileFault(0);
    ASSERT_TRUE(SaveInto(3));
    const int steps = platform::FileStepsCounted();
    ASSERT_GT(steps, 10);
    const SavedValues second = LiveValues();

    for (int n = 1; n <= steps; ++n) {
        SCOPED_TRACE("step " + std::to_string(n));
        FillGame(2);
        content.SaveSlotLabel[2] = "second";
        game.RestScreenNotice = 0;
        const std::string captionsBefore = ReadBytes(kCaptionsFile);
        platform::InjectFileFault(n);
        const bool saved = SaveInto(2);
        platform::InjectFileFault(0);
        EXPECT_EQ(game.RestScreenNotice, saved ? 0 : 3);
        EXPECT_EQ(screen.tit, 5);
        if (!saved) {
            EXPECT_EQ(ReadBytes(kCaptionsFile), captionsBefore);
        }

        FillGame(9);
        const RecordCheck check = LoadFrom(2);
        ASSERT_TRUE(check.Accepted()) << check.detail;
        EXPECT_TRUE(LiveValues() == (saved ? second : first));
        for (const std::string& f : Files()) EXPECT_EQ(f.find(".tmp"), std::string::npos) << f;

        if (saved) {  // back to the first game for the next step
            FillGame(1);
            content.SaveSlotLabel[2] = "first";
            ASSERT_TRUE(SaveInto(2));
        }
    }
}

TEST_F(SaveTest, ACrashBetweenTheRenamesLoadsThePairKeptAside) {
    FillGame(4);
    ASSERT_TRUE(SaveInto(1));
    const SavedValues kept = LiveValues();
    // As left by a save that stopped after moving the old pair aside and
    // putting only the new names file in place.
    std::filesystem::rename("save1.dat", "save1.dat.old");
    std::filesystem::rename("pnamesave1.dat", "pnamesave1.dat.old");
    std::ofstream("pnamesave1.dat") << "other names";
    FillGame(6);
    ASSERT_TRUE(LoadFrom(1).Accepted());
    EXPECT_TRUE(LiveValues() == kept);
}

TEST_F(SaveTest, ReadingCreatesNoFile) {
    const RecordCheck check = LoadFrom(3);
    EXPECT_FALSE(check.Accepted());
    EXPECT_EQ(game.RestScreenNotice, 1);
    ReadSlotCaptions();
    EXPECT_TRUE(Files().empty());
    EXPECT_EQ(content.SaveSlotLabel[1], "NO DATA");
}

TEST_F(SaveTest, CaptionsFileLabelsTheSlots) {
    content.SaveSlotLabel[1] = "one";
    content.SaveSlotLabel[3] = "three";
    ASSERT_TRUE(SaveInto(1));
    EXPECT_EQ(ReadBytes(kCaptionsFile), "one\r\nNO DATA\r\nthree\r\n");

    struct Case {
        const char* bytes;
        const char* first;
        const char* third;
    };
    const Case cases[] = {
        {"a\r\nb\r\nc\r\nstale tail\r\n", "a", "c"},
        {"only one\r\n", "only one", "kept"},
        {"", "kept", "kept"},
    };
    for (const Case& c : cases) {
        std::ofstream(kCaptionsFile, std::ios::binary | std::ios::trunc) << c.bytes;
        for (int s = 1; s <= 3; ++s) content.SaveSlotLabel[s] = "kept";
        ReadSlotCaptions();
        EXPECT_EQ(content.SaveSlotLabel[1], c.first);
        EXPECT_EQ(content.SaveSlotLabel[3], c.third);
    }
}

TEST_F(SaveTest, SlotCaptionNamesTheMomentAndTheArea) {
    struct Case {
        int month, day, hour, minute;
        const char* start;
    };
    const Case cases[] = {{10, 25, 14, 0, "10月25日 14：00 "}, {11, 3, 9, 30, "11月3日 9：30 "}};
    for (const Case& c : cases) {
        game.GameClock[kClockMonth] = static_cast<std::int16_t>(c.month);
        game.GameClock[kClockDay] = static_cast<std::int16_t>(c.day);
        game.GameClock[kClockHour] = static_cast<std::int16_t>(c.hour);
        game.GameClock[kClockMinute] = static_cast<std::int16_t>(c.minute);
        const int area = content.ParaAttr[kAttrArea][content.gopr[game.pr]];
        EXPECT_EQ(Cp932ToUtf8(ComposeSlotCaption()), std::string(c.start) + Cp932ToUtf8(content.AreaName[area]));
    }
}

// The debug menu's toggles are not saved, and a load ends them whether the
// record is taken (the mode itself comes back from it) or refused.
TEST_F(SaveTest, ALoadEndsTheDebugToggles) {
    screen.DebugMode = 1;
    ASSERT_TRUE(SaveInto(1));
    struct Case {
        int slot;
        bool accepted;
        int mode;
    } cases[] = {{1, true, 1}, {2, false, 0}};  // slot 2 holds no record
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        game.EnemySeal = 1;
        game.DebugStatusAilment = 1;
        game.DebugMonsterSpell[1] = 7;
        game.DebugMonsterSpell[2] = 2;
        EXPECT_EQ(LoadFrom(c.slot).Accepted(), c.accepted);
        EXPECT_EQ(game.EnemySeal, 0);
        EXPECT_EQ(game.DebugStatusAilment, 0);
        EXPECT_EQ(game.DebugMonsterSpell[1], 0);
        EXPECT_EQ(game.DebugMonsterSpell[2], 0);
        EXPECT_EQ(screen.DebugMode, c.mode);
    }
}

}  // namespace
}  // namespace save_test
