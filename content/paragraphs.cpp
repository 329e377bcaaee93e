// Paragraph records: the parser of the paragraph data files and the loading
// steps that fill the paragraph tables.
#include "content/paragraphs.h"

#include <algorithm>
#include <string>
#include <utility>

#include "content/data_reader.h"
#include "content/problems.h"

namespace {

// Turns the text of the paragraph data into records and packs those into flat, index-linked
// tables. Parser is fed one line at a time: Line looks at the first characters, passes headers and
// choices to their own methods and adds the other lines to the current record.
// StoreParagraphRecords then walks the records in ascending number, with one running counter for
// records and one for text lines, so that each paragraph's data can be found through gopr. Both
// stages append faults to the same list and carry on; LoadParagraphRecords runs them in order and
// reports the list at the end.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The result is a view into the same bytes, so it lives only as long as they do. Space and tab are
// never trail bytes of a CP932 character, so trimming at the back cannot cut one in half.
std::string_view TrimAsciiBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// substr clamps at the end of `s`, so a line shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Reads an optionally negative decimal number at the front of `s` and removes it.
bool TakeNumber(std::string_view& s, long& value) {
    std::size_t n = (!s.empty() && s.front() == '-') ? 1 : 0;
    const std::size_t first = n;
    while (n < s.size() && s[n] >= '0' && s[n] <= '9') ++n;
    // A lone "-" leaves n at first and is refused. On failure `s` is left untouched.
    if (n == first || !content_data::ParseWholeNumber(s.substr(0, n), value)) return false;
    s.remove_prefix(n);
    return true;
}

struct Parser {
    std::string_view name;
    std::vector<std::string>& problems;
    std::vector<ParagraphSource> records;
    // Also -1 after a faulty header, until the next good one.
    long currentIndex = -1;  // the record being read, -1 before the first
    bool inChoices = false;
    int line = 0;

    // The record is looked up by index on each call because push_back may move the records; a
    // returned pointer must not be kept across a new header.
    ParagraphSource* Current() { return currentIndex < 0 ? nullptr : &records[static_cast<std::size_t>(currentIndex)]; }

    void Problem(std::string_view message) {
        problems.push_back(std::string(name) + ":" + std::to_string(line) + ": " + std::string(message));
    }

    // Drops the layout lines (empty lines) at the end of the current text.
    void CloseText() {
        // Runs when a record's text can be over: at the next header, at a choice and at the end of
        // the data. Only completely empty lines go; a line of blanks counts as text and stays.
        ParagraphSource* current = Current();
        if (current == nullptr) return;
        while (!current->lines.empty() && current->lines.back().empty()) current->lines.pop_back();
    }

    void Header(std::string_view rest) {
        CloseText();
        rest = TrimAsciiBlanks(rest);
        long number = 0;
        // 10000 is the last index of gopr, and the limit also lets the number fit the 16-bit field
        // below.
        if (!TakeNumber(rest, number) || number < 0 || number > 10000) {
            Problem("a record header needs a paragraph number 0..10000");
            // Without this, the lines under the faulty header would be added to the record before
            // it; now they are reported as standing outside a record.
            currentIndex = -1;
            return;
        }
        ParagraphSource record;
        record.number = static_cast<std::int16_t>(number);
        record.file = std::string(name);
        record.line = line;
        static constexpr std::string_view kKeys[5] = {"area", "kind", "enc", "ground", "statm"};
        bool seen[5] = {false, false, false, false, false};
        rest = TrimAsciiBlanks(rest);
        while (!rest.empty()) {
            std::size_t eq = rest.find('=');
            std::size_t end = rest.find_first_of(" \t");
            // The '=' must come before the next blank: in "area =3" the blank is at 4 and the '='
            // at 5, which is refused. The rest of the header is then given up, but the record is
            // still kept.
            if (eq == std::string_view::npos || (end != std::string_view::npos && eq > end)) {
                Problem("an attribute is written key=value");
                break;
            }
            std::string_view key = rest.substr(0, eq);
            // For "area=3 kind=2", eq is 4 and end is 6: the key is "area", the value is the one
            // character "3", and "kind=2" remains for the next round.
            std::string_view value =
                rest.substr(eq + 1, end == std::string_view::npos ? std::string_view::npos : end - eq - 1);
            rest = end == std::string_view::npos ? std::string_view{} : TrimAsciiBlanks(rest.substr(end));
            int column = -1;
            for (int c = 0; c < 5; ++c)
                if (key == kKeys[c]) column = c;
            long v = 0;
            if (column < 0) {
                Problem("unknown attribute '" + std::string(key) + "'");
                continue;
            }
            // The value must be used up by the number, so "3x" is refused.
            if (!TakeNumber(value, v) || !value.empty() || v < -32768 || v > 32767) {
                Problem("attribute '" + std::string(key) + "' needs a whole number");
                continue;
            }
            record.attr[static_cast<std::size_t>(column)] = static_cast<std::int16_t>(v);
            // Set only for a good value, so a bad one is reported a second time below as lacking.
            // An attribute that lacks a value stays 0, and one given twice keeps the last.
            seen[column] = true;
        }
        for (int c = 0; c < 5; ++c)
            if (!seen[c])
                Problem("record " + std::to_string(number) + " lacks attribute '" + std::string(kKeys[c]) + "'");
        records.push_back(std::move(record));
        currentIndex = static_cast<long>(records.size()) - 1;
        inChoices = false;
    }

