#pragma once
// One wave of a level: its creeps in release order, as parallel queues, and the routes it uses.

#include <cstdint>
#include <deque>
#include <string>

#include "game/TripleRoute.h"

struct WaveInfo {
    // The route position of a creep that may enter by any route of its kind (-1 in the level file).
    static constexpr uint32_t kAnyRoute = UINT32_MAX;

    std::deque<std::string> creeps;           // creep kind names
    std::deque<float> delays;                 // seconds from the previous release (or the wave start)
    std::deque<uint32_t> scores;              // reward paid when the creep is killed
    std::deque<RouteSubType> routeSubTypes;   // lane of each creep
    std::deque<uint32_t> routeIndexes;        // route position, or kAnyRoute
    std::deque<float> healthRates;            // multiplier of the kind's catalogue health
    RouteType type = RouteType::normal;

    bool valid() const { return !delays.empty(); }
    // Drops the front entry of every queue.
    void pop() {
        creeps.pop_front();
        delays.pop_front();
        scores.pop_front();
        routeSubTypes.pop_front();
        routeIndexes.pop_front();
        healthRates.pop_front();
    }
    void push(const std::string& creep, float delay, uint32_t score, RouteSubType lane, uint32_t routeIndex,
              float healthRate) {
        creeps.push_back(creep);
        delays.push_back(delay);
        scores.push_back(score);
        routeSubTypes.push_back(lane);
        routeIndexes.push_back(routeIndex);
        healthRates.push_back(healthRate);
    }
};
