/*
 * Draws one node holding several shapes and probes single pixels of the finished frame, just
 * inside and just outside each outline. Points are in design space with y up, and 100 is added to
 * both coordinates for the node's position.
 */
#include <gtest/gtest.h>

#include "DrawFixture.h"
#include "platform/DrawNode.h"

using namespace platform;

namespace {

class DrawNodeTest : public DrawFixture {};

}  // namespace

TEST_F(DrawNodeTest, ShapesFillWhereTheyShouldInTheNodesSpace) {
    DrawNode* d = DrawNode::create();
    d->setPosition(100, 100);   // every shape moves with the node
    d->drawLine(Vec2(0, 0), Vec2(200, 0), 10, Color4F(1, 0, 0, 1));
    d->drawSolidCircle(Vec2(50, 100), 30, Color4F(0, 1, 0, 1));
    d->drawCircle(Vec2(150, 100), 30, Color4F(0, 0, 1, 1), 6);
    d->drawSolidRect(Vec2(250, 0), Vec2(300, 40), Color4F(1, 1, 0, 0.5f));
    d->drawPolygon({Vec2(350, 0), Vec2(400, 0), Vec2(375, 50)}, Color4F(1, 1, 1, 1), 4, Color4F(1, 0, 1, 1));
    scene->addChild(d);

    Picture p = frame();
    // A width of 10 reaches 5 to either side of y = 100, so 103 is covered and 108 is not.
    EXPECT_TRUE(near(p.at(200, 103), 255, 0, 0)) << "inside the line";
    EXPECT_TRUE(near(p.at(200, 108), 0, 0, 0)) << "beyond its half width";
    EXPECT_TRUE(near(p.at(150, 200), 0, 255, 0)) << "disc centre";
    // The disc's top is at 200 + 30 = 230; the probes at 228 and 233 keep clear of the edge
    // pixels, whose colour may be blended.
    EXPECT_TRUE(near(p.at(150, 228), 0, 255, 0)) << "disc edge";
    EXPECT_TRUE(near(p.at(150, 233), 0, 0, 0));
    EXPECT_TRUE(near(p.at(250, 230), 0, 0, 255)) << "on the ring";
    EXPECT_TRUE(near(p.at(250, 200), 0, 0, 0)) << "inside the ring";
    // Yellow at half alpha over black: 255 × 0.5 gives about 128.
    EXPECT_TRUE(near(p.at(375, 120), 128, 128, 0)) << "half-transparent rectangle";
    EXPECT_TRUE(near(p.at(475, 115), 255, 255, 255)) << "polygon inside";
    EXPECT_TRUE(near(p.at(475, 101), 255, 0, 255)) << "polygon border";

    d->setOpacity(0);
    EXPECT_TRUE(near(frame().at(150, 200), 0, 0, 0)) << "the node's opacity applies";
    // Restored before clear, so that the black pixel below can only come from the missing shapes.
    d->setOpacity(255);
    d->clear();
    EXPECT_TRUE(d->isEmpty());
    EXPECT_TRUE(near(frame().at(150, 200), 0, 0, 0));
}
