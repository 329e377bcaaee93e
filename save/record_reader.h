// Reading a save record into a staged copy, checked in full.
#pragma once

#include <string>
#include <string_view>

#include "save/record_fields.h"

enum class RecordVerdict {
    kAccepted,
    kTruncated,        // the record ends before its checksum line
    kBadField,         // a field that is not a plain 16-bit number
    kOutOfRange,       // a value outside what the game can hold
    kChecksumDiffers,  // the checksum line does not match the values
    kBadNames,         // the names file is missing, or its size or hash does not match
    kBadExtension,     // the block after the checksum line is damaged
};

struct RecordCheck {
    RecordVerdict verdict = RecordVerdict::kAccepted;
    std::string detail;  // which field, for tests and tools
    bool Accepted() const { return verdict == RecordVerdict::kAccepted; }
};

// Reads `record` and the names file (`names`, nullptr when missing) into the
// staged copy `staged` and checks every value. The staged copy is only
// meaningful when the record is accepted; the game itself is not touched.
RecordCheck ReadSaveRecord(std::string_view record, const std::string* names, const SaveTargets& staged);
