// The flare gun: cocking before the first rocket and relaxing after the last, its radar dish, and
// its rockets: where they start, how they home in on a moving creep, what they do when the creep
// dies, their flame and smoke; and where its rockets and the ack-ack's shots show on the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Picture.h"
#include "TowerFixture.h"
#include "game/towers/ParticleRacketFire.h"
#include "game/towers/Smoke.h"
#include "game/towers/mlFlareGun.h"
#include "game/towers/mlRacket.h"
#include "support/AudioEngine.h"
#include "game/mlCreepFactory.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"
#include "support/resources.h"

using namespace tower_test;
using picture_test::Difference;

namespace {

// A fixture with what the rocket tests repeat: a flying creep that outlives the hits, a single
// rocket sent off by hand without waiting for the gun's cocking, and the question whether a shot
// is still in play.
class FlareGunTest : public TowerFixture {
protected:
    board_test::TestCreep* flyer(const Point& at) { return sturdy("testflyer", at); }
    // A rocket from the gun's first barrel at its current target, sent off as a volley does.
    mlRacket* launch(mlFlareGun* gun) {
        // createBullet returns the general kind of shot, while the tests need the rocket's own
        // flame and free flight.
        mlRacket* rocket = dynamic_cast<mlRacket*>(gun->createBullet(gun->getGuns()[0].position, gun->getRotation()));
        EXPECT_NE(rocket, nullptr);
        rocket->start();
        // Here no volley does it, so the gun's permission to hit ground and flying creeps is
        // copied by hand.
        rocket->setIsCanShootByNormalTarget(gun->getIsCanShootByNormalTarget());
        rocket->setIsCanShootByFlyTarget(gun->getIsCanShootByFlyTarget());
        scene->addObject(rocket, rocket->getLocalZOrder());
        // The board's list is what flying() searches; being in the scene alone would not count as
        // flying.
        board().addBullet(rocket);
        return rocket;
    }
    // Only compares addresses and does not touch the shot itself, so it can also be asked about
    // one the board has already dropped.
    bool flying(mlBullet* b) {
        const std::vector<mlBullet*>& list = board().getBullets();
        return std::find(list.begin(), list.end(), b) != list.end();
    }
    static platform::SpriteFrame* frameOf(const std::string& name) {
        return ImageManager::shared()->spriteFrame(kPlistTower + "flaregun/" + name);
    }
};

// Three frames, about 0.07 s, for steps that begin and end only on whole frames.
constexpr float kActionSlack = 3 * kFrame + 1e-4f;

}  // namespace

