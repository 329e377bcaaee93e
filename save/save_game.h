// Saving and loading a game: three slots, each a main record with its names
// file, and the captions file that labels them.
//
// A save never loses the game it replaces: the new files are written under
// temporary names, flushed, and renamed into place as a pair (the old pair
// kept aside until the new one stands), the captions last; whatever fails,
// the old files stay and the rest screen says so. A load reads into a staged
// copy and commits nothing until every value has been checked.
#pragma once

#include <string>
#include <string_view>

#include "save/record_reader.h"

// The files, relative to the run directory.
inline constexpr const char* kCaptionsFile = "filename.dat";
std::string RecordFileName(int slot);  // "save1.dat" .. "save3.dat"
std::string NamesFileName(const std::string& record);  // "pname" + the record's name

// The new game that a rejected record gives way to (set by the shell at
// start-up, and by tests).
extern void (*StartNewGameHook)();

// Writes the game into the record named by SaveFileName, its names file and
// the captions file (SaveSlotLabel 1..3), then tit 5. False when anything
// failed: the old files stay as they were and RestScreenNotice becomes 3.
bool SaveGame();

// Reads the record named by SaveFileName. Accepted: its values replace the
// game's, the display speed is applied, and the paragraph is shown as saved
// without its entry running again (RestScreenNotice 0). Rejected: every saved
// value returns to its start-up value, a new game starts at paragraph 1 whose
// entry runs on the way back (RestScreenNotice 1). Either way the debug
// menu's toggles end. Then tit 5, a new route map and the paragraph's first
// page. Never creates a file.
RecordCheck LoadGame();

// Replaces SaveSlotLabel 1..3 with the captions the captions file holds (a
// missing or unreadable file leaves them; a caption the file lacks stays).
void ReadSlotCaptions();
// The same from the bytes of a captions file.
void ReadSlotCaptionsFrom(std::string_view bytes);

// The caption of a save made now: "10月25日 14：00 " and the area's name.
std::string ComposeSlotCaption();
