#pragma once
// What the tutorial's tests share: the real off-screen window with the battle-scene sheet, fresh
// stored settings, level files written by the test in front of the game's (and the board tests'
// creep catalogue), the tutorial installed, and a battle scene over a running platform scene that
// keeps the build menu's exclusion list and counts its startGame() calls. Steps land in its
// interface node, where real taps reach them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "ScreenFixture.h"
#include "game/GameBoard.h"
#include "game/IGameScene.h"
#include "game/ITutorialManager.h"
#include "game/OutcryTimer.h"
#include "game/WaveGenerator.h"
#include "game/mlTower.h"
#include "platform/AutoreleasePool.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/MenuItemSprite.h"
#include "platform/Scene.h"
#include "scenes/Tutorial.h"
#include "scenes/TutorialManager.h"
#include "support/DesignScale.h"
#include "support/ImageManager.h"
#include "support/ScoreCounter.h"
#include "support/Random.h"

namespace tutorial_test {

using support_test::kFrame;

// The build menu as far as the tutorial touches it: the kinds it shows as unavailable.
class RecordingTowerMenu final : public IGameScene::ITowerMenu {
public:
    std::vector<std::string> excluded;

    void addExludedTower(const std::string& kind) override {
        if (!isExcluded(kind)) excluded.push_back(kind);
    }
    void removeExludedTower(const std::string& kind) override {
        auto i = std::find(excluded.begin(), excluded.end(), kind);
        if (i != excluded.end()) excluded.erase(i);
    }
    bool isExcluded(const std::string& kind) const {
        return std::find(excluded.begin(), excluded.end(), kind) != excluded.end();
    }
};

// The quiet scene over a running platform scene: units on its field, the tutorial's steps in an
// interface node above it.
class TutorialScene final : public board_test::QuietScene {
public:
    TutorialScene() {
        m_scene = platform::Scene::create();
        m_interface = platform::Node::create();
        m_scene->addChild(layer(), 0);
        m_scene->addChild(m_interface, 9);
        platform::Director::getInstance()->runWithScene(m_scene);
    }

    RecordingTowerMenu menu;
    int startGames = 0;

    platform::Scene* scene() const { return m_scene.get(); }

    void startGame() override { ++startGames; }
    platform::Node* getInterfaceNode() override { return m_interface.get(); }
    ITowerMenu* getMenuCreateTower() override { return &menu; }

private:
    platform::RefPtr<platform::Scene> m_scene;
    platform::RefPtr<platform::Node> m_interface;
};

// A tower of some kind and level, as the tutorial's hooks see it.
class StubTower final : public mlTower {
public:
    static StubTower* create(const std::string& kind, int level, int maxLevel) {
        auto* tower = new StubTower();
        tower->autorelease();
        tower->setName(kind);
        tower->setLevel(level);
        tower->setMaxLevel(maxLevel);
        return tower;
    }
    void start() override {}
    void shoot() override {}
};

class TutorialFixture : public support_test::ScreenFixture {
protected:
    void SetUp() override {
        openScreen();
        if (HasFatalFailure()) return;
        // The level files the test writes come first.
        platform::FileUtils::getInstance()->setSearchPaths({m_dir + "/", board_test::levelFile("")});
        // The steps' pictures, and the towers' range circle.
        for (const char* sheet : {"plist/gamescene.plist", "plist/creep.plist"})
            if (!ImageManager::shared()->sheetTexture(sheet)) ImageManager::shared()->load_plist(sheet);
        mlSinglton<mlFactory>::shared()->registerClass<board_test::TestCreep>("testwalker");
        Random::setSeed(3);

        TutorialManager::install();
        battle = new TutorialScene();
    }
    void TearDown() override {
        battle->board.clear();
        director()->reset();
        delete battle;
        battle = nullptr;
        platform::AutoreleasePool::getInstance()->clear();
        ITutorialManager::setMaker(nullptr);
        mlSinglton<OutcryTimer>::shared()->stop();
        platform::FileUtils::getInstance()->setSearchPaths({});
        DesignScale = 1.f;
    }

    // Whole frames covering `s` seconds.
    static void seconds(float s) { frames(static_cast<int>(std::ceil(s / kFrame - 1e-3f))); }
    // Long enough for a closed step to report and go.
    static void afterClose() { seconds(Tutorial::kCloseDelay + 0.05f); }

    static WaveGenerator* waves() { return WaveGenerator::shared(); }
    static ScoreCounter* counters() { return ScoreCounter::shared(); }
    GameBoard& board() { return battle->board; }
    TutorialManager* manager() { return static_cast<TutorialManager*>(board().getTutorialManager()); }

    // The step the board sees as open ("" when none).
    std::string openEvent() {
        ITutorialManager::IStep* step = manager() ? manager()->getCurrentEvent() : nullptr;
        return step ? step->getEventName() : "";
    }
    // The event names of the steps on the screen, bottom first.
    std::vector<std::string> stepsOnScreen() {
        std::vector<std::string> names;
        for (platform::Node* child : battle->getInterfaceNode()->getChildren())
            if (auto* step = dynamic_cast<Tutorial*>(child)) names.push_back(step->getEventName());
        return names;
    }

    // The middle of the step's bubble in world coordinates.
    static Point bubbleCentre(Tutorial* step) {
        platform::MenuItemSprite* bubble = step->getBubble();
        const platform::Size size = bubble->getContentSize();
        return bubble->convertToWorldSpace(Point(size.width / 2, size.height / 2));
    }
    void tapOpenStep() { tap(bubbleCentre(manager()->getCurrentEvent())); }

    // Writes level file `index` into the test's folder, where the board looks first.
    void writeLevel(int index, const std::string& text) {
        support_test::writeFile(m_dir + "/ini/maps/map" + std::to_string(index) + ".xml", text);
    }

    TutorialScene* battle = nullptr;
};

}  // namespace tutorial_test