// Both cases are watched for the same 1.6 s after placing. The recording gun notes the time of
// each step, so the order of cocking, fire and first shot can be checked afterwards.
TEST_F(FlareGunTest, TheFirstRocketWaitsForTheCockingAndAnUpgradeStartsItOver) {
    struct Case {
        float upgradeAt;      // seconds after placing; 0 for none
        float cockingFrom;    // when the cocking that counts began
        float cocking;        // its length
        // Counts the cockings begun, the dropped one included.
        int cockings;
    } cases[] = {
        {0, 0, 0.8f, 1},
        {0.4f, 0.4f, 0.75f, 2},   // level 2 cocks in 0.75 s; the unfinished one is dropped
    };
    for (const Case& c : cases) {
        RecordingFlareGun* gun = build<RecordingFlareGun>("flarerecord", {500, 400});
        ASSERT_NE(gun, nullptr);
        board_test::TestCreep* target = flyer({560, 400});
        float placed = scene->time;
        if (c.upgradeAt > 0) {
            run(c.upgradeAt);
            // Proves that the upgrade falls into an unfinished cocking: 0.4 s is half of level 1's
            // 0.8 s. Otherwise the second case would not test a restart.
            ASSERT_EQ(gun->getStateTag(), SimpleTower::kStateCocking);
            board().upgradeTower(gun);
            EXPECT_EQ(gun->getStateTag(), SimpleTower::kStateIdle);
        }
        // The rest of the 1.6 s. The first fire is due shortly after 0.8 s, or after 0.4 + 0.75 =
        // 1.15 s with the upgrade, so both cases have room for it.
        run(1.6f - c.upgradeAt);
        const Record& r = gun->record;
        ASSERT_EQ(r.times("cocking").size(), size_t(c.cockings));
        ASSERT_EQ(r.times("fire").size(), 1u);
        ASSERT_FALSE(r.times("shot").empty());
        // The last cocking is the one that led to the fire. In the second case the first entry
        // belongs to the one the upgrade cut off.
        float cocked = r.times("cocking").back();
        // Centred one frame late with one frame either way: the cocking may begin from zero to two
        // frames after the placing or the upgrade.
        EXPECT_NEAR(cocked - placed, c.cockingFrom + kFrame, kFrame + 1e-4f);
        float fire = r.times("fire")[0];
        // The bounds are uneven on purpose. The gun may be a few frames late, but firing before
        // the cocking is over is wrong.
        EXPECT_GE(fire - cocked, c.cocking - 1e-4f) << "fire only after \"ready\"";
        EXPECT_LE(fire - cocked, c.cocking + kActionSlack);
        EXPECT_GE(r.times("shot")[0], fire);
        // The picture's name is made of the level and the step: anim1_8.png without the upgrade
        // and anim2_8.png with it, so this also shows that the new launcher went through its own
        // cocking.
        EXPECT_EQ(gun->getLauncher()->getSpriteFrame(),
                  frameOf("anim" + std::to_string(gun->getLevel()) + "_8.png"))
            << "fully cocked";
        board().removeTower(gun);
        board().removeCreep(target);
    }
}

TEST_F(FlareGunTest, WithoutATargetTheLauncherIsLoweredBeforeTheGunGoesIdle) {
    RecordingFlareGun* gun = build<RecordingFlareGun>("flarerecord", {500, 400});
    ASSERT_NE(gun, nullptr);
    board_test::TestCreep* target = flyer({560, 400});
    // Past the 0.8 s of cocking, so the launcher is up and there is something to lower.
    run(1.2f);
    // More than 850 away from the gun, far out of its range.
    target->setPosition(Point(1300, 700));
    float left = scene->time;
    // The gun waits 2 s for another target before it lowers the launcher. The extra 0.3 s stops
    // halfway through the 0.6 s of lowering.
    run(2.0f + 0.3f);
    ASSERT_EQ(gun->record.times("relaxation").size(), 1u);
    EXPECT_NEAR(gun->record.times("relaxation")[0] - left, 2.0f, 2 * kFrame);
    EXPECT_EQ(gun->getStateTag(), SimpleTower::kStateRelaxation) << "lowering takes 0.6 s";
    // 2.7 s after the creep left, just beyond the 2 + 0.6 s the wait and the lowering need
    // together.
    run(0.4f);
    EXPECT_EQ(gun->getStateTag(), SimpleTower::kStateIdle);
    // Back at the first step of the cocking pictures, so the next target has to wait for a full
    // cocking again.
    EXPECT_EQ(gun->getLauncher()->getSpriteFrame(), frameOf("anim1_1.png"));
}

