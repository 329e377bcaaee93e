// Gifts and payments: what the story gives and what it takes.
//
// A row with no run function is declared (its key and the paragraphs it may
// redirect to) but not written yet: the script runs nothing there.
#include "story/events/families.h"

namespace {

constexpr EventBody kGiftBodies[] = {
    {47, nullptr, {}, {}},
    {88, nullptr, {}, {}},
    {99, nullptr, {}, {}},
    {113, nullptr, {}, {120}},
    {114, nullptr, {}, {122}},
    {118, nullptr, {}, {119}},
    {124, nullptr, {}, {}},
    {128, nullptr, {}, {127}},
    {149, nullptr, {}, {}},
    {167, nullptr, {}, {198}},
    {194, nullptr, {}, {193}},
    {207, nullptr, {}, {208}},
    {208, nullptr, {}, {}},
    {241, nullptr, {}, {}},
    {253, nullptr, {}, {254}},
    {267, nullptr, {}, {}},
    {268, nullptr, {}, {}},
    {361, nullptr, {}, {362, 364}},
    {432, nullptr, {}, {508}},
    {487, nullptr, {}, {}},
    {496, nullptr, {}, {}},
    {500, nullptr, {}, {}},
    {501, nullptr, {}, {}},
    {502, nullptr, {}, {}},
    {505, nullptr, {}, {}},
    {511, nullptr, {}, {}},
    {601, nullptr, {}, {673}},
    {622, nullptr, {}, {625}},
    {677, nullptr, {}, {}},
    {680, nullptr, {}, {681}},
    {857, nullptr, {}, {}},
    {864, nullptr, {}, {}},
    {947, nullptr, {}, {}},
    {986, nullptr, {}, {}},
    {993, nullptr, {}, {}},
    {1154, nullptr, {}, {}},
    {1661, nullptr, {}, {1662}},
    {2061, nullptr, {}, {2062}},
    {2261, nullptr, {}, {2262}},
};

}  // namespace

std::span<const EventBody> GiftBodies() { return kGiftBodies; }
