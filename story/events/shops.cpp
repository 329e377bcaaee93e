// The shops: the shop entries and the chooser that leads to each shop's
// counter.
//
// A row with no run function is declared (its key and the paragraphs it may
// redirect to) but not written yet: the script runs nothing there.
#include "story/events/families.h"

namespace {

constexpr EventBody kShopBodies[] = {
    {24, nullptr, {}, {}},
    {25, nullptr, {}, {}},
    {35, nullptr, {}, {}},
    {51, nullptr, {}, {}},
    {52, nullptr, {}, {55, 60}},
    {53, nullptr, {},
     {24, 25, 126, 343, 1631, 1633, 1635, 1636, 1641, 1642, 2015, 2017, 2021, 2023, 2027, 2029, 2044, 2244}},
    {126, nullptr, {}, {}},
    {343, nullptr, {}, {}},
    {620, nullptr, {}, {}},
    {1630, nullptr, {}, {}},
    {1631, nullptr, {}, {}},
    {1633, nullptr, {}, {}},
    {1635, nullptr, {}, {}},
    {1636, nullptr, {}, {}},
    {1641, nullptr, {}, {}},
    {1642, nullptr, {}, {}},
    {2015, nullptr, {}, {}},
    {2017, nullptr, {}, {}},
    {2021, nullptr, {}, {}},
    {2023, nullptr, {}, {}},
    {2027, nullptr, {}, {}},
    {2029, nullptr, {}, {}},
    {2032, nullptr, {}, {}},
    {2044, nullptr, {}, {}},
    {2241, nullptr, {}, {}},
    {2244, nullptr, {}, {}},
};

}  // namespace

std::span<const EventBody> ShopBodies() { return kShopBodies; }
