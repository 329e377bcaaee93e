/*
 * Holds the story's hooks, which must be installed before drawing a popup's page.
 */
#include "party/story_view.h"

#include "ui/drawing.h"

PartyStoryView partyStoryView;

void DrawPageUnderPopup(platform::Surface& dc) {
    partyStoryView.draw_scene_and_status(dc);
    partyStoryView.draw_paragraph_text(dc);
    DrawPopupFrame(dc);
}
