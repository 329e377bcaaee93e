// Fuzz target: the save record reader.
//
// An input is a main record, optionally followed by the two bytes FF FE and
// the bytes of its names file. The reader must refuse or accept every input
// without a sanitizer report; an accepted record is committed into a second
// staged copy the way a load commits it.
#include <memory>
#include <string>

#include "common/state.h"
#include "content/content.h"
#include "save/record_fields.h"
#include "save/record_reader.h"
#include "tools/fuzz/fuzz_entry.h"

FUZZ_ENTRY(FuzzSaveRecord) {
    static const bool loaded = [] {
        LoadGameContent();
        return true;
    }();
    (void)loaded;

    const std::string_view input = fuzz::Bytes(data, size);
    const bool hasNames = input.find("\xff\xfe") != std::string_view::npos;
    const std::string names(fuzz::Part(input, 1));

    auto staged = std::make_unique<StagedGame>();
    const RecordCheck check = ReadSaveRecord(fuzz::Part(input, 0), hasNames ? &names : nullptr, staged->Targets());
    if (check.Accepted()) {
        auto committed = std::make_unique<StagedGame>();
        CopySavedValues(staged->Targets(), committed->Targets());
    }
    return 0;
}
