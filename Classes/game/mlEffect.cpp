#include "game/mlEffect.h"

#include <algorithm>

#include <pugixml.hpp>

#include "game/mlObject.h"
#include "support/support.h"

mlEffect::mlEffect(mlObject* owner) : m_object(owner) { clear(); }

void mlEffect::clear() {
    velocityMoveRate = 1;
    velocityMoveTimeLeft = 0;
    armorLowRate = 0;
    armorLowTimeLeft = 0;
    extendedDamageRate = 0;
    extendedDamageTimeLeft = 0;
    damage = 0;
    armor = 0;
    isCanStoppedMove = false;
    fireRate = 0;
    iceRate = 0;
    electroRate = 0;
    velocityRate = 1;
    fireTime = 0;
    iceTime = 0;
    electroTime = 0;
    velocityTime = 1;
    fireResist = 1;
    electroResist = 1;
    iceResist = 1;
}

void mlEffect::copyFrom(const mlEffect& other) {
    mlObject* owner = m_object;
    *this = other;
    m_object = owner;
}

void mlEffect::load(const pugi::xml_node& element) {
    clear();
    pugi::xml_node negative = element.child("negative");
    velocityMoveRate = negative.attribute("velocityMoveRate").as_float(1);
    velocityMoveTimeLeft = negative.attribute("velocityMoveTimeLeft").as_float(0);
    armorLowRate = negative.attribute("armorLowRate").as_float(0);
    armorLowTimeLeft = negative.attribute("armorLowTimeLeft").as_float(0);
    extendedDamageRate = negative.attribute("extendedDamageRate").as_float(0);
    extendedDamageTimeLeft = negative.attribute("extendedDamageTimeLeft").as_float(0);

    pugi::xml_node positive = element.child("positive");
    damage = positive.attribute("damage").as_float(0);
    armor = positive.attribute("armor").as_float(0);
    isCanStoppedMove = positive.attribute("isCanStoppedMove").as_bool(false);
    fireRate = positive.attribute("fireRate").as_float(0);
    iceRate = positive.attribute("iceRate").as_float(0);
    electroRate = positive.attribute("electroRate").as_float(0);
    velocityRate = positive.attribute("velocityRate").as_float(1);
    fireTime = positive.attribute("fireTime").as_float(0);
    iceTime = positive.attribute("iceTime").as_float(0);
    electroTime = positive.attribute("electroTime").as_float(0);
    // A loaded record without a time inflicts no slowdown, whatever its rate.
    velocityTime = positive.attribute("velocityTime").as_float(0);
    fireResist = positive.attribute("fireResist").as_float(1);
    electroResist = positive.attribute("electroResist").as_float(1);
    iceResist = positive.attribute("iceResist").as_float(1);
}

void mlEffect::update(float dt) {
    extendedDamageTimeLeft = std::max(0.f, extendedDamageTimeLeft - dt);
    velocityMoveTimeLeft = std::max(0.f, velocityMoveTimeLeft - dt);
    armorLowTimeLeft = std::max(0.f, armorLowTimeLeft - dt);
}

float mlEffect::computeExtendedDamage(float dt) const {
    if (extendedDamageTimeLeft > 0) return std::max(0.f, extendedDamageRate * dt);
    return 0;
}

float mlEffect::computeMoveVelocity() const {
    ML_ASSERT(m_object);
    float v = m_object->getMoveVelocity();
    if (velocityMoveTimeLeft > 0) return std::max(0.f, velocityMoveRate * v);
    return v;
}

float mlEffect::computeDamage(const mlObject* damager) const {
    ML_ASSERT(damager);
    return std::max(0.f, damager->effects().damage - armor);
}

void mlEffect::applyEffects(const mlObject* damager) {
    ML_ASSERT(damager);
    const mlEffect& e = damager->effects();
    float fire = e.fireRate * e.fireTime;
    float ice = e.iceRate * e.iceTime;
    float electro = e.electroRate * e.electroTime;
    float total = std::max(0.f, fire) + std::max(0.f, ice) + std::max(0.f, electro);
    float weighted = std::max(0.f, fire / fireResist) + std::max(0.f, ice / iceResist) +
                     std::max(0.f, electro / electroResist);
    extendedDamageTimeLeft = std::max(extendedDamageTimeLeft, total);
    extendedDamageRate = std::max(extendedDamageRate, weighted);
    velocityMoveTimeLeft = std::max(velocityMoveTimeLeft, e.velocityTime);
    velocityMoveRate = std::max(0.f, std::min(velocityMoveRate, e.velocityRate));
}
