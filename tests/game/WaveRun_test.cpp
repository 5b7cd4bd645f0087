#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CreepFixture.h"
#include "support/Difficulty.h"
#include "support/UserData.h"

using namespace creep_test;

namespace {

// tests/data/waves: level 71 announces each wave 5 s before it starts; its first wave sends a car
// 2 s and another 1.5 s later, its second wave one car after 1 s; a car stays 14 s on the road.
// Level 72 has one wave of one car, 1 s + 0.5 s after the start, on a road of 3.3 s.
constexpr int kLevelTiming = 71;
constexpr int kLevelLast = 72;

class WaveRunTest : public CreepFixture {
protected:
    // Creeps released so far: on the field or already removed.
    size_t released() const {
        size_t n = scene->board.getCreeps().size();
        for (mlObject* unit : scene->board.getRemovedObjects())
            if (GameBoard::isCreep(unit)) ++n;
        return n;
    }
    // Frames until `count` creeps have been released; fails after `limit` frames.
    int framesUntilReleased(size_t count, int limit = 2000) {
        int n = 0;
        while (released() < count && n < limit) {
            frame();
            ++n;
        }
        EXPECT_LT(n, limit) << "no creep " << count;
        return n;
    }
    void killAll() {
        std::vector<mlCreep*> creeps = board().getCreeps();
        for (mlCreep* c : creeps) c->onDamage(c->getHealthCurrent());
    }
};

// Frames of a time in seconds.
int framesOf(float seconds) { return int(seconds * 45.f + 0.5f); }

}  // namespace

TEST_F(WaveRunTest, TheFirstCreepComesTheWaveDelayPlusItsOwnDelayAfterTheStartAndTheNextAfterItsDelay) {
    board().loadLevel(kLevelTiming);
    board().startGame();
    EXPECT_TRUE(scene->called("startGame"));

    frame();
    // Announced at once: wave 1 of 2, with markers and icons at the road.
    EXPECT_EQ(waves()->getWaveIndex(), 1u);
    EXPECT_EQ(waves()->getWavesCount(), 2u);
    EXPECT_TRUE(scene->called("markers 0,100 0"));
    EXPECT_TRUE(scene->called("icons 0,100 car0"));
    EXPECT_FALSE(scene->called("removeIcons"));

    int first = 1 + framesUntilReleased(1);
    EXPECT_NEAR(first, framesOf(5 + 2), 2) << "5 s to the wave, 2 s to its first creep";
    EXPECT_TRUE(scene->called("removeIcons")) << "the icons go when the wave starts";
    int second = first + framesUntilReleased(2);
    EXPECT_NEAR(second - first, framesOf(1.5f), 2);
    EXPECT_EQ(waves()->getWaveIndex(), 1u) << "still the first wave";
}

TEST_F(WaveRunTest, TheNextWavesCountdownWaitsUntilTheFieldIsClear) {
    board().loadLevel(kLevelTiming);
    board().startGame();
    framesUntilReleased(2);
    frame();
    EXPECT_FALSE(waves()->isRunning()) << "the wave has ended with its creeps on the field";

    frames(framesOf(4));
    EXPECT_EQ(board().getCreeps().size(), 2u);
    EXPECT_EQ(waves()->getWaveIndex(), 1u) << "no countdown while the field is busy";
    EXPECT_EQ(released(), 2u);

    killAll();
    EXPECT_TRUE(waves()->isRunning());
    frame();
    EXPECT_EQ(waves()->getWaveIndex(), 2u) << "the next wave is announced in the next frame";
    int wait = 1 + framesUntilReleased(3);
    EXPECT_NEAR(wait, framesOf(5 + 1), 2);
    EXPECT_EQ(waves()->getWaveIndex(), 2u) << "never more than the number of waves";
}

