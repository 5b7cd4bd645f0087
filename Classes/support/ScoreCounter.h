#pragma once
// The game's integer counters by kind: the money and the health of the running battle and the
// crystals kept across levels and runs. A counter written with `store` goes to the stored settings
// under "score<kind>" at once; stored counters are read back when the counter is first used.

#include <map>

#include "support/support.h"

// Counter kinds.
constexpr int kScoreMoney = 0;     // money of the running battle
constexpr int kScoreCrystals = 1;  // crystals, stored on every change
constexpr int kScoreHealth = 2;    // health of the running battle

class ScoreCounter : public mlSinglton<ScoreCounter> {
public:
    // Reads back the stored kinds 0 to 4; only values above 0 are taken. The game reaches the one
    // counter through shared(); a test may build its own over the stored settings.
    ScoreCounter();
    ScoreCounter(const ScoreCounter&) = delete;
    ScoreCounter& operator=(const ScoreCounter&) = delete;

    // Adds `delta` (which may take the value below 0), stopping at the ends of int's range; with
    // `store`, writes and flushes it.
    void change(int kind, long long delta, bool store);
    void addMoney(int kind, int amount, bool store) { change(kind, amount, store); }
    void subMoney(int kind, int amount, bool store) { change(kind, -static_cast<long long>(amount), store); }
    void setMoney(int kind, int value, bool store) {
        change(kind, static_cast<long long>(value) - getMoney(kind), store);
    }
    // 0 for a kind never touched.
    int getMoney(int kind) const;
    // The value stored for the kind (0 when none).
    static int stored(int kind);

private:
    std::map<int, int> m_scores;
};
