/*
 * Checks how a unit walks its route, turns, dies of lingering damage and has the hits it takes
 * counted. Most tests need no board: they call move, rotate or update directly on a unit whose
 * death and arrival are only counted. The last test creates a scene first, because the damage
 * totals by kind are kept on its board.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "game/mlObject.h"

using namespace board_test;

namespace {

// Replaces both hooks with counters, so a death or an arrival has no other effect and the unit can
// still be examined afterwards.
class Walker : public mlObject {
public:
    int deaths = 0;
    int finishes = 0;
    void death() override { ++deaths; }
    void onFinishRoute() override { ++finishes; }
};

// Holds the unit's first reference and gives it up at the end of the scope. A holder must not be
// copied, since both copies would release the same unit.
struct WalkerHolder {
    Walker* w = new Walker();
    ~WalkerHolder() { w->release(); }
    Walker* operator->() { return w; }
};

}  // namespace

TEST(mlObjectTest, WalkingDropsThePointsWithinOneStepAndMovesAFullStep) {
    // Speed 120 over 0.1 s makes a step of 12. In the second row the points at 3, 6 and 9 all lie
    // within it and are dropped, then the unit goes 12 of the 41 toward (9, 40) and stops near
    // (2.63, 11.71). In the fourth row it passes its last point at 5 and stops at 12. At speed 0
    // the step is 0, so a point 5 away is never within reach.
    struct Case {
        const char* what;
        Route route;
        float speed, dt;
        Point position;
        size_t pointsLeft;
        int finishes;
    } cases[] = {
        {"a point closer than the step is dropped", {{10, 0}, {50, 0}}, 120, 0.1f, {12, 0}, 1, 0},
        // Each point is measured from where the unit stands: (9, 40) is 41 away.
        {"several points in one step", {{3, 0}, {6, 0}, {9, 0}, {9, 40}}, 120, 0.1f, Point(9, 40) * (12.f / 41), 1, 0},
        {"a point farther than the step stays", {{30, 0}}, 120, 0.1f, {12, 0}, 1, 0},
        {"past the last point: one more step, then the end", {{5, 0}}, 120, 0.1f, {12, 0}, 0, 1},
        {"speed 0 never arrives", {{5, 0}}, 0, 0.1f, {0, 0}, 1, 0},
    };
    for (const Case& c : cases) {
        WalkerHolder w;
        w->setMoveVelocity(c.speed);
        w->setRoute(c.route);
        w->move(c.dt);
        EXPECT_NEAR(w->getPosition().x, c.position.x, 1e-4) << c.what;
        EXPECT_NEAR(w->getPosition().y, c.position.y, 1e-4) << c.what;
        EXPECT_EQ(w->getRoute().size(), c.pointsLeft) << c.what;
        EXPECT_EQ(w->finishes, c.finishes) << c.what;
    }
}

TEST(mlObjectTest, TurningClosesAShareOfTheDifferenceTheShortWay) {
    WalkerHolder w;
    w->setDirection(90);
    w->rotate(0.1f);
    // In 0.1 s the unit closes 27 of 90 degrees, a share of 0.3, so the steps get smaller as it
    // nears the wanted direction.
    EXPECT_FLOAT_EQ(w->getRotation(), 27);

    // setDirection stores the equivalent angle that lies within half a turn of the current
    // rotation. From 10, a wanted 350 becomes -10, a turn of 20 back instead of 340 forward, and
    // from 170, -170 becomes 190. The rotation must therefore be set before the direction.
    struct Case {
        float rotation, wanted, stored;
    } cases[] = {{10, 350, -10}, {170, -170, 190}, {0, 180, 180}, {0, 540, 180}, {-90, 45, 45}};
    for (const Case& c : cases) {
        WalkerHolder u;
        u->setRotation(c.rotation);
        u->setDirection(c.wanted);
        EXPECT_FLOAT_EQ(u->getDirection(), c.stored) << c.rotation << " -> " << c.wanted;
    }

    WalkerHolder still;
    still->setDirection(0.01f);
    still->rotate(1);
    EXPECT_EQ(still->getRotation(), 0) << "0.01 degrees or less is not corrected";
    // With turning disallowed, even a difference of 40 degrees leaves the rotation alone.
    still->setAllowRotation(false);
    still->setDirection(40);
    still->rotate(1);
    EXPECT_EQ(still->getRotation(), 0);
}

TEST(mlObjectTest, FarOffOrEndlessAnglesAndTurningRatesLeaveTheFacingSane) {
    // 36000090 is 100000 turns plus 90, but floats of that size are 4 apart, so exactly 90 can't
    // be expected. At 1e30, subtracting 360 doesn't change the value at all, and a loop that takes
    // off one turn at a time would never end.
    struct Case {
        const char* what;
        float rotation, wanted;
        float stored;   // NAN: any angle within half a turn of the rotation
    } cases[] = {
        {"a whole number of turns away", 0, 36000090.f, NAN},
        {"past the float's resolution", 0, 1e30f, NAN},
        {"endless", 30, INFINITY, 30},
        {"endless the other way", 30, -INFINITY, 30},
        {"not a number", 30, NAN, 30},
    };
    for (const Case& c : cases) {
        WalkerHolder u;
        u->setRotation(c.rotation);
        u->setDirection(c.wanted);   // must return
        // NAN is unequal even to itself, so the marker has to be found with isnan. A wanted angle
        // that is infinite or not a number falls back to the current rotation of 30.
        if (std::isnan(c.stored)) EXPECT_LE(std::fabs(u->getDirection() - c.rotation), 180.f) << c.what;
        else EXPECT_FLOAT_EQ(u->getDirection(), c.stored) << c.what;
    }
    WalkerHolder spinner;
    // An infinite rate must not reach the rotation: the next setDirection measures from it and
    // would have no finite angle to start at.
    spinner->setAngleVelocity(-INFINITY);
    spinner->setDirection(90);
    spinner->rotate(0.1f);
    EXPECT_TRUE(std::isfinite(spinner->getRotation()));
    spinner->setDirection(45);   // and a later turn still returns
    EXPECT_TRUE(std::isfinite(spinner->getDirection()));
}

TEST(mlObjectTest, AUnitKilledByLingeringDamageStillMovesInThatFrameOnlyAtExactlyZero) {
    // update deals the lingering damage first, 10 * 0.1 = 1. Health 1 drops to exactly 0: the unit
    // dies but still walks and turns. Health 0.5 drops below 0, so it dies and stays put, and
    // health 2 survives with 1.
    struct Case {
        float health;
        bool moves;
    } cases[] = {{1, true}, {0.5f, false}, {2, true}};
    for (const Case& c : cases) {
        WalkerHolder w;
        w->setHealthCurrent(c.health);
        w->setMoveVelocity(10);
        w->setRoute({{100, 0}});
        // A route and a turn are both pending, so a unit that stays still does so because of its
        // health.
        w->setDirection(90);
        w->effects().extendedDamageRate = 10;
        w->effects().extendedDamageTimeLeft = 5;
        w->update(0.1f);
        EXPECT_EQ(w->deaths, c.health <= 1 ? 1 : 0) << c.health;
        EXPECT_EQ(w->getPosition().x > 0, c.moves) << c.health;
        EXPECT_EQ(w->getRotation() != 0, c.moves) << c.health;
    }
}

TEST(mlObjectTest, HitsAreBookedByTheShootersKindButLingeringDamageIsNot) {
    RecordingScene* scene = new RecordingScene();
    WalkerHolder victim;
    victim->setHealthCurrent(100);
    victim->effects().armor = 2;
    WalkerHolder laser;
    laser->setName("laser");
    laser->effects().damage = 10;
    laser->effects().fireRate = 2;
    laser->effects().fireTime = 3;
    // The factor applies after armour: (10 - 2) * 0.5 = 4, where scaling first would give 3. It
    // leaves the lingering part alone, which is 2 * 3 = 6 s at 6 per second.
    victim->applyDamage(laser.w, 0.5f);
    EXPECT_FLOAT_EQ(victim->getHealthCurrent(), 96);
    EXPECT_FLOAT_EQ(scene->board.getDamageByKind().at("laser"), 4);
    // One second of burning takes the full 6, from 96 to 90, while the total for laser stays at 4.
    victim->update(1);
    EXPECT_FLOAT_EQ(victim->getHealthCurrent(), 90);
    EXPECT_EQ(scene->board.getDamageByKind().size(), 1u);
    EXPECT_FLOAT_EQ(scene->board.getDamageByKind().at("laser"), 4);

    WalkerHolder nameless;
    nameless->effects().damage = 50;
    victim->applyDamage(nameless.w);
    EXPECT_EQ(scene->board.getDamageByKind().size(), 1u) << "a damager without a name is not counted";
    delete scene;
}
