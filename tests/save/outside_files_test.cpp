// Something that is not a regular file in place of a save file (a named
// pipe, a folder, a device, a link to one of them): every reader refuses it
// at once, without waiting on it, and gives the answer its file gives when it
// cannot be read; a save replaces it without waiting either.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "save_fixture.h"

namespace save_test {
namespace {

struct Kind {
    const char* what;
    bool (*make)(const std::string& path);  // false: this machine cannot make it
};

bool MakePipe(const std::string& path) { return ::mkfifo(path.c_str(), 0644) == 0; }
bool MakeFolder(const std::string& path) { return std::filesystem::create_directory(path); }
bool MakeDevice(const std::string& path) { return ::mknod(path.c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0; }
bool LinkToNullDevice(const std::string& path) {
    std::filesystem::create_symlink("/dev/null", path);
    return true;
}
bool LinkToPipe(const std::string& path) {
    return MakePipe(path + ".target") && (std::filesystem::create_symlink(path + ".target", path), true);
}
bool LinkToFolder(const std::string& path) {
    return MakeFolder(path + ".target") && (std::filesystem::create_symlink(path + ".target", path), true);
}

const Kind kKinds[] = {
    {"a named pipe", MakePipe},
    {"a folder", MakeFolder},
    {"a device", MakeDevice},
    {"a link to /dev/null", LinkToNullDevice},
    {"a link to a named pipe", LinkToPipe},
    {"a link to a folder", LinkToFolder},
};

class OutsideFilesTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        FillGame(4);
        content.SaveSlotLabel[1] = "saved";
        ASSERT_TRUE(SaveInto(1));
        saved_ = LiveValues();
        names_ = game.CombatantName[1];
    }
    // Puts `kind` in place of `path`; false when it cannot be made here.
    bool Replace(const std::string& path, const Kind& kind) {
        std::filesystem::remove_all(path);
        std::filesystem::remove_all(path + ".target");
        return kind.make(path);
    }
    // Fails the test (instead of hanging it) when a reader waits on the file.
    struct Watchdog {
        Watchdog() { ::alarm(20); }
        ~Watchdog() { ::alarm(0); }
    };
    SavedValues saved_;
    std::string names_;
};

TEST_F(OutsideFilesTest, TheRecordIsRefusedAsDamagedAndTheGameInPlayKept) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.what);
        if (!Replace("save1.dat", kind)) continue;
        FillGame(9);
        const SavedValues inPlay = LiveValues();
        Watchdog watch;
        const RecordCheck check = LoadFrom(1);
        EXPECT_EQ(check.verdict, RecordVerdict::kUnreadable) << check.detail;
        EXPECT_EQ(game.RestScreenNotice, kNoticeDamagedRecord);
        EXPECT_TRUE(LiveValues() == inPlay);
    }
}

TEST_F(OutsideFilesTest, TheNamesFileIsPassedOverAndTheRecordLoads) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.what);
        if (!Replace("pnamesave1.dat", kind)) continue;
        FillGame(9);
        game.CombatantName[1] = "in play";
        Watchdog watch;
        const RecordCheck check = LoadFrom(1);
        ASSERT_TRUE(check.Accepted()) << check.detail;
        EXPECT_EQ(check.names, NamesFit::kMissing);
        EXPECT_EQ(game.RestScreenNotice, 0);
        EXPECT_EQ(game.CombatantName[1], "in play");  // the names keep their text
    }
}

TEST_F(OutsideFilesTest, TheCaptionsAreLeftAsTheyStand) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.what);
        if (!Replace(kCaptionsFile, kind)) continue;
        content.SaveSlotLabel[1] = "held";
        Watchdog watch;
        ReadSlotCaptions();
        EXPECT_EQ(content.SaveSlotLabel[1], "held");
    }
}

// A save never waits on what stands in place of its files or its own
// temporary files; a pipe or a link in the way is replaced by the new file.
TEST_F(OutsideFilesTest, ASaveReplacesAPipeOrALinkWithoutWaiting) {
    const std::vector<std::string> places = {"save1.dat",        "pnamesave1.dat", kCaptionsFile,     "save1.dat.tmp",
                                             "filename.dat.tmp", "save.journal",   "save.journal.tmp"};
    for (const std::string& place : places) {
        for (const Kind& kind : kKinds) {
            if (std::string(kind.what).find("folder") != std::string::npos) continue;
            SCOPED_TRACE(place + ": " + kind.what);
            if (!Replace(place, kind)) continue;
            FillGame(4);
            content.SaveSlotLabel[1] = "saved";
            {
                Watchdog watch;
                ASSERT_TRUE(SaveInto(1));
            }
            FillGame(9);
            ASSERT_TRUE(LoadFrom(1).Accepted());
            EXPECT_TRUE(LiveValues() == saved_);
            ReadSlotCaptions();
            EXPECT_EQ(content.SaveSlotLabel[1], "saved");
            std::filesystem::remove_all(place + ".target");
        }
    }
}

// A folder in place of a save file is left as it is: that save fails, says
// so and leaves nothing behind, and the other slots save as before.
TEST_F(OutsideFilesTest, AFolderInTheWayFailsOnlyTheSaveItStandsIn) {
    for (const std::string place :
         {"save1.dat", "pnamesave1.dat", kCaptionsFile, "save1.dat.old", "save1.dat.tmp", "filename.dat.old"}) {
        SCOPED_TRACE(place);
        const std::string captions = ReadBytes(kCaptionsFile);
        const std::string record = ReadBytes("save1.dat");
        std::filesystem::remove(place);
        std::filesystem::create_directory(place);
        game.RestScreenNotice = 0;
        EXPECT_FALSE(SaveInto(1));
        EXPECT_EQ(game.RestScreenNotice, kNoticeSaveFailed);
        EXPECT_TRUE(platform::IsFolder(place));
        if (place != "save1.dat") {
            EXPECT_EQ(ReadBytes("save1.dat"), record);
        }
        for (const std::string& f : Files()) {
            if (f != place) {
                EXPECT_EQ(f.find('.', f.find(".dat") + 1), std::string::npos) << f;
            }
        }
        if (place.find(kCaptionsFile) == std::string::npos) {
            EXPECT_EQ(ReadBytes(kCaptionsFile), captions);
            EXPECT_TRUE(SaveInto(2));
            EXPECT_TRUE(LoadFrom(2).Accepted());
        }
        std::filesystem::remove(place);
        ASSERT_TRUE(SaveInto(1));
    }
}

}  // namespace
}  // namespace save_test
