// Inns, meals and recovery: lodging, paid meals and the places that restore
// the party.
//
// A row with no run function is declared (its key and the paragraphs it may
// redirect to) but not written yet: the script runs nothing there.
#include "story/events/families.h"

namespace {

constexpr EventBody kInnBodies[] = {
    {133, nullptr, {}, {123, 125, 134, 148, 362, 859, 861, 868, 871}},
    {186, nullptr, {}, {}},
    {363, nullptr, {}, {}},
    {627, nullptr, {}, {630}},
    {628, nullptr, {}, {630}},
    {629, nullptr, {}, {630}},
    {682, nullptr, {}, {683, 685, 697}},
    {881, nullptr, {}, {}},
    {885, nullptr, {}, {}},
};

}  // namespace

std::span<const EventBody> InnBodies() { return kInnBodies; }
