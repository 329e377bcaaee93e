// The field rule of the game's text records, over bytes in memory.
//
// A field ends at a comma outside double quotes, a line end (LF, CR LF or
// CR), a zero byte or the end of the bytes; a number field also at a blank or
// tab, after which further blanks and tabs and one comma are taken with it.
// Blanks and tabs before a field are skipped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class FieldCursor {
public:
    explicit FieldCursor(std::string_view bytes) : bytes_(bytes) {}

    // Skips the blanks and tabs before the next field; false when the bytes
    // end before a field starts.
    bool NextFieldStarts();
    // The text of the next number field (call after NextFieldStarts).
    std::string_view NumberField();
    // The next text field: a quoted text up to its closing quote, otherwise
    // up to the field's end without trailing blanks.
    std::string TextField();

    // Bytes taken so far.
    std::size_t Position() const { return pos_; }
    std::string_view Rest() const { return bytes_.substr(pos_); }

private:
    int Peek() const { return pos_ < bytes_.size() ? static_cast<unsigned char>(bytes_[pos_]) : -1; }
    int Take() { return pos_ < bytes_.size() ? static_cast<unsigned char>(bytes_[pos_++]) : -1; }
    void TakeLineEnd(int c);

    std::string_view bytes_;
    std::size_t pos_ = 0;
};
