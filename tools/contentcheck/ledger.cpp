/*
 * Turns the ledger text into groups of records with quotas, counts the prose of the game's written
 * records, and holds the two against each other. The rule at the end drives it: it parses the
 * text, gives each record an owning group, sums the prose of the written records per group, and
 * then checks the quotas against the story's targets and each group against its quota. ProseCounts
 * is the common currency: a record, a group's progress, a quota and the story's targets all use
 * it, so the same listing of counts serves both comparisons. Groups are addressed by their
 * position in Ledger::groups, which the owner map and the progress vector share.
 */
#include "tools/contentcheck/ledger.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "common/text.h"
#include "content/content.h"
#include "content/paragraphs.h"
#include "tools/contentcheck/rule_support.h"

// Declared at global scope, outside the namespace, and its definition has to match. A const object
// has internal linkage by default, so the definition needs extern too, or a declaration like this
// one in view.
extern const std::string_view kLedgerData;

namespace contentcheck {

// Walks the rows once, treating an empty row as the end of a page. The rows "a", "", "b" give 3
// lines, 1 break and one record of 2 pages.
ProseCounts CountRecordProse(const std::vector<std::string>& lines) {
    ProseCounts c;
    if (lines.empty()) {
        // A record without rows enters no page class. So the page classes plus withoutText add up
        // to the number of records, which the rule relies on when it checks the quotas.
        c.withoutText = 1;
        return c;
    }
    // Pages start at 1 because text without any break still fills one page.
    int pages = 1, rows = 0;
    for (const std::string& line : lines) {
        ++c.lines;
        if (line.empty()) {
            ++c.breaks;
            // The page ends here, so its height must be tested before rows is reset. The break row
            // itself counts as a line but not towards the height.
            if (rows == 13) ++c.exactly13;
            ++pages;
            rows = 0;
            continue;
        }
        ++rows;
        // Measured in bytes, not characters: in CP932 a full-width character takes two, so 60 of
        // them reach the limit.
        if (Bytes(line) >= 120) ++c.longLines;
    }
    // No break follows the last page, so the loop has not tested its height.
    if (rows == 13) ++c.exactly13;
    // Slot 0 is free for the long records because pages is at least 1: 3 pages count in slot 3, 5
    // pages in slot 0.
    ++c.byPages[pages <= 4 ? static_cast<std::size_t>(pages) : 0];
    return c;
}

// Adds field by field, for written records as well as for quotas. A field added to ProseCounts
// must be added here too, or it stays out of every total.
void AddProse(ProseCounts& total, const ProseCounts& more) {
    total.lines += more.lines;
    total.breaks += more.breaks;
    for (std::size_t i = 0; i < total.byPages.size(); ++i) total.byPages[i] += more.byPages[i];
    total.exactly13 += more.exactly13;
    total.longLines += more.longLines;
    total.withoutText += more.withoutText;
}

namespace {

// Hands every count of the prose to `check(what, want, have)` in the order the
// checks print them (the records of more than four pages, whose quota is
// none, where `beyondFour`).
template <class Check>
void EachCount(const ProseCounts& want, const ProseCounts& have, bool beyondFour, Check check) {
    check("text lines", want.lines, have.lines);
    check("page breaks", want.breaks, have.breaks);
    for (std::size_t p = 1; p <= 4; ++p)
        check("records of " + std::to_string(p) + (p == 1 ? " page" : " pages"), want.byPages[p], have.byPages[p]);
    // The target is a literal 0 because a quota line has no place for this class and ReadQuota
    // leaves slot 0 alone.
    if (beyondFour) check("records of more than 4 pages", 0, have.byPages[0]);
    check("pages of exactly 13 lines", want.exactly13, have.exactly13);
    check("lines of 120 bytes or more", want.longLines, have.longLines);
    check("records without text", want.withoutText, have.withoutText);
}

// Accepts only one to six digits, so std::stoi can neither throw nor overflow. Signs and blanks
// are refused, and value keeps its old content on failure.
bool ReadNumber(const std::string& word, int& value) {
    if (word.empty() || word.size() > 6 || !std::ranges::all_of(word, [](char ch) { return ch >= '0' && ch <= '9'; }))
        return false;
    value = std::stoi(word);
    return true;
}

// "12" or "12-15".
bool ReadRange(const std::string& word, std::vector<int>& into) {
    // Splits at the first dash: "61-62" appends 61 and 62, while "15-12", "12-" and "1-2-3" fail.
    // Nothing is appended on failure.
    const std::size_t dash = word.find('-');
    int first = 0, last = 0;
    if (dash == std::string::npos) {
        if (!ReadNumber(word, first)) return false;
        last = first;
    } else if (!ReadNumber(word.substr(0, dash), first) || !ReadNumber(word.substr(dash + 1), last) || last < first) {
        return false;
    }
    for (int n = first; n <= last; ++n) into.push_back(n);
    return true;
}

// "lines 590 breaks 5 pages 113/3/1/0 exactly13 3 long 5 notext 13", every key once.
bool ReadQuota(std::istringstream& words, ProseCounts& quota) {
    // Reads key and value pairs in any order until the words run out. On failure the quota may
    // already be partly filled; the caller reports the line.
    std::set<std::string> seen;
    std::string key, value;
    while (words >> key) {
        // Fails on a key without a value and on a key given twice.
        if (!(words >> value) || !seen.insert(key).second) return false;
        if (key == "pages") {
            std::istringstream parts(value);
            std::string part;
            std::size_t i = 1;
            while (std::getline(parts, part, '/')) {
                // The test of i comes first, so a fifth part is refused before it could index past
                // the array. "113/3/1/0" fills slots 1 to 4.
                if (i > 4 || !ReadNumber(part, quota.byPages[i])) return false;
                ++i;
            }
            // i reaches 5 only after four parts; "113/3/1" stops at 4 and fails.
            if (i != 5) return false;
            continue;
        }
        int* field = key == "lines"       ? &quota.lines
                     : key == "breaks"    ? &quota.breaks
                     : key == "exactly13" ? &quota.exactly13
                     : key == "long"      ? &quota.longLines
                     : key == "notext"    ? &quota.withoutText
                                          : nullptr;
        if (field == nullptr || !ReadNumber(value, *field)) return false;
    }
    // Keys are distinct and unknown ones have already failed, so six seen means none is missing.
    return seen.size() == 6;
}

}  // namespace

// A faulty line is noted and reading goes on, so one pass collects the problems of the whole text.
// Groups keep the order of their first appearance, and lines of one group need not stand together.
Ledger ParseLedger(std::string_view text) {
    Ledger ledger;
    std::map<std::string, std::size_t> index;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank lines are counted too, so the number in a problem is the line's place in the text.
        ++number;
        // Without this a blank line ending in CR LF would not look empty and would be reported as
        // a fault.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string head, name, what;
        words >> head >> name >> what;
        const auto fault = [&](const std::string& why) {
            ledger.problems.push_back("line " + std::to_string(number) + ": " + why + ": " + line);
        };
        if (head != "ledger" || name.empty()) {
            fault("not a ledger line");
            continue;
        }
        // The group is created before the rest of the line is understood, so a line with an
        // unknown keyword still leaves a group, which is then also reported if it has no quota
        // line.
        if (!index.count(name)) {
            index[name] = ledger.groups.size();
            ledger.groups.push_back(LedgerGroup{});
            ledger.groups.back().name = name;
        }
        // Valid for this pass only: a later push_back may move the groups, which is why the map
        // holds positions instead of pointers.
        LedgerGroup& group = ledger.groups[index[name]];
        std::string word;
        bool ok = true;
        if (what == "areas") {
            while (ok && words >> word) {
                int area = 0;
                ok = ReadNumber(word, area);
                group.areas.push_back(area);
            }
        } else if (what == "records") {
            while (ok && words >> word) ok = ReadRange(word, group.records);
        } else if (what == "quota") {
            // A second quota line is a fault, and the short circuit keeps it from overwriting the
            // first. hasQuota is set even when reading fails, so a bad line is not reported again
            // as missing.
            ok = !group.hasQuota && ReadQuota(words, group.quota);
            group.hasQuota = true;
        } else if (what == "open") {
            group.open = true;
            ok = !(words >> word);
        } else {
            ok = false;
        }
        if (!ok) fault("not understood");
    }
    // Decided only now, since a group's records line may come anywhere in the text.
    for (LedgerGroup& group : ledger.groups) {
        group.takesTheRest = group.records.empty();
        if (!group.hasQuota) ledger.problems.push_back("group " + group.name + " has no quota line");
    }
    return ledger;
}

