// Rules of the story's paragraph records: the number list, the attributes
// and their distributions, the choices, the needs of the event script (its
// keys, redirects, chains and fixed rows), the page rules, the story graph
// (every paragraph reachable, no dead end, ways back with the opposite step)
// and the progress of the prose.
//
// Structural rules are asserted always. The counts that depend on the prose
// (lines, page breaks, pages) are reported with their target and current
// value while prose is still missing, and asserted once every record that is
// meant to hold text holds it.
#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/counts.h"
#include "content/paragraphs.h"
#include "party/item_hooks.h"
#include "party/record.h"
#include "story/event_script.h"
#include "story/events/families.h"
#include "story/events/services.h"
#include "tools/contentcheck/ledger.h"
#include "tools/contentcheck/rule_support.h"

using namespace contentcheck;

namespace {

// The redirects the scripted bodies declare (from, to), as the event
// script's families list them (the guard's 951 is added by the graph rule).
std::vector<std::pair<int, int>> ScriptRedirects() {
    // A redirect entry of 0 is an unused slot and is skipped. One key can therefore give several
    // pairs, or none at all.
    std::vector<std::pair<int, int>> pairs;
    for (const EventBody& row : GameEventBodies())
        for (std::int16_t to : row.redirects)
            if (to != 0) pairs.emplace_back(row.key, to);
    return pairs;
}

// The paragraph numbers that own a record, as ranges.
const std::vector<std::pair<int, int>> kNumberRanges = {
    {0, 53},      {55, 55},     {60, 88},     {90, 91},     {97, 129},    {132, 261},   {263, 288},   {290, 294},
    {296, 313},   {320, 332},   {338, 340},   {343, 343},   {345, 345},   {360, 365},   {367, 367},   {400, 511},
    {520, 520},   {548, 697},   {700, 762},   {770, 774},   {780, 782},   {790, 790},   {795, 796},   {800, 824},
    {830, 864},   {866, 881},   {885, 885},   {890, 890},   {900, 940},   {945, 990},   {993, 993},   {995, 996},
    {998, 998},   {1000, 1028}, {1031, 1032}, {1036, 1036}, {1050, 1053}, {1070, 1078}, {1100, 1128}, {1133, 1135},
    {1137, 1155}, {1160, 1162}, {1170, 1170}, {1200, 1200}, {1202, 1202}, {1206, 1208}, {1213, 1214}, {1300, 1303},
    {1600, 1643}, {1645, 1656}, {1660, 1663}, {1700, 1740}, {1800, 1847}, {1850, 1851}, {1855, 1855}, {1870, 1871},
    {1875, 1875}, {1880, 1882}, {1900, 1939}, {1950, 1951}, {1955, 1956}, {1960, 1962}, {2000, 2034}, {2036, 2044},
    {2060, 2063}, {2200, 2225}, {2240, 2244}, {2260, 2263}, {2400, 2448}, {2600, 2603}, {2650, 2653}};

// The paragraphs of the fixed battles fought where they are armed, read from
// the battles' table.
std::vector<int> BattleParagraphs() {
    std::vector<int> paragraphs;
    // A fight that is not marked as being on its own page stays out of this list, so its paragraph
    // may have choices and still counts as a dead end if it has none.
    for (const ScriptedFight& f : ScriptedFights())
        if (f.onItsOwnPage) paragraphs.push_back(f.paragraph);
    return paragraphs;
}
// Filled while the program's globals are initialised, so whatever ScriptedFights() reads has to be
// usable by then.
const std::vector<int> kBattleParagraphs = BattleParagraphs();

// Paragraphs that never show a choice: the battles, the bodies that always
// move the party on (53, 141, 205, 206, 548, 1855), the inn's return (365)
// and the end of the story (796, 2653).
std::set<int> NoChoiceParagraphs() {
    // Membership has two effects in the graph rule: the paragraph is excused from having a choice,
    // and its redirects count as certain ways onward. A number whose body moves the party on only
    // sometimes does not belong here, because the trap search would then count on a move that may
    // not happen.
    std::set<int> paragraphs(kBattleParagraphs.begin(), kBattleParagraphs.end());
    paragraphs.insert({53, 141, 205, 206, 365, 548, 796, 1855, 2653});
    return paragraphs;
}
// Has to stay below kBattleParagraphs: globals of one file are initialised in the order they are
// written, and this one copies the other.
const std::set<int> kNoChoiceParagraphs = NoChoiceParagraphs();

// Paragraphs whose bodies are not safe to run twice: no rest screen and no
// random battle there (kind 1 or 3). The arena's waiting room (140), where a
// won bout leads, runs no body: the next match is called at 141.
const std::set<int> kOnceOnlyBodies = {
    1, 47, 50, 51, 52, 53, 55, 60, 63, 64, 88, 99, 113, 114, 118, 124, 128, 133, 134, 135, 136, 137, 138, 139, 141, 149,
    167, 183, 194, 196, 197, 198, 199, 200, 201, 202, 203, 204, 205, 206, 207, 208, 210, 240, 241, 244, 245, 246, 247,
    248, 253, 257, 267, 268, 269, 270, 271, 272, 273, 274, 279, 281, 282, 283, 285, 286, 287, 290, 291, 292, 294, 299,
    300, 301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 311, 312, 313, 320, 321, 322, 323, 324, 325, 326, 327, 328,
    329, 330, 331, 332, 361, 362, 363, 364, 365, 432, 448, 487, 493, 496, 500, 501, 502, 505, 511, 548, 601, 615, 622,
    627, 628, 629, 630, 677, 680, 682, 683, 685, 687, 695, 697, 771, 795, 796, 824, 849, 855, 856, 857, 864, 909, 911,
    916, 918, 919, 920, 921, 922, 923, 934, 937, 940, 946, 947, 979, 980, 981, 986, 990, 993, 998, 1009, 1032, 1126,
    1147, 1150, 1151, 1154, 1302, 1303, 1656, 1661, 1815, 1855, 1870, 1871, 1882, 1955, 1961, 2061, 2261, 2650, 2651,
    2652, 2653,
    // The auction's price paragraphs (647 among them) and its purchases.
    647, 648, 652, 653, 654, 655, 656, 657, 658, 659, 660, 661, 662, 663, 664, 665, 666, 667};

// Paragraphs whose bodies move the party on the map themselves (the theatre's
// doors): the choices through them carry the step the body does not make.
const std::set<int> kScriptMoves = {909, 911, 916, 918, 934, 949, 950, 963, 964, 971, 996};

// The attribute rule compares these with records of kind 2 only; a record of another kind may lie
// in any area.
const std::set<int> kDangerAreas = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 25, 26, 27, 28, 29, 30, 41, 42};

// One choice that has a target. The slot is 1..8, x and y are the step on the map, and the pair
// (100,100) is a marker for starting a new map and not a distance. The label keeps the loaded
// CP932 bytes, so it goes through Utf8() before it is printed.
struct Choice {
    int slot;
    int target;
    int x;
    int y;
    std::string label;
};

// A copy of one record taken out of the content tables, so the rules can walk paragraphs by number
// without repeating the table indexing.
struct Para {
    int number = 0;
    // Index into the content tables, which is not the paragraph number; code that reads content
    // directly needs this value.
    int record = 0;
    // In order: area, kind, enclosure, ground, statm. The rules address them by these positions
    // 0..4.
    std::array<int, 5> attr{};
    // An empty string in here is a page break, not a blank row. A row that should look blank holds
    // a full-width space.
    std::vector<std::string> lines;
    std::vector<Choice> choices;  // with a target
    // The highest slot stored for the record, 4 to 8, whether or not the slots below it are
    // filled.
    int storedLabels = 0;
};

