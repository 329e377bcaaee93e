// Writing a save record: the main record (4,325 lines and the extension
// block) and the names file, composed in memory.
#pragma once

#include <string>

#include "save/record_fields.h"

struct SaveRecordBytes {
    std::string record;  // the main record
    std::string names;   // the names file
};

// Composes the record of the game in `targets`; stores each name's byte
// length in MemberNameLen and SpellNameLen there, as the length lines say.
SaveRecordBytes ComposeSaveRecord(const SaveTargets& targets);
