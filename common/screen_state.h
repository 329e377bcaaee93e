// Screen state: what the window shows and the input in flight, the display
// settings, the drawing origins and the message log.
#pragma once

#include <cstdint>
#include <string>

#include "common/table.h"

// The music record: the track chosen last. Routines that choose a track
// write its file name here; the shell's music rule decides what plays.
struct MusicRecord {
    std::string TrackName;

    bool operator==(const MusicRecord&) const = default;
};

struct ScreenState {
    std::int16_t tit = 0;  // current screen 0..39
    std::int16_t ScreenStep =
        0;  // sub-state of the screen: 0 title due, 1..4 pages, 5 finished, 6 pause, 100 battle pending
    std::int16_t InfoTab = 0;         // tab of the info panel 0..5
    std::int16_t SelectedMember = 0;  // slot chosen in the party panel
    std::int16_t ClickX = 0;          // last left-button release that counted
    std::int16_t ClickY = 0;
    // Set by a click case when the click changed what the next frame shows;
    // cleared before every click case runs.
    std::int16_t RepaintWanted = 0;
    // Set by a click case that ends the game (the quit confirmation, the
    // game over's second click); the shell quits once the click is handled.
    std::int16_t QuitRequested = 0;
    // The shell's latches: a paint asked for and not run yet; the quit
    // message posted (nothing more is handled or revealed).
    std::int16_t PaintPending = 0;
    std::int16_t QuitPosted = 0;

    // The band-by-band reveal of the last composed frame.
    std::int16_t RevealActive = 0;  // 1 while a reveal runs
    std::int16_t RevealPass = 0;    // 0..19, the line offset within each band of 20
    std::int16_t RevealLine = 0;    // 0..38, the band whose line comes next
    std::int16_t RevealDelay = 0;   // ms of pause after each pass (10, 20, 30)

    // Settings (saved with the game).
    std::int16_t DisplaySpeed = 0;      // 1 fast, 2 normal, 3 slow
    std::int16_t AutoIllustration = 0;  // 1: the paragraph picture is shown by itself
    std::int16_t AutoHelp = 0;          // 1: the battle help opens when a battle starts
    std::int16_t DebugMode = 0;         // 0 off, 2 armed, 1 on
    std::int16_t SavedFieldTwenty = 0;  // carried in the save record
    float VersionNumber = 0.0f;         // shown on the title page

    // The save record chosen (1..3); 100 is the second-click latch of the
    // victory and game-over screens.
    std::int16_t SaveSlot = 0;
    // 1 from the click that confirms a save or a load (or picks a record on
    // the title) to the paint that carries it out: a paint the window system
    // asks for by itself never saves or loads.
    std::int16_t FileStepArmed = 0;
    // 1 when the title's record menu picked the record that the armed load
    // step reads: no game is in play, and a record that cannot be loaded
    // gives way to a new game. 0 for a load chosen on the rest screen.
    std::int16_t LoadFromTitle = 0;
    // The row of the next result line under the paragraph text.
    std::int16_t ResultRow = 0;
    // The latch of the game-over screen: 0 when the screen opens, 1 once its
    // first click has counted.
    std::int16_t GameOverLatch = 0;
    // The screen that the last paint drew (-1 before the first paint).
    std::int16_t PaintedScreen = -1;

    // Music: the track chosen last and the number of the last title, story
    // or game-over track (1 title or castle, 2 well, 3 remu, 100 game over).
    MusicRecord MusicOpenParams;
    std::int16_t MusicNumber = 0;
    // The track the shell started last ("" before the first, and when none),
    // and 1 once it has ended (only tracks played once end).
    std::string PlayingTrack;
    std::int16_t PlayingTrackEnded = 0;

    // Drawing origins of the text and of the lower panel.
    std::int16_t TextOriginX = 0;
    std::int16_t TextOriginY = 0;
    std::int16_t PanelOffsetY = 0;  // y offset of the panels: 26 beside a paragraph, -360 in the battle view

    // Work values of the star and streak drawings (no state between calls).
    std::int16_t StarX = 0;
    std::int16_t StarY = 0;
    std::int16_t StarX2 = 0;
    std::int16_t StarY2 = 0;

    // Message log: 19 lines, each with its tag (0 = empty).
    TextTable<18> LogLine{"LogLine"};
    Int16Table<18> LogTag{"LogTag"};
    std::int16_t NextLogTag = 0;  // tag of the next appended line

    bool operator==(const ScreenState&) const = default;
};
