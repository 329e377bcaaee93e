// Deadlines and the time of day: appointments, night paragraphs and dates.
//
// A row with no run function is declared (its key and the paragraphs it may
// redirect to) but not written yet: the script runs nothing there.
#include "story/events/families.h"

namespace {

constexpr EventBody kDeadlineBodies[] = {
    {17, nullptr, {}, {68}},
    {22, nullptr, {}, {49, 64, 124, 296}},
    {34, nullptr, {}, {69, 256}},
    {67, nullptr, {}, {900, 945}},
    {1300, nullptr, {}, {1302}},
    {1301, nullptr, {}, {1303}},
    {1650, nullptr, {}, {1651}},
};

}  // namespace

std::span<const EventBody> DeadlineBodies() { return kDeadlineBodies; }
