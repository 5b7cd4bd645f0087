/*
 * Touches are fed straight into the event dispatcher, and the order of what follows is compared as
 * a list of strings. Items write their selecting, unselecting and firing into a journal shared
 * with a listener placed behind the menu, so one list shows both what the menu did and which
 * touches it let through. Positions are in world coordinates, while the items are placed relative
 * to the menu. The scene, menu and listener are built afresh for each test, and in the table test
 * for each case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/EventListenerTouchOneByOne.h"
#include "platform/Menu.h"
#include "platform/MenuItem.h"
#include "platform/Scene.h"

using namespace platform;
using Phase = EventDispatcher::TouchPhase;

namespace {

// An item that writes what the menu does to it into a journal.
class JournalItem : public MenuItem {
public:
    // The journal is kept as a bare pointer and must outlive the item. The callback captures the
    // name and that pointer, not the item. The new item goes to the autorelease pool, so a parent
    // has to take it before the pool is cleared.
    static JournalItem* create(const std::string& name, std::vector<std::string>* journal) {
        auto* item = new JournalItem();
        item->m_name = name;
        item->m_journal = journal;
        if (!item->init()) {
            delete item;
            return nullptr;
        }
        item->setCallback([name, journal](MenuItem*) { journal->push_back(name + " fired"); });
        item->setContentSize(Size(40, 40));
        item->autorelease();
        return item;
    }
    void selected() override {
        MenuItem::selected();
        m_journal->push_back(m_name + " selected");
    }
    void unselected() override {
        MenuItem::unselected();
        m_journal->push_back(m_name + " unselected");
    }

private:
    std::string m_name;
    std::vector<std::string>* m_journal = nullptr;
};

struct Step {
    Phase phase;
    Vec2 at;
    int id = 0;
};

// The menu stands at (100, 100) inside a holder node; item A is centred at (50, 50) of the menu
// (the world square 130..170), item B at (150, 50) (230..270). Under everything a listener takes
// every touch the menu leaves.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        director->reset();
        journal.clear();
        scene = Scene::create();
        director->runWithScene(scene);
        holder = Node::create();
        scene->addChild(holder);
        a = JournalItem::create("A", &journal);
        b = JournalItem::create("B", &journal);
        a->setPosition(50, 50);
        b->setPosition(150, 50);
        menu = Menu::create({a, b});
        menu->setPosition(100, 100);
        holder->addChild(menu);

        auto* below = EventListenerTouchOneByOne::create();
        // The menu gets each touch before this listener does: a tap on A leaves no "below" entry.
        // Returning true from onTouchBegan claims the touch, which is what makes its end arrive
        // here as well.
        below->setSwallowTouches(true);
        below->onTouchBegan = [this](Touch* t) {
            journal.push_back("below began " + std::to_string(t->getId()));
            return true;
        };
        below->onTouchEnded = [this](Touch* t) { journal.push_back("below ended " + std::to_string(t->getId())); };
        dispatcher()->addEventListenerWithFixedPriority(below, 1);
    }
    void TearDown() override {
        // The listener's callbacks capture this fixture, and the dispatcher belongs to the
        // long-lived director, so they must be gone before the fixture is destroyed.
        dispatcher()->removeAllEventListeners();
        director->reset();
    }
    EventDispatcher* dispatcher() const { return director->getEventDispatcher(); }
    void play(const std::vector<Step>& steps) {
        for (const Step& s : steps) dispatcher()->dispatchTouch(s.phase, s.id, s.at);
    }

    Director* director = Director::getInstance();
    Scene* scene = nullptr;
    Node* holder = nullptr;
    Menu* menu = nullptr;
    JournalItem* a = nullptr;
    JournalItem* b = nullptr;
    std::vector<std::string> journal;
};

// With the menu at (100, 100), kOnA is (50, 50) in the menu, the centre of A. kOnB is (150, 60),
// inside B but off its centre. kOff and kOutside miss both items.
const Vec2 kOnA{150, 150}, kOnB{250, 160}, kOff{200, 300}, kOutside{10, 10};

}  // namespace

TEST_F(MenuTest, TouchesSelectTheItemUnderTheFingerAndFireOnLift) {
    using J = std::vector<std::string>;
    struct Case {
        const char* name;
        // Setups capture the fixture, not an item or the menu, because the case loop builds new
        // ones after this table is made. A null setup gives an empty function, which is tested
        // before the call.
        std::function<void()> setup;
        std::vector<Step> steps;
        J journal;
    };
    // A menu that refuses a touch at its start gets none of the rest, so sliding onto A later
    // selects nothing. While one finger is held, a second one goes to the listener below even if
    // it lands on B. Unselecting comes before firing throughout.
    const std::vector<Case> cases = {
        {"a tap", nullptr, {{Phase::Began, kOnA}, {Phase::Ended, kOnA}}, J{"A selected", "A unselected", "A fired"}},
        {"off and back on before the lift", nullptr,
         {{Phase::Began, kOnA}, {Phase::Moved, kOff}, {Phase::Moved, kOnA}, {Phase::Ended, kOnA}},
         J{"A selected", "A unselected", "A selected", "A unselected", "A fired"}},
        {"lifted off the item", nullptr, {{Phase::Began, kOnA}, {Phase::Moved, kOff}, {Phase::Ended, kOff}},
         J{"A selected", "A unselected"}},
        {"lifted elsewhere without a move", nullptr, {{Phase::Began, kOnA}, {Phase::Ended, kOff}},
         J{"A selected", "A unselected"}},
        {"slid onto the other item", nullptr, {{Phase::Began, kOnA}, {Phase::Moved, kOnB}, {Phase::Ended, kOnB}},
         J{"A selected", "A unselected", "B selected", "B unselected", "B fired"}},
        {"cancelled", nullptr, {{Phase::Began, kOnA}, {Phase::Cancelled, kOnA}}, J{"A selected", "A unselected"}},
        {"begins outside every item", nullptr, {{Phase::Began, kOutside}, {Phase::Moved, kOnA}, {Phase::Ended, kOnA}},
         J{"below began 0", "below ended 0"}},
        {"one finger at a time", nullptr,
         {{Phase::Began, kOnA, 1}, {Phase::Began, kOnB, 2}, {Phase::Ended, kOnB, 2}, {Phase::Ended, kOnA, 1}},
         J{"A selected", "below began 2", "below ended 2", "A unselected", "A fired"}},
        {"a disabled item", [this] { a->setEnabled(false); },
         {{Phase::Began, kOnA}, {Phase::Ended, kOnA}}, J{"below began 0", "below ended 0"}},
        {"a hidden item", [this] { a->setVisible(false); },
         {{Phase::Began, kOnA}, {Phase::Ended, kOnA}}, J{"below began 0", "below ended 0"}},
        {"a disabled menu", [this] { menu->setEnabled(false); },
         {{Phase::Began, kOnA}, {Phase::Ended, kOnA}}, J{"below began 0", "below ended 0"}},
        {"a hidden menu", [this] { menu->setVisible(false); },
         {{Phase::Began, kOnA}, {Phase::Ended, kOnA}}, J{"below began 0", "below ended 0"}},
        {"a hidden ancestor", [this] { holder->setVisible(false); },
         {{Phase::Began, kOnA}, {Phase::Ended, kOnA}}, J{"below began 0", "below ended 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp() once, so that state is taken down first. What the
        // last case builds is left for the framework's own TearDown().
        TearDown();
        SetUp();
        if (c.setup) c.setup();
        play(c.steps);
        EXPECT_EQ(journal, c.journal);
    }
}

TEST_F(MenuTest, ADisabledItemOrMenuDoesNotFireATouchAlreadyDown) {
    play({{Phase::Began, kOnA}});
    a->setEnabled(false);
    play({{Phase::Ended, kOnA}});
    // Disabling a held item does not unselect it by itself or lose the touch: the lift still
    // brings "A unselected", just without the firing.
    EXPECT_EQ(journal, (std::vector<std::string>{"A selected", "A unselected"}));

    journal.clear();
    a->setEnabled(true);
    play({{Phase::Began, kOnA}});
    menu->setEnabled(false);   // lets the finger go at once
    play({{Phase::Ended, kOnA}});
    EXPECT_EQ(journal, (std::vector<std::string>{"A selected", "A unselected"}));
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
}

TEST_F(MenuTest, ACallBackMayRemoveTheMenu) {
    // This replaces the journal callback, so "A fired" no longer appears. The removal happens
    // while the menu is still handling the touch, so menu and item have to stay alive until the
    // callback returns. Afterwards a, b and menu must not be used.
    a->setCallback([this](MenuItem* item) {
        journal.push_back("removing");
        holder->removeAllChildren();   // drops the last reference to the menu and its items
    });
    play({{Phase::Began, kOnA}, {Phase::Ended, kOnA}});
    EXPECT_EQ(journal, (std::vector<std::string>{"A selected", "A unselected", "removing"}));
    journal.clear();
    // The same tap now reaches the listener below, which shows that the removed menu no longer
    // takes touches.
    play({{Phase::Began, kOnA}, {Phase::Ended, kOnA}});
    EXPECT_EQ(journal, (std::vector<std::string>{"below began 0", "below ended 0"}));
}

TEST_F(MenuTest, AMenuSitsByItsCornerAndItsTopmostItemWins) {
    EXPECT_EQ(Menu::create()->getPosition(), Vec2(0, 0));
    menu->setAnchorPoint(Vec2(0.5f, 0.5f));
    EXPECT_EQ(menu->getAnchorPoint(), Vec2(0, 0)) << "the anchor is ignored";
    // A third item over A (added later, so drawn above it) takes A's touches.
    JournalItem* c = JournalItem::create("C", &journal);
    // C covers the world x range 140..180 and A covers 130..170, so the touch at x = 150 lies on
    // both and only the drawing order can decide.
    c->setPosition(60, 50);
    menu->addChild(c);
    play({{Phase::Began, kOnA}, {Phase::Ended, kOnA}});
    EXPECT_EQ(journal, (std::vector<std::string>{"C selected", "C unselected", "C fired"}));
}
