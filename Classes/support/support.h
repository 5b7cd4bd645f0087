#pragma once
// The game's small toolkit: text/number conversions for the data files, the comma splitter, angle
// helpers in the platform's rotation convention, points on a circle, the hit test for display trees,
// the singleton template, the loader log and the shared text constants.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/Check.h"
#include "platform/Geometry.h"

namespace platform {
class Node;
}

// A failed consistency check: file, function and the quoted condition go to the log, and the
// program stops.
#define ML_ASSERT(cond) PLATFORM_CHECK(cond)

using Point = platform::Vec2;

// ---------------------------------------------------------------- conversions

int strToInt(const std::string& text);
// a + b kept within the range of int: counters stop at their ends instead of wrapping round.
int saturatedAdd(int a, long long b);
float strToFloat(const std::string& text);
// "120.5x64" → (120.5, 64); no "x" → (0, 0).
Point strToPoint(const std::string& text);
std::string intToStr(int value);
std::string floatToStr(float value);   // "%.2f"
// Appends the pieces between commas; a trailing comma adds no empty piece, an empty text one.
void split(std::vector<std::string>& list, const std::string& text);

// ---------------------------------------------------------------- geometry

constexpr float kPi = 3.14159274f;

// Degrees that vector a must turn clockwise to lie along b, in [−180, 180).
float getAngle(const Point& a, const Point& b);
// The node rotation that faces along v: +x → 0, down → 90, up → −90.
float getDirectionByVector(const Point& v);
// `count` points on a circle of `radius` about (0, 0), counter-clockwise from startAngle degrees.
void computePointsByRadius(std::vector<Point>& points, float radius, unsigned count, float startAngle);
// True when the world point lies strictly inside the node's bounding box or a descendant's.
bool checkPointInNode(const platform::Node* node, const Point& worldPoint);

// ---------------------------------------------------------------- singletons

template <class T>
class mlSinglton {
public:
    static T* shared() {
        static T instance;
        return &instance;
    }

protected:
    mlSinglton() {}
};

// ---------------------------------------------------------------- loader log

