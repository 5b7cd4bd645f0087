// Debris bursts: the flight, the landing and the skid of the pieces, their shadows, the end of the
// burst's updates, and the field's limit of 20 live bursts with older debris painted into the ground.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <list>

#include "PanelFixture.h"
#include "platform/Scheduler.h"
#include "scenes/BattleEffects.h"
#include "scenes/Fragment.h"

using namespace platform;
using panel_test::PanelFixture;

namespace {

class FragmentTest : public PanelFixture {
protected:
    // Every burst made here flies for 0.9 s with throws of 50 up to 200. The frame counts and
    // ranges in the tests below rest on these values.
    Fragment* burst(const Point& at, int count = 10) {
        Fragment* b = Fragment::create(at, count, 0.9f, 50.f, 200.f);
        field->addChild(b, 0);
        return b;
    }
    static bool updating(Node* n) { return director()->getScheduler()->isUpdateScheduled(n); }
    int burstsOnField() const {
        int n = 0;
        // The pieces and shadows are children of the field too, so the cast picks out the bursts
        // among them.
        for (Node* child : field->getChildren()) n += dynamic_cast<Fragment*>(child) != nullptr;
        return n;
    }
};

}  // namespace

TEST_F(FragmentTest, TenPiecesFlyFromTheOriginAndAllLandAfterTheFlightTime) {
    Fragment* b = burst(Point(500, 400));
    ASSERT_EQ(b->getPieces().size(), 10u);
    EXPECT_EQ(childrenAt(Fragment::kZPieceInAir), 10);
    EXPECT_EQ(childrenAt(Fragment::kZShadow), 10);
    for (const auto& shadow : b->getShadows()) {
        EXPECT_EQ(shadow->getColor(), Color3B(0, 0, 0));
        EXPECT_EQ(shadow->getOpacity(), 128);
        EXPECT_EQ(shadow->getPosition(), Point(500, 400));
    }
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(b->getPieces()[i]->getSpriteFrame(), b->getShadows()[i]->getSpriteFrame()) << "same picture";
    EXPECT_TRUE(updating(b));

    frames(40);   // 0.889 s
    EXPECT_EQ(b->getFlying(), 10);
    frames(1);    // 0.911 s
    EXPECT_EQ(b->getFlying(), 0);
    // The list keeps its entries after the landing and the pointers in it become null, so code
    // that reads a shadow has to check it first.
    for (const auto& shadow : b->getShadows()) EXPECT_EQ(shadow, nullptr);
    EXPECT_EQ(childrenAt(Fragment::kZShadow), 0) << "the shadows are gone";
    EXPECT_EQ(childrenAt(Fragment::kZPieceInAir), 0);
    EXPECT_EQ(childrenAt(Fragment::kZPieceLanded), 10) << "the pieces lie under every unit";
    EXPECT_FALSE(updating(b)) << "a burst on the ground costs nothing per frame";
    for (size_t i = 0; i < 10; ++i) {
        // A landing is noticed at the first frame after 0.9 s, so a piece may have gone beyond its
        // throw by up to one frame's travel, speed / 45. The tolerance below allows for that.
        const Fragment::Part& part = b->getParts()[i];
        EXPECT_GE(part.distance, 50.f);
        EXPECT_LT(part.distance, 200.f);
        EXPECT_NEAR(b->getPieces()[i]->getPosition().distance(Point(500, 400)), part.distance, part.speed / 45.f + 0.01f)
            << "it came down where its throw ended";
        EXPECT_EQ(b->getPieces()[i]->getScale(), 1.f);
    }
}

