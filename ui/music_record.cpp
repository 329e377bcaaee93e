/*
 * Keeps one constant table of tracks and looks entries up by enum value or by path; recording a
 * track only stores its path in the shared screen state and plays nothing.
 */
#include "ui/music_record.h"

#include "common/state.h"

namespace {

// Row order must follow the Track enum, because InfoOf indexes with the enum value: Track::kTitle
// is 2, so its row is third.
constexpr TrackInfo kTracks[] = {
    {Track::kAtlantis, "./music/atlantis.mp3", TrackPlay::kOnce},
    {Track::kKazefuruChi, "./music/kazefuru-chi.mp3", TrackPlay::kOnce},
    {Track::kTitle, "./music/title.mp3", TrackPlay::kLoop},
    {Track::kCastle, "./music/castle.mp3", TrackPlay::kLoop},
    {Track::kWell, "./music/well.mp3", TrackPlay::kLoop},
    {Track::kRemu, "./music/remu.mp3", TrackPlay::kLoop},
    {Track::kRest, "./music/rest.mp3", TrackPlay::kLoop},
    {Track::kBattle, "./music/battle.mp3", TrackPlay::kLoop},
    {Track::kBoss, "./music/boss.mp3", TrackPlay::kLoop},
    {Track::kWin, "./music/win.mp3", TrackPlay::kOnce},
    {Track::kItemGet, "./music/itemget.mp3", TrackPlay::kOnce},
    {Track::kGameOver, "./music/gameover.mp3", TrackPlay::kOnce},
};

}  // namespace

std::span<const TrackInfo> AllTracks() { return kTracks; }

const TrackInfo& InfoOf(Track track) { return kTracks[static_cast<int>(track)]; }

const TrackInfo* FindTrack(std::string_view path) {
    // Compares characters, not pointers, and the match is exact: "music/title.mp3" without the
    // leading "./" finds nothing.
    for (const TrackInfo& info : kTracks)
        if (path == info.path) return &info;
    return nullptr;
}

void RecordTrack(Track track) { screen.MusicOpenParams.TrackName = InfoOf(track).path; }

void RecordTrack(Track track, std::int16_t number) {
    screen.MusicNumber = number;
    RecordTrack(track);
}
