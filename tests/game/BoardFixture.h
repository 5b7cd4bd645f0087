/*
 * Lets battle tests drive a real GameBoard and read back, as text, what it asked of its scene.
 * BoardFixture creates a RecordingScene, which holds the board and registers itself as the
 * IGameScene instance; TestCreep finds the board through that instance when it starts and when it
 * dies. Creeps are made by name through the board, so their classes must be registered and the
 * level folder set before a test asks for one. Tearing down runs the other way: the board is
 * emptied while its scene still exists, then the scene goes, then the autorelease pool.
 */
#pragma once
// What the battle model's tests share: a quiet battle scene that shows units in a plain node and
// answers the board's other calls with nothing (the base of the tests' own scenes), one that
// records what the board asks of it, small creep and projectile classes, and a fixture with fresh
// stored settings, the test levels in front of the game's files, and a scene registered.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/GameBoard.h"
#include "game/IGameScene.h"
#include "game/mlBullet.h"
#include "game/mlCreep.h"
#include "game/mlCreepFactory.h"
#include "game/mlFactory.h"
#include "platform/AutoreleasePool.h"
#include "platform/FileUtils.h"
#include "platform/RefPtr.h"
#include "platform/UserDefault.h"
#include "SupportFixture.h"
#include "support/DesignScale.h"
#include "support/ScoreCounter.h"
#include "support/Random.h"

namespace board_test {

// An empty name gives the folder itself with its trailing slash, which SetUp uses as the search
// path.
inline std::string levelFile(const std::string& name) { return std::string(ISLE_TEST_DATA) + "/levels/" + name; }

using support_test::checkMessage;

// The battle scene, registered while it lives, with units shown in its layer (also its interface
// node) and every other call of the board answered with nothing.
class QuietScene : public IGameScene {
public:
    QuietScene() : m_layer(platform::Node::create()) { registerInstance(this); }
    // The body runs before the members are destroyed, so the scene is already unregistered when
    // m_layer and then board go.
    virtual ~QuietScene() { unregisterInstance(this); }

    GameBoard board;

    platform::Node* layer() const { return m_layer.get(); }

    GameBoard* getGameBoard() override { return &board; }
    void loadLevel(int, const pugi::xml_node&) override {}
    platform::Node* addTowerPlace(const Point&) override { return nullptr; }
    // -1 stands for no place at that point.
    int getTowerPlaceIndex(const Point&) override { return -1; }
    platform::Node* getSelectedTowerPlaces() override { return nullptr; }
    void eraseTowerPlace(platform::Node*) override {}
    void startGame() override {}
    // Units really join a node tree here, so parent links and removal behave as they do with a
    // drawn scene.
    void addObject(platform::Node* node, int z) override { m_layer->addChild(node, z); }
    void removeObject(platform::Node* node) override { node->removeFromParent(); }
    void createSubMoneyNode(unsigned, const Point&) override {}
    void createAddMoneyNode(unsigned, const Point&) override {}
    void createAddCrystalNode(unsigned, const Point&) override {}
    void createExplosion(const Point&) override {}
    void createFragments(const Point&) override {}
    void createExplosionSpot(const Point&) override {}
    void createCloud(const Point&) override {}
    void createRoutesMarkers(const Route&, RouteType) override {}
    void createIconForWave(const Route&, RouteType, const std::vector<std::string>&) override {}
    void removeIconsForWave() override {}
    void updateScoresCounter() override {}
    void updateWaveCounter() override {}
    platform::Node* getInterfaceNode() override { return m_layer.get(); }
    ITowerMenu* getMenuCreateTower() override { return nullptr; }
    void openStatisticWindow(StatisticsInitParams*) override {}
    void clear() override {}

private:
    platform::RefPtr<platform::Node> m_layer;
};

// The quiet scene with what the board asks of it written down.
class RecordingScene final : public QuietScene {
public:
    // One entry a call, oldest first: a word, then the recorded arguments separated by spaces.
    // Nothing here empties the list, so a test interested in one step clears it first.
    std::vector<std::string> calls;
    // Counted apart from calls, where opening the window leaves no entry.
    int statisticWindows = 0;

