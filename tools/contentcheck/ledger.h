// The writing ledger: the records still to write, split into writing
// assignments by area, each owing its share of the story's prose counts.
// The ledger is written in the story bible (content/STORY.md) as lines that
// begin with "ledger "; the build extracts them for the checker:
//
//   ledger A areas 3 4 11 14
//   ledger A records 61-62 65-66 73          (as many lines as needed)
//   ledger A quota lines 590 breaks 5 pages 113/3/1/0 exactly13 3 long 5 notext 13
//   ledger W open                            (may stay under its quota)
//
// A group without a records line takes every record no other group lists.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "tools/contentcheck/contentcheck.h"

namespace contentcheck {

// The counts of prose that the story's targets and the ledger's quotas name.
struct ProseCounts {
    int lines = 0;                 // text rows, page breaks included
    int breaks = 0;                // empty rows inside the text
    std::array<int, 5> byPages{};  // [1..4]: records with text of that many pages; [0]: of more than four
    int exactly13 = 0;             // pages of exactly 13 rows
    int longLines = 0;             // rows of 120 bytes or more
    int withoutText = 0;           // records without text
    bool operator==(const ProseCounts&) const = default;
};

// The story-wide targets of the prose (every record written).
inline constexpr ProseCounts kStoryProse = {
    .lines = 5215, .breaks = 42, .byPages = {0, 1159, 21, 6, 3}, .exactly13 = 22, .longLines = 29, .withoutText = 96};

// The counts of one record: its text rows (CP932, "" a page break).
ProseCounts CountRecordProse(const std::vector<std::string>& lines);
void AddProse(ProseCounts& total, const ProseCounts& more);

struct LedgerGroup {
    std::string name;
    std::vector<int> areas;
    std::vector<int> records;   // as listed
    bool takesTheRest = false;  // no records line: every record no other group lists
    bool open = false;
    bool hasQuota = false;
    ProseCounts quota;
};

struct Ledger {
    std::vector<LedgerGroup> groups;
    std::vector<std::string> problems;  // "line N: ..." for every line not understood
};

Ledger ParseLedger(std::string_view text);

// What a group has written so far.
struct GroupProgress {
    int records = 0;    // records of the group
    int written = 0;    // records with text or meant to stay without
    ProseCounts prose;  // of the written records
};

// Checks one group against its quotas: while records are missing (or the
// group is open) no count may pass its quota; once every record is written,
// every count must meet its quota exactly. Each check's current value says
// what is still owed.
void CheckLedgerGroup(Report& report, const LedgerGroup& group, const GroupProgress& progress);

}  // namespace contentcheck
