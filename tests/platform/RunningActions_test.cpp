// Running actions on nodes: stopping one, all or by tag; paused nodes and nodes outside the running
// scene; actions started from a call-back; copies.

#include "ActionFixture.h"
#include "platform/Actions.h"
#include "platform/AutoreleasePool.h"
#include "platform/RefPtr.h"

using namespace platform;

namespace {

using RunningActionsTest = ActionFixture;

Action* tagged(Action* action, int tag) {
    action->setTag(tag);
    return action;
}

}  // namespace

TEST_F(RunningActionsTest, StopOneAllOrByTag) {
    Node* node = addNode();
    Action* move = node->runAction(tagged(MoveBy::create(1.f, Vec2(10, 0)), 1));
    node->runAction(tagged(RotateBy::create(1.f, 90.f), 2));
    node->runAction(tagged(ScaleBy::create(1.f, 2.f), 2));
    node->runAction(tagged(FadeTo::create(1.f, 0), 3));
    node->runAction(tagged(TintTo::create(1.f, Color3B::black()), 3));
    EXPECT_EQ(node->getActionByTag(1), move);
    EXPECT_EQ(node->getNumberOfRunningActions(), 5u);
    frame(0.25f);

    node->stopActionByTag(2);    // the first with the tag only
    node->stopAction(move);
    frame(0.25f);
    EXPECT_EQ(node->getPositionX(), 2.5f);
    EXPECT_EQ(node->getRotation(), 22.5f);
    EXPECT_EQ(node->getScale(), 1.5f) << "the second tag-2 action runs on";
    EXPECT_EQ(node->getActionByTag(1), nullptr);

    node->stopAllActionsByTag(3);
    frame(0.25f);
    EXPECT_EQ(node->getOpacity(), 128);
    EXPECT_EQ(node->getScale(), 1.75f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    node->stopAllActions();
    frame(0.25f);
    EXPECT_EQ(node->getScale(), 1.75f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(RunningActionsTest, PausedNodesAndNodesOutsideTheSceneWaitThenResume) {
    Node* paused = addNode();
    paused->runAction(MoveBy::create(1.f, Vec2(10, 0)));
    frame(0.25f);
    paused->pause();
    frames(4, 0.25f);
    EXPECT_EQ(paused->getPositionX(), 2.5f);
    paused->resume();
    frame(0.25f);
    EXPECT_EQ(paused->getPositionX(), 5.f);

    // Not yet in the scene: the action waits; in the scene it starts from where it was.
    RefPtr<Node> outside(Node::create());
    outside->runAction(MoveBy::create(1.f, Vec2(10, 0)));
    frames(4, 0.25f);
    EXPECT_EQ(outside->getPositionX(), 0.f);
    scene->addChild(outside);
    frame(0.25f);
    EXPECT_EQ(outside->getPositionX(), 2.5f);

    // Taken out without cleanup: paused, and it goes on when put back.
    outside->removeFromParentAndCleanup(false);
    frames(4, 0.25f);
    EXPECT_EQ(outside->getPositionX(), 2.5f);
    EXPECT_EQ(outside->getNumberOfRunningActions(), 1u);
    scene->addChild(outside);
    frame(0.25f);
    EXPECT_EQ(outside->getPositionX(), 5.f);

    // Taken out with cleanup (the default): its actions are gone.
    outside->removeFromParent();
    EXPECT_EQ(outside->getNumberOfRunningActions(), 0u);
    scene->addChild(outside);
    frame(0.25f);
    EXPECT_EQ(outside->getPositionX(), 5.f);
}

TEST_F(RunningActionsTest, AnActionStartedFromACallbackFirstStepsOnTheNextFrame) {
    Node* node = addNode();
    node->runAction(Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] {
        node->runAction(MoveBy::create(1.f, Vec2(45, 0)));
    })}));
    frame(0.5f);   // the call-back runs in this frame, 0.25 s before its end
    EXPECT_EQ(node->getPositionX(), 0.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frame(1.f / 45);
    EXPECT_NEAR(node->getPositionX(), 1.f, 1e-4f);
}

