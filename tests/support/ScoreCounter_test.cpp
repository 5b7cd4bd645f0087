/*
 * Checks the arithmetic of the counters and their link to the stored settings. A change made with
 * false as the last argument stays in memory, while the crystal changes made with true reach the
 * settings file under "score" plus the kind number. The storage tests lay out a settings file
 * before they use a counter, and reload it from disk to see what was really written.
 */
#include <gtest/gtest.h>

#include <climits>

#include "SupportFixture.h"
#include "support/ScoreCounter.h"

namespace {

class ScoreCounterTest : public support_test::SupportFixture {};

}  // namespace

TEST_F(ScoreCounterTest, BattleCountersMoveFreelyAndAreNotStored) {
    ScoreCounter c;
    // A kind outside the range reads as 0 instead of failing.
    EXPECT_EQ(c.getMoney(7), 0);
    c.addMoney(kScoreMoney, 30, false);
    c.setMoney(kScoreMoney, 100, false);
    EXPECT_EQ(c.getMoney(kScoreMoney), 100);
    c.subMoney(kScoreMoney, 150, false);
    EXPECT_EQ(c.getMoney(kScoreMoney), -50);
    c.setMoney(kScoreHealth, 20, false);
    c.subMoney(kScoreHealth, 1, false);
    EXPECT_EQ(c.getMoney(kScoreHealth), 19);
    EXPECT_FALSE(settings()->hasKey("score0"));
    EXPECT_FALSE(settings()->hasKey("score2"));
}

TEST_F(ScoreCounterTest, CountersStopAtTheEndsOfTheirRangeInsteadOfWrappingRound) {
    ScoreCounter c;
    c.setMoney(kScoreMoney, INT_MAX - 5, false);
    c.addMoney(kScoreMoney, INT_MAX, false);   // a reward as large as a level file may hold
    EXPECT_EQ(c.getMoney(kScoreMoney), INT_MAX);
    c.subMoney(kScoreMoney, 10, false);
    EXPECT_EQ(c.getMoney(kScoreMoney), INT_MAX - 10);
    c.setMoney(kScoreHealth, INT_MIN + 1, false);
    // INT_MIN has no positive counterpart in int, so negating the amount would overflow; the exact
    // result is (INT_MIN + 1) - INT_MIN = 1.
    c.subMoney(kScoreHealth, INT_MIN, false);   // taking away the most negative amount adds
    EXPECT_EQ(c.getMoney(kScoreHealth), 1);
    // The first step gives 1 - INT_MAX = INT_MIN + 2, still in range; the second would pass the
    // lower end and stops there.
    c.subMoney(kScoreHealth, INT_MAX, false);
    c.subMoney(kScoreHealth, INT_MAX, false);
    EXPECT_EQ(c.getMoney(kScoreHealth), INT_MIN);
    c.setMoney(kScoreHealth, INT_MAX, false);
    EXPECT_EQ(c.getMoney(kScoreHealth), INT_MAX);
}

TEST_F(ScoreCounterTest, StoredCountersAboveZeroAreReadBackOnFirstUse) {
    useInstallation({{"score0", "-5"}, {"score1", "12"}, {"score2", "0"}, {"score4", "3"}, {"score5", "9"}});
    ScoreCounter c;
    EXPECT_EQ(c.getMoney(kScoreCrystals), 12);
    EXPECT_EQ(c.getMoney(kScoreMoney), 0) << "only values above 0 are read back";
    EXPECT_EQ(c.getMoney(4), 3);
    EXPECT_EQ(c.getMoney(5), 0) << "kinds 0 to 4 only";
    EXPECT_FALSE(settings()->isDirty()) << "reading back stores nothing";
}

TEST_F(ScoreCounterTest, CrystalsAreWrittenOutOnEveryStoredChange) {
    useInstallation({{"score1", "12"}});
    ScoreCounter c;
    // The stored 12 has to be read before the addition, or the file would end up with 1 instead of
    // 13.
    c.addMoney(kScoreCrystals, 1, true);
    reloadSettings();
    EXPECT_EQ(settings()->getIntegerForKey("score1"), 13);
    c.subMoney(kScoreCrystals, 10, true);
    reloadSettings();
    EXPECT_EQ(settings()->getIntegerForKey("score1"), 3);
    EXPECT_EQ(ScoreCounter().getMoney(kScoreCrystals), 3) << "the next run starts with them";
}