    void Choice(std::string_view rest) {
        ParagraphSource* current = Current();
        if (current == nullptr) {
            Problem("a choice outside a record");
            return;
        }
        CloseText();
        // Set before the target is checked: even a faulty choice ends the text, and text lines
        // after it are reported.
        inChoices = true;
        rest = TrimAsciiBlanks(rest);
        ParagraphChoiceSource choice;
        choice.line = line;
        long target = 0;
        // Target 0 is accepted, as it keeps a slot with a label but no target.
        if (!TakeNumber(rest, target) || target < 0 || target > 10000) {
            Problem("a choice needs a target paragraph number 0..10000");
            return;
        }
        choice.target = static_cast<std::int16_t>(target);
        rest = TrimAsciiBlanks(rest);
        // A '(' right after the target always opens a step, so a label cannot begin with this
        // character unless a step precedes it.
        if (!rest.empty() && rest.front() == '(') {
            rest.remove_prefix(1);
            long x = 0;
            long y = 0;
            rest = TrimAsciiBlanks(rest);
            // Once `ok` is false, the later tests are skipped and only blanks are trimmed. For
            // "(0,-1) label", x takes 0, the comma is removed, y takes -1, and ") label" is left
            // for the closing test.
            bool ok = TakeNumber(rest, x);
            rest = TrimAsciiBlanks(rest);
            ok = ok && !rest.empty() && rest.front() == ',';
            if (ok) rest.remove_prefix(1);
            rest = TrimAsciiBlanks(rest);
            ok = ok && TakeNumber(rest, y);
            rest = TrimAsciiBlanks(rest);
            ok = ok && !rest.empty() && rest.front() == ')';
            if (!ok || x < -32768 || x > 32767 || y < -32768 || y > 32767) {
                Problem("a step is written (x,y)");
                return;
            }
            rest.remove_prefix(1);
            choice.stepX = static_cast<std::int16_t>(x);
            choice.stepY = static_cast<std::int16_t>(y);
            choice.hasStep = true;
        }
        choice.label = std::string(TrimAsciiBlanks(rest));
        if (current->choices.size() >= 8) {
            Problem("a record holds at most 8 choices");
            return;
        }
        // The slot of a choice is its position in this list, so when a faulty choice is left out,
        // the ones after it move up by one.
        current->choices.push_back(std::move(choice));
    }

