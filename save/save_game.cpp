#include "save/save_game.h"

#include <array>
#include <memory>
#include <vector>

#include "common/field_cursor.h"
#include "common/format.h"
#include "common/state.h"
#include "common/text.h"
#include "content/content.h"
#include "debug/debug_mode.h"
#include "platform/files.h"
#include "save/record_text.h"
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
constexpr std::size_t kJournalCap = 64;

const std::string kTemporary = ".tmp";
const std::string kAside = ".old";
// Stands while a save is under way: its slot, and for each of the slot's
// files whether an older one was there (and is moved aside).
const std::string kJournal = "save.journal";

// The files of a save into `slot`, in the order they are put in place.
constexpr std::size_t kSaveFiles = 3;
std::array<std::string, kSaveFiles> SlotFiles(int slot) {
    const std::string record = RecordFileName(slot);
    return {NamesFileName(record), record, kCaptionsFile};
}

int SlotOfRecord(const std::string& record) {
    for (int slot = 1; slot <= 3; ++slot)
        if (RecordFileName(slot) == record) return slot;
    return 0;
}

bool ReadFile(const std::string& path, std::size_t cap, std::string& bytes) {
    return platform::ReadWholeFile(path, cap, bytes) == platform::FileReadResult::kOk;
}

bool RemoveIfThere(const std::string& path) { return !platform::FileExists(path) || platform::RemoveFile(path); }

std::string JournalBytes(int slot, const std::array<bool, kSaveFiles>& existed) {
    std::string bytes = FormatNumber(slot);
    for (bool e : existed) bytes += e ? " 1" : " 0";
    return bytes + "\r\n";
}

// False when the journal is not one this game writes.
bool ReadJournal(int& slot, std::array<bool, kSaveFiles>& existed) {
    std::string bytes;
    if (!ReadFile(kJournal, kJournalCap, bytes)) return false;
    for (int s = 1; s <= 3; ++s) {
        std::array<bool, kSaveFiles> flags{};
        for (int bits = 0; bits < 1 << kSaveFiles; ++bits) {
            for (std::size_t i = 0; i < kSaveFiles; ++i) flags[i] = (bits >> i & 1) != 0;
            if (bytes != JournalBytes(s, flags)) continue;
            slot = s;
            existed = flags;
            return true;
        }
    }
    return false;
}

// The captions a captions file holds, at most three.
std::vector<std::string> CaptionLines(std::string_view bytes) {
    std::vector<std::string> lines;
    FieldCursor cursor(bytes);
    while (lines.size() < 3 && cursor.NextFieldStarts()) lines.push_back(cursor.TextField());
    return lines;
}

// The captions file of a save into `slot`: that slot's new caption, and the
// others as the captions file labels them (so that a caption chosen for a
// save that was then cancelled is never written beside no record).
std::string CaptionsBytes(int slot) {
    std::string current;
    ReadFile(kCaptionsFile, kCaptionsCap, current);
    const std::vector<std::string> onDisk = CaptionLines(current);
    std::string bytes;
    for (int s = 1; s <= 3; ++s) {
        const bool kept = s != slot && static_cast<std::size_t>(s) <= onDisk.size();
        bytes += (kept ? onDisk[static_cast<std::size_t>(s - 1)] : content.SaveSlotLabel[s]) + "\r\n";
    }
    return bytes;
}

// Writes the three files of a save; true once the save stands. On false the
// files may be half way, and FinishInterruptedSave puts the old ones back.
bool PutSaveInPlace(int slot, const std::array<std::string, kSaveFiles>& bytes) {
    const std::array<std::string, kSaveFiles> files = SlotFiles(slot);
    std::array<bool, kSaveFiles> existed{};
    for (std::size_t i = 0; i < kSaveFiles; ++i) {
        // A folder in the way is left alone: it could be neither replaced nor cleared away.
        for (const std::string& name : {files[i], files[i] + kAside, files[i] + kTemporary})
            if (platform::IsFolder(name)) return false;
        existed[i] = platform::FileExists(files[i]);
    }

    for (std::size_t i = 0; i < kSaveFiles; ++i)
        if (!platform::WriteFileFlushed(files[i] + kTemporary, bytes[i])) return false;
    if (!platform::WriteFileFlushed(kJournal + kTemporary, JournalBytes(slot, existed)) ||
        !platform::RenameFile(kJournal + kTemporary, kJournal) || !platform::SyncRunDirectory())
        return false;
    for (std::size_t i = 0; i < kSaveFiles; ++i)
        if (existed[i] && !platform::RenameFile(files[i], files[i] + kAside)) return false;
    for (std::size_t i = 0; i < kSaveFiles; ++i)
        if (!platform::RenameFile(files[i] + kTemporary, files[i])) return false;
    if (!platform::SyncRunDirectory() || !platform::RemoveFile(kJournal)) return false;

    // The save stands; what is left is tidying up, which the next start or
    // save finishes if it fails here.
    platform::SyncRunDirectory();
    for (std::size_t i = 0; i < kSaveFiles; ++i)
        if (existed[i]) platform::RemoveFile(files[i] + kAside);
    return true;
}

