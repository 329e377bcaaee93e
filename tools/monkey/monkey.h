// The monkey: the whole headless game played by a seeded stream of random
// events, its state checked after every event.
//
// Clicks lean toward the places that act on the current screen (found by
// trying clicks on a copy of the state), the rest go anywhere; keys, the
// music-finished notification, bursts of clicks before the frame is painted,
// and rarely Esc or a close, after which a new game starts. After each event
// the state must hold (a paragraph with a record, the party's size and slots,
// hit and magic points, counts and gold, a screen with a paint and a click
// case, a finished reveal), the story page must offer a way on, the event must
// take less than a second, and when several events in a row changed nothing
// the state is tried for a trap: every click cell of the window is clicked on
// a copy of the state; when none changes anything, the player is trapped.
//
// A failure carries the events of the current game, which replay it exactly:
// the game's seed and the events, one line (see FormatTrail). A crash, a
// sanitizer report or a bounds abort prints the same line before the program
// ends.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace monkey {

struct Event {
    enum Kind : char {
        kClick = 'c',      // left-button release at x, y
        kKey = 'k',        // key x (a platform key code)
        kMusicDone = 'm',  // the music-finished notification
        kEscape = 'e',     // the Esc key
        kClose = 'q',      // the window's close button
        kBurst = 'b',      // the next x events arrive together, before any paint
    };
    Kind kind = kClick;
    int x = 0;
    int y = 0;
};

// One game's replay: "seed=S c12,40 k13 m b2 c1,1 c5,5 e" (see ParseTrail);
// a game that started in the story names its paragraph: "seed=S at=P ...".
std::string FormatTrail(std::uint32_t gameSeed, const std::vector<Event>& events, int startParagraph = -1);
// Reads FormatTrail's line (a leading "MONKEY REPLAY:" is allowed). False on
// anything else. `startParagraph` (when given) is -1 for a game from the title.
bool ParseTrail(std::string_view text, std::uint32_t& gameSeed, std::vector<Event>& events,
                int* startParagraph = nullptr);

struct Options {
    std::uint32_t seed = 1;  // the monkey's own stream
    long events = 1000;      // events in all, over every game
    // The game's picture folder, linked into the run folder as grh (empty: none).
    std::string pictureDir;
    int quietBeforeTrapCheck = 25;  // events in a row that changed nothing before the trap check
    // A trap check at least this often (events), whatever the events changed:
    // a trap whose screen changes something at every click (a clock, a
    // counter) while offering no way on is found too. 0: only when quiet.
    int trapCheckEvery = 500;
    bool printProgress = false;  // a line to stderr every 10000 events
    // Runs after each new game has started, before its first frame (a test
    // that builds a trap on purpose installs it here).
    std::function<void()> afterStart;
    bool trace = false;  // a line to stderr after every event: screen, step, paragraph, page
    // Random play from the title stays near the start of the story. With
    // this, every game starts instead on a paragraph of the story that some
    // choice or scripted body leads to, drawn from the game's seed, entered as that choice
    // enters it (its body runs) with a new game's party: every region is
    // reached. The replay line names the paragraph.
    bool startAnywhere = false;
    // A new game after this many events of one game (0: only after a quit or
    // the end of the game); with startAnywhere, many short games reach more.
    long eventsPerGame = 0;
    // The paragraph a replayed game starts on (-1: the title); set by Replay's
    // caller from the replay line.
    int startParagraph = -1;
};

struct Report {
    bool failed = false;
    std::string failure;  // what went wrong
    std::string replay;   // the failing game's trail (FormatTrail)
    long events = 0;      // events played
    long games = 0;       // games started
    long trapChecks = 0;
    std::map<int, long> screens;     // events ending on each screen
    std::map<int, long> paragraphs;  // events ending on each paragraph
};

// Plays options.events events from new games; stops at the first failure.
Report Run(const Options& options);

// Replays one game's trail with the same checks; the report fails where the
// original run failed.
Report Replay(std::uint32_t gameSeed, const std::vector<Event>& events, const Options& options);

}  // namespace monkey
