// Spawn: children together, the longest sets the duration, shorter ones end on their own time.

#include "ActionFixture.h"
#include "platform/Actions.h"

using namespace platform;

namespace {
using SpawnTest = ActionFixture;
}

TEST_F(SpawnTest, ChildrenRunTogetherAndShorterOnesFinishOnTime) {
    Node* node = addNode();
    node->setOpacity(255);
    int calls = 0;
    auto* spawn = Spawn::create({MoveBy::create(1.f, Vec2(10, 0)), FadeTo::create(0.5f, 0),
                                 CallFunc::create([&] { ++calls; })});
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(spawn->getDuration(), 1.f);
    node->runAction(spawn);
    frame(0.25f);
    EXPECT_EQ(node->getPositionX(), 2.5f);
    EXPECT_EQ(node->getOpacity(), 128);
    EXPECT_EQ(calls, 1);
    frame(0.5f);   // past the fade's end: it lands on 0
    EXPECT_EQ(node->getPositionX(), 7.5f);
    EXPECT_EQ(node->getOpacity(), 0);
    frame(0.5f);
    EXPECT_EQ(node->getPositionX(), 10.f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SpawnTest, MovesOfTheSameNodeAddUp) {
    // Two relative moves at once (or a move while the game shifts the node) combine.
    Node* node = addNode();
    node->runAction(Spawn::create({MoveBy::create(1.f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(0, 10))}));
    frame(0.25f);
    EXPECT_EQ(node->getPosition(), Vec2(2.5f, 5));
    node->setPositionX(node->getPositionX() + 100);
    frame(0.75f);
    EXPECT_EQ(node->getPosition(), Vec2(110, 10));
}
