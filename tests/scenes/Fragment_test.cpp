// Debris bursts: the flight, the landing and the skid of the pieces, their shadows, the end of the
// burst's updates, the pieces fading away after they land or lost under a tree's crown, and the
// field's limit of 20 live bursts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <list>

#include "PanelFixture.h"
#include "platform/Scheduler.h"
#include "scenes/BattleEffects.h"
#include "scenes/Fragment.h"
#include "scenes/GameGS.h"
#include "support/ImageManager.h"
#include "support/resources.h"

using namespace platform;
using panel_test::PanelFixture;

namespace {

// Puts bursts on the panel's field and counts what they add there. Pieces and shadows are children
// of the field, not of their burst, so they are counted by z order and the bursts by type.
class FragmentTest : public PanelFixture {
protected:
    // Every burst made here flies for 0.9 s with throws of 50 to 200 units. The field owns it, so
    // the pointer holds only while the burst is on the field.
    Fragment* burst(const Point& at, int count = 10) {
        Fragment* b = Fragment::create(at, count, 0.9f, 50.f, 200.f);
        field->addChild(b, 0);
        return b;
    }
    // Tells whether a burst still asks for a call each frame; it should stop once nothing moves or
    // when the field leaves the scene.
    static bool updating(Node* n) { return director()->getScheduler()->isUpdateScheduled(n); }
    // The field also holds pieces and shadows, so only children that really are bursts add one.
    int burstsOnField() const {
        int n = 0;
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

    // The flight time of 0.9 s lies between frame 40 and frame 41, so all ten pieces have to come
    // down in the same frame, however far they fly.
    frames(40);   // 0.889 s
    EXPECT_EQ(b->getFlying(), 10);
    frames(1);    // 0.911 s
    EXPECT_EQ(b->getFlying(), 0);
    // The list keeps its length after the landing and only its entries become null, so an index
    // stays valid for part, piece and shadow alike.
    for (const auto& shadow : b->getShadows()) EXPECT_EQ(shadow, nullptr);
    EXPECT_EQ(childrenAt(Fragment::kZShadow), 0) << "the shadows are gone";
    EXPECT_EQ(childrenAt(Fragment::kZPieceInAir), 0);
    EXPECT_EQ(childrenAt(Fragment::kZPieceLanded), 10) << "the pieces lie under every unit";
    EXPECT_FALSE(updating(b)) << "a burst on the ground costs nothing per frame";
    for (size_t i = 0; i < 10; ++i) {
        const Fragment::Part& part = b->getParts()[i];
        EXPECT_GE(part.distance, 50.f);
        EXPECT_LT(part.distance, 200.f);
        // A landing can be off by the way flown in one frame, speed / 45. A throw of 180 units has
        // a speed of 180 / 0.9 = 200, which allows 4.44 units.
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
    // The expected size is 1 + min(t, 1 - t) * k, with k = 1 + (maxDistance / distance)^0.125. For
    // a throw of 50 out of 200, k is 2.189 and the peak 1 + 0.5 * 2.189 = 2.0946; for the longest
    // throw k is 2 and the peak 2. A share beyond 1, such as 1.7, counts as landed and gives 1.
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
        // (0.6, -0.8) has length 1, so the point lies exactly distance * t from the start.
        const Point at = part.start + Point(0.6f, -0.8f) * (c.distance * c.t);
        EXPECT_NEAR(Fragment::computeSizeFragment(part, at), c.size, 1e-4f) << c.distance << " at " << c.t;
    }
    Fragment::Part none;   // a throw of no length stays on the ground
    EXPECT_EQ(Fragment::computeSizeFragment(none, Point(3, 4)), 1.f);
}

TEST_F(FragmentTest, ThrowsLandAfterTheFlightTimeWhateverTheirLength) {
    // Distance and angle differ from throw to throw, so the ranges are checked on many of them.
    // The upper ends are excluded: no throw reaches 200 units or a full turn.
    for (int i = 0; i < 200; ++i) {
        Fragment::Part p = Fragment::createPart(Point(1, 2), 0.9f, 50.f, 200.f);
        ASSERT_EQ(p.start, Point(1, 2));
        ASSERT_EQ(p.maxDistance, 200.f);
        ASSERT_GE(p.distance, 50.f);
        ASSERT_LT(p.distance, 200.f);
        // Speed follows from distance, which is why all pieces land together: 50 units give 55.6 a
        // second, 200 would give 222.
        ASSERT_FLOAT_EQ(p.speed * 0.9f, p.distance);
        ASSERT_GE(p.angle, 0.f);
        ASSERT_LT(p.angle, 6.2831855f);
    }
}

TEST_F(FragmentTest, AShadowDriftsDownRightWithHeightAndALandedPieceSkidsThirtyUnitsOnAndSettles) {
    for (float s : {1.f, 0.5f}) {
        SCOPED_TRACE(s);
        // Set before the burst is made. Heights and the skid are expected to shrink with it, so
        // everything measured below carries the factor `s`.
        DesignScale = s;
        Fragment* b = burst(Point(400, 300), 1);
        const Fragment::Part& part = b->getParts()[0];
        Sprite* piece = b->getPieces()[0].get();
        const Point direction(std::cos(part.angle), std::sin(part.angle));

        frames(15);   // in the air
        Sprite* shadow = b->getShadows()[0].get();
        ASSERT_NE(shadow, nullptr);
        const float height = (piece->getScale() - 1.f) * 20.f * s;
        // After 15 frames 0.333 / 0.9 = 0.37 of the throw is done. Even the longest throw then has
        // a size of 1 + 0.37 * 2 = 1.74, a height of 14.8 * s.
        EXPECT_GT(height, 10.f * s);
        const Point offset = shadow->getPosition() - piece->getPosition();
        // The shadow lies off the piece along (2, -1), scaled to length 1 by the root of 5. A
        // height of 15 moves it by about (13.4, -6.7).
        EXPECT_NEAR(offset.x, height * 2.f / std::sqrt(5.f), 1e-3f);
        EXPECT_NEAR(offset.y, -height / std::sqrt(5.f), 1e-3f);
        EXPECT_EQ(shadow->getScale(), piece->getScale());

        EXPECT_EQ(piece->getOpacity(), 255) << "a piece in the air is seen in full";
        while (b->getFlying() > 0) frames(1);
        // Read at once, because the skid carries the piece on in the following frames.
        const Point landing = piece->getPosition();
        // An even slowdown from the flight speed to rest takes twice as long as the same way at
        // full speed: 30 units at a speed of 100 need 0.6 s. The 0.05 s are a margin.
        seconds((30.f * s / part.speed) * 2.f + 0.05f);
        EXPECT_EQ(piece->getOpacity(), Fragment::kSettledOpacity) << "at rest it has settled into the ground";
        const Point skid = piece->getPosition() - landing;
        EXPECT_NEAR(skid.x, direction.x * 30.f * s, 1e-2f);
        EXPECT_NEAR(skid.y, direction.y * 30.f * s, 1e-2f);
        // It lies a moment, then fades away and leaves the field.
        seconds(Fragment::kRestTime - 0.1f);
        EXPECT_EQ(piece->getOpacity(), Fragment::kSettledOpacity) << "still resting";
        EXPECT_EQ(b->getShown(), 1);
        // The first 0.1 s finish the rest, then half the fade runs. Margins and whole frames shift
        // the exact moment, so the opacity is checked against a range.
        seconds(0.1f + Fragment::kFadeTime / 2.f);
        EXPECT_GT(piece->getOpacity(), 40);
        EXPECT_LT(piece->getOpacity(), 130) << "fading";
        seconds(Fragment::kFadeTime / 2.f + 0.05f);
        // The piece can still be asked after leaving the field, because the burst holds its own
        // reference to it.
        EXPECT_EQ(piece->getParent(), nullptr) << "gone from the field";
        EXPECT_EQ(b->getShown(), 0);
        EXPECT_EQ(childrenAt(Fragment::kZPieceLanded), 0);
        // Takes the burst off so that the second pass starts with an empty field and its counts
        // fit.
        b->removeFromParent();
    }
}

TEST_F(FragmentTest, ABurstTakesItsPiecesAlongWhenItGoesAndPausesOffTheScene) {
    Fragment* b = burst(Point(300, 300));
    // Five frames are 0.11 s, well before the landing, so the burst still has updates to pause and
    // to resume.
    frames(5);
    field->removeFromParent();   // the battle scene is covered (paused)
    EXPECT_FALSE(updating(b));
    const Point before = b->getPieces()[0]->getPosition();
    frames(5);
    EXPECT_EQ(b->getPieces()[0]->getPosition(), before);
    scene->addChild(field);
    EXPECT_TRUE(updating(b)) << "still in the air: it goes on";

    field->removeChild(b);   // the only reference: the burst is destroyed
    EXPECT_EQ(childrenAt(Fragment::kZPieceInAir), 0);
    EXPECT_EQ(childrenAt(Fragment::kZShadow), 0);
    // The field must be entirely empty: pieces and shadows sit on it beside the burst and would
    // stay if the burst did not take them off.
    EXPECT_EQ(field->getChildrenCount(), 0u);
}

TEST_F(FragmentTest, APieceThatWouldRestUnderATreesCrownIsLostInTheLeaves) {
    // A crown: the disc of radius 90 round (500, 400). A landing inside it, or a skid ending in it,
    // takes the piece off at once; the others lie as usual.
    const Point crown(500, 400);
    // The edge itself is outside: a point exactly 90 units from the centre is not covered.
    auto covered = [&](const Point& p) { return (p - crown).length() < 90.f; };
    // The origin is about 22 units from the crown's centre and the throws go 50 to 200 units, so
    // short ones end under the crown and long ones outside it.
    Fragment* b = Fragment::create(Point(520, 410), 40, 0.9f, 50.f, 200.f, covered);
    field->addChild(b, 0);
    // Long enough for the slowest piece: 0.9 s of flight, then 30 units from a speed of 55.6,
    // which take 1.08 s.
    seconds(2.f);   // landed, and the others skidded to rest
    ASSERT_EQ(b->getFlying(), 0);
    int lost = 0;
    for (size_t i = 0; i < b->getPieces().size(); ++i) {
        const Fragment::Part& part = b->getParts()[i];
        const Point direction(std::cos(part.angle), std::sin(part.angle));
        Sprite* piece = b->getPieces()[i].get();
        const Point at = piece->getPosition();
        // A lost piece stays in the list and has merely lost its parent, so the indexes still
        // match the parts.
        if (!piece->getParent()) {
            ++lost;   // taken off where it came down
            // A lost piece still stands where it landed, so the end of its skid is 30 units
            // further on. For a piece at rest, below, the landing is 30 units back.
            EXPECT_TRUE(covered(at) || covered(at + direction * 30.f)) << "lost at " << at.x << "," << at.y;
        } else {
            EXPECT_FALSE(covered(at) || covered(at - direction * 30.f)) << "resting at " << at.x << "," << at.y;
        }
    }
    EXPECT_GT(lost, 0) << "the throws start under the crown: some end there";
    // Some pieces must also survive, or the check of the resting ones would never have run.
    EXPECT_LT(lost, 40);
}

TEST_F(FragmentTest, TheCrownsAreTheTreeLayersPicturesWhereverTheTreesStand) {
    // The battle scene's tree layer: one tree of two crown pictures, the tree moved and scaled.
    Node* trees = Node::create();
    // The crowns are looked for through this tag on the field's child, not through a list handed
    // in.
    field->addChild(trees, 40, GameGS::kTagTreeLayer);
    Node* tree = Node::create();
    tree->setPosition(600, 300);
    tree->setScale(2.f);
    trees->addChild(tree);
    Sprite* a = ImageManager::sprite(kPathSquare);
    a->setScale(50.f);   // a 50 x 50 crown round (10, 0) of the tree: (620, 300) on the field, radius 45
    a->setPosition(10, 0);
    tree->addChild(a);
    Sprite* b = ImageManager::sprite(kPathSquare);
    // The tree's scale of 2 counts for place and size: the centre is (600 - 80, 300 + 40) and the
    // picture 40 units wide. The radius is nine tenths of half the width, 0.9 * 20 = 18, and for
    // the first crown 0.9 * 50 = 45.
    b->setScale(20.f);
    b->setPosition(-40, 20);   // (520, 340), radius 18
    tree->addChild(b);
    struct Case {
        Point at;
        bool covered;
    } cases[] = {{{620, 300}, true}, {{660, 300}, true}, {{670, 300}, false}, {{620, 346}, false},
                 {{520, 340}, true}, {{535, 340}, true}, {{540, 340}, false}, {{100, 100}, false}};
    // The points lie close to both edges: 40 units from the first centre is covered, 46 and 50 are
    // not; 15 from the second is covered, 20 is not.
    for (const Case& c : cases)
        EXPECT_EQ(BattleEffects::underTreeCrown(field, c.at), c.covered) << c.at.x << "," << c.at.y;
    EXPECT_FALSE(BattleEffects::underTreeCrown(nullptr, Point(620, 300)));
    trees->removeFromParent();
    EXPECT_FALSE(BattleEffects::underTreeCrown(field, Point(620, 300))) << "a field without trees covers nothing";
}

TEST_F(FragmentTest, TheTwentyFirstBurstTakesTheOldestOffAndNothingStaysInTheGround) {
    // The caller keeps this list and passes it to every call. The newest burst goes to the back,
    // so the front is the one that has to give way.
    std::list<Node*> fragments;
    const Point old(200, 200), fresh(1000, 550);

    BattleEffects::createFragments(fragments, field, old);
    seconds(2.f);   // landed and skidded
    auto* oldest = dynamic_cast<Fragment*>(fragments.front());
    ASSERT_NE(oldest, nullptr);
    EXPECT_EQ(oldest->getParent(), field);
    EXPECT_EQ(oldest->getLocalZOrder(), BattleEffects::kZFragments);
    // Two seconds bring the pieces to the ground but not to the end of their fade, so these ten
    // mark the oldest burst.
    EXPECT_EQ(childrenAt(Fragment::kZPieceLanded), 10);

    // Together with the first one this makes exactly 20, the limit, so nothing may be taken off
    // yet.
    for (int i = 0; i < 19; ++i) BattleEffects::createFragments(fragments, field, fresh);
    EXPECT_EQ(fragments.size(), 20u);
    EXPECT_EQ(burstsOnField(), 20);

    BattleEffects::createFragments(fragments, field, fresh);
    EXPECT_EQ(fragments.size(), 20u);
    EXPECT_EQ(burstsOnField(), 20) << "the field never holds more than 20";
    // `oldest` is only compared, never dereferenced, since the burst may no longer exist once the
    // field has let go of it.
    EXPECT_EQ(std::find(fragments.begin(), fragments.end(), oldest), fragments.end());
    // No frame has run since the later bursts were made, so all landed pieces belonged to the
    // oldest one.
    EXPECT_EQ(childrenAt(Fragment::kZPieceLanded), 0) << "the old pieces left the field";

    for (int i = 0; i < 5; ++i) BattleEffects::createFragments(fragments, field, fresh);
    EXPECT_EQ(fragments.size(), 20u);
    EXPECT_EQ(burstsOnField(), 20);
    // Still no frame has run, so the five bursts replaced were in the air. 20 bursts of 10 pieces
    // make 200; any leftovers would push the count higher.
    EXPECT_EQ(childrenAt(Fragment::kZPieceInAir), 200);
    EXPECT_EQ(childrenAt(Fragment::kZShadow), 200) << "a burst taken off in the air takes its shadows along";

    // A few seconds on, every piece has faded away: the field is as clean as before.
    seconds(1.f + 2.f + Fragment::kRestTime + Fragment::kFadeTime);
    EXPECT_EQ(childrenAt(Fragment::kZPieceLanded), 0);
    EXPECT_EQ(childrenAt(Fragment::kZPieceInAir), 0);
    // The bursts themselves remain in the list, with no pieces shown; fading does not remove them,
    // so they can still be asked.
    for (Node* burst : fragments) EXPECT_EQ(static_cast<Fragment*>(burst)->getShown(), 0);
}
