/*
 * Turns a difficulty into creep health, kill money and names through one table, and settles which
 * difficulty a battle gets. A level handed over for the next battle wins, then the run's choice,
 * then the stored one, and normal when the stored word is unknown.
 */
#include "support/Difficulty.h"

#include <algorithm>
#include <limits>

#include "support/UserData.h"
#include "support/support.h"

namespace {

struct Rule {
    const char* name;
    float health;
    int rewardPercent;   // whole per cent, so that money rounds exactly (5 at 90 % pays 5)
};

// Keep in step with docs/difficulty.md.
const Rule kRules[Difficulty::kCount] = {
    {"casual", 0.75f, 120},
    {"normal", 1.f, 100},
    {"veteran", 1.25f, 90},
};

// The level is the row number, so the table must keep the enum's order. A value outside it gets
// the normal row.
const Rule& rule(Difficulty::Level level) {
    const int i = int(level);
    return kRules[i >= 0 && i < Difficulty::kCount ? i : int(Difficulty::normal)];
}

bool g_runChosen = false;
Difficulty::Level g_runChoice = Difficulty::normal;
bool g_nextGiven = false;
Difficulty::Level g_next = Difficulty::normal;

}  // namespace

float Difficulty::healthFactor(Level level) { return rule(level).health; }
float Difficulty::rewardFactor(Level level) { return float(rule(level).rewardPercent) / 100.f; }

float Difficulty::scaleHealth(Level level, float health) {
    // Normal is the level as written, to the last bit.
    if (level == normal) return health;
    return health * rule(level).health;
}

// Whole-number arithmetic in 64 bits, so the product cannot overflow: 15 at 90 % is (1350 + 50) /
// 100 = 14.
uint32_t Difficulty::scaleReward(Level level, uint32_t reward) {
    if (level == normal) return reward;
    // Halves round up.
    const uint64_t scaled = (uint64_t(reward) * uint64_t(rule(level).rewardPercent) + 50u) / 100u;
    // A raised reward may pass the 32-bit limit; it then stays at the maximum instead of wrapping
    // round to a small sum.
    return uint32_t(std::min<uint64_t>(scaled, std::numeric_limits<uint32_t>::max()));
}

const char* Difficulty::name(Level level) { return rule(level).name; }

// Only the exact word matches; otherwise `out` is left alone.
bool Difficulty::fromName(const std::string& word, Level& out) {
    for (int i = 0; i < kCount; ++i) {
        if (word != kRules[i].name) continue;
        out = Level(i);
        return true;
    }
    return false;
}

const std::string& Difficulty::textKey(Level level) {
    static const std::string keys[kCount] = {kTextDifficultyCasual, kTextDifficultyNormal, kTextDifficultyVeteran};
    return keys[int(level) >= 0 && int(level) < kCount ? int(level) : int(normal)];
}

Difficulty::Level Difficulty::next(Level level) { return Level((int(level) + 1) % kCount); }

Difficulty::Level Difficulty::chosen() {
    if (g_runChosen) return g_runChoice;
    Level level = normal;
    return fromName(UserData::difficulty(), level) ? level : normal;
}

void Difficulty::choose(Level level) {
    UserData::setDifficulty(name(level));
    // Without this, chosen() would go on returning the run's old choice and the button would seem
    // dead.
    if (g_runChosen) g_runChoice = level;
}

void Difficulty::setRunChoice(Level level) {
    g_runChosen = true;
    g_runChoice = level;
}

void Difficulty::clearRunChoice() { g_runChosen = false; }

void Difficulty::setNextBattle(Level level) {
    g_nextGiven = true;
    g_next = level;
}

void Difficulty::clearNextBattle() { g_nextGiven = false; }

Difficulty::Level Difficulty::takeNextBattle() {
    if (!g_nextGiven) return chosen();
    // Good for one battle: the next call falls back to chosen().
    g_nextGiven = false;
    return g_next;
}