// The record named `record` and its names file into the staged copy.
RecordCheck ReadRecordFiles(const std::string& record, StagedGame& staged) {
    std::string recordBytes;
    switch (platform::ReadWholeFile(record, kRecordCap, recordBytes)) {
        case platform::FileReadResult::kOk: break;
        case platform::FileReadResult::kMissing: return {RecordVerdict::kMissing, "no record in the slot"};
        case platform::FileReadResult::kNotAFile: return {RecordVerdict::kUnreadable, "not a regular file"};
        case platform::FileReadResult::kTooLarge: return {RecordVerdict::kUnreadable, "larger than a record"};
        case platform::FileReadResult::kFailed: return {RecordVerdict::kUnreadable, "could not be read"};
    }
    // Without a names file the names keep their text.
    for (int m : kSavedSlots) {
        staged.game.CombatantName[m] = game.CombatantName[m];
        for (int e = 0; e < kSpellEntries; ++e) staged.game.SpellName[m * 20 + e] = game.SpellName[m * 20 + e];
    }
    std::string names;
    const bool haveNames = ReadFile(NamesFileName(record), kNamesCap, names);
    return ReadSaveRecord(recordBytes, haveNames ? &names : nullptr, staged.Targets());
}

}  // namespace

std::string RecordFileName(int slot) { return "save" + std::to_string(slot) + ".dat"; }
std::string NamesFileName(const std::string& record) { return "pname" + record; }

bool FinishInterruptedSave() {
    int slot = 0;
    std::array<bool, kSaveFiles> existed{};
    // A folder is never a file of ours: not a journal, not a copy to put back.
    auto ours = [](const std::string& path) { return platform::FileExists(path) && !platform::IsFolder(path); };
    const bool pending = ours(kJournal);
    // A journal that is not ours says nothing of which files are new: then
    // only what was moved aside comes back.
    const bool known = pending && ReadJournal(slot, existed);

    struct Place {
        std::string path;
        int slot;  // 0: the captions, a file of every save
        std::size_t index;
    };
    std::vector<Place> places;
    for (int s = 1; s <= 3; ++s) {
        const std::array<std::string, kSaveFiles> files = SlotFiles(s);
        places.push_back({files[0], s, 0});
        places.push_back({files[1], s, 1});
    }
    places.push_back({kCaptionsFile, 0, 2});

    // Putting files back decides; clearing stray copies away is tidying up,
    // which never holds a save back.
    bool putBack = true;
    for (const Place& p : places) {
        const bool rollBack = pending && (!known || p.slot == 0 || p.slot == slot);
        const bool aside = ours(p.path + kAside);
        if (aside && (rollBack || !platform::FileExists(p.path))) {
            putBack = platform::RenameFile(p.path + kAside, p.path) && putBack;
        } else if (aside) {
            platform::RemoveFile(p.path + kAside);  // left by a save that stands
        } else if (rollBack && known && !existed[p.index]) {
            putBack = RemoveIfThere(p.path) && putBack;  // new, with nothing before it
        }
        if (ours(p.path + kTemporary)) platform::RemoveFile(p.path + kTemporary);
    }
    if (ours(kJournal + kTemporary)) platform::RemoveFile(kJournal + kTemporary);
    if (!pending) return putBack;
    if (!putBack || !platform::SyncRunDirectory() || !platform::RemoveFile(kJournal)) return false;
    platform::SyncRunDirectory();
    return true;
}

bool SaveGame() {
    screen.tit = kRest;
    const SaveRecordBytes bytes = ComposeSaveRecord(LiveSaveTargets());
    const int slot = SlotOfRecord(game.SaveFileName);
    // A save cut short before is undone first, so that its old files are
    // never taken for this save's.
    const bool saved =
        slot != 0 && FinishInterruptedSave() && PutSaveInPlace(slot, {bytes.names, bytes.record, CaptionsBytes(slot)});
    if (!saved) {
        FinishInterruptedSave();
        game.RestScreenNotice = kNoticeSaveFailed;
    }
    return saved;
}

bool SaveGameWithCaption(const std::string& caption) {
    const int slot = SlotOfRecord(game.SaveFileName);
    if (slot == 0) return SaveGame();  // no slot: fails and says so
    const std::string before = content.SaveSlotLabel[slot];
    content.SaveSlotLabel[slot] = caption;
    const bool saved = SaveGame();
    if (!saved) content.SaveSlotLabel[slot] = before;
    return saved;
}

RecordCheck LoadGame(LoadOrigin origin) {
    FinishInterruptedSave();
    auto staged = std::make_unique<StagedGame>();
    RecordCheck check = ReadRecordFiles(game.SaveFileName, *staged);
    if (check.Accepted()) {
        CopySavedValues(staged->Targets(), LiveSaveTargets());
        ApplyDisplaySpeed();
        game.RestScreenNotice = 0;
        ShowLoadedParagraph();
        // A load ends the debug menu's toggles, as a new game does.
        EndDebugToggles();
        game.MapResetPending = 1;
        game.prpage = 0;
    } else {
        game.RestScreenNotice = check.verdict == RecordVerdict::kMissing ? kNoticeNoRecord : kNoticeDamagedRecord;
        if (origin == LoadOrigin::kTitle) {
            // Nothing is in play: a new game, at the paragraph every new game opens with.
            ResetSavedValues();
            if (StartNewGameHook) StartNewGameHook();
            game.MapResetPending = 1;
            game.prpage = 0;
        }
    }
    screen.tit = kRest;
    return check;
}

void ReadSlotCaptions() {
    std::string bytes;
    if (ReadFile(kCaptionsFile, kCaptionsCap, bytes)) ReadSlotCaptionsFrom(bytes);
}

void ReadSlotCaptionsFrom(std::string_view bytes) {
    const std::vector<std::string> lines = CaptionLines(bytes);
    for (std::size_t i = 0; i < lines.size(); ++i) content.SaveSlotLabel[static_cast<int>(i) + 1] = lines[i];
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
