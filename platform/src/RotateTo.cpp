/*
 * Turns a node to a given angle by the shorter way round, with the turn worked out when the action
 * starts.
 */
#include "platform/RotateTo.h"

#include <cmath>

#include "ActionSupport.h"
#include "platform/Node.h"

namespace platform {

RotateTo* RotateTo::create(float duration, float angle) {
    auto* a = new RotateTo();
    return createAutoreleased(a, a->init(duration, angle));
}

bool RotateTo::init(float duration, float angle) {
    if (!action_support::isValidDuration(duration) || !std::isfinite(angle)) return false;
    initWithDuration(duration);
    m_angle = angle;
    return true;
}

RotateTo* RotateTo::clone() const { return RotateTo::create(m_duration, m_angle); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // From 350 to 10 the difference of -340 becomes 20, so the node turns forward and ends at 370,
    // the same direction as 10.
    m_start = target->getRotation();
    // The difference brought into [−180, 180].
    m_turn = std::remainder(m_angle - m_start, 360.f);
}

void RotateTo::update(float t) {
    if (m_target) m_target->setRotation(m_start + m_turn * t);
}

}  // namespace platform
