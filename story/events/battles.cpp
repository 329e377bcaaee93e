// The scripted battles: the fixed fights that a paragraph arms, and the pages
// after them.
//
// A row with no run function is declared (its key and the paragraphs it may
// redirect to) but not written yet: the script runs nothing there.
#include "story/events/families.h"

namespace {

constexpr EventBody kBattleBodies[] = {
    {135, nullptr, {}, {140}},
    {136, nullptr, {}, {140}},
    {137, nullptr, {}, {140}},
    {138, nullptr, {}, {140}},
    {139, nullptr, {}, {142}},
    {183, nullptr, {}, {181}},
    {240, nullptr, {}, {241}},
    {274, nullptr, {}, {275}},
    {448, nullptr, {}, {520}},
    {493, nullptr, {}, {494}},
    {849, nullptr, {}, {850}},
    {919, nullptr, {}, {953}},
    {920, nullptr, {}, {954}},
    {921, nullptr, {}, {955}},
    {922, nullptr, {}, {956}},
    {923, nullptr, {}, {957}},
    {937, nullptr, {}, {972}},
    {946, nullptr, {}, {947}},
    {990, nullptr, {}, {993}},
    {998, nullptr, {}, {938}},
    {1126, nullptr, {}, {1137}},
    {1151, nullptr, {}, {1152}},
    {1302, nullptr, {}, {614}},
    {1303, nullptr, {}, {613}},
    {1815, nullptr, {}, {1855, 1875}},
    {1961, nullptr, {}, {1962}},
};

}  // namespace

std::span<const EventBody> BattleBodies() { return kBattleBodies; }
