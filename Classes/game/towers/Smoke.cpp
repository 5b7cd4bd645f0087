/*
 * Keeps a smoke emitter behind a moving node, placing it again each frame while that node is
 * running. The emitter is a child of the smoke but takes the target's own coordinates, so the
 * smoke should sit at the origin of the target's parent space. Once the target stops running, the
 * lifetime counts down and ends in removal.
 */
#include "game/towers/Smoke.h"

#include <cmath>

#include "support/ImageManager.h"
#include "support/resources.h"
#include "support/support.h"

namespace {
// How far behind its target the smoke starts, design units.
constexpr float kBehind = 20.f;
}  // namespace

Smoke* Smoke::createSmoke(platform::Node* target, float size) {
    Smoke* smoke = new Smoke(target, size);
    smoke->autorelease();
    return smoke;
}

Smoke::Smoke(platform::Node* target, float size) : m_target(target) {
    ML_ASSERT(m_target);
    platform::SpriteFrame* frame = ImageManager::shared()->spriteFrame(kPlistCreep + "fire.png");
    ML_ASSERT(frame && frame->getTexture());
    m_emitter = platform::ParticleSmoke::createWithTotalParticles(kParticles);
    // A rocket's trail: short-lived light puffs that spread a little and thin out behind it.
    m_emitter->setLife(0.9f);
    m_emitter->setLifeVar(0.2f);
    // 40 / 0.9 is about 44 puffs a second, enough to keep the emitter near its full count.
    m_emitter->setEmissionRate(static_cast<float>(kParticles) / m_emitter->getLife());
    m_emitter->setSpeed(12.f);
    m_emitter->setSpeedVar(6.f);
    m_emitter->setAngleVar(180.f);
    m_emitter->setGravity(Point(0.f, 6.f));
    m_emitter->setPosVar(Point(2.f, 2.f));
    m_emitter->setStartSize(28.f);
    m_emitter->setStartSizeVar(6.f);
    m_emitter->setEndSize(64.f);
    m_emitter->setEndSizeVar(12.f);
    m_emitter->setStartColor(platform::Color4F(0.78f, 0.78f, 0.78f, 0.6f));
    m_emitter->setStartColorVar(platform::Color4F(0.f, 0.f, 0.f, 0.1f));
    m_emitter->setEndColor(platform::Color4F(0.9f, 0.9f, 0.9f, 0.f));
    m_emitter->setSpriteFrame(frame);
    float width = frame->getOriginalSize().width;
    // A size of 32 with a frame 64 wide gives a scale of 0.5; a frame without width keeps scale 1.
    m_emitter->setScale(width > 0 ? size / width : 1.f);
    addChild(m_emitter);
    // Places the emitter at once, so no puff starts at the origin before the first update.
    follow();
    scheduleUpdate();
}

void Smoke::follow() {
    float r = m_target->getRotation() * kPi / 180.f;
    // At 90 degrees the facing is (0, -1), so the emitter lies 20 units above the target.
    m_emitter->setPosition(m_target->getPosition() - Point(std::cos(r), -std::sin(r)) * kBehind);
}

void Smoke::update(float dt) {
    ML_ASSERT(m_target);
    // The held reference keeps the target valid after it leaves the scene. A target not yet
    // running counts as gone too.
    if (m_target->isRunning()) {
        follow();
        return;
    }
    m_lifetime -= dt;
    m_emitter->setOpacity(0);
    if (m_lifetime < 0) {
        unscheduleUpdate();
        // This may release the last reference to the smoke, so no member may be touched after it.
        removeFromParent();
    }
}
