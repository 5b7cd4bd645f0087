#pragma once
// What the tower tests share: the real platform headless with the creep and tower sheets loaded, a
// battle scene that shows units in a running platform scene, runs the board every frame (as the
// battle scene does) and records what the board and the units ask of it; the test tower catalogue
// (tests/data/towers) in place of the game's while a test runs; and tower kinds that record their
// shots and firing phases.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "BoardFixture.h"
#include "SupportFixture.h"
#include "game/GameBoard.h"
#include "game/IGameScene.h"
#include "game/mlBullet.h"
#include "game/mlCreepFactory.h"
#include "game/mlFactory.h"
#include "game/mlTower.h"
#include "game/mlTowersInfo.h"
#include "game/towers/mlAckAck.h"
#include "game/towers/mlFlareGun.h"
#include "platform/Application.h"
#include "platform/AutoreleasePool.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Options.h"
#include "platform/RefPtr.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/UserDefault.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/ScoreCounter.h"
#include "support/UserData.h"
#include "support/Random.h"

namespace tower_test {

constexpr float kFrame = 1.f / 45;

inline std::string towerData(const std::string& name) { return std::string(ISLE_TEST_DATA) + "/towers/" + name; }

// A battle scene over a running platform scene. Every frame it advances its clock and runs the
// board, as the real battle scene does.
class TowerScene final : public board_test::QuietScene {
public:
    struct Amount {
        std::string kind;   // "sub", "add"
        unsigned amount;
    };

    TowerScene() {
        m_scene = platform::Scene::create();
        m_scene->addChild(layer());
        m_place = platform::Node::create();
        platform::Director::getInstance()->runWithScene(m_scene);
        m_scene->schedule(
            [this](float dt) {
                time += dt;
                board.update(dt);
            },
            "board");
    }

    float time = 0;
    std::vector<Amount> amounts;
    std::vector<Point> explosions;
    std::vector<Point> placesAdded;
    int placesErased = 0;
    int scoreRefreshes = 0;
    bool placeSelected = true;

    // The tower place the player has selected.
    platform::Node* place() const { return m_place.get(); }

    platform::Node* addTowerPlace(const Point& p) override {
        placesAdded.push_back(p);
        return nullptr;
    }
    platform::Node* getSelectedTowerPlaces() override { return placeSelected ? m_place.get() : nullptr; }
    void eraseTowerPlace(platform::Node*) override { ++placesErased; }
    void createSubMoneyNode(unsigned amount, const Point&) override { amounts.push_back({"sub", amount}); }
    void createAddMoneyNode(unsigned amount, const Point&) override { amounts.push_back({"add", amount}); }
    void createExplosion(const Point& p) override { explosions.push_back(p); }
    void updateScoresCounter() override { ++scoreRefreshes; }

private:
    platform::RefPtr<platform::Scene> m_scene;
    platform::RefPtr<platform::Node> m_place;
};

// What a recording tower saw: its shots (time and barrel) and the states it entered (time, name).
struct Record {
    struct Entry {
        float time;
        std::string what;
        int gun = -1;
    };
    std::vector<Entry> entries;

