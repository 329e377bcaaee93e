// The counter services: appraisal, repair, curse lifting and the like, with
// their fees.
//
// A row with no run function is declared (its key and the paragraphs it may
// redirect to) but not written yet: the script runs nothing there.
#include "story/events/families.h"

namespace {

constexpr EventBody kCounterBodies[] = {
    {271, nullptr, {}, {273}},
    {272, nullptr, {}, {}},
    {279, nullptr, {}, {}},
    {283, nullptr, {}, {55}},
    {286, nullptr, {}, {}},
    {287, nullptr, {}, {55}},
    {291, nullptr, {}, {}},
    {292, nullptr, {}, {294}},
    {297, nullptr, {}, {195, 340}},
    {300, nullptr, {}, {}},
    {771, nullptr, {}, {772, 773}},
    {979, nullptr, {}, {982, 983}},
    {980, nullptr, {}, {982, 983}},
    {981, nullptr, {}, {982, 983}},
};

}  // namespace

std::span<const EventBody> CounterBodies() { return kCounterBodies; }
