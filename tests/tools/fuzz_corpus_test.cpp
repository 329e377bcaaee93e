// Every fuzz target's seed corpus, replayed through the target's own entry
// under the test build's sanitizers: each input must be refused or accepted
// without a report, an abort or a bounds stop.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/content.h"
#include "tools/fuzz/fuzz_entry.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

int Replay(int (*entry)(const std::uint8_t*, std::size_t), const std::string& input) {
    return entry(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

struct Target {
    const char* name;  // its corpus folder under tools/fuzz/corpus
    int (*entry)(const std::uint8_t*, std::size_t);
};

class FuzzCorpus : public ::testing::TestWithParam<Target> {
protected:
    // The content loaders' target leaves its tables behind: load them again.
    void TearDown() override { LoadGameContent(); }
};

TEST_P(FuzzCorpus, EveryInputReplaysCleanly) {
    const std::filesystem::path dir = std::filesystem::path(FUZZ_CORPUS_DIR) / GetParam().name;
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(Replay(GetParam().entry, ReadAll(entry.path())), 0);
        ++replayed;
    }
    EXPECT_GT(replayed, 0) << "no seed in " << dir;
    // The empty input, which every corpus run starts with.
    EXPECT_EQ(Replay(GetParam().entry, std::string()), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, FuzzCorpus,
    ::testing::Values(Target{"save_record", FuzzSaveRecord}, Target{"names_captions", FuzzNamesAndCaptions},
                      Target{"field_reader", FuzzFieldReader}, Target{"content_data", FuzzContentData},
                      Target{"paragraph_data", FuzzParagraphData}, Target{"picture_header", FuzzPictureHeader}),
    [](const ::testing::TestParamInfo<Target>& info) { return std::string(info.param.name); });

// The kept records of the save tests (as written now, with the checked
// block, and as written before it) with their names file whole and cut, as
// inputs that reach the end of the record.
TEST(FuzzCorpusKeptRecord, ReplaysThroughTheRecordTarget) {
    const std::filesystem::path dir = SAVE_TEST_DATA_DIR;
    const std::string names = ReadAll(dir / "fixture_pnamesave1.dat");
    for (const char* record : {"fixture_checked_save1.dat", "fixture_save1.dat"}) {
        SCOPED_TRACE(record);
        const std::string bytes = ReadAll(dir / record);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(Replay(FuzzSaveRecord, bytes + "\xff\xfe" + names), 0);
        EXPECT_EQ(Replay(FuzzSaveRecord, bytes + "\xff\xfe" + names.substr(0, 3) + "\xff\xfe" + "a\r\nb\r\n"), 0);
        EXPECT_EQ(Replay(FuzzSaveRecord, bytes.substr(0, bytes.find("#end"))), 0);
    }
}

}  // namespace