// Gives the number of the last stored slot, not a count of filled ones. A record whose only late
// label is in slot 6 yields 6, so its empty slot 5 is counted as stored too.
int StoredSlots(int k) {
    // Slots 1..4 are stored for every record; 5..8 where a later slot holds a
    // label or a target (the loader stores no slot past the record's last).
    int last = 4;
    // Targets are indexed by slot and then record, while labels lie in one row of eight per
    // record: slot 5 of record 2 is label 2 * 8 + 5 - 1 = 20. The loop runs to 8 without stopping,
    // so the last filled slot wins.
    for (int c = 5; c <= 8; ++c)
        if (content.ChoiceTarget[c][k] != 0 || !content.ChoiceLabel[k * 8 + c - 1].empty()) last = c;
    return last;
}

// The one copy of the records that the rules and their helpers share. It is empty until
// ReadParagraphs() has run, and then every lookup finds nothing.
std::map<int, Para>& ParagraphCache() {
    static std::map<int, Para> paras;
    return paras;
}

const std::map<int, Para>& Paragraphs() { return ParagraphCache(); }

// Reads the records as loaded, by paragraph number; every rule starts with it
// so that it sees the tables as they are now.
void ReadParagraphs() {
    std::map<int, Para>& paras = ParagraphCache();
    // Clearing destroys the old entries, so a pointer obtained from Find() must not be kept across
    // a call of ReadParagraphs().
    paras.clear();
    for (int n = 0; n <= 10000; ++n) {
        const int k = content.gopr[n];
        // In gopr the value 0 means "no record" but is also the index of the first record. Only
        // paragraph 0 may own record 0, so a 0 at any other number is skipped.
        if (k == 0 && n != 0) continue;
        // An index outside the loaded records is dropped here, so the number then shows up as
        // missing in the number rule instead of causing a read outside the tables.
        if (k < 0 || k >= content.ParaRecordCount) continue;
        Para p;
        p.number = n;
        p.record = k;
        for (int c = 0; c < 5; ++c) p.attr[static_cast<std::size_t>(c)] = content.ParaAttr[c][k];
        // A record's text runs from its own first line up to, but not including, the first line of
        // the next record. The limits at 0 and 26000 stop a wrong bound from carrying the loop
        // outside that span of slots.
        for (int s = std::max<int>(0, content.ParaFirstLine[k]); s < content.ParaFirstLine[k + 1] && s <= 26000; ++s)
            p.lines.push_back(content.ParaLineText[s]);
        // A slot with a label but no target is left out of the list; the choice rule reads such
        // slots from the content tables itself. The list stays in ascending slot order.
        for (int c = 1; c <= 8; ++c)
            if (content.ChoiceTarget[c][k] != 0)
                p.choices.push_back(Choice{c, content.ChoiceTarget[c][k], content.ChoiceStepX[c][k],
                                           content.ChoiceStepY[c][k], content.ChoiceLabel[k * 8 + c - 1]});
        p.storedLabels = StoredSlots(k);
        paras[n] = std::move(p);
    }
}

// Null means the number has no record. The pointer refers into the shared cache and stays valid
// until the records are read again.
const Para* Find(int n) {
    const auto& paras = Paragraphs();
    auto it = paras.find(n);
    return it == paras.end() ? nullptr : &it->second;
}

// The pages of a record's text (an empty line ends a page).
std::vector<std::vector<std::string>> Pages(const Para& p) {
    // Lines "a", "b", "", "c" give two pages of 2 and 1 lines; the break itself belongs to
    // neither. A record without lines has no pages at all, while a break at the start or end
    // produces an empty page.
    std::vector<std::vector<std::string>> pages;
    if (p.lines.empty()) return pages;
    pages.emplace_back();
    for (const std::string& line : p.lines) {
        if (line.empty()) pages.emplace_back();
        else pages.back().push_back(line);
    }
    return pages;
}

bool MeantWithoutText(int n) {
    const auto& records = Written().records;
    // Searches the parsed paragraph files by number. A number not found there counts as not meant
    // to be empty, so its missing text is reported as prose still to write. The qualified call
    // below reaches the overload that takes the source record.
    const auto it = std::ranges::find(records, n, &ParagraphSource::number);
    return it != records.end() && contentcheck::MeantWithoutText(*it);
}

// A record's choices as "{slot>target ...}", with the step where it is not (0,0).
std::string Choices(const Para* p) {
    // The rules compare this text literally, so its form is fixed: slot 1 leading to 2 with a step
    // north prints as {1>2(0,-1)}, and a record without choices as {}. "no record" can match no
    // expected list, so an absent paragraph fails the comparison.
    if (p == nullptr) return "no record";
    std::string s;
    for (const Choice& c : p->choices) {
        s += (s.empty() ? "" : " ") + std::to_string(c.slot) + ">" + std::to_string(c.target);
        if (c.x != 0 || c.y != 0) s += "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
    }
    return "{" + s + "}";
}

// The five attributes of a record, "area kind enclosure ground statm".
std::string Attributes(const Para* p) {
    // Paragraph 1 for example prints as "11 1 0 0 1": area 11, kind 1, enclosure 0, ground 0,
    // statm 1.
    if (p == nullptr) return "no record";
    std::string s;
    for (const int a : p->attr) s += (s.empty() ? "" : " ") + std::to_string(a);
    return s;
}

// The words separated by spaces.
std::string JoinWords(const std::vector<std::string>& words) {
    std::string joined;
    for (const std::string& w : words) joined += (joined.empty() ? "" : " ") + w;
    return joined;
}

// Every paragraph reached from `start` along `edges` (only paragraphs with a
// record where `recorded`).
std::set<int> ReachedFrom(int start, std::map<int, std::set<int>>& edges, bool recorded) {
    // A search with an explicit stack. The start is part of the result even if it has no record.
    std::set<int> seen = {start};
    std::vector<int> todo = {start};
    while (!todo.empty()) {
        const int n = todo.back();
        todo.pop_back();
        // The index operator adds an empty entry for a paragraph without edges, which is why the
        // map is passed without const. A number is pushed only when it enters the seen set for the
        // first time, so loops in the story end the search instead of running on.
        for (int m : edges[n])
            if ((!recorded || Find(m)) && seen.insert(m).second) todo.push_back(m);
    }
    return seen;
}

// Target and step must both match; the slot and the label play no part. A null record counts as
// having no such choice, so callers can pass the result of Find() directly.
bool HasChoiceTo(const Para* p, int target, int x, int y) {
    if (p == nullptr) return false;
    for (const Choice& c : p->choices)
        if (c.target == target && c.x == x && c.y == y) return true;
    return false;
}

// True once no record is left that lacks text without being meant to. The prose rule uses it to
// switch its counts from being shown to being asserted.
bool ProseComplete() {
    return std::ranges::none_of(
        Paragraphs(), [](const auto& entry) { return entry.second.lines.empty() && !MeantWithoutText(entry.first); });
}

}  // namespace

