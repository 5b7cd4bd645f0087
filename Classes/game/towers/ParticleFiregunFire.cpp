#include "game/towers/ParticleFiregunFire.h"

#include "support/ImageManager.h"
#include "support/resources.h"

ParticleFiregunFire* ParticleFiregunFire::create(int totalParticles) {
    return createPreset(new ParticleFiregunFire(), totalParticles);
}

bool ParticleFiregunFire::initWithTotalParticles(int totalParticles) {
    if (!platform::ParticleSystem::initWithTotalParticles(totalParticles)) return false;

    setDuration(kDurationInfinity);

    setEmitterMode(Mode::Gravity);
    setGravity(Point(0.f, 200.f));
    setSpeed(355.f);
    setSpeedVar(5.f);
    setTangentialAccel(0.f);
    setTangentialAccelVar(0.f);
    setRadialAccel(0.f);
    setRadialAccelVar(0.f);

    // Straight ahead of the turret, in a fan of ±25 degrees, all from one point.
    setAngle(0.f);
    setAngleVar(25.f);
    setPosVar(Point(0.f, 0.f));

    setLife(kLife);
    setLifeVar(0.01f);
    setStartSize(20.f);
    setStartSizeVar(5.f);
    setEndSize(kStartSizeEqualToEndSize);
    // Half of what would keep the emitter full at this life, and kept when the life changes.
    setEmissionRate(static_cast<float>(getTotalParticles()) / getLife() / 2.f);

    setStartColor(platform::Color4F(0.5f, 0.1f, 0.f, 1.f));
    setStartColorVar(platform::Color4F(0.01f, 0.f, 0.f, 0.1f));
    setEndColor(platform::Color4F(0.2f, 0.f, 0.f, 1.f));
    setEndColorVar(platform::Color4F(0.f, 0.f, 0.f, 0.f));
    setBlendAdditive(true);

    platform::SpriteFrame* frame = ImageManager::shared()->spriteFrame(kPlistCreep + "fire.png");
    ML_ASSERT(frame && frame->getTexture());
    setSpriteFrame(frame);
    return true;
}
