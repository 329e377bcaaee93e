// Every track the game can record is in the run directory and decodes
// through the platform's music layer (SDL's dummy audio driver where no
// sound card is; the silent device where no audio at all).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/music.h"
#include "ui/music_record.h"

namespace {

std::filesystem::path FileOf(const TrackInfo& info) {
    const std::string path = info.path;  // "./music/..."
    return std::filesystem::path(GAME_RUN_DIR) / path.substr(2);
}

TEST(MusicTracks, EveryTrackTheGameCanRecordExistsAndDecodes) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto music = platform::CreateMusicDevice();
    ASSERT_NE(music, nullptr);
    std::uintmax_t total = 0;
    for (const TrackInfo& info : AllTracks()) {
        const std::filesystem::path file = FileOf(info);
        ASSERT_TRUE(std::filesystem::is_regular_file(file)) << file;
        total += std::filesystem::file_size(file);
        EXPECT_TRUE(music->Open(file.string())) << file;
        if (!music->IsSilent()) {
            music->PlayLooped();
            EXPECT_TRUE(music->IsPlaying()) << file;
        }
        music->Close();
    }
    EXPECT_LT(total, 30u * 1000 * 1000);  // all tracks together
}

TEST(MusicTracks, TheTableFollowsTheEnumAndFindsEachTrackByItsName) {
    int i = 0;
    for (const TrackInfo& info : AllTracks()) {
        EXPECT_EQ(static_cast<int>(info.track), i++);
        EXPECT_EQ(&InfoOf(info.track), &info);
        EXPECT_EQ(FindTrack(info.path), &info);
    }
    EXPECT_EQ(i, 12);
    EXPECT_EQ(FindTrack(""), nullptr);
    EXPECT_EQ(FindTrack("./music/title.mp3x"), nullptr);
    // The openings and the cues play once; the places and scenes loop.
    for (Track once : {Track::kAtlantis, Track::kKazefuruChi, Track::kWin, Track::kItemGet, Track::kGameOver})
        EXPECT_EQ(InfoOf(once).play, TrackPlay::kOnce);
    for (Track loop :
         {Track::kTitle, Track::kCastle, Track::kWell, Track::kRemu, Track::kRest, Track::kBattle, Track::kBoss})
        EXPECT_EQ(InfoOf(loop).play, TrackPlay::kLoop);
}

}  // namespace
