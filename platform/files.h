// Files of the run directory (the save records, their names files and the
// slot captions): capped whole-file reads, and the write / flush / rename
// steps a safe save is made of. Reading never creates a file, never waits on
// something that is not a regular file (a named pipe, a device, a folder, a
// link to one) and never reads or allocates past its cap.
//
// Tests can make one chosen operation fail (InjectFileFault) to check that
// whatever fails, nothing that was there before is lost.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

enum class FileReadResult {
    kOk,
    kMissing,   // no such file (nothing is created)
    kTooLarge,  // longer than the cap: nothing is read
    kNotAFile,  // a named pipe, a device, a folder (or a link to one): not read
    kFailed,    // could not be opened or read
};

// Reads the whole file into `bytes` when it is a regular file of at most
// `cap` bytes. The file is opened without waiting and its kind and size are
// checked before anything is read. On any result other than kOk, `bytes` is
// left empty.
FileReadResult ReadWholeFile(const std::string& path, std::size_t cap, std::string& bytes);

// Creates (or empties) the file, writes the bytes, flushes them to the disk
// and closes it. False when any of these steps fails; the file may then hold
// part of the bytes. A link, a named pipe or anything else that is not a
// regular file under that name is refused, never followed or waited on.
bool WriteFileFlushed(const std::string& path, std::string_view bytes);

// Renames `from` over `to` (replacing `to`, atomically on one file system).
bool RenameFile(const std::string& from, const std::string& to);

// Removes the file; true when it is gone afterwards (also when it never was).
bool RemoveFile(const std::string& path);

// True when the run directory holds an entry of that name (of any kind).
bool FileExists(const std::string& path);
// True when the entry of that name is a folder (not a link to one).
bool IsFolder(const std::string& path);

// Flushes the run directory itself, so that the renames and removals made in
// it so far survive a crash.
bool SyncRunDirectory();

// Test hook: the operation numbered `n` (1 = the next write, flush, rename,
// remove or directory flush step) fails as a full or broken disk would; 0
// switches it off. Each WriteFileFlushed counts three steps (create and
// write, flush, close), each RenameFile, RemoveFile and SyncRunDirectory one.
void InjectFileFault(int n);
// Test hook: the game stops dead at step `n`, as in a crash or a power cut:
// that step and every later one fail until InjectFileFault is called again.
void InjectFileCrash(int n);
// Steps counted since the last InjectFileFault call.
int FileStepsCounted();

}  // namespace platform