// Compares the numbers that have a record with kNumberRanges in both directions, then checks how
// the records and their text are laid out in the tables.
CONTENTCHECK_RULE(paragraphs_numbers) {
    ReadParagraphs();
    std::set<int> want;
    for (const auto& [a, b] : kNumberRanges)
        for (int n = a; n <= b; ++n) want.insert(n);
    std::set<int> have;
    for (const auto& [n, p] : Paragraphs()) have.insert(n);
    std::vector<int> missing, extra;
    // The difference of two ranges needs both sorted in the same way, which the sets provide.
    std::ranges::set_difference(want, have, std::back_inserter(missing));
    std::ranges::set_difference(have, want, std::back_inserter(extra));
    report.Check("records loaded", 1285, content.ParaRecordCount);
    report.Check("paragraph numbers without their record (a record \"== N\" in content/data/paragraphs/)", "{}",
                 Join(missing));
    report.Check(
        "records of numbers outside the story's list (add them to kNumberRanges, "
        "tools/contentcheck/paragraph_rules.cpp)",
        "{}", Join(extra));
    // The records must rise strictly with the paragraph numbers. Starting from -1 lets record 0
    // pass, and two numbers that share a record are caught as well, since the second index is not
    // greater than the first.
    std::vector<int> unordered;
    int last = -1;
    for (const auto& [n, p] : Paragraphs()) {
        if (p.record <= last) unordered.push_back(n);
        last = p.record;
    }
    report.Check("records not in ascending paragraph order", "{}", Join(unordered));
    // 3000 lies beyond the last listed range, which ends at 2653, so it stands for the numbers
    // without a record and must map to 0.
    report.Check("gopr of a number without a record (3000)", 0, content.gopr[3000]);
    // The text slots: record 0's text from slot 1, each record's after the
    // previous one's, slot 0 and the slot at the end mark empty.
    const int count = std::clamp<int>(content.ParaRecordCount, 0, content.ParaFirstLine.Bound() - 1);
    // With no records loaded the expected value is passed in, so this check stays quiet and the
    // record count above tells the failure.
    report.Check("first text slot of record 0", 1, count > 0 ? content.ParaFirstLine[0] : 1);
    std::vector<int> backwards;
    // Reading the entry at k + 1 stays inside the table because count is at most its bound minus
    // one. Equal starts are allowed: they are a record without text.
    for (int k = 0; k < count; ++k)
        if (content.ParaFirstLine[k + 1] < content.ParaFirstLine[k]) backwards.push_back(k);
    report.Check("records whose text ends before it begins", "{}", Join(backwards));
    // The entry after the last record's start names the slot just past all text.
    const int endMark = content.ParaFirstLine[count];
    report.Check("text in slot 0", Utf8(""), Utf8(content.ParaLineText[0]));
    report.Check("text in the slot of the end mark", Utf8(""),
                 endMark >= 0 && endMark <= content.ParaLineText.Bound()
                     ? Utf8(content.ParaLineText[endMark])
                     : "end mark " + std::to_string(endMark) + " outside the pool");
    // Only the first problem is quoted, together with the total, so faults have to be mended one
    // report at a time or looked up in the files.
    const std::vector<std::string>& problems = Written().problems;
    report.Check("faults in the paragraph files", "0",
                 std::to_string(problems.size()) + (problems.empty() ? "" : " (first: " + problems.front() + ")"));
}

// Compares single records with literal values, so a shifted slot, record or step shows here even
// where the totals of the other rules still agree.
CONTENTCHECK_RULE(paragraphs_telling_rows) {
    ReadParagraphs();
    const Para* p0 = Find(0);
    report.Check("paragraph 0 attributes", "0 3 1 100 0", Attributes(p0));
    report.Check("paragraph 0 choices", "{1>1}", Choices(p0));
    // Labels are held in CP932. The expected text is converted to it and back, so both sides have
    // passed through the same conversion before they are compared.
    report.Check("paragraph 0 label", Utf8(Utf8ToCp932("進む")),
                 p0 && !p0->choices.empty() ? Utf8(p0->choices[0].label) : "");
    const Para* p1 = Find(1);
    report.Check("paragraph 1 attributes", "11 1 0 0 1", Attributes(p1));
    report.Check("paragraph 1 choices", "{1>2(0,-1)}", Choices(p1));
    report.Check("paragraph 1 label", Utf8(Utf8ToCp932("外へ出る")),
                 p1 && !p1->choices.empty() ? Utf8(p1->choices[0].label) : "");
    // Only the steps are compared, in slot order and without their targets. If the record is
    // absent the string stays empty and the check fails.
    const Para* p2 = Find(2);
    std::string steps2;
    if (p2)
        for (const Choice& c : p2->choices) steps2 += "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
    report.Check("paragraph 2 steps", "(0,-3)(2,0)(0,1)", steps2);
    const Para* p50 = Find(50);
    report.Check("paragraph 50 choices", "{1>51 2>51 3>51 4>51 5>51 6>51 7>51 8>53}", Choices(p50));
    std::string labels50;
    if (p50)
        for (const Choice& c : p50->choices) labels50 += Utf8(c.label) + "/";
    std::string want50labels;
    for (const char* l : {"【１】の品物を見る", "【２】の品物を見る", "【３】の品物を見る", "【４】の品物を見る",
                          "【５】の品物を見る", "【６】の品物を見る", "【７】の品物を見る", "買い物を止める"})
        want50labels += Utf8(Utf8ToCp932(l)) + "/";
    report.Check("paragraph 50 labels", want50labels, labels50);
    const Para* p302 = Find(302);
    const Para* p320 = Find(320);
    report.Check("paragraph 302 choices", "{1>303 2>304 3>305 4>306 5>307 6>308 7>309 8>310}", Choices(p302));
    report.Check("paragraph 320 choices", "{1>322 2>323 3>324 4>325 5>326 6>327 7>328 8>329}", Choices(p320));
    // The sixteen labels of both records are joined in slot order without a separator, so a
    // swapped pair or a moved label changes the text.
    std::string runes;
    for (const Para* p : {p302, p320})
        if (p)
            for (const Choice& c : p->choices) runes += Utf8(c.label);
    std::string wantRunes;
    for (const char* r :
         {"【生命】", "【防護】", "【強靱】", "【浄化】", "【治癒】", "【覚醒】", "【静寂】", "【眠り】", "【火炎】",
          "【大地】", "【致死】", "【疾風】", "【閃光】", "【暴風】", "【雷撃】", "【溶解】"})
        wantRunes += Utf8(Utf8ToCp932(r));
    report.Check("rune labels", wantRunes, runes);
    // The shapes of the telling pages, once written: the welcome page (12
    // lines on two pages, the sixth a full-width blank, the ninth the page
    // break), the longest record and the last one.
    if (p0 && !p0->lines.empty()) {
        std::string shape = std::to_string(p0->lines.size()) + " lines";
        // Nine lines are needed before index 8 may be read. A full-width space is not an empty
        // string, so the sixth line shows as blank without ending the page, while the empty ninth
        // line does end it.
        if (p0->lines.size() >= 9)
            shape += std::string(", 6th ") + (p0->lines[5] == Utf8ToCp932("　") ? "blank" : "text") + ", 9th " +
                     (p0->lines[8].empty() ? "break" : "text");
        report.Check("paragraph 0 text", "12 lines, 6th blank, 9th break", shape);
    }
    // Sizes exclude the breaks: "13 10 8 11" is 42 lines of text on four pages, stored as 45 lines
    // with the three breaks between them. The argument must not be null.
    auto pageSizes = [](const Para* p) {
        std::string s;
        for (const auto& page : Pages(*p)) s += (s.empty() ? "" : " ") + std::to_string(page.size());
        return s;
    };
    if (const Para* p = Find(1028); p && !p->lines.empty()) report.Check("pages of 1028", "13 10 8 11", pageSizes(p));
    if (const Para* p = Find(2653); p && !p->lines.empty()) report.Check("pages of 2653", "4", pageSizes(p));
    const Para* p1071 = Find(1071);
    // Starts out false for an absent record, so an empty loop cannot make the requirement hold.
    bool still = p1071 != nullptr;
    if (p1071)
        for (const Choice& c : p1071->choices) still = still && c.x == 0 && c.y == 0;
    report.Check("paragraph 1071: choices", 6, p1071 ? static_cast<long long>(p1071->choices.size()) : 0);
    report.Require("paragraph 1071: every step (0,0)", still, "all (0,0)", Choices(p1071));
    for (int n : {1730, 1930}) {
        const Para* p = Find(n);
        report.Check("paragraph " + std::to_string(n) + ": choices", 7,
                     p ? static_cast<long long>(p->choices.size()) : 0);
    }
}

