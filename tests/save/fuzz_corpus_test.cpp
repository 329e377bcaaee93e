// The record reader's fuzz target, replayed over its seed corpus and the kept
// record: every input is refused or accepted without a sanitizer report.
#include <cstdint>

#include "save/record_reader.h"
#include "save_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace save_test {
namespace {

void Replay(const std::string& input) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

TEST_F(SaveTest, FuzzSeedCorpusReplays) {
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SAVE_FUZZ_CORPUS_DIR)) {
        SCOPED_TRACE(entry.path().filename().string());
        Replay(ReadBytes(entry.path().string()));
        ++replayed;
    }
    EXPECT_GT(replayed, 0);

    // The kept record with its names, as one input: accepted.
    const std::string dir = SAVE_TEST_DATA_DIR;
    const std::string record = ReadBytes(dir + "/fixture_save1.dat");
    const std::string names = ReadBytes(dir + "/fixture_pnamesave1.dat");
    Replay(record + "\xff\xfe" + names);
    auto staged = std::make_unique<StagedGame>();
    EXPECT_TRUE(ReadSaveRecord(record, &names, staged->Targets()).Accepted());
}

}  // namespace
}  // namespace save_test
