/*
 * Keeps the registered rules in one list, runs them and prints what their checks found.
 * CONTENTCHECK_RULE registers a rule while static objects are being initialised, so the list and
 * the progress stream are function-local statics, ready at the first call from whichever source
 * file comes first. A running rule appends lines to the Report it is given; RunRules uses a fresh
 * one per rule, counts the differing lines afterwards and returns their sum.
 */
#include "tools/contentcheck/contentcheck.h"

#include <algorithm>
#include <iostream>

#include "common/text.h"

namespace contentcheck {

namespace {

std::vector<Rule>& Registry() {
    static std::vector<Rule> rules;
    return rules;
}

// Returns a reference to the pointer itself, so that SetProgressStream can replace it by
// assignment.
std::ostream*& ProgressStream() {
    static std::ostream* stream = &std::cerr;
    return stream;
}

}  // namespace

void Report::Check(std::string what, std::string target, std::string current) {
    // Compared before the next line moves both strings away; afterwards their contents would be
    // unspecified.
    const bool differs = target != current;
    lines_.push_back(CheckLine{std::move(what), std::move(target), std::move(current), differs});
}

void Report::Check(std::string what, long long target, long long current) {
    Check(std::move(what), std::to_string(target), std::to_string(current));
}

void Report::Require(std::string what, bool ok, std::string target, std::string current) {
    lines_.push_back(CheckLine{std::move(what), std::move(target), std::move(current), !ok});
}

int Report::Differences() const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [](const CheckLine& l) { return l.differs; }));
}

bool RegisterRule(const char* name, RuleFunction run, const char* file) {
    // __FILE__ as the build gave it: keep the path from the checker's folder on.
    std::string path = file;
    // The last match counts: "/src/tools/contentcheck/item_rules.cpp" is stored as
    // "tools/contentcheck/item_rules.cpp". A path without the folder stays whole.
    const std::size_t at = path.rfind("tools/contentcheck/");
    if (at != std::string::npos) path = path.substr(at);
    Registry().push_back(Rule{name, run, path});
    return true;
}

std::vector<Rule> Rules() {
    std::vector<Rule> rules = Registry();
    // Registration order across source files is not fixed, so a copy is sorted to give a stable
    // report.
    std::sort(rules.begin(), rules.end(), [](const Rule& a, const Rule& b) { return a.name < b.name; });
    return rules;
}

bool RunRule(const std::string& name, Report& report) {
    for (const Rule& rule : Registry()) {
        if (rule.name == name) {
            rule.run(report);
            return true;
        }
    }
    return false;
}

int RunRules(std::ostream& out, bool onlyDifferences) {
    int total = 0;
    int failedRules = 0;
    const std::vector<Rule> rules = Rules();
    for (const Rule& rule : rules) {
        Report report;
        rule.run(report);
        const int differences = report.Differences();
        total += differences;
        // A rule counts once however many differences it has: three rules with 0, 2 and 1
        // differences give a total of 3 and 1 rule without difference.
        if (differences > 0) ++failedRules;
        out << "[" << (differences == 0 ? "ok" : "DIFFERS") << "] " << rule.name
            << (differences == 0 || rule.file.empty() ? "" : " (" + rule.file + ")") << ": " << report.Lines().size()
            << " checks, " << differences << " differences\n";
        for (const CheckLine& line : report.Lines()) {
            if (onlyDifferences && !line.differs) continue;
            out << (line.differs ? "  DIFFERENCE " : "  ") << line.what << ": target " << line.target << ", current "
                << line.current << "\n";
        }
    }
    out << rules.size() << " rules, " << (rules.size() - static_cast<std::size_t>(failedRules))
        << " without difference, " << total << " differences\n";
    return total;
}

void ReportProgress(std::string_view line) {
    // std::endl flushes, so the line appears while the rule is still working.
    if (ProgressStream() != nullptr) *ProgressStream() << "... " << line << std::endl;
}

void SetProgressStream(std::ostream* stream) { ProgressStream() = stream; }

std::string Utf8(const std::string& cp932) { return "\"" + Cp932ToUtf8(cp932) + "\""; }

std::string Join(const std::vector<int>& values) {
    std::string s = "{";
    // An empty list gives "{}", the target that rules use for "no offenders".
    for (std::size_t i = 0; i < values.size(); ++i) s += (i ? " " : "") + std::to_string(values[i]);
    return s + "}";
}

std::string Join(const std::set<int>& values) { return Join(std::vector<int>(values.begin(), values.end())); }

std::string Distribution(const std::map<int, int>& counts) {
    std::string s;
    for (const auto& [value, count] : counts)
        s += (s.empty() ? "" : " ") + std::to_string(value) + ":" + std::to_string(count);
    return s.empty() ? "none" : s;
}

}  // namespace contentcheck
