#pragma once
// Releases the level's creeps: the `waves` section of the level file as a queue of waves, each a
// queue of creep entries, with the countdowns between and inside the waves.

#include <cstdint>
#include <list>

#include "game/WaveInfo.h"
#include "support/TimeCounter.h"
#include "support/support.h"

namespace pugi {
class xml_node;
}
class GameBoard;

class WaveGenerator : public mlSinglton<WaveGenerator> {
public:
    // The game reaches the one generator through shared(); a tool may read a level with its own.
    WaveGenerator() = default;
    virtual ~WaveGenerator() = default;
    WaveGenerator(const WaveGenerator&) = delete;
    WaveGenerator& operator=(const WaveGenerator&) = delete;

    // Number of the wave announced last (1 for the first) and the number of waves of the battle.
    virtual unsigned getWaveIndex() const { return m_waveIndex; }
    virtual unsigned getWavesCount() const { return m_wavesCount; }

    // Appends the section's waves to the queue and takes its delay between announcement and start.
    void load(const pugi::xml_node& waves);
    // Empty queue, no current wave, timers at 0.
    void clear();
    // The battle begins: the first wave is announced at the next frame.
    void start();
    // One frame: the countdown to the next wave or to the next creep of the running one. Nothing
    // while paused.
    void update(float dt);
    void pause() { m_running = false; }
    void resume() { m_running = true; }
    bool isRunning() const { return m_running; }

    // True while the next wave is announced (its markers and icons show) and counting down.
    bool isAnnounced() const { return m_running && m_announced && m_currentWave == m_waves.end() && !m_waves.empty(); }
    // Seconds left of the countdown to the announced wave.
    float getTimeToNextWave() const { return m_waveTimer.remaining(); }
    // The announced wave starts now instead of when its countdown runs out.
    void startAnnouncedWave();

    const std::list<WaveInfo>& getWaves() const { return m_waves; }
    // Seconds between the announcement of a wave and its start.
    float getDelayOneWave() const { return m_waveTimer.value(); }

private:
    // The front wave starts: its first creep's countdown runs.
    void startWave(GameBoard* board);
    // Has the board create the front creep of the current wave and takes it off the wave.
    void generateCreep();

    unsigned m_waveIndex = 0;
    unsigned m_wavesCount = 0;
    std::list<WaveInfo> m_waves;
    std::list<WaveInfo>::iterator m_currentWave = m_waves.end();
    TimeCounter m_creepTimer;
    TimeCounter m_waveTimer;
    bool m_announced = true;
    bool m_running = true;
};
