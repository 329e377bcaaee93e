// The game's 16-bit number rules, in one place.
//
// Game integers are signed 16-bit values. Arithmetic is done wide and the low
// 16 bits are stored; a real is stored by truncation toward zero. FloorToInt
// is only for the formulas that say floor. No routine converts by other means.
#pragma once

#include <cstdint>

// The low 16 bits of a wide integer, as a signed 16-bit value.
constexpr std::int16_t Wrap16(long long value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<unsigned long long>(value) & 0xFFFFu));
}

// A real stored into a game integer: truncated toward zero, then its low 16
// bits. A value that is not a number, or too large to truncate, stores 0.
std::int16_t StoreReal(double value);

// The floor of a real, stored as a game integer (low 16 bits).
std::int16_t FloorToInt(double value);

// A wide value limited to the 16-bit range instead of wrapping (for counts of
// gold and prices, which never wrap into negative values).
constexpr std::int16_t Clamp16(long long value) {
    return value > 32767    ? std::int16_t{32767}
           : value < -32768 ? std::int16_t{-32768}
                            : static_cast<std::int16_t>(value);
}

// A real rounded to single precision (for the formulas computed in single).
constexpr float ToSingle(double value) { return static_cast<float>(value); }
