#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CreepFixture.h"
#include "Picture.h"
#include "game/IndicatorNode.h"
#include "game/Infantry.h"
#include "game/Tank.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/resources.h"

using namespace creep_test;

namespace {

// The level of tests/data/waves: route 0 runs right along y = 100 from x = 0 to 1000, route 1
// comes in from the right at y = 400 and turns straight down at x = 600, route 2 is a flight path
// along y = 600.
constexpr int kLevelRoads = 70;

float wrapped(float degrees) {
    float a = std::fmod(degrees, 360.f);
    return a < 0 ? a + 360.f : a;
}

class CreepsTest : public CreepFixture {};

}  // namespace

TEST_F(CreepsTest, ACreepWalksItsLaneAtTheCatalogueSpeedTimesTheDesignScale) {
    struct Case {
        std::string kind;
        float scale;
        float laneY;   // before scaling
        int z;
    } cases[] = {{"car0", 1.f, 100, 10}, {"car0", 0.5f, 100, 10}, {"rotorplane0", 1.f, 600, 99998}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind + " at scale " + std::to_string(c.scale));
        board().clear();
        DesignScale = c.scale;
        board().loadLevel(kLevelRoads);
        mlCreep* unit = creep(c.kind, RouteSubType::main, 0);
        float speed = catalogueValue(c.kind, "velocitymove") * c.scale;
        ASSERT_GT(speed, 0);
        EXPECT_FLOAT_EQ(unit->getMoveVelocity(), speed);
        EXPECT_EQ(unit->getLocalZOrder(), c.z) << "ground units at 10, air units at 99998";
        EXPECT_EQ(unit->getPosition(), Point(0, c.laneY * c.scale)) << "it starts on the first point of its lane";

        frames(45);
        EXPECT_NEAR(unit->getPosition().x, speed, 1e-2f);
        EXPECT_FLOAT_EQ(unit->getPosition().y, c.laneY * c.scale);
    }
}

TEST_F(CreepsTest, TheBodyFacesTheCourseAndTurnsTheShortWaySmoothlyAtACorner) {
    board().loadLevel(kLevelRoads);
    mlCreep* unit = creep("car0", RouteSubType::main, 1);
    // It enters facing its first leg, to the left.
    EXPECT_FLOAT_EQ(wrapped(unit->getRotation()), 180.f);

    // Walk to the corner at x = 600: the wanted direction becomes straight down (90 degrees).
    int guard = 0;
    while (wrapped(unit->getDirection()) > 91.f && ++guard < 1000) frame();
    ASSERT_LT(guard, 1000);
    EXPECT_NEAR(wrapped(unit->getDirection()), 90.f, 1.f);
    EXPECT_NEAR(unit->getDirection() - unit->getRotation(), -90.f, 1.f)
        << "from facing left, a quarter turn back is the short way down";

    // Each frame closes angleVelocity × dt of the remaining turn; the body turns, the creep node
    // itself never does.
    for (int i = 0; i < 3; ++i) {
        float rotation = unit->getRotation();
        float wanted = unit->getDirection();
        frame();
        EXPECT_NEAR(unit->getRotation(), rotation + unit->getAngleVelocity() * (wanted - rotation) * kFrame, 1e-3f);
    }
    EXPECT_EQ(unit->getSkin()->getRotation(), unit->getRotation());
    EXPECT_EQ(unit->platform::Node::getRotation(), 0.f);

    frames(90);
    EXPECT_NEAR(wrapped(unit->getRotation()), 90.f, 1.f) << "two seconds later it heads down the road";
}

