// Fuzz target: the reader of the content data files and every loader built
// on it. The first byte of an input picks the loader; the rest is its data
// file (a loader of several files takes them as parts separated by FF FE,
// the built-in file standing in for a missing part). Every fault must be
// reported, never fatal, and nothing may be written outside the tables.
#include <string>
#include <vector>

#include "content/content.h"
#include "content/data_reader.h"
#include "content/loaders.h"
#include "content/problems.h"
#include "tools/fuzz/fuzz_entry.h"

namespace {

// Every row's every field, as text and as a number, through the reader.
void ReadEveryField(std::string_view bytes) {
    content_data::DataTable table("fuzz", bytes);
    const int columns = static_cast<int>(table.Columns().size());
    for (const content_data::DataRow& row : table.Rows())
        for (int c = -1; c <= columns; ++c) {
            (void)table.Text(row, c);
            (void)table.Number(row, c, -100, 100);
        }
    (void)table.ColumnIndex("table");
    (void)table.ColumnIndex("");
}

}  // namespace

FUZZ_ENTRY(FuzzContentData) {
    [[maybe_unused]] static const bool loaded = (LoadGameContent(), true);  // before the first input
    if (size == 0) return 0;
    const std::string_view rest = fuzz::Bytes(data + 1, size - 1);
    static constexpr const char* kVocabularyTables[] = {"WeatherName", "SaveSlotLabel", "TacticName", "WeaponTypeName",
                                                        "EquipSlotName"};
    switch (data[0] % 12) {
        case 0: ReadEveryField(rest); break;
        case 1: LoadVocabulary(fuzz::Part(rest, 0), kVocabularyTables[(size - 1) % 5]); break;
        case 2: LoadRuneTables(fuzz::Part(rest, 0), fuzz::Part(rest, 1, kRuneData)); break;
        case 3: LoadRangeTable(rest); break;
        case 4: LoadMemberTactics(rest); break;
        case 5: LoadItemRecords(rest, 1, 59); break;
        case 6: LoadItemRecords(rest, 100, 369); break;
        case 7: LoadAreaRecords(rest); break;
        case 8:
            LoadMonsterRecords(fuzz::Part(rest, 0), fuzz::Part(rest, 1, kMonsterTextData),
                               fuzz::Part(rest, 2, kHitLocationData));
            break;
        case 9: LoadShopStock(rest); break;
        default: {
            std::vector<std::string_view> lines = content_data::SplitLines(rest);
            for (std::string_view line : lines) {
                long value = 0;
                for (std::string_view field : content_data::SplitFields(line))
                    (void)content_data::ParseWholeNumber(field, value);
            }
            break;
        }
    }
    ClearContentProblems();
    return 0;
}