namespace {

// How a group's checks begin; the group that takes the rest says what a
// record counted in it by mistake needs.
std::string GroupPrefix(const LedgerGroup& group) {
    if (!group.takesTheRest) return "ledger " + group.name + ": ";
    return "ledger " + group.name +
           " (the records no ledger line lists; a new record goes in its assignment's \"ledger X records\" line in "
           "content/STORY.md): ";
}

}  // namespace

void CheckLedgerGroup(Report& report, const LedgerGroup& group, const GroupProgress& progress) {
    // An open group never counts as finished, so its quotas remain upper limits even when all its
    // records are written.
    const bool finished = progress.written == progress.records && !group.open;
    const std::string prefix = GroupPrefix(group);
    // The condition is a constant true: this line only tells the progress. With 40 of 50 records
    // written it reads "40 (10 owed)".
    report.Require(prefix + "records written", true, std::to_string(progress.records),
                   std::to_string(progress.written) + " (" + std::to_string(progress.records - progress.written) +
                       " owed)" + (group.open ? ", open for mending" : ""));
    // With a quota of 590, a count of 550 passes while the group is unfinished and fails once it
    // is finished; 600 fails in both cases and shows as -10 owed.
    const auto quota = [&](const std::string& what, int want, int have) {
        const bool ok = finished ? have == want : have <= want;
        report.Require(prefix + what, ok, (finished ? "" : "at most ") + std::to_string(want),
                       std::to_string(have) + " (" + std::to_string(want - have) + " owed)");
    };
    EachCount(group.quota, progress.prose, true, quota);
}

}  // namespace contentcheck

