// Repeat and RepeatForever: rounds back to back with no time lost at the joins, instant actions once
// per round, and a forever action that is never done.

#include "ActionFixture.h"
#include "platform/Actions.h"

using namespace platform;

namespace {
using RepeatTest = ActionFixture;
}

TEST_F(RepeatTest, RoundsFollowEachOtherWithoutLosingTime) {
    Node* node = addNode();
    int rounds = 0;
    auto* repeat = Repeat::create(
        Sequence::create({MoveBy::create(0.5f, Vec2(10, 0)), CallFunc::create([&] { ++rounds; })}), 3);
    ASSERT_NE(repeat, nullptr);
    EXPECT_EQ(repeat->getDuration(), 1.5f);
    node->runAction(repeat);
    frame(0.75f);   // one join crossed: the second round already has 0.25 s
    EXPECT_EQ(rounds, 1);
    EXPECT_EQ(node->getPositionX(), 15.f);
    frame(0.5f);
    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(node->getPositionX(), 25.f);
    frame(10.f);    // the last round ends; the rest of the frame is dropped
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(node->getPositionX(), 30.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // One long frame over every round of an instant action.
    rounds = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++rounds; }), 4));
    frame(1.f / 45);
    EXPECT_EQ(rounds, 4);
    frames(2, 1.f / 45);
    EXPECT_EQ(rounds, 4);
}

TEST_F(RepeatTest, ForeverCarriesTheTimeLeftIntoTheNextRound) {
    Node* node = addNode();
    int rounds = 0;
    node->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(0.5f, Vec2(10, 0)), CallFunc::create([&] { ++rounds; })})));
    frames(3, 0.375f);   // 1.125 s: two rounds and a quarter of the third
    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(node->getPositionX(), 22.5f);
    frame(1.f);          // one frame over two whole joins
    EXPECT_EQ(rounds, 4);
    EXPECT_EQ(node->getPositionX(), 42.5f);
    frames(450, 1.f / 45);
    EXPECT_EQ(rounds, 24);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "never done";
}

TEST_F(RepeatTest, ForeverStopsWhenARoundRemovesTheNode) {
    Node* node = addNode();
    int rounds = 0;
    node->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] {
        ++rounds;
        node->removeFromParent();
    })})));
    frame(2.f);
    frames(3, 0.25f);
    EXPECT_EQ(rounds, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(RepeatTest, BadArgumentsGiveNull) {
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(Repeat::create(DelayTime::create(1.f), 0), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
}
