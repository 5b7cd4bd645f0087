#include "platform/ParticleSmoke.h"

namespace platform {

ParticleSmoke* ParticleSmoke::createWithTotalParticles(int totalParticles) {
    return createPreset(new ParticleSmoke(), totalParticles);
}

bool ParticleSmoke::initWithTotalParticles(int totalParticles) {
    if (!ParticleSystem::initWithTotalParticles(totalParticles)) return false;

    setDuration(kDurationInfinity);
    setEmitterMode(Mode::Gravity);
    setPositionType(PositionType::Free);

    // Puffs drift up slowly and spread a little sideways.
    setGravity(Vec2(0.f, 8.f));
    setAngle(90.f);
    setAngleVar(20.f);
    setSpeed(30.f);
    setSpeedVar(10.f);
    setRadialAccel(0.f);
    setRadialAccelVar(0.f);
    setTangentialAccel(0.f);
    setTangentialAccelVar(0.f);
    setSourcePosition(Vec2());
    setPosVar(Vec2(8.f, 2.f));

    // Long-lived, growing and slowly turning.
    setLife(3.f);
    setLifeVar(0.7f);
    setStartSize(20.f);
    setStartSizeVar(6.f);
    setEndSize(70.f);
    setEndSizeVar(20.f);
    setStartSpin(0.f);
    setStartSpinVar(30.f);
    setEndSpin(0.f);
    setEndSpinVar(60.f);

    // Mid grey going lighter while it thins out; the same change on every channel keeps it grey.
    setStartColor(Color4F(0.5f, 0.5f, 0.5f, 0.35f));
    setStartColorVar(Color4F(0.f, 0.f, 0.f, 0.08f));
    setEndColor(Color4F(0.7f, 0.7f, 0.7f, 0.f));
    setEndColorVar(Color4F(0.f, 0.f, 0.f, 0.f));

    setEmissionRate(float(getTotalParticles()) / getLife());
    setBlendAdditive(false);
    return true;
}

}  // namespace platform