// Splits the attributes into one map per column, keyed by paragraph, and checks their ranges,
// distributions and combinations. The three distributions below each add up to the 1285 records,
// for example 637 + 375 + 261 + 12 for the kinds, so moving one record to another kind changes two
// numbers.
CONTENTCHECK_RULE(paragraphs_attributes) {
    ReadParagraphs();
    std::map<int, int> area, kind, enclosure, ground;
    std::vector<int> statm;
    for (const auto& [n, p] : Paragraphs()) {
        area[n] = p.attr[0];
        kind[n] = p.attr[1];
        enclosure[n] = p.attr[2];
        ground[n] = p.attr[3];
        if (p.attr[4] == 1) statm.push_back(n);
    }
    CheckRange(report, "area", area, 0, 44);
    std::map<int, int> areaCounts = Counts(area);
    // Worked out before the loop below, whose index operator would add a zero entry for an area
    // without records and make it look present.
    std::vector<int> absent;
    for (int a = 0; a <= 44; ++a)
        if (!areaCounts.count(a)) absent.push_back(a);
    report.Check("areas that no record names", "{}", Join(absent));
    for (const auto& [a, records] : {std::pair{11, 255}, {41, 107}, {13, 101}, {42, 88}})
        report.Check("records of area " + std::to_string(a), records, areaCounts[a]);
    report.Check("paragraphs of area 0", Join(std::vector<int>{0, 486}),
                 Join(RowsWhere(area, [](int a) { return a == 0; })));
    report.Check("kinds", "0:637 1:375 2:261 3:12", Distribution(Counts(kind)));
    report.Check("kind 3 paragraphs", Join(std::vector<int>{0, 70, 91, 147, 150, 215, 251, 298, 338, 339, 486, 495}),
                 Join(RowsWhere(kind, [](int k) { return k == 3; })));
    report.Check("enclosures", "0:416 1:260 2:481 3:128", Distribution(Counts(enclosure)));
    report.Check("ground colours", "0:872 1:254 2:24 3:92 4:33 5:9 100:1", Distribution(Counts(ground)));
    std::vector<int> badGround;
    for (const auto& [n, g] : ground) {
        const int e = enclosure[n];
        // Enclosure 0 takes grounds 0, 1, 3, 4 and 5; the other enclosures take 0, 1 and 2. Ground
        // 100 goes with enclosure 1 only, and paragraph 0, with attributes "0 3 1 100 0", is the
        // one record that has it.
        const bool ok = e == 0 ? (g == 0 || g == 1 || g == 3 || g == 4 || g == 5)
                               : (g == 0 || g == 1 || g == 2 || (g == 100 && e == 1));
        if (!ok) badGround.push_back(n);
    }
    report.Check("ground colours that do not suit the enclosure", "{}", Join(badGround));
    report.Check("paragraphs with an illustration",
                 Join(std::vector<int>{1,   6,   7,   16,  17,  19,  21,  22,  30,   63,   69,   74,   79,   90,
                                       100, 105, 113, 119, 133, 138, 139, 150, 194,  214,  248,  361,  420,  435,
                                       457, 493, 618, 622, 801, 849, 990, 998, 1017, 1052, 1150, 1661, 2061, 2261}),
                 Join(statm));
    // The list above picks out the value 1 alone, so a stray 2 would pass unseen there; this check
    // covers the other values.
    std::map<int, int> statmValues;
    for (const auto& [n, p] : Paragraphs()) statmValues[n] = p.attr[4];
    CheckValueSet(report, "statm", statmValues, {0, 1});
    // The script's evening guard tests areas 33 and 34: exactly the theatre's
    // paragraphs lie there, and 951, where the guard sends the party by day,
    // lies outside them.
    const std::vector<int> theatre = RowsWhere(area, [](int a) { return a == 33 || a == 34; });
    // The lists are compared as joined text, so the ranges have to be written in ascending order
    // and not only hold the right numbers.
    std::vector<int> wantTheatre;
    for (const auto& [a, b] :
         std::vector<std::pair<int, int>>{{905, 934}, {946, 950}, {953, 971}, {973, 983}, {985, 989}, {996, 996}})
        for (int n = a; n <= b; ++n) wantTheatre.push_back(n);
    report.Check("paragraphs of areas 33 and 34", Join(wantTheatre), Join(theatre));
    report.Check("area of 951", 11, Find(951) ? Find(951)->attr[0] : -1);
    std::vector<int> strayDanger, restless;
    for (const auto& [n, p] : Paragraphs()) {
        // Random battles go with kind 2, so such a record must lie in one of the listed areas. The
        // next test is the counterpart for the bodies that may run once only, which need kind 1 or
        // 3.
        if (p.attr[1] == 2 && !kDangerAreas.count(p.attr[0])) strayDanger.push_back(n);
        if (kOnceOnlyBodies.count(n) && p.attr[1] != 1 && p.attr[1] != 3) restless.push_back(n);
    }
    report.Check("dangerous paragraphs outside the areas of random battles", "{}", Join(strayDanger));
    report.Check("bodies not safe to run twice in a paragraph with rest or random battles", "{}", Join(restless));
    const Para* p311 = Find(311);
    const Para* p330 = Find(330);
    // An absent record fails here too and is printed as -1.
    report.Require("311 and 330 are enclosed", p311 && p330 && p311->attr[2] != 0 && p330->attr[2] != 0, "enclosed",
                   std::to_string(p311 ? p311->attr[2] : -1) + " " + std::to_string(p330 ? p330->attr[2] : -1));
}

