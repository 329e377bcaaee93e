// What an item or spell action shows of the story and does to it: the scene
// and the page under the action's popup, the status line over its result
// lines, the ten minutes it costs and a story item's map step. They belong to
// the story, which installs them at start-up (InstallPartyStoryView); the
// party's screens reach them only through here, so that nothing in the party
// includes the story above it.
#pragma once

#include "platform/surface.h"

struct PartyStoryView {
    void (*draw_scene_and_status)(platform::Surface& dc) = nullptr;  // the scene, the status line, the info panel
    void (*draw_paragraph_text)(platform::Surface& dc) = nullptr;    // the page's text so far
    void (*draw_status_line)(platform::Surface& dc) = nullptr;
    void (*advance_ten_minutes)() = nullptr;              // one step of game time; draws nothing
    void (*move_party_on_map)(int dx, int dy) = nullptr;  // a step on the route map
};

extern PartyStoryView partyStoryView;

// The page a party popup opens over (the item commands, the spell targets,
// the quantity to hand over): the scene with the status line, the page's
// text, then the popup's empty frame.
void DrawPageUnderPopup(platform::Surface& dc);
