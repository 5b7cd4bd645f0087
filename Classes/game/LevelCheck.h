#pragma once
// Checks a level file before a battle uses it: numbers finite and in range, routes the waves need,
// creep kinds that exist, lanes and route kinds the wave reader knows, waves that release creeps.

#include <string>

#include "game/DataCheck.h"
#include "game/GameBoard.h"

class LevelCheck {
public:
    // Level coordinates (of route points and tower places) stay within this distance of the field.
    static constexpr double kMaxCoordinate = 10000;
    // The most creeps one wave may release.
    static constexpr int kMaxWaveCreeps = 100000;

    // Every problem of a level file read by GameBoard::readLevelFile, named after `name`. The
    // creep kinds are those of the creep catalogue already loaded.
    static DataCheck::Problems check(const std::string& name, const GameBoard::LevelFile& file);
    // Reads and checks level file `index` (ini/maps/mapN.xml).
    static DataCheck::Problems checkLevel(int index);
};