// Gathers all its figures in one pass over the records and compares them afterwards. It reads some
// slots from the content tables, because the cached choices leave out the slots without a target.
CONTENTCHECK_RULE(paragraphs_choices) {
    ReadParagraphs();
    std::map<int, int> perRecord;
    int stored = 0, emptyLabels = 0, withTarget = 0, labelsWithoutTarget = 0, targetsWithoutLabel = 0, newMap = 0;
    int longestLabel = 0;
    std::set<int> newMapParas, bareParas;
    // Keyed by a running row number and not by paragraph, since a paragraph can have several steps
    // and a later one would overwrite an earlier one.
    std::map<int, int> stepX, stepY;
    std::vector<int> overSeven, highSlots, blankRows;
    int row = 0;
    for (const auto& [n, p] : Paragraphs()) {
        const int k = p.record;
        ++perRecord[static_cast<int>(p.choices.size())];
        stored += p.storedLabels;
        for (int c = 1; c <= p.storedLabels; ++c) {
            const std::string& label = content.ChoiceLabel[k * 8 + c - 1];
            // The length is in stored bytes. A full-width character takes two in CP932, so the
            // limit of 64 leaves room for 32 of them.
            longestLabel = std::max(longestLabel, Bytes(label));
            const bool target = content.ChoiceTarget[c][k] != 0;
            if (label.empty()) ++emptyLabels;
            if (!target && !label.empty()) ++labelsWithoutTarget;
        }
        for (const Choice& c : p.choices) {
            ++withTarget;
            if (c.label.empty()) {
                ++targetsWithoutLabel;
                bareParas.insert(n);
            }
            // The marker must stay out of the step maps; a 100 there would break the range checks
            // on the steps.
            if (c.x == 100 && c.y == 100) {
                ++newMap;
                newMapParas.insert(n);
            } else {
                stepX[row] = c.x;
                stepY[row] = c.y;
                ++row;
            }
        }
        // Eight choices are thus open to kinds 1 and 3 only, which paragraph 50 with its eight
        // choices relies on.
        if ((p.attr[1] == 0 || p.attr[1] == 2) && p.choices.size() > 7) overSeven.push_back(n);
        // The cache reads slots 1 to 8, so a target in one of these slots would otherwise be lost
        // without notice.
        for (int c : {0, 9, 10})
            if (content.ChoiceTarget[c][k] != 0) highSlots.push_back(n);
        // A slot with neither a target nor a label before a later choice is
        // an empty row in the list the player reads (a kept label is a door
        // the story may open there).
        for (int c = 1; c <= 8; ++c) {
            // With targets in slots 1 and 3 and nothing in slot 2, slot 2 is an empty row and the
            // paragraph is listed. Were slot 3 empty as well, nothing would follow and the list
            // would simply end. The break keeps a paragraph from being listed twice.
            const bool later =
                std::any_of(p.choices.begin(), p.choices.end(), [c](const Choice& x) { return x.slot > c; });
            if (later && content.ChoiceTarget[c][k] == 0 && content.ChoiceLabel[k * 8 + c - 1].empty()) {
                blankRows.push_back(n);
                break;
            }
        }
    }
    std::map<int, int> dist;
    for (const auto& [d, c] : perRecord) dist[d] = c;
    // Each pair is the number of choices and the records that have it. The records add up to 1285,
    // and 511 * 1 + 437 * 2 + 224 * 3 + 69 * 4 + 4 * 5 + 1 * 6 + 2 * 7 + 3 * 8 gives the 2397
    // choices expected next, so a new choice changes both values.
    report.Check("choices per record", "0:34 1:511 2:437 3:224 4:69 5:4 6:1 7:2 8:3", Distribution(dist));
    report.Check("choices with a target", 2397, withTarget);
    // Four slots for each of 1285 records make 5140, so 30 slots lie above the fourth. Taking off
    // the 2758 empty labels leaves 2412, which is the 2397 choices plus the 15 labels kept without
    // a target. These counts have to be changed together.
    report.Check("labels stored", 5170, stored);
    report.Check("empty labels stored", 2758, emptyLabels);
    report.Check("labels kept without a target", 15, labelsWithoutTarget);
    report.Check("choices with a target and an empty label", 0, targetsWithoutLabel);
    report.Check("paragraphs with such bare choices", 0, static_cast<long long>(bareParas.size()));
    report.Require("longest label", longestLabel <= 64, "at most 64 bytes", std::to_string(longestLabel));
    report.Check("choices starting a new map (100, 100)", 42, newMap);
    report.Check("paragraphs with such choices", 40, static_cast<long long>(newMapParas.size()));
    CheckRange(report, "east-west steps", stepX, -5, 5);
    CheckRange(report, "north-south steps", stepY, -4, 6);
    report.Check("kind 0 and 2 paragraphs with more than 7 story choices", "{}", Join(overSeven));
    report.Check("story choices in slots 0, 9 and 10", "{}", Join(highSlots));
    report.Check("choice lists with an empty row before a choice", "{}", Join(blankRows));
}

// Checks that every number the script, the item hooks and the choices refer to has a record, apart
// from the keys 1209 and 1211, which must have none.
CONTENTCHECK_RULE(paragraphs_script_needs) {
    ReadParagraphs();
    std::vector<int> keysWithout, redirectsWithout, hooksWithout;
    for (const EventBody& row : GameEventBodies())
        if (row.key != 1209 && row.key != 1211 && !Find(row.key)) keysWithout.push_back(row.key);
    // Only the target is looked up here; the paragraph a redirect starts from is a key of the
    // script and was covered by the loop above.
    for (const auto& [from, to] : ScriptRedirects())
        if (!Find(to)) redirectsWithout.push_back(to);
    // The items' story hooks: at paragraph `at` the item's use leads to `to`.
    for (const ItemStoryHook& hook : kItemStoryHooks) {
        if (!Find(hook.at)) hooksWithout.push_back(hook.at);
        if (!Find(hook.to)) hooksWithout.push_back(hook.to);
    }
    report.Check("scripted paragraphs without a record (1209 and 1211 have none)", "{}", Join(keysWithout));
    report.Check("redirect targets without a record", "{}", Join(redirectsWithout));
    report.Check("item hook paragraphs without a record", "{}", Join(hooksWithout));
    report.Require("1209 and 1211 have no record", !Find(1209) && !Find(1211), "none",
                   std::string(Find(1209) ? "1209 " : "") + (Find(1211) ? "1211" : ""));
    std::vector<int> dangling, toUnreachableKeys;
    for (const auto& [n, p] : Paragraphs())
        for (const Choice& c : p.choices) {
            // Kept apart from the dangling choices so that one such choice is reported under one
            // heading. It is reported even if somebody gives these numbers a record.
            if (c.target == 1209 || c.target == 1211) toUnreachableKeys.push_back(n);
            else if (!Find(c.target)) dangling.push_back(n);
        }
    report.Check("choices leading to 1209 or 1211", "{}", Join(toUnreachableKeys));
    report.Check("paragraphs with a choice to a number without a record", "{}", Join(dangling));
    std::vector<int> battleChoices;
    for (int b : kBattleParagraphs)
        if (Find(b) && !Find(b)->choices.empty()) battleChoices.push_back(b);
    report.Check("battle paragraphs with choices", "{}", Join(battleChoices));
    report.Check("paragraph 1815 choices", 3, Find(1815) ? static_cast<long long>(Find(1815)->choices.size()) : 0);
}

namespace {

// The choices the paragraphs the scripts chain must offer, record by record,
// each written as the check prints it: the paragraph, then {slot>target ...}
// with the step where it is not (0,0).
constexpr std::string_view kChainChoices = R"(
51 {1>52 2>50}  52 {1>50}  53 {}  55 {1>53}  60 {1>53}
270 {1>299 2>25}  271 {1>272 2>25}  272 {1>25}  273 {1>25}  299 {1>300 2>25}  300 {1>25}
281 {1>53}  282 {1>283 2>53}  283 {1>53}
285 {1>24}  286 {1>287 2>24}  287 {1>24}
290 {1>27}  291 {1>292 2>27}  292 {1>27}  294 {1>27}
200 {1>201 2>201 3>201}  201 {1>202 2>202 3>202}  202 {1>203 2>203 3>203}  203 {1>206}  204 {1>205}
196 {1>206}  197 {1>206}  199 {1>200}  205 {}  206 {}
167 {1>151(-1,0)}  168 {1>153(0,-1)}  169 {1>154(0,-1)}  170 {1>194}  194 {1>155(0,-1)}
165 {1>157(1,0) 2>339(100,100)}  164 {1>159(0,1)}  163 {1>160(0,1)}  162 {1>161(0,1)}
615 {1>608 2>637 3>649}  637 {1>638 2>615}  638 {1>608}  649 {1>608}  650 {1>639}  639 {1>631}  631 {1>641}
651 {1>640}  640 {1>646}  646 {1>643}
641 {1>647 2>632}  632 {1>652 2>633}  633 {1>653 2>634}  634 {1>655 2>642}  642 {1>658 2>668}  643 {1>659 2>644}
644 {1>661 2>645}  645 {1>663 2>635}  635 {1>664 2>636}  636 {1>666 2>668}
647 {1>648 2>632}  653 {1>654 2>634}  655 {1>656 2>642}  656 {1>657 2>642}  659 {1>660 2>644}  661 {1>662 2>645}
664 {1>665 2>636}  666 {1>667 2>668}
648 {1>632}  652 {1>633}  654 {1>634}  657 {1>642}  658 {1>668}  660 {1>644}  662 {1>645}  663 {1>635}  665 {1>636}
667 {1>668}  668 {1>608}  669 {1>608}  670 {1>608}
313 {1>311 2>311}  332 {1>330 2>330}
361 {1>363}  363 {1>365}  364 {1>363}  365 {}
140 {1>141}
)";

