// Sequence timing: each child's own duration, boundaries crossed within one frame, instant children
// exactly once and in order, and call-backs that remove the node or stop the sequence.

#include <functional>

#include "ActionFixture.h"
#include "platform/Actions.h"

using namespace platform;

namespace {

using SequenceTest = ActionFixture;

using Journal = std::vector<std::string>;

}  // namespace

// MoveTo has to take its start position when its turn comes, not when the sequence is built. At
// 1.5 s it is halfway from x = 10 to 0, which gives 5; a start taken at creation would give 0.
TEST_F(SequenceTest, ChildrenRunOneAfterTheOtherEachStartingFromTheStateItFinds) {
    Node* node = addNode();
    auto* seq = Sequence::create({MoveBy::create(1.f, Vec2(10, 0)), MoveTo::create(1.f, Vec2(0, 0)),
                                  MoveBy::create(0.5f, Vec2(0, 8))});
    ASSERT_NE(seq, nullptr);
    EXPECT_EQ(seq->getDuration(), 2.5f);
    node->runAction(seq);
    frame(0.75f);
    EXPECT_EQ(node->getPosition(), Vec2(7.5f, 0));
    // This frame crosses the first boundary: the first move ends exactly, the second starts from there.
    frame(0.75f);
    EXPECT_EQ(node->getPosition(), Vec2(5, 0));
    // The last frame overshoots the end: the extra time is dropped.
    frame(1.5f);
    EXPECT_EQ(node->getPosition(), Vec2(0, 8));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, InstantChildrenRunOnceInOrderEvenWhenOneFrameCrossesThemAll) {
    // The inner lambda captures n and what by value because it runs in a later frame, after note
    // has returned. The x it logs shows which earlier children had already taken effect.
    auto note = [this](Node* n, const char* what) {
        return CallFunc::create([this, n, what] {
            journal.push_back(std::string(what) + " x=" + std::to_string(int(n->getPositionX())));
        });
    };
    Node* node = addNode();
    node->runAction(Sequence::create({note(node, "a"), MoveBy::create(1.f, Vec2(10, 0)), note(node, "b"),
                                      note(node, "c"), DelayTime::create(0.5f), Place::create(Vec2(40, 0)),
                                      note(node, "d")}));
    frame(0.25f);
    EXPECT_EQ(journal, (Journal{"a x=0"}));
    // This one frame covers the 0.75 s left of the move, both call-backs, the 0.5 s delay, the
    // placing and the last call-back.
    frame(100.f);
    // Each call-back sees the node as the children before it left it.
    EXPECT_EQ(journal, (Journal{"a x=0", "b x=10", "c x=10", "d x=40"}));
    // A finished sequence must not fire its instant children again on later frames.
    frames(3, 1.f / 45);
    EXPECT_EQ(journal.size(), 4u);

    // Only instant children: all of them on the first frame.
    Node* other = addNode();
    journal.clear();
    other->runAction(Sequence::create({note(other, "1"), Hide::create(), Place::create(Vec2(7, 0)),
                                       note(other, "2")}));
    frame(1.f / 45);
    EXPECT_EQ(journal, (Journal{"1 x=0", "2 x=7"}));
    EXPECT_FALSE(other->isVisible());
}

TEST_F(SequenceTest, NestedSequencesAndBlinkStoppedAtTheBoundary) {
    Node* node = addNode();
    node->runAction(Sequence::create({
        Sequence::create({Blink::create(0.5f, 3), CallFunc::create([&] { journal.push_back("inner"); })}),
        CallFunc::create([&] { journal.push_back(node->isVisible() ? "outer visible" : "outer hidden"); }),
        Hide::create(),
    }));
    // Three blinks in 0.5 s take about 0.167 s each, so 0.0625 s still lies in the first half of
    // the first one.
    frame(0.0625f);   // in a hidden phase of the blinking
    EXPECT_FALSE(node->isVisible());
    frame(1.f);
    // The blink gives the visibility back when it stops, before the call-backs after it; the hide
    // at the end stays.
    EXPECT_EQ(journal, (Journal{"inner", "outer visible"}));
    EXPECT_FALSE(node->isVisible());
}

