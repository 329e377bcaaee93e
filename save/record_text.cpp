/*
 * Turns values into the text lines of a save record, hashes such text, and reads a number back
 * only in one strict spelling.
 */
#include "save/record_text.h"

#include "common/format.h"

namespace save_text {

void UnsummedLines::Add(long long value) {
    ++count;
    text += FormatNumber(value);
    text += kLineEnd;
}

std::uint32_t Hash32(std::string_view bytes) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

bool ReadPlainNumber(std::string_view text, long long low, long long high, long long& value) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    // Ten digits are enough for the largest 32-bit hash, 4294967295, and keep v far from
    // overflowing.
    if (text.empty() || text.size() > 10) return false;
    if (text.size() > 1 && text.front() == '0') return false;
    long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    // "-0" is refused, so zero has one spelling.
    if (negative && v == 0) return false;
    if (negative) v = -v;
    if (v < low || v > high) return false;
    value = v;
    return true;
}

}  // namespace save_text