using namespace contentcheck;

// The ledger of the writing assignments: every record in one group, each
// assignment's records inside its areas, the quotas adding up to the story's
// targets, and per group what is written and still owed.
CONTENTCHECK_RULE(paragraphs_ledger) {
    const Ledger ledger = ParseLedger(kLedgerData);
    report.Check("faults in the ledger lines", "0",
                 std::to_string(ledger.problems.size()) +
                     (ledger.problems.empty() ? "" : " (first: " + ledger.problems.front() + ")"));

    const std::vector<ParagraphSource>& records = Written().records;
    std::map<int, const ParagraphSource*> byNumber;
    // The map points into records, so that vector must stay unchanged while the map is in use.
    for (const ParagraphSource& r : records) byNumber[r.number] = &r;

    // Which group each record belongs to.
    std::map<int, std::size_t> owner;
    std::vector<int> twice, unknown, outsideAreas;
    // The position past the last group stands for "no group takes the rest". If several do, the
    // last one gets the records and the count of restGroups fails the check.
    std::size_t restGroups = 0, rest = ledger.groups.size();
    for (std::size_t g = 0; g < ledger.groups.size(); ++g) {
        const LedgerGroup& group = ledger.groups[g];
        if (group.takesTheRest) {
            ++restGroups;
            rest = g;
        }
        const std::set<int> areas(group.areas.begin(), group.areas.end());
        for (int n : group.records) {
            // emplace keeps the first owner, so a number listed twice is still counted in one
            // group only.
            if (!owner.emplace(n, g).second) twice.push_back(n);
            auto it = byNumber.find(n);
            if (it == byNumber.end()) unknown.push_back(n);
            else if (!areas.count(it->second->attr[kAttrArea])) outsideAreas.push_back(n);
        }
    }
    report.Check("groups that take the records no assignment lists", 1, static_cast<long long>(restGroups));
    report.Check("records listed twice", "{}", Join(twice));
    report.Check("listed numbers without a record", "{}", Join(unknown));
    report.Check("listed records outside their assignment's areas", "{}", Join(outsideAreas));

    // The group that takes the rest holds the records already written; a
    // record still to write left to it is a new record whose ledger line was
    // forgotten, which would otherwise be counted against that group's quotas.
    // It is named with the assignment whose areas hold it.
    const auto written = [](const ParagraphSource& r) { return !r.lines.empty() || MeantWithoutText(r); };
    // Serves only the hint in the message; where two groups name the same area, the first one is
    // given.
    std::map<int, std::string> areaGroup;
    for (const LedgerGroup& group : ledger.groups)
        for (int a : group.areas) areaGroup.emplace(a, group.name);
    std::vector<std::string> unlisted;
    for (const ParagraphSource& r : records) {
        if (owner.count(r.number) || written(r)) continue;
        auto it = areaGroup.find(r.attr[kAttrArea]);
        const std::string where = it != areaGroup.end() ? "\"ledger " + it->second + " records\""
                                                        : "the records line of the assignment that writes it";
        unlisted.push_back(std::to_string(r.number) + " (area " + std::to_string(r.attr[kAttrArea]) + ": add it to " +
                           where + " in content/STORY.md and to that group's quota)");
    }
    std::string unlistedText;
    for (const std::string& u : unlisted) unlistedText += (unlistedText.empty() ? "" : ", ") + u;
    report.Require("records still to write that no ledger line lists", unlisted.empty(), "none", unlistedText);

    std::vector<GroupProgress> progress(ledger.groups.size());
    for (const ParagraphSource& r : records) {
        auto it = owner.find(r.number);
        // Unlisted records fall to the rest group. Without such a group the position is out of
        // range and the record is left out, which then shows in the check of the records of all
        // groups.
        const std::size_t g = it != owner.end() ? it->second : rest;
        if (g >= progress.size()) continue;
        GroupProgress& p = progress[g];
        ++p.records;
        if (!written(r)) continue;
        ++p.written;
        AddProse(p.prose, CountRecordProse(r.lines));
    }

    // The quotas meet the story's targets exactly, and each group's quotas
    // fit its records.
    ProseCounts sum;
    int recordsInAll = 0;
    for (std::size_t g = 0; g < ledger.groups.size(); ++g) {
        const LedgerGroup& group = ledger.groups[g];
        const ProseCounts& q = group.quota;
        AddProse(sum, q);
        recordsInAll += progress[g].records;
        // For example, pages 113/3/1/0 and notext 13 stand for 117 + 13 = 130 records.
        const int byPages = q.byPages[1] + q.byPages[2] + q.byPages[3] + q.byPages[4];
        report.Check(GroupPrefix(group) + "records by the quotas (pages and without text)", progress[g].records,
                     byPages + q.withoutText);
        // A record of n pages has n - 1 breaks, so pages 113/3/1/0 call for 3 + 2 * 1 = 5.
        report.Check(GroupPrefix(group) + "page breaks by the quota of pages",
                     q.byPages[2] + 2 * q.byPages[3] + 3 * q.byPages[4], q.breaks);
    }
    report.Check("records of all groups", static_cast<long long>(records.size()), recordsInAll);
    // The class beyond four pages is left out, since no quota can name it and the sum would always
    // hold 0 there.
    EachCount(kStoryProse, sum, false, [&](const std::string& what, int want, int have) {
        report.Check("quotas of all groups: " + what, want, have);
    });

    for (std::size_t g = 0; g < ledger.groups.size(); ++g) CheckLedgerGroup(report, ledger.groups[g], progress[g]);
}