    void Line(std::string_view text) {
        // Counted before any return, so comments and empty lines count too and the reported
        // numbers match the data.
        ++line;
        if (!text.empty() && text.front() == '#') return;
        if (StartsWith(text, "==")) return Header(text.substr(2));
        if (StartsWith(text, "->")) return Choice(text.substr(2));
        ParagraphSource* current = Current();
        if (current == nullptr) {
            if (!TrimAsciiBlanks(text).empty()) Problem("text outside a record");
            return;
        }
        if (StartsWith(text, "?=")) {
            if (inChoices || !current->lines.empty()) {
                Problem("a phrase of record " + std::to_string(current->number) + " is excused before its text");
                return;
            }
            const std::string_view rest = TrimAsciiBlanks(text.substr(2));
            const std::size_t end = rest.find_first_of(" \t");
            ParagraphExcuse excuse;
            // The phrase ends at the first ASCII blank and so cannot contain one; everything after
            // it is the reason.
            excuse.phrase = std::string(rest.substr(0, end));
            if (end != std::string_view::npos) excuse.reason = std::string(TrimAsciiBlanks(rest.substr(end)));
            excuse.line = line;
            if (excuse.phrase.empty() || excuse.reason.empty()) {
                Problem("an excused phrase is written \"?= phrase why\"");
                return;
            }
            current->excused.push_back(std::move(excuse));
            return;
        }
        if (StartsWith(text, "??")) {
            if (inChoices || !current->lines.empty()) {
                Problem("what record " + std::to_string(current->number) + " presupposes is declared before its text");
                return;
            }
            if (current->presumesLine == 0) current->presumesLine = line;
            std::string_view rest = TrimAsciiBlanks(text.substr(2));
            while (!rest.empty()) {
                const std::size_t end = rest.find_first_of(" \t");
                // Words are stored as written, with a leading '!' still on them.
                current->presumes.emplace_back(rest.substr(0, end));
                rest = end == std::string_view::npos ? std::string_view{} : TrimAsciiBlanks(rest.substr(end));
            }
            return;
        }
        if (StartsWith(text, "::")) {
            // Accepted anywhere in a record, even after its choices, since neither the text nor
            // inChoices is checked here.
            std::string_view s = TrimAsciiBlanks(text.substr(2));
            if (!current->synopsis.empty() && !s.empty()) current->synopsis += ' ';
            current->synopsis += std::string(s);
            return;
        }
        if (inChoices) {
            if (!TrimAsciiBlanks(text).empty())
                Problem("text after the choices of record " + std::to_string(current->number));
            return;
        }
        if (text.empty() && current->lines.empty()) return;  // layout before the first line
        current->lines.emplace_back(text);
    }
};

}  // namespace

std::vector<ParagraphSource> ParseParagraphData(std::string_view name, std::string_view bytes,
                                                std::vector<std::string>& problems) {
    // The values follow the order of Parser's fields, so a field added or moved there must be
    // matched here.
    Parser parser{name, problems, {}, -1, false, 0};
    for (std::string_view text : content_data::SplitLines(bytes)) parser.Line(text);
    // No header follows the last record, so its trailing empty lines are dropped here.
    parser.CloseText();
    return std::move(parser.records);
}