// Turns the table into pairs of paragraph and expected list, adds the rune paragraphs, and
// compares each list as text with what Choices() prints.
void ScriptChainChoices(contentcheck::Report& report) {
    std::vector<std::pair<int, std::string>> wants;
    std::istringstream in{std::string(kChainChoices)};
    // Reading the number skips spaces and line ends, so entries may be spread over rows freely.
    // The loop ends at the first token that is not a number, so every entry has to begin with one.
    for (int paragraph = 0; in >> paragraph;) {
        std::string choices;
        // Reads up to the closing brace and drops it: "51 {1>52 2>50}" yields 51 and "{1>52 2>50",
        // and the brace is put back below. Spaces inside the braces are kept, so they must be
        // single ones, as Choices() writes them.
        std::getline(in >> std::ws, choices, '}');
        wants.emplace_back(paragraph, choices + "}");
    }
    // These are the paragraphs the eight choices of 302 lead to, and the next loop covers those of
    // 320. All of one group share the same single way on.
    for (int rune = 303; rune <= 310; ++rune) wants.emplace_back(rune, "{1>313}");
    for (int rune = 322; rune <= 329; ++rune) wants.emplace_back(rune, "{1>332}");
    for (const auto& [paragraph, choices] : wants)
        report.Check("choices of " + std::to_string(paragraph), choices, Choices(Find(paragraph)));
}

// Unlike the chain table, this looks at single slots and leaves the rest of the paragraph's list
// open.
void EntrySlots(contentcheck::Report& report) {
    // Choices the entry paragraphs must offer, in the slot given.
    struct Slot {
        int paragraph, slot, target, x, y;
    };
    // A target of 0 means that any target will do and only the step counts: slot 5 of 24 must step
    // (-1,0) wherever it leads, while slot 3 of 25 must lead to 270 without a step.
    std::vector<Slot> slots = {{25, 3, 270, 0, 0}, {25, 4, 281, 0, 0},  {2023, 3, 281, 0, 0}, {24, 3, 285, 0, 0},
                               {27, 3, 290, 0, 0}, {270, 1, 299, 0, 0}, {24, 5, 0, -1, 0},    {25, 5, 0, 1, 0}};
    for (int a : {151, 153, 154, 155, 157, 159, 160, 161}) slots.push_back({a, 3, 200, 0, 0});
    for (const Slot& s : slots) {
        const Para* p = Find(s.paragraph);
        // Stays "none" when the record is absent or the slot has no target, and the requirement
        // then fails with that word as the found value.
        std::string have = "none";
        bool ok = false;
        if (p)
            for (const Choice& c : p->choices)
                if (c.slot == s.slot) {
                    have = std::to_string(c.target) + "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
                    ok = (s.target == 0 || c.target == s.target) && c.x == s.x && c.y == s.y;
                }
        report.Require("choice " + std::to_string(s.slot) + " of " + std::to_string(s.paragraph), ok,
                       (s.target ? std::to_string(s.target) : std::string("any")) + "(" + std::to_string(s.x) + "," +
                           std::to_string(s.y) + ")",
                       have);
    }
}

void DirectionsAndSideDoors(contentcheck::Report& report) {
    // The direction paragraphs lead on to the learning or away.
    for (const auto& [direction, learning] : std::vector<std::pair<int, int>>{{311, 312}, {330, 331}}) {
        const Para* p = Find(direction);
        // Each choice sets one of the two flags, picked by its target. Both must end up set, so
        // 311 needs at least one choice to 312 and at least one to somewhere else.
        bool on = false, away = false;
        if (p)
            for (const Choice& c : p->choices) (c.target == learning ? on : away) = true;
        report.Require("choices of " + std::to_string(direction), on && away,
                       "to " + std::to_string(learning) + " and away", Choices(p));
    }
    // Paragraphs with only scripted ways in: the later matches of the arena
    // (through 141) and the night at the inn (from 361 and 364).
    std::vector<std::string> sideDoors;
    // Reports a choice into 136..139 from any paragraph, since these are entered through the
    // script alone, but accepts 361 and 364 as ways into 363. The chain table asks for exactly
    // those two choices.
    for (const auto& [n, p] : Paragraphs())
        for (const Choice& c : p.choices)
            if ((c.target >= 136 && c.target <= 139) || (c.target == 363 && n != 361 && n != 364))
                sideDoors.push_back(std::to_string(n) + ">" + std::to_string(c.target));
    report.Check("choices into 136..139 or into 363 other than from 361 and 364", "", JoinWords(sideDoors));
}

void ShopEntries(contentcheck::Report& report) {
    // Every shop entry of the shops' table sells a stocked shop and offers its
    // goods; every inn lobby a room; every stocked shop has its entry.
    std::vector<int> shopsWithoutGoods, lobbiesWithoutRoom, entriesOfNoShop, shopsWithoutEntry;
    // The first argument of a row tells what sort of place it is; for a shop the second is the
    // shop's number.
    for (const EventBody& row : ShopBodies()) {
        const int e = row.key;
        if (row.args[0] == kPlaceShop) {
            // The order of the tests matters: HasChoiceTo() is false for an absent record, so the
            // second lookup is dereferenced only when the record exists. Two choices are the least
            // that can hold both the goods and a way out.
            if (!HasChoiceTo(Find(e), 50, 0, 0) || Find(e)->choices.size() < 2) shopsWithoutGoods.push_back(e);
            if (!IsStockedShop(row.args[1])) entriesOfNoShop.push_back(e);
        }
        if (row.args[0] == kPlaceInn && !HasChoiceTo(Find(e), 361, 0, 0)) lobbiesWithoutRoom.push_back(e);
    }
    // The loop ends where the stock table's own second index ends, so a larger table is covered
    // without a change here. An entry paragraph of 0 means that the shop has none.
    for (int shop = 0; decltype(content.ShopStock)::InRange(2, shop); ++shop)
        if (IsStockedShop(shop) && ShopEntryParagraph(shop) == 0) shopsWithoutEntry.push_back(shop);
    report.Check("shop entries without a choice to the goods (50) and a way out in their records", "{}",
                 Join(shopsWithoutGoods));
    report.Check("shop entries of kPlaces (story/events/shops.cpp) that name no shop stocked in content/data/shops.txt",
                 "{}", Join(entriesOfNoShop));
    report.Check(
        "stocked shops without an entry paragraph (a row {paragraph, kPlaceShop, shop} in kPlaces, "
        "story/events/shops.cpp)",
        "{}", Join(shopsWithoutEntry));
    report.Check("inn lobbies without a choice to a room", "{}", Join(lobbiesWithoutRoom));
}

void TheatreDoorSteps(contentcheck::Report& report) {
    // Ways in and out of the doors the script moves through.
    struct Step {
        int from, to, x, y;
    };
    // On the way out the choice itself must carry the step, so target and step are both compared
    // exactly.
    std::vector<Step> doorSteps = {
        {909, 907, -1, 0}, {949, 912, 0, -1}, {963, 917, 0, -1}, {964, 910, -1, 0}, {934, 933, 0, -1}};
    std::vector<std::string> badSteps;
    for (const Step& s : doorSteps)
        if (!HasChoiceTo(Find(s.from), s.to, s.x, s.y))
            badSteps.push_back(std::to_string(s.from) + ">" + std::to_string(s.to));
    // The bodies of these five paragraphs move the party themselves. A step on the choice leading
    // in would be added to that move and leave the party on the wrong square.
    for (const auto& [n, p] : Paragraphs())
        for (const Choice& c : p.choices)
            if ((c.target == 909 || c.target == 911 || c.target == 916 || c.target == 918 || c.target == 934) &&
                (c.x != 0 || c.y != 0))
                badSteps.push_back(std::to_string(n) + ">" + std::to_string(c.target));
    report.Check("theatre door steps (in with (0,0), out with the opposite of the script's move)", "",
                 JoinWords(badSteps));
}

}  // namespace