// Diagnostic messages of the loaders; written to the platform log only with --verbose.
class logfile {
public:
    static void info(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void error(const char* format, ...) __attribute__((format(printf, 1, 2)));
};

// ---------------------------------------------------------------- shared text constants

// Paths
inline const std::string kPathLevelPrefix = "ini/maps/map";
inline const std::string kPathMusicMenu = "audio/music/track0.ogg";
inline const std::string kPathMusicGame = "audio/music/game0.ogg";
inline const std::string kPathSquare = "images/square.png";

// Creep kinds (names in the creep catalogue)
inline const std::string kCreepInfantry = "infantry";
inline const std::string kCreepInfantrySecond = "infantrysecond";
inline const std::string kCreepMarine = "marine";
inline const std::string kCreepBeret = "beret";
inline const std::string kCreepRotorplane0 = "rotorplane0";
inline const std::string kCreepRotorplane1 = "rotorplane1";
inline const std::string kCreepRotorplane2 = "rotorplane2";
inline const std::string kCreepCar0 = "car0";
inline const std::string kCreepCar1 = "car1";
inline const std::string kCreepCar2 = "car2";
inline const std::string kCreepTank = "tank";
inline const std::string kCreepTank0 = "tank0";
inline const std::string kCreepTank1 = "tank1";
inline const std::string kCreepTank2 = "tank2";
inline const std::string kCreepPlane = "plane";

// Tower kinds (names in the tower catalogue)
inline const std::string kTowerAckAck = "ackack";
inline const std::string kTowerFlaregun = "flaregun";
inline const std::string kTowerFiregun = "firegun";
inline const std::string kTowerTesla = "tesla";
inline const std::string kTowerLaser = "laser";
inline const std::string kTowerNitrogen = "nitrogen";

// Data-file keys
inline const std::string kName = "name";
inline const std::string kValue = "value";
inline const std::string kBulletPos = "bulletpos";

// Interface words (keys of the text tables)
inline const std::string kTextApply = "Apply";
inline const std::string kTextExit = "Exit";
inline const std::string kTextBack = "Back";
inline const std::string kTextClose = "Close";
inline const std::string kTextCancel = "Cancel";
inline const std::string kTextBuy = "Buy";
inline const std::string kTextGame = "Game";
inline const std::string kTextGarage = "Garage";
inline const std::string kTextResume = "Resume";
inline const std::string kTextRestart = "Restart";
inline const std::string kTextPause = "Pause";
inline const std::string kTextTapToContinue = "Tap to continue";
inline const std::string kTextTapForClose = "Tap for close";
inline const std::string kTextLanguage = "Language";
inline const std::string kTextCongratulations = "Congratulations";
inline const std::string kTextBadLuck = "Bad luck";
inline const std::string kTextScored = "Scored";
inline const std::string kTextSpent = "Spent";
inline const std::string kTextGreatestDamage = "Greatest damage";
inline const std::string kTextGarageDesc = "garage_desc";
inline const std::string kTextMapDesc = "map_desc";
inline const std::string kTextLevelMissing = "level_missing";
inline const std::string kTextLocationLocked = "location_locked";
inline const std::string kTextBattleNotContinued = "battle_not_continued";
inline const std::string kTextWave = "Wave";
inline const std::string kTextLevels = "Levels";
inline const std::string kTextIsland = "Island";
inline const std::string kTextLocation = "Location";
inline const std::string kTextGo = "Go";
inline const std::string kTextUpgrade = "Upgrade";
inline const std::string kTextMaxLevel = "MaxLevel";
// Lines of a garage upgrade text: "{percent}" stands for the bonus in per cent.
inline const std::string kTextBonusRadius = "garage_bonus_radius";
inline const std::string kTextBonusFireRate = "garage_bonus_firerate";
inline const std::string kTextBonusDamage = "garage_bonus_damage";
inline const std::string kTextPercent = "{percent}";
// The difficulty button of the garage: its caption, the three levels and the lines of their
// factors ("{percent}" stands for the creeps' health and the money of a kill in per cent).
inline const std::string kTextDifficulty = "Difficulty";
inline const std::string kTextDifficultyCasual = "difficulty_casual";
inline const std::string kTextDifficultyNormal = "difficulty_normal";
inline const std::string kTextDifficultyVeteran = "difficulty_veteran";
inline const std::string kTextDifficultyHealth = "difficulty_health";
inline const std::string kTextDifficultyReward = "difficulty_reward";
// The creep cards: a kind's name is "creep_" + its kind word; the lines fill in "{value}".
inline const std::string kTextCreepPrefix = "creep_";
inline const std::string kTextValue = "{value}";
inline const std::string kTextCardHealth = "card_health";
inline const std::string kTextCardSpeed = "card_speed";
inline const std::string kTextCardArmour = "card_armour";
inline const std::string kTextCardReward = "card_reward";
inline const std::string kTextCardGround = "card_ground";
inline const std::string kTextCardAir = "card_air";
inline const std::string kTextCardResists = "card_resists";
inline const std::string kTextCardWeak = "card_weak";
inline const std::string kTextCardNoResists = "card_no_resists";
inline const std::string kTextCardNew = "card_new";
inline const std::string kTextEffectFire = "effect_fire";
inline const std::string kTextEffectIce = "effect_ice";
inline const std::string kTextEffectElectric = "effect_electric";
inline const std::string kTextEffectSlow = "effect_slow";
// The encyclopedia: its title (the map's button), a tower's level lines and whom it shoots.
inline const std::string kTextEncyclopedia = "Encyclopedia";
inline const std::string kTextCardLevel = "card_level";
inline const std::string kTextTowerGround = "tower_ground";
inline const std::string kTextTowerAir = "tower_air";
inline const std::string kTextTowerBoth = "tower_both";

// Stored-settings keys and key prefixes
inline const std::string kUserLevelPrefix = "level_";
inline const std::string kUserComplite = "complite";
inline const std::string kUserScore = "score";
inline const std::string kUserLevelPassed = "level_passed";
inline const std::string kUserCompliteYes = "compliteyes";
inline const std::string kUserLevelCompliteYes = "compliteyes";
inline const std::string kUserSoundEnabled = "sound_enabled";
// The language the player chose in the language picker; none until then.
inline const std::string kUserLanguage = "language";
inline const std::string kUserMusicEnabled = "music_enabled";
inline const std::string kUserTowerUpgradeLevelPrefix = "tower_upgradelevel_";
inline const std::string kUserVeteran = "veteran";
inline const std::string kUserDifficulty = "difficulty";
inline const std::string kUserSeenPrefix = "seen_";
