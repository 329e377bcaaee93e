// Save tests: a fresh game and content in a run directory of their own.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/new_game.h"
#include "common/random.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "platform/files.h"
#include "platform/font.h"
#include "save/record_fields.h"
#include "save/save_game.h"
#include "ui/resources.h"
#include "ui/screen_ids.h"

namespace save_test {

// Every value of the record, gathered in list order (to compare two games).
struct SavedValues : RecordVisitor {
    std::vector<int> numbers;
    std::vector<std::string> names;
    void Value(std::int16_t& v, bool, FieldRange) override { numbers.push_back(v); }
    void NameLength(std::int16_t& length, std::string& name, int) override {
        numbers.push_back(length);
        names.push_back(name);
    }
    void Floor(std::int16_t& item, std::int16_t& count, int) override {
        numbers.push_back(item);
        numbers.push_back(count);
    }
    void HitEffects(const std::array<std::int16_t*, kSavedHitEffects>& seen) override {
        for (std::int16_t* s : seen) numbers.push_back(*s);
    }
    void MarkedValue(std::int16_t& v) override { numbers.push_back(v); }
    void Extension(const char*, std::int16_t& v, FieldRange) override { numbers.push_back(v); }
    bool operator==(const SavedValues& o) const { return numbers == o.numbers && names == o.names; }
};

inline SavedValues ValuesOf(const SaveTargets& t) {
    SavedValues v;
    VisitSaveRecord(v, t);
    return v;
}
inline SavedValues LiveValues() { return ValuesOf(LiveSaveTargets()); }

// Fills every saved value with a value of its range, drawn from a seeded
// sequence: names of every length up to the capacity, floor entries the
// plain layout cannot hold, every hit-effect bit.
class Filler : public RecordVisitor {
public:
    explicit Filler(unsigned seed) : state_(seed) {}
    void Value(std::int16_t& v, bool, FieldRange r) override {
        if (r.paragraph) {
            do v = static_cast<std::int16_t>(Draw(1, 2000));
            while (content.gopr[v] == 0);
            return;
        }
        v = static_cast<std::int16_t>(Draw(r.low, r.high));
    }
    void NameLength(std::int16_t&, std::string& name, int capacity) override {
        name.clear();
        const int length = Draw(0, capacity);
        while (static_cast<int>(name.size()) + 2 <= length) name += "\x8a\xbf";  // 漢 in CP932
        if (static_cast<int>(name.size()) < length) name += static_cast<char>('a' + Draw(0, 25));
    }
    void Floor(std::int16_t& item, std::int16_t& count, int) override {
        item = static_cast<std::int16_t>(Draw(0, 9) == 0 ? Draw(327, 400) : Draw(0, 326));
        count = static_cast<std::int16_t>(Draw(0, 9) == 0 ? Draw(100, 32767) : Draw(0, 99));
    }
    void HitEffects(const std::array<std::int16_t*, kSavedHitEffects>& seen) override {
        for (std::int16_t* s : seen) *s = static_cast<std::int16_t>(Draw(0, 1));
    }
    void MarkedValue(std::int16_t& v) override { v = static_cast<std::int16_t>(Draw(-32768, 32767)); }
    void Extension(const char*, std::int16_t& v, FieldRange r) override {
        v = static_cast<std::int16_t>(Draw(r.low, r.high));
    }

private:
    int Draw(int low, int high) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        const unsigned long long span = static_cast<unsigned long long>(high - low) + 1;
        return low + static_cast<int>((state_ >> 33) % span);
    }
    unsigned long long state_;
};

inline void FillGame(unsigned seed) {
    Filler filler(seed);
    VisitSaveRecord(filler, LiveSaveTargets());
}

inline std::string ReadBytes(const std::string& path) {
    std::string bytes;
    platform::ReadWholeFile(path, 1 << 24, bytes);
    return bytes;
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// What a new game holds of the saved values: the start-up values, then the
// new game's (a record that cannot be loaded from the title leaves this).
inline SavedValues NewGameValues() {
    ResetSavedValues();
    InitNewGameState();
    return LiveValues();
}

// Makes an empty run directory for the current test and moves into it.
inline std::filesystem::path EnterFreshRunDirectory(const std::string& prefix) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        (prefix + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    return dir;
}

class SaveTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ResetGameState();
        LoadGameContent();
        std::string error;
        platform::InitFonts(&error);
        CreateDrawingResources();
    }
    void SetUp() override {
        ResetGameState();
        ResetSavedValues();
        for (int s = 1; s <= 3; ++s) content.SaveSlotLabel[s] = "NO DATA";
        StartNewGameHook = InitNewGameState;
        InitNewGameState();
        game.pr = 1;
        platform::InjectFileFault(0);
        home_ = std::filesystem::current_path();
        dir_ = EnterFreshRunDirectory("save_test_");
    }
    void TearDown() override {
        platform::InjectFileFault(0);
        std::filesystem::current_path(home_);
        std::filesystem::remove_all(dir_);
    }
    // Saves the game into a slot as the confirmed save row does.
    bool SaveInto(int slot) {
        game.SaveFileName = RecordFileName(slot);
        return SaveGame();
    }
    RecordCheck LoadFrom(int slot, LoadOrigin origin = LoadOrigin::kGameInPlay) {
        game.SaveFileName = RecordFileName(slot);
        return LoadGame(origin);
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path home_, dir_;
};

}  // namespace save_test
