// The content checker: rules, registered by name, that compare what the
// content tables hold after LoadGameContent with the targets the game's
// content must meet (counts, value sets, distributions, fixed rows, and the
// consistency between tables that the game's routines rely on).
//
// A rule is a function that makes checks on a Report; each check names what
// it checks, the target and the current value, and counts as a difference
// when they are not equal. A rule registers itself from any source file of
// this folder:
//
//   CONTENTCHECK_RULE(item_weights) {
//       report.Check("lightest item weight", 1, lightest);
//   }
//
// The executable `contentcheck` loads the content, runs every rule and
// prints each rule's checks and differences; it fails on any difference.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace contentcheck {

struct CheckLine {
    std::string what;
    std::string target;
    std::string current;
    bool differs = false;
};

class Report {
public:
    void Check(std::string what, std::string target, std::string current);
    void Check(std::string what, long long target, long long current);
    // A check whose target is met when `ok` is true (for rules that test a
    // condition over many rows and list the rows that break it).
    void Require(std::string what, bool ok, std::string target, std::string current);

    const std::vector<CheckLine>& Lines() const { return lines_; }
    int Differences() const;

private:
    std::vector<CheckLine> lines_;
};

using RuleFunction = void (*)(Report&);

struct Rule {
    std::string name;
    RuleFunction run;
    std::string file;  // the source file that holds the rule and its figures, from the source tree's top
};

// Adds a rule written in `file` (its __FILE__); returns true (for static
// registration). Rules run in the order of their names.
bool RegisterRule(const char* name, RuleFunction run, const char* file = "");
std::vector<Rule> Rules();

// Runs every rule on the loaded content, prints per rule its checks (target
// and current value) and its differences to `out`, and returns the number of
// differences. With `onlyDifferences` a rule prints just its differences.
int RunRules(std::ostream& out, bool onlyDifferences = false);

// Runs one rule by name (for tests); false when there is no such rule.
bool RunRule(const std::string& name, Report& report);

// Progress lines: a rule that works for a while may call ReportProgress,
// which prints "... " + line to the progress stream (standard error unless
// set otherwise; nullptr silences it).
void ReportProgress(std::string_view line);
void SetProgressStream(std::ostream* stream);

// Formatting helpers for targets and current values.
std::string Utf8(const std::string& cp932);
std::string Join(const std::vector<int>& values);
std::string Join(const std::set<int>& values);
// "value:count value:count ..." in ascending value order.
std::string Distribution(const std::map<int, int>& counts);

}  // namespace contentcheck

#define CONTENTCHECK_CONCAT_(a, b) a##b
#define CONTENTCHECK_RULE(name)                                                                \
    static void CONTENTCHECK_CONCAT_(ContentRule_, name)(contentcheck::Report & report);       \
    [[maybe_unused]] static const bool CONTENTCHECK_CONCAT_(content_rule_registered_, name) =  \
        contentcheck::RegisterRule(#name, CONTENTCHECK_CONCAT_(ContentRule_, name), __FILE__); \
    static void CONTENTCHECK_CONCAT_(ContentRule_, name)([[maybe_unused]] contentcheck::Report & report)
