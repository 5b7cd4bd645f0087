#pragma once
// The flame behind a rocket: a few short-lived additive particles that stay where they were
// emitted, so that the rocket draws a glowing trail. Particles live in the emitter's parent; the
// rocket moves the emitter behind itself.

#include "platform/ParticleFire.h"

class ParticleRacketFire : public platform::ParticleFire {
public:
    // An emitter for `totalParticles` particles, autoreleased; null when it cannot be set up.
    // The frame "fire.png" of the creep sheet must exist.
    static ParticleRacketFire* create(int totalParticles);

protected:
    ParticleRacketFire() = default;
    bool initWithTotalParticles(int totalParticles) override;
};