TEST_F(CreepsTest, EachKindPutsItsBodyShadowAndHealthBarOnTheFieldAndTakesThemAlong) {
    struct Case {
        std::string kind;
        int skinZ, shadowZ;   // shadowZ 0: no shadow
        Point indicatorOffset, shadowOffset;
        float skinScale;
    } cases[] = {
        {"infantrysecond", 10, 9, {0, 15}, {3, -3}, -1},
        {"beret", 10, 9, {0, 15}, {3, -3}, -1},
        {"rotorplane1", 99998, 99997, {0, 0}, {40, -40}, 0.8f},
        {"plane", 99998, 99997, {0, 0}, {50, -50}, 0.7f},
        {"tank2", 10, 9, {0, 35}, {5, -2}, 1.f},
        {"car1", 10, 0, {0, 0}, {0, 0}, -1},
    };
    board().loadLevel(kLevelRoads);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        mlCreep* unit = creep(c.kind, RouteSubType::left, 0);
        EXPECT_EQ(unit->getName(), c.kind);
        EXPECT_FLOAT_EQ(unit->getHealthTotal(), catalogueValue(c.kind, "health"));
        EXPECT_FLOAT_EQ(unit->getHealthCurrent(), unit->getHealthTotal());
        EXPECT_FLOAT_EQ(unit->getRadiusBody(), catalogueValue(c.kind, "bodyradius"));
        EXPECT_FLOAT_EQ(unit->effects().armor, catalogue()->getEffect(c.kind)->armor);
        EXPECT_EQ(unit->getBodyType() == BodyType::meat, catalogue()->getParam(c.kind, "bodytype") == "meat");

        ASSERT_NE(unit->getSkin(), nullptr);
        EXPECT_EQ(unit->getSkin()->getParent(), scene->layer());
        EXPECT_EQ(unit->getSkin()->getLocalZOrder(), c.skinZ);
        if (c.skinScale > 0) {
            EXPECT_FLOAT_EQ(unit->getSkin()->getScale(), c.skinScale);
        }
        EXPECT_EQ(unit->getIndicator()->getParent(), scene->layer());
        EXPECT_EQ(unit->getIndicator()->getLocalZOrder(), 100000);
        if (c.shadowZ) {
            ASSERT_NE(unit->getShadow(), nullptr);
            EXPECT_EQ(unit->getShadow()->getLocalZOrder(), c.shadowZ);
        } else {
            EXPECT_EQ(unit->getShadow(), nullptr);
        }

        frames(20);
        Point at = unit->getPosition();
        EXPECT_GT(at.x, 0.f);
        EXPECT_EQ(unit->getSkin()->getPosition(), at);
        EXPECT_EQ(unit->getIndicator()->getPosition(), at + c.indicatorOffset);
        if (c.shadowZ) {
            EXPECT_EQ(unit->getShadow()->getPosition(), at + c.shadowOffset);
            EXPECT_EQ(unit->getShadow()->getRotation(), unit->getSkin()->getRotation());
        }
    }
}

TEST_F(CreepsTest, EverySoldierKindWalksThroughItsOwnEightFramesInAStride) {
    board().loadLevel(kLevelRoads);
    for (const std::string kind : {"infantrysecond", "marine", "beret"}) {
        SCOPED_TRACE(kind);
        mlCreep* unit = creep(kind, RouteSubType::main, 0);
        auto* skin = dynamic_cast<platform::Sprite*>(unit->getSkin());
        ASSERT_NE(skin, nullptr);
        std::vector<platform::SpriteFrame*> want;
        for (int n = 1; n <= 8; ++n) {
            want.push_back(ImageManager::shared()->spriteFrame(kPlistCreep + kind + "/move" + std::to_string(n) + ".png"));
            ASSERT_NE(want.back(), nullptr) << "move" << n;
        }
        // One stride lasts 1.1 to 1.3 s: over 1.1 s the skin shows the frames in order, once each.
        std::vector<platform::SpriteFrame*> seen;
        for (int f = 0; f < 50; ++f) {
            if (seen.empty() || seen.back() != skin->getSpriteFrame()) seen.push_back(skin->getSpriteFrame());
            frame();
        }
        EXPECT_EQ(seen, want);
    }
}

TEST_F(CreepsTest, TheHealthBarShowsTheShareOfHealthLeft) {
    board().loadLevel(kLevelRoads);
    mlCreep* unit = creep("tank", RouteSubType::main, 0);
    unit->setHealthTotal(200);
    unit->setHealthCurrent(200);
    IndicatorNode* bar = unit->getIndicator();
    // Placed on whole pixels, so that each pixel of the bar is one pixel of its picture.
    bar->setPosition(platform::Vec2(400, 300));
    const auto row = [](const picture_test::Picture& p, int y) {
        std::string colours;   // g green, r red, - neither, one letter a pixel across the bar's place
        for (int x = 383; x < 417; ++x) {
            const unsigned char* c = p.at(x, y);
            colours += c[0] == 0 && c[1] == 192 && c[2] == 0 ? 'g' : c[0] == 220 && c[1] == 0 && c[2] == 0 ? 'r' : '-';
        }
        return colours;
    };
    const auto bars = [](int green, int red) { return "--" + std::string(green, 'g') + std::string(red, 'r') + "--"; };
    struct Case {
        float healthLeft;   // of 200; below 0 an overkill, given to the bar itself
        float progress;
        std::string shown;
    };
    // The red part in whole thirtieths of the bar, rounded: three quarters left shows 22 of 30 green.
    for (const Case& c : {Case{200, 1.f, bars(30, 0)}, Case{150, 0.75f, bars(22, 8)}, Case{20, 0.1f, bars(3, 27)},
                          Case{-50, 0.f, bars(0, 30)}}) {
        SCOPED_TRACE("health left " + std::to_string(c.healthLeft));
        if (c.healthLeft >= 0) unit->onDamage(unit->getHealthCurrent() - c.healthLeft);
        else bar->setProgress(c.healthLeft / 200);
        EXPECT_FLOAT_EQ(bar->getProgress(), c.progress);
        // One quad: the bar is a single sprite, solid on all four rows and clear above and below.
        ASSERT_EQ(bar->getChildren().size(), 1u);
        const picture_test::Picture p = picture_test::Picture::ofRunningScene();
        for (int y = 300; y < 304; ++y) EXPECT_EQ(row(p, y), c.shown) << "row " << y;
        EXPECT_EQ(row(p, 299).find_first_of("gr"), std::string::npos);
        EXPECT_EQ(row(p, 304).find_first_of("gr"), std::string::npos);
    }
}