CONTENTCHECK_RULE(paragraphs_script_chains) {
    // The helpers below look records up in the shared cache, so it has to be filled first. They do
    // not depend on each other's order.
    ReadParagraphs();
    ScriptChainChoices(report);
    EntrySlots(report);
    DirectionsAndSideDoors(report);
    ShopEntries(report);
    TheatreDoorSteps(report);
}

// Checks the limits of a page, then the records in which the script draws lines of its own at
// fixed rows, where text of the wrong length or place would collide with them.
CONTENTCHECK_RULE(paragraphs_pages) {
    ReadParagraphs();
    std::vector<int> longPages, edgeBreaks, doubleBreaks, textWhereNone, multiPageInserted, hookPages;
    for (const auto& [n, p] : Paragraphs()) {
        // A paragraph is listed once for each page that is too long, so a number can appear more
        // than once.
        for (const auto& page : Pages(p))
            if (page.size() > 13) longPages.push_back(n);
        // The test for lines comes first because front() and back() need at least one. A break at
        // either end would show the player an empty page.
        if (!p.lines.empty() && (p.lines.front().empty() || p.lines.back().empty())) edgeBreaks.push_back(n);
        for (std::size_t i = 1; i < p.lines.size(); ++i)
            if (p.lines[i].empty() && p.lines[i - 1].empty()) doubleBreaks.push_back(n);
    }
    for (int n : {51, 53, 271, 282, 286, 291, 299, 365})
        if (Find(n) && !Find(n)->lines.empty()) textWhereNone.push_back(n);
    for (int n : {50, 68, 637, 647, 653, 655, 656, 659, 661, 664, 666, 311, 330})
        if (Find(n) && Pages(*Find(n)).size() > 1) multiPageInserted.push_back(n);
    for (const ItemStoryHook& hook : kItemStoryHooks)
        for (int n : {hook.at, hook.to})
            if (Find(n) && Pages(*Find(n)).size() > 1) hookPages.push_back(n);
    report.Check("pages longer than 13 lines", "{}", Join(longPages));
    // Measured in CP932 bytes, so 132 allows 66 full-width characters.
    int longestLine = 0;
    for (const auto& [n, p] : Paragraphs())
        for (const std::string& l : p.lines) longestLine = std::max(longestLine, Bytes(l));
    report.Require("longest text line", longestLine <= 132, "at most 132 bytes", std::to_string(longestLine));
    report.Check("records whose text begins or ends with a page break", "{}", Join(edgeBreaks));
    report.Check("records with two page breaks in a row", "{}", Join(doubleBreaks));
    report.Check("records that must hold no text", "{}", Join(textWhereNone));
    report.Check("records with inserted lines on more than one page", "{}", Join(multiPageInserted));
    report.Check("item hook paragraphs on more than one page", "{}", Join(hookPages));

    // The lead-ins at the rows where the page draws its composed lines. A
    // record still without prose is counted by the prose rule instead.
    struct LeadIn {
        // Rows count from 0 across the record's lines, so row 7 of 68 is its eighth line.
        int paragraph, row;
        const char* text;
        bool exact;
    };
    // The wording is matched to the byte. The entry for 659 has no comma before 金貨, unlike the
    // other price lines, so it must not be brought into line with them unless the record changes
    // too.
    const LeadIn leadIns[] = {{68, 7, "開催日は、", true},
                              {637, 5, "「次回の開催は、", false},
                              {647, 3, "「現在の最高価格は、金貨", false},
                              {653, 4, "「現在の最高価格は、金貨", false},
                              {655, 5, "「現在の最高価格は、金貨", false},
                              {656, 6, "「現在の最高価格は、金貨", false},
                              {659, 3, "「現在の最高価格は金貨", false},
                              {661, 4, "「現在の最高価格は、金貨", false},
                              {664, 4, "「現在の最高価格は、金貨", false},
                              {666, 3, "「現在の最高価格は、金貨", false}};
    for (const LeadIn& l : leadIns) {
        const Para* p = Find(l.paragraph);
        if (!p || p->lines.empty()) continue;
        const std::string want = Utf8ToCp932(l.text);
        // A record too short to have the row gives an empty string, which matches none of the
        // lead-ins and so fails.
        const std::string have =
            static_cast<int>(p->lines.size()) > l.row ? p->lines[static_cast<std::size_t>(l.row)] : "";
        const bool ok = l.exact ? have == want : have.starts_with(want);
        report.Require("row " + std::to_string(l.row) + " of " + std::to_string(l.paragraph), ok,
                       std::string(l.exact ? "exactly " : "beginning ") + l.text, Utf8(have));
    }
    const Para* p50 = Find(50);
    if (p50 && !p50->lines.empty())
        report.Check("text lines of 50 (row 0 only; the stock is drawn below)", 1,
                     static_cast<long long>(p50->lines.size()));
    for (int n : {311, 330}) {
        const Para* p = Find(n);
        // Row 3 is the fourth line, so a record of three lines or fewer leaves it free. An absent
        // record passes here and is reported by the number rule.
        const bool free = !p || p->lines.size() <= 3 || p->lines[3].empty();
        report.Require("row 3 of " + std::to_string(n) + " left to the announcement", free, "empty",
                       p && p->lines.size() > 3 ? Utf8(p->lines[3]) : "");
    }
}

