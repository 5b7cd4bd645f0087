// The difficulty's rules: normal leaves every creep as its level has it, casual and veteran scale
// health and the money of a kill by the published factors; the choice of the run, the stored
// choice and a log's difficulty for the next battle take their turns.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "SupportFixture.h"
#include "support/Difficulty.h"
#include "support/UserData.h"

namespace {

class DifficultyTest : public support_test::SupportFixture {
protected:
    void TearDown() override {
        Difficulty::clearRunChoice();
        Difficulty::clearNextBattle();
        support_test::SupportFixture::TearDown();
    }
};

}  // namespace

TEST_F(DifficultyTest, NormalIsTheLevelToTheLastBitAndTheOthersScaleAsPublished) {
    // docs/difficulty.md's table.
    struct Case {
        Difficulty::Level level;
        const char* name;
        float health;
        float reward;
    } cases[] = {{Difficulty::casual, "casual", 0.75f, 1.2f},
                 {Difficulty::normal, "normal", 1.f, 1.f},
                 {Difficulty::veteran, "veteran", 1.25f, 0.9f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(Difficulty::name(c.level), c.name);
        Difficulty::Level back = Difficulty::normal;
        ASSERT_TRUE(Difficulty::fromName(c.name, back));
        EXPECT_EQ(back, c.level);
        EXPECT_FLOAT_EQ(Difficulty::healthFactor(c.level), c.health);
        EXPECT_FLOAT_EQ(Difficulty::rewardFactor(c.level), c.reward);
        EXPECT_FLOAT_EQ(Difficulty::scaleHealth(c.level, 400.f), 400.f * c.health);
    }
    // Health that no factor of 1 could leave untouched if it were multiplied in a wider type.
    for (float health : {0.1f, 1e-7f, 123.456f, std::numeric_limits<float>::max(), 0.f}) {
        const float scaled = Difficulty::scaleHealth(Difficulty::normal, health);
        EXPECT_EQ(std::memcmp(&scaled, &health, sizeof health), 0) << health;
    }
    // Money rounds to the nearest whole amount and never wraps.
    struct Money {
        Difficulty::Level level;
        uint32_t reward, paid;
    } money[] = {{Difficulty::normal, 7, 7},       {Difficulty::casual, 7, 8},   {Difficulty::casual, 10, 12},
                 {Difficulty::veteran, 7, 6},      {Difficulty::veteran, 5, 5},  {Difficulty::veteran, 1, 1},
                 {Difficulty::veteran, 0, 0},      {Difficulty::casual, 0, 0},
                 {Difficulty::casual, 4000000000u, std::numeric_limits<uint32_t>::max()}};
    for (const Money& m : money)
        EXPECT_EQ(Difficulty::scaleReward(m.level, m.reward), m.paid) << Difficulty::name(m.level) << " " << m.reward;

    Difficulty::Level level = Difficulty::veteran;
    for (const char* word : {"", "Normal", "hard", "veteran "}) EXPECT_FALSE(Difficulty::fromName(word, level)) << word;
    EXPECT_EQ(level, Difficulty::veteran);
    EXPECT_EQ(Difficulty::next(Difficulty::casual), Difficulty::normal);
    EXPECT_EQ(Difficulty::next(Difficulty::normal), Difficulty::veteran);
    EXPECT_EQ(Difficulty::next(Difficulty::veteran), Difficulty::casual);
}

TEST_F(DifficultyTest, TheNextBattleTakesALogsDifficultyOnceThenTheRunsThenTheStoredChoice) {
    EXPECT_EQ(Difficulty::chosen(), Difficulty::normal);   // a fresh installation
    Difficulty::choose(Difficulty::casual);
    reloadSettings();
    EXPECT_EQ(settings()->getStringForKey("difficulty"), "casual");
    EXPECT_EQ(Difficulty::takeNextBattle(), Difficulty::casual);

    Difficulty::setRunChoice(Difficulty::veteran);   // --difficulty veteran
    EXPECT_EQ(Difficulty::takeNextBattle(), Difficulty::veteran);
    Difficulty::setNextBattle(Difficulty::normal);   // a log of a normal battle
    EXPECT_EQ(Difficulty::takeNextBattle(), Difficulty::normal);
    EXPECT_EQ(Difficulty::takeNextBattle(), Difficulty::veteran);
    // The garage's button within the run changes both.
    Difficulty::choose(Difficulty::normal);
    EXPECT_EQ(Difficulty::chosen(), Difficulty::normal);
    EXPECT_EQ(settings()->getStringForKey("difficulty"), "normal");

    Difficulty::clearRunChoice();
    useInstallation({{"difficulty", "nightmare"}});   // a hand-edited file
    EXPECT_EQ(Difficulty::chosen(), Difficulty::normal);
}
