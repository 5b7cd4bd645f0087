// The tower catalogue, the shared tower behaviour (level files, garage bonus, shot cadence, idle
// turn, targets, range circle) and the board's tower operations (build, upgrade, sell).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "TowerFixture.h"
#include "game/WaveGenerator.h"
#include "game/towers/mlAckAck.h"
#include "support/ImageManager.h"
#include "support/UserData.h"
#include "support/resources.h"

using namespace tower_test;

namespace {

class TowerBaseTest : public TowerFixture {};

// A tower of the shared base made by hand, outside the board.
platform::RefPtr<BaseTower> looseTower(const std::string& file) {
    // new already holds one reference and the RefPtr takes its own, so the first is given back;
    // the returned pointer alone keeps the tower alive.
    platform::RefPtr<BaseTower> tower(new BaseTower());
    tower->release();
    // init is expected to succeed even for a file that does not exist, as one of the tests relies
    // on. The tower skips the board, so no price is paid and no place is needed.
    EXPECT_TRUE(tower->init("ackack/", file));
    return tower;
}

}  // namespace

TEST_F(TowerBaseTest, TheCataloguePricesLevelsAndSalesAndAnswersForUnknownKinds) {
    mlTowersInfo info;
    ASSERT_TRUE(info.load(towerData("catalogue.xml")));
    std::vector<std::string> names;
    for (const auto& t : info.getTowers()) names.push_back(t.name);
    EXPECT_EQ(names, (std::vector<std::string>{"ackack", "flaregun", "flarerecord", "timeline", "basetower", "priced",
                                               "priced"}))
        << "every child in file order, whatever its element name";

    // A sale of "priced" returns 0.6 of all that was paid up to the level: 60 of 100, 150 of 100 +
    // 150, 270 of 100 + 150 + 200. A level without a price costs kNoPrice and sells for 0.
    struct Case {
        std::string name;
        unsigned level, cost, sell;
    } cases[] = {
        {"priced", 1, 100, 60},      {"priced", 2, 150, 150},        {"priced", 3, 200, 270},
        {"priced", 4, mlTowersInfo::kNoPrice, 0}, {"nosuchkind", 1, mlTowersInfo::kNoPrice, 0}, {"ackack", 5, 200, 366},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(info.getCost(c.name, c.level), c.cost) << c.name << " " << c.level;
        EXPECT_EQ(info.getSellCost(c.name, c.level), c.sell) << c.name << " " << c.level;
    }

    // The first kind of a name answers; missing values and kinds read as empty and 0.
    EXPECT_EQ(info.getDirectoryImage("priced"), "");
    EXPECT_EQ(info.getDirectoryImage("timeline"), "ackack/");
    EXPECT_EQ(info.getDirectoryIni("timeline"), "towers/timeline.xml");
    EXPECT_EQ(info.getDirectoryIni("nosuchkind"), "");
    EXPECT_EQ(info.getDamage("ackack"), 3);
    EXPECT_EQ(info.getFirerate("ackack"), 8);
    EXPECT_EQ(info.getRadius("ackack"), 6);
    EXPECT_EQ(info.getDamage("priced"), 4);
    EXPECT_EQ(info.getFirerate("priced"), 0);
    EXPECT_EQ(info.getRadius("nosuchkind"), 0);

    // A failed load empties the catalogue rather than leaving the previous one, so the ackack
    // priced above has no price afterwards.
    EXPECT_FALSE(info.load(towerData("no-such-catalogue.xml")));
    EXPECT_TRUE(info.getTowers().empty());
    EXPECT_EQ(info.getCost("ackack", 1), mlTowersInfo::kNoPrice);

    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Levels count from 1; level 0 is a caller's mistake that stops the program, unlike an unknown
    // kind, which gets an answer.
    EXPECT_DEATH(info.getCost("priced", 0), board_test::checkMessage("level > 0"));
    EXPECT_DEATH(info.getSellCost("priced", 0), board_test::checkMessage("level > 0"));
}