// Runs two searches over the story: forward from paragraph 0 to find what can be reached, and
// backward from paragraph 2 to find what can return. It then checks that ways back mirror the
// steps.
CONTENTCHECK_RULE(paragraphs_graph) {
    ReadParagraphs();
    std::map<int, std::set<int>> next;
    for (const auto& [n, p] : Paragraphs())
        for (const Choice& c : p.choices) next[n].insert(c.target);
    // Redirects and the hooks of items, spells and counter scenes count as ways in as well, since
    // many paragraphs are entered without a choice.
    for (const auto& [from, to] : ScriptRedirects()) next[from].insert(to);
    for (const ItemStoryHook& hook : kItemStoryHooks) next[hook.at].insert(hook.to);
    for (const SpellStoryHook& hook : kSpellStoryHooks) next[hook.at].insert(hook.to);
    for (const CounterScene& scene : kCounterScenes) next[scene.at].insert(scene.to);
    // The guard sends an entry of the theatre's basements to 951 by day.
    for (const auto& [n, p] : Paragraphs())
        if (p.attr[0] == 33 || p.attr[0] == 34) next[n].insert(951);
    // Passing true keeps the search from going through numbers without a record, so a paragraph
    // behind such a number does not count as reached.
    const std::set<int> seen = ReachedFrom(0, next, true);
    std::vector<int> unreachable, deadEnds, unexpectedNoChoice;
    for (const auto& [n, p] : Paragraphs()) {
        if (!seen.count(n)) unreachable.push_back(n);
        // Redirects and hooks do not help here: a record outside the list needs a choice of its
        // own, because they may not apply when the party stands there.
        if (p.choices.empty() && !kNoChoiceParagraphs.count(n)) deadEnds.push_back(n);
    }
    report.Check("paragraphs not reachable from paragraph 0 (give a reached record a choice to each)", "{}",
                 Join(unreachable));
    report.Check("paragraphs without a choice that should have one", "{}", Join(deadEnds));

    // No trap: from every paragraph the party can find its way back to the
    // castle town (paragraph 2) by its choices and the moves of the bodies
    // that always move it on; only the ending may keep it. The graph counts
    // every gate as open: what the flags, the party, the items, the gold and
    // the hour keep shut is found by the story explorer (tools/explorer),
    // which plays the story.
    std::map<int, std::set<int>> previous;
    // The edges are turned round, so one search from the town finds every paragraph that can get
    // back to it, instead of one search for each paragraph.
    for (const auto& [n, p] : Paragraphs())
        for (const Choice& c : p.choices) previous[c.target].insert(n);
    // A redirect counts as a way back only from a paragraph that never shows a choice. Elsewhere
    // it may depend on conditions, and counting it could hide a trap.
    for (const auto& [from, to] : ScriptRedirects())
        if (kNoChoiceParagraphs.count(from)) previous[to].insert(from);
    const std::set<int> home = ReachedFrom(2, previous, false);
    std::vector<int> trapped;
    // Records without choices are passed over, as the dead-end check above already deals with
    // them. The ending, 796 and 2650 to 2653, is exempt.
    for (const auto& [n, p] : Paragraphs())
        if (!home.count(n) && !p.choices.empty() && !(n >= 2650 && n <= 2653) && n != 796) trapped.push_back(n);
    report.Check("paragraphs from which the castle town cannot be reached again", "{}", Join(trapped));

    std::set<int> targeted;
    for (const auto& [n, p] : Paragraphs())
        for (const Choice& c : p.choices) targeted.insert(c.target);
    // Counts choices only, so a paragraph entered by redirect or hook is included. Giving such a
    // paragraph its first choice lowers the expected number.
    const long long untargeted =
        std::ranges::count_if(Paragraphs(), [&](const auto& entry) { return !targeted.count(entry.first); });
    report.Check("paragraphs that no choice leads to", 217, untargeted);

    // A way back carries the opposite step.
    std::vector<std::string> oneWay;
    for (const auto& [n, p] : Paragraphs())
        for (const Choice& c : p.choices) {
            // If 1 leads to 2 with (0,-1), a choice from 2 back to 1 must carry (0,1), or going
            // there and back would shift the party on the map. New-map markers are no steps, and
            // at the script's own doors the choice holds just part of the move, so both are
            // skipped.
            if ((c.x == 100 && c.y == 100) || kScriptMoves.count(n) || kScriptMoves.count(c.target)) continue;
            const Para* q = Find(c.target);
            if (!q) continue;
            // A mismatched pair is found from either end, so one wrong step normally appears
            // twice, as "a>b" and as "b>a".
            for (const Choice& back : q->choices)
                if (back.target == n && !(back.x == 100 && back.y == 100) && (back.x != -c.x || back.y != -c.y))
                    oneWay.push_back(std::to_string(n) + ">" + std::to_string(c.target));
        }
    // The way back from where an item's hook moved the party.
    for (const ItemStoryHook& hook : kItemStoryHooks)
        if (const Para* q = Find(hook.to); hook.moves && q)
            for (const Choice& back : q->choices)
                if (back.target == hook.at && (back.x != -hook.dx || back.y != -hook.dy))
                    oneWay.push_back(std::to_string(hook.at) + ">" + std::to_string(hook.to) + "(hook)");
    report.Check("choices whose way back does not carry the opposite step", "", JoinWords(oneWay));
}

// Sorts the records into those with text, those meant to be empty and those still to be written,
// and compares the totals with kStoryProse.
CONTENTCHECK_RULE(paragraphs_prose) {
    ReadParagraphs();
    int withText = 0, meantEmpty = 0;
    ProseCounts have;
    std::map<int, std::vector<int>> missingByRange;
    // The three cases exclude each other. The last groups its numbers by hundreds through integer
    // division: 647 / 100 * 100 is 600.
    for (const auto& [n, p] : Paragraphs()) {
        if (!p.lines.empty()) ++withText;
        else if (MeantWithoutText(n)) ++meantEmpty;
        else missingByRange[n / 100 * 100].push_back(n);
        AddProse(have, CountRecordProse(p.lines));
    }
    const bool complete = ProseComplete();
    // While prose is missing the condition passed is a plain true, so target and current value are
    // printed without failing. Once the prose is complete the same call becomes an exact
    // comparison.
    auto count = [&](const std::string& what, long long target, long long current) {
        if (complete) report.Check(what, target, current);
        else report.Require(what + " (prose in progress)", true, std::to_string(target), std::to_string(current));
    };
    const ProseCounts& want = kStoryProse;
    const int records = static_cast<int>(Paragraphs().size());
    count("records with text", records - want.withoutText, withText);
    // Until the prose is complete this also counts the records still to be written, so it stands
    // above its target.
    count("records without text", want.withoutText, records - withText);
    count("text lines", want.lines, have.lines);
    count("page breaks", want.breaks, have.breaks);
    // Text begins in slot 1, so the mark lies one past the number of lines: three lines would fill
    // slots 1 to 3 and put the mark at 4.
    count("text end mark", want.lines + 1, content.ParaFirstLine[std::clamp<int>(content.ParaRecordCount, 0, 3000)]);
    const auto pages = [](const ProseCounts& c) {
        std::map<int, int> byPages;
        for (int p = 1; p <= 4; ++p)
            if (c.byPages[static_cast<std::size_t>(p)] > 0) byPages[p] = c.byPages[static_cast<std::size_t>(p)];
        // The count held at index 0 is moved to key 5, so that it is printed after those for one
        // to four pages. Counts of zero are left out on both sides.
        if (c.byPages[0] > 0) byPages[5] = c.byPages[0];
        return Distribution(byPages);
    };
    if (complete) report.Check("records by pages", pages(want), pages(have));
    else report.Require("records by pages (prose in progress)", true, pages(want), pages(have));
    count("pages of exactly 13 lines", want.exactly13, have.exactly13);
    count("lines of 120 bytes or more", want.longLines, have.longLines);
    // Records meant to be empty count as written, so the progress can reach the full number of
    // records.
    const int written = withText + meantEmpty;
    ReportProgress("prose: " + std::to_string(written) + " of " + std::to_string(records) + " records written, " +
                   std::to_string(have.lines) + " of " + std::to_string(want.lines) + " lines");
    report.Require("prose written (records, lines)", true,
                   std::to_string(records) + " records, " + std::to_string(want.lines) + " lines",
                   std::to_string(written) + " records, " + std::to_string(have.lines) + " lines");
    for (const auto& [from, list] : missingByRange)
        report.Require("prose to write in " + std::to_string(from) + ".." + std::to_string(from + 99), true, "none",
                       std::to_string(list.size()) + " records: " + Join(list));
}

// Every rune a member can learn (a base cost above 0) has exactly one rune
// paragraph in the spell composer, and no rune paragraph offers another.
CONTENTCHECK_RULE(paragraphs_rune_choosers) {
    // Turns the composer's rows round, from rune to the paragraphs offering it. The records are
    // not read here, because the rule uses the script's rows and the rune table alone.
    std::map<int, std::vector<int>> choosers;
    for (const EventBody& row : ComposerBodies())
        if (const int rune = ComposerRuneAt(row.key); rune != 0) choosers[rune].push_back(row.key);
    std::vector<int> unchosen, twice, unlearnable;
    for (int rune = 1; rune <= kLastRune; ++rune) {
        const bool learnable = content.RuneInfo[rune][2] > 0;
        // Asking for the count first avoids adding an empty entry for a rune nobody offers; the
        // loop over choosers below would otherwise list it as a rune on offer.
        const std::size_t n = choosers.count(rune) ? choosers[rune].size() : 0;
        if (learnable && n == 0) unchosen.push_back(rune);
        if (n > 1) twice.push_back(rune);
    }
    // The range tests stand before the table access, so a rune number outside 1..kLastRune is
    // reported without being used as an index.
    for (const auto& [rune, paragraphs] : choosers)
        if (rune < 1 || rune > kLastRune || content.RuneInfo[rune][2] <= 0) unlearnable.push_back(rune);
    report.Check("learnable runes without a rune paragraph in the composer", "{}", Join(unchosen));
    report.Check("runes with more than one rune paragraph", "{}", Join(twice));
    report.Check("rune paragraphs offering a rune no member can learn", "{}", Join(unlearnable));
}
