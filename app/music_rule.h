// Which track plays. The screens and the story record the track they want in
// the music record (ui/music_record.h); after every composed paint, and when
// a track ends, the rule below picks the track that should sound:
//
// 1. On the story page (kParagraph) the place's track: MusicNumber 2 the old
//    wells, 3 Reme, any other value the castle town. It is also written into
//    the music record, so that the screens opened over the story (pauses,
//    popups, the map) keep it, and after a rest, a battle, a victory or the
//    loot the place's track comes back.
// 2. On the rest screen the rest track, also written into the music record,
//    so that the screens opened from it (the sleep, the save and load
//    confirmations) keep it; a load from the title lands there too.
// 3. While the opening track picked at start-up still plays, the title page
//    and its record menu leave it playing; the title track takes over when
//    the opening ends or the player moves on (prologue, how to play, a load).
// 4. On any other screen, the track in the music record: a screen joins the
//    rule by recording its track when it is painted.
//
// The wanted track starts only when it is not the track started last, so a
// repaint never restarts a track. The openings, the victory, the loot and the
// game over play once and then leave silence; every other track loops inside
// the mixer, without a gap.
#pragma once

#include "platform/music.h"
#include "platform/window.h"
#include "ui/music_record.h"

// Where the tracks sound: the music device (none: silence) and the window
// that hears when a track played once has ended.
struct MusicOutput {
    platform::MusicDevice* device = nullptr;
    platform::Window* window = nullptr;
};

// The place's track of the story page, from MusicNumber.
Track PlaceTrack();
// Picks one of the two opening tracks at even odds (the first random
// fraction above 0.5: atlantis), records it and starts it once.
void StartOpeningTrack(const MusicOutput& out);
// Starts on the device the track the game is playing (PlayingTrack), unless
// it has ended: for a device that arrives after the track was picked.
void StartPlayingTrack(const MusicOutput& out);
// Applies the rule after a composed paint.
void UpdateMusic(const MusicOutput& out);
// The device's end-of-track notification: the track started last has ended
// (a notice that arrives after its track was replaced finds the device
// playing the new one and changes nothing); then the rule applies.
void HandleMusicDone(const MusicOutput& out);
