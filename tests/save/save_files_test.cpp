// The files of a save: a save cut short at any step keeps the previous game,
// reading creates nothing, and the captions follow only a finished save.
#include <fstream>

#include "save_fixture.h"

namespace save_test {
namespace {

// The bytes of the three files of slot 2's save, and what else lies in the run directory.
struct SlotFiles {
    std::string record, names, captions;
    bool operator==(const SlotFiles&) const = default;
};

class SaveFilesTest : public SaveTest {
protected:
    SlotFiles Slot2() const { return {ReadBytes("save2.dat"), ReadBytes("pnamesave2.dat"), ReadBytes(kCaptionsFile)}; }
    // The first game saved into slot 2, the second one made ready.
    void SaveFirstGame() {
        FillGame(1);
        content.SaveSlotLabel[2] = "first";
        ASSERT_TRUE(SaveInto(2));
        first_ = LiveValues();
        firstFiles_ = Slot2();
        PrepareSecondGame();
    }
    void PrepareSecondGame() {
        FillGame(2);
        content.SaveSlotLabel[2] = "second";
        game.RestScreenNotice = 0;
    }
    // Nothing but the game's own files is left.
    void ExpectNoLeftovers() {
        for (const std::string& f : Files()) {
            EXPECT_EQ(f.find(".tmp"), std::string::npos) << f;
            EXPECT_EQ(f.find(".old"), std::string::npos) << f;
            EXPECT_EQ(f.find("journal"), std::string::npos) << f;
        }
    }
    // The slot loads and holds the first game, or the second.
    void ExpectSlot2Holds(bool second) {
        EXPECT_TRUE(Slot2() == (second ? secondFiles_ : firstFiles_));
        FillGame(9);
        const RecordCheck check = LoadFrom(2);
        ASSERT_TRUE(check.Accepted()) << check.detail;
        EXPECT_EQ(check.names, NamesFit::kMatches);
        EXPECT_TRUE(LiveValues() == (second ? second_ : first_));
        ReadSlotCaptions();
        EXPECT_EQ(content.SaveSlotLabel[2], second ? "second" : "first");
    }
    // How many file steps a whole save of the second game into slot 2 takes;
    // the files are then put back as they were.
    int StepsOfASave() {
        const bool had = platform::FileExists("save2.dat");
        const SlotFiles before = Slot2();
        PrepareSecondGame();
        platform::InjectFileFault(0);
        EXPECT_TRUE(SaveInto(2));
        const int steps = platform::FileStepsCounted();
        second_ = LiveValues();
        secondFiles_ = Slot2();
        PutBack(before, had);
        return steps;
    }
    void PutBack(const SlotFiles& files, bool had) {
        std::filesystem::remove("save2.dat");
        std::filesystem::remove("pnamesave2.dat");
        if (had) {
            WriteBytes("save2.dat", files.record);
            WriteBytes("pnamesave2.dat", files.names);
        }
        WriteBytes(kCaptionsFile, files.captions);
    }

