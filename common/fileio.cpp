/*
 * Keeps C file streams in one table indexed by file number and turns their text into typed values.
 * Handle gives null for an out-of-range, closed or failed number, on which reads and writes give
 * up. ReadFieldsFromFileNumber loads the remaining bytes, lets a FieldCursor cut them, converts
 * number fields with ConvertTextToNumber and stores the results through the FieldTargets.
 */
#include "common/fileio.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "common/field_cursor.h"
#include "common/int16.h"

namespace {

std::array<std::FILE*, kMaxFileNumber + 1> g_files{};

std::FILE* Handle(int number) {
    if (number < 1 || number > kMaxFileNumber) return nullptr;
    return g_files[static_cast<std::size_t>(number)];
}

bool IsBlank(int c) { return c == ' ' || c == '\t'; }

double ReadRadix(std::string_view digits, int radix) {
    double value = 0;
    for (char ch : digits) {
        int d;
        if (ch >= '0' && ch <= '9') d = ch - '0';
        else if (ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
        else if (ch >= 'A' && ch <= 'F') d = ch - 'A' + 10;
        else break;
        // A digit outside the radix ends the number: octal "178" reads 1 and 7, giving 15.
        if (d >= radix) break;
        value = value * radix + d;
    }
    return value;
}

}  // namespace

void OpenFileNumber(const std::string& name, int mode, int number) {
    if (number < 1 || number > kMaxFileNumber) return;
    // Closing comes before the mode is checked, so an unknown mode still leaves the number closed
    // and free.
    CloseFileNumber(number);
    const char* how = nullptr;
    switch (mode) {
        case kFileReadWrite: how = "r+b"; break;
        case kFileRead: how = "rb"; break;
        case kFileWrite: how = "wb"; break;
        case kFileAppend: how = "ab"; break;
        default: return;
    }
    g_files[static_cast<std::size_t>(number)] = std::fopen(name.c_str(), how);
}

void CloseFileNumber(int number) {
    std::FILE* f = Handle(number);
    if (f) std::fclose(f);
    // The range is tested again because Handle's null does not tell a bad number from a closed
    // one; clearing the slot keeps a second close off a stale pointer.
    if (number >= 1 && number <= kMaxFileNumber) g_files[static_cast<std::size_t>(number)] = nullptr;
}

bool FileNumberIsOpen(int number) { return Handle(number) != nullptr; }

bool WriteFileNumber(int number, std::string_view bytes) {
    std::FILE* f = Handle(number);
    if (!f) return false;
    // True means the stream took all the bytes; they may stay in its buffer until the file is
    // closed.
    return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
}

double ConvertTextToNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(static_cast<unsigned char>(text[i]))) ++i;
    if (i + 1 < text.size() && text[i] == '&') {
        char k = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
        if (k == 'H') return ReadRadix(text.substr(i + 2), 16);
        if (k == 'O') return ReadRadix(text.substr(i + 2), 8);
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // Digits are gathered into a bounded text and read by strtod, so a field
    // of any length converts without overflow or undefined behaviour.
    std::string whole, fraction;
    bool too_long = false;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        // Leading zeros are dropped so that they do not use up the 400 places: "007" keeps only
        // "7".
        if (whole.empty() && text[i] == '0') continue;
        if (whole.size() < 400) whole.push_back(text[i]);
        else too_long = true;
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
            if (fraction.size() < 40) fraction.push_back(text[i]);
    }
    // More than 400 digits after the leading zeros exceed a double's range, so the result is
    // infinity, which StoreReal turns into 0.
    if (too_long) return negative ? -HUGE_VAL : HUGE_VAL;
    std::string digits = (whole.empty() ? "0" : whole) + "." + fraction;
    double value = std::strtod(digits.c_str(), nullptr);
    return negative ? -value : value;
}

void FieldTarget::Store(double number) const {
    switch (kind_) {
        case kInt16: *int16_ = StoreReal(number); break;
        case kReal: *real_ = number; break;
        // Gives six decimals, 1.5 becoming "1.500000"; ReadFieldsFromFileNumber uses the string
        // overload for text targets instead.
        case kText: *text_ = std::to_string(number); break;
    }
}

int ReadFieldsFromFileNumber(int number, std::initializer_list<FieldTarget> targets) {
    std::FILE* f = Handle(number);
    if (!f) return 0;
    // The rest of the file is read whole, cut into fields by the one field
    // rule, and the file is positioned after the last field taken.
    const long start = std::ftell(f);
    if (start < 0) return 0;
    std::string rest;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, f)) > 0;) rest.append(buffer, got);
    FieldCursor cursor(rest);
    int stored = 0;
    for (const FieldTarget& target : targets) {
        if (!cursor.NextFieldStarts()) break;
        if (target.kind() == FieldTarget::kText) target.Store(cursor.TextField());
        else target.Store(ConvertTextToNumber(cursor.NumberField()));
        ++stored;
    }
    std::clearerr(f);
    // The read above ran to the end of the file, so the position is set back: a start of 100 and
    // 12 bytes taken put the next read at 112.
    std::fseek(f, start + static_cast<long>(cursor.Position()), SEEK_SET);
    return stored;
}