TEST_F(FragmentTest, ThePieceGrowsToItsPeakHalfWayAndShorterThrowsPeakHigher) {
    struct Case {
        float distance;
        float t;   // share of the throw done
        float size;
    };
    // The size is 1 plus the share of the throw to its nearer end, times 1 + (maxDistance /
    // distance)^(1/8). For a throw of 50 out of 200 that factor is 2.189, so half way gives 1 +
    // 0.5 * 2.189 = 2.0946. For a throw of 200 the factor is 2 and the peak is 2.
    const float k50 = 1.f + std::pow(4.f, 0.125f);   // 2.189
    const Case cases[] = {
        {50, 0.5f, 2.0946f}, {200, 0.5f, 2.f},     {100, 0.5f, 2.0453f}, {50, 0.25f, 1.f + 0.25f * k50},
        {50, 0.f, 1.f},      {50, 1.f, 1.f},       {50, 1.7f, 1.f},      {200, 0.75f, 1.5f},
    };
    for (const Case& c : cases) {
        Fragment::Part part;
        part.start = Point(10, 20);
        part.distance = c.distance;
        part.maxDistance = 200.f;
        // (0.6, -0.8) has length 1, so this point lies exactly distance * t from the start. With t
        // = 1.7 it is beyond the end, where the size stays 1.
        const Point at = part.start + Point(0.6f, -0.8f) * (c.distance * c.t);
        EXPECT_NEAR(Fragment::computeSizeFragment(part, at), c.size, 1e-4f) << c.distance << " at " << c.t;
    }
    Fragment::Part none;   // a throw of no length stays on the ground
    EXPECT_EQ(Fragment::computeSizeFragment(none, Point(3, 4)), 1.f);
}

TEST_F(FragmentTest, ThrowsLandAfterTheFlightTimeWhateverTheirLength) {
    for (int i = 0; i < 200; ++i) {
        Fragment::Part p = Fragment::createPart(Point(1, 2), 0.9f, 50.f, 200.f);
        ASSERT_EQ(p.start, Point(1, 2));
        ASSERT_EQ(p.maxDistance, 200.f);
        ASSERT_GE(p.distance, 50.f);
        ASSERT_LT(p.distance, 200.f);
        // The speed is fitted to the length: a throw of 90 flies at 100 per second. That is why
        // all pieces of a burst land together.
        ASSERT_FLOAT_EQ(p.speed * 0.9f, p.distance);
        ASSERT_GE(p.angle, 0.f);
        ASSERT_LT(p.angle, 6.2831855f);
    }
}

TEST_F(FragmentTest, AShadowDriftsDownRightWithHeightAndALandedPieceSkidsThirtyUnitsOnAndSettles) {
    for (float s : {1.f, 0.5f}) {
        SCOPED_TRACE(s);
        DesignScale = s;
        Fragment* b = burst(Point(400, 300), 1);
        const Fragment::Part& part = b->getParts()[0];
        Sprite* piece = b->getPieces()[0].get();
        const Point direction(std::cos(part.angle), std::sin(part.angle));

        frames(15);   // in the air
        Sprite* shadow = b->getShadows()[0].get();
        ASSERT_NE(shadow, nullptr);
        const float height = (piece->getScale() - 1.f) * 20.f * s;
        // 15 frames are 0.333 s, about 0.37 of the flight. Even the longest throw then has a scale
        // of about 1.74 and a height near 14.8 * s.
        EXPECT_GT(height, 10.f * s);
        const Point offset = shadow->getPosition() - piece->getPosition();
        // The shadow is displaced along (2, -1) / sqrt(5), a direction of length 1, so its
        // distance from the piece equals the height.
        EXPECT_NEAR(offset.x, height * 2.f / std::sqrt(5.f), 1e-3f);
        EXPECT_NEAR(offset.y, -height / std::sqrt(5.f), 1e-3f);
        EXPECT_EQ(shadow->getScale(), piece->getScale());

        EXPECT_EQ(piece->getOpacity(), 255) << "a piece in the air is seen in full";
        while (b->getFlying() > 0) frames(1);
        const Point landing = piece->getPosition();
        // A piece that slows evenly to rest averages half its speed, so the skid of 30 * s takes
        // twice that length over the speed. For a speed of 100 and s = 1 that is 0.6 s; the extra
        // 0.05 s covers the frame steps.
        seconds((30.f * s / part.speed) * 2.f + 0.05f);
        EXPECT_EQ(piece->getOpacity(), Fragment::kSettledOpacity) << "at rest it has settled into the ground";
        const Point skid = piece->getPosition() - landing;
        EXPECT_NEAR(skid.x, direction.x * 30.f * s, 1e-2f);
        EXPECT_NEAR(skid.y, direction.y * 30.f * s, 1e-2f);
        b->removeFromParent();
    }
}

