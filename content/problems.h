// The faults found in the built-in data while it loads. The loaders report
// here; LoadGameContent starts the list afresh.
#pragma once

#include <string>
#include <vector>

// The faults found by the last load (empty for sound data). The content test
// and the content checker require it empty.
const std::vector<std::string>& ContentLoadProblems();

// Records one fault of the built-in data, once however often it is reported.
void ReportContentProblem(std::string problem);

// Empties the list (the start of a load).
void ClearContentProblems();

namespace content_data {
class DataTable;
}

// Records every problem of a parsed data table (the loaders' report).
void ReportTableProblems(const content_data::DataTable& table);
