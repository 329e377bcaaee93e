// Files of the run directory (the save records, their names files and the
// slot captions): capped whole-file reads, and the write / flush / rename
// steps a safe save is made of. Reading never creates a file.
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
    kFailed,    // could not be opened or read
};

// Reads the whole file into `bytes` when it holds at most `cap` bytes.
// On any result other than kOk, `bytes` is left empty.
FileReadResult ReadWholeFile(const std::string& path, std::size_t cap, std::string& bytes);

// Creates (or empties) the file, writes the bytes, flushes them to the disk
// and closes it. False when any of these steps fails; the file may then hold
// part of the bytes.
bool WriteFileFlushed(const std::string& path, std::string_view bytes);

// Renames `from` over `to` (replacing `to`, atomically on one file system).
bool RenameFile(const std::string& from, const std::string& to);

// Removes the file; true when it is gone afterwards (also when it never was).
bool RemoveFile(const std::string& path);

bool FileExists(const std::string& path);

// Test hook: the operation numbered `n` (1 = the next write, flush, rename or
// remove step) fails as a full or broken disk would; 0 switches it off.
// Each WriteFileFlushed counts three steps (create and write, flush, close),
// each RenameFile and RemoveFile one.
void InjectFileFault(int n);
// Steps counted since the last InjectFileFault call.
int FileStepsCounted();

}  // namespace platform
