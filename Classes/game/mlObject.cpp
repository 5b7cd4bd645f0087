#include "game/mlObject.h"

#include <cmath>

#include "game/GameBoard.h"
#include "game/IGameScene.h"
#include "support/AudioEngine.h"

mlObject::mlObject() : m_effects(this) {}

mlObject::~mlObject() { stopAllLoopedSounds(); }

void mlObject::setName(const std::string& name) {
    m_name = name;
    platform::Node::setName(name);
}

void mlObject::setDirection(float angle) {
    float rotation = getRotation();
    if (!std::isfinite(angle) || !std::isfinite(rotation)) {
        // Nothing sensible to turn towards: the unit keeps its facing.
        m_direction = std::isfinite(rotation) ? rotation : 0.f;
        return;
    }
    // Far-off angles are brought near the current facing first; stepping by whole turns from
    // there would take for ever (or never end once 360 is below the float's resolution).
    const double apart = double(angle) - double(rotation);
    if (std::fabs(apart) > 3600.0) angle = rotation + static_cast<float>(std::remainder(apart, 360.0));
    m_direction = angle;
    while (m_direction - rotation > 180) m_direction -= 360;
    while (m_direction - rotation < -180) m_direction += 360;
}

void mlObject::applyDamage(mlObject* damager) { applyDamage(damager, 1); }

void mlObject::applyDamage(mlObject* damager, float rate) {
    float damage = m_effects.computeDamage(damager);
    m_effects.applyEffects(damager);
    damage *= rate;
    if (IGameScene* scene = IGameScene::getInstance()) scene->getGameBoard()->onDamage(this, damager, damage);
    onDamage(damage);
}

float mlObject::onDamage(float damage) {
    m_healthCurrent -= damage;
    if (m_healthCurrent <= 0) death();
    return m_healthCurrent;
}

void mlObject::update(float dt) {
    // The unit may be removed from every list while it runs; keep it alive until it is done.
    retain();
    m_effects.update(dt);
    float health = onDamage(m_effects.computeExtendedDamage(dt));
    if (health >= 0) {
        rotate(dt);
        move(dt);
    }
    release();
}

void mlObject::move(float dt) {
    if (m_route.empty()) return;
    float v = computeMoveVelocity(dt);
    float step = v * dt;
    Point d;
    while (!m_route.empty()) {
        d = m_route.front() - getPosition();
        // A point closer than this frame's step counts as reached. (0/0 is not below 1: a unit that
        // stands still on a point keeps it.)
        if (d.length() / step < 1) {
            m_route.erase(m_route.begin());
            continue;
        }
        break;
    }
    onMove(getPosition() + d.normalized() * step);
    if (m_route.empty()) onFinishRoute();
}

void mlObject::rotate(float dt) {
    if (!m_allowRotation) return;
    float rotation = getRotation();
    float diff = m_direction - rotation;
    if (!(std::fabs(diff) > 0.01f)) return;
    const float turned = rotation + m_angleVelocity * diff * dt;
    if (std::isfinite(turned)) onRotate(turned);
}

float mlObject::computeMoveVelocity(float) const { return m_effects.computeMoveVelocity(); }

void mlObject::onEnter() {
    platform::Node::onEnter();
    resumeAllLoopedSounds();
}

void mlObject::onExit() {
    platform::Node::onExit();
    pauseAllLoopedSounds();
}

void mlObject::addLoopedSound(int id) { m_loopedSounds.insert(id); }

void mlObject::removeLoopedSound(int id) {
    auto i = m_loopedSounds.find(id);
    if (i == m_loopedSounds.end()) return;
    mlSinglton<AudioEngine>::shared()->stopEffect(id);
    m_loopedSounds.erase(i);
}

void mlObject::stopAllLoopedSounds() {
    std::set<int> ids = m_loopedSounds;
    for (int id : ids) removeLoopedSound(id);
}

void mlObject::pauseAllLoopedSounds() {
    for (int id : m_loopedSounds) mlSinglton<AudioEngine>::shared()->pauseEffect(id);
}

void mlObject::resumeAllLoopedSounds() {
    for (int id : m_loopedSounds) mlSinglton<AudioEngine>::shared()->resumeEffect(id);
}
