// Reader of the built-in content data: tab-separated tables over CP932 bytes.
//
// A data file is a table: the first line that is neither empty nor a comment
// names the columns, every further such line is one row. A line whose first
// byte is '#' is a comment; empty lines are skipped. Fields are separated by
// tabs; a text field holds its text as it is (no quoting, no escapes), and an
// empty field is the empty text. Line ends are "\n" (a "\r" before it is
// dropped).
//
// Only ASCII bytes below 0x40 delimit (tab, line end, '#' at the start of a
// line), so the trail byte of a two-byte CP932 character, which ranges over
// 0x40..0xFC, can never be taken for a delimiter. The reader never fails hard:
// every fault is described in the table's problem list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace content_data {

struct DataRow {
    int line = 0;                          // line number in the file, from 1
    std::vector<std::string_view> fields;  // views into the file's bytes
};

class DataTable {
public:
    // Splits `bytes` (which must outlive the table) into header and rows.
    // `name` names the file in problem messages.
    DataTable(std::string_view name, std::string_view bytes);

    const std::string& Name() const { return name_; }
    const std::vector<std::string>& Columns() const { return columns_; }
    const std::vector<DataRow>& Rows() const { return rows_; }

    // Index of the column named `column`, or -1 (and a problem) when the
    // header has no such column.
    int ColumnIndex(std::string_view column);

    // The text of a field (empty when the row is short: a problem then).
    std::string Text(const DataRow& row, int column);

    // The value of a whole-number field in lo..hi. An empty field, a field
    // that is not a whole number or a value outside lo..hi gives `fallback`
    // and a problem naming the file, line and column.
    std::int16_t Number(const DataRow& row, int column, int lo, int hi, std::int16_t fallback = 0);

    // Records a problem for a row (file and line are prefixed).
    void Problem(const DataRow& row, std::string_view message);

    const std::vector<std::string>& Problems() const { return problems_; }

private:
    // The header's name of a column, or "#n" for a field past the header.
    std::string ColumnName(int column) const;

    std::string name_;
    std::vector<std::string> columns_;
    std::vector<DataRow> rows_;
    std::vector<std::string> problems_;
};

// Splits CP932 bytes into lines at "\n", dropping a "\r" before it. The last
// line need not end with a line end.
std::vector<std::string_view> SplitLines(std::string_view bytes);

// Splits one line into its tab-separated fields (an empty line is one empty field).
std::vector<std::string_view> SplitFields(std::string_view line);

// Reads a whole number (optional '-', decimal digits). False when the text is
// not one or the value lies outside -1000000..1000000.
bool ParseWholeNumber(std::string_view text, long& value);

}  // namespace content_data
