/*
 * Checks the tables' inclusive bounds, their flat cell order and the stop on a bad index.
 */
#include "common/table.h"

#include <gtest/gtest.h>

TEST(Table, HoldsZeroToBoundAndStartsZeroed) {
    Int16Table<10> t{"T"};
    EXPECT_EQ(t.Bound(), 10);
    EXPECT_EQ(t[10], 0);
    t[10] = 5;
    EXPECT_EQ(t[10], 5);

    TextTable<26000> pool{"ParaLineText"};
    EXPECT_TRUE(pool[26000].empty());
    EXPECT_TRUE(pool[0].empty());
}

TEST(Table, FirstIndexIsStoredFastest) {
    // Bounds are inclusive, so the sizes are 4, 5 and 3, and the cell set below lies at 1 + 8 + 20
    // = 29.
    Int16Table<3, 4, 2> t{"T3"};
    t[1][2][1] = 7;
    // a + b * (A + 1) + c * (A + 1) * (B + 1)
    EXPECT_EQ(t.Flat(1 + 2 * 4 + 1 * 4 * 5), 7);
    t.Flat(3 + 4 * 4) = 9;
    EXPECT_EQ(t[3][4][0], 9);
}

TEST(TableDeathTest, OutOfRangeIndexStopsNamingTheTable) {
    Int16Table<20, 400> ItemStat{"ItemStat"};
    EXPECT_DEATH(ItemStat[21][0] = 1, "ItemStat.*21");
    EXPECT_DEATH(ItemStat[0][401] = 1, "ItemStat.*401");
    EXPECT_DEATH((void)ItemStat[-1][0], "ItemStat.*-1");
    // The table has 21 x 401 = 8421 cells, so the last flat position is 8420.
    EXPECT_DEATH((void)ItemStat.Flat(21 * 401), "ItemStat");
}
