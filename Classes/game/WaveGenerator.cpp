/*
 * Turns the wave list of a level into queues of creeps and releases them on two countdowns. After
 * load has filled the queue and start has taken the wave count from it, update runs once a frame:
 * with no current wave it announces the front one and counts down to startWave, otherwise it
 * counts down to the next generateCreep. A wave leaves the list once its entries are used up.
 * m_currentWave at end() marks the time between waves, and the board is told of announcements,
 * starts and finishes.
 */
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

// A creep entry of a wave, or with the prefix "default" the wave's defaults for its entries (the
// reward is read apart: whole for an entry, fractional for the default).
struct Entry {
    std::string name;
    float healthRate;
    float delay;
    RouteSubType lane;
    int routeIndex;
};

// The prefix "default" makes the name "delay" read "defaultdelay". Missing attributes come back
// empty, 0 or random, which load takes as not given.
Entry readEntry(const pugi::xml_node& node, const std::string& prefix) {
    auto attribute = [&](const char* name) { return node.attribute((prefix + name).c_str()); };
    return Entry{attribute("name").as_string(), attribute("healthrate").as_float(0), attribute("delay").as_float(0),
                 strToRouteSubType(attribute("routesubtype").as_string()), attribute("routeindex").as_int(0)};
}

void push(WaveInfo& wave, const Entry& entry, uint32_t reward) {
    wave.push(entry.name, entry.delay, reward, entry.lane, static_cast<uint32_t>(entry.routeIndex), entry.healthRate);
}

void updateWaveCounter() {
    if (IGameScene* scene = IGameScene::getInstance()) scene->updateWaveCounter();
}

}  // namespace

void WaveGenerator::clear() {
    m_waveIndex = 0;
    m_wavesCount = 0;
    m_waves.clear();
    // end() stands for no running wave; an iterator to a wave of the cleared list would dangle.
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

        const Entry defaults = readEntry(wave, "default");
        // The default reward may be fractional; it is paid in whole points.
        const float dscore = wave.attribute("defaultscore").as_float(0);
        int count = wave.attribute("count").as_int(0);

        // With a count, the copies are the whole wave and its child elements are not read.
        if (count != 0) {
            // A wave of copies of the default entry needs every default.
            ML_ASSERT(count > 0);
            ML_ASSERT(defaults.name.empty() == false);
            ML_ASSERT(defaults.healthRate != 0);
            ML_ASSERT(dscore != 0);
            ML_ASSERT(defaults.delay != 0);
            for (int i = 0; i < count; ++i) push(info, defaults, toReward(dscore));
            continue;
        }

        for (pugi::xml_node node : wave.children()) {
            if (node.type() != pugi::node_element) continue;
            Entry entry = readEntry(node, "");
            // An entry's own reward is read as a whole number; 0 (or none) takes the wave's.
            const int score = node.attribute("score").as_int(0);
            if (entry.name.empty()) entry.name = defaults.name;
            if (entry.healthRate == 0) entry.healthRate = defaults.healthRate;
            if (entry.delay == 0) entry.delay = defaults.delay;
            if (entry.lane == RouteSubType::random) entry.lane = defaults.lane;
            // Index 0 counts as not given: with a default of 2, an entry with 0 gets 2.
            if (entry.routeIndex == 0) entry.routeIndex = defaults.routeIndex;
            // A negative score is not 0, so it pays nothing instead of the default; a default of
            // 2.5 pays 2.
            push(info, entry, score != 0 ? toReward(static_cast<float>(score)) : toReward(dscore));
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
            // The erase left the iterator dangling; it is reset before the board is called, so its
            // handlers find no running wave.
            m_currentWave = m_waves.end();
            b->onFinishWave();
            if (m_waves.empty()) b->onFinishWaves();
            return;
        }
        m_creepTimer.tick(dt);
        if (m_creepTimer) {
            generateCreep();
            // Each delay is the wait before its own creep: with delays 2 and 3, the second leaves
            // about 3 seconds after the first.
            if (m_currentWave->valid())
                m_creepTimer.set(m_currentWave->delays.front());
            else
                m_creepTimer.reset();
        }
        return;
    }

    // Done once per countdown; startWave lowers the flag again for the next wave.
    if (!m_announced) {
        m_announced = true;
        if (!m_waves.empty()) {
            m_waveIndex = std::min(m_waveIndex + 1, m_wavesCount);
            updateWaveCounter();
            b->onPredelayWave(m_waves.front());
        }
    }
    m_waveTimer.tick(dt);
    if (m_waveTimer) startWave(b);
}

void WaveGenerator::startWave(GameBoard* b) {
    m_waveTimer.reset();
    m_announced = false;
    if (!m_waves.empty()) {
        m_currentWave = m_waves.begin();
        ML_ASSERT(m_currentWave->valid());
        b->onStartWave(*m_currentWave);
        m_creepTimer.set(m_currentWave->delays.front());
    }
}

// Ignored while paused or while a wave runs; otherwise it takes the same path as a countdown that
// ran out.
void WaveGenerator::startAnnouncedWave() {
    GameBoard* b = board();
    if (!b || !isAnnounced()) return;
    startWave(b);
}

void WaveGenerator::generateCreep() {
    ML_ASSERT(m_currentWave != m_waves.end());
    ML_ASSERT(m_currentWave->creeps.empty() == false);
    WaveInfo& wave = *m_currentWave;
    if (GameBoard* b = board()) {
        mlCreep* creep = b->createCreep(wave.creeps.front(), wave.routeSubTypes.front(),
                                        static_cast<int>(wave.routeIndexes.front()));
        if (creep) {
            const Difficulty::Level difficulty = b->getDifficulty();
            creep->setCost(Difficulty::scaleReward(difficulty, wave.scores.front()));
            // The entry's rate multiplies the creep's own health before the difficulty is applied:
            // 100 at rate 1.5 goes in as 150.
            float health = Difficulty::scaleHealth(difficulty, creep->getHealthTotal() * wave.healthRates.front());
            creep->setHealthTotal(health);
            creep->setHealthCurrent(health);
        }
    }
    // Taken off even when no creep was made, so that the wave still moves on to its end.
    wave.pop();
}
