#include <gtest/gtest.h>

#include "platform/AutoreleasePool.h"
#include "platform/Director.h"
#include "platform/Node.h"
#include "platform/Scene.h"

using namespace platform;

namespace {
constexpr float kEps = 1e-3f;
}

// Nodes made outside a frame go back when the test ends, as they would at the end of a frame.
class NodeTest : public ::testing::Test {
protected:
    void TearDown() override { platform::AutoreleasePool::getInstance()->clear(); }
};

TEST_F(NodeTest, TransformHonoursAnchorClockwiseRotationAndNonUniformScale) {
    Node* parent = Node::create();
    Node* n = Node::create();
    parent->addChild(n);
    parent->setPosition(100, 50);
    n->setContentSize(Size(40, 20));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setPosition(10, 0);
    n->setRotation(90);   // clockwise: +x turns to −y
    n->setScale(2.f, 3.f);
    // The anchor (content centre) sits at the position.
    Vec2 centre = n->convertToWorldSpace(Vec2(20, 10));
    EXPECT_NEAR(centre.x, 110, kEps);
    EXPECT_NEAR(centre.y, 50, kEps);
    // One content unit along +x from the centre: scaled by 2 and turned to −y.
    Vec2 right = n->convertToWorldSpace(Vec2(21, 10));
    EXPECT_NEAR(right.x, 110, kEps);
    EXPECT_NEAR(right.y, 48, kEps);
    // Round trip.
    Vec2 back = n->convertToNodeSpace(right);
    EXPECT_NEAR(back.x, 21, kEps);
    EXPECT_NEAR(back.y, 10, kEps);
    // The bounding box in the parent: 40×20 scaled to 80×60, turned a quarter: 60 wide, 80 high.
    Rect box = n->getBoundingBox();
    EXPECT_NEAR(box.size.width, 60, kEps);
    EXPECT_NEAR(box.size.height, 80, kEps);
    EXPECT_NEAR(box.getMidX(), 10, kEps);
}

TEST_F(NodeTest, ChildrenOrderByZThenInsertionAndLookUpByTagAndName) {
    Node* root = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    root->addChild(a, 1, 7);
    root->addChild(b, -1, "bee");
    root->addChild(c, 1);
    ASSERT_EQ(root->getChildren().size(), 3u);
    EXPECT_EQ(root->getChildren()[0], b);
    EXPECT_EQ(root->getChildren()[1], a);
    EXPECT_EQ(root->getChildren()[2], c);
    EXPECT_EQ(root->getChildByTag(7), a);
    EXPECT_EQ(root->getChildByName("bee"), b);
    root->reorderChild(a, 1);   // re-ordering puts it after its equals
    EXPECT_EQ(root->getChildren()[2], a);
    root->removeChildByTag(7);
    EXPECT_EQ(root->getChildByTag(7), nullptr);
    EXPECT_EQ(root->getChildrenCount(), 2u);
}

TEST_F(NodeTest, OpacityCascadesToChildrenColourOnlyWhenAsked) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    parent->setColor(Color3B(255, 0, 0));
    EXPECT_EQ(child->getDisplayedColor(), Color3B::white());
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 0));
}

TEST_F(NodeTest, AParentEnteringOrLeavingTakesItsChildrenAlong) {
    Director::getInstance()->reset();
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    Node* late = Node::create();
    parent->addChild(late);
    EXPECT_TRUE(late->isRunning()) << "a child added to a running parent enters at once";
    parent->retain();
    scene->removeChild(parent);
    EXPECT_FALSE(child->isRunning());
    EXPECT_FALSE(late->isRunning());
    parent->release();
    Director::getInstance()->reset();
}
