// The small story the reachability check and the explorer are tried on: the
// start, the square (home), the field, the shrine that sets a flag and the
// gate to the ending; each case adds what it needs.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/surface.h"
#include "story/event_script.h"
#include "tests/story/paragraph_fixture.h"

namespace fixture_story {

inline constexpr int kHome = 1;
inline constexpr int kEnding = 9;
inline constexpr int kShrineFlag = 201;

inline void Shrine(const EventBody&, platform::Surface&) { SetFlag(kShrineFlag, 1); }
inline void GateByFlag(const EventBody&, platform::Surface&) {
    if (FlagIs(kShrineFlag, 1)) RedirectTo(kEnding);
}
inline void GateByCompanion(const EventBody&, platform::Surface&) {
    if (PartySizeIs(2)) RedirectTo(kEnding);
}

struct Story {
    std::vector<story_fixture::Paragraph> paragraphs;
    std::vector<EventBody> bodies;
};

// The shrine's body on 3, the gate's on 5 (it may send the party to the ending).
inline Story BaseStory(EventBodyRun shrine, EventBodyRun gate) {
    Story s;
    s.paragraphs = {
        {0, {"はじめに"}, 1, 1, {{1, kHome, "広場へ"}}},
        {kHome, {"広場"}, 1, 1, {{1, 2, "野原へ"}, {2, 3, "祠へ"}, {3, 5, "門へ"}}},
        {2, {"野原"}, 1, 1, {{1, kHome, "広場へ"}}},
        {3, {"祠"}, 1, 1, {{1, kHome, "広場へ"}}},
        {5, {"門"}, 1, 1, {{1, kHome, "広場へ"}}},
        {kEnding, {"終わり"}, 1, 1, {}},
    };
    s.bodies = {{3, shrine}, {5, gate, {}, {kEnding}}};
    return s;
}

// The story whose shrine sets its flag.
inline Story BaseStory(EventBodyRun gate) { return BaseStory(&Shrine, gate); }

// The bodies in the order the event script looks them up: by paragraph.
inline std::vector<EventBody> SortedBodies(std::vector<EventBody> bodies) {
    std::sort(bodies.begin(), bodies.end(), [](const EventBody& a, const EventBody& b) { return a.key < b.key; });
    return bodies;
}

}  // namespace fixture_story
