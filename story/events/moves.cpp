// Music and map moves: the tracks a place plays and the steps a body makes on
// the map.
//
// A row with no run function is declared (its key and the paragraphs it may
// redirect to) but not written yet: the script runs nothing there.
#include "story/events/families.h"

#include "story/event_script.h"

namespace {

// The track of a place (args[0]: 1 the castle town, 2 the wells, 3 Reme).
void PlayPlaceTrack(const EventBody& row, platform::Surface&) { PickStoryMusic(row.args[0]); }

constexpr EventBody kMoveBodies[] = {
    {1, PlayPlaceTrack, {1}, {}},
    {100, nullptr, {}, {278}},
    {909, nullptr, {}, {996}},
    {911, nullptr, {}, {964}},
    {916, nullptr, {}, {949}},
    {918, nullptr, {}, {963}},
    {934, nullptr, {}, {971}},
};

}  // namespace

std::span<const EventBody> MoveBodies() { return kMoveBodies; }