TEST_F(TowerBaseTest, ATowerTakesEachLevelFromItsFileAndMissingValuesTakeTheirDefaults) {
    BaseTower* tower = build<BaseTower>("basetower", {500, 400});
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->getName(), "basetower");
    // The top level does not depend on how many level elements there are: level 3 has none and is
    // still reached.
    EXPECT_EQ(tower->getMaxLevel(), 3);
    EXPECT_EQ(tower->getContentSize(), platform::Size(100, 100));
    EXPECT_EQ(tower->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(tower->getImageDirectory(), "ackack/");
    EXPECT_EQ(tower->getIniFile(), "towers/base.xml");

    // Each level is read whole, not laid over the one before: level 3 falls to 0 in every number
    // instead of keeping level 2's, and may shoot air units again. The rows must go up one by one,
    // since upgradeTower takes one step.
    struct Expect {
        int level;
        float delay, range, angleVelocity, damageRate, damage, fireRate;
        bool ground, air;
    } levels[] = {
        {1, 1.5f, 100, 3, 4, 10, 2, true, true},
        {2, 1.0f, 100, 3, 6, 10, 2, true, false},   // an empty flag reads as true
        {3, 0.f, 0, 0, 0, 0, 0, true, true},        // no level element at all
    };
    for (const Expect& e : levels) {
        if (e.level > 1) board().upgradeTower(tower);
        EXPECT_EQ(tower->getLevel(), e.level);
        EXPECT_FLOAT_EQ(tower->getDelayOneShoot(), e.delay) << e.level;
        EXPECT_FLOAT_EQ(tower->getRadiusDamage(), e.range) << e.level;
        EXPECT_FLOAT_EQ(tower->getAngleVelocity(), e.angleVelocity) << e.level;
        EXPECT_FLOAT_EQ(tower->getDamageRate(), e.damageRate) << e.level;
        EXPECT_FLOAT_EQ(tower->effects().damage, e.damage) << e.level;
        EXPECT_FLOAT_EQ(tower->effects().fireRate, e.fireRate) << e.level;
        EXPECT_EQ(tower->getIsCanShootByNormalTarget(), e.ground) << e.level;
        EXPECT_EQ(tower->getIsCanShootByFlyTarget(), e.air) << e.level;
    }

    // No file: nothing read, no name, level 1 at its defaults.
    platform::RefPtr<BaseTower> lost = looseTower("towers/no-such-tower.xml");
    EXPECT_EQ(lost->getMaxLevel(), 0);
    EXPECT_EQ(lost->getName(), "");
    EXPECT_EQ(lost->getLevel(), 1);
    EXPECT_EQ(lost->getRadiusDamage(), 0);
    EXPECT_TRUE(lost->getIsCanShootByNormalTarget() && lost->getIsCanShootByFlyTarget());

    // Ranges are design units: a small screen halves them, and the square a tap selects by.
    DesignScale = 0.5f;
    // The scale has to be set before the tower is made, since the range is scaled as the level is
    // read: 100 x 0.5 = 50.
    platform::RefPtr<BaseTower> small = looseTower("towers/base.xml");
    EXPECT_FLOAT_EQ(small->getRadiusDamage(), 50);
    EXPECT_EQ(small->getContentSize(), platform::Size(50, 50));
}

