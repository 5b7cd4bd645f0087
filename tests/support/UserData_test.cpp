/*
 * Checks what UserData stores about the player's progress and how it reads it back: passed levels,
 * stars, veteran stars, tower upgrades and met creeps. The tests either put a settings file in
 * place with useInstallation() and read it through UserData, or write through UserData and call
 * reloadSettings(), which drops whatever did not reach the file. Key names are spelled out because
 * existing installations are read by them.
 */
#include <gtest/gtest.h>

#include <string>

#include "SupportFixture.h"
#include "support/Campaign.h"
#include "support/UserData.h"

namespace {

class UserDataTest : public support_test::SupportFixture {};

// These names become the ends of the keys, as in "tower_upgradelevel_tesla".
const char* const kTowers[] = {"ackack", "flaregun", "firegun", "laser", "tesla", "nitrogen"};

}  // namespace

TEST_F(UserDataTest, AFreshInstallationHasNothingPassedRatedOrUpgraded) {
    EXPECT_EQ(UserData::level_getCountPassed(), 0);
    for (int level = 0; level < kLevelCount; ++level) EXPECT_EQ(UserData::level_getScoresByIndex(level), 0) << level;
    for (const char* tower : kTowers) EXPECT_EQ(UserData::tower_upgradeLevel(tower), 0) << tower;
}

TEST_F(UserDataTest, AUsedInstallationIsReadUnderItsKeys) {
    // The level's index sits inside the key, as in "level_12score". The spelling "complite" is
    // part of the stored format, so correcting it would lose the progress of used installations.
    useInstallation({{"level_passed", "13"},
                     {"level_12score", "2"},
                     {"level_3score", "3"},
                     {"level_3complite", "compliteyes"},
                     {"tower_upgradelevel_tesla", "4"},
                     {"tower_upgradelevel_ackack", "1"}});
    EXPECT_EQ(UserData::level_getCountPassed(), 13);
    EXPECT_EQ(UserData::level_getScoresByIndex(12), 2);
    EXPECT_EQ(UserData::level_getScoresByIndex(3), 3);
    // Level 13 has no entry, and a missing rating reads as 0.
    EXPECT_EQ(UserData::level_getScoresByIndex(13), 0);
    EXPECT_EQ(UserData::tower_upgradeLevel("tesla"), 4);
    EXPECT_EQ(UserData::tower_upgradeLevel("ackack"), 1);
    EXPECT_EQ(UserData::tower_upgradeLevel("laser"), 0);
}

TEST_F(UserDataTest, StoredValuesOutOfRangeAreReadAsTheNearestSoundOne) {
    // Stars are held to 0..3 and upgrades to 0..4, so 7 reads as 3 and 99 as 4. The smallest int,
    // -2147483648, must come out as 0 as well.
    useInstallation({{"level_passed", "-9"},
                     {"level_2score", "7"},
                     {"level_4score", "-1"},
                     {"tower_upgradelevel_laser", "99"},
                     {"tower_upgradelevel_tesla", "-2147483648"}});
    EXPECT_EQ(UserData::level_getCountPassed(), 0);
    EXPECT_EQ(UserData::level_getScoresByIndex(2), 3);
    EXPECT_EQ(UserData::level_getScoresByIndex(4), 0);
    EXPECT_EQ(UserData::tower_upgradeLevel("laser"), 4);
    EXPECT_EQ(UserData::tower_upgradeLevel("tesla"), 0);
    useInstallation({{"level_passed", "2147483647"}});
    EXPECT_EQ(UserData::level_getCountPassed(), UserData::kMaxPassed);
}

TEST_F(UserDataTest, WinningLevelZeroOnAFreshInstallationIsWrittenOut) {
    // The count starts at 0 and level 0 is not below it, so this win raises it to 1.
    UserData::level_complite(0);
    UserData::level_setScoresByIndex(0, 2);
    reloadSettings();   // only what reached the file counts
    EXPECT_EQ(settings()->getStringForKey("level_0complite"), "compliteyes");
    EXPECT_EQ(settings()->getIntegerForKey("level_passed"), 1);
    EXPECT_EQ(settings()->getIntegerForKey("level_0score"), 2);
}