TEST_F(FlareGunTest, EveryLevelHasARadarDishOnTheCarriageThatSwingsWithinTwentyDegrees) {
    mlFlareGun* gun = build<mlFlareGun>("flaregun", {500, 400});
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->getCarriage()->getParent(), scene->layer());
    EXPECT_EQ(gun->getCarriage()->getLocalZOrder(), 19);
    EXPECT_EQ(gun->getLauncher()->getLocalZOrder(), 24);
    // The launcher turns about its anchor, here 37 hundredths along its length and not its middle.
    EXPECT_EQ(gun->getLauncher()->getAnchorPoint(), Point(0.37f, 0.5f));
    EXPECT_EQ(gun->getRocketImage(), kPlistTower + "flaregun/racket.png");

    for (int level = 1; level <= 5; ++level) {
        // Keeps the former dish alive through the upgrade, so that its missing parent can be
        // checked. At level 1 there is no former dish and it is simply the current one.
        platform::RefPtr<platform::Sprite> old(gun->getDish());
        if (level > 1) board().upgradeTower(gun);
        ASSERT_EQ(gun->getLevel(), level);
        platform::Sprite* dish = gun->getDish();
        ASSERT_NE(dish, nullptr);
        if (level > 1) {
            EXPECT_EQ(old->getParent(), nullptr);
        }
        EXPECT_EQ(dish->getSpriteFrame(), frameOf("radar" + std::to_string(level) + ".png"));
        // The dish sits on the carriage and not on the launcher, so it does not turn along when
        // the gun aims.
        EXPECT_EQ(dish->getParent(), gun->getCarriage());
        EXPECT_EQ(dish->getLocalZOrder(), 9999);
        const platform::Size& size = gun->getCarriage()->getContentSize();
        // Counted from the carriage's lower left corner: half the size leads to its middle, and
        // the dish stands 29 to the right of that.
        EXPECT_EQ(dish->getPosition(), Point(size.width / 2 + 29, size.height / 2));
    }
    std::vector<float> angles;
    // Eight seconds at 45 frames a second.
    for (int i = 0; i < 8 * 45; ++i) {
        frame();
        float a = gun->getDish()->getRotation();
        EXPECT_LE(std::fabs(a), 20.f + 1e-3f);
        // An angle is noted only when it differs from the one before, so a dish that stands still
        // adds nothing, and the count below measures movement and not time.
        if (angles.empty() || angles.back() != a) angles.push_back(a);
    }
    EXPECT_GT(angles.size(), 45u) << "it keeps swinging";
}

TEST_F(FlareGunTest, RocketsStartFromTheBarrelMeasuredDownwardsAndCarryTheGunsNumbers) {
    mlFlareGun* gun = build<mlFlareGun>("flaregun", {500, 400});
    ASSERT_NE(gun, nullptr);
    board_test::TestCreep* target = flyer({650, 400});
    // No frame is run in this test, so the gun would not choose a target by itself, and the rocket
    // takes over the gun's.
    gun->setTarget(target);
    struct Case {
        float rotation;
        // The barrel's y counts downwards, so (0, 10) begins 10 below the tower. Turned 90 degrees
        // clockwise, below becomes left: (-10, 0).
        Point start;   // from the tower, for a barrel at (0, 10)
    } cases[] = {{0, {0, -10}}, {90, {-10, 0}}};
    for (const Case& c : cases) {
        // The gun is really turned as well, so that its own rotation and the one passed to
        // createBullet agree.
        gun->onRotate(c.rotation);
        mlRacket* rocket = dynamic_cast<mlRacket*>(gun->createBullet(Point(0, 10), c.rotation));
        ASSERT_NE(rocket, nullptr);
        EXPECT_NEAR(rocket->getPosition().x - 500, c.start.x, 1e-4) << c.rotation;
        EXPECT_NEAR(rocket->getPosition().y - 400, c.start.y, 1e-4) << c.rotation;
        EXPECT_FLOAT_EQ(rocket->getRotation(), c.rotation);
        EXPECT_FLOAT_EQ(rocket->getMoveVelocity(), 150);
        EXPECT_EQ(rocket->getRadiusDamage(), 5);
        EXPECT_EQ(rocket->getRadius(), 1);
        EXPECT_EQ(rocket->getDamage(), 36);
        EXPECT_EQ(rocket->effects().damage, 36);
        // One creep per rocket, even when others stand within the damage radius of 5.
        EXPECT_EQ(rocket->getCountTargetOnDamage(), 1u);
        EXPECT_EQ(rocket->getParentTower(), gun);
        EXPECT_EQ(rocket->getSoundOnDeath(), kSoundTowerFlaregunRacketHit);
        EXPECT_EQ(rocket->getLocalZOrder(), 99997);
        EXPECT_EQ(rocket->getTarget(), target);
        // At the start the route still holds the rocket's own place and the target's. In flight it
        // is replaced by a single point, as the homing test checks.
        EXPECT_EQ(rocket->getRoute(), (Route{rocket->getPosition(), target->getPosition()}));
        ASSERT_NE(rocket->getFire(), nullptr);
        // The flame lies on the layer beside the rocket, not inside it, so moving, hiding or
        // removing the rocket does not do the same to the flame by itself.
        EXPECT_EQ(rocket->getFire()->getParent(), scene->layer());
        EXPECT_EQ(rocket->getFire()->getLocalZOrder(), 31);
        Smoke* smoke = nullptr;
        // The rocket offers no way to its smoke, so the layer is searched. The match on the target
        // is needed because the first case's smoke may still be there during the second.
        for (platform::Node* child : scene->layer()->getChildren())
            if (auto* s = dynamic_cast<Smoke*>(child))
                if (s->getTarget() == rocket) smoke = s;
        ASSERT_NE(smoke, nullptr) << "a smoke trail behind it";
        EXPECT_EQ(smoke->getLocalZOrder(), 31);
    }
}

