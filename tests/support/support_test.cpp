/*
 * Checks the small helpers for text conversion, splitting, angles, hit tests on nodes and the
 * singleton template. Most are plain functions fed with literal values; the hit test builds a
 * little node tree, whose nodes are handed back when the fixture clears the autorelease pool after
 * the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/AutoreleasePool.h"
#include "platform/Node.h"
#include "support/support.h"

// Nodes made outside a frame go back when the test ends, as they would at the end of a frame.
class SupportTest : public ::testing::Test {
protected:
    void TearDown() override { platform::AutoreleasePool::getInstance()->clear(); }
};

TEST_F(SupportTest, ConversionsReadDataFileTextLikeTheCLibrary) {
    EXPECT_EQ(strToInt(""), 0);
    EXPECT_EQ(strToInt("abc"), 0);
    EXPECT_EQ(strToInt("12abc"), 12);
    EXPECT_EQ(strToInt("  -7"), -7);
    EXPECT_FLOAT_EQ(strToFloat(""), 0.f);
    EXPECT_FLOAT_EQ(strToFloat("2.5e1xyz"), 25.f);
    EXPECT_EQ(strToPoint("15x-20.5"), Point(15, -20.5f));
    // Without an "x" the text is no point at all and gives (0, 0), not (15, 0); with one, an empty
    // side counts as 0.
    EXPECT_EQ(strToPoint("15"), Point(0, 0));
    EXPECT_EQ(strToPoint("x7"), Point(0, 7));
    EXPECT_EQ(floatToStr(1), "1.00");
    EXPECT_EQ(intToStr(-5), "-5");
}

TEST_F(SupportTest, SplitKeepsEmptyPiecesButNotATrailingOne) {
    struct Case {
        std::string text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"ackack,laser,", {"ackack", "laser"}},
        {"", {""}},
        {"tesla", {"tesla"}},
        {"a,,b", {"a", "", "b"}},
        {" a , b", {" a ", " b"}},
    };
    for (const Case& c : cases) {
        // The entry already in the list shows that split() appends and doesn't clear. Note the two
        // edge cases: an empty text gives one empty piece, but a comma at the end adds none.
        std::vector<std::string> out{"kept"};
        split(out, c.text);
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(out, expected) << "'" << c.text << "'";
    }
}

TEST_F(SupportTest, DirectionsFollowTheClockwiseRotationConvention) {
    // The y axis points up and angles grow clockwise, so the result is atan2(y, x) in degrees with
    // its sign turned: (1, -1) gives -45, hence 45.
    struct Case {
        Point v;
        float degrees;
    } cases[] = {{{1, 0}, 0}, {{0, -1}, 90}, {{0, 1}, -90}, {{-1, 0}, -180}, {{1, -1}, 45}};
    for (const Case& c : cases) EXPECT_NEAR(getDirectionByVector(c.v), c.degrees, 1e-4) << c.v.x << "," << c.v.y;
    EXPECT_NEAR(getAngle(Point(0, 1), Point(1, 0)), 90, 1e-4);

    // Unlike split(), this call replaces what the list held: (9, 9) must be gone. Four points from
    // angle 0 lie 90 degrees apart, running counterclockwise.
    std::vector<Point> p{{9, 9}};
    computePointsByRadius(p, 10, 4, 0);
    ASSERT_EQ(p.size(), 4u);
    const Point expected[] = {{10, 0}, {0, 10}, {-10, 0}, {0, -10}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(p[i].x, expected[i].x, 1e-4);
        EXPECT_NEAR(p[i].y, expected[i].y, 1e-4);
    }
}

TEST_F(SupportTest, PointInNodeTestsBoxesStrictlyAndDescendants) {
    platform::Node* root = platform::Node::create();
    platform::Node* box = platform::Node::create();
    platform::Node* far = platform::Node::create();
    root->addChild(box);
    box->addChild(far);
    box->setContentSize(platform::Size(10, 10));
    box->setPosition(100, 100);
    far->setContentSize(platform::Size(4, 4));
    far->setPosition(50, 0);   // world (150..154, 100..104)
    EXPECT_TRUE(checkPointInNode(box, Point(105, 105)));
    EXPECT_FALSE(checkPointInNode(box, Point(100, 105))) << "an edge is outside";
    EXPECT_TRUE(checkPointInNode(box, Point(152, 102))) << "a descendant's box counts";
    // This point lies in the gap between the two boxes, 110 to 150 in x, so the boxes are tested
    // one by one and not as one enclosing area.
    EXPECT_FALSE(checkPointInNode(box, Point(130, 102)));
}

namespace {
// Passing itself as the template argument gives this type an instance of its own, shared with no
// other singleton.
struct Service : mlSinglton<Service> {
    int value = 0;
};
}  // namespace

TEST_F(SupportTest, SingletonIsOneInstance) {
    mlSinglton<Service>::shared()->value = 3;
    EXPECT_EQ(mlSinglton<Service>::shared()->value, 3);
    EXPECT_EQ(mlSinglton<Service>::shared(), mlSinglton<Service>::shared());
}
