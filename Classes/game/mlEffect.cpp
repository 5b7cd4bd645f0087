/*
 * Holds what a unit inflicts, what it resists and what it currently suffers, and computes damage
 * and speed from these. applyEffects() runs on the victim's record and merges the attacker's
 * values into it, update() counts the remaining times down, and the compute methods use a suffered
 * rate only while its time is above 0.
 */
#include "game/mlEffect.h"

#include <algorithm>
#include <cmath>

#include <pugixml.hpp>

#include "game/mlObject.h"
#include "support/support.h"

mlEffect::mlEffect(mlObject* owner) : m_object(owner) { clear(); }

// These are neutral values: speed rates are factors and resists are divisors, so they start at 1,
// while damage, armor and the damage rates start at 0.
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

namespace {

// What is not a finite number in a data file reads as the default (the file checks name it).
float finiteOr(const pugi::xml_attribute& attribute, float fallback) {
    const float value = attribute.as_float(fallback);
    return std::isfinite(value) ? value : fallback;
}

}  // namespace

void mlEffect::copyFrom(const mlEffect& other) {
    // The assignment copies the owner pointer too, so it is saved and put back; otherwise a
    // creep's record would take over the ownerless catalogue entry's null.
    mlObject* owner = m_object;
    *this = other;
    m_object = owner;
}

void mlEffect::load(const pugi::xml_node& element) {
    clear();
    // The "negative" part holds what the unit suffers, the "positive" part what it inflicts along
    // with its armor and resists. If either is absent, its fields read as their defaults.
    pugi::xml_node negative = element.child("negative");
    velocityMoveRate = finiteOr(negative.attribute("velocityMoveRate"), 1);
    velocityMoveTimeLeft = finiteOr(negative.attribute("velocityMoveTimeLeft"), 0);
    armorLowRate = finiteOr(negative.attribute("armorLowRate"), 0);
    armorLowTimeLeft = finiteOr(negative.attribute("armorLowTimeLeft"), 0);
    extendedDamageRate = finiteOr(negative.attribute("extendedDamageRate"), 0);
    extendedDamageTimeLeft = finiteOr(negative.attribute("extendedDamageTimeLeft"), 0);

    pugi::xml_node positive = element.child("positive");
    damage = finiteOr(positive.attribute("damage"), 0);
    armor = finiteOr(positive.attribute("armor"), 0);
    isCanStoppedMove = positive.attribute("isCanStoppedMove").as_bool(false);
    fireRate = finiteOr(positive.attribute("fireRate"), 0);
    iceRate = finiteOr(positive.attribute("iceRate"), 0);
    electroRate = finiteOr(positive.attribute("electroRate"), 0);
    velocityRate = finiteOr(positive.attribute("velocityRate"), 1);
    fireTime = finiteOr(positive.attribute("fireTime"), 0);
    iceTime = finiteOr(positive.attribute("iceTime"), 0);
    electroTime = finiteOr(positive.attribute("electroTime"), 0);
    // A loaded record without a time inflicts no slowdown, whatever its rate.
    velocityTime = finiteOr(positive.attribute("velocityTime"), 0);
    fireResist = finiteOr(positive.attribute("fireResist"), 1);
    electroResist = finiteOr(positive.attribute("electroResist"), 1);
    iceResist = finiteOr(positive.attribute("iceResist"), 1);
}

// Only the times run down, stopping at 0. The rates keep their values.
void mlEffect::update(float dt) {
    extendedDamageTimeLeft = std::max(0.f, extendedDamageTimeLeft - dt);
    velocityMoveTimeLeft = std::max(0.f, velocityMoveTimeLeft - dt);
    armorLowTimeLeft = std::max(0.f, armorLowTimeLeft - dt);
}

float mlEffect::computeExtendedDamage(float dt) const {
    // This is the share for one frame: a rate of 4 over 0.5 seconds gives 2.
    if (extendedDamageTimeLeft > 0) return std::max(0.f, extendedDamageRate * dt);
    return 0;
}

// Needs an owner, whose base speed it scales without changing it: 60 at a rate of 0.5 gives 30
// while the slowdown lasts.
float mlEffect::computeMoveVelocity() const {
    ML_ASSERT(m_object);
    float v = m_object->getMoveVelocity();
    if (velocityMoveTimeLeft > 0) return std::max(0.f, velocityMoveRate * v);
    return v;
}

float mlEffect::computeDamage(const mlObject* damager) const {
    ML_ASSERT(damager);
    // The attacker's damage is reduced by this unit's armor: 10 against 3 leaves 7, and 3 against
    // 10 leaves 0, so armor never turns a hit into healing.
    return std::max(0.f, damager->effects().damage - armor);
}

void mlEffect::applyEffects(const mlObject* damager) {
    ML_ASSERT(damager);
    const mlEffect& e = damager->effects();
    float fire = e.fireRate * e.fireTime;
    float ice = e.iceRate * e.iceTime;
    float electro = e.electroRate * e.electroTime;
    float total = std::max(0.f, fire) + std::max(0.f, ice) + std::max(0.f, electro);
    // Each resist divides its own element, so 2 halves it and a value below 1 strengthens it. Fire
    // rate 2 and time 3 give a total of 6; with a fire resist of 2 the weighted value is 3. The
    // divisors must not be 0.
    float weighted = std::max(0.f, fire / fireResist) + std::max(0.f, ice / iceResist) +
                     std::max(0.f, electro / electroResist);
    // Repeated hits do not add up: the larger value stays, for time and rate separately. The
    // numbers above raise the time left to at least 6 and the rate to at least 3.
    extendedDamageTimeLeft = std::max(extendedDamageTimeLeft, total);
    extendedDamageRate = std::max(extendedDamageRate, weighted);
    velocityMoveTimeLeft = std::max(velocityMoveTimeLeft, e.velocityTime);
    // For slowdowns the smaller rate is the stronger one, so the minimum is kept, but the longer
    // time. A rate of 0.5 for 2 seconds followed at once by 0.7 for 3 gives 0.5 for 3 seconds.
    velocityMoveRate = std::max(0.f, std::min(velocityMoveRate, e.velocityRate));
}
