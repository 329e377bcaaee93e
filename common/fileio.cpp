#include "common/fileio.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "common/int16.h"

namespace {

std::array<std::FILE*, kMaxFileNumber + 1> g_files{};

std::FILE* Handle(int number) {
    if (number < 1 || number > kMaxFileNumber) return nullptr;
    return g_files[static_cast<std::size_t>(number)];
}

int Peek(std::FILE* f) {
    int c = std::getc(f);
    if (c != EOF) std::ungetc(c, f);
    return c;
}

bool IsBlank(int c) { return c == ' ' || c == '\t'; }

// Takes the end of a line: LF, CR LF or a lone CR.
void TakeLineEnd(std::FILE* f, int c) {
    if (c == '\r' && Peek(f) == '\n') std::getc(f);
}

// Reads a text field; the reader is past the leading blanks.
std::string ReadTextField(std::FILE* f) {
    std::string text;
    int c = std::getc(f);
    if (c == '"') {
        while ((c = std::getc(f)) != EOF && c != '"') text.push_back(static_cast<char>(c));
        // After the closing quote: anything up to the field's end is dropped.
        while ((c = std::getc(f)) != EOF) {
            if (c == ',' || c == '\n' || c == '\0') break;
            if (c == '\r') {
                TakeLineEnd(f, c);
                break;
            }
        }
        return text;
    }
    for (; c != EOF; c = std::getc(f)) {
        if (c == ',' || c == '\n' || c == '\0') break;
        if (c == '\r') {
            TakeLineEnd(f, c);
            break;
        }
        text.push_back(static_cast<char>(c));
    }
    while (!text.empty() && IsBlank(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

// Reads a number field; the reader is past the leading blanks.
std::string ReadNumberField(std::FILE* f) {
    std::string text;
    int c;
    while ((c = std::getc(f)) != EOF) {
        if (c == ',' || c == '\n' || c == '\0') break;
        if (c == '\r') {
            TakeLineEnd(f, c);
            break;
        }
        if (IsBlank(c)) {
            while (IsBlank(Peek(f))) std::getc(f);
            if (Peek(f) == ',') std::getc(f);
            break;
        }
        text.push_back(static_cast<char>(c));
    }
    return text;
}

double ReadRadix(std::string_view digits, int radix) {
    double value = 0;
    for (char ch : digits) {
        int d;
        if (ch >= '0' && ch <= '9') d = ch - '0';
        else if (ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
        else if (ch >= 'A' && ch <= 'F') d = ch - 'A' + 10;
        else break;
        if (d >= radix) break;
        value = value * radix + d;
    }
    return value;
}

}  // namespace

void OpenFileNumber(const std::string& name, int mode, int number) {
    if (number < 1 || number > kMaxFileNumber) return;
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
    if (number >= 1 && number <= kMaxFileNumber) g_files[static_cast<std::size_t>(number)] = nullptr;
}

bool FileNumberIsOpen(int number) { return Handle(number) != nullptr; }

bool WriteFileNumber(int number, std::string_view bytes) {
    std::FILE* f = Handle(number);
    if (!f) return false;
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
        if (whole.empty() && text[i] == '0') continue;
        if (whole.size() < 400) whole.push_back(text[i]);
        else too_long = true;
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
            if (fraction.size() < 40) fraction.push_back(text[i]);
    }
    if (too_long) return negative ? -HUGE_VAL : HUGE_VAL;
    std::string digits = (whole.empty() ? "0" : whole) + "." + fraction;
    double value = std::strtod(digits.c_str(), nullptr);
    return negative ? -value : value;
}

void FieldTarget::Store(double number) const {
    switch (kind_) {
        case kInt16: *int16_ = StoreReal(number); break;
        case kReal: *real_ = number; break;
        case kText: *text_ = std::to_string(number); break;
    }
}

int ReadFieldsFromFileNumber(int number, std::initializer_list<FieldTarget> targets) {
    std::FILE* f = Handle(number);
    if (!f) return 0;
    int stored = 0;
    for (const FieldTarget& target : targets) {
        while (IsBlank(Peek(f))) std::getc(f);
        if (Peek(f) == EOF) break;
        if (target.kind() == FieldTarget::kText)
            target.Store(ReadTextField(f));
        else
            target.Store(ConvertTextToNumber(ReadNumberField(f)));
        ++stored;
    }
    return stored;
}
