#pragma once
// The fire gun's flame: a fan of short-lived additive particles thrown fast along the emitter's x
// axis (±25 degrees) and drifting up a little. Its owner makes the flame long or nearly invisible
// by changing the particle life; the emission rate stays what it was when the emitter was built.

#include "platform/ParticleSystem.h"

class ParticleFiregunFire : public platform::ParticleSystem {
public:
    // Particle life when the emitter is built, seconds.
    static constexpr float kLife = 0.1f;

    // An emitter for `totalParticles` particles, autoreleased; null when it cannot be set up.
    // The frame "fire.png" of the creep sheet must exist.
    static ParticleFiregunFire* create(int totalParticles);

protected:
    ParticleFiregunFire() = default;
    bool initWithTotalParticles(int totalParticles) override;
};
