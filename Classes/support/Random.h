#pragma once
// The game's random numbers, in two streams that never mix:
//  * game()  — everything that changes the course of a battle: lanes and routes, crystals, tower
//    targets and idle turns, wave timing, anything the board or a unit reads back. Seeded afresh at
//    the start of every battle (startBattle), so a battle is a pure function of its level, its seed,
//    the garage and the player's inputs.
//  * looks() — everything that only shows or sounds: clouds, debris, trees, sound variants, button
//    breathing, speech clouds, the radar dish. Drawing more or fewer of these never moves a fight.
// Each stream is the 48-bit linear congruential generator of the C library's lrand48 family: next()
// is a non-negative integer below 2^31, used modulo n or divided by 2^31 for a fraction.

#include <cstdint>

class Random {
public:
    Random() { seed(0); }
    explicit Random(long s) { seed(s); }

    void seed(long s);
    // A non-negative integer below 2^31.
    long next();
    // An integer in [0, n) taken from the high bits of next() (0 for n <= 0).
    long below(long n);
    // A fraction in [0, 1): next() / 2^31.
    float fraction();

    static Random& game();
    static Random& looks();

    // Fixes the seed of every following battle (--seed, $ISLE_SEED, a test) and seeds the looks
    // stream with it.
    static void setSeed(long s);
    // Forgets a fixed seed: each battle then takes its seed from the clock.
    static void clearSeed();
    static bool isSeedFixed();
    // Seeds the game stream for a new battle, with the fixed seed or else one from the clock, and
    // returns the seed used (the battle log records it).
    static long startBattle();
    // Seeds the game stream with a recorded battle's seed.
    static void startBattle(long s);
    // The next battle that starts takes this seed, once (a battle played again from its log).
    static void setNextBattleSeed(long s);

private:
    uint64_t m_state = 0;
};
