#include "support/UserData.h"

#include "platform/UserDefault.h"

namespace {

platform::UserDefault* settings() { return platform::UserDefault::getInstance(); }

int clamped(int value, int high) { return value < 0 ? 0 : value > high ? high : value; }

std::string levelKey(int level, const std::string& suffix) { return kUserLevelPrefix + intToStr(level) + suffix; }

}  // namespace

void UserData::level_complite(unsigned level) {
    settings()->setStringForKey(levelKey(static_cast<int>(level), kUserComplite), kUserLevelCompliteYes);
    if (static_cast<int>(level) >= level_getCountPassed()) level_incrementPassed();
}

int UserData::level_incrementPassed() {
    int count = level_getCountPassed() + 1;
    level_setCountPassed(count);
    return count;
}

int UserData::level_getCountPassed() { return clamped(settings()->getIntegerForKey(kUserLevelPassed, 0), kMaxPassed); }

void UserData::level_setCountPassed(int count) {
    settings()->setIntegerForKey(kUserLevelPassed, count);
    settings()->flush();
}

int UserData::level_getScoresByIndex(int level) {
    return clamped(settings()->getIntegerForKey(levelKey(level, kUserScore), 0), kMaxStars);
}

void UserData::level_setScoresByIndex(int level, int stars) {
    if (stars < level_getScoresByIndex(level)) return;
    settings()->setIntegerForKey(levelKey(level, kUserScore), stars);
    settings()->flush();
}

int UserData::tower_upgradeLevel(const std::string& tower) {
    return clamped(settings()->getIntegerForKey(kUserTowerUpgradeLevelPrefix + tower, 0), kMaxUpgrade);
}

void UserData::tower_upgradeLevel(const std::string& tower, int level) {
    ML_ASSERT(level >= 0);
    settings()->setIntegerForKey(kUserTowerUpgradeLevelPrefix + tower, level);
    // The garage pays its crystals (and flushes) before it raises the level: flush again so that a
    // paid upgrade is never lost.
    settings()->flush();
}