TEST_F(FragmentTest, ABurstTakesItsPiecesAlongWhenItGoesAndPausesOffTheScene) {
    Fragment* b = burst(Point(300, 300));
    frames(5);
    field->removeFromParent();   // the battle scene is covered (paused)
    EXPECT_FALSE(updating(b));
    const Point before = b->getPieces()[0]->getPosition();
    frames(5);
    EXPECT_EQ(b->getPieces()[0]->getPosition(), before);
    scene->addChild(field);
    EXPECT_TRUE(updating(b)) << "still in the air: it goes on";

    field->removeChild(b);   // the only reference: the burst is destroyed
    // The pieces and shadows hang on the field and not on the burst, so removing the burst would
    // leave them behind if it did not take them out itself.
    EXPECT_EQ(childrenAt(Fragment::kZPieceInAir), 0);
    EXPECT_EQ(childrenAt(Fragment::kZShadow), 0);
    EXPECT_EQ(field->getChildrenCount(), 0u);
}

TEST_F(FragmentTest, TheTwentyFirstBurstPaintsTheOldestIntoTheGround) {
    RenderTexture* ground = groundCanvas();
    std::list<Node*> fragments;
    const Point old(200, 200), fresh(1000, 550);

    BattleEffects::createFragments(fragments, field, ground, old);
    seconds(2.f);   // landed and skidded
    auto* oldest = dynamic_cast<Fragment*>(fragments.front());
    ASSERT_NE(oldest, nullptr);
    EXPECT_EQ(oldest->getParent(), field);
    EXPECT_EQ(oldest->getLocalZOrder(), BattleEffects::kZFragments);
    // The resting places are copied now because the burst and its pieces will be gone when the
    // painted ground is checked.
    std::vector<Point> lying;
    for (const auto& piece : oldest->getPieces()) lying.push_back(piece->getPosition());

    // With the first burst these make exactly 20, which is still within the limit, so nothing may
    // be painted yet.
    for (int i = 0; i < 19; ++i) BattleEffects::createFragments(fragments, field, ground, fresh);
    EXPECT_EQ(fragments.size(), 20u);
    EXPECT_EQ(burstsOnField(), 20);
    EXPECT_FALSE(read(ground).markedNear(old.x, old.y, 230.f)) << "nothing painted yet";

    BattleEffects::createFragments(fragments, field, ground, fresh);
    EXPECT_EQ(fragments.size(), 20u);
    EXPECT_EQ(burstsOnField(), 20) << "the field never holds more than 20";
    // Only the address is compared here; the burst has left the field and must not be accessed
    // through this pointer.
    EXPECT_EQ(std::find(fragments.begin(), fragments.end(), oldest), fragments.end());
    EXPECT_EQ(childrenAt(Fragment::kZPieceLanded), 0) << "the old pieces left the field";
    const auto pixels = read(ground);
    for (const Point& p : lying) {
        if (p.x < 6 || p.y < 6) continue;   // thrown off the ground's edge
        EXPECT_TRUE(pixels.markedNear(p.x, p.y, 6.f)) << "debris at " << p.x << "," << p.y;
    }
    EXPECT_FALSE(pixels.markedNear(fresh.x, fresh.y, 20.f)) << "the live bursts are not painted";

    for (int i = 0; i < 5; ++i) BattleEffects::createFragments(fragments, field, ground, fresh);
    EXPECT_EQ(fragments.size(), 20u);
    EXPECT_EQ(burstsOnField(), 20);
    // No frame has run since these bursts were made, so all 20 are still in the air with 10 pieces
    // and 10 shadows each.
    EXPECT_EQ(childrenAt(Fragment::kZPieceInAir), 200);
    EXPECT_EQ(childrenAt(Fragment::kZShadow), 200) << "a burst painted in the air takes its shadows along";
    EXPECT_TRUE(read(ground).markedNear(fresh.x, fresh.y, 20.f)) << "and leaves its pieces in the ground where they were";
}