// Once the node is removed, no later child may run, whether it sits in the same sequence, an outer
// one, a spawn or a further round of a repeat. A child that did would be working on a destroyed
// node.
TEST_F(SequenceTest, ACallbackRemovingItsNodeEndsTheSequenceSafely) {
    // Held by the scene only: removal destroys the node while its sequence runs.
    struct Case {
        const char* name;
        // A factory and not a ready action, because the call-backs need the node that the loop
        // below creates for each case.
        std::function<FiniteTimeAction*(Node*, Journal&)> make;
        Journal expected;
    };
    const Case cases[] = {
        {"call-back", [](Node* n, Journal& j) {
             // n is captured by value since it is a parameter of make, which has returned by the
             // time the call-back runs; j refers to the fixture's journal, which lives on. The
             // removal comes at 0.1 s of a 1 s frame, so the 0.9 s left over must not reach the
             // children behind it.
             return Sequence::create({MoveBy::create(0.1f, Vec2(1, 0)),
                                      CallFunc::create([n] { n->removeFromParent(); }),
                                      CallFunc::create([&j] { j.push_back("after"); }),
                                      MoveBy::create(0.1f, Vec2(1, 0))});
         },
         {}},
        {"remove-self", [](Node*, Journal& j) {
             return Sequence::create({RemoveSelf::create(), CallFunc::create([&j] { j.push_back("after"); })});
         },
         {}},
        {"nested", [](Node* n, Journal& j) {
             // The inner sequence's end has to stop the outer one too, or "outer after" would be
             // logged.
             return Sequence::create(
                 {Sequence::create({CallFunc::create([n] { n->removeFromParent(); }),
                                    CallFunc::create([&j] { j.push_back("inner after"); })}),
                  CallFunc::create([&j] { j.push_back("outer after"); })});
         },
         {}},
        {"inside spawn", [](Node* n, Journal& j) {
             // The removal happens in the spawn's first child, so the siblings listed after it
             // must be skipped within the same frame.
             return Spawn::create({Sequence::create({CallFunc::create([n] { n->removeFromParent(); }),
                                                     CallFunc::create([&j] { j.push_back("after"); })}),
                                   CallFunc::create([&j] { j.push_back("sibling"); }), Blink::create(1.f, 2)});
         },
         {}},
        {"inside repeat", [](Node* n, Journal& j) {
             // The first round logs once and then removes the node, so two of the three rounds
             // never start.
             return Repeat::create(Sequence::create({CallFunc::create([&j] { j.push_back("round"); }),
                                                     CallFunc::create([n] { n->removeFromParent(); })}),
                                   3);
         },
         {"round"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        Node* node = addNode();
        Node* bystander = addNode();
        node->runAction(c.make(node, journal));
        bystander->runAction(MoveBy::create(1.f, Vec2(45, 0)));
        // The removal destroys the node during this frame, so node must not be used below; the one
        // child left in the scene is the bystander.
        frame(1.f);
        EXPECT_EQ(scene->getChildrenCount(), 1u);
        EXPECT_EQ(journal, c.expected);
        EXPECT_EQ(bystander->getPositionX(), 45.f) << "other nodes' actions run on";
        // Clears the scene so that the count of 1 holds for the next case as well.
        bystander->removeFromParent();
    }
}

TEST_F(SequenceTest, ACallbackStoppingItsOwnSequenceEndsItThere) {
    Node* node = addNode();
    // Declared ahead of the assignment because the lambda captures it by reference. runAction has
    // filled it in by the time the first frame runs the call-back.
    Action* seq = nullptr;
    seq = node->runAction(Sequence::create({CallFunc::create([&] { node->stopAction(seq); }),
                                            CallFunc::create([&] { journal.push_back("after stop"); }),
                                            MoveBy::create(1.f, Vec2(5, 0))}));
    frame(0.5f);
    Node* other = addNode();
    other->runAction(Sequence::create({CallFunc::create([&] { other->stopAllActions(); }),
                                       CallFunc::create([&] { journal.push_back("after stop all"); })}));
    frame(0.5f);
    // Further frames would show a stopped sequence that picked up again, through the journal or
    // through the 5-unit move.
    frames(2, 0.5f);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, BadListsGiveNull) {
    EXPECT_EQ(Sequence::create({}), nullptr);
    // One bad child, here a move with a negative duration, is enough to refuse the whole list,
    // even though the delay before it is valid.
    EXPECT_EQ(Sequence::create({DelayTime::create(1.f), MoveBy::create(-1.f, Vec2())}), nullptr);
    EXPECT_EQ(Spawn::create(std::vector<FiniteTimeAction*>{}), nullptr);
    EXPECT_EQ(Spawn::create({nullptr}), nullptr);
}