TEST_F(TowerBaseTest, LevelChangesTakeTheTowerFileFromTheCatalogueUntilTheCatalogueIsLoadedAgain) {
    // A copy of the tower file that changes under the towers' feet.
    const std::string file = m_dir + "/moving.xml";
    auto write = [&](const std::string& text) {
        std::FILE* f = std::fopen(file.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(text.c_str(), f);
        std::fclose(f);
    };
    auto level = [](int n, float damageRate) {
        return "<level" + std::to_string(n) + "><damagerate value=\"" + std::to_string(damageRate) + "\"/></level" +
               std::to_string(n) + ">";
    };
    write("<tower name=\"moving\" maxlevel=\"2\">" + level(1, 4) + level(2, 6) + "</tower>");
    platform::RefPtr<BaseTower> first = looseTower(file);
    EXPECT_FLOAT_EQ(first->getDamageRate(), 4);

    // Rewritten and then broken on disk: every tower of that file still levels from what was read.
    write("<tower name=\"moving\" maxlevel=\"2\">" + level(1, 40) + level(2, 60) + "</tower>");
    // The rewritten file says 40, yet this new tower reads 4: what was read is kept per file, not
    // per tower.
    platform::RefPtr<BaseTower> second = looseTower(file);
    EXPECT_EQ(second->getName(), "moving");
    EXPECT_FLOAT_EQ(second->getDamageRate(), 4);
    write("<tower");
    // The 6 expected here is the level 2 value of the first text; reading the disk again would
    // give nothing, as the file is now cut off.
    first->load(2);
    EXPECT_FLOAT_EQ(first->getDamageRate(), 6);
    second->load(2);
    EXPECT_FLOAT_EQ(second->getDamageRate(), 6);

    // A fresh catalogue reads the file afresh: now broken, so the level reads as nothing.
    ASSERT_TRUE(mlSinglton<mlTowersInfo>::shared()->load("catalogue.xml"));
    // Loading the catalogue dropped the kept text, so this goes to the broken file and the damage
    // rate falls to its default of 0.
    first->load(1);
    EXPECT_FLOAT_EQ(first->getDamageRate(), 0);
    write("<tower name=\"moving\" maxlevel=\"2\">" + level(1, 40) + level(2, 60) + "</tower>");
    first->load(2);
    EXPECT_FLOAT_EQ(first->getDamageRate(), 60) << "a file not read is tried again at the next level";
}

TEST_F(TowerBaseTest, TheGarageBonusAppliesOncePerLoadWhateverTheUpgrades) {
    // Expected values for a base of 100, 10 and 2. In these rows range and fire rate gain a tenth
    // per garage level, up to 1.4 times at level 4, while damage takes its own steps: 11, 11.5 and
    // 13.
    struct Case {
        int garage;
        float range, damage, fireRate;
    } cases[] = {
        {0, 100, 10, 2}, {1, 110, 11, 2.2f}, {2, 120, 11.5f, 2.4f}, {4, 140, 13, 2.8f},
        {7, 140, 13, 2.8f},   // never stored by the garage: the highest bonus
    };
    for (const Case& c : cases) {
        // The garage level is stored before the tower is built, because the bonus goes in as a
        // level is loaded.
        UserData::tower_upgradeLevel("basetower", c.garage);
        BaseTower* tower = build<BaseTower>("basetower", {500, 400});
        ASSERT_NE(tower, nullptr);
        // Level 2 has the same base values as level 1, so a bonus applied on top of the last one
        // would show: garage 1 would give a range of 121 at level 2 instead of 110.
        for (int level = 1; level <= 2; ++level) {
            if (level == 2) board().upgradeTower(tower);
            ASSERT_EQ(tower->getLevel(), level);
            EXPECT_NEAR(tower->getRadiusDamage(), c.range, 1e-3) << "garage " << c.garage << " level " << level;
            EXPECT_NEAR(tower->effects().damage, c.damage, 1e-4) << "garage " << c.garage << " level " << level;
            EXPECT_NEAR(tower->effects().fireRate, c.fireRate, 1e-5) << "garage " << c.garage << " level " << level;
        }
        board().removeTower(tower);
    }
}

TEST_F(TowerBaseTest, TheFirstShotComesOneDelayAfterPlacingAndOnlyOnceTheTargetIsFaced) {
    struct Case {
        float angleVelocity;
        float firstShotAfter;   // at least this, seconds after placing
    } cases[] = {
        {3.f, 1.5f},     // faces the creep well within the delay: the delay decides
        {0.5f, 4.3f},    // still turning when the delay is over: the aim decides
    };
    for (const Case& c : cases) {
        BaseTower* tower = build<BaseTower>("basetower", {500, 400});
        ASSERT_NE(tower, nullptr);
        // Replaces the 3 from the level file; it is set after building, since loading a level
        // writes this value.
        tower->setAngleVelocity(c.angleVelocity);
        board_test::TestCreep* target = creep("testwalker", {500, 460});   // straight up: direction -90
        float placed = scene->time;
        std::vector<float> anglesAtShots;
        // Runs until two shots are recorded; the 10 s limit ends a case in which the tower does
        // not fire.
        while (tower->record.times("shot").size() < 2 && scene->time < placed + 10) {
            size_t before = tower->record.entries.size();
            frame();
            // Taken in the frame in which the record grew, before another frame can turn the tower
            // closer to the creep.
            if (tower->record.entries.size() > before) anglesAtShots.push_back(tower->getAngleToTarget(target));
        }
        std::vector<float> shots = tower->record.times("shot");
        ASSERT_EQ(shots.size(), 2u) << c.angleVelocity;
        EXPECT_GE(shots[0] - placed, c.firstShotAfter - 1e-4) << c.angleVelocity;
        EXPECT_LT(shots[0] - placed, c.firstShotAfter + 0.15f) << c.angleVelocity;
        EXPECT_LT(anglesAtShots[0], 10.f);
        EXPECT_NEAR(shots[1] - shots[0], 1.5f, kFrame + 1e-4) << "then one shot every delay";
        board().removeTower(tower);
        board().removeCreep(target);
    }
}

TEST_F(TowerBaseTest, AnIdleTowerTurnsEveryFiveSecondsToWatchWhereTheNextCreepComesIntoRange) {
    // Range 100 about (500, 400): the flight path comes into range 200 along it (at 500, 500:
    // 270 degrees), the road 300 along it (at 400, 400: 180 degrees); the far road never does.
    const TripleRoute far{RouteType::normal, {{0, 0}, {100, 0}}, {}, {}};
    const TripleRoute road{RouteType::normal, {{100, 400}, {900, 400}}, {}, {}};
    const TripleRoute sky{RouteType::fly, {{500, 700}, {500, 0}}, {}, {}};
    mlSinglton<WaveGenerator>::shared()->pause();   // the level's own creeps stay away
    board().setCreepsRoutes({far});
    BaseTower* tower = build<BaseTower>("basetower", {500, 400});
    ASSERT_NE(tower, nullptr);
    std::vector<float> turns;
    // The direction may be negative or past a full turn, and fmod keeps the sign, so -90 is
    // brought to 270 before comparing.
    auto facing = [&] {
        const float a = std::fmod(tower->getDirection(), 360.f);
        return a < 0 ? a + 360.f : a;
    };
    float direction = tower->getDirection();
    // Notes the time of each frame that changed the direction. The last direction seen is captured
    // by reference, so a later call goes on from there.
    auto watch = [&](float seconds) {
        float end = scene->time + seconds;
        // The small slack keeps rounding in the summed time from adding one more frame.
        while (scene->time < end - 1e-4f) {
            frame();
            if (tower->getDirection() != direction) {
                direction = tower->getDirection();
                turns.push_back(scene->time);
            }
        }
    };
    // Eleven seconds cover two idle periods, ending at about 5 and 10 s, and neither may turn the
    // tower.
    watch(11);
    EXPECT_TRUE(turns.empty()) << "no route comes within range: nothing to watch";

    board().setCreepsRoutes({far, road, sky});
    watch(5);
    // One entry means the whole turn was made in a single frame; the next idle period would end at
    // about 20 s, after this watch.
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_NEAR(turns[0], 15.f, 4 * kFrame) << "every five seconds idle";
    EXPECT_NEAR(facing(), 270.f, 0.01f) << "the flight path reaches it first";

    // Without the air to shoot, the road is watched; a creep in range for a frame at 20 s turns
    // the tower to it, and the idle turn back comes 5 s after it left.
    tower->setIsCanShootByFlyTarget(false);
    board_test::TestCreep* passer = creep("testwalker", {500, 300});
    frame();
    // Having a target sets the idle time back to 0, so the five seconds are counted afresh after
    // the creep has gone.
    EXPECT_EQ(tower->getTimeNothing(), 0);
    EXPECT_NEAR(facing(), 90.f, 0.01f);
    passer->setPosition(Point(1000, 700));
    const float left = scene->time;
    turns.clear();
    // Starts the comparison from the turn towards the creep, so that turn is not counted among the
    // idle ones.
    direction = tower->getDirection();
    watch(6);
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_NEAR(turns[0], left + 5.f, 3 * kFrame);
    EXPECT_NEAR(facing(), 180.f, 0.01f);
}

TEST_F(TowerBaseTest, ATowerKeepsItsTargetInRangeAndOtherwiseTakesTheOldestCreepInRange) {
    BaseTower* tower = build<BaseTower>("basetower", {500, 400});   // range 100
    ASSERT_NE(tower, nullptr);
    board_test::TestCreep* far = creep("testwalker", {500, 520});      // 120 - (100 + 10) > 0
    board_test::TestCreep* touching = creep("testwalker", {610, 400}); // exactly range + body
    board_test::TestCreep* near = creep("testwalker", {450, 400});
    frame();
    // The gap is 110 - (100 + 10) = 0. The creep named near is closer, at 50, but was created
    // later; far was created first but is out of range.
    EXPECT_EQ(tower->getTarget(), touching) << "touching circles are in range; list order decides";
    // At distance 30 this is the closest creep yet, so a tower that picked by distance would
    // switch to it.
    board_test::TestCreep* later = creep("testwalker", {470, 400});
    frame();
    EXPECT_EQ(tower->getTarget(), touching) << "a target in range is kept";
    touching->setPosition(Point(700, 400));
    frame();
    EXPECT_EQ(tower->getTarget(), near) << "dropped as it leaves, the oldest creep in range taken";
    (void)far;
    (void)later;

    // Level 2 cannot shoot air units: a flyer in range is never taken.
    board().upgradeTower(tower);
    // Goes over a copy, because removeCreep takes creeps out of the board's own list during the
    // loop.
    for (mlCreep* c : std::vector<mlCreep*>(board().getCreeps())) board().removeCreep(c);
    board_test::TestCreep* flyer = creep("testflyer", {500, 450});
    frame();
    EXPECT_EQ(tower->getTarget(), nullptr);
    (void)flyer;
}

TEST_F(TowerBaseTest, TheRangeCircleSpinsAndPopsOpenToTheRangeWhileAsked) {
    BaseTower* tower = build<BaseTower>("basetower", {500, 400});
    ASSERT_NE(tower, nullptr);
    // Holds its own reference, so the sprite can still be asked for its parent after the tower has
    // let it go.
    platform::RefPtr<platform::Sprite> radar(tower->getRadar());
    ASSERT_NE(radar, nullptr);
    EXPECT_EQ(radar->getParent(), scene->layer());
    EXPECT_EQ(radar->getLocalZOrder(), 99999);
    EXPECT_EQ(radar->getPosition(), Point(500, 400));

    frame();
    EXPECT_FALSE(radar->isVisible());
    float spin = radar->getRotation();
    tower->setDrawRadiusDamage(true);
    run(0.5f);
    EXPECT_TRUE(radar->isVisible());
    EXPECT_NEAR(radar->getScale(), 100.f / (radar->getContentSize().width / 2), 1e-3) << "half its width is the range";
    EXPECT_NEAR(radar->getRotation() - spin, 60 * 0.5f, 1.f) << "60 degrees a second";
    tower->setDrawRadiusDamage(false);
    frame();
    EXPECT_FALSE(radar->isVisible());

    board().removeTower(tower);
    EXPECT_EQ(radar->getParent(), nullptr);
    EXPECT_EQ(tower->getRadar(), nullptr);
    tower->onRemoveFromParent();   // a second time does nothing
}

TEST_F(TowerBaseTest, BuildingPaysTheFirstPriceOnTheSelectedPlaceOrNothingHappens) {
    scene->placeSelected = false;
    ::testing::internal::CaptureStderr();
    // With no place selected the call is refused with a message in the log and a null result, not
    // by stopping the program.
    EXPECT_EQ(board().createTower("timeline"), nullptr);
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("createTower: no tower place is selected"), std::string::npos) << log;
    scene->placeSelected = true;

    // One short of the price: the build is refused whole, with the money untouched and the place
    // still on the field.
    counters()->setMoney(kScoreMoney, 9, false);
    EXPECT_EQ(board().createTower("timeline"), nullptr) << "the price is 10";
    EXPECT_EQ(money(), 9);
    EXPECT_EQ(board().createTower("nosuchkind"), nullptr) << "an unknown kind has no price anyone can pay";
    EXPECT_TRUE(board().getTowers().empty());
    EXPECT_EQ(scene->placesErased, 0);

    counters()->setMoney(kScoreMoney, 10, false);
    mlAckAck* tower = build<mlAckAck>("timeline", {300, 200});
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(money(), 0);
    EXPECT_EQ(board().getResults().spent, 10);
    EXPECT_EQ(tower->getTag(), kTagTower);
    EXPECT_EQ(tower->getParent(), scene->layer());
    EXPECT_EQ(tower->getLocalZOrder(), 20);
    EXPECT_EQ(tower->getPosition(), Point(300, 200));
    EXPECT_EQ(board().getTowers(), std::vector<mlTower*>{tower});
    EXPECT_EQ(scene->placesErased, 1);
    ASSERT_EQ(scene->amounts.size(), 1u);
    // The kind and the number are joined into one string, so sub10 checks both at once: money
    // taken, and 10 of it.
    EXPECT_EQ(scene->amounts[0].kind + std::to_string(scene->amounts[0].amount), "sub10");
}

