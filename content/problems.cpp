#include "content/problems.h"

#include <utility>

#include "content/data_reader.h"

namespace {
std::vector<std::string> g_problems;
}

const std::vector<std::string>& ContentLoadProblems() { return g_problems; }

void ReportContentProblem(std::string problem) {
    // A data file read in several passes reports a fault of its own once.
    for (const std::string& p : g_problems)
        if (p == problem) return;
    g_problems.push_back(std::move(problem));
}

void ClearContentProblems() { g_problems.clear(); }

void ReportTableProblems(const content_data::DataTable& table) {
    for (const std::string& p : table.Problems()) ReportContentProblem(p);
}
