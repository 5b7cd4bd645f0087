/*
 * Runs actions that move a progress timer's percentage and compares it with expected values after
 * each quarter second. The timers wrap an empty sprite, since the tests read the percentage and no
 * pixels. The last test covers refused durations and a node that is no progress timer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ActionFixture.h"
#include "platform/ProgressFromTo.h"
#include "platform/ProgressTimer.h"
#include "platform/ProgressTo.h"
#include "platform/Sprite.h"

using namespace platform;

namespace {

class ProgressToTest : public ActionFixture {
protected:
    ProgressTimer* addTimer(float percentage) {
        ProgressTimer* timer = ProgressTimer::create(Sprite::create());
        timer->setPercentage(percentage);
        scene->addChild(timer);
        return timer;
    }
};

}  // namespace

TEST_F(ProgressToTest, ActionsMoveThePercentageOverTheirDuration) {
    struct Case {
        const char* name;
        std::function<Action*()> make;
        float start;
        std::vector<float> afterEachQuarterSecond;
    };
    // To 80 from 20 is 60 in one second, so 15 a quarter. The row to 300 reads 100 at the first
    // quarter because halfway is already 150, cut by the timer; a target cut to 100 beforehand
    // would give 50 there.
    const std::vector<Case> cases = {
        {"to 80 from where it stands", [] { return ProgressTo::create(1.f, 80); }, 20, {35, 50, 65, 80, 80}},
        {"to 0", [] { return ProgressTo::create(0.5f, 0); }, 100, {50, 0, 0}},
        {"from 100 to 0 whatever the start", [] { return ProgressFromTo::create(1.f, 100, 0); }, 30, {75, 50, 25, 0}},
        {"past 100 is 100", [] { return ProgressTo::create(0.5f, 300); }, 0, {100, 100}},
        {"no duration: at once", [] { return ProgressTo::create(0.f, 60); }, 10, {60}},
        {"a copy starts afresh", [] { return ProgressTo::create(1.f, 60)->clone(); }, 40, {45, 50, 55, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressTimer* timer = addTimer(c.start);
        Action* action = c.make();
        ASSERT_NE(action, nullptr);
        timer->runAction(action);
        for (float expected : c.afterEachQuarterSecond) {
            frame(0.25f);
            EXPECT_NEAR(timer->getPercentage(), expected, 1e-3f);
        }
        // A finished action has to leave its node, also the one without a duration.
        EXPECT_EQ(timer->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ProgressToTest, BadDurationsMakeNoActionAndOtherNodesAreLeftAlone) {
    EXPECT_EQ(ProgressTo::create(-1.f, 50), nullptr);
    EXPECT_EQ(ProgressFromTo::create(std::nanf(""), 0, 50), nullptr);
    Node* plain = addNode();
    plain->runAction(ProgressFromTo::create(0.5f, 0, 100));
    plain->runAction(ProgressTo::create(0.5f, 100));
    // 1.5 s, well past both durations, so the actions must end on a node that has no percentage to
    // move.
    frames(30, 0.05f);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}
