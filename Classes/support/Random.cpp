#include "support/Random.h"

#include <chrono>

namespace {

constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kIncrement = 0xB;
constexpr uint64_t kMask = (uint64_t(1) << 48) - 1;

bool g_seedFixed = false;
long g_seed = 0;
bool g_nextGiven = false;
long g_next = 0;

}  // namespace

// Only the low 32 bits of s count. They sit above a constant low 16 bits, so seed 1 gives the
// state 0x1330E.
void Random::seed(long s) { m_state = ((uint64_t(uint32_t(s)) << 16) | 0x330E) & kMask; }

long Random::next() {
    m_state = (kMultiplier * m_state + kIncrement) & kMask;
    return long(m_state >> 17);
}

// From the high bits: the low bits of this generator repeat with a short period, and across seeds
// that differ only in their high bits the first few numbers modulo a small n come out alike.
long Random::below(long n) { return n > 0 ? long((uint64_t(next()) * uint64_t(n)) >> 31) : 0; }

float Random::fraction() { return float(next()) / 2147483648.f; }

Random& Random::game() {
    static Random stream;
    return stream;
}

Random& Random::looks() {
    static Random stream;
    return stream;
}

void Random::setSeed(long s) {
    g_seedFixed = true;
    g_seed = s;
    looks().seed(s);
}

void Random::clearSeed() { g_seedFixed = false; }

bool Random::isSeedFixed() { return g_seedFixed; }

long Random::startBattle() {
    long s = g_seed;
    if (g_nextGiven) {
        s = g_next;
        // Used up here, so the battle after this one falls back to the fixed seed or the clock.
        g_nextGiven = false;
    } else if (!g_seedFixed) {
        // Microseconds of the wall clock, folded into the 32 bits the generator takes.
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
        s = long(uint32_t(uint64_t(us) ^ (uint64_t(us) >> 32)) & 0x7fffffff);
    }
    startBattle(s);
    return s;
}

void Random::startBattle(long s) { game().seed(s); }

void Random::setNextBattleSeed(long s) {
    g_next = s;
    g_nextGiven = true;
}