TEST_F(FlareGunTest, ARocketBendsItsPathTowardsAMovingCreepUntilItHitsIt) {
    mlFlareGun* gun = build<mlFlareGun>("flaregun", {500, 400});
    ASSERT_NE(gun, nullptr);
    board_test::TestCreep* target = flyer({650, 300});
    // Slower than the rocket's 150, so the rocket can catch up with it.
    target->setMoveVelocity(100);
    target->setRoute(Route{Point(650, 900)});   // climbing across the rocket's path
    gun->setTarget(target);
    mlRacket* rocket = launch(gun);

    float start = scene->time;
    std::vector<float> headings;
    // The 4 s only keep a rocket that misses from holding the test up for good; the check after
    // the loop tells the two endings apart.
    while (flying(rocket) && scene->time < start + 4) {
        Point aimedAt = target->getPosition();   // where it is when the shots move (before the creeps)
        frame();
        // The rocket may have hit during this frame, and then its route says nothing about aiming.
        if (!flying(rocket)) break;
        ASSERT_EQ(rocket->getRoute().size(), 1u);
        EXPECT_EQ(rocket->getRoute().back(), aimedAt) << "re-aimed every frame";
        headings.push_back(rocket->getRotation());
    }
    EXPECT_FALSE(flying(rocket)) << "it hit";
    // One hit of 36, the damage of level 1, and no second one from the same rocket.
    EXPECT_FLOAT_EQ(target->getHealthCurrent(), 1e6f - 36);
    ASSERT_EQ(scene->explosions.size(), 1u);
    EXPECT_LT(scene->explosions[0].distance(target->getPosition()), 5 + 20 + 10);
    ASSERT_GT(headings.size(), 10u);
    // Rotation is clockwise, so turning up makes it smaller. The creep starts 150 to the right and
    // 100 below the gun, a heading of about 34 degrees, and climbs from there.
    EXPECT_LT(headings.back(), headings.front() - 10) << "turned up after the climbing creep";
    // The creep only climbs, so the heading may only fall. A rise would mean that the rocket
    // wavers or aims at an old place.
    for (size_t i = 1; i < headings.size(); ++i) EXPECT_LE(headings[i], headings[i - 1] + 1e-3f);
    EXPECT_EQ(rocket->getFire(), nullptr) << "the flame went with the rocket";
}

