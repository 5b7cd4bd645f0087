#pragma once
// The campaign: islands of levels, played in order. Level N (from 0) is ini/maps/mapN.xml, on island
// N / kLevelsPerIsland at location N % kLevelsPerIsland.

constexpr int kIslandCount = 3;
constexpr int kLevelsPerIsland = 9;
constexpr int kLevelCount = kIslandCount * kLevelsPerIsland;