TEST_F(TowerBaseTest, UpgradesPayTheNextPriceAndStopAtTheTopOrAtAMissingPrice) {
    mlAckAck* tower = build<mlAckAck>("timeline", {300, 200});   // prices 10, 20, 30; four levels
    ASSERT_NE(tower, nullptr);

    counters()->setMoney(kScoreMoney, 19, false);
    unsigned cost = 0;
    // The price is written to cost even when the upgrade is refused, so the caller learns that 20
    // is needed.
    EXPECT_FALSE(tower->upgrade(cost));
    EXPECT_EQ(cost, 20u);
    EXPECT_EQ(tower->getLevel(), 1);
    EXPECT_EQ(money(), 19);

    // Exactly 20 + 30, the prices of levels 2 and 3; the spent total below also counts the 10 paid
    // for building.
    counters()->setMoney(kScoreMoney, 50, false);
    board().upgradeTower(tower);
    board().upgradeTower(tower);
    EXPECT_EQ(tower->getLevel(), 3);
    EXPECT_EQ(money(), 0);
    EXPECT_EQ(board().getResults().spent, 10 + 20 + 30);

    // Level 4 exists but has no price: no money total reaches it.
    counters()->setMoney(kScoreMoney, 2147483647, false);
    // Even the largest signed 32-bit amount does not buy a level that has no price, and cost
    // reports kNoPrice.
    EXPECT_FALSE(tower->upgrade(cost));
    EXPECT_EQ(cost, mlTowersInfo::kNoPrice);
    EXPECT_EQ(tower->getLevel(), 3);

    // At the top level: no price at all.
    BaseTower* top = build<BaseTower>("basetower", {600, 200});
    board().upgradeTower(top);
    board().upgradeTower(top);
    ASSERT_EQ(top->getLevel(), top->getMaxLevel());
    EXPECT_FALSE(top->upgrade(cost));
    // A cost of 0 marks the top level, which differs from kNoPrice, the answer for a level that
    // exists without a price.
    EXPECT_EQ(cost, 0u);
    board().upgradeTower(nullptr);
}

