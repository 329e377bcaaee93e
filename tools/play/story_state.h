// A state of the story as the tools that play it along many ways know it:
// the whole game cloned, what the paragraph bodies read (learned while the
// story is played), the key states are merged on and the actions a player
// has at the shown page. Shared by the story explorer and its judge
// (tools/explorer) and the continuity check (tools/continuity).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "story/event_script.h"
#include "tools/routes/route_play.h"
#include "tools/snapshot/game_snapshot.h"

namespace story_state {

using Snapshot = GameSnapshot;

// The explorer's own dice (the game's are the state's): a number below `n`.
struct Draw {
    std::uint64_t s;
    int Below(int n) {
        s ^= s >> 12;
        s ^= s << 25;
        s ^= s >> 27;
        return static_cast<int>((s * 0x2545F4914F6CDD1DULL >> 33) % static_cast<std::uint64_t>(std::max(1, n)));
    }
};

// What the bodies read, learned while the story is played.
struct Learned {
    std::set<std::pair<int, int>> flags;  // FlagIs(flag, value)
    // Every flag a body reads (FlagIs, FlagBelow, and the two the script
    // reads itself: the theatre's guard and the ambush's stages).
    std::set<int> flagsRead = {102, 181};
    std::set<int> items;  // PartyHoldsItem(item), and the items taken
    std::set<int> sizes;  // PartySizeIs(size)
    std::set<int> hours;  // the hours where an hour test's answer changes
    std::set<int> gold;   // the prices taken in gold
    bool deadline = false, parity = false;
    std::map<int, std::set<int>> itemsReadAt;  // paragraph -> the items its body asks for
    // Moves whenever a band is learned (a price, an hour, the deadline, the
    // day's parity): keys made before it are not comparable with later ones.
    int version = 0;
};
extern Learned learned;

// The story's read observer that fills `learned`.
void Observe(StoryRead what, int first, int second);

// A session of play for a search: starts the headless game, observes what
// the bodies read and leaves every pixel alone (the drawing calls run, no
// frame is ever looked at); the destructor undoes all three and puts the
// battle hooks back.
class PlaySession {
public:
    PlaySession() = default;
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;
    ~PlaySession();
    // False with `error` when the game does not start.
    bool Start(std::string* error);
    route::Player& player() { return player_; }

private:
    route::Player player_;
    bool started_ = false;
};

std::unique_ptr<Snapshot> Take();
using play::Restore;

using play::GoldCarried;
// Takes gold coins from the party's bags until it carries `gold`, or one
// coin in each row that holds coins (a purse spent on gear and meals the
// searches do not play).
void SpendGoldDownTo(int gold);
// Puts gold coins into the party's bags until it carries `gold` (the hero's
// row of coins first, else the first empty row of a member who has one).
void GiveGoldUpTo(int gold);
std::set<int> ItemsCarried();
// The days from the date of `now` to that of `due` by the game's calendar
// (months of 30 and 31 days, counted on across a month's and the year's end),
// negative once the deadline is behind (as the game compares dates).
int DaysBeforeDeadline(const ClockValue& now, const ClockValue& due);
// A story flag's value above this is merged with it in the keys and facts.
inline constexpr int kFlagCap = 6;
// What the story reads, as the bytes states are merged on.
std::string StoryKey();
// The single facts of a state, sorted: what a state holds that another may
// hold all of (the flags' values, the items, the members, the gold bands).
std::vector<std::int64_t> Facts();
// Runs every body on random copies of the shown state to learn which flags
// they read; the game is left as it was.
void LearnWhatBodiesRead(std::span<const EventBody> bodies);
// The actions a player has at the shown page: each choice, the pick-up
// entry, resting until the next band's hour and sleeping, and each item
// whose story hook the page accepts.
std::vector<route::Step> ActionsHere();
// Puts items into the hero's bag: onto a row of the same item, or the first
// empty row.
void PutInHerosBag(int item, int amount);
// An act of `kind` at the shown page, with `value`.
route::Step ActHere(route::StepKind kind, int value);

// The bodies the script runs: a test's fixture story's, or the game's.
std::span<const EventBody> Bodies();
// The services' ways back (a shop's way out, an inn's, a door's): the bodies
// whose redirects are all the places that one body of their family records
// as the party walks in (the shop entries and inn lobbies, the door
// approaches), so that the way back leads only where the party came from,
// whatever the redirects declare.
std::set<int> WaysBack();

// The values in order, a space between, cut after `most` of them (" ...").
std::string JoinSet(const std::set<int>& values, std::size_t most = 60);

}  // namespace story_state