TEST_F(FlareGunTest, ARocketWhoseCreepDiesFliesOnToItsLastPlaceThenStraightToTheScreenEdge) {
    mlFlareGun* gun = build<mlFlareGun>("flaregun", {500, 400});
    ASSERT_NE(gun, nullptr);
    board_test::TestCreep* target = flyer({690, 420});
    gun->setTarget(target);
    mlRacket* rocket = launch(gun);
    // At 150 a second the rocket has covered about 45 of the 190 to the creep, so it is surely
    // still in the air.
    run(0.3f);
    ASSERT_TRUE(flying(rocket));
    // Read before the removal: the rocket has to remember this place by itself once the creep is
    // gone.
    Point last = target->getPosition();
    target->setHealthCurrent(0);
    board().removeCreep(target);
    // Removing the creep must clear the rocket's pointer at once, before the next frame, or the
    // rocket would go on aiming at a creep that is no longer there.
    EXPECT_EQ(rocket->getTarget(), nullptr);
    ASSERT_EQ(rocket->getRoute().size(), 1u);
    EXPECT_EQ(rocket->getRoute().back(), last);

    float start = scene->time;
    std::vector<Point> straight;
    // From the creep's last place to the right edge it is 1366 - 690 = 676, about 4.5 s of flight,
    // so 10 s are ample.
    while (flying(rocket) && scene->time < start + 10) {
        frame();
        // An empty route marks the free flight after the last place. The positions before that are
        // left out, as they belong to the way there.
        if (rocket->getRoute().empty()) straight.push_back(rocket->getPosition());
    }
    EXPECT_FALSE(flying(rocket));
    ASSERT_GT(straight.size(), 20u);
    // Two frames of flight at 150 a second, about 6.7, are allowed for passing the point.
    EXPECT_LT(straight.front().distance(last), 150.f / 45 * 2 + 1e-3f) << "it reached the last place";
    Point course = rocket->getFreeFlightDirection();
    EXPECT_NEAR(course.length(), 1.f, 1e-5);
    for (const Point& p : straight) {
        Point off = p - straight.front();
        // As the course has length 1, the cross product is the distance of the point from the line
        // itself.
        EXPECT_NEAR(off.cross(course), 0.f, 1e-2f) << "a straight line";
    }
    ASSERT_EQ(scene->explosions.size(), 2u) << "the creep's and the rocket's";
    // The second entry is the rocket's, because the creep died first. 1366 is the right edge of
    // the screen, and the explosion may lie up to two frames of flight beyond it.
    EXPECT_GT(scene->explosions[1].x, 1366) << "it exploded leaving the screen";
    EXPECT_LT(scene->explosions[1].x, 1366 + 150.f / 45 * 2);
}

