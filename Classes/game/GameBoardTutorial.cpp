// The board's side of the level's tutorial: the events it raises, what showing and closing a step
// does to the waves and the build menu, and the player's actions that close the open step. The
// rest of the board is in GameBoard.cpp.

#include "game/GameBoard.h"

#include <algorithm>

#include "game/IGameScene.h"
#include "game/OutcryTimer.h"
#include "game/WaveGenerator.h"
#include "game/mlTower.h"
#include "platform/Node.h"

namespace {

// Tutorial steps lie above everything else of the interface.
constexpr int kZOrderTutorial = 9999999;
// The money at which the first level's tutorial offers the laser.
constexpr int kTutorialMoney = 150;
// The level whose tutorial locks tower kinds out of the build menu.
constexpr int kFirstLevel = 0;

WaveGenerator* waves() { return mlSinglton<WaveGenerator>::shared(); }
OutcryTimer* outcries() { return mlSinglton<OutcryTimer>::shared(); }

// The open step, or null.
ITutorialManager::IStep* openStep(ITutorialManager* tutorial) { return tutorial ? tutorial->getCurrentEvent() : nullptr; }

}  // namespace

ITutorialManager* GameBoard::getTutorialManager() {
    // A board made before the scenes layer named its maker takes a manager at its first level.
    if (!m_tutorial) m_tutorial = ITutorialManager::make();
    return m_tutorial.get();
}

void GameBoard::startWaves() {
    waves()->start();
    outcries()->set(15, 20);
    outcries()->start();
    m_tutorialHold = TutorialHold::none;
}

void GameBoard::releaseWavesHeldByTutorial() {
    if (m_tutorialHold == TutorialHold::notStarted) startWaves();
    else if (m_tutorialHold == TutorialHold::paused) waves()->resume();
    m_tutorialHold = TutorialHold::none;
}

bool GameBoard::dispatchEvent(const std::string& name) {
    IGameScene* scene = IGameScene::getInstance();
    platform::Node* interface = scene ? scene->getInterfaceNode() : nullptr;
    ITutorialManager* tutorial = getTutorialManager();
    // Without a scene to show it in, the step stays stored.
    if (!interface || !tutorial) return false;
    ITutorialManager::IStep* step = tutorial->create(name);
    if (!step) return false;
    interface->addChild(step->getNode(), kZOrderTutorial);

    if (name == kTutorialStartGame) {
        if (m_levelIndex == kFirstLevel)
            for (const std::string& kind : {kTowerAckAck, kTowerFlaregun, kTowerLaser}) excludeTower(kind, true);
    } else if (name == kTutorialSelectPlace) {
        excludeTower(kTowerAckAck, false);
    } else if (name == kTutorialCollectGold) {
        excludeTower(kTowerLaser, false);
        waves()->pause();
        if (m_tutorialHold == TutorialHold::none) m_tutorialHold = TutorialHold::paused;
    } else if (name == kTutorialBuyFlaregun) {
        excludeTower(kTowerFlaregun, false);
    } else if (name == kTutorialStartWave) {
        startWaves();
    } else if (name == kTutorialWaveRotorplanes) {
        waves()->pause();
        if (m_tutorialHold == TutorialHold::none) m_tutorialHold = TutorialHold::paused;
    }
    return true;
}

void GameBoard::tutorialDidClosed(ITutorialManager::IStep* step) {
    IGameScene* scene = IGameScene::getInstance();
    if (m_levelIndex == kFirstLevel)
        for (const std::string& kind : {kTowerAckAck, kTowerFlaregun, kTowerLaser}) excludeTower(kind, true);

    // A chain that was to let the waves go but has no next step lets them go here.
    const std::string event = step ? step->getEventName() : std::string();
    if (event == kTutorialStartGame) {
        if (m_levelIndex == kFirstLevel) {
            if (!dispatchEvent(kTutorialSelectPlace)) releaseWavesHeldByTutorial();
        } else {
            waves()->start();
            if (scene) scene->startGame();
            outcries()->set(15, 20);
            outcries()->start();
            waves()->resume();
            m_tutorialHold = TutorialHold::none;
        }
    } else if (event == kTutorialSelectPlace) {
        if (!dispatchEvent(kTutorialSelectAckAck)) releaseWavesHeldByTutorial();
    } else if (event == kTutorialSelectAckAck) {
        if (!dispatchEvent(kTutorialStartWave)) releaseWavesHeldByTutorial();
    } else if (event == kTutorialCollectGold) {
        waves()->resume();
        if (m_tutorialHold == TutorialHold::paused) m_tutorialHold = TutorialHold::none;
        dispatchEvent(kTutorialBuyLaser);
    } else if (event == kTutorialBuyLaser) {
        dispatchEvent(kTutorialUpgradeLaser);
    } else if (event == kTutorialWaveRotorplanes) {
        if (!dispatchEvent(kTutorialBuyFlaregun)) releaseWavesHeldByTutorial();
    } else if (event == kTutorialBuyFlaregun) {
        if (!dispatchEvent(kTutorialUpgradeFlaregun)) releaseWavesHeldByTutorial();
    } else if (event == kTutorialUpgradeFlaregun) {
        waves()->resume();
        if (m_tutorialHold == TutorialHold::paused) m_tutorialHold = TutorialHold::none;
    }
}

void GameBoard::excludeTower(const std::string& kind, bool excluded) {
    auto i = std::find(m_excludedTowers.begin(), m_excludedTowers.end(), kind);
    if (excluded && i == m_excludedTowers.end()) m_excludedTowers.push_back(kind);
    if (!excluded && i != m_excludedTowers.end()) m_excludedTowers.erase(i);
    // The build menu shows the same list.
    IGameScene* scene = IGameScene::getInstance();
    if (IGameScene::ITowerMenu* menu = scene ? scene->getMenuCreateTower() : nullptr) {
        if (excluded) menu->addExludedTower(kind);
        else menu->removeExludedTower(kind);
    }
}

void GameBoard::tut_onSelectTowerPlace(platform::Node* place) {
    ITutorialManager::IStep* step = openStep(m_tutorial.get());
    if (step && step->getEventName() == kTutorialStartGame) step->close(nullptr);
}

void GameBoard::tut_onBuildTower(mlTower* tower) {
    ITutorialManager::IStep* step = openStep(m_tutorial.get());
    if (!step) return;
    const std::string event = step->getEventName();
    if (event == kTutorialSelectPlace || event == kTutorialCollectGold || event == kTutorialBuyFlaregun) step->close(nullptr);
}

void GameBoard::tut_onSelectTower(mlTower* tower) {
    ITutorialManager::IStep* step = openStep(m_tutorial.get());
    if (step && tower && step->getEventName() == kTutorialBuyFlaregun && tower->getName() == kTowerFlaregun)
        step->close(nullptr);
}

void GameBoard::tut_onUpgradeTower(mlTower* tower) {
    ITutorialManager::IStep* step = openStep(m_tutorial.get());
    if (!step || !tower) return;
    const std::string event = step->getEventName();
    const std::string& kind = tower->getName();
    const int level = tower->getLevel();
    if (event == kTutorialSelectAckAck && kind == kTowerAckAck && level == 3) {
        step->close(nullptr);
        tower->setMaxLevel(3);
    } else if (kind == kTowerLaser && level == 3) {
        step->close(nullptr);
        tower->setMaxLevel(4);
    } else if (event == kTutorialUpgradeFlaregun && level == tower->getMaxLevel()) {
        step->close(nullptr);
    }
}

void GameBoard::tut_onColectMoney(int money) {
    if (money >= kTutorialMoney) dispatchEvent(kTutorialCollectGold);
}
