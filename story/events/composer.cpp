// The spell composer: choosing a form and a rune, naming the spell and
// learning it.
//
// A row with no run function is declared (its key and the paragraphs it may
// redirect to) but not written yet: the script runs nothing there.
#include "story/events/families.h"

namespace {

constexpr EventBody kComposerBodies[] = {
    {269, nullptr, {}, {}},
    {302, nullptr, {}, {}},
    {303, nullptr, {}, {}},
    {304, nullptr, {}, {}},
    {305, nullptr, {}, {}},
    {306, nullptr, {}, {}},
    {307, nullptr, {}, {}},
    {308, nullptr, {}, {}},
    {309, nullptr, {}, {}},
    {310, nullptr, {}, {}},
    {311, nullptr, {}, {}},
    {312, nullptr, {}, {}},
    {320, nullptr, {}, {}},
    {322, nullptr, {}, {}},
    {323, nullptr, {}, {}},
    {324, nullptr, {}, {}},
    {325, nullptr, {}, {}},
    {326, nullptr, {}, {}},
    {327, nullptr, {}, {}},
    {328, nullptr, {}, {}},
    {329, nullptr, {}, {}},
    {330, nullptr, {}, {}},
    {331, nullptr, {}, {}},
};

}  // namespace

std::span<const EventBody> ComposerBodies() { return kComposerBodies; }
