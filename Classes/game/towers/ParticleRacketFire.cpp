/*
 * Configures an endless emitter on top of the ParticleFire preset, replacing its motion, size,
 * colour and timing. The base initialisation has to run first, or it would overwrite these values.
 */
#include "game/towers/ParticleRacketFire.h"

#include "support/ImageManager.h"
#include "support/resources.h"

ParticleRacketFire* ParticleRacketFire::create(int totalParticles) {
    return createPreset(new ParticleRacketFire(), totalParticles);
}

bool ParticleRacketFire::initWithTotalParticles(int totalParticles) {
    if (!platform::ParticleFire::initWithTotalParticles(totalParticles)) return false;

    setDuration(kDurationInfinity);
    setLife(0.1f);
    setLifeVar(0.02f);
    // Births balance deaths at this rate: 10 particles living 0.1 s need 100 a second. The life
    // must be set before this line, which reads it back.
    setEmissionRate(static_cast<float>(getTotalParticles()) / getLife());
    setAngle(45.f);
    setAngleVar(0.f);

    // Particles stay where they are emitted: no gravity, speed or acceleration, and all from the
    // emitter's own point.
    setEmitterMode(Mode::Gravity);
    setGravity(Point(0.f, 0.f));
    setSpeed(0.f);
    setSpeedVar(0.f);
    setRadialAccel(0.f);
    setRadialAccelVar(0.f);
    setTangentialAccel(0.f);
    setTangentialAccelVar(0.f);
    setPosVar(Point(0.f, 0.f));

    setStartSize(25.f);
    setStartSizeVar(5.f);
    setEndSize(kStartSizeEqualToEndSize);
    setEndSizeVar(0.f);
    setStartColor(platform::Color4F(0.76f, 0.25f, 0.12f, 1.0f));
    setStartColorVar(platform::Color4F(0.f, 0.f, 0.f, 0.f));
    // Additive blending adds nothing for black, so the particles fade out through their colour
    // while alpha stays at 1.
    setEndColor(platform::Color4F(0.f, 0.f, 0.f, 1.0f));
    setEndColorVar(platform::Color4F(0.f, 0.f, 0.f, 0.f));
    setBlendAdditive(true);
    setPositionType(PositionType::Relative);

    platform::SpriteFrame* frame = ImageManager::shared()->spriteFrame(kPlistCreep + "fire.png");
    ML_ASSERT(frame && frame->getTexture());
    setSpriteFrame(frame);
    return true;
}
