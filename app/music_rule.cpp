#include "app/music_rule.h"

#include "common/random.h"
#include "common/state.h"
#include "ui/screen_ids.h"

namespace {

bool IsOpening(const TrackInfo* info) {
    return info != nullptr && (info->track == Track::kAtlantis || info->track == Track::kKazefuruChi);
}

// The title page (before and after its first paint) and its record menu.
bool OnTitlePage() { return (screen.tit == kTitle && screen.ScreenStep <= 1) || screen.tit == kRecordMenu; }

void Start(const MusicOutput& out, const TrackInfo& info) {
    screen.PlayingTrack = info.path;
    screen.PlayingTrackEnded = 0;
    if (out.device == nullptr) return;
    out.device->Close();
    if (!out.device->Open(info.path)) return;  // a missing track is silence
    if (info.play == TrackPlay::kLoop) out.device->PlayLooped();
    else out.device->Play(out.window);
}

}  // namespace

Track PlaceTrack() {
    switch (screen.MusicNumber) {
        case 2: return Track::kWell;
        case 3: return Track::kRemu;
        default: return Track::kCastle;
    }
}

void StartOpeningTrack(const MusicOutput& out) {
    const double r = GenerateRandomFraction();
    const Track opening = r * 100 > 50 ? Track::kAtlantis : Track::kKazefuruChi;
    RecordTrack(opening);
    Start(out, InfoOf(opening));
}

void StartPlayingTrack(const MusicOutput& out) {
    const TrackInfo* info = FindTrack(screen.PlayingTrack);
    if (info != nullptr && screen.PlayingTrackEnded == 0) Start(out, *info);
}

void UpdateMusic(const MusicOutput& out) {
    if (screen.tit == kParagraph) RecordTrack(PlaceTrack());
    // The rest screen plays the rest track however the party came to it (a
    // load from the title lands there with the title's track recorded).
    if (screen.tit == kRest) RecordTrack(Track::kRest);
    const bool opening_plays = IsOpening(FindTrack(screen.PlayingTrack)) && screen.PlayingTrackEnded == 0;
    if (opening_plays && OnTitlePage()) return;
    const TrackInfo* wanted = FindTrack(screen.MusicOpenParams.TrackName);
    if (wanted != nullptr && screen.PlayingTrack != wanted->path) Start(out, *wanted);
}

void HandleMusicDone(const MusicOutput& out) {
    if (out.device != nullptr && out.device->IsPlaying()) return;
    screen.PlayingTrackEnded = 1;
    UpdateMusic(out);
}