TEST_F(TowerBaseTest, AVeteranTowerStandsOnARankRingBlueFromLevelThreeAndGoldAtFive) {
    mlAckAck* tower = build<mlAckAck>("ackack", {300, 200});   // the game's five levels
    ASSERT_NE(tower, nullptr);
    // Counts by z order on the whole layer, so a ring left behind by an earlier level is found
    // even if the tower no longer names it.
    auto ringsOnTheField = [this] {
        int n = 0;
        for (platform::Node* child : scene->layer()->getChildren()) n += child->getLocalZOrder() == mlTower::kZRankMark;
        return n;
    };
    struct Case {
        unsigned level;
        const char* frame;   // null: no ring
    };
    // The last row goes down from 5 to 2, which shows that the ring follows the level loaded and
    // is taken away again.
    const Case cases[] = {{1, nullptr}, {2, nullptr}, {3, "rank3.png"}, {4, "rank3.png"}, {5, "rank5.png"}, {2, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        tower->load(c.level);
        if (!c.frame) {
            EXPECT_EQ(tower->getRankMark(), nullptr);
            EXPECT_EQ(ringsOnTheField(), 0);
            continue;
        }
        platform::Sprite* ring = tower->getRankMark();
        ASSERT_NE(ring, nullptr);
        EXPECT_EQ(ring->getSpriteFrame(), ImageManager::shared()->spriteFrame(kPlistTower + c.frame));
        EXPECT_EQ(ring->getPosition(), Point(300, 200));
        EXPECT_EQ(ring->getParent(), scene->layer());
        EXPECT_LT(mlTower::kZRankMark, mlAckAck::kZCarriage) << "the ring lies under the tower";
        EXPECT_EQ(ringsOnTheField(), 1) << "the ring of the last level is taken away";
    }
    tower->load(5);
    platform::Sprite* ring = tower->getRankMark();
    // Keeps the ring alive past the sale, so its parent can be read; the release below gives this
    // reference back.
    ring->retain();
    board().removeTower(tower);
    EXPECT_EQ(ring->getParent(), nullptr) << "a sold tower takes its ring along";
    ring->release();
}

TEST_F(TowerBaseTest, SellingRefundsTheShareOfEveryLevelPaidAndGivesThePlaceBack) {
    mlAckAck* tower = build<mlAckAck>("timeline", {300, 200});
    ASSERT_NE(tower, nullptr);
    board().upgradeTower(tower);
    // Set after the upgrade, so the refund can be read straight off the total.
    counters()->setMoney(kScoreMoney, 100, false);
    platform::Node* turret = tower->getTurret();
    platform::Node* carriage = tower->getCarriage();
    ASSERT_NE(turret->getParent(), nullptr);

    board().removeTower(tower);
    EXPECT_EQ(money(), 100 + 15) << "(10 + 20) x 0.5";
    EXPECT_TRUE(board().getTowers().empty());
    EXPECT_EQ(board().getRemovedObjects().back(), tower) << "kept alive for the shots that name it";
    EXPECT_EQ(scene->placesAdded.back(), Point(300, 200));
    EXPECT_EQ(scene->amounts.back().kind + std::to_string(scene->amounts.back().amount), "add15");
    EXPECT_GT(scene->scoreRefreshes, 0);
    EXPECT_EQ(tower->getParent(), nullptr);
    EXPECT_EQ(turret->getParent(), nullptr);
    EXPECT_EQ(carriage->getParent(), nullptr);

    // The tower has already left the board's list, so selling it again must pay nothing; a second
    // refund would make 130.
    board().removeTower(tower);
    EXPECT_EQ(money(), 115) << "a tower sold once is not sold again";
}
