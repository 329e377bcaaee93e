// Fuzz target: the paragraph parser and the storing of its records into the
// paragraph tables. Every fault of the input must be reported, never fatal.
#include <memory>
#include <string>
#include <vector>

#include "content/paragraphs.h"
#include "tools/fuzz/fuzz_entry.h"

FUZZ_ENTRY(FuzzParagraphData) {
    static const std::unique_ptr<ParagraphTables> tables = std::make_unique<ParagraphTables>();
    std::vector<std::string> problems;
    std::vector<ParagraphSource> records = ParseParagraphData("fuzz", fuzz::Bytes(data, size), problems);
    StoreParagraphRecords(*tables, std::move(records), problems);
    return 0;
}
