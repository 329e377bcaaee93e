// The writing ledger: its lines are read as written in the story bible, a
// record's prose is counted as the story's targets count it, and a group is
// held to its quotas (at most while in progress, exactly once finished).
#include "tools/contentcheck/ledger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker_fixture.h"
#include "common/text.h"
#include "tools/contentcheck/contentcheck.h"

namespace {

using contentcheck::CheckLedgerGroup;
using contentcheck::CountRecordProse;
using contentcheck::GroupProgress;
using contentcheck::LedgerGroup;
using contentcheck::ParseLedger;
using contentcheck::ProseCounts;

// Group A spreads its records over two lines, and the reader joins them in the order written: "5-7
// 9" gives 5, 6, 7 and 9, and the next line adds 12. Both ends of a range belong to it.
TEST(LedgerLines, ReadGroupsRecordsQuotasAndTheRest) {
    const auto ledger = ParseLedger(
        "ledger A areas 3 11\n"
        "ledger A records 5-7 9\n"
        "ledger A records 12\n"
        "ledger A quota lines 20 breaks 1 pages 3/1/0/0 exactly13 0 long 2 notext 1\n"
        "ledger W open\n"
        "ledger W quota lines 9 breaks 0 pages 2/0/0/0 exactly13 0 long 0 notext 0\n");
    // gtest evaluates the streamed message after a failed check, so front() is reached when the
    // list holds at least one problem.
    ASSERT_TRUE(ledger.problems.empty()) << ledger.problems.front();
    ASSERT_EQ(ledger.groups.size(), 2u);
    const LedgerGroup& a = ledger.groups[0];
    EXPECT_EQ(a.areas, (std::vector<int>{3, 11}));
    EXPECT_EQ(a.records, (std::vector<int>{5, 6, 7, 9, 12}));
    EXPECT_FALSE(a.takesTheRest);
    EXPECT_FALSE(a.open);
    EXPECT_EQ(a.quota.lines, 20);
    // Page counts start at index 1: "3/1/0/0" is three records of one page, one of two, none of
    // three or four. Index 0 stands for more than four pages, as the counting test below shows.
    EXPECT_EQ(a.quota.byPages[1], 3);
    EXPECT_EQ(a.quota.byPages[2], 1);
    EXPECT_EQ(a.quota.longLines, 2);
    EXPECT_EQ(a.quota.withoutText, 1);
    // W has an open line and a quota but lists neither areas nor records, and it reads as the
    // group that takes the rest.
    EXPECT_TRUE(ledger.groups[1].takesTheRest);
    EXPECT_TRUE(ledger.groups[1].open);
}

TEST(LedgerLines, ReportEveryLineNotUnderstood) {
    const char* faulty[] = {
        "ledger A records 9-5",                                                       // a range backwards
        "ledger A records 5 x",                                                       // not a number
        "ledger A quota lines 20 breaks 1 pages 3/1/0 exactly13 0 long 2 notext 1",   // three page counts
        "ledger A quota lines 20 breaks 1 pages 3/1/0/0 exactly13 0 long 2",          // a key missing
        "ledger A quota lines 20 lines 2 pages 3/1/0/0 exactly13 0 long 2 notext 1",  // a key twice
        "ledger A quota lines 20 breaks 1 pages 3/1/0/0 exactly13 0 long 2 words 1",  // an unknown key
        "ledger A colour blue",                                                       // an unknown line
        "legder A records 5",                                                         // not a ledger line
    };
    for (const char* line : faulty) {
        const auto ledger = ParseLedger(std::string(line) + "\n");
        EXPECT_FALSE(ledger.problems.empty()) << line;
    }
    // This line is well formed by itself. The fault shows at the end of the ledger, when group A
    // still has no quota.
    EXPECT_FALSE(ParseLedger("ledger A records 5\n").problems.empty()) << "a group without its quota";
}

TEST(LedgerCounts, CountRowsPagesAndLongLines) {
    // The first page has 13 lines, the second 2, and the empty line between them counts as a line
    // too: 13 + 1 + 2 = 16. The lines of 120 and 119 bytes stand on both sides of the limit, so
    // one of them is long.
    std::vector<std::string> thirteen(13, "a");
    std::vector<std::string> lines = thirteen;
    lines.push_back("");
    lines.push_back(std::string(120, 'x'));
    lines.push_back(std::string(119, 'x'));
    const ProseCounts c = CountRecordProse(lines);
    EXPECT_EQ(c.lines, 16);
    EXPECT_EQ(c.breaks, 1);
    EXPECT_EQ(c.byPages[2], 1);
    EXPECT_EQ(c.exactly13, 1);
    EXPECT_EQ(c.longLines, 1);
    EXPECT_EQ(c.withoutText, 0);

    const ProseCounts none = CountRecordProse({});
    EXPECT_EQ(none.withoutText, 1);
    EXPECT_EQ(none.lines, 0);

    // Four empty lines part five pages, which are counted at index 0. Both pops are needed: the
    // first takes "e", the second the break before it, which leaves three breaks and four pages.
    std::vector<std::string> five = {"a", "", "b", "", "c", "", "d", "", "e"};
    EXPECT_EQ(CountRecordProse(five).byPages[0], 1) << "more than four pages";
    five.pop_back();
    five.pop_back();
    EXPECT_EQ(CountRecordProse(five).byPages[4], 1);
}

// A group of four records: quota 10 lines, one page break, 2/1/0/0 pages,
// one long line, one record without text.
TEST(LedgerQuotas, HoldAtMostInProgressAndExactlyWhenFinished) {
    LedgerGroup group;
    group.name = "T";
    group.quota.lines = 10;
    group.quota.breaks = 1;
    // The quota accounts for all four records: two of one page, one of two pages and one without
    // text.
    group.quota.byPages = {0, 2, 1, 0, 0};
    group.quota.longLines = 1;
    group.quota.withoutText = 1;
    // The group has four records, so written = 4 means finished and a smaller number means in
    // progress.
    const auto progress = [](int written, int lines, int breaks, int onePage, int twoPages, int longLines, int empty) {
        GroupProgress p;
        p.records = 4;
        p.written = written;
        p.prose.lines = lines;
        p.prose.breaks = breaks;
        p.prose.byPages[1] = onePage;
        p.prose.byPages[2] = twoPages;
        p.prose.longLines = longLines;
        p.prose.withoutText = empty;
        return p;
    };
    struct Case {
        const char* name;
        GroupProgress progress;
        bool open;
        int differences;
    };
    // Each broken figure is one difference. "finished without the two-page record" gives three: 0
    // breaks for 1, 3 one-page records for 2, and 0 two-page records for 1. An open group is held
    // to "at most" even with all four written, so 8 lines of 10 pass and 12 do not.
    const Case cases[] = {
        {"nothing written", progress(0, 0, 0, 0, 0, 0, 0), false, 0},
        {"half written, under every quota", progress(2, 7, 1, 1, 1, 1, 0), false, 0},
        {"half written, too many lines", progress(2, 11, 1, 1, 1, 0, 0), false, 1},
        {"half written, a second record without text", progress(2, 0, 0, 0, 0, 0, 2), false, 1},
        {"half written, two records of two pages", progress(2, 8, 2, 0, 2, 0, 0), false, 2},
        {"finished exactly", progress(4, 10, 1, 2, 1, 1, 1), false, 0},
        {"finished two lines short and no long line", progress(4, 8, 1, 2, 1, 0, 1), false, 2},
        {"finished without the two-page record", progress(4, 10, 0, 3, 0, 1, 1), false, 3},
        {"open and short", progress(4, 8, 1, 2, 1, 0, 1), true, 0},
        {"open and over", progress(4, 12, 1, 2, 1, 1, 1), true, 1},
    };
    for (const Case& c : cases) {
        group.open = c.open;
        contentcheck::Report report;
        CheckLedgerGroup(report, group, c.progress);
        EXPECT_EQ(report.Differences(), c.differences) << c.name;
    }
}

class LedgerRule : public CheckerTest {};

TEST_F(LedgerRule, PassesOnTheStoryAndPrintsEveryAssignment) {
    contentcheck::Report report;
    ASSERT_TRUE(contentcheck::RunRule("paragraphs_ledger", report));
    for (const auto& line : report.Lines()) EXPECT_FALSE(line.differs) << line.what << ": " << line.current;
    int assignments = 0;
    // "records written" is 15 characters long. The size test comes first because size() - 15 would
    // wrap around on a shorter line.
    for (const auto& line : report.Lines())
        if (line.what.size() > 19 && line.what.substr(line.what.size() - 15) == "records written") ++assignments;
    EXPECT_EQ(assignments, 7) << "A to F and the records written before the ledger";
}

}  // namespace
