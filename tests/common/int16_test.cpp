/*
 * Checks how wide and real values are brought into sixteen bits by wrapping, truncating, flooring
 * or clamping.
 */
#include "common/int16.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(Int16, WrapKeepsLowSixteenBits) {
    struct Case {
        long long wide;
        int stored;
    } cases[] = {{0, 0},     {32767, 32767},  {32768, -32768},  {65535, -1},
                 {65536, 0}, {-32769, 32767}, {100000, -31072}, {-1, -1}};
    // For example, 100000 - 2 x 65536 = -31072.
    for (const auto& c : cases) EXPECT_EQ(Wrap16(c.wide), c.stored) << c.wide;
}

TEST(Int16, RealsTruncateTowardZeroAndFloorOnlyWhenAsked) {
    struct Case {
        double real;
        int stored;
        int floored;
    } cases[] = {
        {2.9, 2, 2},
        {-2.9, -2, -3},
        {0.99999, 0, 0},
        {-0.5, 0, -1},
        {32767.9, 32767, 32767},
        {32768.5, -32768, -32768},
        {-32769.2, 32767, 32766},
        {1e30, 0, 0},
    };
    // Rounding comes first and wrapping second: -32769.2 truncates to -32769, and adding 65536
    // gives 32767, but it floors to -32770, which gives 32766.
    for (const auto& c : cases) {
        EXPECT_EQ(StoreReal(c.real), c.stored) << c.real;
        EXPECT_EQ(FloorToInt(c.real), c.floored) << c.real;
    }
    // Neither value has an integer to wrap, and a plain cast of them is undefined in C++, so 0 is
    // the fixed result.
    EXPECT_EQ(StoreReal(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(StoreReal(std::numeric_limits<double>::infinity()), 0);
}

TEST(Int16, ClampNeverWraps) {
    EXPECT_EQ(Clamp16(40000), 32767);
    EXPECT_EQ(Clamp16(-40000), -32768);
    EXPECT_EQ(Clamp16(123), 123);
}
