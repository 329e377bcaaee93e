// libFuzzer target: the save record reader.
//
// An input is a main record, optionally followed by the two bytes FF FE and
// the bytes of its names file. The reader must refuse or accept every input
// without a sanitizer report; an accepted record is committed into a second
// staged copy the way a load commits it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/state.h"
#include "content/content.h"
#include "save/record_fields.h"
#include "save/record_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool loaded = [] {
        LoadGameContent();
        return true;
    }();
    (void)loaded;

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t mark = input.find("\xff\xfe");
    const std::string_view record = input.substr(0, mark);
    std::string names;
    if (mark != std::string_view::npos) names = std::string(input.substr(mark + 2));

    auto staged = std::make_unique<StagedGame>();
    const RecordCheck check =
        ReadSaveRecord(record, mark != std::string_view::npos ? &names : nullptr, staged->Targets());
    if (check.Accepted()) {
        auto committed = std::make_unique<StagedGame>();
        CopySavedValues(staged->Targets(), committed->Targets());
    }
    return 0;
}
