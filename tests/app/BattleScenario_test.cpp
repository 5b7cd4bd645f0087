// Whole battles: a scenario level (tests/data/scenarios/ini/maps), the start tap, frames, and the
// outcome read from the board and from the run's report.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BattleRun.h"
#include "BattleSceneFixture.h"
#include "platform/MenuItem.h"
#include "platform/UserDefault.h"
#include "support/UserData.h"

using namespace battle_test;

namespace {

// A 180-unit road (two seconds for a car0); a wave delay of 5 s; wave 1: one car0 after 2 s,
// wave 2: one car0 after 1 s. Health 3, money 100.
constexpr int kShortRoad = 900;
// The same road; health 2 against a wave of three car0 half a second apart, another wave to come.
constexpr int kTwoHealth = 901;
// One infantry entry with health rate 2 and reward 12 on a road whose lanes start 20 apart.
constexpr int kInfantry = 902;

class BattleScenarioTest : public BattleSceneFixture {
protected:
    GameBoard* board() { return GameGS::getInstance()->getGameBoard(); }
    size_t creeps() { return board()->getCreeps().size(); }
    // A battle pushed over the running scene and started, as the map does; leave() pops it.
    void startOverTheMenu(int level) {
        GameGS::startLevel(level);
        frames(1);
        tap(Point(5, 5));
    }
    void leave() {
        director()->popScene();
        frames(2);
    }
};

}  // namespace

TEST_F(BattleScenarioTest, WavesComeAfterTheirDelaysAndTheNextWaitsForAClearField) {
    GameGS* battle = startBattle(kShortRoad);
    frames(1);
    EXPECT_EQ(waves()->getWaveIndex(), 1u);   // announced in the first frame

    // The first creep: the wave delay of 5 s plus its own 2 s.
    ASSERT_TRUE(framesUntil([&] { return creeps() > 0; }));
    EXPECT_NEAR(battle->getBattleTime(), 7.0, 1.5 * kFrame);
    EXPECT_EQ(board()->getCreeps().front()->getName(), "car0");

    // The next wave is not announced while the car is on the road, however long that takes.
    ASSERT_TRUE(framesUntil([&] { return creeps() == 0; }));
    const double cleared = battle->getBattleTime();
    EXPECT_NEAR(cleared, 9.0, 0.2);
    EXPECT_EQ(waves()->getWaveIndex(), 1u);
    frames(1);
    EXPECT_EQ(waves()->getWaveIndex(), 2u);

    // Its creep comes 5 + 1 s after the field was clear.
    ASSERT_TRUE(framesUntil([&] { return creeps() > 0; }));
    EXPECT_NEAR(battle->getBattleTime() - cleared, 6.0, 2.5 * kFrame);
}

// What the creep costs is the board's rule (GameBoardTest); the report tells what the battle holds.
TEST_F(BattleScenarioTest, ACreepAtTheEndOfTheRoadIsReportedAsArrived) {
    startBattle(kShortRoad);
    ASSERT_TRUE(framesUntil([&] { return creeps() > 0; }));
    ASSERT_TRUE(framesUntil([&] { return creeps() == 0; }));

    const nlohmann::ordered_json report = BattleRun::report();
    EXPECT_EQ(report["level"], kShortRoad);
    EXPECT_EQ(report["health"], counters()->getMoney(kScoreHealth));
    EXPECT_EQ(report["money"], counters()->getMoney(kScoreMoney));
    EXPECT_EQ(report["creeps_alive"], 0);
    EXPECT_EQ(report["creeps_arrived"], 1);
    EXPECT_EQ(report["creeps_killed"], 0);
    EXPECT_EQ(report["state"], "running");
    EXPECT_EQ(report["results"]["scored"], 0);
}

// The report's edges, on a board set by hand: the state and the rating at the last health points,
// and how a creep that leaves play is counted by the health it leaves with.
TEST_F(BattleScenarioTest, TheReportTellsWonFromLostAtTheLastHealthPoints) {
    struct Case {
        int health;
        const char* state;
    };
    director()->runWithScene(platform::Scene::create());
    for (const Case& c : {Case{0, "lost"}, Case{1, "won"}, Case{2, "won"}}) {
        SCOPED_TRACE(c.health);
        startOverTheMenu(kShortRoad);
        counters()->setMoney(kScoreHealth, c.health, false);
        board()->onFinishGame();
        const nlohmann::ordered_json report = BattleRun::report();
        EXPECT_EQ(report["state"], c.state);
        EXPECT_EQ(report["health"], c.health);
        EXPECT_EQ(report["results"]["health"], c.health);
        EXPECT_EQ(report["results"]["stars"] > 0, c.health >= 1);
        leave();
    }
}