TEST_F(UserDataTest, ThePassedCountRisesByOneOnlyForALevelAtOrBeyondIt) {
    struct Case {
        unsigned level;
        int passedAfter;
    } cases[] = {{1, 3}, {2, 3}, {3, 4}, {7, 4}};
    // The file is written anew for each case, so the count starts from 3 each time. Levels 1 and 2
    // lie below it and change nothing, level 3 raises it to 4, and level 7 also gives 4, not 8.
    // The level's own mark is set in all four cases.
    for (const Case& c : cases) {
        useInstallation({{"level_passed", "3"}});
        UserData::level_complite(c.level);
        EXPECT_EQ(UserData::level_getCountPassed(), c.passedAfter) << "level " << c.level;
        EXPECT_EQ(settings()->getStringForKey("level_" + std::to_string(c.level) + "complite"), "compliteyes");
    }
    useInstallation({});
    EXPECT_EQ(UserData::level_incrementPassed(), 1);
    EXPECT_EQ(UserData::level_incrementPassed(), 2);
    reloadSettings();
    EXPECT_EQ(UserData::level_getCountPassed(), 2);
}

TEST_F(UserDataTest, TheBestRatingIsKept) {
    struct Case {
        int stars;
        int kept;
    } cases[] = {{2, 2}, {1, 2}, {2, 2}, {3, 3}, {0, 3}};
    // The cases build on one another, since nothing is reset between them: after 2 stars a 1
    // changes nothing, 3 replaces the 2, and the final 0 leaves 3.
    for (const Case& c : cases) {
        UserData::level_setScoresByIndex(5, c.stars);
        reloadSettings();
        EXPECT_EQ(UserData::level_getScoresByIndex(5), c.kept) << "after " << c.stars << " stars";
    }
}

TEST_F(UserDataTest, APaidUpgradeLevelSurvivesTheRun) {
    // With a second argument the function stores the level, with the name alone it reads it.
    UserData::tower_upgradeLevel("laser", 3);
    reloadSettings();
    EXPECT_EQ(settings()->getIntegerForKey("tower_upgradelevel_laser"), 3);
    EXPECT_EQ(UserData::tower_upgradeLevel("laser"), 3);
}

TEST_F(UserDataTest, ANegativeUpgradeLevelFailsTheCheck) {
    // In this style the death test runs the test program afresh in a child process instead of
    // going on from a bare fork, which matters once other threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // EXPECT_DEATH takes a regular expression, so checkMessage() escapes the condition and adds
    // the quotes that the message has around it.
    EXPECT_DEATH(UserData::tower_upgradeLevel("laser", -1), support_test::checkMessage("level >= 0"));
}

TEST_F(UserDataTest, VeteranWinsKeepTheirOwnBestBesideTheLevelsBestOverEveryDifficulty) {
    // Progress from before difficulties reads as it did: stars, no veteran mark.
    useInstallation({{"level_passed", "4"}, {"level_3score", "2"}});
    EXPECT_EQ(UserData::level_getScoresByIndex(3), 2);
    EXPECT_EQ(UserData::level_getVeteranStars(3), 0);
    struct Case {
        int veteranStars;
        int kept;
    } cases[] = {{1, 1}, {3, 3}, {2, 3}};
    // As with the ordinary rating, the cases run on from each other: 1, then 3, then a 2 that
    // leaves the 3.
    for (const Case& c : cases) {
        UserData::level_setVeteranStars(3, c.veteranStars);
        reloadSettings();
        EXPECT_EQ(UserData::level_getVeteranStars(3), c.kept) << "after " << c.veteranStars;
    }
    EXPECT_EQ(settings()->getIntegerForKey("level_3veteran"), 3);
    EXPECT_EQ(UserData::level_getScoresByIndex(3), 2);   // the board writes both on a win

    // This replaces the whole file, so the values of level 3 are gone. A stored 9 is held to the
    // highest rating, 3.
    useInstallation({{"level_5veteran", "9"}});
    EXPECT_EQ(UserData::level_getVeteranStars(5), 3);
}

TEST_F(UserDataTest, MetCreepKindsAreStoredOnceAndNothingIsStoredWhileALogPlays) {
    EXPECT_FALSE(UserData::creep_isSeen("tank1"));
    UserData::creep_setSeen("tank1");
    reloadSettings();
    EXPECT_TRUE(UserData::creep_isSeen("tank1"));
    EXPECT_TRUE(settings()->getBoolForKey("seen_tank1"));
    EXPECT_FALSE(UserData::creep_isSeen("tank2"));

    // While storing is off the three setters below must leave no trace. The switch is not tied to
    // the fixture, so it has to be turned on again before the test ends, or later tests in the
    // same run could not store anything.
    UserData::setStoring(false);
    UserData::creep_setSeen("plane");
    UserData::level_setVeteranStars(1, 3);
    UserData::setDifficulty("veteran");
    UserData::setStoring(true);
    // Reads from the file again, so the checks below see what was written there, not what is still
    // in memory.
    reloadSettings();
    EXPECT_FALSE(UserData::creep_isSeen("plane"));
    EXPECT_EQ(UserData::level_getVeteranStars(1), 0);
    EXPECT_EQ(UserData::difficulty(), "");
}
