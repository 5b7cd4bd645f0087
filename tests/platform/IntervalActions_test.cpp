// Values of the move, rotate, scale, fade, tint and blink actions and of the instant actions at
// chosen times, the arguments they refuse, and copies.

#include <cmath>
#include <functional>
#include <vector>

#include "ActionFixture.h"
#include "platform/Actions.h"

using namespace platform;

namespace {

using Reading = std::vector<float>;

// One expected reading. The vector holds as many numbers as the property has: two for a position,
// three for a colour, one for an angle.
struct Probe {
    float time;      // seconds since the action was started
    Reading value;
};

// One row of the table: prepare sets the node's starting state, make builds the action, and read
// extracts the property it changes. The functions take the node as an argument because each row
// gets a new one. The last probe has to lie at or after the action's end, since the test then
// expects no action to be running.
struct Case {
    const char* name;
    std::function<void(Node*)> prepare;
    std::function<FiniteTimeAction*()> make;
    std::function<Reading(Node*)> read;
    std::vector<Probe> probes;   // in increasing time
};

// These readers turn every property into floats, so that one comparison loop serves positions,
// angles, colours and flags alike.
Reading position(Node* n) { return {n->getPositionX(), n->getPositionY()}; }
Reading rotation(Node* n) { return {n->getRotation()}; }
Reading scale(Node* n) { return {n->getScaleX(), n->getScaleY()}; }
Reading opacity(Node* n) { return {float(n->getOpacity())}; }
Reading color(Node* n) { return {float(n->getColor().r), float(n->getColor().g), float(n->getColor().b)}; }
Reading visible(Node* n) { return {n->isVisible() ? 1.f : 0.f}; }

const std::vector<Case>& cases() {
    // Halfway values follow from start + difference × time. MoveTo from (20, 10) to (100, 50) at
    // 0.25 s gives 20 + 80 × 0.25 = 40 and 10 + 40 × 0.25 = 20. RotateTo from 10 to 350 turns by
    // -20, not 340, so it ends at -10; from 720 to 30 it turns by +30 and ends at 750. ScaleBy
    // multiplies: 2 by 3 ends at 6, with 4 halfway. TintBy would take blue from 250 to 260 and is
    // held at 255. Probes past the end check that the value stays.
    static const std::vector<Case> table = {
        {"MoveTo", [](Node* n) { n->setPosition(20, 10); },
         [] { return MoveTo::create(1.f, Vec2(100, 50)); }, position,
         {{0.25f, {40, 20}}, {1.f, {100, 50}}, {2.f, {100, 50}}}},
        {"MoveBy", [](Node* n) { n->setPosition(20, 10); },
         [] { return MoveBy::create(1.f, Vec2(40, -8)); }, position,
         {{0.5f, {40, 6}}, {1.f, {60, 2}}, {1.5f, {60, 2}}}},
        // The short way round, from either side, and from a rotation beyond one turn.
        {"RotateTo across 0", [](Node* n) { n->setRotation(10); },
         [] { return RotateTo::create(1.f, 350.f); }, rotation, {{0.5f, {0}}, {1.f, {-10}}}},
        {"RotateTo negative angle", [](Node* n) { n->setRotation(0); },
         [] { return RotateTo::create(1.f, -270.f); }, rotation, {{0.5f, {45}}, {1.f, {90}}}},
        {"RotateTo from two turns", [](Node* n) { n->setRotation(720); },
         [] { return RotateTo::create(1.f, 30.f); }, rotation, {{0.5f, {735}}, {1.f, {750}}}},
        {"RotateBy more than a turn", [](Node* n) { n->setRotation(30); },
         [] { return RotateBy::create(1.f, 540.f); }, rotation, {{0.5f, {300}}, {1.f, {570}}}},
        {"ScaleTo uniform", [](Node* n) { n->setScale(1.f); },
         [] { return ScaleTo::create(1.f, 3.f); }, scale, {{0.5f, {2, 2}}, {1.f, {3, 3}}}},
        {"ScaleTo per axis", [](Node* n) { n->setScale(1.f); },
         [] { return ScaleTo::create(1.f, 2.f, 0.5f); }, scale, {{0.5f, {1.5f, 0.75f}}, {1.f, {2, 0.5f}}}},
        {"ScaleBy uniform", [](Node* n) { n->setScale(2.f); },
         [] { return ScaleBy::create(1.f, 3.f); }, scale, {{0.5f, {4, 4}}, {1.f, {6, 6}}}},
        {"ScaleBy per axis", [](Node* n) { n->setScale(2.f, 4.f); },
         [] { return ScaleBy::create(1.f, 2.f, 0.5f); }, scale, {{0.5f, {3, 3}}, {1.f, {4, 2}}}},
        {"FadeTo", [](Node* n) { n->setOpacity(255); },
         [] { return FadeTo::create(1.f, 55); }, opacity, {{0.5f, {155}}, {1.f, {55}}}},
        {"FadeIn rounds to nearest", [](Node* n) { n->setOpacity(0); },
         [] { return FadeIn::create(1.f); }, opacity, {{0.5f, {128}}, {1.f, {255}}}},
        {"FadeOut", [](Node* n) { n->setOpacity(200); },
         [] { return FadeOut::create(1.f); }, opacity, {{0.25f, {150}}, {1.f, {0}}}},
        {"TintTo", [](Node* n) { n->setColor(Color3B::white()); },
         [] { return TintTo::create(1.f, Color3B(0, 100, 255)); }, color,
         {{0.5f, {128, 178, 255}}, {1.f, {0, 100, 255}}}},
        {"TintBy stops at the channel ends", [](Node* n) { n->setColor(Color3B(200, 100, 250)); },
         [] { return TintBy::create(1.f, -100, 50, 10); }, color,
         {{0.5f, {150, 125, 255}}, {1.f, {100, 150, 255}}}},
        // Two blinks: hidden for the first half of each half second, shown for the second.
        {"Blink", [](Node* n) { n->setVisible(true); }, [] { return Blink::create(1.f, 2); }, visible,
         {{0.125f, {0}}, {0.375f, {1}}, {0.625f, {0}}, {0.875f, {1}}, {1.f, {1}}}},
        {"Blink gives back hidden", [](Node* n) { n->setVisible(false); },
         [] { return Blink::create(1.f, 2); }, visible, {{0.375f, {1}}, {1.f, {0}}}},
        // Instant actions act on the first frame.
        {"Place", [](Node* n) { n->setPosition(1, 2); }, [] { return Place::create(Vec2(5, 6)); }, position,
         {{0.25f, {5, 6}}}},
        {"Hide", [](Node* n) { n->setVisible(true); }, [] { return Hide::create(); }, visible, {{0.25f, {0}}}},
        {"Show", [](Node* n) { n->setVisible(false); }, [] { return Show::create(); }, visible, {{0.25f, {1}}}},
        {"ToggleVisibility", [](Node* n) { n->setVisible(true); }, [] { return ToggleVisibility::create(); },
         visible, {{0.25f, {0}}, {0.5f, {0}}}},
    };
    return table;
}

using IntervalActionsTest = ActionFixture;

}  // namespace

