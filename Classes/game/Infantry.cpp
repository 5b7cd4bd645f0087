#include "game/Infantry.h"

#include "game/GameBoard.h"
#include "game/IGameScene.h"

bool Infantry::init(const std::string& directory) {
    InfantrySecond::init(directory);
    setRouteSubType(RouteSubType::main);
    return true;
}

InfantrySecond* Infantry::createCompanion(RouteSubType side, int routePosition) {
    IGameScene* scene = IGameScene::getInstance();
    if (!scene) return nullptr;
    mlCreep* creep = scene->getGameBoard()->createCreep(kCreepInfantrySecond, side, routePosition);
    return dynamic_cast<InfantrySecond*>(creep);
}

void Infantry::start(RouteSubType lane, int routePosition) {
    mlCreep::start(lane, routePosition);
    // The leader counts as the middle one of the three; the lane it took stays its route.
    setRouteSubType(RouteSubType::main);
    if (!IGameScene::getInstance()) return;

    // The companions walk beside the leader on the route it was given or dealt.
    m_left = createCompanion(RouteSubType::left, getRoutePosition());
    ML_ASSERT(m_left);
    m_right = createCompanion(RouteSubType::right, getRoutePosition());
    ML_ASSERT(m_right);
}

void Infantry::setCost(uint32_t cost) {
    InfantrySecond::setCost(cost);
    // Companions get the cost as the leader now reports it, not the raw argument.
    if (m_left) m_left->setCost(getCost());
    if (m_right) m_right->setCost(getCost());
}

void Infantry::setHealthTotal(float health) {
    InfantrySecond::setHealthTotal(health);
    for (InfantrySecond* companion : {m_left.get(), m_right.get()}) {
        if (!companion) continue;
        companion->setHealthTotal(getHealthTotal());
        // Current health is set to the new total as well, whatever the companion had lost before.
        companion->setHealthCurrent(getHealthTotal());
    }
}
