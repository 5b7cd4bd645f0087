/*
 * Checks how the shared director's scheduler times, orders and stops callbacks. Each test gets a
 * reset director running a fresh scene, schedules work through a node or straight on the
 * scheduler, then steps frames of 1/45 s and compares what was called. The step is passed in by
 * hand, so results depend on frame counts and not on the clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Director.h"
#include "platform/RefPtr.h"
#include "platform/Scene.h"

using namespace platform;

namespace {

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { Director::getInstance()->reset(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance()->stepFrame(1.f / 45);
    }
    Scene* scene = nullptr;
};

struct Counter : Node {
    int updates = 0;
    static Counter* create() { return createWith(new Counter()); }
    void update(float) override { ++updates; }
};

}  // namespace

TEST_F(SchedulerTest, IntervalCallbacksKeepTheirCadenceAndRepeatCount) {
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<unsigned> calls;
    unsigned frame = 0;
    // Two repeats mean three calls. The lambda captures frame by reference and the loop below
    // counts with that same variable, so each call records the frame it ran in.
    n->schedule([&](float) { calls.push_back(frame); }, 0.5f, 2, 0.f, "three");
    for (frame = 1; frame <= 90; ++frame) Director::getInstance()->stepFrame(1.f / 45);
    // 0.5 s = 22.5 frames: calls at 23, 45, 68 frames (no drift), then it stops (2 repeats).
    EXPECT_EQ(calls, (std::vector<unsigned>{23, 45, 68}));
    EXPECT_FALSE(n->isScheduled("three"));
}

TEST_F(SchedulerTest, ScheduleOnceRunsAfterItsDelay) {
    Node* n = Node::create();
    scene->addChild(n);
    int calls = 0;
    n->scheduleOnce([&](float) { ++calls; }, 1.0f, "once");
    // 44 frames make about 0.978 s and 46 about 1.022 s; frame 45 goes unchecked because rounding
    // could tip it either way.
    frames(44);
    EXPECT_EQ(calls, 0);
    frames(2);
    EXPECT_EQ(calls, 1);
    frames(90);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, PausedOrDetachedNodesDoNotUpdateAndRemovalStopsThem) {
    RefPtr<Counter> c = Counter::create();   // kept across frames while outside the scene
    c->scheduleUpdate();
    frames(3);
    EXPECT_EQ(c->updates, 0) << "not in a running scene";
    scene->addChild(c);
    frames(3);
    EXPECT_EQ(c->updates, 3);
    c->pause();
    frames(3);
    EXPECT_EQ(c->updates, 3);
    c->resume();
    frames(1);
    EXPECT_EQ(c->updates, 4);
    c->removeFromParent();
    scene->addChild(c);
    frames(3);
    EXPECT_EQ(c->updates, 4) << "removal with cleanup stops updates for good";
}

TEST_F(SchedulerTest, ACallbackMayUnscheduleItselfAndRemoveItsNode) {
    Node* n = Node::create();
    scene->addChild(n);
    int calls = 0;
    n->schedule(
        [&](float) {
            ++calls;
            // The lambda still reads its captured n after unscheduling itself, so the scheduler
            // has to keep the callable alive until it returns.
            n->unschedule("self");
            n->removeFromParent();
        },
        "self");
    frames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenOrderScheduled) {
    std::vector<std::string> order;
    Scheduler* s = Director::getInstance()->getScheduler();
    // Only the addresses matter, as target keys; the values are never read.
    int a, b, c;
    s->scheduleUpdate(&a, 0, false, [&](float) { order.push_back("a"); });
    s->scheduleUpdate(&b, -1, false, [&](float) { order.push_back("b"); });
    s->scheduleUpdate(&c, 0, false, [&](float) { order.push_back("c"); });
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "c"}));
    // The callbacks refer to order and the keys are stack addresses, so they are unscheduled
    // before those locals go.
    s->unscheduleAllForTarget(&a);
    s->unscheduleAllForTarget(&b);
    s->unscheduleAllForTarget(&c);
}
