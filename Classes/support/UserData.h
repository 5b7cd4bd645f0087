#pragma once
// The player's campaign progress between runs: won levels, the count of passed levels, the best
// star rating of every level and the garage upgrade level of every tower kind. Nothing is kept in
// memory: every call reads or writes the stored settings at once.
//
// Stored keys (the game uses no others):
//   "level_<N>complite"            string  "compliteyes" once level N has been won
//   "level_<N>score"               int     best star rating of level N, 0 to 3
//   "level_passed"                 int     levels with an index below it are passed
//   "tower_upgradelevel_<tower>"   int     garage upgrade level of the tower kind, 0 to 4
//   "level_<N>veteran"             int     best star rating of level N won at veteran, 0 to 3
//   "difficulty"                   string  the player's difficulty: casual, normal (absent) or veteran
//   "seen_<creep>"                 bool    the creep kind has been met (its encyclopedia card shown)
//   "score<K>"                     int     score-counter kind K, 0 to 4 (ScoreCounter)
//   "sound_enabled"                bool    sound effects on, default true (AudioEngine)
//   "music_enabled"                bool    music on, default true (AudioEngine)

#include <map>
#include <string>

#include "support/support.h"

class UserData : public mlSinglton<UserData> {
public:
    // The ranges stored values are read back into: a hand-edited or damaged settings file gives
    // the nearest sound value, never one no screen can show.
    static constexpr int kMaxPassed = 1000;
    static constexpr int kMaxStars = 3;
    static constexpr int kMaxUpgrade = 4;

    // Marks the level won; winning a level at or beyond the passed count raises the count by one.
    static void level_complite(unsigned level);
    // The passed count + 1, stored and flushed.
    static int level_incrementPassed();
    static int level_getCountPassed();
    static void level_setCountPassed(int count);
    // Best star rating, 0 when the level was never won.
    static int level_getScoresByIndex(int level);
    // Keeps the better rating: `stars` is written (and flushed) when not below the stored one.
    static void level_setScoresByIndex(int level, int stars);
    // Best star rating of the level's veteran wins, 0 when it was never won at veteran. The
    // level's own rating ("score") is the best over every difficulty.
    static int level_getVeteranStars(int level);
    static void level_setVeteranStars(int level, int stars);
    // The player's difficulty by name ("" when never chosen: normal).
    static std::string difficulty();
    static void setDifficulty(const std::string& name);
    // Creep kinds met in battle, for the encyclopedia.
    static bool creep_isSeen(const std::string& kind);
    static void creep_setSeen(const std::string& kind);
    static int tower_upgradeLevel(const std::string& tower);
    static void tower_upgradeLevel(const std::string& tower, int level);

    // A battle played again from its log must neither store what it wins a second time nor see the
    // garage of today: while storing is off every setter here (and the stored score counters) keeps
    // its value, and the garage override answers tower_upgradeLevel with the log's levels.
    static void setStoring(bool on);
    static bool isStoring();
    static void setGarageOverride(const std::map<std::string, int>& levels);
    static void clearGarageOverride();

private:
    friend class mlSinglton<UserData>;
    UserData() = default;
};
