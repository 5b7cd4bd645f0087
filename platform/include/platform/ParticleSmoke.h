#pragma once
// A ready-made smoke: grey puffs (normal blending) that rise slowly, spread, grow and fade out.

#include "platform/ParticleSystem.h"

namespace platform {

class ParticleSmoke : public ParticleSystem {
public:
    static constexpr int kDefaultTotalParticles = 200;

    static ParticleSmoke* create() { return createWithTotalParticles(kDefaultTotalParticles); }
    // The emission rate is set so that the system is just full: total particles / life.
    static ParticleSmoke* createWithTotalParticles(int totalParticles);

protected:
    ParticleSmoke() = default;
    bool initWithTotalParticles(int totalParticles) override;
};

}  // namespace platform
