// Saving and loading a game: three slots, each a main record with its names
// file, and the captions file that labels them.
//
// A save never loses the game it replaces: the record, its names file and
// the captions file are written under temporary names and flushed, a journal
// of the save is put down, the old files are moved aside and the new ones
// renamed into place; the save stands once the journal is gone. Whatever
// fails, or wherever the game stops, the journal brings back the old files
// as one (at the next start, load or save at the latest), so that the
// captions always label the records they stand beside. A load reads into a
// staged copy and commits nothing until every value has been checked; a load
// that cannot be carried out leaves the game in play as it was.
#pragma once

#include <string>
#include <string_view>

#include "save/record_reader.h"

// The files, relative to the run directory.
inline constexpr const char* kCaptionsFile = "filename.dat";
std::string RecordFileName(int slot);                  // "save1.dat" .. "save3.dat"
std::string NamesFileName(const std::string& record);  // "pname" + the record's name

// The rest screen's notices that saving and loading give (RestScreenNotice).
inline constexpr std::int16_t kNoticeDamagedRecord = 1;
inline constexpr std::int16_t kNoticeSaveFailed = 3;
inline constexpr std::int16_t kNoticeNoRecord = 4;

// The new game that takes the place of a record that cannot be loaded from
// the title (set by the shell at start-up, and by tests).
extern void (*StartNewGameHook)();

// Writes the game into the record named by SaveFileName, its names file and
// the captions file (the slot's caption SaveSlotLabel[slot], the others as the
// captions file holds them), then tit 5. False when anything failed: the old
// files stay as they were and RestScreenNotice is kNoticeSaveFailed.
bool SaveGame();

// The save that the rest screen's confirmed save row asks for: SaveGame with
// `caption` as the slot's caption. The caption labels the slot only once the
// save stands: a save that fails, like one that is cancelled, leaves every
// caption as it was (an empty slot stays empty).
bool SaveGameWithCaption(const std::string& caption);

// Where a load was chosen: on the rest screen of a game in play, or in the
// title's record menu, where nothing is in play yet.
enum class LoadOrigin { kGameInPlay, kTitle };

// Reads the record named by SaveFileName, then tit 5. Accepted: its values
// replace the game's, the display speed is applied, the debug menu's toggles
// end, the paragraph is shown as saved from its first line without its entry
// running again, and the route map starts afresh (RestScreenNotice 0).
// Refused (kNoticeNoRecord when the slot holds no record, otherwise
// kNoticeDamagedRecord): the game in play stays exactly as it was; from the
// title, every saved value returns to its start-up value and a new game
// starts at its opening paragraph. Never creates a file.
RecordCheck LoadGame(LoadOrigin origin = LoadOrigin::kGameInPlay);

// Brings the files of a save that was cut short (by a failure or by the game
// stopping) back to the save before it, and removes what a finished save left
// behind. Run at start-up; saving and loading run it first as well. False
// when something could not be put right (it is tried again next time).
bool FinishInterruptedSave();

// Replaces SaveSlotLabel 1..3 with the captions the captions file holds (a
// missing or unreadable file leaves them; a caption the file lacks stays).
void ReadSlotCaptions();
// The same from the bytes of a captions file.
void ReadSlotCaptionsFrom(std::string_view bytes);

// The caption of a save made now: "10月25日 14：00 " and the area's name.
std::string ComposeSlotCaption();
