/*
 * Walks a byte view with one forward position: Peek looks, Take advances, and both give -1 at the
 * end. Bytes travel as unsigned values, so 0xFF cannot be mistaken for that -1. The field readers
 * consume the terminator too, so NextFieldStarts and a reader can alternate along a record.
 */
#include "common/field_cursor.h"

namespace {
bool IsBlank(int c) { return c == ' ' || c == '\t'; }
bool EndsField(int c) { return c == ',' || c == '\n' || c == '\0'; }
}  // namespace

void FieldCursor::TakeLineEnd(int c) {
    // The CR is already taken; taking its LF as well keeps CR LF from yielding an extra empty
    // field.
    if (c == '\r' && Peek() == '\n') ++pos_;
}

bool FieldCursor::NextFieldStarts() {
    while (IsBlank(Peek())) ++pos_;
    return Peek() != -1;
}

std::string_view FieldCursor::NumberField() {
    const std::size_t start = pos_;
    std::size_t end = start;
    for (int c = Take(); c != -1; c = Take()) {
        if (EndsField(c)) break;
        if (c == '\r') {
            TakeLineEnd(c);
            break;
        }
        if (IsBlank(c)) {
            while (IsBlank(Peek())) ++pos_;
            if (Peek() == ',') ++pos_;
            break;
        }
        // Only kept bytes move the end: "12 ,7" yields "12" and leaves the cursor on the 7.
        end = pos_;
    }
    return bytes_.substr(start, end - start);
}

std::string FieldCursor::TextField() {
    std::string text;
    int c = Take();
    if (c == '"') {
        while ((c = Take()) != -1 && c != '"') text.push_back(static_cast<char>(c));
        // After the closing quote: anything up to the field's end is dropped.
        while ((c = Take()) != -1) {
            if (EndsField(c)) break;
            if (c == '\r') {
                TakeLineEnd(c);
                break;
            }
        }
        return text;
    }
    for (; c != -1; c = Take()) {
        if (EndsField(c)) break;
        if (c == '\r') {
            TakeLineEnd(c);
            break;
        }
        text.push_back(static_cast<char>(c));
    }
    while (!text.empty() && IsBlank(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}
