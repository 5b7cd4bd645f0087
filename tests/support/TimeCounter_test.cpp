/*
 * Takes one timer through set, ticks and reset; it tests true once the remaining time is zero or
 * less.
 */
#include <gtest/gtest.h>

#include "support/TimeCounter.h"

TEST(TimeCounterTest, CountsDownPastZeroAndResetsToItsPeriod) {
    TimeCounter t;
    EXPECT_FLOAT_EQ(t.value(), 0.f);
    EXPECT_TRUE(t) << "a counter never set has run out";
    t.set(1.5f);
    EXPECT_FALSE(t);
    for (int i = 0; i < 2; ++i) t.tick(0.5f);
    EXPECT_FALSE(t);
    // Halves are exact in float, so this third tick lands on zero exactly.
    t.tick(0.5f);
    EXPECT_TRUE(t);
    t.tick(0.5f);
    EXPECT_FLOAT_EQ(t.remaining(), -0.5f);
    t.reset();
    EXPECT_FLOAT_EQ(t.remaining(), 1.5f);
    EXPECT_FLOAT_EQ(t.value(), 1.5f);
    EXPECT_FALSE(t);
}
