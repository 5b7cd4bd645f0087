/*
 * Progress is read from and written to the stored settings through small static calls. Integers
 * are clamped as they are read, so callers get a value in range whatever the file holds. Two
 * process-wide switches serve replayed battles: g_storing makes the setters return before they
 * write, and the garage override answers tower levels from a map instead of the settings.
 */
#include "support/UserData.h"

#include "platform/UserDefault.h"

namespace {

platform::UserDefault* settings() { return platform::UserDefault::getInstance(); }

// With high 3, -2 gives 0 and 7 gives 3.
int clamped(int value, int high) { return value < 0 ? 0 : value > high ? high : value; }

// Level 4 with the score suffix gives "level_4score".
std::string levelKey(int level, const std::string& suffix) { return kUserLevelPrefix + intToStr(level) + suffix; }

bool g_storing = true;
// A flag of its own, because an empty map is a valid override: it puts every tower at level 0.
bool g_garageOverridden = false;
std::map<std::string, int> g_garage;

}  // namespace

void UserData::setStoring(bool on) { g_storing = on; }
bool UserData::isStoring() { return g_storing; }

void UserData::setGarageOverride(const std::map<std::string, int>& levels) {
    g_garage = levels;
    g_garageOverridden = true;
}

void UserData::clearGarageOverride() {
    g_garage.clear();
    g_garageOverridden = false;
}

void UserData::level_complite(unsigned level) {
    if (!g_storing) return;
    settings()->setStringForKey(levelKey(static_cast<int>(level), kUserComplite), kUserLevelCompliteYes);
    // Levels count from 0. With 3 passed, winning level 3 makes it 4, and winning level 1 again
    // leaves it at 3.
    if (static_cast<int>(level) >= level_getCountPassed()) level_incrementPassed();
}

int UserData::level_incrementPassed() {
    int count = level_getCountPassed() + 1;
    level_setCountPassed(count);
    return count;
}

int UserData::level_getCountPassed() { return clamped(settings()->getIntegerForKey(kUserLevelPassed, 0), kMaxPassed); }

void UserData::level_setCountPassed(int count) {
    if (!g_storing) return;
    // Written as given; the range is applied when the count is read.
    settings()->setIntegerForKey(kUserLevelPassed, count);
    settings()->flush();
}

int UserData::level_getScoresByIndex(int level) {
    return clamped(settings()->getIntegerForKey(levelKey(level, kUserScore), 0), kMaxStars);
}

void UserData::level_setScoresByIndex(int level, int stars) {
    // An equal rating is written again, a lower one dropped. The stored rating reads as at least
    // 0, so a negative one is dropped too.
    if (!g_storing || stars < level_getScoresByIndex(level)) return;
    settings()->setIntegerForKey(levelKey(level, kUserScore), stars);
    settings()->flush();
}

int UserData::level_getVeteranStars(int level) {
    return clamped(settings()->getIntegerForKey(levelKey(level, kUserVeteran), 0), kMaxStars);
}

void UserData::level_setVeteranStars(int level, int stars) {
    if (!g_storing || stars < level_getVeteranStars(level)) return;
    settings()->setIntegerForKey(levelKey(level, kUserVeteran), stars);
    settings()->flush();
}

std::string UserData::difficulty() { return settings()->getStringForKey(kUserDifficulty, ""); }

void UserData::setDifficulty(const std::string& name) {
    if (!g_storing) return;
    settings()->setStringForKey(kUserDifficulty, name);
    settings()->flush();
}

bool UserData::creep_isSeen(const std::string& kind) {
    return settings()->getBoolForKey(kUserSeenPrefix + kind, false);
}

void UserData::creep_setSeen(const std::string& kind) {
    // A kind already seen returns here, so meeting it again costs no write or flush.
    if (!g_storing || creep_isSeen(kind)) return;
    settings()->setBoolForKey(kUserSeenPrefix + kind, true);
    settings()->flush();
}

int UserData::tower_upgradeLevel(const std::string& tower) {
    if (g_garageOverridden) {
        auto it = g_garage.find(tower);
        // A tower absent from the override is at level 0; its stored level is not consulted.
        return it == g_garage.end() ? 0 : clamped(it->second, kMaxUpgrade);
    }
    return clamped(settings()->getIntegerForKey(kUserTowerUpgradeLevelPrefix + tower, 0), kMaxUpgrade);
}

void UserData::tower_upgradeLevel(const std::string& tower, int level) {
    ML_ASSERT(level >= 0);
    if (!g_storing) return;
    // Goes to the settings even under a garage override, while the getter keeps answering from the
    // map.
    settings()->setIntegerForKey(kUserTowerUpgradeLevelPrefix + tower, level);
    // The garage pays its crystals (and flushes) before it raises the level: flush again so that a
    // paid upgrade is never lost.
    settings()->flush();
}