TEST_F(FlareGunTest, TheRocketFlameAndTheSmokeTrailFollowTheirRocket) {
    ParticleRacketFire* fire = ParticleRacketFire::create(5);
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->getTotalParticles(), 5);
    EXPECT_EQ(fire->getDuration(), platform::ParticleSystem::kDurationInfinity);
    EXPECT_FLOAT_EQ(fire->getLife(), 0.1f);
    EXPECT_FLOAT_EQ(fire->getLifeVar(), 0.02f);
    // 5 particles / 0.1 s of life.
    EXPECT_FLOAT_EQ(fire->getEmissionRate(), 50);
    EXPECT_EQ(fire->getAngle(), 45);
    EXPECT_EQ(fire->getAngleVar(), 0);
    EXPECT_EQ(fire->getSpeed(), 0);
    EXPECT_EQ(fire->getGravity(), Point(0, 0));
    EXPECT_EQ(fire->getRadialAccel(), 0);
    EXPECT_EQ(fire->getStartSize(), 25);
    EXPECT_EQ(fire->getStartSizeVar(), 5);
    EXPECT_EQ(fire->getEndSize(), platform::ParticleSystem::kStartSizeEqualToEndSize);
    EXPECT_EQ(fire->getStartColor().r, 0.76f);
    EXPECT_EQ(fire->getStartColor().g, 0.25f);
    EXPECT_EQ(fire->getStartColor().b, 0.12f);
    EXPECT_EQ(fire->getStartColor().a, 1.f);
    EXPECT_EQ(fire->getStartColorVar().a, 0.f);
    // Black at full opacity: with additive blending black adds nothing to the picture, so the
    // particles fade out by losing their colour.
    EXPECT_EQ(fire->getEndColor().r + fire->getEndColor().g + fire->getEndColor().b, 0.f);
    EXPECT_EQ(fire->getEndColor().a, 1.f);
    EXPECT_TRUE(fire->isBlendAdditive());
    EXPECT_EQ(fire->getPositionType(), platform::ParticleSystem::PositionType::Relative);
    EXPECT_EQ(fire->getTexture(), ImageManager::shared()->spriteFrame(kPlistCreep + "fire.png")->getTexture());

    // A stand-in rocket: the smoke stays 20 behind it along its facing.
    platform::RefPtr<platform::Node> rocket(platform::Node::create());
    scene->layer()->addChild(rocket);
    rocket->setPosition(Point(300, 300));
    platform::RefPtr<Smoke> smoke(Smoke::createSmoke(rocket, 10));
    scene->addObject(smoke, 31);
    float width = ImageManager::shared()->spriteFrame(kPlistCreep + "fire.png")->getOriginalSize().width;
    // The 10 given to createSmoke is the width wanted on the screen, so the scale depends on the
    // picture: one 40 wide would be scaled to 0.25.
    EXPECT_NEAR(smoke->getEmitter()->getScale(), 10.f / width, 1e-5);
    rocket->setRotation(90);   // facing down
    frame();
    // Facing down, behind is up: 20 above the rocket. After the turn back to 0 behind is left, so
    // 400 becomes 380.
    EXPECT_EQ(smoke->getEmitter()->getPosition(), Point(300, 320));
    rocket->setRotation(0);
    rocket->setPosition(Point(400, 300));
    frame();
    EXPECT_EQ(smoke->getEmitter()->getPosition(), Point(380, 300));

    // Leaving its parent is the sign by which the smoke learns that the rocket has gone.
    rocket->removeFromParent();
    frame();
    EXPECT_EQ(smoke->getEmitter()->getOpacity(), 0);
    // With the frame already run this is about 0.92 s after the rocket went, still short of the
    // second. The next 0.2 s carry it past.
    run(0.9f);
    EXPECT_EQ(smoke->getParent(), scene->layer()) << "lingers a second";
    run(0.2f);
    EXPECT_EQ(smoke->getParent(), nullptr) << "then goes";
}

