#pragma once
// A ready-made fire: additive orange flames that rise, shrink and redden as they die.

#include "platform/ParticleSystem.h"

namespace platform {

class ParticleFire : public ParticleSystem {
public:
    static constexpr int kDefaultTotalParticles = 250;

    static ParticleFire* create() { return createWithTotalParticles(kDefaultTotalParticles); }
    // The emission rate is set so that the system is just full: total particles / life.
    static ParticleFire* createWithTotalParticles(int totalParticles);

protected:
    ParticleFire() = default;
    bool initWithTotalParticles(int totalParticles) override;
};

}  // namespace platform
