#include "game/WaveGenerator.h"

#include <string>

#include <pugixml.hpp>

namespace {

// Rewards are whole and never negative.
uint32_t toReward(float score) { return score > 0 ? static_cast<uint32_t>(score) : 0u; }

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
