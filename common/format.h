// Numbers as the game shows them.
#pragma once

#include <string>

// Plain digits, "-" for negatives, no leading blank.
std::string FormatNumber(long long value);
inline std::string FormatNumber(int value) { return FormatNumber(static_cast<long long>(value)); }
inline std::string FormatNumber(short value) { return FormatNumber(static_cast<long long>(value)); }
// Plain digits right-aligned in `width` characters, padded with leading
// blanks ("%4d"); a longer number keeps all its digits.
std::string FormatNumberWidth(long long value, int width);
// 15 significant digits, trailing zeros trimmed, exponent form outside about
// 1e-4 to 1e15 (a single-precision 1.19 shows as 1.19000005722046).
std::string FormatNumber(double value);
inline std::string FormatNumber(float value) { return FormatNumber(static_cast<double>(value)); }
