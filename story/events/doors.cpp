// The door locks: the dial doors and the locked rooms behind them.
//
// A row with no run function is declared (its key and the paragraphs it may
// redirect to) but not written yet: the script runs nothing there.
#include "story/events/families.h"

namespace {

constexpr EventBody kDoorBodies[] = {
    {27, nullptr, {}, {}},
    {141, nullptr, {}, {136, 137, 138, 139}},
    {151, nullptr, {}, {}},
    {153, nullptr, {}, {}},
    {154, nullptr, {}, {}},
    {155, nullptr, {}, {}},
    {157, nullptr, {}, {}},
    {159, nullptr, {}, {}},
    {160, nullptr, {}, {}},
    {161, nullptr, {}, {}},
    {200, nullptr, {}, {196, 197}},
    {201, nullptr, {}, {}},
    {202, nullptr, {}, {}},
    {203, nullptr, {}, {204}},
    {205, nullptr, {}, {162, 163, 164, 165, 167, 168, 169, 170}},
    {206, nullptr, {}, {27, 151, 153, 154, 155, 157, 159, 160, 161}},
};

}  // namespace

std::span<const EventBody> DoorBodies() { return kDoorBodies; }
