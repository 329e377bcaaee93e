/*
 * Checks the text made from whole and real numbers, including where reals switch to exponent form.
 */
#include "common/format.h"

#include <gtest/gtest.h>

TEST(FormatNumber, Integers) {
    struct Case {
        long long value;
        const char* text;
    } cases[] = {{0, "0"}, {7, "7"}, {-1, "-1"}, {32767, "32767"}, {-32768, "-32768"}, {1234567, "1234567"}};
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value), c.text) << c.value;
}

TEST(FormatNumber, Reals) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0.5, "0.5"},
        {-2.25, "-2.25"},
        {3.0, "3"},
        {0.0, "0"},
        {static_cast<double>(1.19f), "1.19000005722046"},
        {static_cast<double>(2.3f), "2.29999995231628"},
        {1.0 / 3.0, "0.333333333333333"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {-2.5e20, "-2.5E+20"},
    };
    // Reals keep at most 15 significant digits and drop trailing zeros: 1.19f widens to
    // 1.190000057220459 and prints as 1.19000005722046. 1e15 would need 16 digits, so it takes an
    // exponent.
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value), c.text) << c.value;
}
