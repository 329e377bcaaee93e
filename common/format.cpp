#include "common/format.h"

#include <cmath>
#include <cstdio>

std::string FormatNumber(long long value) { return std::to_string(value); }

std::string FormatNumberWidth(long long value, int width) {
    std::string digits = FormatNumber(value);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<std::size_t>(width) - digits.size(), ' ');
    return digits;
}

std::string FormatNumber(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0) return "0";
    char buffer[64];
    // %.15G trims trailing zeros and switches to the exponent form below 1e-4
    // and from 1e15 on.
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    return buffer;
}
