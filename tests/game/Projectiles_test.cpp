// Shots: what one hit damages (count, area, layers), what it carries from its tower, when it dies,
// and which sound it plays.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "TowerFixture.h"
#include "game/mlBullet.h"
#include "support/AudioEngine.h"
#include "support/resources.h"

using namespace tower_test;

namespace {

// Shots are placed by hand on top of creeps, so a single frame decides a hit without any flight to
// wait for.
class ProjectilesTest : public TowerFixture {
protected:
    // A shot of damage 10 and hit reach 5 at `at`, registered as a tower registers it.
    mlBullet* shot(const Point& at, unsigned count, float radius, bool lifeAlways, bool ground = true, bool air = true) {
        mlBullet* b = mlBullet::create(kPlistTower + "ackack/bullet.png");
        b->setPosition(at);
        // Two distances that are easily confused: this one is how near a creep must be to set the
        // shot off, while setRadius is how far around that first creep the damage spreads.
        b->setRadiusDamage(5);
        b->setCountTargetOnDamage(count);
        b->setRadius(radius);
        // False makes the shot die with its first hit; true lets it go on striking.
        b->setLifeAlways(lifeAlways);
        b->effects().damage = 10;
        b->setName("testgun");
        b->setIsCanShootByNormalTarget(ground);
        b->setIsCanShootByFlyTarget(air);
        b->start();
        scene->addObject(b, 30);
        board().addBullet(b);
        return b;
    }
    // Compares pointers without following them, so it can be asked about a shot that has already
    // died.
    bool flying(mlBullet* b) {
        const std::vector<mlBullet*>& list = board().getBullets();
        return std::find(list.begin(), list.end(), b) != list.end();
    }
};

}  // namespace

TEST_F(ProjectilesTest, AHitDamagesUpToItsCountNearTheFirstCreepTouchedOnItsLayers) {
    // Walkers: ground, armour 2 (a hit takes 8), health 100. Flyers: air, armour 0, health 50.
    struct Creep {
        std::string kind;
        Point at;
        float healthAfter;
    };
    // The layers decide which creep can set the shot off, not who suffers in the area: the ground
    // shot ignores a lone flyer, yet the flyer beside the struck walker drops from 50 to 40.
    struct Case {
        std::string what;
        unsigned count;
        float radius;
        bool ground, air;
        std::vector<Creep> creeps;
        bool dies;
    } cases[] = {
        {"one of two overlapping", 1, 1, true, true,
         {{"testwalker", {100, 100}, 92}, {"testwalker", {100, 100}, 100}}, true},
        {"three within 50 of the first", 3, 50, true, true,
         {{"testwalker", {100, 100}, 92},
          {"testwalker", {400, 400}, 100},     // far away: not in the area
          {"testwalker", {130, 100}, 92},
          {"testwalker", {100, 149}, 92},
          {"testwalker", {120, 110}, 100}},    // in the area, but the count is used up
         true},
        {"a ground shot over a flyer", 1, 1, true, false, {{"testflyer", {100, 100}, 50}}, false},
        {"a flyer next to the walker it hits", 2, 50, true, false,
         {{"testwalker", {100, 100}, 92}, {"testflyer", {110, 100}, 40}}, true},
        {"nothing in reach", 1, 50, true, true, {{"testwalker", {100, 130}, 100}}, false},
    };
    // In the case of three, the creep at (120, 110) is about 22 from the first and still spared,
    // while the one 30 away is hit: the count is used up in the order the creeps were created, not
    // by distance.
    for (const Case& c : cases) {
        std::vector<board_test::TestCreep*> creeps;
        for (const Creep& k : c.creeps) creeps.push_back(creep(k.kind, k.at));
        mlBullet* b = shot({100, 100}, c.count, c.radius, false, c.ground, c.air);
        frame();
        for (size_t i = 0; i < creeps.size(); ++i)
            EXPECT_FLOAT_EQ(creeps[i]->getHealthCurrent(), c.creeps[i].healthAfter) << c.what << ", creep " << i;
        EXPECT_EQ(flying(b), !c.dies) << c.what;
        // A shot that hit nothing would still be there to strike the creeps of the next case.
        if (flying(b)) b->death();
        for (board_test::TestCreep* k : creeps) board().removeCreep(k);
    }
}

TEST_F(ProjectilesTest, AShotThatLivesOnDamagesEveryFrameUntilItsFlightEnds) {
    board_test::TestCreep* walker = creep("testwalker", {100, 100});
    mlBullet* b = shot({100, 100}, 1, 1, true);
    frame();
    EXPECT_FLOAT_EQ(walker->getHealthCurrent(), 92);
    EXPECT_TRUE(flying(b));
    // The same creep is struck again: 100 - 8 - 8 = 84.
    frame();
    EXPECT_FLOAT_EQ(walker->getHealthCurrent(), 84);
    b->death();
    EXPECT_FALSE(flying(b));
    // Death takes the shot off the board and its parent at once but leaves it in the list of
    // removed objects, which is why the test can still call it below.
    EXPECT_EQ(board().getRemovedObjects().back(), b);
    EXPECT_EQ(b->getParent(), nullptr);
    b->death();   // a second time changes nothing
    frame();
    EXPECT_FLOAT_EQ(walker->getHealthCurrent(), 84);
}

