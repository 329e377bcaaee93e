// Music and map moves: the tracks a place records and the steps the theatre's
// doors make on the map (the door choices themselves move the party nowhere).
#include "story/event_script.h"
#include "story/events/families.h"
#include "story/world_route_map.h"

namespace {

using Row = const EventBody&;
using Dc = platform::Surface&;

// The track of a place (args[0]: 1 the castle town, 2 the wells, 3 Reme).
void PlayPlaceTrack(Row row, Dc) { PickStoryMusic(row.args[0]); }

// The wells' track, and the way on once the lantern is taken.
void Move100(Row, Dc) {
    PickStoryMusic(2);
    if (FlagIs(104, 1)) RedirectTo(278);
}

void Move909(Row, Dc) {
    if (FlagIs(82, 2)) {
        RedirectTo(996);
        return;
    }
    MovePartyOnMap(1, 0);
}

void Move911(Row, Dc) {
    if (FlagIs(101, 0)) {
        SetFlag(101, 1);
        RedirectTo(964);
        MovePartyOnMap(1, 0);
    }
}

void Move916(Row, Dc) {
    if (FlagIs(84, 1)) {
        RedirectTo(949);
        MovePartyOnMap(0, 1);
    }
}

void Move918(Row, Dc) {
    if (FlagIs(82, 1)) {
        RedirectTo(963);
        MovePartyOnMap(0, 1);
        return;
    }
    SetFlag(118, 1);
}

void Move934(Row, Dc) {
    if (FlagIs(102, 0) || FlagIs(82, 1) || FlagIs(118, 1)) {
        RedirectTo(971);
        return;
    }
    MovePartyOnMap(0, 1);
}

constexpr EventBody kMoveBodies[] = {
    {1, PlayPlaceTrack, {1}, {}}, {100, Move100, {}, {278}}, {909, Move909, {}, {996}}, {911, Move911, {}, {964}},
    {916, Move916, {}, {949}},    {918, Move918, {}, {963}}, {934, Move934, {}, {971}},
};

}  // namespace

std::span<const EventBody> MoveBodies() { return kMoveBodies; }
