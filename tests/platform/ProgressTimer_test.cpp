/*
 * Draws progress timers over a four-coloured texture and checks which part of the picture shows
 * for a type, midpoint, direction and percentage. One test reads pixels at chosen points, another
 * adds up the area of the timer's triangles without drawing, and the rest cover a trimmed sprite
 * frame, clamped settings and a timer without a picture. The expected values are worked out for a
 * texture of 2 × 2 units, scaled where it is drawn, so they change with the texture, the scale or
 * the position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "DrawFixture.h"
#include "platform/ProgressTimer.h"
#include "platform/Sprite.h"

using namespace platform;

namespace {

// A point in scene coordinates, y up, and the colour expected there; black marks a place the timer
// leaves uncovered.
struct Probe {
    float x, y;
    Rgba color;
};

const Rgba R{255, 0, 0, 255}, G{0, 255, 0, 255}, B{0, 0, 255, 255}, W{255, 255, 255, 255}, K{0, 0, 0, 255};

class ProgressTimerTest : public DrawFixture {
protected:
    // A timer of the quadrant texture (red, green / blue, white) drawn 100 × 100 from (100, 100):
    // red top left, green top right, blue bottom left, white bottom right around (150, 150).
    ProgressTimer* place(Sprite* sprite, float scale = 50) {
        ProgressTimer* timer = ProgressTimer::create(sprite);
        // With the anchor in the lower left corner, 2 × 2 units times 50 cover exactly 100 to 200
        // on both axes, so a percentage reads directly as an offset from 100.
        timer->setAnchorPoint(Vec2(0, 0));
        timer->setPosition(100, 100);
        timer->setScale(scale);
        scene->addChild(timer);
        return timer;
    }
};

// Area covered by a timer's triangles.
float area(const std::vector<Vertex>& v) {
    // Half the absolute cross product of two sides gives a triangle's area whatever its winding:
    // (0, 0), (2, 0), (0, 2) gives 2. An overlap counts twice, so triangles lying on each other
    // show up as too much area. An empty list gives 0.
    float sum = 0.f;
    for (size_t i = 0; i + 2 < v.size(); i += 3)
        sum += std::fabs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) - (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) * 0.5f;
    return sum;
}

}  // namespace

TEST_F(ProgressTimerTest, ShowsThePartOfThePictureTheTypeAndPercentageGive) {
    using T = ProgressTimer::Type;
    struct Case {
        const char* name;
        T type;
        Vec2 midpoint, rate;
        float percentage;
        bool reverse;
        std::vector<Probe> probes;
    };
    // Bars are cut by length: 30 % from the left ends at x 130, between the probes at 120 and 140,
    // and 50 % from the middle spans 125 to 175. Radial timers sweep clockwise from straight up
    // around the midpoint: 12.5 % is 45 degrees, so (164, 187), about 21 degrees from the top, is
    // lit and (188, 164), about 70 degrees, is not.
    const std::vector<Case> cases = {
        {"bar from the left, 30 %", T::Bar, {0, 0.5f}, {1, 0}, 30, false,
         {{120, 120, B}, {120, 180, R}, {140, 120, K}, {180, 180, K}}},
        {"bar from the right, 30 %", T::Bar, {1, 0.5f}, {1, 0}, 30, false,
         {{180, 120, W}, {180, 180, G}, {160, 120, K}, {120, 180, K}}},
        {"bar from the left reversed grows from the right", T::Bar, {0, 0.5f}, {1, 0}, 30, true,
         {{180, 120, W}, {120, 120, K}}},
        {"bar from the middle, 50 %", T::Bar, {0.5f, 0.5f}, {1, 0}, 50, false,
         {{130, 120, B}, {170, 180, G}, {120, 120, K}, {180, 180, K}}},
        {"bar upward, 40 %", T::Bar, {0.5f, 0}, {0, 1}, 40, false,
         {{120, 120, B}, {180, 135, W}, {120, 160, K}, {180, 145, K}}},
        {"bar on both axes, 50 %", T::Bar, {0.5f, 0.5f}, {1, 1}, 50, false,
         {{130, 130, B}, {170, 170, G}, {120, 150, K}, {150, 180, K}}},
        {"bar at 0 %", T::Bar, {0, 0.5f}, {1, 0}, 0, false, {{102, 150, K}, {150, 150, K}}},
        {"bar at 100 %", T::Bar, {0, 0.5f}, {1, 0}, 100, false, {{105, 105, B}, {195, 195, G}}},
        {"radial 12.5 %: twelve to half past one", T::Radial, {0.5f, 0.5f}, {1, 1}, 12.5f, false,
         {{164, 187, G}, {188, 164, K}, {140, 180, K}}},
        {"radial 25 %: the upper right quarter", T::Radial, {0.5f, 0.5f}, {1, 1}, 25, false,
         {{175, 175, G}, {125, 175, K}, {175, 125, K}, {125, 125, K}}},
        {"radial 75 %", T::Radial, {0.5f, 0.5f}, {1, 1}, 75, false,
         {{175, 175, G}, {175, 125, W}, {125, 125, B}, {125, 175, K}}},
        {"radial 25 % reversed: the upper left quarter", T::Radial, {0.5f, 0.5f}, {1, 1}, 25, true,
         {{125, 175, R}, {175, 175, K}, {125, 125, K}}},
        {"radial 100 %", T::Radial, {0.5f, 0.5f}, {1, 1}, 100, false,
         {{125, 175, R}, {175, 175, G}, {125, 125, B}, {175, 125, W}}},
        {"radial 0 %", T::Radial, {0.5f, 0.5f}, {1, 1}, 0, false, {{175, 175, K}, {125, 175, K}}},
        {"radial around the lower left corner, 12.5 %", T::Radial, {0, 0}, {1, 1}, 12.5f, false,
         {{120, 180, R}, {115, 140, B}, {180, 120, K}, {170, 140, K}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last row's timer stands in the same place and would show through where the new one
        // is empty.
        scene->removeAllChildren();
        ProgressTimer* timer = place(Sprite::createWithTexture(quadrants()));
        ASSERT_NE(timer, nullptr);
        timer->setType(c.type);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setReverseDirection(c.reverse);
        timer->setPercentage(c.percentage);
        Picture p = frame();
        for (const Probe& probe : c.probes)
            EXPECT_TRUE(near(p.at(probe.x, probe.y), probe.color.r, probe.color.g, probe.color.b, 0))
                << "at (" << probe.x << ", " << probe.y << ")";
    }
}

TEST_F(ProgressTimerTest, TheTrianglesCoverTheSweptShareOfThePicture) {
    using T = ProgressTimer::Type;
    struct Case {
        T type;
        Vec2 midpoint;
        float percentage;
        float share;
    };
    // Around the upper right corner the picture lies between 180 and 270 degrees of the sweep, so
    // nothing is covered at 50 %, half at 62.5 % and the whole from 75 % on.
    const std::vector<Case> cases = {
        {T::Bar, {0, 0.5f}, 37, 0.37f},       {T::Radial, {0.5f, 0.5f}, 12.5f, 0.125f},
        {T::Radial, {0.5f, 0.5f}, 62.5f, 0.625f}, {T::Radial, {0.5f, 0.5f}, 100, 1.f},
        {T::Radial, {0.3f, 0.8f}, 100, 1.f},  {T::Radial, {1, 1}, 50, 0.f},   // the picture lies in the last quarter
        {T::Radial, {1, 1}, 62.5f, 0.5f},     {T::Radial, {1, 1}, 87.5f, 1.f},
    };
    Texture* texture = quadrants();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.type)) + " at " + std::to_string(c.percentage));
        // This timer gets no scale and no parent: its triangles are measured in the picture's own
        // units.
        ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(texture));
        timer->setType(c.type);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(Vec2(1, 0));
        timer->setPercentage(c.percentage);
        EXPECT_NEAR(area(timer->getTriangles()), c.share * 4.f, 1e-4f);   // the picture is 2 × 2
    }
}

// A trimmed frame: the 2 × 2 texture is the right half of an original 4 × 2 picture. The bar's
// share is of the whole picture, so at 50 % from the left nothing is drawn and at 75 % the left
// half of the texture.
TEST_F(ProgressTimerTest, ABarOfATrimmedFrameCountsTheWholePicture) {
    // The offset of (1, 0) moves the texture's centre from 2 to 3 in the 4 units of width, so it
    // fills 2 to 4.
    Sprite* sprite = Sprite::createWithSpriteFrame(SpriteFrame::create(quadrants(), Rect(0, 0, 2, 2), Vec2(1, 0), Size(4, 2)));
    ProgressTimer* timer = place(sprite, 25);   // 100 × 50 on screen; the texture covers x 150..200
    EXPECT_EQ(timer->getContentSize(), Size(4, 2));
    timer->setType(ProgressTimer::Type::Bar);
    timer->setMidpoint(Vec2(0, 0.5f));
    timer->setBarChangeRate(Vec2(1, 0));
    // The bar ends at x 150, just where the texture begins. Measured on the texture alone it would
    // reach 175 and light the probe at 160.
    timer->setPercentage(50);
    Picture p = frame();
    EXPECT_TRUE(near(p.at(160, 140), 0, 0, 0, 0));
    // Now the bar ends at x 175, between the probes at 170 and 185.
    timer->setPercentage(75);
    p = frame();
    EXPECT_TRUE(near(p.at(160, 140), 255, 0, 0, 0)) << "red texel";
    EXPECT_TRUE(near(p.at(170, 110), 0, 0, 255, 0)) << "blue texel";
    EXPECT_TRUE(near(p.at(185, 140), 0, 0, 0, 0)) << "past 75 %";
    EXPECT_TRUE(near(p.at(140, 140), 0, 0, 0, 0)) << "the trimmed margin";

    // The timer's colour and opacity tint what it draws.
    timer->setColor(Color3B(128, 128, 128));
    timer->setOpacity(255);
    p = frame();
    EXPECT_TRUE(near(p.at(160, 140), 128, 0, 0));
}

TEST_F(ProgressTimerTest, SettingsAreClampedAndANullSpriteMakesNoTimer) {
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
    ProgressTimer* timer = ProgressTimer::create(Sprite::create());
    EXPECT_EQ(timer->getType(), ProgressTimer::Type::Radial);
    EXPECT_EQ(timer->getAnchorPoint(), Vec2(0.5f, 0.5f));
    timer->setPercentage(150);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
    timer->setPercentage(-5);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0);
    // Each component is clamped to 0..1 on its own.
    timer->setMidpoint(Vec2(-1, 2));
    EXPECT_EQ(timer->getMidpoint(), Vec2(0, 1));
    // The clamping above left the percentage at 0, where a timer shows nothing anyway; 50 makes
    // the missing picture the cause.
    timer->setPercentage(50);
    EXPECT_TRUE(timer->getTriangles().empty()) << "a sprite without a picture shows nothing";
}