// Stars a location gives for the first time pay crystals, once: the results record them beside
// the kills' drops (which a replay of the battle's log gives again, unlike the stars), the report's
// crystals and the stored counter hold them, and a battle that stores nothing (a replay, a
// rebuild) pays none.
TEST_F(BattleScenarioTest, StarsEarnedForTheFirstTimePayCrystalsOnce) {
    struct Case {
        int storedStars, health;   // the location's best before; the battle's end (stars 1, 2, 3 at 1, 2, 3)
        bool storing;
        int crystals;
    };
    const int one = GameBoard::kStarCrystals[0], two = GameBoard::kStarCrystals[1], three = GameBoard::kStarCrystals[2];
    director()->runWithScene(platform::Scene::create());
    for (const Case& c : {Case{0, 1, true, one}, Case{0, 3, true, one + two + three}, Case{1, 3, true, two + three},
                          Case{2, 2, true, 0}, Case{3, 1, true, 0}, Case{0, 0, true, 0}, Case{0, 3, false, 0}}) {
        SCOPED_TRACE("stored " + std::to_string(c.storedStars) + ", health " + std::to_string(c.health) +
                     (c.storing ? "" : ", not storing"));
        // The location's best so far, as the progress store keeps it.
        platform::UserDefault::getInstance()->setIntegerForKey(kUserLevelPrefix + std::to_string(kShortRoad) + kUserScore,
                                                               c.storedStars);
        ASSERT_EQ(UserData::level_getScoresByIndex(kShortRoad), c.storedStars);
        startOverTheMenu(kShortRoad);
        UserData::setStoring(c.storing);
        const int before = counters()->getMoney(kScoreCrystals);
        const int dropped = board()->getResults().crystals;
        counters()->setMoney(kScoreHealth, c.health, false);
        board()->onFinishGame();
        UserData::setStoring(true);
        EXPECT_EQ(counters()->getMoney(kScoreCrystals) - before, c.crystals);
        EXPECT_EQ(board()->getResults().starCrystals, c.crystals);
        EXPECT_EQ(board()->getResults().crystals, dropped);
        EXPECT_EQ(BattleRun::report()["crystals"], counters()->getMoney(kScoreCrystals));
        EXPECT_EQ(ScoreCounter::stored(kScoreCrystals), c.storing ? counters()->getMoney(kScoreCrystals) : before);
        leave();
    }
}

TEST_F(BattleScenarioTest, ACreepLeavingPlayWithHealthLeftIsArrivedAndWithNoneIsKilled) {
    struct Case {
        float health;
        int killed, arrived;
    };
    director()->runWithScene(platform::Scene::create());
    for (const Case& c : {Case{-1.f, 1, 0}, Case{0.f, 1, 0}, Case{1.f, 0, 1}}) {
        SCOPED_TRACE(c.health);
        startOverTheMenu(kShortRoad);
        ASSERT_TRUE(framesUntil([&] { return creeps() > 0; }));
        mlCreep* creep = board()->getCreeps().front();
        creep->setHealthCurrent(c.health);
        board()->removeCreep(creep);
        const nlohmann::ordered_json report = BattleRun::report();
        EXPECT_EQ(report["creeps_alive"], 0);
        EXPECT_EQ(report["creeps_killed"], c.killed);
        EXPECT_EQ(report["creeps_arrived"], c.arrived);
        leave();
    }
}

TEST_F(BattleScenarioTest, HealthRunningOutEndsTheLevelLostAndFreezesTheBattleInNormalTime) {
    GameGS* battle = startBattle(kTwoHealth);
    EXPECT_EQ(BattleRun::report()["state"], "running");
    battle->menuNextSpeed();

    ASSERT_TRUE(framesUntil([&] { return battle->isFinished(); }));
    EXPECT_TRUE(board()->isGameFinished());
    EXPECT_FALSE(board()->isWavesFinished());
    // A car is still on the road, and stays where it is.
    ASSERT_GE(creeps(), 1u);
    const Point stopped = board()->getCreeps().front()->getPosition();
    const double time = battle->getBattleTime();
    frames(45);
    EXPECT_EQ(board()->getCreeps().front()->getPosition(), stopped);
    EXPECT_EQ(battle->getBattleTime(), time);

    EXPECT_FLOAT_EQ(platform::Director::getInstance()->getTimeScale(), 1.f);
    EXPECT_TRUE(battle->getRateFastButton()->isVisible());
    EXPECT_FALSE(battle->getRateNormalButton()->isVisible());

    const nlohmann::ordered_json report = BattleRun::report();
    EXPECT_EQ(report["state"], "lost");
    EXPECT_EQ(report["results"]["health"], counters()->getMoney(kScoreHealth));
    EXPECT_EQ(report["results"]["stars"], 0);
    EXPECT_EQ(report["results"]["snapshotRect"], nlohmann::ordered_json::array({0.0, 0.0, 1366.0, 768.0}));

    // Taps do nothing any more.
    tap(Point(200, 480));
    EXPECT_EQ(battle->getSelectedTowerPlaces(), nullptr);
}