TEST_F(FlareGunTest, BothGunsShowTheirShotsBetweenThemAndTheirTargetsOnRealCreeps) {
    // The game's creeps. What the shots add to the picture is the picture less the same moment
    // with the shots hidden.
    gameCreepsOnAMap();

    // Level 90's ground route runs from (0, 100) to (200, 100), its fly route from (0, 600) to (600, 600).
    mlAckAck* ackack = build<mlAckAck>("ackack", {170, 210});
    mlFlareGun* flaregun = build<mlFlareGun>("flaregun", {300, 470});
    ASSERT_TRUE(ackack && flaregun);
    board().upgradeTower(ackack);
    board().upgradeTower(ackack);
    board().upgradeTower(ackack);   // level 4: four barrels
    flaregun->setDrawRadiusDamage(true);
    for (const char* kind : {"rotorplane0", "rotorplane1", "plane", "tank0", "car0", "infantry"})
        ASSERT_NE(lastingCreep(kind), nullptr) << kind;
    // The shots of a gun: its bullets, their fires and smoke, and the gun's muzzle flash.
    auto shotsOf = [&](mlTower* gun) {
        std::vector<platform::Node*> parts;
        for (mlBullet* b : board().getBullets()) {
            auto* rocket = dynamic_cast<mlRacket*>(b);
            // Keeps a shot only if being a rocket and being asked about the flare gun are both
            // true or both false. For the ack-ack a rocket is skipped, and for the flare gun an
            // ordinary shell is.
            if ((rocket != nullptr) != (gun == flaregun)) continue;
            parts.push_back(b);
            // The fire is no child of its rocket, so hiding the rocket would leave it in both
            // pictures and it would drop out of the difference.
            if (rocket && rocket->getFire()) parts.push_back(rocket->getFire());
        }
        if (gun == flaregun) {
            // The smoke, too, hangs directly on the layer, and only rockets trail it, so whatever
            // is found belongs to the flare gun.
            for (platform::Node* child : scene->layer()->getChildren())
                if (dynamic_cast<Smoke*>(child)) parts.push_back(child);
        } else {
            parts.push_back(ackack->getFlash());
        }
        return parts;
    };
    // Every changed pixel lies near the line from the gun to its target, and they reach from one
    // to the other.
    auto between = [&](mlTower* gun, const char* name) {
        SCOPED_TRACE(name);
        // Ends only this lambda, but that is enough to keep the lines below from asking a missing
        // target for its place.
        ASSERT_NE(gun->getTarget(), nullptr);
        support_test::screenshot(std::string("guns-") + name);
        const Point from = gun->getPosition(), to = gun->getTarget()->getPosition();
        // No frame is run between the screenshot, the two positions and this, so they belong to
        // the same moment.
        const Difference shots = Difference::madeBy(shotsOf(gun));
        SCOPED_TRACE(::testing::Message() << shots << ", from " << from.x << "," << from.y << " to " << to.x << "," << to.y);
        EXPECT_GT(shots.pixels, 150);
        EXPECT_TRUE(picture_test::contains(picture_test::around(from, to, 40), shots.box))
            << "inside the box of gun and target";
        // The way is the share of the distance from gun to target, 0 at the gun and 1 at the
        // target, and off is the distance from the line. Slightly more than 1 is allowed, as shots
        // and their fire can reach past the target's middle.
        const picture_test::OnLine centre(shots.centre, from, to);
        EXPECT_GT(centre.way, 0.1f) << "on the way to the target";
        EXPECT_LT(centre.way, 1.1f);
        EXPECT_LT(centre.off, 25.f) << "near the line";
        EXPECT_GT(shots.gain, 10) << "bright shots and their fire over the ground";
    };

    run(1.5f);
    between(ackack, "1-ackack");
    // The flare gun is judged a second later, at 2.5 s, because it cocks for 0.8 s first and its
    // rockets need time to get under way.
    run(1.f);
    between(flaregun, "2-rockets");
    // The fire behind each rocket is orange.
    const Difference fires = Difference::madeBy(
        [&] {
            // The fires alone, without rockets and smoke, whose colours would otherwise blend into
            // the figures checked below.
            std::vector<platform::Node*> parts;
            for (mlBullet* b : board().getBullets())
                if (auto* rocket = dynamic_cast<mlRacket*>(b)) parts.push_back(rocket->getFire());
            return parts;
        }());
    EXPECT_GT(fires.pixels, 100) << "the rockets' fires: " << fires;
    EXPECT_GT(fires.colour.r, 200) << "orange: " << fires;
    // Red before green and green before blue, the same order as in the flame's starting colour of
    // 0.76, 0.25 and 0.12.
    EXPECT_GT(fires.added.r, fires.added.g + 15) << fires;
    EXPECT_GT(fires.added.g, fires.added.b) << fires;
    // Counts living particles and not Smoke objects, since a trail may be on the layer without
    // having given off a single puff.
    int puffs = 0;
    for (platform::Node* child : scene->layer()->getChildren())
        if (auto* smoke = dynamic_cast<Smoke*>(child)) puffs += smoke->getEmitter()->getParticleCount();
    EXPECT_GT(puffs, 0) << "smoke behind the rockets";
}