TEST_F(ProjectilesTest, AHitAppliesTheEffectsItCarriesFromItsTowerAndBooksTheDamage) {
    // The shared tower's level 1: damage 10, fire 2 for 3 s.
    BaseTower* tower = build<BaseTower>("basetower", {600, 600});
    ASSERT_NE(tower, nullptr);
    board_test::TestCreep* walker = creep("testwalker", {100, 100});
    // Resistance divides the burning: fire 2 x 3 s gives 6 a second, and 6 / 2 = 3.
    walker->effects().fireResist = 2;
    // Set up by hand because shot() writes its own damage and name, which here must come from the
    // tower.
    mlBullet* b = mlBullet::create(kPlistTower + "ackack/bullet.png");
    b->setPosition(Point(100, 100));
    b->setRadiusDamage(5);
    b->setCountTargetOnDamage(1);
    b->setParentTower(tower);
    // A copy made at this moment; a link to the tower's effects would let the upgrades below
    // change the shot in flight.
    b->effects().copyFrom(tower->effects());
    b->setName(tower->getName());
    scene->addObject(b, 30);
    board().addBullet(b);

    // The tower changes afterwards: the shot keeps what it was given.
    board().upgradeTower(tower);
    board().upgradeTower(tower);
    // At level 3 the tower's own damage is 0, so a loss of 8 can only come from the copied values.
    ASSERT_EQ(tower->effects().damage, 0);
    frame();
    // The hit comes first in the frame; the creep's own update then takes the frame's lingering part.
    EXPECT_NEAR(walker->getHealthCurrent(), 100 - 8 - 3 * kFrame, 1e-4) << "damage 10 less armour 2";
    EXPECT_FLOAT_EQ(walker->effects().extendedDamageTimeLeft, 6 - kFrame) << "fire 2 x 3 s lingers 6 s";
    EXPECT_FLOAT_EQ(walker->effects().extendedDamageRate, 3) << "at 6 a second over resistance 2";
    // Just the direct hit is booked; the burning that the creep suffers later is not added.
    EXPECT_FLOAT_EQ(board().getDamageByKind().at("basetower"), 8);
    EXPECT_FALSE(flying(b));
}

TEST_F(ProjectilesTest, TheHitSoundIsTheVariantForTheBodyOfTheCreepHit) {
    struct Case {
        std::string sound;
        BodyType body;
        std::string pattern;
    } cases[] = {
        {kSoundTowerAckAckBulletHit, BodyType::meat, "audio/sounds_ogg/ackack_bullet_hit_meat\\.[012]\\.ogg"},
        {kSoundTowerAckAckBulletHit, BodyType::equipment, "audio/sounds_ogg/ackack_bullet_hit_equipment\\.[012]\\.ogg"},
        {kSoundTowerFlaregunRacketHit, BodyType::meat, "audio/sounds_ogg/flaregun_racket_hit_meat\\.[012]\\.ogg"},
    };
    for (const Case& c : cases) {
        std::vector<bool> seen(3, false);
        // With three even chances, 60 draws miss a given variant with a probability of about 3 in
        // 100 billion, so the check below does not fail by bad luck.
        for (int i = 0; i < 60; ++i) {
            std::string variant = mlBullet::hitSoundVariant(c.sound, c.body);
            ASSERT_TRUE(std::regex_match(variant, std::regex(c.pattern))) << variant;
            // The digit stands just before ".ogg", fifth from the end. The pattern asserted above
            // keeps it within 0 to 2, and so the index within the vector.
            seen[size_t(variant[variant.size() - 5] - '0')] = true;
            EXPECT_FALSE(AudioEngine::effectFile(variant).empty()) << variant << " is shipped";
        }
        EXPECT_EQ(seen, std::vector<bool>(3, true)) << "all three variants come up";
    }
}

TEST_F(ProjectilesTest, AtHalfSizeShotsReachHitAndSpreadHalfAsFar) {
    // What a shot measures is in design units, so a small screen halves all of it.
    struct Case {
        // Halving is exact in floating point, so the results can be compared with plain equality.
        float scale;
        float bulletReach, rocketReach, rocketSpeed, area;
    } cases[] = {{1.f, 20, 5, 150, 1}, {0.5f, 10, 2.5f, 75, 0.5f}};
    for (const Case& c : cases) {
        // Set before anything is built, and the positions are scaled with it, so both passes have
        // the same layout in design units.
        DesignScale = c.scale;
        mlAckAck* gun = build<mlAckAck>("timeline", Point(500, 400) * c.scale);
        mlFlareGun* launcher = build<mlFlareGun>("flarerecord", Point(700, 400) * c.scale);
        ASSERT_TRUE(gun && launcher);
        // The rocket launcher gets its target before it is asked for a shot; the gun is asked
        // without one.
        launcher->setTarget(creep("testflyer", Point(800, 400) * c.scale));

        mlBullet* bullet = gun->createBullet(Point(), 0);
        mlBullet* rocket = launcher->createBullet(Point(), 0);
        ASSERT_TRUE(bullet && rocket);
        EXPECT_EQ(bullet->getRadiusDamage(), c.bulletReach) << c.scale;
        EXPECT_EQ(bullet->getRadius(), c.area) << c.scale;
        EXPECT_EQ(rocket->getRadiusDamage(), c.rocketReach) << c.scale;
        EXPECT_EQ(rocket->getMoveVelocity(), c.rocketSpeed) << c.scale;
        EXPECT_EQ(rocket->getRadius(), c.area) << c.scale;
        board().removeTower(gun);
        board().removeTower(launcher);
    }
}
