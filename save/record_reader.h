// Reading a save record into a staged copy, checked in full.
#pragma once

#include <string>
#include <string_view>

#include "save/record_fields.h"

enum class RecordVerdict {
    kAccepted,
    kMissing,          // there is no record in the slot
    kUnreadable,       // not a regular file, too large, or a read failed
    kTruncated,        // the record ends before its checksum line
    kBadField,         // a field that is not a plain 16-bit number
    kOutOfRange,       // a value outside what the game can hold
    kChecksumDiffers,  // the checksum line, or the block's word on the lines it leaves out, does not match
    kBadExtension,     // the block after the checksum line is missing or damaged
};

// How the names file went with the record (it never decides the verdict).
enum class NamesFit {
    kMatches,    // exactly the names file saved with the record
    kUnchecked,  // a record without the names file's size and hash: cut by the lengths
    kDiffers,    // another size or hash: cut by the lengths all the same
    kMissing,    // no names file: the names keep their text
};

struct RecordCheck {
    RecordVerdict verdict = RecordVerdict::kAccepted;
    std::string detail;  // which field, for tests and tools
    NamesFit names = NamesFit::kMissing;
    bool Accepted() const { return verdict == RecordVerdict::kAccepted; }
};

// Reads `record` and the names file (`names`, nullptr when missing) into the
// staged copy `staged` and checks every value. The verdict rests on the
// record alone: the names are cut from the names file by the record's
// lengths (a short file leaves the later names empty), and without a names
// file the staged names are left as they are. The staged copy is only
// meaningful when the record is accepted; the game itself is not touched.
RecordCheck ReadSaveRecord(std::string_view record, const std::string* names, const SaveTargets& staged);