TEST_F(IntervalActionsTest, ValuesAtChosenTimes) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // A node for each row, so neither state nor an unfinished action carries over.
        Node* node = addNode();
        c.prepare(node);
        // The action is started after prepare, because it reads its starting values from the node.
        node->runAction(c.make());
        float now = 0.f;
        for (const Probe& p : c.probes) {
            // Probe times count from the start but a frame takes a step, so the time already
            // played is subtracted: probes at 0.25 and 1 give steps of 0.25 and 0.75.
            frame(p.time - now);   // times are sums of powers of two: the steps add up exactly
            now = p.time;
            Reading got = c.read(node);
            // Stops the test on a size mismatch, because the loop below indexes both vectors.
            ASSERT_EQ(got.size(), p.value.size());
            for (size_t i = 0; i < got.size(); ++i)
                EXPECT_NEAR(got[i], p.value[i], 1e-4f) << "at " << p.time << " s, value " << i;
        }
        // A finished action that stayed on the node could go on overwriting the property.
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "finished actions are removed";
    }
}

TEST_F(IntervalActionsTest, ThoseStartedLaterStartFromTheStateThenAndLandExactly) {
    // "To" and "by" actions take the target's state when they start, not when they are made, and
    // the end value is the given one, not start + difference rounded.
    Node* node = addNode();
    node->setPosition(0.1f, 0.7f);
    node->setScale(0.3f);
    FiniteTimeAction* move = MoveTo::create(0.3f, Vec2(512.3f, 384.7f));
    FiniteTimeAction* grow = ScaleTo::create(0.3f, 2.7f);
    // Moved after the action was made but before it runs, so a start position stored at creation
    // would be the wrong one.
    node->setPosition(1000, 1000);
    node->runAction(move);
    node->runAction(grow);
    // 20 frames of 1/45 s are about 0.44 s, comfortably past the 0.3 s duration, which is not a
    // whole number of frames (13.5).
    frames(20, 1.f / 45);
    // Compared exactly, without a tolerance: start + (end - start) in floats may miss the end by a
    // rounding step, which a near check would hide.
    EXPECT_EQ(node->getPosition(), Vec2(512.3f, 384.7f));
    EXPECT_EQ(node->getScaleX(), 2.7f);
    EXPECT_EQ(node->getScaleY(), 2.7f);
}

TEST_F(IntervalActionsTest, BadArgumentsGiveNull) {
    // NaN fails every ordered comparison, so a plain test for a negative duration would let it
    // through.
    const float nan = std::nanf("");
    EXPECT_EQ(MoveBy::create(-1.f, Vec2(1, 1)), nullptr);
    EXPECT_EQ(MoveTo::create(nan, Vec2(1, 1)), nullptr);
    EXPECT_EQ(DelayTime::create(INFINITY), nullptr);
    EXPECT_EQ(RotateTo::create(1.f, nan), nullptr);
    EXPECT_EQ(ScaleTo::create(1.f, INFINITY), nullptr);
    EXPECT_EQ(FadeTo::create(-0.1f, 0), nullptr);
    // 256 is one more than a colour channel can ever change by.
    EXPECT_EQ(TintBy::create(1.f, 0, 256, 0), nullptr);
    EXPECT_EQ(Blink::create(1.f, 0), nullptr);
    // An empty callback is refused when the action is made, not when it would be called.
    EXPECT_EQ(CallFunc::create(nullptr), nullptr);
    // A zero duration is fine: the action ends on its first frame.
    Node* node = addNode();
    // With a duration of 0, dividing elapsed time by duration has no usable result, yet the node
    // still has to receive the full offset.
    node->runAction(MoveBy::create(0.f, Vec2(3, 4)));
    frame(1.f / 45);
    EXPECT_EQ(node->getPosition(), Vec2(3, 4));
}
