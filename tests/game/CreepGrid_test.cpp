// The board's range queries against a plain walk over its creep list, on crowds laid out at
// random: the same creeps, in the same order, before and after moves, removals and size changes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "BoardFixture.h"

using namespace board_test;

namespace {

class CreepGridTest : public BoardFixture {
protected:
    std::vector<mlCreep*> targetsByWalk(const mlObject* shooter) {
        std::vector<mlCreep*> out;
        for (mlCreep* creep : board().getCreeps())
            if (board().checkAvailableTarget(creep, shooter)) out.push_back(creep);
        return out;
    }
    std::vector<mlCreep*> areaByWalk(const Point& point, float radius) {
        std::vector<mlCreep*> out;
        for (mlCreep* creep : board().getCreeps())
            if (creep->getPosition().distance(point) <= radius) out.push_back(creep);
        return out;
    }
    static float uniform(float from, float to) { return from + float(drand48()) * (to - from); }
    // Mostly over the field, some far off it, some on cell edges.
    static Point somewhere() {
        switch (lrand48() % 6) {
        case 0: return Point(uniform(-3000, 4000), uniform(-3000, 4000));
        case 1: return Point(float(lrand48() % 24) * 64.f, float(lrand48() % 14) * 64.f);
        default: return Point(uniform(-100, 1466), uniform(-100, 868));
        }
    }

    // Every query of a number of shooters and areas, each against the walk.
    void expectQueriesMatchTheWalk(int queries) {
        TestShooter* gun = new TestShooter();
        std::vector<mlCreep*> found;
        for (int q = 0; q < queries; ++q) {
            const Point at = somewhere();
            const float radius = q % 17 == 0 ? 1e7f : q % 13 == 0 ? 0.f : uniform(1, 400);
            gun->setPosition(at);
            gun->setRadiusDamage(radius);
            gun->setIsCanShootByNormalTarget(q % 3 != 1);
            gun->setIsCanShootByFlyTarget(q % 3 != 2);
            board().getAvailableTargets(found, gun);
            ASSERT_EQ(found, targetsByWalk(gun)) << "shooter at " << at.x << "," << at.y << " range " << radius;
            board().getCreepsInArea(found, at, radius);
            ASSERT_EQ(found, areaByWalk(at, radius)) << "area at " << at.x << "," << at.y << " radius " << radius;

            // A creep just touching the range, along an axis and on the diagonal.
            if (q % 5 == 0 && !board().getCreeps().empty()) {
                mlCreep* edge = board().getCreeps()[size_t(lrand48()) % board().getCreeps().size()];
                const float touch = radius + edge->getRadiusBody();
                edge->setPosition(q % 2 ? at + Point(touch, 0) : at + Point(touch, touch) * 0.70710678f);
                board().getAvailableTargets(found, gun);
                ASSERT_EQ(found, targetsByWalk(gun));
            }
        }
        gun->release();
    }
};

}  // namespace

TEST_F(CreepGridTest, RangeQueriesOnRandomCrowdsMatchAWalkOverTheList) {
    board().loadLevel(90);
    for (int round = 0; round < 4; ++round) {
        srand48(100 + round);
        // Crowds on both sides of the size where the board starts using the grid.
        const int crowd = round == 0 ? 20 : round == 1 ? 40 : 300;
        while (int(board().getCreeps().size()) < crowd) {
            mlCreep* creep = board().createCreep(lrand48() % 3 ? "testwalker" : "testflyer", RouteSubType::main, 0);
            creep->setPosition(somewhere());
        }
        expectQueriesMatchTheWalk(150);

        // Moves, including back into the same cell, and away to far off places.
        for (mlCreep* creep : board().getCreeps())
            if (lrand48() % 2) creep->setPosition(lrand48() % 4 ? creep->getPosition() + Point(uniform(-70, 70), uniform(-70, 70)) : somewhere());
        expectQueriesMatchTheWalk(100);

        // Creeps leave the field (killed), a new one comes, one grows far beyond the others.
        for (int k = 0; k < crowd / 4; ++k) {
            mlCreep* creep = board().getCreeps()[size_t(lrand48()) % board().getCreeps().size()];
            creep->setHealthCurrent(0);
            board().removeCreep(creep);
        }
        board().createCreep("testwalker", RouteSubType::main, 0)->setPosition(somewhere());
        board().getCreeps()[size_t(lrand48()) % board().getCreeps().size()]->setRadiusBody(600);
        expectQueriesMatchTheWalk(100);
    }
}

TEST_F(CreepGridTest, ACreepOffTheBoardIsNoLongerFoundAndTheBoardStartsAfreshAfterClearing) {
    board().loadLevel(90);
    std::vector<mlCreep*> crowd;
    for (int i = 0; i < 40; ++i) {
        crowd.push_back(board().createCreep("testwalker", RouteSubType::main, 0));
        crowd.back()->setPosition(Point(500, 500));
    }
    mlCreep* gone = crowd[7];
    gone->retain();
    gone->setHealthCurrent(0);
    board().removeCreep(gone);
    std::vector<mlCreep*> found;
    board().getCreepsInArea(found, Point(500, 500), 1);
    EXPECT_EQ(found.size(), 39u);
    EXPECT_EQ(std::count(found.begin(), found.end(), gone), 0);
    gone->setPosition(Point(501, 500));   // a removed creep that still moves is not entered again
    board().getCreepsInArea(found, Point(500, 500), 5);
    EXPECT_EQ(std::count(found.begin(), found.end(), gone), 0);
    EXPECT_EQ(gone->gridMembership().grid, nullptr);

    board().clear();
    for (mlCreep* creep : crowd) EXPECT_EQ(creep == gone ? nullptr : creep->gridMembership().grid, nullptr);
    board().loadLevel(90);
    for (int i = 0; i < 40; ++i) board().createCreep("testwalker", RouteSubType::main, 0)->setPosition(Point(100, 100));
    board().getCreepsInArea(found, Point(500, 500), 10);
    EXPECT_TRUE(found.empty()) << "the creeps of the last battle are gone from the grid";
    board().getCreepsInArea(found, Point(100, 100), 0);
    EXPECT_EQ(found, board().getCreeps());
    gone->release();
}
