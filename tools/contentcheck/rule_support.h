// Helpers shared by the content rules.
#pragma once

#include <algorithm>
#include <map>
#include <ranges>
#include <set>
#include <string>
#include <vector>

#include "common/text.h"
#include "content/content.h"
#include "content/paragraphs.h"
#include "tools/contentcheck/contentcheck.h"

namespace contentcheck {

// The ranges of item numbers that can hold an item (first, last), each with
// the equipment slot its items go in (0: none but the accessories').
inline constexpr int kCatalogueRanges[][3] = {{1, 59, 0},    {100, 135, 1}, {200, 223, 4},
                                              {300, 311, 2}, {330, 338, 3}, {360, 369, 5}};
inline bool IsCatalogueNumber(int item) {
    return std::ranges::any_of(kCatalogueRanges, [item](const auto& r) { return item >= r[0] && item <= r[1]; });
}

// An item that exists: a number inside the tables with a name.
inline bool ItemExists(int item) { return item >= 1 && item <= 400 && !content.ItemText[item * 2].empty(); }

// A monster type that exists: a number inside the tables with a name.
inline bool MonsterExists(int type) { return type >= 0 && type <= 150 && !content.MonsterText[type * 10].empty(); }

// The mark that begins the synopsis of a record meant to stay without text.
inline constexpr const char* kNoTextMark = "（本文なし）";

// The paragraph records as the data files write them (not as loaded), read
// once, and the faults the reader found in them.
struct WrittenRecords {
    std::vector<ParagraphSource> records;
    std::vector<std::string> problems;
};
inline const WrittenRecords& Written() {
    static const WrittenRecords written = [] {
        WrittenRecords w;
        w.records = ParseParagraphData("paragraphs", kParagraphData, w.problems);
        return w;
    }();
    return written;
}

// Whether a record is meant to stay without text (its synopsis begins with the mark).
inline bool MeantWithoutText(const ParagraphSource& record) {
    return record.synopsis.starts_with(Utf8ToCp932(kNoTextMark));
}

// The byte length of a CP932 text.
inline int Bytes(const std::string& text) { return static_cast<int>(text.size()); }

// The rows of `values` whose value passes `test`, in row order.
template <class Test>
std::vector<int> RowsWhere(const std::map<int, int>& values, Test test) {
    std::vector<int> rows;
    for (const auto& [row, value] : values)
        if (test(value)) rows.push_back(row);
    return rows;
}

// Checks that every value of `values` (keyed by row) lies in `allowed`,
// listing the rows that break it.
inline void CheckValueSet(Report& report, const std::string& what, const std::map<int, int>& values,
                          const std::set<int>& allowed) {
    const std::vector<int> outside = RowsWhere(values, [&](int value) { return !allowed.count(value); });
    report.Require(what + " within " + Join(allowed), outside.empty(), "no row outside",
                   "rows outside " + Join(outside));
}

inline void CheckRange(Report& report, const std::string& what, const std::map<int, int>& values, int lo, int hi) {
    const std::vector<int> outside = RowsWhere(values, [&](int value) { return value < lo || value > hi; });
    report.Require(what + " within " + std::to_string(lo) + ".." + std::to_string(hi), outside.empty(),
                   "no row outside", "rows outside " + Join(outside));
}

// How often each value occurs among `values`.
inline std::map<int, int> Counts(const std::map<int, int>& values) {
    std::map<int, int> counts;
    for (const auto& [row, value] : values) ++counts[value];
    return counts;
}

// The smallest and the largest of the values; 0 when there are none.
inline int Smallest(const std::map<int, int>& values) {
    return values.empty() ? 0 : std::ranges::min(values | std::views::values);
}
inline int Largest(const std::map<int, int>& values) {
    return values.empty() ? 0 : std::ranges::max(values | std::views::values);
}

}  // namespace contentcheck