    std::vector<float> times(const std::string& what) const {
        std::vector<float> t;
        for (const Entry& e : entries)
            if (e.what == what) t.push_back(e.time);
        return t;
    }
    std::vector<int> guns() const {
        std::vector<int> g;
        for (const Entry& e : entries)
            if (e.what == "shot") g.push_back(e.gun);
        return g;
    }
};

inline float sceneTime() {
    IGameScene* scene = IGameScene::getInstance();
    return scene ? static_cast<TowerScene*>(scene)->time : 0.f;
}

// The ack-ack, recording its shots and phases.
class RecordingAckAck : public mlAckAck {
public:
    Record record;
    void on_shoot(int gunIndex) override {
        record.entries.push_back({sceneTime(), "shot", gunIndex});
        mlAckAck::on_shoot(gunIndex);
    }
    void state_cocking_start() override {
        record.entries.push_back({sceneTime(), "cocking"});
        mlAckAck::state_cocking_start();
    }
    void state_charging_start() override {
        record.entries.push_back({sceneTime(), "charging"});
        mlAckAck::state_charging_start();
    }
    void state_fire_start() override {
        record.entries.push_back({sceneTime(), "fire"});
        mlAckAck::state_fire_start();
    }
    void state_relaxation_start() override {
        record.entries.push_back({sceneTime(), "relaxation"});
        mlAckAck::state_relaxation_start();
    }
};

// The flare gun, recording its shots and phases.
class RecordingFlareGun : public mlFlareGun {
public:
    Record record;
    void on_shoot(int gunIndex) override {
        record.entries.push_back({sceneTime(), "shot", gunIndex});
        mlFlareGun::on_shoot(gunIndex);
    }
    void state_cocking_start() override {
        record.entries.push_back({sceneTime(), "cocking"});
        mlFlareGun::state_cocking_start();
    }
    void state_fire_start() override {
        record.entries.push_back({sceneTime(), "fire"});
        mlFlareGun::state_fire_start();
    }
    void state_relaxation_start() override {
        record.entries.push_back({sceneTime(), "relaxation"});
        mlFlareGun::state_relaxation_start();
    }
};

// A tower of the shared base alone: it fires through shoot() on the base cadence and records it.
class BaseTower : public mlTower {
public:
    Record record;
    void start() override { mlTower::start(); }
    void shoot() override { record.entries.push_back({sceneTime(), "shot"}); }
};

class TowerFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(support_test::openHeadlessWindow(std::string(ISLE_BINARY_DIR) + "/test-tmp/towers"));
        platform::FileUtils::getInstance()->setResourceRoot(ISLE_SOURCE_RESOURCES);
        for (const char* sheet : {"plist/creep.plist", "plist/towers.plist"})
            if (!ImageManager::shared()->sheetTexture(sheet)) ImageManager::shared()->load_plist(sheet);
    }

    void SetUp() override {
        m_dir = std::string(ISLE_BINARY_DIR) + "/test-tmp/towers-" + std::to_string(::getpid());
        ASSERT_EQ(std::system(("rm -rf '" + m_dir + "' && mkdir -p '" + m_dir + "'").c_str()), 0);
        platform::UserDefault::getInstance()->setFilePath(m_dir + "/settings.xml");
        platform::FileUtils::getInstance()->setResourceRoot(ISLE_SOURCE_RESOURCES);
        platform::FileUtils::getInstance()->setSearchPaths({board_test::levelFile(""), towerData("")});
        DesignScale = 1.0f;
        platform::Director* director = platform::Director::getInstance();
        director->reset();
        director->setDesignResolutionSize(1366.f, 768.f);

        mlFactory* factory = mlSinglton<mlFactory>::shared();
        factory->registerClass<board_test::TestCreep>("testwalker");
        factory->registerClass<board_test::TestCreep>("testflyer");
        factory->registerClass<RecordingAckAck>("timeline");
        factory->registerClass<RecordingFlareGun>("flarerecord");
        factory->registerClass<BaseTower>("basetower");
        ASSERT_TRUE(mlSinglton<mlTowersInfo>::shared()->load("catalogue.xml"));
        Random::setSeed(11);

        scene = new TowerScene();
        // Routes for the creeps: test level 90.
        board().loadLevel(90);
        counters()->setMoney(kScoreMoney, 10000, false);
    }

    void TearDown() override {
        board().clear();
        platform::Director::getInstance()->reset();
        delete scene;
        scene = nullptr;
        platform::AutoreleasePool::getInstance()->clear();
        mlSinglton<mlTowersInfo>::shared()->load("ini/towers.xml");
        platform::FileUtils::getInstance()->setSearchPaths({});
        DesignScale = 1.0f;
    }

    GameBoard& board() { return scene->board; }
    ScoreCounter* counters() { return mlSinglton<ScoreCounter>::shared(); }
    int money() { return counters()->getMoney(kScoreMoney); }

    // Frames of 1/45 s until `seconds` have passed.
    void run(float seconds) {
        int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) platform::Director::getInstance()->stepFrame(kFrame);
    }
    void frame() { platform::Director::getInstance()->stepFrame(kFrame); }

    // A tower of `kind` built by the board on a place at `at`.
    template <class T>
    T* build(const std::string& kind, const Point& at) {
        scene->place()->setPosition(at);
        mlTower* tower = board().createTower(kind);
        EXPECT_NE(tower, nullptr) << kind;
        T* typed = dynamic_cast<T*>(tower);
        EXPECT_NE(typed, nullptr) << kind;
        return typed;
    }

    // A test creep standing still at `at` ("testwalker": ground, armour 2, health 100, body 10;
    // "testflyer": air, armour 0, health 50, body 20).
    board_test::TestCreep* creep(const std::string& kind, const Point& at) {
        auto* c = static_cast<board_test::TestCreep*>(board().createCreep(kind, RouteSubType::main, 0));
        c->setRoute(Route());
        c->setPosition(at);
        return c;
    }
    // The same, with more health than the shots of a test can take.
    board_test::TestCreep* sturdy(const std::string& kind, const Point& at) {
        board_test::TestCreep* c = creep(kind, at);
        c->setHealthCurrent(1e6f);
        return c;
    }

    // For the tests that measure what the towers show: the game's creeps join the test catalogue and
    // the first island's ground lies under the units.
    void gameCreepsOnAMap() {
        mlSinglton<mlCreepFactory>::shared()->load(std::string(ISLE_SOURCE_RESOURCES) + "/ini/creeps.xml");
        platform::Sprite* ground = platform::Sprite::create(std::string(ISLE_SOURCE_RESOURCES) + "/images/maps/map1.jpg");
        EXPECT_NE(ground, nullptr);
        if (ground) {
            ground->setAnchorPoint(Point(0, 0));
            scene->layer()->addChild(ground, -100);
        }
    }
    // A creep of the game's catalogue on its route, with health enough for the whole test.
    mlCreep* lastingCreep(const std::string& kind) {
        mlCreep* c = board().createCreep(kind, RouteSubType::main, 0);
        EXPECT_NE(c, nullptr) << kind;
        if (c) {
            c->setHealthTotal(1e5f);
            c->setHealthCurrent(1e5f);
        }
        return c;
    }

    TowerScene* scene = nullptr;
    std::string m_dir;
};

}  // namespace tower_test