void StoreParagraphRecords(ParagraphTables& tables, std::vector<ParagraphSource> records,
                           std::vector<std::string>& problems) {
    tables = ParagraphTables{};
    // The files are written in ascending order: sorting (stably, so that
    // the first of two records of one number is kept) is then not needed.
    const auto by_number = [](const ParagraphSource& a, const ParagraphSource& b) { return a.number < b.number; };
    if (!std::is_sorted(records.begin(), records.end(), by_number))
        std::stable_sort(records.begin(), records.end(), by_number);

    int recordCounter = 0;
    int lineCounter = 0;
    // ParaFirstLine needs one entry more than there are records, for the end mark, hence the - 1.
    // The limit of 2000 from ParaAttr also suits the labels: record 1999 has its eighth in slot
    // 15999.
    const int maxRecords = std::min(decltype(tables.ParaAttr)::Bound(1), decltype(tables.ParaFirstLine)::Bound() - 1);
    for (std::size_t i = 0; i < records.size(); ++i) {
        ParagraphSource& r = records[i];  // its texts are moved into the tables
        auto where = [&r] { return r.file + ":" + std::to_string(r.line) + ": record " + std::to_string(r.number); };
        // Parsed records already keep to this range; the test guards the gopr index for records
        // built in another way.
        if (r.number < 0 || r.number > tables.gopr.Bound()) {
            problems.push_back(where() + " has no paragraph number 0.." + std::to_string(tables.gopr.Bound()) +
                               "; left out");
            continue;
        }
        // Sorting has put equal numbers side by side, so looking one back is enough. Moving a
        // record's texts out leaves its number intact.
        if (i > 0 && records[i - 1].number == r.number) {
            problems.push_back(where() + " is written twice; the first is kept");
            continue;
        }
        if (recordCounter >= maxRecords) {
            problems.push_back(where() + " does not fit: the tables hold " + std::to_string(maxRecords) + " records");
            continue;
        }
        // A record goes in whole or not at all: with 25990 lines stored, one of 10 lines fits and
        // one of 11 is left out. A shorter record after it may still fit.
        if (lineCounter + static_cast<int>(r.lines.size()) > tables.ParaLineText.Bound()) {
            problems.push_back(where() + " does not fit: the text pool holds " +
                               std::to_string(tables.ParaLineText.Bound()) + " lines");
            continue;
        }
        // 1. gopr[P] := record counter; 2. first line; 3. counter + 1.
        const int k = recordCounter;
        // The first stored record gets index 0, which is also what a paragraph without a record
        // reads. HasRecord in the debug menu tells them apart by taking paragraph 0 as the owner
        // of record 0.
        tables.gopr[r.number] = static_cast<std::int16_t>(k);
        // If record 0 has 3 lines, it starts at 1 and record 1 at 4. The line count of record k is
        // thus the next entry minus its own, and a record without text shares its start with the
        // next.
        tables.ParaFirstLine[k] = static_cast<std::int16_t>(lineCounter + 1);
        ++recordCounter;
        // 4. The five attributes.
        for (int c = 0; c < 5; ++c) tables.ParaAttr[c][k] = r.attr[static_cast<std::size_t>(c)];
        // 5. The text lines.
        for (std::string& text : r.lines) {
            ++lineCounter;
            tables.ParaLineText[lineCounter] = std::move(text);
        }
        // 6. The choices: 1..4 always, more where the record has them (at
        // most 8: the labels hold 8 slots a record).
        if (r.choices.size() > 8) problems.push_back(where() + " has more than 8 choices; the first 8 are kept");
        // No choices give 4, six give 6, and more than eight give 8.
        const std::size_t stored = std::clamp<std::size_t>(r.choices.size(), 4, 8);
        for (std::size_t c = 1; c <= stored; ++c) {
            // Labels lie in one flat row counted from 0, while the other choice tables count
            // choices from 1: choice 3 of record 2 has its label in slot 18.
            const int slot = k * 8 + static_cast<int>(c) - 1;
            if (c <= r.choices.size()) {
                ParagraphChoiceSource& choice = r.choices[c - 1];
                tables.ChoiceLabel[slot] = std::move(choice.label);
                tables.ChoiceTarget[static_cast<long long>(c)][k] = choice.target;
                // Without a step, both entries keep the value they got when the tables were
                // cleared.
                if (choice.hasStep) {
                    tables.ChoiceStepX[static_cast<long long>(c)][k] = choice.stepX;
                    tables.ChoiceStepY[static_cast<long long>(c)][k] = choice.stepY;
                }
            } else {
                tables.ChoiceLabel[slot] = std::string();
                tables.ChoiceTarget[static_cast<long long>(c)][k] = 0;
            }
        }
    }
    // The end mark, one past the last line; then the record count.
    tables.ParaFirstLine[recordCounter] = static_cast<std::int16_t>(lineCounter + 1);
    tables.ParaRecordCount = static_cast<std::int16_t>(recordCounter);
}

void LoadParagraphRecords(ParagraphTables& tables) {
    std::vector<std::string> problems;
    std::vector<ParagraphSource> records = ParseParagraphData("paragraphs", kParagraphData, problems);
    StoreParagraphRecords(tables, std::move(records), problems);
    for (std::string& p : problems) ReportContentProblem(std::move(p));
}
