/*
 * Checks the board's rules one by one: reading level files into routes and tower places, giving
 * units their lanes, announcing waves, paying or charging for creeps that leave, ending a level,
 * choosing targets and playing sounds. Some tests call GameBoard's static readers on a small file,
 * while others load level 90 and drive the board by hand through update, removeCreep or the wave
 * callbacks. Results are read back from the counters, getResults and the list of calls recorded by
 * the scene. Tests that reload the board for each case clear it first, so that no creep or score
 * carries over.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "game/WaveGenerator.h"
#include "game/WaveInfo.h"
#include "platform/Log.h"
#include "support/AudioEngine.h"
#include "support/Random.h"
#include "support/UserData.h"

using namespace board_test;

namespace {

class GameBoardTest : public BoardFixture {
protected:
    // The routes of a level file, as the board keeps them.
    std::vector<TripleRoute> routesOf(const std::string& file) {
        GameBoard::LevelFile level;
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so do
        // not compile in a function that returns one.
        EXPECT_TRUE(GameBoard::readLevelFile(levelFile(file), level));
        std::map<int, TripleRoute> routes;
        GameBoard::loadRoutes(routes, level.routes);
        // The list keeps the map's ascending order but drops the indexes: lanes.xml with indexes
        // 0, 1, 3 and 4 gives places 0 to 3, so index 3 is found at place 2.
        std::vector<TripleRoute> list;
        for (auto& r : routes) list.push_back(r.second);
        return list;
    }
};

}  // namespace

TEST_F(GameBoardTest, RoutesAreOrderedByIndexAndTheFirstOfADuplicateIndexWins) {
    GameBoard::LevelFile level;
    ASSERT_TRUE(GameBoard::readLevelFile(levelFile("routes.xml"), level));
    EXPECT_EQ(level.startscore, 250);
    EXPECT_EQ(level.healths, 20);
    EXPECT_EQ(level.star2, 12);

    std::map<int, TripleRoute> routes;
    ::testing::internal::CaptureStderr();
    // Only this call runs while stderr is captured, so the message must come from it. gtest allows
    // one stderr capture at a time, so each must be fetched before the next begins.
    GameBoard::loadRoutes(routes, level.routes);
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("duplicate routes by index. index[2]"), std::string::npos) << log;

    std::vector<int> order;
    for (auto& r : routes) order.push_back(r.first);
    EXPECT_EQ(order, (std::vector<int>{2, 5, 7, 8, 9}));

    // Only "fly" makes a fly route: "Fly", "mix" and no type are normal.
    struct Case {
        // The key in the map, followed by the number of points expected in each lane. Lanes may
        // differ in length or be empty: index 7 has two points in main, none in left and one in
        // right.
        int index;
        RouteType type;
        size_t main, left, right;
    } cases[] = {{2, RouteType::normal, 3, 1, 1},
                 {5, RouteType::normal, 2, 2, 2},
                 {7, RouteType::normal, 2, 0, 1},
                 {8, RouteType::normal, 1, 0, 0},
                 {9, RouteType::fly, 2, 2, 2}};
    for (const Case& c : cases) {
        // For a missing index operator[] adds an empty route, and the size check on main then
        // fails, since each case expects at least one point there.
        const TripleRoute& r = routes[c.index];
        EXPECT_EQ(r.type, c.type) << c.index;
        EXPECT_EQ(r.main.size(), c.main) << c.index;
        EXPECT_EQ(r.left.size(), c.left) << c.index;
        EXPECT_EQ(r.right.size(), c.right) << c.index;
    }
    EXPECT_EQ(routes[2].main[2], Point(800, 300));

    // Starts with a stale point to show that loading replaces what the list held instead of adding
    // to it.
    std::vector<Point> places{{1, 1}};
    GameBoard::loadTowerPlaces(places, level.towerplaces);
    EXPECT_EQ(places, (std::vector<Point>{{120.5f, 200.25f}, {300, 420}}));
}

TEST_F(GameBoardTest, MissingSectionsAndUnreadableFilesAreReportedAndReadAsEmpty) {
    struct Case {
        std::string file;
        // Whether the file could be parsed at all. A file without its sections still reads as
        // true, so a caller can't take true to mean that there are routes.
        bool read;
        std::vector<std::string> messages;
    } cases[] = {
        {"sections.xml", true, {"routesXml Node not found", "placesXml Node not found", "wavesXml Node not found"}},
        {"broken.xml", false, {"cannot parce file"}},
        {"no-such-level.xml", false, {"cannot parce file"}},
    };
    for (const Case& c : cases) {
        GameBoard::LevelFile level;
        // Verbose logging is a static switch that would stay on for later cases, so it is on for
        // the read alone.
        platform::Log::setVerbose(true);
        ::testing::internal::CaptureStderr();
        bool read = GameBoard::readLevelFile(levelFile(c.file), level);
        std::string log = ::testing::internal::GetCapturedStderr();
        platform::Log::setVerbose(false);
        EXPECT_EQ(read, c.read) << c.file;
        for (const std::string& m : c.messages) EXPECT_NE(log.find(m), std::string::npos) << c.file << ": " << m;
        EXPECT_FALSE(level.routes) << c.file;
        // One route is put in beforehand: loading from an absent section must empty the map, not
        // leave the old routes in place.
        std::map<int, TripleRoute> routes{{1, TripleRoute()}};
        GameBoard::loadRoutes(routes, level.routes);
        EXPECT_TRUE(routes.empty()) << c.file;
    }
}

TEST_F(GameBoardTest, CoordinatesAreScaledForSmallScreens) {
    // Must be set before anything is loaded, because the points come out of loading already
    // scaled: x 100 of the first lane becomes 50.
    DesignScale = 0.5f;
    std::vector<TripleRoute> routes = routesOf("lanes.xml");
    ASSERT_EQ(routes.size(), 4u);
    EXPECT_EQ(routes[0].main, (Route{{50, 25}, {100, 25}}));
    GameBoard::LevelFile level;
    ASSERT_TRUE(GameBoard::readLevelFile(levelFile("routes.xml"), level));
    std::vector<Point> places;
    GameBoard::loadTowerPlaces(places, level.towerplaces);
    // 120.5 and 200.25 halved. Halving is exact in floating point, so the points can be compared
    // without a tolerance.
    EXPECT_EQ(places.front(), Point(60.25f, 100.125f));
}

TEST_F(GameBoardTest, ANewUnitTakesTheLaneOfTheRouteAtItsPositionAmongTheRoutesOfItsKind) {
    // lanes.xml: ground routes with indexes 0 and 1 (x 100 and 110), fly routes 3 and 4 (x 300, 400).
    board().setCreepsRoutes(routesOf("lanes.xml"));
    EXPECT_EQ(board().getRoutesCount(UnitLayer::ground), 2u);
    EXPECT_EQ(board().getRoutesCount(UnitLayer::air), 2u);
    struct Case {
        UnitLayer layer;
        // Counts only among the routes of the unit's layer and wraps round. Ground 2 with two
        // ground routes is 0 again, so its right lane starts at x 102; air 3 is the second flight
        // path, x 400; air -1 is the last one, x 401.
        int position;
        RouteSubType lane;
        float firstX;   // -1: empty lane
    } cases[] = {
        {UnitLayer::ground, 0, RouteSubType::main, 100}, {UnitLayer::ground, 1, RouteSubType::main, 110},
        {UnitLayer::ground, 2, RouteSubType::right, 102}, {UnitLayer::ground, 0, RouteSubType::left, 101},
        {UnitLayer::ground, 1, RouteSubType::left, -1},  {UnitLayer::air, 0, RouteSubType::right, 302},
        {UnitLayer::air, 3, RouteSubType::main, 400},     {UnitLayer::air, -1, RouteSubType::left, 401},
    };
    for (const Case& c : cases) {
        Route r = board().getLaneRoute(c.layer, c.position, c.lane);
        // A lane without points is handed back empty, with no fallback to the main lane, so
        // front() may be called only after this check.
        if (c.firstX < 0) {
            EXPECT_TRUE(r.empty()) << c.position;
        } else {
            ASSERT_FALSE(r.empty()) << c.position;
            EXPECT_EQ(r.front().x, c.firstX) << int(c.layer) << " " << c.position << " " << int(c.lane);
        }
    }
}

TEST(RouteReach, TheFirstPointOfARouteWithinACircleAndTheWayWalkedToIt) {
    const Point centre(0, 0);
    struct Case {
        const char* what;
        Route route;
        bool found;
        Point at;
        // Length along the route from its first point, not the straight distance. For the
        // second-leg case the first leg is 20 long and the way from x -30 to -10 adds 20, which
        // makes 40.
        float walked;
    } cases[] = {
        {"starts inside", {{3, 4}, {100, 0}}, true, {3, 4}, 0},
        {"crosses the first leg", {{-20, 0}, {20, 0}}, true, {-10, 0}, 10},
        {"enters on the second leg", {{-30, 20}, {-30, 0}, {30, 0}}, true, {-10, 0}, 40},
        {"touches a corner exactly", {{-20, 10}, {0, 10}, {0, 30}}, true, {0, 10}, 20},
        {"passes beside", {{-20, 11}, {20, 11}}, false, {}, 0},
        {"ends before it", {{-40, 0}, {-11, 0}}, false, {}, 0},
        {"a single far point", {{50, 50}}, false, {}, 0},
        {"no points", {}, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Values that no case expects, so an output left unwritten on a hit shows up as a failure.
        Point at(-1, -1);
        float walked = -1;
        // The radius is 10 and the edge counts as inside: the corner (0, 10) is found, while a
        // route passing at y 11 is not. A route that begins inside gives its own first point with
        // nothing walked.
        ASSERT_EQ(firstPointWithin(c.route, centre, 10, at, walked), c.found);
        // On a miss the outputs are not checked, so callers should not rely on them.
        if (!c.found) continue;
        EXPECT_NEAR(at.x, c.at.x, 1e-3f);
        EXPECT_NEAR(at.y, c.at.y, 1e-3f);
        EXPECT_NEAR(walked, c.walked, 1e-3f);
    }
}

TEST_F(GameBoardTest, WhatAWaveEntryLeavesOpenIsDealtAndWhatItGivesIsKept) {
    board().setCreepsRoutes(routesOf("lanes.xml"));
    // The checks below count how often each path and lane comes up and not in which order, so they
    // hold for other shuffles too.
    Random::startBattle(3);
    // Given: the position wraps among the routes of the kind, the lane stays.
    GameBoard::Walk given = board().dealWalk("car0", UnitLayer::ground, 3, RouteSubType::right);
    // Position 3 among two ground routes: 3 modulo 2 is 1.
    EXPECT_EQ(given.position, 1);
    EXPECT_EQ(given.lane, RouteSubType::right);

    // Open: six planes of a wave take both flight paths three times, and on each path every lane
    // once; a new wave deals again from full decks.
    for (int wave = 0; wave < 2; ++wave) {
        // The wave itself is empty, as the call is needed only to make the board start fresh
        // decks.
        board().onStartWave(WaveInfo());
        int lanes[2][3] = {};
        for (int i = 0; i < 6; ++i) {
            GameBoard::Walk walk = board().dealWalk("plane", UnitLayer::air, -1, RouteSubType::random);
            // Position and lane serve as array indexes below, so a value out of range has to stop
            // the test before the increment.
            ASSERT_TRUE(walk.position == 0 || walk.position == 1);
            ASSERT_NE(walk.lane, RouteSubType::random);
            ++lanes[walk.position][int(walk.lane)];
        }
        for (auto& route : lanes)
            for (int n : route) EXPECT_EQ(n, 1) << "wave " << wave;
        // Six planes use up whole decks, three rounds of two paths and one round of three lanes on
        // each path. This seventh opens new ones, whose remaining cards must not reach the next
        // wave.
        board().dealWalk("plane", UnitLayer::air, -1, RouteSubType::random);   // leaves a deck half used
    }
}

TEST_F(GameBoardTest, ALevelWithoutARouteOfTheNeededKindStopsTheRun) {
    std::vector<TripleRoute> routes = routesOf("lanes.xml");
    // The list is in index order 0, 1, 3, 4, so cutting from place 2 removes both flight paths.
    routes.erase(routes.begin() + 2, routes.end());   // the ground routes only
    board().setCreepsRoutes(routes);
    // With no route of the layer even position 0 fails the check, as 0 < 0 is false. gtest runs
    // the statement in a child process, so the board here is untouched.
    EXPECT_DEATH(board().getLaneRoute(UnitLayer::air, 0, RouteSubType::main),
                 checkMessage("index < (int)routes.size()"));
}

TEST_F(GameBoardTest, LoadingALevelSetsCountersRoutesAndTheScene) {
    board().loadLevel(90);
    EXPECT_EQ(board().getCurrentLevelIndex(), 90);
    EXPECT_EQ(counters()->getMoney(kScoreMoney), 150);
    EXPECT_EQ(counters()->getMoney(kScoreHealth), 20);
    EXPECT_EQ(board().getResults().healthMax, 20);
    ASSERT_EQ(board().getCreepsRoutes().size(), 2u);
    EXPECT_EQ(board().getCreepsRoutes()[0].type, RouteType::fly);   // index 0 before index 1
    // The whole list is compared, so the order counts and an extra call fails the test: the map
    // comes first, then the tower places.
    EXPECT_EQ(scene->calls, (std::vector<std::string>{"loadLevel 90 map", "addTowerPlace 100,160",
                                                      "addTowerPlace 400,540"}));
    EXPECT_EQ(mlSinglton<WaveGenerator>::shared()->getWaves().size(), 1u);

    board().clear();
    // -1 means that no level is loaded. Thresholds and results return to their defaults too, so
    // the 10, 15 and 20 of level 90 do not carry over.
    EXPECT_EQ(board().getCurrentLevelIndex(), -1);
    EXPECT_TRUE(board().getCreepsRoutes().empty());
    EXPECT_TRUE(mlSinglton<WaveGenerator>::shared()->getWaves().empty());
    EXPECT_EQ(board().getStarThreshold(3), 1);
    EXPECT_EQ(board().getResults().snapshotRect, platform::Rect(0, 0, 1366, 768));
    EXPECT_EQ(scene->calls.back(), "clear");
}

TEST_F(GameBoardTest, WaveAnnouncementsShowEachRouteWithTheCreepsThatEnterThere) {
    board().loadLevel(90);   // fly route (0,600) first, ground route (0,100); a mix wave
    scene->calls.clear();
    // A reference into the generator's own list, which clear() empties, so it may be used only
    // while the level stays loaded.
    const WaveInfo& wave = mlSinglton<WaveGenerator>::shared()->getWaves().front();
    board().onPredelayWave(wave);
    // Markers for all routes come before the icons. The last figure of a marker is 1 for the
    // flight path and 0 for the ground route.
    EXPECT_EQ(scene->calls, (std::vector<std::string>{"markers 0,600 1", "markers 0,100 0",
                                                      "icons 0,600 testflyer", "icons 0,100 testwalker"}));
    scene->calls.clear();
    WaveInfo fly;
    fly.type = RouteType::fly;
    // A ground creep in a fly wave: the marker follows the wave's type, but the icons follow the
    // creep's own layer, so the flight path gets a marker and no icon.
    fly.push("testwalker", 1, 1, RouteSubType::main, 0, 1);
    board().onPredelayWave(fly);
    EXPECT_EQ(scene->calls, (std::vector<std::string>{"markers 0,600 1"})) << "no icons for a route nobody enters";
}

// What a creep leaving the field is worth, in one table that the other tests rely on: one that
// walked its whole route (health left) costs one health and pays nothing; a killed one pays its
// cost, the battle's score counts it, and it costs no health; the level is lost as the health runs
// out.
TEST_F(GameBoardTest, AnArrivingCreepCostsOneHealthAndAKilledOnePaysItsCost) {
    // Only isRemoved calls removeCreep directly. The other two leave it to update to notice that
    // the creep has reached its end or has no health left.
    enum How { walks, diesInAFrame, isRemoved };
    struct Case {
        const char* what;
        How how;
        int health;       // the player's, before
        // This alone tells an arrival from a kill: anything above zero, even 0.01, costs the
        // player a health, and zero or less pays the cost.
        float left;       // the creep's health as it goes
        unsigned cost;
        int healthAfter, moneyAfter;   // the level starts with 150
        bool lost;
    } cases[] = {
        {"walks to the end of its route", walks, 20, 5, 25, 19, 150, false},
        {"taken off with a sliver of health", isRemoved, 20, 0.01f, 25, 19, 150, false},
        {"killed in a frame", diesInAFrame, 20, 0, 25, 20, 175, false},
        {"killed far past zero", isRemoved, 20, -30, 25, 20, 175, false},
        {"killed, worth nothing", isRemoved, 20, 0, 0, 20, 150, false},
        {"arrives on the last health", isRemoved, 1, 5, 25, 0, 150, true},
        {"killed on the last health", isRemoved, 1, 0, 25, 1, 175, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        board().clear();
        board().loadLevel(90);
        // Has to come after loadLevel, which sets the health to 20.
        counters()->setMoney(kScoreHealth, c.health, false);
        // A flyer on its longer route keeps the level going after the walker has gone.
        board().createCreep("testflyer", RouteSubType::main, 0);
        TestCreep* creep = walker();
        creep->setCost(c.cost);
        creep->setHealthCurrent(c.left);
        if (c.how == isRemoved) board().removeCreep(creep);
        // 200 units at 100 per second: gone within 2 s.
        for (int frame = 0; frame < 25 && board().getCreeps().size() == 2; ++frame) board().update(0.1f);
        // The one left is the flyer. A creep removed by hand has already brought the count down to
        // one, so the loop does not run for it.
        ASSERT_EQ(board().getCreeps().size(), 1u);
        EXPECT_EQ(counters()->getMoney(kScoreHealth), c.healthAfter);
        EXPECT_EQ(counters()->getMoney(kScoreMoney), c.moneyAfter);
        // The score counts what was earned and not the starting money: 175 - 150 = 25 for a kill.
        EXPECT_EQ(board().getResults().scored, c.moneyAfter - 150);
        EXPECT_EQ(board().isGameFinished(), c.lost);
    }
}

TEST_F(GameBoardTest, CreepsLeaveTheFieldWithTheirEffectAndStayAllocatedUntilTheBoardIsCleared) {
    board().loadLevel(90);
    TestCreep* arriving = walker();
    TestCreep* killed = walker();
    EXPECT_EQ(board().getCreeps().size(), 2u);
    EXPECT_EQ(arriving->getParent(), scene->layer());
    EXPECT_TRUE(GameBoard::isCreep(arriving));

    for (int frame = 0; frame < 25 && !board().getCreeps().empty(); ++frame) {
        // After three updates, 0.3 s, the walkers have done about 30 of their 200 units, so this
        // one dies on the way while the other goes on to the end.
        if (frame == 3) killed->setHealthCurrent(0);
        board().update(0.1f);
    }
    EXPECT_TRUE(board().getCreeps().empty());
    EXPECT_TRUE(scene->called("cloud"));   // meat
    EXPECT_FALSE(scene->called("explosion"));
    EXPECT_EQ(arriving->removedFromParent, 1);
    EXPECT_EQ(arriving->getParent(), nullptr);

    // Both stay allocated until the board is cleared.
    platform::AutoreleasePool::getInstance()->clear();
    // The autorelease pool has just been drained, so it is the board that keeps the two alive.
    // That is why the checks above may still read a creep that has left the field.
    EXPECT_EQ(TestCreep::destroyed, 0);
    EXPECT_EQ(board().getRemovedObjects().size(), 2u);
    // Drops the board's hold on the removed creeps; from here on both pointers are dangling.
    board().clear();
    EXPECT_EQ(TestCreep::destroyed, 2);
}

TEST_F(GameBoardTest, ACreepRemovedEarlierInTheFrameStillGetsItsUpdate) {
    board().loadLevel(90);
    TestCreep* creep = walker();
    TestBullet* bullet = static_cast<TestBullet*>(TestBullet::create());
    // Enough to kill the walker with one hit, so that it is removed in the same update in which
    // its own turn is due.
    bullet->effects().damage = 1000;
    bullet->setTarget(creep);
    board().addBullet(bullet);
    EXPECT_TRUE(GameBoard::isBullet(bullet));

    board().update(0.1f);
    EXPECT_TRUE(board().getCreeps().empty());
    EXPECT_EQ(creep->updates, 1);
    EXPECT_EQ(bullet->getTarget(), nullptr) << "the board takes a removed creep out of every aim";
    // Still the full 20: a creep shot down does not count as an arrival.
    EXPECT_EQ(counters()->getMoney(kScoreHealth), 20);
    // The same bullet may not be added twice. That the check fires also shows that the bullet is
    // still in the board's list after its hit.
    EXPECT_DEATH(board().addBullet(bullet),
                 checkMessage("std::find(m_bullets.begin(), m_bullets.end(), bullet) == m_bullets.end()"));
}

TEST_F(GameBoardTest, HealthRunningOutLosesTheLevelAtOnceAndOnlyOnce) {
    board().loadLevel(90);
    counters()->setMoney(kScoreHealth, 1, false);
    TestCreep* a = walker();
    TestCreep* b = walker();
    // Takes the last health from 1 to 0, and the level is lost inside this call, without waiting
    // for an update.
    board().removeCreep(a);   // arrives with health left
    EXPECT_TRUE(board().isGameFinished());
    EXPECT_EQ(scene->statisticWindows, 1);
    EXPECT_EQ(board().getResults().health, counters()->getMoney(kScoreHealth));
    EXPECT_EQ(board().getResults().stars, 0);
    // Neither another arrival nor a direct onFinishGame may open a second statistics window once
    // the level is over.
    board().removeCreep(b);
    board().onFinishGame();
    EXPECT_EQ(scene->statisticWindows, 1);
    EXPECT_EQ(UserData::level_getScoresByIndex(90), 0) << "a lost level is not stored";
}

TEST_F(GameBoardTest, TheLevelIsWonWhenTheLastCreepGoesAfterTheLastWave) {
    board().loadLevel(90);
    TestCreep* creep = walker();
    // Stands in for the generator's report. Winning needs both this report and an empty field, and
    // whichever comes second ends the level.
    board().onFinishWaves();
    EXPECT_FALSE(board().isGameFinished()) << "a creep is still on the field";
    creep->setHealthCurrent(-1);
    board().removeCreep(creep);
    EXPECT_TRUE(board().isGameFinished());
    EXPECT_EQ(scene->statisticWindows, 1);
    // The health is still 20, which reaches all three thresholds, so three is stored.
    EXPECT_EQ(UserData::level_getScoresByIndex(90), 3);

    // The field may be clear before the generator reports the end: the level ends then.
    board().clear();
    board().loadLevel(90);
    board().onFinishWaves();
    EXPECT_TRUE(board().isGameFinished());
}

TEST_F(GameBoardTest, StarsFollowTheThresholdsAndTheStrongestTowerKindIsNamed) {
    struct Case {
        // One star for each threshold reached, and equal is enough: 17 passes 10 and 15 but not 20
        // and gives two, 10 gives one, 9 none.
        int health, stars;
    } cases[] = {{17, 2}, {20, 3}, {9, 0}, {10, 1}, {14, 1}, {15, 2}, {19, 2}, {0, 0}};
    for (const Case& c : cases) {
        board().clear();
        board().loadLevel(90);   // thresholds 10, 15, 20
        counters()->setMoney(kScoreHealth, c.health, false);
        TestShooter* laser = new TestShooter();
        TestShooter* tesla = new TestShooter();
        laser->setName("laser");
        tesla->setName("tesla");
        // Damage is added up by the shooter's name: laser's 20 + 10 ties with tesla's 30. Tesla
        // reported first, so the tie goes by the order of names and not of time.
        board().onDamage(nullptr, tesla, 30);
        board().onDamage(nullptr, laser, 20);
        board().onDamage(nullptr, laser, 10);
        board().onFinishGame();
        EXPECT_EQ(board().getResults().stars, c.stars) << c.health;
        EXPECT_EQ(board().getResults().towerName, "tesla") << "equal damage: the later name wins";
        // The shooters come from new and belong to the test, which lets go of them once the
        // results have been read.
        laser->release();
        tesla->release();
    }
}

TEST_F(GameBoardTest, TargetsMustBeInRangeAndOfALayerTheShooterCanReach) {
    board().loadLevel(90);
    TestCreep* ground = walker();   // at (0,100), body radius 10
    TestCreep* air = static_cast<TestCreep*>(board().createCreep("testflyer", RouteSubType::main, 0));
    EXPECT_EQ(air->getParent()->getChildren().size(), 2u);
    EXPECT_EQ(air->getLocalZOrder(), 99998);
    air->setPosition(Point(30, 100));   // body radius 20

    TestShooter* gun = new TestShooter();
    gun->setPosition(Point(0, 60));   // 40 from the ground creep, 50 from the air one
    // The range is measured to the edge of the body, and touching counts: 30 + 10 reaches the
    // ground creep at 40, and 30 + 20 the air creep at 50. With 29.9 both fall short by 0.1.
    gun->setRadiusDamage(30);         // touches both
    gun->setIsCanShootByFlyTarget(false);
    std::vector<mlCreep*> targets;
    board().getAvailableTargets(targets, gun);
    EXPECT_EQ(targets, (std::vector<mlCreep*>{ground}));
    gun->setIsCanShootByFlyTarget(true);
    gun->setIsCanShootByNormalTarget(false);
    board().getAvailableTargets(targets, gun);
    EXPECT_EQ(targets, (std::vector<mlCreep*>{air}));
    gun->setRadiusDamage(29.9f);
    board().getAvailableTargets(targets, gun);
    EXPECT_TRUE(targets.empty());
    // A null creep is simply no target, whereas a null shooter, further down, stops the run.
    EXPECT_FALSE(board().checkAvailableTarget(nullptr, gun));

    // An area query goes by the creep's centre and ignores its body: the ground creep at exactly
    // 40 is in, the air creep at 50 is out although its body reaches inside.
    board().getCreepsInArea(targets, Point(0, 60), 40);
    EXPECT_EQ(targets, (std::vector<mlCreep*>{ground}));
    EXPECT_DEATH(board().checkAvailableTarget(ground, nullptr), checkMessage("base"));
    EXPECT_DEATH(board().createCreep("no such kind", RouteSubType::main, 0), checkMessage("i != m_classes.end()"));
    // A kind that the factory can build but that is no creep, so createCreep gets past the lookup
    // and fails on its own check of the type.
    mlSinglton<mlFactory>::shared()->registerClass<TestShooter>("testshooter");
    EXPECT_DEATH(board().createCreep("testshooter", RouteSubType::main, 0), checkMessage("creep"));
    gun->release();
}

TEST_F(GameBoardTest, AKilledCreepSoundsByWhatItIsAndOneThatArrivesSoundsTheBase) {
    struct Case {
        const char* what;
        const char* kind;
        BodyType body;
        bool killed;
        const std::string& sound;
    } cases[] = {
        {"a soldier killed", "testwalker", BodyType::meat, true, kSoundKillGround},
        {"a vehicle killed", "testwalker", BodyType::equipment, true, kSoundKillVehicle},
        {"a helicopter shot down", "testflyer", BodyType::equipment, true, kSoundKillAir},
        {"a soldier through to the base", "testwalker", BodyType::meat, false, kSoundGameBaseHit},
        {"a vehicle through to the base", "testwalker", BodyType::equipment, false, kSoundGameBaseHit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        board().clear();
        board().loadLevel(90);
        board().createCreep("testflyer", RouteSubType::main, 0);   // keeps the level going
        mlCreep* creep = board().createCreep(c.kind, RouteSubType::main, 0);
        // Set after creation to replace the body the kind came with. The flyer has the same
        // equipment body as the vehicle yet sounds differently, so the layer matters as well.
        creep->setBodyType(c.body);
        if (c.killed) creep->setHealthCurrent(0);
        board().removeCreep(creep);
        // Read straight after the removal, since lastEffect keeps just the latest sound and
        // another would replace it.
        EXPECT_EQ(mlSinglton<AudioEngine>::shared()->lastEffect(), c.sound);
        EXPECT_FALSE(AudioEngine::effectFile(c.sound).empty()) << c.sound << " is shipped";
    }
}
