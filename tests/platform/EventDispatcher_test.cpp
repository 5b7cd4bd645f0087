/*
 * Feeds touches, keys and text straight into the event dispatcher and checks which listeners hear
 * them and in what order. A touch goes to one-by-one listeners from the topmost node down; each
 * may claim it at the start, and only a claim brings the later phases. Listeners belong to nodes,
 * so z order, parentage and being in the running scene decide delivery. The fixture supplies a
 * fresh running scene and a log shared by the listeners it makes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/EventListenerKeyboard.h"
#include "platform/EventListenerTouchAllAtOnce.h"
#include "platform/EventListenerTouchOneByOne.h"
#include "platform/Scene.h"
#include "platform/TextInputDelegate.h"

using namespace platform;
using Phase = EventDispatcher::TouchPhase;

namespace {

class TouchTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        scene = Scene::create();
        // Listeners attached to nodes are heard only within the running scene, so the scene has to
        // run before anything is dispatched.
        Director::getInstance()->runWithScene(scene);
        dispatcher = Director::getInstance()->getEventDispatcher();
    }
    void TearDown() override { Director::getInstance()->reset(); }

    // A node with a one-by-one listener that claims when `claim` and logs "name:phase".
    Node* listeningNode(const std::string& name, bool claim, bool swallow, Node* parent, int z = 0) {
        Node* n = Node::create();
        parent->addChild(n, z);
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // Captures the fixture by pointer to reach its log, and the name by value, since the
        // parameter is a reference that may be gone when a touch arrives.
        l->onTouchBegan = [this, name, claim](Touch*) {
            log.push_back(name + ":began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*) { log.push_back(name + ":ended"); };
        dispatcher->addEventListenerWithSceneGraphPriority(l, n);
        return n;
    }

    Scene* scene = nullptr;
    EventDispatcher* dispatcher = nullptr;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(TouchTest, TopmostNodeFirstAndASwallowedTouchStopsThere) {
    listeningNode("bottom", true, false, scene, 0);
    Node* top = listeningNode("top", true, true, scene, 5);
    // This child declines, so the touch passes on to its parent, which claims and swallows it. The
    // bottom node would also claim, and its absence from the log shows that the touch never got
    // there.
    listeningNode("child-of-top", false, false, top, 0);   // drawn above its parent

    dispatcher->dispatchTouch(Phase::Began, 0, {10, 10});
    dispatcher->dispatchTouch(Phase::Moved, 0, {12, 10});
    dispatcher->dispatchTouch(Phase::Ended, 0, {12, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"child-of-top:began", "top:began", "top:moved", "top:ended"}));
}

TEST_F(TouchTest, ClaimingWithoutSwallowingSharesTheTouchWithListenersBelowAndAllAtOnce) {
    listeningNode("bottom", true, false, scene, 0);
    listeningNode("top", true, false, scene, 1);
    std::vector<std::string> all;
    auto* everything = EventListenerTouchAllAtOnce::create();
    everything->onTouchesBegan = [&](const std::vector<Touch*>& t) { all.push_back("began " + std::to_string(t.size())); };
    everything->onTouchesEnded = [&](const std::vector<Touch*>& t) { all.push_back("ended " + std::to_string(t.size())); };
    dispatcher->addEventListenerWithSceneGraphPriority(everything, scene);

    // The one-by-one listeners get one call for each touch, hence two ended entries apiece, while
    // the all-at-once listener gets a single call with both touches.
    dispatcher->dispatchTouches(Phase::Began, {{1, {5, 5}}, {2, {50, 50}}});
    dispatcher->dispatchTouches(Phase::Ended, {{1, {5, 5}}, {2, {50, 50}}});
    EXPECT_EQ(std::count(log.begin(), log.end(), "top:ended"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "bottom:ended"), 2);
    EXPECT_EQ(all, (std::vector<std::string>{"began 2", "ended 2"}));
}

TEST_F(TouchTest, UnclaimedTouchesGetNoFurtherCallsAndTouchesKeepTheirHistory) {
    // Set to swallow, yet it returns false: swallowing takes effect only with a claim, so the node
    // below still receives the touch.
    listeningNode("declines", false, true, scene);
    Vec2 start, previous, location;
    Node* n = Node::create();
    // A z of -1 puts this node under the declining one, so it is asked second.
    scene->addChild(n, -1);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](Touch*) { return true; };
    l->onTouchEnded = [&](Touch* t) {
        // The values are copied inside the callback, and the three dispatches give different
        // points, so each can be told apart: start is from Began, previous from Moved, current
        // from Ended.
        start = t->getStartLocation();
        previous = t->getPreviousLocation();
        location = t->getLocation();
    };
    dispatcher->addEventListenerWithSceneGraphPriority(l, n);

    dispatcher->dispatchTouch(Phase::Began, 3, {1, 2});
    dispatcher->dispatchTouch(Phase::Moved, 3, {4, 6});
    dispatcher->dispatchTouch(Phase::Ended, 3, {7, 8});
    EXPECT_EQ(log, (std::vector<std::string>{"declines:began"}));
    EXPECT_EQ(start, Vec2(1, 2));
    EXPECT_EQ(previous, Vec2(4, 6));
    EXPECT_EQ(location, Vec2(7, 8));
    // The end phase also forgets the touch, so its id 3 is free for a new one.
    EXPECT_EQ(dispatcher->getActiveTouchCount(), 0u);
}

TEST_F(TouchTest, ListenersOfNodesOutsideTheRunningSceneOrRemovedNodesHearNothing) {
    Node* loose = Node::create();
    // Keeps the node alive through its time without a parent; after removeFromParent this
    // reference is what makes the later release valid.
    loose->retain();
    auto* l = EventListenerTouchOneByOne::create();
    int began = 0;
    l->onTouchBegan = [&](Touch*) { ++began; return true; };
    dispatcher->addEventListenerWithSceneGraphPriority(l, loose);
    dispatcher->dispatchTouch(Phase::Began, 0, {1, 1});
    // The touch is ended even though nobody heard it, so id 0 starts afresh with the next Began.
    dispatcher->dispatchTouch(Phase::Ended, 0, {1, 1});
    EXPECT_EQ(began, 0);
    // Joining the scene is enough to wake the listener; it is not registered again.
    scene->addChild(loose);
    dispatcher->dispatchTouch(Phase::Began, 0, {1, 1});
    dispatcher->dispatchTouch(Phase::Ended, 0, {1, 1});
    EXPECT_EQ(began, 1);
    loose->removeFromParent();
    dispatcher->dispatchTouch(Phase::Began, 0, {1, 1});
    EXPECT_EQ(began, 1);
    loose->release();
}

TEST_F(TouchTest, BackKeyAndTextInputReachTheirListeners) {
    auto* keys = EventListenerKeyboard::create();
    std::vector<std::string> seen;
    // Only the release is observed, so the pressed and released pair below adds a single entry.
    keys->onKeyReleased = [&](KeyCode k, char) {
        if (k == KeyCode::Back) seen.push_back("back");
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, scene);
    struct Field : TextInputDelegate {
        std::string text;
        void insertText(const std::string& s) override { text += s; }
        void deleteBackward() override {
            // pop_back on an empty string is undefined, and a backspace can arrive with nothing
            // typed.
            if (!text.empty()) text.pop_back();
        }
    } field;
    dispatcher->setTextInputDelegate(&field);
    dispatcher->dispatchKey(KeyCode::Back, 0, true);
    dispatcher->dispatchKey(KeyCode::Back, 0, false);
    dispatcher->dispatchText("map1");
    dispatcher->dispatchDeleteBackward();
    // The dispatcher holds a bare pointer to a local object, so it is cleared before field goes
    // out of scope.
    dispatcher->setTextInputDelegate(nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"back"}));
    EXPECT_EQ(field.text, "map");
}