    SavedValues first_, second_;
    SlotFiles firstFiles_, secondFiles_;
};

// A step that fails (a full or broken disk) ends the save: the old record,
// names file and captions come back as they were, and the rest screen says so.
TEST_F(SaveFilesTest, SaveCutShortAtAnyStepKeepsThePreviousGame) {
    SaveFirstGame();
    const int steps = StepsOfASave();
    ASSERT_GT(steps, 20);

    for (int n = 1; n <= steps; ++n) {
        SCOPED_TRACE("step " + std::to_string(n));
        PrepareSecondGame();
        platform::InjectFileFault(n);
        const bool saved = SaveInto(2);
        platform::InjectFileFault(0);
        EXPECT_EQ(game.RestScreenNotice, saved ? 0 : kNoticeSaveFailed);
        EXPECT_EQ(screen.tit, kRest);
        ExpectSlot2Holds(saved);
        ExpectNoLeftovers();
        PutBack(firstFiles_, true);  // the first game for the next step
    }
}

// The game stops dead at a step of the save (a crash, a power cut): the next
// start puts the files right, all three of the old save or all three of the
// new, the captions with them, and leaves nothing else behind.
TEST_F(SaveFilesTest, AGameStoppedAtAnyStepOfASaveStartsWithOneWholeSave) {
    SaveFirstGame();
    const int steps = StepsOfASave();

    bool sawOld = false, sawNew = false;
    for (int n = 1; n <= steps + 1; ++n) {
        SCOPED_TRACE("stopped at step " + std::to_string(n));
        PrepareSecondGame();
        platform::InjectFileCrash(n);
        SaveInto(2);
        platform::InjectFileFault(0);
        // The next start of the game.
        EXPECT_TRUE(FinishInterruptedSave());
        ExpectNoLeftovers();
        const bool second = ReadBytes("save2.dat") == secondFiles_.record;
        (second ? sawNew : sawOld) = true;
        ExpectSlot2Holds(second);
        PutBack(firstFiles_, true);
    }
    EXPECT_TRUE(sawOld);
    EXPECT_TRUE(sawNew);
}

// The same for the first save into a slot that held nothing: the files that
// were not there before are gone again.
TEST_F(SaveFilesTest, AFirstSaveStoppedHalfWayLeavesTheSlotEmpty) {
    content.SaveSlotLabel[1] = "kept";
    ASSERT_TRUE(SaveInto(1));
    const std::string captions = ReadBytes(kCaptionsFile);
    const int steps = StepsOfASave();
    int stoppedBefore = 0;
    for (int n = 1; n <= steps; ++n) {
        SCOPED_TRACE("stopped at step " + std::to_string(n));
        PrepareSecondGame();
        platform::InjectFileCrash(n);
        const bool saved = SaveInto(2);
        platform::InjectFileFault(0);
        EXPECT_TRUE(FinishInterruptedSave());
        ExpectNoLeftovers();
        if (saved || platform::FileExists("save2.dat")) {
            EXPECT_TRUE(Slot2() == secondFiles_);
            PutBack({"", "", captions}, false);
            continue;
        }
        ++stoppedBefore;
        EXPECT_FALSE(platform::FileExists("pnamesave2.dat"));
        EXPECT_EQ(ReadBytes(kCaptionsFile), captions);
        EXPECT_EQ(LoadFrom(2).verdict, RecordVerdict::kMissing);
    }
    EXPECT_GT(stoppedBefore, 10);
}

// What a save leaves when it stops is put right even when the journal is
// not one the game wrote: whatever was moved aside comes back, stray copies go.
TEST_F(SaveFilesTest, LeftoversAreClearedAtStartUp) {
    SaveFirstGame();
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;  // name, bytes ("" moves save2.dat there)
    };
    const Case cases[] = {
        {"stray copies of a save that stands",
         {{"save2.dat.old", "old"}, {"filename.dat.old", "old"}, {"save2.dat.tmp", "new"}, {"save.journal.tmp", "1"}}},
        {"a journal that is not ours, the record moved aside", {{"save.journal", "garbage"}, {"save2.dat.old", ""}}},
        {"a journal of slot 2, the record moved aside", {{"save.journal", "2 1 1 1\r\n"}, {"save2.dat.old", ""}}},
        {"the record moved aside, no journal", {{"save2.dat.old", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [name, bytes] : c.files) {
            if (bytes.empty()) std::filesystem::rename("save2.dat", name);
            else WriteBytes(name, bytes);
        }
        EXPECT_TRUE(FinishInterruptedSave());
        ExpectNoLeftovers();
        ExpectSlot2Holds(false);
    }
}

// The start after a save stopped half way puts back the old files of the
// slot the journal names, in every slot: the old record and names file,
// moved aside, replace the new record written half way, and the slot loads
// the game saved before.
TEST_F(SaveTest, AStoppedSaveIsUndoneInEverySlot) {
    for (int slot = 1; slot <= 3; ++slot) {
        SCOPED_TRACE(slot);
        FillGame(static_cast<unsigned>(slot));
        ASSERT_TRUE(SaveInto(slot));
        const SavedValues saved = LiveValues();
        const std::string record = RecordFileName(slot);
        const std::string names = NamesFileName(record);
        std::filesystem::rename(record, record + ".old");
        std::filesystem::rename(names, names + ".old");
        WriteBytes(record, "half");
        WriteBytes("save.journal", std::to_string(slot) + " 1 1 1\r\n");

        EXPECT_TRUE(FinishInterruptedSave());
        EXPECT_FALSE(platform::FileExists("save.journal"));
        EXPECT_FALSE(platform::FileExists(record + ".old"));
        FillGame(9);
        const RecordCheck check = LoadFrom(slot);
        ASSERT_TRUE(check.Accepted()) << check.detail;
        EXPECT_EQ(check.names, NamesFit::kMatches);
        EXPECT_TRUE(LiveValues() == saved);
    }
}

TEST_F(SaveTest, ReadingCreatesNoFile) {
    const RecordCheck check = LoadFrom(3);
    EXPECT_EQ(check.verdict, RecordVerdict::kMissing);
    EXPECT_EQ(game.RestScreenNotice, kNoticeNoRecord);
    ReadSlotCaptions();
    EXPECT_TRUE(Files().empty());
    EXPECT_EQ(content.SaveSlotLabel[1], "NO DATA");
}

TEST_F(SaveTest, CaptionsFileLabelsTheSlots) {
    content.SaveSlotLabel[1] = "one";
    content.SaveSlotLabel[3] = "three";
    ASSERT_TRUE(SaveInto(1));
    EXPECT_EQ(ReadBytes(kCaptionsFile), "one\r\nNO DATA\r\nthree\r\n");
    // A save writes the other slots' captions as the file has them: a caption
    // chosen for a save that was cancelled never labels a slot without it.
    content.SaveSlotLabel[1] = "cancelled";
    content.SaveSlotLabel[2] = "two";
    ASSERT_TRUE(SaveInto(2));
    EXPECT_EQ(ReadBytes(kCaptionsFile), "one\r\ntwo\r\nthree\r\n");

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

// The debug menu's toggles are not saved, and a load ends them when the
// record is taken (the mode itself comes back from it) or, from the title,
// refused; a refused load leaves a game in play with its toggles.
TEST_F(SaveTest, ALoadEndsTheDebugToggles) {
    screen.DebugMode = 1;
    ASSERT_TRUE(SaveInto(1));
    struct Case {
        int slot;
        LoadOrigin origin;
        bool accepted;
        int mode;
        int toggle;
    } cases[] = {{1, LoadOrigin::kGameInPlay, true, 1, 0},
                 {2, LoadOrigin::kGameInPlay, false, 2, 1},  // slot 2 holds no record
                 {2, LoadOrigin::kTitle, false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        screen.DebugMode = 2;
        game.EnemySeal = 1;
        game.DebugStatusAilment = 1;
        game.DebugMonsterSpell[1] = 7;
        game.DebugMonsterSpell[2] = 2;
        EXPECT_EQ(LoadFrom(c.slot, c.origin).Accepted(), c.accepted);
        EXPECT_EQ(game.EnemySeal, c.toggle);
        EXPECT_EQ(game.DebugStatusAilment, c.toggle);
        EXPECT_EQ(game.DebugMonsterSpell[1], 7 * c.toggle);
        EXPECT_EQ(game.DebugMonsterSpell[2], 2 * c.toggle);
        EXPECT_EQ(screen.DebugMode, c.mode);
    }
}

}  // namespace
}  // namespace save_test
