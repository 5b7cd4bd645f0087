/*
 * Drives the director frame by frame and checks when scene changes, object deaths and time scaling
 * take effect. Scenes write their enter and exit calls into one global journal, so the order
 * across scenes can be compared as a plain list. Pushes, pops and replacements are only requests
 * until stepFrame runs, so the tests step once before they look. The director is a singleton and
 * is reset before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/AutoreleasePool.h"
#include "platform/Director.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"

using namespace platform;

namespace {

// Records enter/exit of named scenes and of a child node into one journal.
std::vector<std::string> g_journal;

// Builds a scene with one child, both reporting to the journal. The name is captured by value
// because the callbacks run long after this function has returned. The child's entries come first
// on enter as well as on exit.
Scene* journalScene(const std::string& name) {
    Scene* s = Scene::create();
    s->setOnEnterCallback([name] { g_journal.push_back("enter " + name); });
    s->setOnExitCallback([name] { g_journal.push_back("exit " + name); });
    Node* child = Node::create();
    child->setOnEnterCallback([name] { g_journal.push_back("enter " + name + ".child"); });
    child->setOnExitCallback([name] { g_journal.push_back("exit " + name + ".child"); });
    s->addChild(child);
    return s;
}

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_journal.clear();
        Director::getInstance()->reset();
    }
    void TearDown() override { Director::getInstance()->reset(); }
    Director* d = Director::getInstance();
};

}  // namespace

TEST_F(DirectorTest, SceneStackChangesWaitForTheFrameAndExitBeforeEnter) {
    d->runWithScene(journalScene("A"));
    // The first scene is entered at once, with no frame stepped, unlike the later changes.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"enter A.child", "enter A"}));

    g_journal.clear();
    d->pushScene(journalScene("B"));
    EXPECT_TRUE(g_journal.empty()) << "a push is applied between frames";
    d->stepFrame(1.f / 45);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"exit A.child", "exit A", "enter B.child", "enter B"}));
    EXPECT_EQ(d->getSceneCount(), 2u);

    g_journal.clear();
    d->popScene();
    d->stepFrame(1.f / 45);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"exit B.child", "exit B", "enter A.child", "enter A"}));

    g_journal.clear();
    d->replaceScene(journalScene("C"));
    d->stepFrame(1.f / 45);
    // A replacement swaps the top of the stack, so the count stays at 1 where a push would give 2.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"exit A.child", "exit A", "enter C.child", "enter C"}));
    EXPECT_EQ(d->getSceneCount(), 1u);

    d->popScene();
    d->stepFrame(1.f / 45);
    EXPECT_EQ(d->getSceneCount(), 0u);
    EXPECT_TRUE(d->isEnding()) << "popping the bottom scene ends the program";
}

TEST_F(DirectorTest, PopToRootAndSeveralChangesInOneFrameApplyInOrder) {
    d->runWithScene(journalScene("A"));
    d->pushScene(journalScene("B"));
    d->pushScene(journalScene("C"));
    d->stepFrame(1.f / 45);
    EXPECT_EQ(d->getSceneCount(), 3u);
    // Cleared after the pushes, so that what is counted below comes from the pop to the root
    // alone.
    g_journal.clear();
    d->popToRootScene();
    d->stepFrame(1.f / 45);
    EXPECT_EQ(d->getSceneCount(), 1u);
    EXPECT_EQ(g_journal.back(), "enter A");
    EXPECT_EQ(std::count(g_journal.begin(), g_journal.end(), "enter B"), 0) << "B is never shown again";
}

TEST_F(DirectorTest, AutoreleasedObjectsDieAtTheEndOfTheFrameUnlessRetained) {
    d->runWithScene(Scene::create());
    bool keptDestroyed = false, droppedDestroyed = false;
    Node* kept = Node::create();
    Node* dropped = Node::create();
    kept->setOnExitCallback([&] {});
    // Reports its own destruction through a flag, since a freed object cannot be asked.
    struct Probe : Ref {
        bool* flag;
        explicit Probe(bool* f) : flag(f) {}
        ~Probe() override { *flag = true; }
    };
    // autorelease gives the creating reference to the pool, which leaves the user object's node as
    // the owner. The scene holds kept, so its probe outlives the frame; nothing holds dropped, so
    // it goes with its probe.
    kept->setUserObject((new Probe(&keptDestroyed))->autorelease());
    dropped->setUserObject((new Probe(&droppedDestroyed))->autorelease());
    d->getRunningScene()->addChild(kept);
    d->stepFrame(1.f / 45);
    EXPECT_FALSE(keptDestroyed);
    EXPECT_TRUE(droppedDestroyed);
    EXPECT_EQ(AutoreleasePool::getInstance()->size(), 0u);
    // TearDown would reset too late: by then keptDestroyed is out of scope and the probe's
    // destructor would write through a dangling pointer.
    d->reset();   // the kept probe points at this test's locals
    EXPECT_TRUE(keptDestroyed);
}

TEST_F(DirectorTest, TimeScaleMultipliesUpdatesButNotTheFrameClock) {
    d->runWithScene(Scene::create());
    float seen = 0;
    Node* n = Node::create();
    d->getRunningScene()->addChild(n);
    n->schedule([&](float dt) { seen += dt; }, "sum");
    d->setTimeScale(1.95f);
    // 45 steps of 1/45 s make one second of frame time, so the scheduled sum reaches 1.95 while
    // the total time stays at 1.
    for (int i = 0; i < 45; ++i) d->stepFrame(1.f / 45);
    EXPECT_NEAR(seen, 1.95f, 1e-4);
    EXPECT_NEAR(d->getTotalTime(), 1.0, 1e-5);
}