    // Matches the whole entry: after a payment of 100, "sub 100" is found but "sub" is not.
    bool called(const std::string& call) const {
        for (const std::string& c : calls)
            if (c == call) return true;
        return false;
    }

    void loadLevel(int levelIndex, const pugi::xml_node& level) override {
        calls.push_back("loadLevel " + std::to_string(levelIndex) + " " + level.name());
    }
    platform::Node* addTowerPlace(const Point& p) override {
        calls.push_back("addTowerPlace " + point(p));
        return nullptr;
    }
    void startGame() override { calls.push_back("startGame"); }
    void addObject(platform::Node* node, int z) override {
        QuietScene::addObject(node, z);
        calls.push_back("addObject " + std::to_string(z));
    }
    void removeObject(platform::Node* node) override {
        QuietScene::removeObject(node);
        calls.push_back("removeObject");
    }
    void createSubMoneyNode(unsigned amount, const Point&) override { calls.push_back("sub " + std::to_string(amount)); }
    void createAddMoneyNode(unsigned amount, const Point&) override { calls.push_back("add " + std::to_string(amount)); }
    // The amount is not recorded, unlike for money.
    void createAddCrystalNode(unsigned amount, const Point&) override { calls.push_back("crystal"); }
    void createExplosion(const Point&) override { calls.push_back("explosion"); }
    void createFragments(const Point&) override { calls.push_back("fragments"); }
    void createExplosionSpot(const Point&) override { calls.push_back("spot"); }
    void createCloud(const Point&) override { calls.push_back("cloud"); }
    void createRoutesMarkers(const Route& lane, RouteType type) override {
        // Only the first point of the lane is written, so the lane must not be empty; the type
        // goes in as its number.
        calls.push_back("markers " + point(lane.front()) + " " + std::to_string(int(type)));
    }
    // The route type is left out. A lane starting at (10, 20) with the names a and b gives "icons
    // 10,20 a b".
    void createIconForWave(const Route& lane, RouteType type, const std::vector<std::string>& names) override {
        std::string text = "icons " + point(lane.front());
        for (const std::string& n : names) text += " " + n;
        calls.push_back(text);
    }
    void removeIconsForWave() override { calls.push_back("removeIcons"); }
    void updateScoresCounter() override { calls.push_back("updateScores"); }
    void openStatisticWindow(StatisticsInitParams*) override { ++statisticWindows; }
    void clear() override { calls.push_back("clear"); }

private:
    // The casts cut towards zero, so (99.9, 160.2) is written as "99,160".
    static std::string point(const Point& p) {
        return std::to_string(int(p.x)) + "," + std::to_string(int(p.y));
    }
};

// A creep of the test catalogue: the catalogue's numbers, a lane of its route, and counters.
class TestCreep : public mlCreep {
public:
    // Shared by all creeps of the class and kept between tests, hence the reset in SetUp; the two
    // counters below belong to one creep.
    static inline int destroyed = 0;
    int updates = 0;
    int removedFromParent = 0;

