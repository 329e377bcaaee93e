// The story's half of what an item or spell action does (party/story_view.h).
#pragma once

// Installs the story's scene, page, status line, time step and map step for
// the party's item and spell screens. Start-up, and tests that paint them.
void InstallPartyStoryView();
