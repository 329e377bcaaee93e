/*
 * Checks the seeded generator by exact replay and by range, through the raw steps, the fractions
 * and the dice.
 */
#include "common/random.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Random, KnownSequenceFromFixedSeed) {
    SetRandomSeed(12345);
    std::vector<int> got;
    for (int i = 0; i < 5; ++i) got.push_back(StepRandomGenerator());
    EXPECT_EQ(got, (std::vector<int>{21468, 9988, 22117, 3498, 16927}));
}

TEST(Random, FractionUsesTwoDrawsAndDiceTruncate) {
    SetRandomSeed(1);
    EXPECT_DOUBLE_EQ(GenerateRandomFraction(), 0.53204);
    EXPECT_DOUBLE_EQ(GenerateRandomFraction(), 0.29195);
    EXPECT_DOUBLE_EQ(GenerateRandomFraction(), 0.23977);

    // The same seed replays the fractions above, so the dice follow from them: 0.53204 x 6 = 3.19,
    // cut to 3, plus 1 is 4; 0.29195 x 6 = 1.75 gives 2.
    SetRandomSeed(1);
    std::vector<int> dice;
    for (int i = 0; i < 4; ++i) dice.push_back(RollDice(6));
    EXPECT_EQ(dice, (std::vector<int>{4, 2, 2, 1}));
}

TEST(Random, ValuesStayInRange) {
    SetRandomSeed(0xDEADBEEF);
    for (int i = 0; i < 20000; ++i) {
        int step = StepRandomGenerator();
        ASSERT_GE(step, 0);
        ASSERT_LE(step, 32767);
        double f = GenerateRandomFraction();
        ASSERT_GE(f, 0.0);
        ASSERT_LE(f, 0.99999);
        int d = RollDice(12);
        ASSERT_GE(d, 1);
        ASSERT_LE(d, 12);
    }
}
