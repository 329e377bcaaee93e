/*
 * Turns the bytes of a tab-separated table into rows of fields, collecting faults as messages
 * instead of stopping. The DataTable constructor does all the splitting up front; a caller then
 * asks ColumnIndex for the position of each column it needs and passes that with a row to Text or
 * Number. A missing column gives position -1, which both accept, so a loader can run on and simply
 * gets empty texts and fallback values. Rows hold views into the caller's bytes, while Text hands
 * out copies.
 */
#include "content/data_reader.h"

#include "common/text.h"

namespace content_data {

// Empty lines are kept, so an index in the result plus one is the line number in the file. A line
// end at the very end of the bytes adds no extra empty line.
std::vector<std::string_view> SplitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// A line with n tabs gives n + 1 fields, so neighbouring tabs and a trailing tab yield empty
// fields and the later columns keep their positions.
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = line.find('\t', start);
        if (end == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
}

bool ParseWholeNumber(std::string_view text, long& value) {
    if (text.empty()) return false;
    std::size_t i = 0;
    bool negative = false;
    if (text[0] == '-') {
        negative = true;
        i = 1;
    }
    if (i == text.size()) return false;
    long v = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
        // Tested after each digit, so v never passes 10000009 and a long run of digits cannot
        // overflow even a 32-bit long.
        if (v > 1000000) return false;
    }
    value = negative ? -v : v;
    return true;
}

DataTable::DataTable(std::string_view name, std::string_view bytes) : name_(name) {
    std::vector<std::string_view> lines = SplitLines(bytes);
    bool header = true;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (line.empty() || line[0] == '#') continue;
        if (header) {
            for (std::string_view f : SplitFields(line)) columns_.emplace_back(f);
            header = false;
            continue;
        }
        DataRow row;
        row.line = static_cast<int>(i) + 1;
        row.fields = SplitFields(line);
        // A row of the wrong length is recorded but still kept; fields it lacks read as empty
        // texts or fallbacks.
        if (row.fields.size() != columns_.size()) {
            Problem(row, "has " + std::to_string(row.fields.size()) + " fields, the header names " +
                             std::to_string(columns_.size()));
        }
        rows_.push_back(std::move(row));
    }
    if (header) problems_.push_back(name_ + ": no header line");
}

int DataTable::ColumnIndex(std::string_view column) {
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i] == column) return static_cast<int>(i);
    problems_.push_back(name_ + ": no column \"" + std::string(column) + "\"");
    return -1;
}

std::string DataTable::Text(const DataRow& row, int column) {
    if (column < 0 || column >= static_cast<int>(row.fields.size())) return std::string();
    return std::string(row.fields[static_cast<std::size_t>(column)]);
}

std::string DataTable::ColumnName(int column) const {
    if (column >= 0 && column < static_cast<int>(columns_.size())) return columns_[static_cast<std::size_t>(column)];
    return "#" + std::to_string(column + 1);  // a field past the header's columns
}

std::int16_t DataTable::Number(const DataRow& row, int column, int lo, int hi, std::int16_t fallback) {
    // ColumnIndex has already recorded the missing column, so it is not repeated for every row.
    if (column < 0) return fallback;
    if (column >= static_cast<int>(row.fields.size())) {
        Problem(row, "lacks column \"" + ColumnName(column) + "\"");
        return fallback;
    }
    std::string_view text = row.fields[static_cast<std::size_t>(column)];
    long value = 0;
    if (!ParseWholeNumber(text, value)) {
        Problem(row, "column \"" + ColumnName(column) + "\": \"" + Cp932ToUtf8(text) + "\" is not a whole number");
        return fallback;
    }
    // This check keeps the narrowing below lossless, provided lo..hi itself lies within 16 bits.
    if (value < lo || value > hi) {
        Problem(row, "column \"" + ColumnName(column) + "\": " + std::to_string(value) + " lies outside " +
                         std::to_string(lo) + ".." + std::to_string(hi));
        return fallback;
    }
    return static_cast<std::int16_t>(value);
}

void DataTable::Problem(const DataRow& row, std::string_view message) {
    problems_.push_back(name_ + ":" + std::to_string(row.line) + ": " + std::string(message));
}

}  // namespace content_data
