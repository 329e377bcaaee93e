// The companions: who joins the party, who leaves it and who waits behind.
//
// A row with no run function is declared (its key and the paragraphs it may
// redirect to) but not written yet: the script runs nothing there.
#include "story/events/families.h"

namespace {

constexpr EventBody kCompanionBodies[] = {
    {63, nullptr, {}, {}},
    {64, nullptr, {}, {}},
    {134, nullptr, {}, {}},
    {210, nullptr, {}, {}},
    {244, nullptr, {}, {}},
    {245, nullptr, {}, {}},
    {246, nullptr, {}, {}},
    {247, nullptr, {}, {}},
    {248, nullptr, {}, {}},
    {257, nullptr, {}, {}},
    {687, nullptr, {}, {}},
    {695, nullptr, {}, {}},
    {855, nullptr, {}, {}},
    {856, nullptr, {}, {}},
    {940, nullptr, {}, {}},
    {1009, nullptr, {}, {1028}},
    {1032, nullptr, {}, {}},
    {1871, nullptr, {}, {}},
    {1882, nullptr, {}, {}},
    {1955, nullptr, {}, {}},
};

}  // namespace

std::span<const EventBody> CompanionBodies() { return kCompanionBodies; }
