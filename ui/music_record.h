// The game's tracks and the music record. A screen or a story event names
// the track it wants by recording it here; the shell's music rule
// (app/music_rule.h) decides what the device plays after each paint.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

enum class Track : std::uint8_t {
    kAtlantis,  // the two opening tracks, one picked at start-up
    kKazefuruChi,
    kTitle,
    kCastle,  // the castle town, and every place without a track of its own
    kWell,    // the old wells below the town
    kRemu,    // the river town Reme
    kRest,
    kBattle,  // a battle met on the way
    kBoss,    // a fixed battle of the story
    kWin,
    kItemGet,  // the loot after a battle
    kGameOver,
};

// How a track plays: on and on without a gap, or once and then silence.
enum class TrackPlay : std::uint8_t { kLoop, kOnce };

struct TrackInfo {
    Track track;
    const char* path;  // as the game opens it, relative to the run directory
    TrackPlay play;
};

// Every track the game can record, in the order of the enum.
std::span<const TrackInfo> AllTracks();
const TrackInfo& InfoOf(Track track);
// The entry whose path is `path`, or null (an empty or unknown name).
const TrackInfo* FindTrack(std::string_view path);

// Writes the track's file name into the music record; MusicNumber stays.
// (The rest, battle, victory and loot tracks.)
void RecordTrack(Track track);
// Writes the track's file name and MusicNumber (the title, story and
// game-over tracks: 1 title or castle, 2 well, 3 Reme, 100 game over).
void RecordTrack(Track track, std::int16_t number);