TEST_F(WaveRunTest, APausedGeneratorNeitherCountsDownNorReleases) {
    struct Case {
        const char* when;
        float pauseAt;   // seconds after the start; the first creep is due at 7
    } cases[] = {{"during the countdown to the wave", 2}, {"during the first creep's delay", 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        board().clear();
        board().loadLevel(kLevelTiming);
        board().startGame();
        frames(framesOf(c.pauseAt));
        waves()->pause();
        frames(framesOf(10));
        EXPECT_EQ(released(), 0u);
        EXPECT_EQ(waves()->getWaveIndex(), 1u);
        waves()->resume();
        int rest = framesUntilReleased(1);
        EXPECT_NEAR(rest, framesOf(7 - c.pauseAt), 2) << "the countdown goes on where it stopped";
    }
}

TEST_F(WaveRunTest, TheEndOfTheLastWaveEndsTheLevel) {
    struct Case {
        const char* how;
        bool killAtRelease;   // else: killed or arrived after the wave has ended
        bool arrives;
        int stars;   // 0: as the health left gives (GameBoardTest's rules)
    } cases[] = {{"last creep reaches the end of the road", false, true, 0},
                 {"last creep killed after the end of the waves", false, false, 3},
                 {"last creep killed before the generator reports the end", true, false, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        board().clear();
        scene->statisticWindows = 0;
        board().loadLevel(kLevelLast);
        board().startGame();
        framesUntilReleased(1);
        if (c.killAtRelease) killAll();
        frame();
        EXPECT_TRUE(board().isWavesFinished());
        EXPECT_EQ(board().isGameFinished(), c.killAtRelease) << "the level ends with its last creep";

        if (c.arrives) {
            int guard = 0;
            while (!board().getCreeps().empty() && ++guard < 1000) frame();
        } else if (!c.killAtRelease) {
            frames(10);
            EXPECT_FALSE(board().isGameFinished());
            killAll();
        }
        EXPECT_TRUE(board().isGameFinished());
        EXPECT_EQ(scene->statisticWindows, 1);
        if (c.stars) {
            EXPECT_EQ(board().getResults().stars, c.stars);
        }
        EXPECT_GT(board().getResults().stars, 0) << "won";
        EXPECT_EQ(UserData::level_getScoresByIndex(kLevelLast), board().getResults().stars) << "a won level is stored";
        frames(45);
        EXPECT_EQ(scene->statisticWindows, 1) << "one results window";
    }
}

TEST_F(WaveRunTest, TheDifficultyScalesEachCreepsHealthAndRewardAndAVeteranWinIsMarkedBesideTheBestStars) {
    const float carHealth = strToFloat(mlSinglton<mlCreepFactory>::shared()->getParam("car0", "health"));
    ASSERT_GT(carHealth, 0.f);
    // Level 72: 100 money, 3 health (one star each), one car paying 9.
    struct Case {
        Difficulty::Level level;
        bool arrives;         // else killed
        bool chosenInGarage;  // else handed over before the load, as a log's or the player's choice
        int money;            // after the car
        int score, veteran;   // stored afterwards, in this order of battles
    } cases[] = {{Difficulty::casual, false, true, 100 + 11, 3, 0},
                 {Difficulty::veteran, true, false, 100, 3, 2},
                 {Difficulty::normal, false, false, 100 + 9, 3, 2},
                 {Difficulty::veteran, false, true, 100 + 8, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Difficulty::name(c.level)) + (c.arrives ? " arrives" : " killed"));
        board().clear();
        if (!c.chosenInGarage) Difficulty::setNextBattle(c.level);
        board().loadLevel(kLevelLast);
        if (c.chosenInGarage) {
            EXPECT_EQ(board().getDifficulty(), Difficulty::normal);
            EXPECT_TRUE(board().setDifficulty(c.level));
        }
        EXPECT_EQ(board().getDifficulty(), c.level);
        board().startGame();
        framesUntilReleased(1);
        ASSERT_EQ(board().getCreeps().size(), 1u);
        mlCreep* car = board().getCreeps().front();
        EXPECT_FLOAT_EQ(car->getHealthTotal(), carHealth * Difficulty::healthFactor(c.level));
        EXPECT_FLOAT_EQ(car->getHealthCurrent(), car->getHealthTotal());
        // Once a creep is on the field the battle keeps its difficulty.
        EXPECT_FALSE(board().setDifficulty(Difficulty::casual));
        EXPECT_EQ(board().getDifficulty(), c.level);
        if (c.arrives) {
            int guard = 0;
            while (!board().getCreeps().empty() && ++guard < 1000) frame();
        } else {
            killAll();
        }
        frame();
        ASSERT_TRUE(board().isGameFinished());
        EXPECT_EQ(ScoreCounter::shared()->getMoney(kScoreMoney), c.money);
        EXPECT_EQ(UserData::level_getScoresByIndex(kLevelLast), c.score);
        EXPECT_EQ(UserData::level_getVeteranStars(kLevelLast), c.veteran);
    }
}
