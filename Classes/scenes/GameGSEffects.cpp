// GameGS: the board's requests for visible effects (floating amounts, explosions, debris, spots,
// clouds, route markers, wave icons) and counter refreshes, handed to BattleEffects, WaveAnnouncer
// and the score panel. Kept apart from GameGS.cpp to keep that file to the battle itself.

#include "scenes/BattleEffects.h"
#include "scenes/BattleRecorder.h"
#include "scenes/GameGS.h"
#include "scenes/ScoresNode.h"
#include "scenes/WaveAnnouncer.h"

using namespace platform;

void GameGS::createSubMoneyNode(unsigned amount, const Point& at) {
    BattleEffects::createSubMoneyNode(m_scoresNode, amount, at);
}

void GameGS::createAddMoneyNode(unsigned amount, const Point& at) {
    if (m_objectLayer) BattleEffects::createAddMoneyNode(m_objectLayer, m_scoresNode, amount, at);
}

void GameGS::createAddCrystalNode(unsigned amount, const Point& at) {
    if (m_objectLayer) BattleEffects::createAddCrystalNode(m_objectLayer, m_scoresNode, amount, at);
}

void GameGS::createExplosion(const Point& at) { if (m_objectLayer) BattleEffects::createExplosion(m_objectLayer, at); }

void GameGS::createFragments(const Point& at) {
    if (m_objectLayer) BattleEffects::createFragments(m_fragments, m_objectLayer, at);
}

void GameGS::createExplosionSpot(const Point& at) { if (m_bg) BattleEffects::createExplosionSpot(m_bg, at); }

void GameGS::createCloud(const Point& at) { if (m_objectLayer) BattleEffects::createCloud(m_objectLayer, at); }

void GameGS::createRoutesMarkers(const Route& route, RouteType type) {
    if (m_objectLayer) WaveAnnouncer::createRoutesMarkers(m_objectLayer, route, type);
}

void GameGS::createIconForWave(const Route& route, RouteType type, const std::vector<std::string>& creeps) {
    if (m_interfaceNode) WaveAnnouncer::createIconForWave(m_interfaceNode, route, type, creeps);
}

void GameGS::removeIconsForWave() { if (m_interfaceNode) WaveAnnouncer::removeIconsForWave(m_interfaceNode); }

// ---------------------------------------------------------------- counters

void GameGS::updateScoresCounter() { if (m_scoresNode) m_scoresNode->updateScores(); }

void GameGS::updateWaveCounter() {
    if (m_scoresNode) m_scoresNode->updateWaves();
    if (m_recorder) m_recorder->waveStarted();
}
