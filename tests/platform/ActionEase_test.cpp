// The easing curves at chosen points (reference values worked out separately), and easings applied
// through the actions they wrap.

#include <cmath>
#include <functional>
#include <vector>

#include "ActionFixture.h"
#include "platform/Actions.h"

using namespace platform;

namespace {

using EaseMaker = std::function<ActionEase*(ActionInterval*)>;

// make wraps whatever inner action it is given, so a curve can be sampled on its own or run on a
// node. The first point also drives the running test, so points must not be empty and its t must
// lie between 0 and 1.
struct Curve {
    const char* name;
    EaseMaker make;
    std::vector<std::pair<float, float>> points;   // (t, ease(t))
};

const std::vector<Curve>& curves() {
    static const std::vector<Curve> table = {
        {"EaseIn rate 3", [](ActionInterval* a) { return EaseIn::create(a, 3.f); },
         {{0.5f, 0.125f}, {0.2f, 0.008f}}},
        {"EaseOut rate 3", [](ActionInterval* a) { return EaseOut::create(a, 3.f); },
         {{0.125f, 0.5f}, {0.008f, 0.2f}}},
        {"EaseInOut rate 3", [](ActionInterval* a) { return EaseInOut::create(a, 3.f); },
         {{0.25f, 0.0625f}, {0.5f, 0.5f}, {0.75f, 0.9375f}}},
        {"EaseInOut rate 2.5", [](ActionInterval* a) { return EaseInOut::create(a, 2.5f); },
         {{0.4f, 0.2862167f}, {0.9f, 0.9910557f}}},
        {"EaseBackIn", [](ActionInterval* a) { return EaseBackIn::create(a); },
         {{0.3f, -0.0801995f}, {0.5f, -0.0876975f}, {0.8f, 0.2941978f}}},
        {"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); },
         {{0.2f, 0.7058022f}, {0.5f, 1.0876975f}, {0.7f, 1.0801995f}}},
        {"EaseBackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); },
         {{0.25f, -0.0996818f}, {0.5f, 0.5f}, {0.75f, 1.0996818f}}},
        // One point on each of the four arcs, and the first landing.
        {"EaseBounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); },
         {{0.2f, 0.3025f}, {1.f / 2.75f, 1.f}, {0.5f, 0.765625f}, {0.85f, 0.9451562f}, {0.95f, 0.9845312f}}},
        {"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); },
         {{0.25f, 0.1464466f}, {0.5f, 0.5f}, {0.9f, 0.9755283f}}},
    };
    return table;
}

using ActionEaseTest = ActionFixture;

}  // namespace

TEST_F(ActionEaseTest, CurvesAtChosenPoints) {
    for (const Curve& c : curves()) {
        SCOPED_TRACE(c.name);
        // The delay only fills the place of the inner action; ease is called directly and nothing
        // runs.
        ActionEase* ease = c.make(DelayTime::create(1.f));
        ASSERT_NE(ease, nullptr);
        for (auto [t, expected] : c.points) EXPECT_NEAR(ease->ease(t), expected, 2e-6f) << "t = " << t;
    }
}

TEST_F(ActionEaseTest, DrivesTheInnerActionAndLandsExactlyOnItsEnd) {
    for (const Curve& c : curves()) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        node->setPosition(0, 0);
        // The 1000 magnifies the curve, so the tolerance of 2e-3 below equals 2e-6 on the eased
        // value. 0.3 has no exact float, so a rounding error in the last step could show up in the
        // exact comparison.
        ActionEase* ease = c.make(MoveTo::create(1.f, Vec2(0.3f, 1000)));
        EXPECT_EQ(ease->getDuration(), 1.f);
        node->runAction(ease);
        const auto [t, expected] = c.points.front();
        frame(t);
        EXPECT_NEAR(node->getPositionY(), 1000 * expected, 2e-3f);
        // t has already passed, so this second overshoots the duration of 1 and the last step has
        // to be cut off at the end.
        frame(1.f);
        EXPECT_EQ(node->getPosition(), Vec2(0.3f, 1000)) << "the end is not approximate";
    }
}

TEST_F(ActionEaseTest, NestedEasingsCompose) {
    // The tank turret's turn: back-in-out wrapped in an in-out of rate 2.
    Node* node = addNode();
    node->runAction(EaseInOut::create(EaseBackInOut::create(RotateTo::create(1.f, 20.f)), 2.f));
    frame(0.25f);   // outer: 0.125; inner back-in-out(0.125) pulls back a little
    // The eased progress is about -0.053, and 20 degrees times that puts the node slightly on the
    // far side of 0.
    EXPECT_NEAR(node->getRotation(), -1.0601138f, 1e-4f);
    frame(0.75f);
    EXPECT_EQ(node->getRotation(), 20.f);

    // A rate easing inside one that dips below 0 sees a negative progress: still a number.
    Node* other = addNode();
    // At a quarter of the time the outer curve is below 0, and a negative number to the power 2.5
    // has no real value. A plain pow would turn the position into NaN, so the test asks for a
    // finite place to the left of the start.
    other->runAction(EaseBackIn::create(EaseIn::create(MoveBy::create(1.f, Vec2(100, 0)), 2.5f)));
    frame(0.25f);
    EXPECT_TRUE(std::isfinite(other->getPositionX()));
    EXPECT_LT(other->getPositionX(), 0.f);
}

// create refuses a missing inner action and a rate of 0 or less with null, so a caller that passes
// computed values must check the result. For EaseOut a rate of 0 would also mean dividing by zero,
// as its exponent is 1 / rate.
TEST_F(ActionEaseTest, BadArgumentsGiveNull) {
    EXPECT_EQ(EaseIn::create(nullptr, 2.f), nullptr);
    EXPECT_EQ(EaseOut::create(DelayTime::create(1.f), 0.f), nullptr);
    EXPECT_EQ(EaseInOut::create(DelayTime::create(1.f), -1.f), nullptr);
    EXPECT_EQ(EaseBackOut::create(nullptr), nullptr);
    EXPECT_EQ(EaseBounceOut::create(nullptr), nullptr);
}