    ~TestCreep() override { ++destroyed; }
    // The argument is ignored: the numbers are looked up by getName(), so the name must be set
    // before this runs. Lengths and speeds are multiplied by DesignScale, health is not. Any layer
    // other than "fly" counts as ground, and any body type other than "meat" as equipment.
    bool init(const std::string&) override {
        const mlCreepFactory* c = mlSinglton<mlCreepFactory>::shared();
        setHealthTotal(strToFloat(c->getParam(getName(), "health")));
        setHealthCurrent(getHealthTotal());
        setRadiusBody(strToFloat(c->getParam(getName(), "bodyradius")) * DesignScale);
        setMoveVelocity(strToFloat(c->getParam(getName(), "velocitymove")) * DesignScale);
        setUnitLayer(c->getParam(getName(), "unitlayer") == "fly" ? UnitLayer::air : UnitLayer::ground);
        setBodyType(c->getParam(getName(), "bodytype") == "meat" ? BodyType::meat : BodyType::equipment);
        if (mlEffect* e = c->getEffect(getName())) effects().copyFrom(*e);
        return true;
    }
    // The board has the last word on the walk: the lane and position it deals are used, not the
    // ones asked for. A negative position is asked for as 0. With an empty route the creep stays
    // where it is.
    void start(RouteSubType lane, int routePosition) override {
        GameBoard* board = IGameScene::getInstance()->getGameBoard();
        const GameBoard::Walk walk =
            board->dealWalk(getName(), getUnitLayer(), routePosition < 0 ? 0 : routePosition, lane);
        setRouteSubType(walk.lane);
        setRoute(board->getLaneRoute(getUnitLayer(), walk.position, walk.lane));
        if (!getRoute().empty()) setPosition(getRoute().front());
    }
    void onRemoveFromParent() override { ++removedFromParent; }
    // Leaves the board at once, with no dying phase; without a registered scene it does nothing.
    void death() override {
        if (IGameScene* scene = IGameScene::getInstance()) scene->getGameBoard()->removeCreep(this);
    }
    void onFinishRoute() override { death(); }
    void update(float dt) override {
        // Counted before the base update, which may end the route and take the creep off the
        // board.
        ++updates;
        mlCreep::update(dt);
    }
};

// A projectile that hits its target with its own effects on its first update.
class TestBullet : public mlBullet {
public:
    // The autorelease pool holds the new bullet, so whoever wants to keep it must retain it.
    static mlBullet* create() {
        TestBullet* b = new TestBullet();
        b->autorelease();
        return b;
    }
    mlCreep* getTarget() const override { return m_target; }
    void setTarget(mlCreep* target) override { m_target = target; }
    void onRemoveFromParent() override {}
    // Neither time nor distance matters, and the base update is not called, so the bullet does not
    // fly. The target stays set, so a further update would hit again.
    void update(float) override {
        if (m_target) m_target->applyDamage(this);
    }

private:
    // Not owned: the creep must outlive its use here, or the target be set to null.
    mlCreep* m_target = nullptr;
};

// A unit that stands somewhere and only shoots: the shooter of the target queries.
class TestShooter : public mlObject {
public:
    TestShooter() = default;
};

// Paths, scale, seed and registered classes are process-wide, so each test sets them anew rather
// than trusting what the last one left.
class BoardFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart; tests within one process
        // share the name, so the folder is emptied first.
        m_dir = std::string(ISLE_BINARY_DIR) + "/test-tmp/board-" + std::to_string(::getpid());
        ASSERT_EQ(std::system(("rm -rf '" + m_dir + "' && mkdir -p '" + m_dir + "'").c_str()), 0);
        platform::UserDefault::getInstance()->setFilePath(m_dir + "/settings.xml");
        platform::FileUtils::getInstance()->setResourceRoot(ISLE_SOURCE_RESOURCES);
        platform::FileUtils::getInstance()->setSearchPaths({levelFile("")});
        // At 1 the creeps' radius and speed equal the catalogue's numbers.
        DesignScale = 1.0f;
        // The name serves twice: the factory picks the class by it and init reads the catalogue by
        // it. Both kinds share one class and differ only in their catalogue entries.
        mlSinglton<mlFactory>::shared()->registerClass<TestCreep>("testwalker");
        mlSinglton<mlFactory>::shared()->registerClass<TestCreep>("testflyer");
        TestCreep::destroyed = 0;
        // A fixed seed makes random choices repeat from run to run.
        Random::setSeed(7);
        scene = new RecordingScene();
    }
    void TearDown() override {
        scene->board.clear();
        delete scene;
        // Drained after the scene is gone, so that objects held only by the pool do not live on
        // into the next test.
        platform::AutoreleasePool::getInstance()->clear();
        platform::FileUtils::getInstance()->setSearchPaths({});
        DesignScale = 1.0f;
    }

    GameBoard& board() { return scene->board; }
    ScoreCounter* counters() { return mlSinglton<ScoreCounter>::shared(); }
    // The cast holds only while "testwalker" is registered as TestCreep, or a class derived from
    // it.
    TestCreep* walker() {
        return static_cast<TestCreep*>(board().createCreep("testwalker", RouteSubType::main, 0));
    }

    // Owned by the fixture: made in SetUp, deleted in TearDown.
    RecordingScene* scene = nullptr;
    std::string m_dir;
};

}  // namespace board_test
