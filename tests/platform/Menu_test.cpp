/*
 * Drives menus with scripted touches and compares what happens with an exact text journal. The
 * fixture builds a fresh scene with a menu of two items and a catch-all listener. Items and
 * listener all write to one journal, so the order of selecting, unselecting, firing and passing a
 * touch on can be checked as one list. Table tests rebuild the fixture for each row by calling
 * TearDown and then SetUp themselves. The minimum hit size is static in Menu, not part of the
 * fixture, so the tests that change it also set it back to 0.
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
    static JournalItem* create(const std::string& name, std::vector<std::string>* journal) {
        auto* item = new JournalItem();
        item->m_name = name;
        item->m_journal = journal;
        // A failed init is deleted by hand because autorelease has not been called yet; after that
        // call the pool owns the creation reference and a delete would free the item twice.
        if (!item->init()) {
            delete item;
            return nullptr;
        }
        // Captures copies of the name and the journal pointer, not the item, so the callback needs
        // nothing from the item while it runs. A test that calls setCallback again loses the
        // "fired" entry.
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
    // Steps written with two values belong to finger 0, which is why most rows expect "below began
    // 0".
    int id = 0;
};

// The menu stands at (100, 100) inside a holder node; item A is centred at (50, 50) of the menu
// (the world square 130..170), item B at (150, 50) (230..270). Under everything a listener takes
// every touch the menu leaves.
class MenuTest : public ::testing::Test {
protected:
    // Also called by hand between table rows, so it must reset everything a row can change, the
    // journal included. The node pointers are replaced here; those from an earlier round must not
    // be kept.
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
        below->setSwallowTouches(true);
        // Returning true claims the touch, so its lift is reported here too. A touch the menu
        // refuses therefore leaves a pair of entries, began and ended.
        below->onTouchBegan = [this](Touch* t) {
            journal.push_back("below began " + std::to_string(t->getId()));
            return true;
        };
        below->onTouchEnded = [this](Touch* t) { journal.push_back("below ended " + std::to_string(t->getId())); };
        dispatcher()->addEventListenerWithFixedPriority(below, 1);
    }
    void TearDown() override {
        // The listener's lambdas capture this fixture, so they have to be gone before the fixture
        // is destroyed.
        dispatcher()->removeAllEventListeners();
        director->reset();
    }
    EventDispatcher* dispatcher() const { return director->getEventDispatcher(); }
    void play(const std::vector<Step>& steps) {
        // Dispatch is direct and needs no frame step: the journal is complete when play returns,
        // and a test can change the menu between two calls while a finger is still down.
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

// World points: kOnB lies inside 230..270 by 130..170, while kOff is level with the gap between
// the items but above both.
const Vec2 kOnA{150, 150}, kOnB{250, 160}, kOff{200, 300}, kOutside{10, 10};

}  // namespace

TEST_F(MenuTest, TouchesSelectTheItemUnderTheFingerAndFireOnLift) {
    using J = std::vector<std::string>;
    struct Case {
        const char* name;
        // Runs after SetUp. The lambdas capture this and read a, menu or holder only when called,
        // so they reach the nodes of the current round.
        std::function<void()> setup;
        std::vector<Step> steps;
        J journal;
    };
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
        // The framework has already run SetUp once and will run TearDown once more at the end, so
        // each row first undoes the round before it.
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
    // The item must still be unselected, or it would stay highlighted; only the firing is dropped.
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
    // Replaces the callback from create, hence no "A fired" below. The menu is removed while it is
    // still handling the lift, and the test uses neither a nor menu afterwards.
    a->setCallback([this](MenuItem* item) {
        journal.push_back("removing");
        holder->removeAllChildren();   // drops the last reference to the menu and its items
    });
    play({{Phase::Began, kOnA}, {Phase::Ended, kOnA}});
    EXPECT_EQ(journal, (std::vector<std::string>{"A selected", "A unselected", "removing"}));
    journal.clear();
    play({{Phase::Began, kOnA}, {Phase::Ended, kOnA}});
    EXPECT_EQ(journal, (std::vector<std::string>{"below began 0", "below ended 0"}));
}

TEST_F(MenuTest, AMenuSitsByItsCornerAndItsTopmostItemWins) {
    EXPECT_EQ(Menu::create()->getPosition(), Vec2(0, 0));
    menu->setAnchorPoint(Vec2(0.5f, 0.5f));
    EXPECT_EQ(menu->getAnchorPoint(), Vec2(0, 0)) << "the anchor is ignored";
    // A third item over A (added later, so drawn above it) takes A's touches.
    JournalItem* c = JournalItem::create("C", &journal);
    // World centre (160, 150), so C covers 140..180 and shares the point (150, 150) with A.
    c->setPosition(60, 50);
    menu->addChild(c);
    play({{Phase::Began, kOnA}, {Phase::Ended, kOnA}});
    EXPECT_EQ(journal, (std::vector<std::string>{"C selected", "C unselected", "C fired"}));
}

// Small controls take touches over a square of the minimum size; where two squares meet, the nearer
// picture wins, across menus too, and a picture under the finger beats another's grown area.
TEST_F(MenuTest, SmallItemsAreHitOverTheMinimumSizeAndTheNearerOneWins) {
    struct Case {
        const char* name;
        float minimum;
        Vec2 at;
        const char* fired;   // null: the touch goes below
    };
    // A covers the world square 130..170, B 230..270 (both at y 130..170); C is a 10-unit "i" on
    // A's top-right corner (160..170); D, of another menu drawn above, is 10 units at 210..220.
    const std::vector<Case> cases = {
        {"no minimum: the pictures alone", 0.f, {180, 150}, nullptr},
        {"no minimum: C on A's picture", 0.f, {165, 165}, "C"},
        {"no minimum: A around C", 0.f, {150, 150}, "A"},
        {"A's grown area", 80.f, {187, 150}, "A"},
        {"between the grown areas", 40.f, {190, 140}, nullptr},
        {"above A, inside its grown area", 80.f, {150, 188}, "A"},
        {"nearer A's picture than D's", 100.f, {180, 150}, "A"},
        {"nearer D's picture than A's", 100.f, {195, 150}, "D"},
        {"on B's picture, inside D's grown area", 100.f, {235, 150}, "B"},
        {"C's grown area over A's picture", 40.f, {150, 150}, "C"},
        {"A's picture outside C's grown area", 40.f, {135, 135}, "A"},
        {"a hidden C grows nothing", 40.f, {150, 150}, "A"},
        {"a disabled menu's D does not compete", 100.f, {195, 150}, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Menu::setMinimumHitSize(c.minimum);
        JournalItem* ci = JournalItem::create("C", &journal);
        ci->setContentSize(Size(10, 10));
        ci->setPosition(65, 65);
        menu->addChild(ci);
        JournalItem* d = JournalItem::create("D", &journal);
        d->setContentSize(Size(10, 10));
        // The second menu stays at (0, 0), so its item positions are world positions: 215 ± 5
        // gives 210..220.
        d->setPosition(215, 150);
        Menu* other = Menu::create({d});
        holder->addChild(other);
        // The extra step is chosen by the row's name, so renaming the row means changing this text
        // as well.
        if (std::string(c.name) == "a hidden C grows nothing") ci->setVisible(false);
        // With D out, A's picture is 25 away and C's about 26.9, so A fires where D did before.
        if (std::string(c.name) == "a disabled menu's D does not compete") other->setEnabled(false);
        play({{Phase::Began, c.at}, {Phase::Ended, c.at}});
        // Only the last entry is compared: firing comes after selected and unselected, and a touch
        // that went below ends with its lift.
        const std::string fired = c.fired ? std::string(c.fired) + " fired" : "below ended 0";
        ASSERT_FALSE(journal.empty());
        EXPECT_EQ(journal.back(), fired);
        EXPECT_EQ(Menu::itemAt(c.at) != nullptr, c.fired != nullptr);
        Menu::setMinimumHitSize(0.f);
    }
}

TEST_F(MenuTest, TheHitAreaIsThePictureInTheWorldGrownAboutItsMiddle) {
    Menu::setMinimumHitSize(60.f);
    // A's centre is (150, 150) in the holder, so it moves to 300, and its half side of 20 becomes
    // 40.
    holder->setScale(2.f);   // A's picture: world 260..340
    EXPECT_EQ(Menu::worldRect(a), Rect(260, 260, 80, 80));
    EXPECT_EQ(Menu::hitRect(a), Rect(260, 260, 80, 80)) << "big enough already";
    holder->setScale(0.5f);   // world 65..85, grown to 45..105
    // The minimum counts in world units, after scaling: 30 to each side of the centre at 75.
    EXPECT_EQ(Menu::hitRect(a), Rect(45, 45, 60, 60));
    a->setContentSize(Size(0, 0));
    EXPECT_EQ(Menu::hitRect(a).size, Size(0, 0)) << "nothing to hit grows nothing";
    Menu::setMinimumHitSize(0.f);
}