TEST_F(BattleScenarioTest, NothingBehindTheResultsTakesATapOrAKey) {
    GameGS* battle = startBattle(kTwoHealth);
    // A place selected just before the end leaves the build menu offering towers.
    tap(Point(200, 480));
    ASSERT_NE(battle->getSelectedTowerPlaces(), nullptr);
    ASSERT_TRUE(framesUntil([&] { return battle->isFinished(); }));
    frames(2);
    EXPECT_EQ(battle->getSelectedTowerPlaces(), nullptr);
    EXPECT_FALSE(battle->getMenuCreateTower()->isEnabled());
    const int money = counters()->getMoney(kScoreMoney);
    tap(Point(1124, 561));   // the anti-aircraft gun's build button
    frames(2);
    EXPECT_TRUE(board()->getTowers().empty());
    EXPECT_EQ(counters()->getMoney(kScoreMoney), money);
    // The back key opens no pause screen over the results.
    const size_t scenes = platform::Director::getInstance()->getSceneCount();
    platform::Director::getInstance()->getEventDispatcher()->dispatchKey(platform::KeyCode::Back, 0, true);
    platform::Director::getInstance()->getEventDispatcher()->dispatchKey(platform::KeyCode::Back, 0, false);
    frames(2);
    EXPECT_EQ(platform::Director::getInstance()->getSceneCount(), scenes);
}

TEST_F(BattleScenarioTest, AnInfantryEntryPutsALeaderAndTwoCompanionsOnTheThreeLanes) {
    startBattle(kInfantry);
    ASSERT_TRUE(framesUntil([&] { return creeps() > 0; }));
    ASSERT_EQ(creeps(), 3u);
    std::vector<std::string> names;
    std::vector<float> laneStarts;
    for (mlCreep* creep : board()->getCreeps()) {
        names.push_back(creep->getName());
        ASSERT_FALSE(creep->getRoute().empty());
        laneStarts.push_back(creep->getRoute().front().y);
        EXPECT_EQ(creep->getCost(), 12u);
        EXPECT_EQ(creep->getHealthTotal(), board()->getCreeps().front()->getHealthTotal());
    }
    std::sort(names.begin(), names.end());
    std::sort(laneStarts.begin(), laneStarts.end());
    EXPECT_EQ(names, (std::vector<std::string>{"infantry", "infantrysecond", "infantrysecond"}));
    EXPECT_EQ(laneStarts, (std::vector<float>{380, 400, 420}));
    EXPECT_EQ(BattleRun::report()["creeps_alive"], 3);
}

TEST_F(BattleScenarioTest, LeavingInTheMiddleOfAWaveTakesEveryUnitDown) {
    director()->runWithScene(platform::Scene::create());
    GameGS::startLevel(kInfantry);
    frames(1);
    tap(Point(5, 5));
    ASSERT_TRUE(framesUntil([&] { return creeps() == 3; }));
    frames(20);

    director()->popScene();
    frames(2);
    EXPECT_EQ(GameGS::getInstance(), nullptr);
    EXPECT_EQ(BattleRun::report()["state"], "none");
    // A new battle starts from a clean board.
    GameGS::startLevel(kShortRoad);
    frames(1);
    EXPECT_EQ(GameGS::getInstance()->getGameBoard()->getCreeps().size(), 0u);
    EXPECT_EQ(BattleRun::report()["state"], "waiting");
}

TEST(BattleRunOptions, LevelReportAndTraceAreTakenOutOfTheRestAndBadValuesAreRefused) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        int level;
        std::string report;
        std::vector<std::string> rest;
        std::string trace;
    } cases[] = {
        {{"--level", "3", "--report", "-"}, true, 3, "-", {}, ""},
        {{"--other", "--report", "out.json"}, true, -1, "out.json", {"--other"}, ""},
        {{"--trace", "t.jsonl", "--level", "4"}, true, 4, "", {}, "t.jsonl"},
        {{"--level", "x1"}, false, -1, "", {}, ""},
        {{"--level", "-2"}, false, -1, "", {}, ""},
        {{"--level"}, false, -1, "", {}, ""},
        {{"--report"}, false, -1, "", {}, ""},
        {{"--level", "4", "--trace"}, false, -1, "", {}, ""},
        {{"--trace", "t.jsonl"}, false, -1, "", {}, ""},  // a trace of what? no battle runs
    };
    for (Case& c : cases) {
        BattleRun::Settings settings;
        std::string error;
        std::vector<std::string> rest = c.args;
        EXPECT_EQ(BattleRun::takeOptions(rest, settings, error), c.ok) << c.args.front();
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(settings.level, c.level);
        EXPECT_EQ(settings.report, c.report);
        EXPECT_EQ(settings.trace, c.trace);
        EXPECT_EQ(rest, c.rest);
    }
}
