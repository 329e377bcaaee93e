// Fuzz target: the save record reader.
//
// An input is a main record, optionally followed by the two bytes FF FE and
// the bytes of its names file, and optionally by FF FE and a captions file.
// The reader must refuse or accept every input without a sanitizer report;
// an accepted record is committed into a second staged copy the way a load
// commits it. The verdict rests on the record alone: read without its names
// file (whose names then stay as they were), the record gets the same one.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "common/state.h"
#include "content/content.h"
#include "save/record_fields.h"
#include "save/record_reader.h"
#include "save/save_game.h"
#include "tools/fuzz/fuzz_entry.h"

FUZZ_ENTRY(FuzzSaveRecord) {
    [[maybe_unused]] static const bool loaded = (LoadGameContent(), true);  // before the first input

    const std::string_view input = fuzz::Bytes(data, size);
    const bool hasNames = input.find("\xff\xfe") != std::string_view::npos;
    const std::string names(fuzz::Part(input, 1));

    auto staged = std::make_unique<StagedGame>();
    const RecordCheck check = ReadSaveRecord(fuzz::Part(input, 0), hasNames ? &names : nullptr, staged->Targets());
    if (check.Accepted()) {
        auto committed = std::make_unique<StagedGame>();
        CopySavedValues(staged->Targets(), committed->Targets());
    }

    auto unnamed = std::make_unique<StagedGame>();
    unnamed->game.CombatantName[1] = "kept";
    const RecordCheck alone = ReadSaveRecord(fuzz::Part(input, 0), nullptr, unnamed->Targets());
    if (alone.verdict != check.verdict || (alone.Accepted() && unnamed->game.CombatantName[1] != "kept")) {
        std::fprintf(stderr, "the names file changed the verdict: %s / %s\n", check.detail.c_str(),
                     alone.detail.c_str());
        std::abort();
    }

    const auto labels = content.SaveSlotLabel;
    ReadSlotCaptionsFrom(fuzz::Part(input, 2));
    content.SaveSlotLabel = labels;
    return 0;
}
