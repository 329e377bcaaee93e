#include "save/save_game.h"

#include <memory>
#include <vector>

#include "common/field_cursor.h"
#include "common/format.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "debug/debug_mode.h"
#include "platform/files.h"
#include "save/record_writer.h"
#include "story/paragraph_screen.h"
#include "ui/screen_ids.h"

void (*StartNewGameHook)() = nullptr;

namespace {

// Larger files are refused unread: a record with its extension block is
// well under 100 KiB, a names file under 5 KiB, the captions a few lines.
constexpr std::size_t kRecordCap = 256 * 1024;
constexpr std::size_t kNamesCap = 64 * 1024;
constexpr std::size_t kCaptionsCap = 4 * 1024;

const std::string kTemporary = ".tmp";
const std::string kAside = ".old";

// One file of a save: its new bytes, written under a temporary name, then
// renamed over the old file, which is kept aside until the save stands.
struct SaveFile {
    std::string path;
    std::string bytes;
    bool aside = false;     // the old file was moved aside
    bool replaced = false;  // the new file stands under the path
};

bool WriteTemporaries(std::vector<SaveFile>& files) {
    for (const SaveFile& f : files)
        if (!platform::WriteFileFlushed(f.path + kTemporary, f.bytes)) return false;
    return true;
}

// Puts every file in place, the old ones aside first; false on the first failure.
bool ReplaceFiles(std::vector<SaveFile>& files) {
    for (SaveFile& f : files) {
        if (!platform::FileExists(f.path)) continue;
        if (!platform::RenameFile(f.path, f.path + kAside)) return false;
        f.aside = true;
    }
    for (SaveFile& f : files) {
        if (!platform::RenameFile(f.path + kTemporary, f.path)) return false;
        f.replaced = true;
    }
    return true;
}

// Puts the old files back and removes what is left of the new ones.
void RollBack(std::vector<SaveFile>& files) {
    for (auto f = files.rbegin(); f != files.rend(); ++f) {
        if (f->replaced) platform::RemoveFile(f->path);
        if (f->aside) platform::RenameFile(f->path + kAside, f->path);
        platform::RemoveFile(f->path + kTemporary);
    }
}

std::string CaptionsBytes() {
    std::string bytes;
    for (int slot = 1; slot <= 3; ++slot) bytes += content.SaveSlotLabel[slot] + "\r\n";
    return bytes;
}

bool ReadFile(const std::string& path, std::size_t cap, std::string& bytes) {
    return platform::ReadWholeFile(path, cap, bytes) == platform::FileReadResult::kOk;
}

// The record and its names file; after a save cut short between its renames,
// the pair kept aside stands in for a file that is not in place.
bool ReadRecordFiles(const std::string& record, std::string& recordBytes, std::string& namesBytes, bool& haveNames) {
    const std::string names = NamesFileName(record);
    const bool recordMissing = !platform::FileExists(record) && platform::FileExists(record + kAside);
    const bool namesMissing = recordMissing || (!platform::FileExists(names) && platform::FileExists(names + kAside));
    if (!ReadFile(recordMissing ? record + kAside : record, kRecordCap, recordBytes)) return false;
    haveNames = ReadFile(namesMissing ? names + kAside : names, kNamesCap, namesBytes);
    return true;
}

}  // namespace

std::string RecordFileName(int slot) { return "save" + std::to_string(slot) + ".dat"; }
std::string NamesFileName(const std::string& record) { return "pname" + record; }

bool SaveGame() {
    const SaveRecordBytes bytes = ComposeSaveRecord(LiveSaveTargets());
    // The record and its names as a pair, the captions last.
    std::vector<SaveFile> files{
        {NamesFileName(game.SaveFileName), bytes.names},
        {game.SaveFileName, bytes.record},
        {kCaptionsFile, CaptionsBytes()},
    };
    bool saved = WriteTemporaries(files) && ReplaceFiles(files);
    if (saved) {
        for (const SaveFile& f : files)
            if (f.aside) platform::RemoveFile(f.path + kAside);
    } else {
        RollBack(files);
        game.RestScreenNotice = 3;
    }
    screen.tit = kRest;
    return saved;
}

RecordCheck LoadGame() {
    auto staged = std::make_unique<StagedGame>();
    std::string record, names;
    bool haveNames = false;
    RecordCheck check;
    if (!ReadRecordFiles(game.SaveFileName, record, names, haveNames)) {
        check = {RecordVerdict::kTruncated, "record file missing or unreadable"};
    } else {
        check = ReadSaveRecord(record, haveNames ? &names : nullptr, staged->Targets());
    }

    if (check.Accepted()) {
        CopySavedValues(staged->Targets(), LiveSaveTargets());
        ApplyDisplaySpeed();
        game.RestScreenNotice = 0;
        ShowLoadedParagraph();
    } else {
        ResetSavedValues();
        if (StartNewGameHook) StartNewGameHook();
        game.pr = 1;
        game.ParaEventsDone = 0;  // the new game's first entry runs on the way back
        game.RestScreenNotice = 1;
    }
    // A load ends the debug menu's toggles, as a new game does.
    EndDebugToggles();
    screen.tit = kRest;
    game.MapResetPending = 1;
    game.prpage = 0;
    return check;
}

void ReadSlotCaptions() {
    std::string bytes;
    if (ReadFile(kCaptionsFile, kCaptionsCap, bytes)) ReadSlotCaptionsFrom(bytes);
}

void ReadSlotCaptionsFrom(std::string_view bytes) {
    FieldCursor cursor(bytes);
    for (int slot = 1; slot <= 3 && cursor.NextFieldStarts(); ++slot) content.SaveSlotLabel[slot] = cursor.TextField();
}

std::string ComposeSlotCaption() {
    const int minute = game.GameClock[kClockMinute];
    const int area = content.ParaAttr[kAttrArea][content.gopr[game.pr]];
    std::string caption = FormatNumber(game.GameClock[kClockMonth]) + SJIS("月") +
                          FormatNumber(game.GameClock[kClockDay]) + SJIS("日 ") +
                          FormatNumber(game.GameClock[kClockHour]) + SJIS("：") +
                          (minute == 0 ? std::string("00") : FormatNumber(minute)) + " ";
    if (decltype(content.AreaName)::InRange(0, area)) caption += content.AreaName[area];
    return caption;
}
