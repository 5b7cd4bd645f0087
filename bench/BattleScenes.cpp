#include "BattleScenes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/GameBoard.h"
#include "game/WaveGenerator.h"
#include "game/mlCreep.h"
#include "game/mlFactory.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/Scene.h"
#include "scenes/GameGS.h"
#include "support/ScoreCounter.h"

using namespace platform;

// A new battle of the level over an empty scene, started by a tap, with plenty of health.
GameGS* BattleScenes::startBattle(bool towers) {
    Director* director = Director::getInstance();
    director->reset();
    director->runWithScene(Scene::create());
    GameGS* battle = GameGS::startLevel(kLevel);
    director->stepFrame(kFrame);
    director->getEventDispatcher()->dispatchTouch(EventDispatcher::TouchPhase::Began, 1, Vec2(5, 5));
    director->getEventDispatcher()->dispatchTouch(EventDispatcher::TouchPhase::Ended, 1, Vec2(5, 5));
    ScoreCounter::shared()->setMoney(kScoreHealth, 100000, false);
    if (!towers) return battle;

    ScoreCounter::shared()->setMoney(kScoreMoney, 100000, false);
    const std::vector<std::string> kinds = {kTowerAckAck, kTowerFlaregun};
    std::vector<Point> places;
    for (Towerplace* place : battle->getTowerPlaces()) places.push_back(place->getPosition());
    for (size_t i = 0; i < places.size(); ++i) {
        const std::string& kind = kinds[i % kinds.size()];
        if (!mlFactory::shared()->isRegistered(kind)) continue;
        battle->markTowerPlaceOnLocation(places[i]);
        battle->getGameBoard()->createTower(kind);
    }
    return battle;
}

// The level's battle with `count` creeps of both layers spread along its routes (released evenly
// over 300 frames: one a frame for 300), none of which can die. The fastest of them (90 units a
// second) is still on the field when the measured frames end.
GameGS* BattleScenes::battleWithCreeps(int count) {
    Director* director = Director::getInstance();
    director->setDrawEnabled(false);
    GameGS* battle = startBattle(false);
    GameBoard* board = battle->getGameBoard();
    // Only these creeps: the level's own waves wait.
    WaveGenerator::shared()->pause();
    const std::vector<std::string> kinds = {kCreepInfantrySecond, kCreepCar0,  kCreepTank0,       kCreepRotorplane0,
                                            kCreepMarine,         kCreepBeret, kCreepTank,        kCreepRotorplane1,
                                            kCreepInfantrySecond, kCreepTank2, kCreepRotorplane2, kCreepTank1};
    for (int frame = 1; board->getCreeps().size() < size_t(count); ++frame) {
        const size_t due = std::min(size_t(count), size_t(frame) * size_t(count) / size_t(kReleaseFrames));
        while (board->getCreeps().size() < due) {
            mlCreep* creep =
                board->createCreep(kinds[board->getCreeps().size() % kinds.size()], RouteSubType::random, -1);
            creep->setHealthTotal(1e9f);
            creep->setHealthCurrent(1e9f);
        }
        director->stepFrame(kFrame);
    }
    return battle;
}

// `count` towers of the six kinds on a grid of extra places across the field: ten columns for up to
// 40 towers, fourteen (closer together) for more.
void BattleScenes::addTowers(GameGS* battle, int count) {
    GameBoard* board = battle->getGameBoard();
    ScoreCounter::shared()->setMoney(kScoreMoney, 1000000, false);
    const std::vector<std::string> kinds = {kTowerAckAck, kTowerFlaregun, kTowerFiregun,
                                            kTowerTesla,  kTowerLaser,    kTowerNitrogen};
    const int columns = count <= 40 ? 10 : 14;
    const float dx = count <= 40 ? 100.f : 92.f, dy = count <= 40 ? 90.f : 78.f;
    for (int i = 0; int(board->getTowers().size()) < count && i < columns * 9; ++i) {
        const Point at(60.f + float(i % columns) * dx, 60.f + float(i / columns) * dy);
        if (!battle->addTowerPlace(at)) continue;
        battle->markTowerPlaceOnLocation(at);
        board->createTower(kinds[size_t(i) % kinds.size()]);
    }
}
