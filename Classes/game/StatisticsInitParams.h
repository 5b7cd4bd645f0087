#pragma once
// The result record of one battle: filled by the board during the level and shown by the results
// window (which knows it as StatisticsWindow::InitParams).

#include <string>

#include "platform/Geometry.h"

struct StatisticsInitParams {
    int crystals = 0;        // crystals gained from destroyed creeps
    int starCrystals = 0;    // crystals paid for the stars the location gave for the first time
    int scored = 0;          // money earned from destroyed creeps
    int spent = 0;           // money spent on building and upgrading towers
    int health = 0;          // health left at the end; below 1 means the level is lost
    int healthMax = 0;       // health at the start of the level
    int stars = 0;           // 0 to 3
    std::string towerName;   // the tower kind that dealt the most damage; empty when none did
    platform::Rect snapshotRect;
};