TEST_F(RunningActionsTest, CopiesAreIndependentAndStartFromTheBeginning) {
    auto* original = Sequence::create({MoveBy::create(0.5f, Vec2(10, 0)), RotateBy::create(0.5f, 90.f),
                                       Repeat::create(EaseSineInOut::create(ScaleTo::create(0.25f, 2.f)), 2)});
    RefPtr<Sequence> keep(original);
    Node* a = addNode();
    a->runAction(original);
    frame(0.75f);
    // A copy of a running action is a fresh one, with copies of its children: running both side by
    // side must not let one steer the other's node.
    Node* b = addNode();
    b->runAction(original->clone());
    frame(0.25f);
    EXPECT_EQ(a->getPosition(), Vec2(10, 0));
    EXPECT_EQ(a->getRotation(), 90.f);
    EXPECT_TRUE(near(b->getPosition(), Vec2(5, 0)));
    EXPECT_EQ(b->getRotation(), 0.f);
    frame(1.25f);   // both done
    EXPECT_EQ(a->getScale(), 2.f);
    EXPECT_EQ(b->getRotation(), 90.f);
    EXPECT_EQ(b->getScale(), 2.f);
    EXPECT_EQ(a->getNumberOfRunningActions() + b->getNumberOfRunningActions(), 0u);
}

namespace {

// An action that, in its step, takes itself off its node, or takes its node out of the scene (the
// node's last owner), and then looks at itself.
class SelfRemovingAction : public ActionInterval {
public:
    enum class How { stopItself, stopAll, removeNode };
    static inline int alive = 0;
    static inline int stepsAfterRemoval = 0;

    static SelfRemovingAction* create(How how) {
        auto* a = new SelfRemovingAction(how);
        a->initWithDuration(1.f);
        a->autorelease();
        return a;
    }
    ~SelfRemovingAction() override { --alive; }
    SelfRemovingAction* clone() const override { return create(m_how); }
    void step(float) override {
        Node* node = getTarget();
        if (m_how == How::stopItself) node->stopAction(this);
        if (m_how == How::stopAll) node->stopAllActions();
        if (m_how == How::removeNode) node->removeFromParent();
        // Still here: the manager keeps it until the step is over.
        if (m_marker == kMarker && alive > 0) ++stepsAfterRemoval;
    }

private:
    static constexpr unsigned kMarker = 0x5eed;
    explicit SelfRemovingAction(How how) : m_how(how) { ++alive; }
    How m_how;
    unsigned m_marker = kMarker;
};

}  // namespace

TEST_F(RunningActionsTest, AnActionRemovedDuringItsOwnStepLivesUntilTheStepEndsAndThenGoes) {
    for (auto how : {SelfRemovingAction::How::stopItself, SelfRemovingAction::How::stopAll,
                     SelfRemovingAction::How::removeNode}) {
        SelfRemovingAction::alive = 0;
        SelfRemovingAction::stepsAfterRemoval = 0;
        Node* node = addNode();
        Node* other = addNode();
        node->runAction(SelfRemovingAction::create(how));
        other->runAction(MoveBy::create(1.f, Vec2(10, 0)));
        AutoreleasePool::getInstance()->clear();   // the manager alone owns the action now
        ASSERT_EQ(SelfRemovingAction::alive, 1);
        frame(0.25f);
        EXPECT_EQ(SelfRemovingAction::stepsAfterRemoval, 1) << int(how);
        EXPECT_EQ(SelfRemovingAction::alive, 0) << "the manager's reference is given up after the step";
        EXPECT_EQ(other->getPositionX(), 2.5f) << "the other nodes' actions run on in the same frame";
        frame(0.25f);
        EXPECT_EQ(SelfRemovingAction::stepsAfterRemoval, 1);
        other->removeFromParent();
    }
}
