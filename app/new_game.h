// The state a new game starts from.
#pragma once

// Sets the options, the screen, the opening paragraph, the calendar, the map
// cell, the hero in slot 1 with the starting bag, the guest slot 5 and the
// growth rates, and ends the debug menu's toggles. Everything it does not set
// keeps its value: at start-up that is zero; after a rejected save record,
// what the record had. Reads item 100's durability from the content, so it
// runs after the content is loaded.
void InitNewGameState();
