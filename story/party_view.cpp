/*
 * Fills the party module's function table with the story's drawing, clock and map routines, so
 * that item and spell actions reach them through pointers.
 */
#include "story/party_view.h"

#include "party/story_view.h"
#include "story/page.h"
#include "story/world_route_map.h"
#include "story/world_scene.h"
#include "story/world_status_line.h"
#include "story/world_time_step.h"

void InstallPartyStoryView() {
    partyStoryView.draw_scene_and_status = &DrawSceneAndStatus;
    partyStoryView.draw_paragraph_text = &DrawParagraphText;
    partyStoryView.draw_status_line = &DrawStatusLine;
    partyStoryView.advance_ten_minutes = &AdvanceTenMinutes;
    partyStoryView.move_party_on_map = &MovePartyOnMap;
}
