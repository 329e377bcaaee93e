// The auction: the lots, their prices and the purchases.
//
// A row with no run function is declared (its key and the paragraphs it may
// redirect to) but not written yet: the script runs nothing there.
#include "story/events/families.h"

namespace {

constexpr EventBody kAuctionBodies[] = {
    {637, nullptr, {}, {}},
    {638, nullptr, {}, {}},
    {647, nullptr, {}, {}},
    {648, nullptr, {}, {669, 670}},
    {649, nullptr, {}, {650, 651}},
    {652, nullptr, {}, {669, 670}},
    {653, nullptr, {}, {}},
    {654, nullptr, {}, {669, 670}},
    {655, nullptr, {}, {}},
    {656, nullptr, {}, {}},
    {657, nullptr, {}, {669, 670}},
    {658, nullptr, {}, {669, 670}},
    {659, nullptr, {}, {}},
    {660, nullptr, {}, {669, 670}},
    {661, nullptr, {}, {}},
    {662, nullptr, {}, {669, 670}},
    {663, nullptr, {}, {669, 670}},
    {664, nullptr, {}, {}},
    {665, nullptr, {}, {669, 670}},
    {666, nullptr, {}, {}},
    {667, nullptr, {}, {669, 670}},
    {671, nullptr, {}, {}},
};

}  // namespace

std::span<const EventBody> AuctionBodies() { return kAuctionBodies; }
