// The file-number layer under the save files and the caption file, and the
// field reader of their text records.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// Modes of OpenFileNumber.
enum FileMode : int {
    kFileReadWrite = 0,  // read and write an existing file, never truncated
    kFileRead = 1,       // read; the file must exist
    kFileWrite = 2,      // write; created, an existing file is emptied
    kFileAppend = 3,     // write at the end; created when missing
};

constexpr int kMaxFileNumber = 8;

// Opens `name` under file number 1..kMaxFileNumber. There is no error result:
// a failed open leaves an invalid handle under the number, on which reads
// find nothing and writes do nothing. Reading never creates a file (mode 0 on
// a missing file is such a failed open). A number already open is closed first.
void OpenFileNumber(const std::string& name, int mode, int number);
// Closes the handle of the number, if any, and frees the number.
void CloseFileNumber(int number);
// True when the number holds a valid handle.
bool FileNumberIsOpen(int number);
// Writes bytes to the number's file (nothing on an invalid handle); false on failure.
bool WriteFileNumber(int number, std::string_view bytes);

// A text as a number: leading blanks and tabs skipped, an optional sign,
// digits and an optional "." with further digits, stopping at the first
// other character (no digits reads 0); "&H" / "&O" (either case) read a
// hexadecimal or octal whole number. Any length converts safely.
double ConvertTextToNumber(std::string_view text);

// One target of ReadFieldsFromFileNumber: a game integer (stored as
// truncated low 16 bits), a real, or a text.
class FieldTarget {
public:
    FieldTarget(std::int16_t& v) : kind_(kInt16), int16_(&v) {}
    FieldTarget(double& v) : kind_(kReal), real_(&v) {}
    FieldTarget(std::string& v) : kind_(kText), text_(&v) {}

    enum Kind { kInt16, kReal, kText };
    Kind kind() const { return kind_; }
    void Store(double number) const;
    void Store(std::string text) const { *text_ = std::move(text); }

private:
    Kind kind_;
    std::int16_t* int16_ = nullptr;
    double* real_ = nullptr;
    std::string* text_ = nullptr;
};

// Reads one field per target, in order, from the number's file. A field ends
// at a comma outside double quotes, a line end (LF, CR LF or CR), a zero byte
// or the end of the file, and a number field also at a blank or tab (then
// further blanks and tabs and one comma are taken with it). When the end of
// the file comes before a field starts, reading stops: that target and every
// later one keep their values. Returns how many targets were stored.
int ReadFieldsFromFileNumber(int number, std::initializer_list<FieldTarget> targets);
