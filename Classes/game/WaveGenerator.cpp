#include "game/WaveGenerator.h"

#include <algorithm>
#include <string>

#include <pugixml.hpp>

#include "game/GameBoard.h"
#include "game/IGameScene.h"
#include "game/mlCreep.h"

namespace {

// Rewards are whole and never negative.
uint32_t toReward(float score) { return score > 0 ? static_cast<uint32_t>(score) : 0u; }

GameBoard* board() {
    IGameScene* scene = IGameScene::getInstance();
    return scene ? scene->getGameBoard() : nullptr;
}

void updateWaveCounter() {
    if (IGameScene* scene = IGameScene::getInstance()) scene->updateWaveCounter();
}

}  // namespace

void WaveGenerator::clear() {
    m_waveIndex = 0;
    m_wavesCount = 0;
    m_waves.clear();
    m_currentWave = m_waves.end();
    m_creepTimer.set(0);
    m_waveTimer.set(0);
    m_announced = false;
}

void WaveGenerator::load(const pugi::xml_node& waves) {
    m_waveTimer.set(waves.attribute("defaultdelayonewave").as_float(0));

    for (pugi::xml_node wave : waves.children("wave")) {
        m_waves.emplace_back();
        WaveInfo& info = m_waves.back();
        info.type = strToRouteType(wave.attribute("routetype").as_string());

        std::string dname = wave.attribute("defaultname").as_string();
        float dhealthRate = wave.attribute("defaulthealthrate").as_float(0);
        float dscore = wave.attribute("defaultscore").as_float(0);
        float ddelay = wave.attribute("defaultdelay").as_float(0);
        RouteSubType dsubType = strToRouteSubType(wave.attribute("defaultroutesubtype").as_string());
        int drouteIndex = wave.attribute("defaultrouteindex").as_int(0);
        int count = wave.attribute("count").as_int(0);

        if (count != 0) {
            // A wave of copies of the default entry needs every default.
            ML_ASSERT(count > 0);
            ML_ASSERT(dname.empty() == false);
            ML_ASSERT(dhealthRate != 0);
            ML_ASSERT(dscore != 0);
            ML_ASSERT(ddelay != 0);
            for (int i = 0; i < count; ++i)
                info.push(dname, ddelay, toReward(dscore), dsubType, static_cast<uint32_t>(drouteIndex), dhealthRate);
            continue;
        }

        for (pugi::xml_node entry : wave.children()) {
            if (entry.type() != pugi::node_element) continue;
            std::string name = entry.attribute("name").as_string();
            float healthRate = entry.attribute("healthrate").as_float(0);
            int score = entry.attribute("score").as_int(0);
            float delay = entry.attribute("delay").as_float(0);
            RouteSubType lane = strToRouteSubType(entry.attribute("routesubtype").as_string());
            int routeIndex = entry.attribute("routeindex").as_int(0);

            if (name.empty()) name = dname;
            if (healthRate == 0) healthRate = dhealthRate;
            uint32_t reward = score != 0 ? toReward(static_cast<float>(score)) : toReward(dscore);
            if (delay == 0) delay = ddelay;
            if (lane == RouteSubType::random) lane = dsubType;
            if (routeIndex == 0) routeIndex = drouteIndex;
            info.push(name, delay, reward, lane, static_cast<uint32_t>(routeIndex), healthRate);
        }
    }
}

void WaveGenerator::start() {
    m_creepTimer.reset();
    m_waveTimer.reset();
    m_currentWave = m_waves.end();
    m_creepTimer.set(0);
    m_waveIndex = 0;
    m_wavesCount = static_cast<unsigned>(m_waves.size());
    m_announced = false;
    updateWaveCounter();
    resume();
}

void WaveGenerator::update(float dt) {
    if (!m_running) return;
    GameBoard* b = board();
    if (!b) return;

    if (m_currentWave != m_waves.end()) {
        if (!m_currentWave->valid()) {
            // Its last creep is out: the board holds the next wave back until the field is clear.
            m_waves.erase(m_currentWave);
            m_currentWave = m_waves.end();
            b->onFinishWave();
            if (m_waves.empty()) b->onFinishWaves();
            return;
        }
        m_creepTimer.tick(dt);
        if (m_creepTimer) {
            generateCreep();
            if (m_currentWave->valid())
                m_creepTimer.set(m_currentWave->delays.front());
            else
                m_creepTimer.reset();
        }
        return;
    }

    if (!m_announced) {
        m_announced = true;
        if (!m_waves.empty()) {
            m_waveIndex = std::min(m_waveIndex + 1, m_wavesCount);
            updateWaveCounter();
            b->onPredelayWave(m_waves.front());
        }
    }
    m_waveTimer.tick(dt);
    if (m_waveTimer) {
        m_waveTimer.reset();
        m_announced = false;
        if (!m_waves.empty()) {
            m_currentWave = m_waves.begin();
            ML_ASSERT(m_currentWave->valid());
            b->onStartWave(*m_currentWave);
            m_creepTimer.set(m_currentWave->delays.front());
        }
    }
}

void WaveGenerator::generateCreep() {
    ML_ASSERT(m_currentWave != m_waves.end());
    ML_ASSERT(m_currentWave->creeps.empty() == false);
    WaveInfo& wave = *m_currentWave;
    if (GameBoard* b = board()) {
        mlCreep* creep = b->createCreep(wave.creeps.front(), wave.routeSubTypes.front(),
                                        static_cast<int>(wave.routeIndexes.front()));
        if (creep) {
            creep->setCost(wave.scores.front());
            float health = creep->getHealthTotal() * wave.healthRates.front();
            creep->setHealthTotal(health);
            creep->setHealthCurrent(health);
        }
    }
    wave.pop();
}
