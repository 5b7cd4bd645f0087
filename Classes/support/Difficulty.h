#pragma once
// How hard a battle is. Normal is each level as it is written; a casual battle's creeps have less
// health and pay more for a kill, a veteran battle's more health and less money. Nothing else
// changes: routes, waves, prices and the starting money are the level's. The figures are the
// table in docs/difficulty.md.
//
// The difficulty of the next battle is the player's choice (stored, chosen on the garage screen),
// unless `--difficulty` chose one for the run, or a battle log being played back brings its own.

#include <cstdint>
#include <string>

class Difficulty {
public:
    enum Level { casual = 0, normal = 1, veteran = 2 };
    static constexpr int kCount = 3;

    // The factors of a level: creep health, and the money a killed creep pays.
    static float healthFactor(Level level);
    static float rewardFactor(Level level);
    // A creep's health and a kill's money at `level`; at normal both come back untouched.
    static float scaleHealth(Level level, float health);
    static uint32_t scaleReward(Level level, uint32_t reward);

    // "casual", "normal", "veteran": the command line's, the battle log's and the report's word.
    static const char* name(Level level);
    static bool fromName(const std::string& word, Level& out);
    // The text key of the level's name on screen.
    static const std::string& textKey(Level level);
    // Casual, normal, veteran and round again: the garage button's order.
    static Level next(Level level);

    // The player's choice: the run's (--difficulty) when there is one, else the stored one.
    static Level chosen();
    // The garage's button: stored, and the choice of the run from now on.
    static void choose(Level level);
    static void setRunChoice(Level level);
    static void clearRunChoice();

    // A log played back hands its difficulty to the next battle that is loaded.
    static void setNextBattle(Level level);
    static void clearNextBattle();
    // The difficulty of a battle being loaded now: the log's if one was handed over (once), else the
    // player's choice.
    static Level takeNextBattle();
};
