#include "common/int16.h"

#include <cmath>

namespace {
// 2^63: the first magnitude a long long cannot hold.
constexpr double kWideLimit = 9223372036854775808.0;

std::int16_t StoreWhole(double whole) {
    if (!std::isfinite(whole)) return 0;
    if (std::fabs(whole) < kWideLimit) return Wrap16(static_cast<long long>(whole));
    // Beyond 2^63 every value is a multiple of 2^16: its low 16 bits are 0.
    return 0;
}
}  // namespace

std::int16_t StoreReal(double value) { return StoreWhole(std::trunc(value)); }

std::int16_t FloorToInt(double value) { return StoreWhole(std::floor(value)); }
