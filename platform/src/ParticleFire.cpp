#include "platform/ParticleFire.h"

namespace platform {

ParticleFire* ParticleFire::createWithTotalParticles(int totalParticles) {
    return createPreset(new ParticleFire(), totalParticles);
}

bool ParticleFire::initWithTotalParticles(int totalParticles) {
    if (!ParticleSystem::initWithTotalParticles(totalParticles)) return false;

    setDuration(kDurationInfinity);
    setEmitterMode(Mode::Gravity);
    setPositionType(PositionType::Free);

    // Flames leave upwards in a narrow fan from a wide, flat base and keep rising.
    setGravity(Vec2(0.f, 40.f));
    setAngle(90.f);
    setAngleVar(10.f);
    setSpeed(60.f);
    setSpeedVar(20.f);
    setRadialAccel(0.f);
    setRadialAccelVar(0.f);
    setTangentialAccel(0.f);
    setTangentialAccelVar(0.f);
    setSourcePosition(Vec2());
    setPosVar(Vec2(18.f, 4.f));

    // Short-lived tongues that shrink as they burn out.
    setLife(1.f);
    setLifeVar(0.35f);
    setStartSize(30.f);
    setStartSizeVar(8.f);
    setEndSize(10.f);
    setEndSizeVar(4.f);
    setStartSpin(0.f);
    setStartSpinVar(0.f);
    setEndSpin(0.f);
    setEndSpinVar(0.f);

    // Bright orange at the base to dark red, fading to nothing.
    setStartColor(Color4F(0.9f, 0.45f, 0.12f, 0.55f));
    setStartColorVar(Color4F(0.05f, 0.1f, 0.05f, 0.1f));
    setEndColor(Color4F(0.7f, 0.08f, 0.f, 0.f));
    setEndColorVar(Color4F(0.f, 0.f, 0.f, 0.f));

    setEmissionRate(float(getTotalParticles()) / getLife());
    setBlendAdditive(true);
    return true;
}

}  // namespace platform