// What a creep that goes is worth is the board's rule (GameBoardTest): here, real creeps walk off the
// end of their route in their time, or die, with their effect and the money shown, and take their
// parts with them.
TEST_F(CreepsTest, ACreepLeavesAtTheEndOfItsRouteOrWhenKilledWithItsEffectAndItsParts) {
    struct Case {
        std::string kind;
        bool killed;
        const char* effect;
    } cases[] = {{"car0", false, ""}, {"car0", true, "explosion"}, {"marine", true, "cloud"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind + (c.killed ? " killed" : " arriving"));
        board().clear();
        scene->calls.clear();
        board().loadLevel(kLevelRoads);
        mlCreep* unit = creep(c.kind, RouteSubType::main, 0);
        unit->setCost(25);

        int steps = 0;
        if (c.killed) {
            frames(10);
            unit->onDamage(unit->getHealthCurrent());
        } else {
            while (!board().getCreeps().empty() && ++steps < 2000) frame();
            // 1000 units at the car's speed, removed in the frame it passes the last point.
            EXPECT_NEAR(steps, std::ceil(1000.f / catalogueValue(c.kind, "velocitymove") * 45.f), 2.f);
        }
        EXPECT_TRUE(board().getCreeps().empty());
        EXPECT_EQ(scene->called("add 25"), c.killed);
        if (c.killed) {
            EXPECT_TRUE(scene->called(c.effect));
        }
        EXPECT_EQ(unit->getSkin()->getParent(), nullptr) << "its parts leave the field with it";
        EXPECT_EQ(unit->getIndicator()->getParent(), nullptr);
        EXPECT_EQ(unit->getParent(), nullptr);
    }
}

TEST_F(CreepsTest, AnInfantryEntryPutsALeaderAndTwoCompanionsWithItsRewardAndHealthOnTheField) {
    board().loadLevel(kLevelRoads);
    board().startGame();
    int guard = 0;
    while (board().getCreeps().empty() && ++guard < 200) frame();
    ASSERT_EQ(board().getCreeps().size(), 3u);

    Infantry* leader = nullptr;
    for (mlCreep* c : board().getCreeps())
        if (c->getName() == "infantry") leader = dynamic_cast<Infantry*>(c);
    ASSERT_NE(leader, nullptr);
    ASSERT_NE(leader->getLeft(), nullptr);
    ASSERT_NE(leader->getRight(), nullptr);

    // Route position 1 of the ground routes: the road that turns down. The wave put the leader on
    // the main lane; the companions take the lanes beside it.
    const TripleRoute& road = board().getCreepsRoutes()[1];
    struct Expect {
        mlCreep* unit;
        RouteSubType lane;
        const Route& route;
    } expected[] = {{leader, RouteSubType::main, road.main},
                    {leader->getLeft(), RouteSubType::left, road.left},
                    {leader->getRight(), RouteSubType::right, road.right}};
    float health = 2 * catalogueValue("infantry", "health");
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.unit->getName() + " " + std::to_string(int(e.lane)));
        EXPECT_EQ(e.unit->getName(), e.unit == leader ? "infantry" : "infantrysecond");
        EXPECT_EQ(e.unit->getRouteSubType(), e.lane);
        EXPECT_EQ(e.unit->getPosition(), e.route.front());
        EXPECT_EQ(e.unit->getRoute().back(), e.route.back());
        EXPECT_EQ(e.unit->getCost(), 7u) << "the entry's reward";
        EXPECT_FLOAT_EQ(e.unit->getHealthTotal(), health) << "the leader's health, scaled by the entry";
        EXPECT_FLOAT_EQ(e.unit->getHealthCurrent(), health);
    }

    // Each is a creep of its own: killing the leader leaves the companions walking.
    leader->onDamage(health);
    EXPECT_EQ(board().getCreeps().size(), 2u);
}

TEST_F(CreepsTest, ATankSwivelsItsTurretEveryFourToSixSecondsWithinTwentyDegrees) {
    board().loadLevel(kLevelRoads);
    Tank* tank = dynamic_cast<Tank*>(creep("tank", RouteSubType::main, 0));
    ASSERT_NE(tank, nullptr);
    frames(175);   // 3.9 s
    EXPECT_EQ(tank->getTurret()->getRotation(), 0.f);
    // The first swivel starts before 6 s and takes 1.5 s; the second is not due before 8 s.
    frames(167);   // 7.6 s
    float angle = tank->getTurret()->getRotation();
    EXPECT_NE(angle, 0.f);
    EXPECT_GE(angle, -20.f);
    EXPECT_LT(angle, 20.f);
}
